// The recall interview's prompt engine with no window: rows of the test's
// own in a GridModel, the interview's pass and row flags in them, and the
// prompt the engine returns for a cursor cell — the question, the
// information, the buttons with their actions, and whether and where the
// bar shows.

#include "grid/recall/RecallPromptEngine.h"

#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewRows.h"
#include "platform/GridModel.h"

#include "grid/rows/TypedRows.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using M = FoodItemsModel;
using I = InterviewRows;

// A prompt as a line: question or information, buttons "caption=action" ("-" hidden), where it shows.
std::string Line(const std::optional<RecallPrompt>& prompt)
{
    // No prompt at all gives "none", which keeps it apart from a prompt without buttons, whose
    // line ends in "[]".
    if (!prompt)
        return "none";
    QStringList buttons;
    for (const RecallPrompt::Button& b : prompt->buttons)
        if (b.visible)
            buttons << b.caption + QLatin1Char('=') + b.action;
    // The information appears in the line only when the question is empty. A test that wants both
    // has to read the prompt itself, as the times test does.
    QString text = prompt->question.isEmpty() ? prompt->information : prompt->question;
    // Only the text before the first line break is kept, so a change in later lines of a prompt
    // goes unnoticed by these tests.
    text = text.section(QStringLiteral("\r\n"), 0, 0);
    // The marks follow in a fixed order, hidden before corner before back-to-detail, and the
    // expected strings have to keep to it.
    return (text + QStringLiteral(" [") + buttons.join(QLatin1Char('|')) + QStringLiteral("]") +
            (prompt->show ? QString() : QStringLiteral(" hidden")) +
            (prompt->corner ? QStringLiteral(" corner") : QString()) +
            (prompt->backToDetail ? QStringLiteral(" back-to-detail") : QString()))
        .toStdString();
}

class RecallPromptEngineTest : public ::testing::Test
{
protected:
    // The grid needs its columns before rows are sized and filled. Twelve rows are more than the
    // five a test fills at most, as the cases also put the cursor under the last filled row.
    RecallPromptEngineTest()
    {
        cells.SetCols(M::kColumnCount);
        items.SetRowCount(12);
        items.MatchCompositionsToRows();
    }
    // Rows from row 1, each "meal|quick code|food".
    void Rows(std::initializer_list<const char*> rows)
    {
        TypedRows::Fill(items, {M::kMealCol, M::kDescriptionCol, M::kFoodCol}, rows);
    }
    std::optional<RecallPrompt> At(int32_t row, int32_t col, RecallPromptEngine::OpenEditors open = {})
    {
        // The engine is built anew for each question, so nothing is remembered between two calls.
        // A test may change a cell, a flag or the pass and ask again, and the answer follows from
        // the rows and the state as they are then.
        RecallPromptEngine engine(items, state, [this] { return complete; });
        return engine.PromptFor(row, col, open);
    }

    GridModel cells;
    FoodItemsModel items{cells};
    // The interview is on throughout these tests; what varies is the pass, the row flags and the
    // completeness below.
    InterviewRows state{items, [] { return true; }};
    // The engine asks for this through a callback. It stays true except at the end of the closing
    // test, where false sends a finished interview back to the details.
    bool complete = true;
};

// The sign of the pass picks the wording: a positive pass opens with its introduction, the
// negative one asks the follow-up. The quick list gives its long opening for the plain value and
// "Did you have anything else?" for the negated one.
TEST_F(RecallPromptEngineTest, TheQuickListAndTheForgottenFoodsAskInTheDescriptionColumn)
{
    struct Case {
        const char* why;
        // The values 2 and -64 are forgotten-food passes given by number: 2 opens with the drinks,
        // -64 follows up on bread.
        int32_t signedPass;
        int32_t row;
        int32_t col;
        const char* shown;
    };
    const Case cases[] = {
        {"the quick list opens with its introduction and no button", I::kPassQuickList, 2, M::kDescriptionCol,
         "First we will make a list of the foods you ate and drank yesterday. It may help you remember what you ate "
         "by thinking about where you were, who you were with, or what you were doing yesterday, like going to "
         "work, eating out, or watching television. []"},
        {"after an entry it asks for more", -I::kPassQuickList, 2, M::kDescriptionCol,
         "Did you have anything else? [No=NEXT]"},
        {"a forgotten-food pass opens with its foods", 2, 2, M::kDescriptionCol,
         "In addition to the foods you have already told me about did you have any tea, coffee, soft drinks, milk "
         "or juice? [No=NEXT]"},
        {"and follows up", -64, 2, M::kDescriptionCol, "Did you have any other bread or bread rolls? [No=NEXT]"},
        {"a row already typed leads back", -I::kPassQuickList, 1, M::kDescriptionCol,
         "To resume probing questions click Resume. [Resume=RESUMEPROBES] corner"},
        {"so does another column", I::kPassQuickList, 2, M::kNoteCol,
         "To resume probing questions click Resume. [Resume=RESUMEPROBES] corner"},
        {"the times are introduced", I::kPassTimesIntroduction, 2, M::kDescriptionCol,
         "I am now going to ask about the time you ate each food. [Continue=NEXT]"},
    };
    // With one row filled, row 2 is where the next entry goes. The same pass asks its question
    // there, but offers Resume in row 1 or in the Note column.
    Rows({"|toast|"});
    for (const Case& c : cases) {
        state.SetSignedPass(c.signedPass);
        EXPECT_EQ(Line(At(c.row, c.col)), c.shown) << c.why;
    }
}

TEST_F(RecallPromptEngineTest, TheTimesPassAsksEachFoodItsTimeAndEachMealItsFoods)
{
    // Row 1 holds only the meal's time and rows 2 and 3 the foods under it, so the question for
    // row 1 takes its food, toast, from the row below.
    Rows({"7:30 am||", "|toast|", "|tea|"});
    state.SetSignedPass(I::kPassTimes);
    // All three times are opened because the pass asks for a time only while it is open; once all
    // are confirmed it turns to the review, as the next test shows.
    state.SetTimeConfirmed(1, false);
    state.SetTimeConfirmed(2, false);
    state.SetTimeConfirmed(3, false);
    EXPECT_EQ(Line(At(1, M::kMealCol)), "You said you had toast at 7:30 am. Is that correct? [Yes=CORRECTTIME]");
    EXPECT_EQ(Line(At(2, M::kMealCol)), "What time did you start to consume the toast? [Same As Above=SAMETIMEASABOVE]")
        << "a food under a meal may take the time above";
    // This cell has a question, and so its information never reaches the line; it is read from the
    // prompt here.
    const std::optional<RecallPrompt> time = At(2, M::kMealCol);
    // The next line dereferences the optional, so the test must stop here when it is empty.
    ASSERT_TRUE(time);
    EXPECT_TRUE(time->information.startsWith(QStringLiteral("Enter time as AM or PM.")));

    // With the time above gone there is nothing to copy: the question stays the same and only the
    // button disappears.
    items.SetText(1, M::kMealCol, QString());
    EXPECT_EQ(Line(At(2, M::kMealCol)), "What time did you start to consume the toast? []")
        << "no meal above: no Same As Above";
}

TEST_F(RecallPromptEngineTest, TheTimesReviewSortsOrContinuesOnceEveryTimeIsConfirmed)
{
    // The two meals stand out of order, 7:30 before 6:00, with an empty row between them, and no
    // time is open. That is the state in which sorting is offered.
    Rows({"7:30 am||", "|toast|", "", "6:00 am||", "|tea|"});
    state.SetSignedPass(I::kPassTimes);
    EXPECT_EQ(Line(At(2, M::kDescriptionCol)),
              "You have now collected times for all foods entered so far. When ready, click Sort to sort into "
              "chronological order and continue. [Sort=SORTTIMES]");
    // Moving the second meal from 6:00 to 9:00 puts the times in order, so the review offers to
    // continue in place of the sort.
    items.SetText(4, M::kMealCol, QStringLiteral("9:00 am"));
    EXPECT_EQ(Line(At(2, M::kDescriptionCol)),
              "Now review the information you have collected so far. For example, check for simple spelling "
              "mistakes and that the times you entered are correct. [Continue=SORTTIMESANDNEXT]");
    // One open time in row 5 outweighs the review, although the cursor is in row 2 and the order
    // is still right.
    state.SetTimeConfirmed(5, false);
    EXPECT_EQ(Line(At(2, M::kDescriptionCol)), "To resume probing questions click Resume. [Resume=RESUMEPROBES] corner")
        << "a time still open is asked first";
}

TEST_F(RecallPromptEngineTest, TheDetailPassStartsEachFoodAndHidesItsBarOverAnOpenList)
{
    // Toast has no food chosen yet and tea has one. The pass therefore starts its questions on row
    // 2, but offers Resume for the Quantity in row 3.
    Rows({"7:30 am||", "|toast|", "|tea|Beverages,tea"});
    state.SetSignedPass(I::kPassDetail);
    EXPECT_EQ(Line(At(2, M::kFoodCol)), "To start probing questions for toast press Enter []");
    // An open list changes only whether the bar shows; the text is worked out as before.
    EXPECT_EQ(Line(At(2, M::kFoodCol, {.foodList = true})), "To start probing questions for toast press Enter [] hidden");
    EXPECT_EQ(Line(At(3, M::kQuantityCol)), "To resume probing questions click Resume. [Resume=RESUMEPROBES] corner");
    EXPECT_EQ(Line(At(3, M::kQuantityCol, {.editBox = true, .measuresList = true})),
              "To resume probing questions click Resume. [Resume=RESUMEPROBES] hidden corner")
        << "the bar stays off the open amount";
}

TEST_F(RecallPromptEngineTest, TheClosingPassesAskOnceNothingIsLeftAndElseGoBackToTheDetails)
{
    Rows({"7:30 am||", "|toast|Bread", ""});
    // The closing questions belong to the row under the used ones. It is taken from the model so
    // that it follows the rows typed above.
    const int32_t below = items.UsedRowCount();
    state.SetSignedPass(I::kPassFinalQuestion);
    EXPECT_EQ(Line(At(below, M::kDescriptionCol)),
              "Do you remember anything else you ate or drank yesterday, even small amounts, anything you ate in the "
              "car, in meetings, or while shopping, cooking or cleaning up? [No=FINISHED]");
    // The negated final question already gives the thanks and the Save button, the same prompt as
    // the finished pass below.
    state.SetSignedPass(-I::kPassFinalQuestion);
    EXPECT_EQ(Line(At(below, M::kDescriptionCol)), "Thank-you. [Save=SAVEANDNEXT]");
    state.SetSignedPass(I::kPassFinished);
    EXPECT_EQ(Line(At(below, M::kDescriptionCol)), "Thank-you. [Save=SAVEANDNEXT]");
    EXPECT_EQ(Line(At(2, M::kDescriptionCol)), "To resume probing questions click Resume. [Resume=RESUMEPROBES] corner")
        << "a row above the end";

    // The pass is still the finished one, but with something left to answer Save gives way to
    // Resume, and the back-to-detail flag tells the caller where to go.
    complete = false;
    EXPECT_EQ(Line(At(below, M::kDescriptionCol)),
              "To resume probing questions click Resume. [Resume=RESUMEPROBES] corner back-to-detail");
    EXPECT_EQ(state.Pass(), I::kPassFinished) << "the window, not the engine, moves the pass";
}

// The second argument picks the opening or the follow-up. Pass 256 has a general wording without
// foods, while 3 is no known pass and gives an empty text, not a general question.
TEST_F(RecallPromptEngineTest, AForgottenFoodPassOutsideTheTableHasNoQuestion)
{
    EXPECT_EQ(RecallPromptEngine::ForgottenFoodPrompt(256, true),
              QStringLiteral("In addition to the foods you have already told me about did you have anything else?"));
    EXPECT_EQ(RecallPromptEngine::ForgottenFoodPrompt(256, false), QStringLiteral("Did you have anything else?"));
    EXPECT_EQ(RecallPromptEngine::ForgottenFoodPrompt(3, true), QString());
}

}  // namespace
