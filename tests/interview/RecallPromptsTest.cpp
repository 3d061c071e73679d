// The prompt engine and the next cell of a recall interview, driven in the
// food-items grid with the interviewer's keys and clicks: the quick list,
// the forgotten foods, the times, the final question, and where the cursor
// goes after each answer.

#include "RecallGridFixture.h"

namespace {

using RecallPrompts = RecallTest::RecallGridTest;

TEST_F(RecallPrompts, TheQuickListStartsWithTheIntroductionThenAsksForMore)
{
    // Column 11 holds the quick-list entries. On an empty list the introduction comes without
    // buttons, since there is nothing to move on from yet.
    Click(1, 11);
    Prompted();
    ASSERT_TRUE(BarShown());
    EXPECT_TRUE(Question().startsWith(
        QStringLiteral("First we will make a list of the foods you ate and drank yesterday.")));
    EXPECT_EQ(Information(), QStringLiteral("Type foods into the Quick List column, one per line."));
    EXPECT_EQ(Buttons(), QString());
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("RecallInterview-quick-list"));

    TypeEntry(QStringLiteral("toast"));
    // Enter commits the entry on row 1 and steps down to the empty row 2, where the follow-up
    // question is asked.
    EXPECT_EQ(cells().Row(), 2);
    EXPECT_EQ(cells().Col(), 11);
    ASSERT_TRUE(BarShown());
    EXPECT_EQ(Question(), QStringLiteral("Did you have anything else?"));
    EXPECT_EQ(Buttons(), QStringLiteral("No"));
    EXPECT_EQ(bar().ButtonAction(0), QStringLiteral("NEXT"));

    // Back on a filled row the interviewer has left the place of the question, so the bar offers a
    // way back (RESUMEPROBES) instead of NEXT.
    Click(1, 11);
    Prompted();
    EXPECT_EQ(Buttons(), QStringLiteral("Resume"));
    EXPECT_EQ(bar().ButtonAction(0), QStringLiteral("RESUMEPROBES"));

    // Shift+Down extends the selection to a second row, and a prompt is tied to a single cursor
    // cell.
    Key(view(), Qt::Key_Down, Qt::ShiftModifier);
    Prompted();
    EXPECT_FALSE(BarShown()) << "several rows selected";
}

TEST_F(RecallPrompts, AForgottenFoodPassOpensWithItsQuestionAndFollowsUpAfterAnEntry)
{
    Rows({QStringLiteral("toast|16384")});
    // A positive pass has had no entry yet, so the full opening question is asked; typing "tea"
    // below switches it to the "any other" wording within the same pass.
    Pass(2);
    Click(2, 11);
    Prompted();
    EXPECT_EQ(Question(), QStringLiteral("In addition to the foods you have already told me about did you have any tea, "
                                         "coffee, soft drinks, milk or juice?"));
    TypeEntry(QStringLiteral("tea"));
    EXPECT_EQ(Question(), QStringLiteral("Did you have any other tea, coffee, soft drinks, milk or juice?"));
    EXPECT_EQ(Buttons(), QStringLiteral("No"));
}

TEST_F(RecallPrompts, NextLeavesTheForgottenFoodsWithoutMovingThenGoesToTheFirstOpenTime)
{
    Rows({QStringLiteral("toast|16384"), QStringLiteral("tea|16384")});
    // The last of the forgotten-food passes, negative because an entry was made in it. Passes
    // double at each step, so F11 leads from 256 to 512.
    Pass(-256);
    Click(3, 11);
    Prompted();
    Key(view(), Qt::Key_F11);
    Prompted();
    EXPECT_EQ(grid->Interview().Pass(), 512);
    // The cursor must stay where it was: pass 512 only announces the times, and the move to the
    // first open time waits for Continue.
    EXPECT_EQ(cells().Row(), 3);
    EXPECT_EQ(cells().Col(), 11);
    EXPECT_EQ(Question(), QStringLiteral("I am now going to ask about the time you ate each food."));
    EXPECT_EQ(Buttons(), QStringLiteral("Continue"));

    // Return on the grid, not a click, presses Continue here. The pass becomes 1024 and the cursor
    // lands in column 8, the time of row 1, as neither food has a meal above it.
    Key(view(), Qt::Key_Return);
    Prompted();
    EXPECT_EQ(grid->Interview().Pass(), 1024);
    EXPECT_EQ(cells().Row(), 1);
    EXPECT_EQ(cells().Col(), 8);
    EXPECT_EQ(Question(), QStringLiteral("What time did you start to consume the toast?"));
    EXPECT_EQ(Buttons(), QString()) << "no meal above the first food";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("RecallInterview-time-question"));
}

TEST_F(RecallPrompts, TheTimesEndWithContinueWhenInOrderAndSortOtherwise)
{
    struct Case {
        const char* name;
        QStringList rows;
        const char* button;
        const char* action;
    };
    const Case cases[] = {
        {"in order", {QStringLiteral("@7:00 am"), QStringLiteral("toast"), QStringLiteral("@12:00 pm"), QStringLiteral("tea")},
         "Continue", "SORTTIMESANDNEXT"},
        {"a meal out of order", {QStringLiteral("@1:00 pm"), QStringLiteral("tea"), QStringLiteral("@7:00 am"), QStringLiteral("toast")},
         "Sort", "SORTTIMES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one grid, so the rows and the pass of the case before have to be cleared
        // first.
        grid->RestartInterview();
        Rows(c.rows);
        Pass(-1024);
        // Four rows are filled, so row 5 is the first one after the list, where no food is left to
        // ask a time for.
        Click(5, 8);
        Prompted();
        EXPECT_EQ(Buttons(), QString::fromLatin1(c.button));
        // In order, 7:00 am before 12:00 pm, one button sorts and goes on. With 1:00 pm before
        // 7:00 am the action is SORTTIMES alone, which does not move on.
        EXPECT_EQ(bar().ButtonAction(0), QString::fromLatin1(c.action));
    }
}

TEST_F(RecallPrompts, AFoodUnderAMealOffersItsTime)
{
    // Tea stands in the group of the 7:00 am meal, so there is a time above it to copy. The first
    // food of a list has none, and its question comes without this button.
    Rows({QStringLiteral("@7:00 am"), QStringLiteral("toast"), QStringLiteral("tea|16384")});
    Pass(-1024);
    Click(3, 8);
    Prompted();
    EXPECT_EQ(Question(), QStringLiteral("What time did you start to consume the tea?"));
    EXPECT_EQ(Buttons(), QStringLiteral("Same As Above"));
    EXPECT_EQ(bar().ButtonAction(0), QStringLiteral("SAMETIMEASABOVE"));
}

TEST_F(RecallPrompts, TheFinalPassFallsBackWhileACellIsStillWaiting)
{
    // The status 1 on the meal row is what holds the interview back: the next test has the same
    // rows without it and stays in pass 8192, while here the prompt run itself sets the pass back
    // to 4096.
    Rows({QStringLiteral("@7:00 am|1"), QStringLiteral("toast=Toast;1 slice")});
    Pass(8192);
    Click(4, 11);
    Prompted();
    EXPECT_EQ(grid->Interview().Pass(), 4096);
    EXPECT_EQ(Buttons(), QStringLiteral("Resume"));
}

TEST_F(RecallPrompts, TheFinalQuestionAndTheEnd)
{
    Rows({QStringLiteral("@7:00 am"), QStringLiteral("toast=Toast;1 slice")});
    Pass(8192);
    Click(4, 11);
    Prompted();
    EXPECT_EQ(Question(), QStringLiteral("Do you remember anything else you ate or drank yesterday, even small amounts, "
                                         "anything you ate in the car, in meetings, or while shopping, cooking or "
                                         "cleaning up?"));
    // Button 0 answers the final question and doubles the pass once more, from 8192 to 16384, the
    // end.
    ClickButton(0);
    EXPECT_EQ(grid->Interview().Pass(), 16384);
    EXPECT_EQ(Question(), QStringLiteral("Thank-you."));
    EXPECT_EQ(Buttons(), QStringLiteral("Save"));
}

// ---- The next cell --------------------------------------------------------------------------------

TEST_F(RecallPrompts, AFoodWithProbesGetsItsAnswerLineUnderItsGroup)
{
    struct Case {
        const char* name;
        QString third;
        int32_t rows;
        const char* undo;
    };
    const Case cases[] = {
        {"the next food follows at once", QStringLiteral("tea=Tea;1 cup"), 1, "&Undo Additions"},
        {"an empty row follows", QString(), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->RestartInterview();
        // An empty third entry still takes up row 3, because Rows() advances for each line it is
        // given. The 12:00 pm meal is therefore on row 4 in both cases, and only the content of
        // row 3 differs.
        Rows({QStringLiteral("@7:00 am"), QStringLiteral("toast=Toast|8192"), c.third, QStringLiteral("@12:00 pm"),
              QStringLiteral("milk=Tea;1 cup")});
        Pass(-4096);
        const int32_t used = grid->Items().UsedRowCount();
        // Taken after the rows are filled, so that the comparison below sees only what the step to
        // the next cell did.
        const QString undoBefore = grid->UndoCaption();
        Click(2, 12);
        Prompted();
        Key(view(), Qt::Key_Escape);
        Key(view(), Qt::Key_Return);
        EXPECT_EQ(cells().Row(), 3);
        EXPECT_EQ(cells().Col(), 11);
        // With tea on row 3 a line has to be inserted for the answer, so one more row is in use
        // and there is an undo step. An empty row 3 is used as it is, which adds neither.
        EXPECT_EQ(grid->Items().UsedRowCount(), used + c.rows);
        EXPECT_EQ(grid->UndoCaption(), c.rows ? QString::fromLatin1(c.undo) : undoBefore);
        Prompted();
        // The cursor is on the answer line in row 3, but the question names the food above it, the
        // toast of row 2.
        EXPECT_EQ(Question(), QStringLiteral("Did you add anything to the toast?"));
        EXPECT_EQ(Buttons(), QStringLiteral("No|DK"));
    }
}

TEST_F(RecallPrompts, AnIngredientWithoutAFoodComesBeforeTheRecipesQuantity)
{
    // The sandwich has a food but no quantity, and its ingredient "- butter" has no food yet. Both
    // cells are open, so the test shows which comes first: column 12, the Food cell, of row 3,
    // already in edit.
    Rows({QStringLiteral("@7:00 am"), QStringLiteral("sandwich=Toast"), QStringLiteral("- butter")});
    Pass(-4096);
    Click(2, 11);
    Prompted();
    Key(view(), Qt::Key_Escape);
    Key(view(), Qt::Key_Return);
    EXPECT_EQ(cells().Row(), 3);
    EXPECT_EQ(cells().Col(), 12);
    EXPECT_TRUE(Editing());
}

}  // namespace
