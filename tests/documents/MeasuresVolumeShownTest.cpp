// The sample's milk on its Measures tab, clicked as the user clicks it: the
// Volume boxes show the cup's millilitres and grams whole, from their first
// figure, so the density reads as it is stored (sqlite3).

#include "controls/KVTabStrip.h"
#include "documents/KalorvaneCC1.h"
#include "data/DBClass.h"
#include "panes/MeasuresDefinitionGrid.h"
#include "platform/GridModel.h"
#include "support/SampleDocumentWindow.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

namespace {

const QString kMilk = QStringLiteral("Milk,whole,3.25% milkfat,with added vitamin d");

class MeasuresVolumeShownTest : public TestSupport::SampleDocumentWindow
{
protected:
    void TearDown() override { CloseApplePie(); }

    // Whether the box shows its whole text: the text fits the room inside
    // the frame and its margins, and the box shows it from the start.
    static bool ShowsWhole(const QLineEdit& box)
    {
        const QMargins margins = box.textMargins();
        // A line edit keeps two pixels each side inside its contents.
        const int room = box.contentsRect().width() - margins.left() - margins.right() - 4;
        return box.fontMetrics().horizontalAdvance(box.text()) <= room && box.cursorPosition() == 0;
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
};

TEST_F(MeasuresVolumeShownTest, MilksVolumeBoxesShowTheWholeVolumeAndGrams)
{
    ASSERT_NO_FATAL_FAILURE(OpenSampleDocument(QStringLiteral("milkvolume"), kMilk));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTabBar* tabs = window->ui().TabStrip->Tabs();
    int measures = -1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QLatin1String("Measures"))
            measures = i;
    ASSERT_GE(measures, 0);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(measures).center());
    QApplication::processEvents();
    MeasuresDefinitionGrid* pane = window->ui().MeasuresCC;
    ASSERT_TRUE(pane->isVisible());
    auto* volume = pane->findChild<QLineEdit*>(QStringLiteral("VolML"));
    auto* grams = pane->findChild<QLineEdit*>(QStringLiteral("VolG"));
    ASSERT_NE(volume, nullptr);
    ASSERT_NE(grams, nullptr);

    const QString stored = TestSupport::SqliteCli(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"),
                                                  QStringLiteral("SELECT VolumeML, VolumeG FROM Documents WHERE "
                                                                 "Name='%1'")
                                                      .arg(kMilk));
    // A cup: 236.588241577148 mL, stored as a single, shown to its seven figures.
    EXPECT_NEAR(stored.section(QLatin1Char('|'), 0, 0).toDouble(), volume->text().toDouble(), 0.0001);
    EXPECT_EQ(volume->text(), QStringLiteral("236.5882"));
    EXPECT_EQ(grams->text(), stored.section(QLatin1Char('|'), 1));
    EXPECT_EQ(grams->text(), QStringLiteral("244"));
    EXPECT_TRUE(ShowsWhole(*volume)) << volume->width() << " px for " << volume->text().toStdString();
    EXPECT_TRUE(ShowsWhole(*grams)) << grams->width() << " px for " << grams->text().toStdString();
    TestSupport::SaveScreenshot(form.get(), QStringLiteral("MeasuresVolume-milk"));
    EXPECT_EQ(messages.Count(), 0);
}

// The sample's cooked rice takes its density from the release's cup, 158 g
// in 236.5882 mL. Its cup weighed anew at 160 g on the Measures tab, by the
// keys, takes the Volume box's grams with it, and once saved "1 cup" and the
// cup's millilitres weigh the same 160 g, by hand from the stored rows.
TEST_F(MeasuresVolumeShownTest, ACupWeighedAnewTakesTheDensityWithIt)
{
    const QString rice = QStringLiteral("Rice,white,long-grain,regular,unenriched,cooked without salt");
    ASSERT_NO_FATAL_FAILURE(OpenSampleDocument(QStringLiteral("ricecup"), rice));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTabBar* tabs = window->ui().TabStrip->Tabs();
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QLatin1String("Measures"))
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
    QApplication::processEvents();
    MeasuresDefinitionGrid* pane = window->ui().MeasuresCC;
    ASSERT_TRUE(pane->isVisible());
    auto* grams = pane->findChild<QLineEdit*>(QStringLiteral("VolG"));
    ASSERT_EQ(grams->text(), QStringLiteral("158"));
    int32_t cup = -1;
    for (int32_t row = 1; row < pane->Grid().Rows(); ++row)
        if (pane->Grid().TextMatrix(row, MeasuresDefinitionGrid::kNameCol).endsWith(QLatin1String("cup")))
            cup = row;
    ASSERT_GT(cup, 0);
    ASSERT_EQ(pane->Grid().TextMatrix(cup, MeasuresDefinitionGrid::kWeightCol), QStringLiteral("158"));

    pane->Grid().Select(cup, MeasuresDefinitionGrid::kWeightCol, cup, MeasuresDefinitionGrid::kWeightCol);
    pane->ui().Grid->setFocus();
    QTest::keyClick(pane->ui().Grid, Qt::Key_Delete);
    QTest::keyClicks(pane->ui().Grid, QStringLiteral("1"));
    ASSERT_TRUE(pane->IsEditing());
    QTest::keyClicks(pane->ui().CellEditor, QStringLiteral("60"));
    QTest::keyClick(pane->ui().CellEditor, Qt::Key_Return);
    EXPECT_EQ(pane->Grid().TextMatrix(cup, MeasuresDefinitionGrid::kWeightCol), QStringLiteral("160"));
    EXPECT_EQ(grams->text(), QStringLiteral("160")) << "the density follows its cup";
    TestSupport::SaveScreenshot(form.get(), QStringLiteral("MeasuresVolume-rice-cup"));

    ASSERT_TRUE(window->Save());
    const QString id = QString::number(db->docid(rice));
    const QString path = folder + QStringLiteral("/Sample.kvb");
    const double cupGrams =
        TestSupport::SqliteCli(path, QStringLiteral("SELECT EPWeight FROM DocMeasures WHERE Id=%1 AND Measure='@cup'").arg(id))
            .toDouble();
    const QStringList volume =
        TestSupport::SqliteCli(path, QStringLiteral("SELECT VolumeML, VolumeG FROM Documents WHERE ID=%1").arg(id))
            .split(QLatin1Char('|'));
    ASSERT_EQ(volume.size(), 2);
    EXPECT_EQ(cupGrams, 160.0);
    EXPECT_EQ(volume[1].toDouble(), 160.0);
    float byCup = 0;
    float byMillilitres = 0;
    db->CalcWeight(byCup, id, QStringLiteral("1 cup"), QString());
    db->CalcWeight(byMillilitres, id, volume[0] + QStringLiteral(" ml"), QString());
    EXPECT_NEAR(byCup, cupGrams, 1e-3);
    EXPECT_NEAR(byMillilitres, volume[0].toDouble() * volume[1].toDouble() / volume[0].toDouble(), 1e-2);
    EXPECT_NEAR(byCup, byMillilitres, 1e-2) << "a cup and its millilitres weigh the same";
}

}  // namespace
