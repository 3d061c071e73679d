// The sample's milk on its Measures tab, clicked as the user clicks it: the
// Volume boxes show the cup's millilitres and grams whole, from their first
// figure, so the density reads as it is stored (sqlite3).

#include "controls/KVTabStrip.h"
#include "documents/KalorvaneCC1.h"
#include "panes/MeasuresDefinitionGrid.h"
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

}  // namespace
