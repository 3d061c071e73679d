// The prompt bar beside the food-items grid in its real window: what it shows
// for a prompt, where it stands, and which action a click or a key runs.

#include "grid/recall/RecallPromptBar.h"

#include "grid/recall/RecallPromptEngine.h"
#include "grid/rows/FoodItemsModel.h"
#include "interview/PromptCtl.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/Twips.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Shared by the tests that need two answers. The action names are given in lower case on purpose:
// the bar hands them back in upper case, so "next" is read as "NEXT". The show flag keeps its
// default, which lets the bar appear.
RecallPrompt YesNoPrompt()
{
    RecallPrompt prompt;
    prompt.question = QStringLiteral("Did you have anything to drink with that?");
    prompt.information = QStringLiteral("Ask about water too.");
    prompt.buttons[0] = {QStringLiteral("Yes"), true, QStringLiteral("insertaddition")};
    prompt.buttons[1] = {QStringLiteral("No"), true, QStringLiteral("next")};
    return prompt;
}

class RecallPromptBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        window.resize(900, 500);
        view = new GridView(&window);
        view->setGeometry(0, 0, 880, 300);
        GridModel& grid = view->Grid();
        grid.SetRows(20);
        grid.SetCols(FoodItemsModel::kNutrientCol + 1);
        for (int32_t col = 0; col < grid.Cols(); ++col)
            grid.SetColWidth(col, 500);
        ctl = new PromptCtl(&window);
        ctl->hide();
        // The bar takes both widgets in its constructor, so it sits in an optional and is built
        // only once they exist.
        bar.emplace(ctl, view);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Row 2 of the Food column is the cell each prompt asks about; the placement tests measure
        // from this same cell, so both have to change together.
        grid.Select(2, FoodItemsModel::kFoodCol, 2, FoodItemsModel::kFoodCol);
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    // Show() takes the height in twips while Qt reports pixels, hence the conversion.
    double WindowHeight() const { return Twips::FromPixels(window.height()); }

    // Declared first so that it is destroyed last: the bar goes before the window, which owns the
    // two widgets the bar was given.
    QWidget window;
    GridView* view = nullptr;
    PromptCtl* ctl = nullptr;
    std::optional<RecallPromptBar> bar;
};

TEST_F(RecallPromptBarTest, ShowsTheQuestionTheButtonsAndTheKeysThatAnswer)
{
    bar->Show(YesNoPrompt(), WindowHeight());
    EXPECT_TRUE(ctl->isVisible());
    EXPECT_EQ(ctl->Msg()->text(), QStringLiteral("Did you have anything to drink with that?"));
    // The key hint is added after the prompt's own information, with a blank line between them. A
    // prompt without Yes and No gets no hint, as the Continue prompt further down shows.
    EXPECT_EQ(ctl->InfoBox()->text(), QStringLiteral("Ask about water too.\r\n\r\nPress Y for Yes or N for No."));
    EXPECT_TRUE(ctl->Button(0)->isVisible());
    EXPECT_EQ(ctl->Button(0)->text(), QStringLiteral("Yes"));
    EXPECT_EQ(ctl->Button(1)->text(), QStringLiteral("No"));
    EXPECT_TRUE(bar->IsCurrent());
    EXPECT_TRUE(bar->HasAnswer());
}

TEST_F(RecallPromptBarTest, StandsBelowTheCursorRowRightOfTheCellItAsksAbout)
{
    bar->Show(YesNoPrompt(), WindowHeight());
    const QRect cell = view->CellRect(2, FoodItemsModel::kFoodCol);
    const QRect shown = ctl->geometry();
    // Beside the cell with a gap of 140 twips, 50 twips below the cell's bottom edge.
    EXPECT_NEAR(shown.left(), cell.right() + 1 + Twips::ToPixels(140), 2);
    // QRect::bottom() is the last pixel inside the cell, so 1 is added to reach its edge. The cell
    // is measured within the grid, so the grid's own position is added too.
    EXPECT_NEAR(shown.top(), view->y() + cell.bottom() + 1 + Twips::ToPixels(50), 2);
}

TEST_F(RecallPromptBarTest, ABarThatWouldPassTheGridsRightEdgeStaysInside)
{
    view->Grid().SetColWidth(FoodItemsModel::kFoodCol, 11000);
    bar->Show(YesNoPrompt(), WindowHeight());
    // 250 twips in from the grid's right edge.
    EXPECT_NEAR(ctl->geometry().right() + 1, view->x() + view->width() - Twips::ToPixels(250), 2);
    // The cell's right edge lies beyond the bar's left edge, so the bar really was pushed back
    // over the cell and did not just happen to fit beside it.
    EXPECT_GT(view->CellRect(2, FoodItemsModel::kFoodCol).right(), ctl->geometry().left());
}

TEST_F(RecallPromptBarTest, AClickOnAButtonRunsItsActionUntilTheCursorMoves)
{
    bar->Show(YesNoPrompt(), WindowHeight());
    std::vector<int16_t> clicks;
    QObject::connect(ctl, &InterviewPrompt::ButtonClick, [&clicks](int16_t& index) { clicks.push_back(index); });
    QTest::mouseClick(ctl->Button(1), Qt::LeftButton);
    ASSERT_EQ(clicks, std::vector<int16_t>{1});
    EXPECT_EQ(bar->ActionFor(1), std::optional<QString>(QStringLiteral("NEXT")));
    EXPECT_EQ(bar->ActionFor(0), std::optional<QString>(QStringLiteral("INSERTADDITION")));
    // Moving the cursor makes the prompt stale without a Clear(): from then on neither a button
    // nor a key yields an action, so an old answer cannot run on another row.
    bar->CursorMoved();
    EXPECT_FALSE(bar->IsCurrent());
    EXPECT_EQ(bar->ActionFor(1), std::nullopt);
    EXPECT_EQ(bar->ButtonForKey(QLatin1Char('y')), std::nullopt);
}

TEST_F(RecallPromptBarTest, KeysPressTheYesAndNoButtons)
{
    bar->Show(YesNoPrompt(), WindowHeight());
    // The result is a button index, not an action. One key is tried in lower case and one in upper
    // case, so the match must ignore case.
    EXPECT_EQ(bar->ButtonForKey(QLatin1Char('y')), std::optional<int32_t>(0));
    EXPECT_EQ(bar->ButtonForKey(QLatin1Char('N')), std::optional<int32_t>(1));
    EXPECT_EQ(bar->ButtonForKey(QLatin1Char('x')), std::nullopt);
}

TEST_F(RecallPromptBarTest, ASecondButtonHiddenRunsTheFirstAndClearTakesBothAway)
{
    RecallPrompt prompt;
    prompt.question = QStringLiteral("Now tell me the amounts.");
    prompt.buttons[0] = {QStringLiteral("Continue"), true, QStringLiteral("resumeprobes")};
    bar->Show(prompt, WindowHeight());
    EXPECT_FALSE(ctl->Button(1)->isVisible());
    EXPECT_EQ(bar->Buttons()[1], QString());
    EXPECT_EQ(ctl->InfoBox()->text(), QString());
    // Button 1 was left at its defaults, so asking for its action falls back to that of button 0.
    EXPECT_EQ(bar->ActionFor(1), std::optional<QString>(QStringLiteral("RESUMEPROBES")));

    bar->Clear();
    EXPECT_FALSE(ctl->isVisible());
    EXPECT_FALSE(bar->HasAnswer());
    EXPECT_EQ(bar->ActionFor(0), std::nullopt);
}

TEST_F(RecallPromptBarTest, APromptOverAnOpenEditorIsFilledButStaysHidden)
{
    RecallPrompt prompt = YesNoPrompt();
    // The texts are still filled in, but an unshown prompt must not answer: HasAnswer() is false
    // and ActionFor() is empty although both buttons carry actions.
    prompt.show = false;
    bar->Show(prompt, WindowHeight());
    EXPECT_FALSE(ctl->isVisible());
    EXPECT_EQ(ctl->Msg()->text(), prompt.question);
    EXPECT_FALSE(bar->HasAnswer());
    EXPECT_EQ(bar->ActionFor(0), std::nullopt);
}

TEST_F(RecallPromptBarTest, WithoutAPromptWidgetTheBarShowsAndAnswersNothing)
{
    // With a null control each call has to do nothing or return empty; the grid is still a real
    // one.
    RecallPromptBar none(nullptr, view);
    none.Show(YesNoPrompt(), WindowHeight());
    none.Clear();
    EXPECT_FALSE(none.HasAnswer());
    EXPECT_EQ(none.ActionFor(0), std::nullopt);
    EXPECT_EQ(none.ButtonForKey(QLatin1Char('y')), std::nullopt);
}

}  // namespace
