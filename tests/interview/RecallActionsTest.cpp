// The actions of the prompt bar's buttons in a recall interview, pressed as
// the interviewer presses them: a click on the bar, F11 or F12, or Enter in
// the grid.

#include "RecallGridFixture.h"

#include "core/GlobalX.h"

namespace {

using RecallActions = RecallTest::RecallGridTest;

// F12 belongs to the second button, but with "No" as the sole button shown it must run that one.
// The pass moving from -256 to 512 is the proof that the action ran.
TEST_F(RecallActions, F12WithOnlyTheFirstButtonShownRunsTheFirstButton)
{
    Rows({QStringLiteral("toast|16384")});
    Pass(-256);
    Click(2, 11);
    Prompted();
    ASSERT_EQ(Buttons(), QStringLiteral("No"));
    Key(view(), Qt::Key_F12);
    EXPECT_EQ(grid->Interview().Pass(), 512);
}

TEST_F(RecallActions, NoToAFoodsLastProbeRemovesTheEmptyAnswerLineUnlessAMealFollows)
{
    struct Case {
        const char* name;
        QString fourth;
        int32_t used;
    };
    // Both cases start with four rows, the third being the empty answer line. With tea after it
    // the line goes and three rows remain; with a meal after it all four stay.
    const Case cases[] = {
        {"a food follows", QStringLiteral("tea=Tea;1 cup"), 3},
        {"a meal follows", QStringLiteral("@12:00 pm"), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one grid, so the interview is restarted to keep the flags and rows of
        // the first case out of the second.
        grid->RestartInterview();
        Rows({QStringLiteral("@7:00 am"), QStringLiteral("toast=Toast;1 slice|8192"), QString(), c.fourth});
        Pass(-4096);
        Click(3, 11);
        Prompted();
        ASSERT_EQ(Buttons(), QStringLiteral("No|DK"));
        ClickButton(0);
        EXPECT_EQ(grid->Interview().Flags(2), 0);
        // The count is one above the rows in use: 4 after the empty line is removed, 5 when it is
        // kept. Tea moving up from row 4 to row 3 confirms which row went.
        EXPECT_EQ(grid->Items().UsedRowCount(), c.used + 1);
        EXPECT_EQ(At(3, 11), c.used == 3 ? QStringLiteral("tea") : QString());
    }
}

TEST_F(RecallActions, UndoingBackThroughTheButtonClickRestoresTheGrid)
{
    Rows({QStringLiteral("@7:00 am"), QStringLiteral("toast=Toast;1 slice|8192"), QString(),
          QStringLiteral("tea=Tea;1 cup")});
    Pass(-4096);
    // Taken before the click on the empty line, so the final comparison covers whatever the cursor
    // move and the button did together.
    const QStringList before = grid->Items().FoodsValue();
    Click(3, 11);
    Prompted();
    ClickButton(0);
    ASSERT_NE(grid->Items().FoodsValue(), before);
    // Other undo steps may lie on top of the button click, so they are undone until its caption
    // comes up. The limit of five keeps a missing caption from looping forever; the assertion
    // after the loop then reports it.
    for (int steps = 0; steps < 5 && grid->UndoCaption() != QStringLiteral("&Undo Button click"); ++steps)
        grid->UndoAction();
    ASSERT_EQ(grid->UndoCaption(), QStringLiteral("&Undo Button click"));
    grid->UndoAction();
    EXPECT_EQ(grid->Items().FoodsValue(), before);
}

TEST_F(RecallActions, NoChangesToTheLastMealAsksAboutLaterFoods)
{
    struct Case {
        const char* name;
        QStringList rows;
        bool afterLastMeal;
    };
    const Case cases[] = {
        {"the last meal", {QStringLiteral("@7:00 am|2"), QStringLiteral("toast=Toast;1 slice")}, true},
        {"a meal before another",
         {QStringLiteral("@7:00 am|2"), QStringLiteral("toast=Toast;1 slice"), QStringLiteral("@12:00 pm"),
          QStringLiteral("tea=Tea;1 cup")},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->RestartInterview();
        Rows(c.rows);
        Pass(-4096);
        Click(1, 8);
        Prompted();
        ASSERT_EQ(Question(), QStringLiteral("At 7:00 am you had toast (1 slice).  Is this correct? Did you "
                                             "have anything else at 7:00 am?"));
        ClickButton(0);
        // Flag 4 is set on the meal's row when no other meal follows, and flag 2, which the row
        // started with, is gone in both cases.
        EXPECT_EQ(grid->Interview().IsFlagSet(1, 4), c.afterLastMeal);
        EXPECT_FALSE(grid->Interview().IsFlagSet(1, 2));
    }
}

// A yes-or-no question answered with the letters, as the bar says under
// it; "No" alone is no such question, and its N begins a food's name.
TEST_F(RecallActions, YAndNAnswerAYesOrNoQuestionAsTheBarSays)
{
    struct Case {
        const char* name;
        char key;
        bool afterLastMeal;  // the flag the answer leaves on the meal
        bool belowTheRows;   // the cursor goes below the rows for a later food
    };
    const Case cases[] = {{"N is No", 'n', false, false}, {"Y is Yes", 'y', true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->RestartInterview();
        Rows({QStringLiteral("@7:00 am|2"), QStringLiteral("toast=Toast;1 slice")});
        Pass(-4096);
        Click(1, 8);
        Prompted();
        // This first No answers the question about the meal's own foods and brings up the
        // yes-or-no question about what came after it, which the letter then answers.
        ClickButton(0);
        ASSERT_EQ(Buttons(), QStringLiteral("No|Yes"));
        ASSERT_TRUE(Question().startsWith(QStringLiteral("Did you have anything to eat or drink after")));
        EXPECT_TRUE(Information().contains(QStringLiteral("Press Y for Yes or N for No."))) << Information().toStdString();
        Keys(view(), QString(QLatin1Char(c.key)));
        Prompted();
        EXPECT_FALSE(Editing()) << "the letter answers, it starts no edit";
        EXPECT_EQ(grid->Interview().IsFlagSet(1, 4), c.afterLastMeal);
        // Yes leads to a later food, so the cursor waits below the rows in use; No has no such
        // place to check.
        if (c.belowTheRows)
            EXPECT_EQ(cells().Row(), grid->Items().UsedRowCount() + 1);
        // The opening words are 43 characters long, so this compares just them and shows that the
        // question has moved on, whatever time it named.
        EXPECT_NE(Question().left(43), QStringLiteral("Did you have anything to eat or drink after"));
    }

    // The forgotten foods' "No" alone: an N starts the food's name.
    grid->RestartInterview();
    Rows({QStringLiteral("toast|16384")});
    Pass(-256);
    Click(2, 11);
    Prompted();
    ASSERT_EQ(Buttons(), QStringLiteral("No"));
    EXPECT_FALSE(Information().contains(QStringLiteral("Press Y")));
    // Kept to show that the letter did not press "No", which would have moved the pass on. The N
    // must end up in the edit box instead.
    const int32_t pass = grid->Interview().Pass();
    Keys(view(), QStringLiteral("n"));
    EXPECT_TRUE(Editing());
    EXPECT_EQ(box()->text(), QStringLiteral("n"));
    EXPECT_EQ(grid->Interview().Pass(), pass);
}

TEST_F(RecallActions, SaveAnsweredNoLeavesTheInterviewAsItWas)
{
    Rows({QStringLiteral("@7:00 am"), QStringLiteral("toast=Toast;1 slice")});
    Pass(16384);
    Click(4, 11);
    Prompted();
    ASSERT_EQ(Buttons(), QStringLiteral("Save"));
    const QStringList before = grid->Items().FoodsValue();
    QSignalSpy saving(grid, &FooditemsArray::RequestSaveAndClose);
    // The answer is set before the click because the question is asked while the button's action
    // is still running.
    messages.Answer(GlobalX::MsgResult::No);
    ClickButton(0);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Save this interview and start next?"));
    // Answering No must stop everything behind the question: no request to save, the same foods,
    // the same pass and the same prompt.
    EXPECT_EQ(saving.count(), 0);
    EXPECT_EQ(grid->Items().FoodsValue(), before);
    EXPECT_EQ(grid->Interview().SignedPass(), 16384);
    EXPECT_EQ(Question(), QStringLiteral("Thank-you."));
}

TEST_F(RecallActions, TheTimeOfAMealIsConfirmedWithItsFirstFood)
{
    Rows({QStringLiteral("@7:00 am|16384"), QStringLiteral("toast|16384"), QStringLiteral("tea|16384")});
    Pass(-1024);
    Click(1, 8);
    Prompted();
    // The question names the meal's first food and leaves out tea, which follows it.
    EXPECT_EQ(Question(), QStringLiteral("You said you had toast at 7:00 am. Is that correct?"));
    EXPECT_EQ(Buttons(), QStringLiteral("Yes"));
    // Enter in the grid presses the lone Yes. That confirms the time on the meal's row and on
    // toast together and moves the cursor to tea on row 3, in the time column, for the next
    // confirmation.
    Key(view(), Qt::Key_Return);
    EXPECT_TRUE(grid->Interview().IsTimeConfirmed(1));
    EXPECT_TRUE(grid->Interview().IsTimeConfirmed(2));
    EXPECT_EQ(cells().Row(), 3);
    EXPECT_EQ(cells().Col(), 8);
}

}  // namespace
