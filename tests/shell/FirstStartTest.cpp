// What a new user meets at the first start: a food of the sample opening on
// its food items beside the analysis of its composition, no pane carried
// over from the document before, and the explorer of a new database telling
// how foods come in.

#include "shell/NewDatabaseFixture.h"

#include "controls/KVTabStrip.h"
#include "shell/DocumentsView.h"
#include "shell/FoldersView.h"
#include "platform/GridView.h"
#include "support/LayoutCheck.h"

#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QStyle>
#include <QTest>

namespace {

class FirstStartTest : public MainWinSampleFixture {
protected:
    void SetUp() override
    {
        MainWinSampleFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        window->resize(1280, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QTabBar* Tabs() { return Doc().ui().TabStrip->Tabs(); }
    QString CurrentTab() { return Tabs()->tabText(Tabs()->currentIndex()); }
    void ClickTab(const QString& caption)
    {
        for (int i = 0; i < Tabs()->count(); ++i)
            if (Tabs()->tabText(i) == caption)
                QTest::mouseClick(Tabs(), Qt::LeftButton, Qt::NoModifier, Tabs()->tabRect(i).center());
        QApplication::processEvents();
        ASSERT_EQ(CurrentTab(), caption);
    }
    void OpenNamed(const char* name)
    {
        const int32_t id = window->DB()->docid(QString::fromUtf8(name));
        ASSERT_GT(id, 0) << name;
        ASSERT_NO_FATAL_FAILURE(Open(id));
        QApplication::processEvents();
    }
    // The analysis pane's text beside the nutrient, once it has settled.
    QString ShownInTheAnalysis(const QString& name)
    {
        Summaries2& analysis = *Doc().ui().Summaries;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !analysis.IsRefreshPending(); }, 5000));
        QApplication::processEvents();
        constexpr int32_t nameCol = 8;
        for (int32_t row = 0; row < analysis.Rows(); ++row)
            if (analysis.CellText(row, nameCol) == name)
                return analysis.DescribeCell(row).rightText.simplified();
        return QString();
    }
};

TEST_F(FirstStartTest, AFoodOpensOnItsFoodItemsBesideTheAnalysisOfItsComposition)
{
    ASSERT_NO_FATAL_FAILURE(OpenNamed("Butter,salted"));
    EXPECT_EQ(CurrentTab(), QStringLiteral("Ingredients"));
    EXPECT_TRUE(Doc().ui().Summaries->isVisible()) << "the numbers show without View > Analysis Pane";
    // DocNutrients of Butter,salted (1001): nutrient 1, energy, 2999 kJ per 100 g.
    EXPECT_EQ(ShownInTheAnalysis(QStringLiteral("Energy")), QStringLiteral("2999.000 kJ"));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("FirstStart-Food"));
}

// The pane's right edge is the window's: each value's unit keeps a margin
// from it, so no window frame cuts it.
TEST_F(FirstStartTest, TheAnalysisUnitsKeepAMarginFromTheWindowsEdge)
{
    ASSERT_NO_FATAL_FAILURE(OpenNamed("Butter,salted"));
    Summaries2& analysis = *Doc().ui().Summaries;
    ASSERT_FALSE(ShownInTheAnalysis(QStringLiteral("Sodium")).isEmpty());
    GridView* grid = analysis.AnalysesGrid();
    ASSERT_EQ(grid->mapTo(window.get(), QPoint(grid->width(), 0)).x(), window->width()) << "at the window's edge";
    const QImage image = grid->viewport()->grab().toImage();
    int checked = 0;
    for (int32_t row = 0; row < analysis.Rows(); ++row) {
        const QString name = analysis.CellText(row, Summaries2::kCaptionCol);
        if (name != QStringLiteral("Energy") && name != QStringLiteral("Sodium"))
            continue;
        SCOPED_TRACE(name.toStdString());
        const QRect cell = grid->CellRect(row + Summaries2::kTop, Summaries2::kValueCol);
        int rightmostInk = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
                if (qGray(image.pixel(x, y)) < 160)
                    rightmostInk = std::max(rightmostInk, x);
        EXPECT_GT(rightmostInk, cell.left()) << "the value shows";
        EXPECT_LE(rightmostInk, image.width() - 4) << "its unit stands clear of the edge";
        ++checked;
    }
    EXPECT_EQ(checked, 2);
}

// A recipe with serves has five basis tabs in a pane of its first width:
// each shows within the bar and whole, its tooltip saying the basis in
// words, never scrolled away to its last letter ("e" of "Serve").
TEST_F(FirstStartTest, TheAnalysisBasisTabsOfARecipeShowWithinThePane)
{
    ASSERT_NO_FATAL_FAILURE(OpenNamed("Apple pie"));
    ASSERT_EQ(CurrentTab(), QStringLiteral("Ingredients"));
    Summaries2& analysis = *Doc().ui().Summaries;
    ASSERT_FALSE(ShownInTheAnalysis(QStringLiteral("Energy")).isEmpty());
    QTabBar* basis = analysis.BasisTabs()->Tabs();
    ASSERT_GE(basis->count(), 4);
    EXPECT_EQ(basis->tabText(0), QStringLiteral("Serve"));
    for (int i = 0; i < basis->count(); ++i) {
        SCOPED_TRACE(basis->tabText(i).toStdString());
        EXPECT_GE(basis->tabRect(i).left(), 0);
        EXPECT_LE(basis->tabRect(i).right(), basis->width()) << "within the bar";
        // The caption is drawn inside the tab less the style's margin: it fits whole.
        const int room = basis->tabRect(i).width() - basis->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, basis);
        EXPECT_LE(basis->fontMetrics().horizontalAdvance(basis->tabText(i)), room) << "whole where there is room";
        EXPECT_TRUE(basis->tabToolTip(i).startsWith(QStringLiteral("Per ")) ||
                    basis->tabToolTip(i).startsWith(QStringLiteral("Total of ")))
            << basis->tabToolTip(i).toStdString();
    }
    // A click on the first tab reaches it where it shows.
    QTest::mouseClick(basis, Qt::LeftButton, Qt::NoModifier, basis->tabRect(0).center());
    QApplication::processEvents();
    EXPECT_EQ(basis->currentIndex(), 0);
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("FirstStart-RecipeBasisTabs"));
}

TEST_F(FirstStartTest, NoDocumentOpensOnThePaneTheDocumentBeforeWasLeftOn)
{
    ASSERT_NO_FATAL_FAILURE(OpenNamed("Apple pie"));
    ASSERT_NO_FATAL_FAILURE(ClickTab(QStringLiteral("Notes")));
    ASSERT_NO_FATAL_FAILURE(OpenNamed("Day of eating"));
    EXPECT_EQ(CurrentTab(), QStringLiteral("Foods")) << "a food record after a recipe's notes";
    EXPECT_TRUE(Doc().ui().Summaries->isVisible());
    ASSERT_NO_FATAL_FAILURE(ClickTab(QStringLiteral("Goals")));
    ASSERT_NO_FATAL_FAILURE(OpenNamed("Butter,salted"));
    EXPECT_EQ(CurrentTab(), QStringLiteral("Ingredients")) << "a food after a food record's goals";
    // The pane the user last chose for documents of a template is theirs.
    ASSERT_NO_FATAL_FAILURE(OpenNamed("Apple pie"));
    EXPECT_EQ(CurrentTab(), QStringLiteral("Notes"));
}

class FirstStartNewDatabaseTest : public NewDatabaseFixture {};

TEST_F(FirstStartNewDatabaseTest, TheExplorerOfANewDatabaseSaysHowFoodsComeIn)
{
    window->resize(1280, 800);
    ASSERT_NO_FATAL_FAILURE(NewDatabase(QStringLiteral("Standard"), QStringLiteral("Fresh.kvb")));
    DocumentsView* list = window->findChild<DocumentsView*>();
    ASSERT_NE(list, nullptr);
    QLabel* hint = list->NoDocumentsHint();
    ASSERT_TRUE(QTest::qWaitFor([hint] { return hint->isVisible(); }, 3000));
    EXPECT_TRUE(hint->text().contains(QStringLiteral("File > Import"))) << hint->text().toStdString();
    EXPECT_TRUE(hint->text().contains(QStringLiteral("USDA Standard Reference...")));
    const QString import = TestSupport::ShownCaption(window->Command(QStringLiteral("ImportKalorvaneDatabaseCmd"))->text());
    EXPECT_TRUE(hint->text().contains(import)) << "the import named as its menu names it: " << import.toStdString();
    EXPECT_GE(hint->height(), hint->heightForWidth(hint->width())) << "every line of it shows";
    EXPECT_TRUE(list->rect().contains(hint->geometry())) << "inside the explorer";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("FirstStart-NewDatabase"));

}

TEST_F(FirstStartNewDatabaseTest, TheSampleShowsNoSuchHint)
{
    ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
    window->show();
    DocumentsView* list = window->findChild<DocumentsView*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([list] { return !list->IsBusy() && list->Count() > 0; }, 3000));
    EXPECT_FALSE(list->NoDocumentsHint()->isVisible());
}

}  // namespace
