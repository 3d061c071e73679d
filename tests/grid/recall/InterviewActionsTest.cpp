// What the prompt bar's buttons of a recall interview do, with no window: a
// table of action codes over rows of a GridModel of the test's own, each
// with the interview state it leaves and the steps it asks of the window
// (recorded in order), and the Y and N keys of a yes-or-no question.

#include "grid/rows/FoodItemsModel.h"
#include "grid/recall/InterviewActions.h"
#include "grid/rows/InterviewRows.h"
#include "platform/GridModel.h"
#include "core/GlobalX.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedMessages.h"

#include "grid/rows/TypedRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using M = FoodItemsModel;
using I = InterviewRows;

// Probe flags are single bits, so a row can hold several at once: 512 | 1 is 513, and answering
// the brand probe takes away 512 and leaves 1 for the added fat.
constexpr int32_t kBrand = 512;
constexpr int32_t kAddedFat = 1;

// The window is replaced by callbacks that write what they were asked into steps. Of these only
// setPass also changes something, the pass in state. Sorting, inserting and deleting are recorded
// and not carried out, so after a Run the rows still stand as they were typed, and row numbers in
// the expected steps refer to that layout.
class InterviewActionsTest : public ::testing::Test
{
protected:
    InterviewActionsTest()
    {
        // Columns and rows must exist before MatchCompositionsToRows, which fits the compositions
        // to the row count it finds. Twelve rows leave room below the five of kBreakfast for
        // targets such as row 7.
        cells.SetCols(M::kColumnCount);
        cells.SetRows(12);
        items.MatchCompositionsToRows();
    }
    // Rows given as "meal|quick code|food|quantity" from row 1.
    void Rows(const std::vector<const char*>& rows)
    {
        TypedRows::Type(items, {M::kMealCol, M::kDescriptionCol, M::kFoodCol, M::kQuantityCol}, rows);
    }
    // A new InterviewActions is built for every call, so nothing it might remember passes from one
    // Run to the next; what lasts between two Runs of a test is items, state, steps and the
    // scripted answers. The callbacks capture this, so the returned object must not outlive the
    // fixture.
    InterviewActions Actions()
    {
        InterviewActions::Window w;
        w.gotoNextCell = [this](int32_t row) { Log(QStringLiteral("next %1").arg(row)); };
        // The pass has to reach state as well as the log, because whatever the action does after
        // changing the pass reads it from there.
        w.setPass = [this](int32_t pass) {
            state.SetSignedPass(pass);
            Log(QStringLiteral("pass %1").arg(pass));
        };
        // A true wholeRow adds " row" to the logged caption, so the expected "undo Sort foods"
        // also states that the sort was not saved as a whole-row undo.
        w.saveUndo = [this](const QString& caption, bool wholeRow) {
            Log(QStringLiteral("undo %1%2").arg(caption, wholeRow ? QStringLiteral(" row") : QString()));
        };
        // The cursor is reported in the quantity column whatever moveCursor was asked before, and
        // the question is not logged, so it never shows up among the expected steps.
        w.cursorCol = [] { return M::kQuantityCol; };
        w.moveCursor = [this](int32_t row, int32_t col) { Log(QStringLiteral("cursor %1,%2").arg(row).arg(col)); };
        w.sortByTime = [this] { Log(QStringLiteral("sort")); };
        w.insertRow = [this](int32_t row) { Log(QStringLiteral("insert %1").arg(row)); };
        w.insertAddition = [this](int32_t row) { Log(QStringLiteral("addition %1").arg(row)); };
        w.deleteRow = [this](int32_t row) { Log(QStringLiteral("delete %1").arg(row)); };
        w.saveAndNext = [this] { Log(QStringLiteral("save and next")); };
        // The question is logged before the answer is given, so a cancelled one still leaves its
        // "ask" step. An empty optional stands for a cancel, which is different from an answer
        // with no text.
        w.askNote = [this](const QString& question, const QString& note,
                           const QString& key) -> std::optional<QString> {
            Log(QStringLiteral("ask %1 [%2] %3").arg(key, note, question));
            return noteAnswer;
        };
        w.setNote = [this](int32_t row, const QString& note) { Log(QStringLiteral("note %1 %2").arg(row).arg(note)); };
        return InterviewActions(items, state, std::move(w));
    }
    void Log(const QString& step) { steps.append(step); }

    // The order of these members matters: items is built on cells and state on items, so each must
    // be declared after the one it uses.
    GridModel cells;
    FoodItemsModel items{cells};
    // The predicate tells the rows whether an interview is going on; here it is true for all tests
    // of the fixture.
    InterviewRows state{items, [] { return true; }};
    QStringList steps;
    // Empty until a test fills it, so by default a question for a note counts as cancelled.
    std::optional<QString> noteAnswer;
    // A test gives the reply with Answer before the Run that will ask, and reads the question
    // afterwards from Last.
    ScriptedMessages messages;
};

// Row 1 is the Breakfast heading with toast on 2 and tea on 3, row 4 the Lunch heading with apple
// on 5. Only the toast has a food and a quantity; tea and apple are still bare quick codes. The
// row numbers in the tests below depend on this order.
const std::vector<const char*> kBreakfast = {"7:00 Breakfast|||", "|toast|Bread, toast|2 slices", "|tea||",
                                             "12:00 Lunch|||", "|apple||"};

TEST_F(InterviewActionsTest, EachCodeLeavesItsStateAndAsksItsStepsOfTheWindow)
{
    const struct Case {
        const char* code;
        int32_t pass;
        // The row handed to Run, where the button was pressed; the steps may name another one, as
        // RESUMEPROBES on row 4 leads to "next 1".
        int32_t row;
        // Flags on a row before the action: {row, flags}; row 0 sets none.
        int32_t flagRow;
        int32_t flags;
        // The whole list is compared in order, so a step too many fails as much as a missing one.
        // In "cursor 7,11" the row follows from kBreakfast: its last row is 5, and the cursor goes
        // two below it, leaving row 6 blank.
        QStringList steps;
        // The flags of flagRow after it, and of row + 1 when checked (-1 not).
        int32_t flagsAfter;
        // Any value but -1 also makes the loop mark row + 1 as unconfirmed beforehand. CORRECTTIME
        // on row 1 thus starts with both row 1 and row 2 unconfirmed and must leave both at 0.
        int32_t nextRowFlags;
    } cases[] = {
        {"NEXT", I::kPassTimesIntroduction, 1, 0, 0, {"pass 1024", "next 1"}, 0, -1},
        {"NEXT", I::kPassDetailIntroduction, 1, 0, 0, {"pass 4096", "next 1"}, 0, -1},
        {"NEXT", I::kPassFinalQuestion, 1, 0, 0, {"pass 16384", "cursor 7,11"}, 0, -1},
        {"NEXT", I::kPassQuickList, 1, 0, 0, {"pass 2"}, 0, -1},
        {"SORTTIMES", I::kPassTimes, 2, 0, 0, {"undo Sort foods", "sort", "next 1"}, 0, -1},
        {"SORTTIMESANDNEXT", I::kPassTimes, 2, 0, 0, {"undo Sort foods", "sort", "pass 2048"}, 0, -1},
        {"SAMETIMEASABOVE", I::kPassTimes, 3, 3, I::kStatusTimeUnconfirmed, {"next 3"}, 0, -1},
        // A meal's time confirmed confirms its first food's too.
        {"CORRECTTIME", I::kPassTimes, 1, 1, I::kStatusTimeUnconfirmed, {"next 1"}, 0, 0},
        // Resume goes on from where the interview's order stands, not from the cursor's row.
        {"RESUMEPROBES", I::kPassDetail, 4, 0, 0, {"next 1"}, 0, -1},
        {"BEFOREMEALNO", I::kPassDetail, 1, 1, I::kStatusBeforeMeal, {"next 1"}, 0, -1},
        {"BEFOREMEALYES", I::kPassDetail, 1, 0, 0, {"insert 1", "insert 1", "cursor 1,11"}, 0, -1},
        // The last meal reviewed leaves the question after the last meal.
        {"MEALREVIEWOK", I::kPassDetail, 4, 4, I::kStatusMealReview, {"next 1"}, I::kStatusAfterLastMeal, -1},
        {"MEALREVIEWOK", I::kPassDetail, 1, 1, I::kStatusMealReview, {"next 1"}, 0, -1},
        {"AFTERLASTMEALNO", I::kPassDetail, 4, 4, I::kStatusAfterLastMeal, {"next 1"}, 0, -1},
        {"AFTERLASTMEALYES", I::kPassDetail, 4, 0, 0, {"cursor 7,11"}, 0, -1},
        {"FINISHED", I::kPassFinalQuestion, 1, 0, 0, {"pass 16384"}, 0, -1},
        {"GOTOPASS4", I::kPassDetailIntroduction, 1, 0, 0, {"pass 4096", "next 1"}, 0, -1},
        {"ADDITIONYES", I::kPassDetail, 2, 0, 0, {"undo Additions", "addition 3", "cursor 3,13"}, 0, -1},
        // The brand asked, the added fat is still to ask: nothing moves.
        {"ADDITIONNO", I::kPassDetail, 2, 2, kBrand | kAddedFat, {}, kAddedFat, -1},
        {"ADDITIONNO", I::kPassDetail, 2, 2, kBrand, {"next 2"}, 0, -1},
    };
    for (const Case& c : cases) {
        // The code alone would not tell the cases apart, as NEXT stands here four times with
        // different passes.
        SCOPED_TRACE(QStringLiteral("%1 on row %2 in pass %3").arg(QString::fromLatin1(c.code)).arg(c.row).arg(c.pass).toStdString());
        // The rows are typed anew before the flags are set, since earlier cases have changed flags
        // on the same rows and the flags belong to the rows typed now.
        Rows(kBreakfast);
        state.SetSignedPass(c.pass);
        if (c.flagRow > 0)
            state.SetFlags(c.flagRow, c.flags);
        if (c.nextRowFlags != -1)
            state.SetFlags(c.row + 1, I::kStatusTimeUnconfirmed);
        // One steps list serves the whole loop. Without clearing it, the second case would be
        // compared with "pass 1024", "next 1", "pass 4096", "next 1" instead of its own two steps.
        steps.clear();
        Actions().Run(QString::fromLatin1(c.code), c.row);
        EXPECT_EQ(steps, c.steps);
        // Cases with flagRow 0 are judged by their steps alone; row 0 is the header and has no
        // flags to compare.
        if (c.flagRow > 0)
            EXPECT_EQ(state.Flags(c.flagRow), c.flagsAfter);
        if (c.nextRowFlags != -1)
            EXPECT_EQ(state.Flags(c.row + 1), c.nextRowFlags);
    }
}

TEST_F(InterviewActionsTest, TheLastProbeAnsweredNoOnAnEmptyRowRemovesTheRow)
{
    // Row 3 is the empty row the brand was asked on, under the toast.
    Rows({"7:00 Breakfast|||", "|toast|Bread, toast|2 slices", "||||"});
    state.SetSignedPass(I::kPassDetail);
    // The flag sits on the toast in row 2 while the button is pressed on row 3, so the action has
    // to find the food above the empty row to know which probe was answered.
    state.SetFlags(2, kBrand);
    Actions().Run(QStringLiteral("ADDITIONNO"), 3);
    // The undo state must be saved before the deletion to hold the row. The interview then goes on
    // from row 2, the food, because row 3 is the one being removed.
    EXPECT_EQ(steps, (QStringList{"undo Delete row", "delete 3", "next 2"}));
    EXPECT_EQ(state.Flags(2), 0);
}

TEST_F(InterviewActionsTest, DontKnowTakesTheUsersWordsIntoTheFoodsNote)
{
    Rows(kBreakfast);
    state.SetSignedPass(I::kPassDetail);
    state.SetFlags(2, kBrand);
    // First round: no answer. The question is then the single step, with no undo saved, and the
    // brand flag stays on row 2, so the probe remains open.
    noteAnswer.reset();
    Actions().Run(QStringLiteral("ADDITIONDK"), 2);
    ASSERT_EQ(steps.size(), 1) << "a cancelled question changes nothing";
    // The key comes first, then the note so far in brackets, empty here, then the question, which
    // speaks of "the toast" and not of "Bread, toast".
    EXPECT_EQ(steps[0], QStringLiteral("ask BRAND_DK [] Is there anything else you can tell me about the brand for the toast?"));
    EXPECT_EQ(state.Flags(2), kBrand);

    steps.clear();
    noteAnswer = QStringLiteral("home brand");
    Actions().Run(QStringLiteral("ADDITIONDK"), 2);
    // The first step is the question already compared above, so mid(1) leaves it out. The undo is
    // saved only once there is an answer, and before the note changes.
    EXPECT_EQ(steps.mid(1), (QStringList{"undo Additions", "note 2 home brand", "next 2"}));
    EXPECT_EQ(state.Flags(2), 0);
}

TEST_F(InterviewActionsTest, SaveAndNextAsksFirst)
{
    Rows(kBreakfast);
    // Both codes share one question and one outcome: a No leaves no step at all, a Yes exactly
    // one.
    for (const char* code : {"SAVEANDNEXT", "FINISH"}) {
        SCOPED_TRACE(code);
        steps.clear();
        // The reply has to be in place before Run, because the question is asked and answered
        // inside that call.
        messages.Answer(GlobalX::MsgResult::No);
        Actions().Run(QString::fromLatin1(code), 1);
        EXPECT_TRUE(steps.isEmpty());
        messages.Answer(GlobalX::MsgResult::Yes);
        Actions().Run(QString::fromLatin1(code), 1);
        EXPECT_EQ(steps, QStringList{QStringLiteral("save and next")});
    }
    EXPECT_EQ(messages.Last().text, QStringLiteral("Save this interview and start next?"));
}

TEST_F(InterviewActionsTest, TheProbesAskedOfAMealAreMarkedOnItsHeading)
{
    Rows(kBreakfast);
    // A meal's heading carries the probes still to ask of it.
    for (int32_t heading : {1, 4})
        state.SetFlags(heading, I::kStatusBeforeMeal | I::kStatusMealReview);
    // The codes are run on food rows, not on headings: tea in row 3 belongs to the heading in row
    // 1, and apple in row 5 to the one in row 4.
    Actions().Run(QStringLiteral("HASKEDMEALREVIEWPROBE"), 3);
    Actions().Run(QStringLiteral("HASKEDBETWEENMEALPROBE"), 5);
    // Both marks are read on both headings, so a mark put on the wrong meal, or the wrong mark on
    // the right meal, fails too. Recording a probe moves nothing, hence the empty steps.
    EXPECT_TRUE(state.HasAskedMealReviewProbe(1));
    EXPECT_FALSE(state.HasAskedBetweenMealProbe(1));
    EXPECT_FALSE(state.HasAskedMealReviewProbe(4));
    EXPECT_TRUE(state.HasAskedBetweenMealProbe(4));
    EXPECT_TRUE(steps.isEmpty());
}

TEST_F(InterviewActionsTest, AMealHeadingRemovedLeavesItsRowsTimesToAskAgain)
{
    // Breakfast's heading goes: toast and tea come under no meal until lunch.
    Rows(kBreakfast);
    // The heading is removed first, and the call is then given the row where it stood. By then
    // toast is on row 1, tea on 2, Lunch on 3 and apple on 4, so the rows left without a meal run
    // from 1 up to the heading on 3.
    items.RemoveRow(1);
    InterviewActions::MealHeadingRemoved(items, state, 1);
    EXPECT_FALSE(state.IsTimeConfirmed(1));
    EXPECT_FALSE(state.IsTimeConfirmed(2));
    EXPECT_TRUE(state.IsTimeConfirmed(3)) << "lunch keeps its time";
    EXPECT_TRUE(state.IsTimeConfirmed(4));

    // With no meal below, the rows keep theirs.
    Rows(kBreakfast);
    // With Lunch gone the apple moves from row 5 to row 4, and no heading follows it.
    items.RemoveRow(4);
    InterviewActions::MealHeadingRemoved(items, state, 4);
    EXPECT_TRUE(state.IsTimeConfirmed(4));
}

TEST(InterviewActionsProgress, AnInterviewIsUnderWayUntilItEndsAndIsSaved)
{
    // Inside an interview, rows count as under way while the pass is not the finished one or while
    // changes are unsaved; outside an interview the rows alone are enough, even with nothing to
    // save.
    const struct Case {
        const char* what;
        // The header row is counted, so 1 means a grid without entries and 4 means three rows of
        // them.
        int32_t usedRows;
        bool interview;
        int32_t pass;
        bool dirty;
        bool inProgress;
    } cases[] = {
        {"an empty grid", 1, true, I::kPassDetail, true, false},
        {"rows in a pass", 4, true, I::kPassDetail, false, true},
        {"finished but not saved", 4, true, I::kPassFinished, true, true},
        {"finished and saved", 4, true, I::kPassFinished, false, false},
        {"rows of a document outside an interview", 4, false, I::kPassFinished, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InterviewActions::InProgress(c.usedRows, c.interview, c.pass, c.dirty), c.inProgress) << c.what;
}

TEST(InterviewActionsKeys, YAndNAnswerOnlyAYesOrNoQuestion)
{
    using B = InterviewActions::Buttons;
    const struct Case {
        const char* what;
        // A question with a single button has an empty second text.
        B buttons;
        char key;
        // The position of the button in the pair, not its meaning: with "No" first, the Y key
        // gives 1. An empty optional means the key presses nothing and is left for other uses.
        std::optional<int32_t> pressed;
        const char* hint;
    } cases[] = {
        {"Y presses Yes", {"Yes", "No"}, 'y', 0, "Press Y for Yes or N for No."},
        {"N presses No", {"Yes", "No"}, 'N', 1, "Press Y for Yes or N for No."},
        {"the buttons in either order", {"No", "Yes"}, 'y', 1, "Press Y for Yes or N for No."},
        {"N with no No button", {"Yes", QString()}, 'n', std::nullopt, "Press Y for Yes."},
        {"No alone asks nothing: N begins a food", {"No", QString()}, 'n', std::nullopt, ""},
        {"another key", {"Yes", "No"}, 'x', std::nullopt, "Press Y for Yes or N for No."},
        {"another question", {"Next", "Back"}, 'y', std::nullopt, ""},
        {"Resume names its keys; Y answers nothing", {"Resume", QString()}, 'y', std::nullopt,
         "Press Enter or F11 to resume."},
    };
    // The hint depends on the buttons alone, so it is compared even where the key presses nothing,
    // as with x on a Yes and No question.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(InterviewActions::ButtonForKey(QChar::fromLatin1(c.key), c.buttons), c.pressed);
        EXPECT_EQ(InterviewActions::KeysHint(c.buttons), QString::fromLatin1(c.hint));
    }
}

}  // namespace
