// What typing into each column of the food items stores, on the rows' model
// with no window: the quantity rules' table of typed quantities through the
// Quantity cell, a food and the interview's questions it starts, a day, meal
// or time on a heading row of its own, a quick code's mark, a frequency per
// week, and the undo step each takes first.

#include "grid/rows/FoodItemsCommit.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/GridUndoRedo.h"
#include "grid/rows/InterviewRows.h"
#include "nutrition/Composition.h"
#include "platform/GridModel.h"

#include "TypedQuantities.h"

#include "TypedRows.h"

#include <gtest/gtest.h>

namespace {

using M = FoodItemsModel;
using I = InterviewRows;
using Outcome = FoodItemsCommit::Outcome;

// Runs FoodItemsCommit on a real model, interview state and undo stack that all work on one grid.
// A test types an entry through a commit object, then looks at three things: the cell's text, the
// Outcome that tells the window what to do next, and the undo step. Nothing here does the
// follow-ups an Outcome asks for; the tests of whole entries pass hooks of their own and record
// the calls.
class FoodItemsCommitTest : public ::testing::Test {
protected:
    FoodItemsCommitTest()
    {
        cells.SetCols(M::kColumnCount);
        items.SetRowCount(12);
        // The compositions are kept beside the grid's rows, so they are brought in step after the
        // row count is set. The tests that cut and refill the grid repeat this call for the same
        // reason.
        items.MatchCompositionsToRows();
    }
    // Each call makes a new commit on the shared state, so entries made one after another see each
    // other's rows and undo steps. Only two hooks are set. Both capture the fixture and read it
    // when they run, which lets a test change probeBits at any time; every food key but 101 has no
    // questions.
    FoodItemsCommit Commit()
    {
        FoodItemsCommit::Hooks hooks;
        hooks.headingChanged = [this](int32_t row) { headings.push_back(row); };
        hooks.foodProbeBits = [this](const QString& key) { return key == QLatin1String("101") ? probeBits : 0; };
        return FoodItemsCommit(items, state, undo, hooks);
    }
    QString At(int32_t row, int32_t col) const { return cells.TextMatrix(row, col); }

    // The order of these members matters: the model refers to the grid, and the interview state
    // and undo stack refer to the model, so each must be built after what it uses and destroyed
    // before it.
    GridModel cells;
    FoodItemsModel items{cells};
    bool interview = false;
    // The mode is asked through a function rather than copied, so a test can set interview to true
    // after the fixture is built and the state follows.
    InterviewRows state{items, [this] { return interview; }};
    GridUndoRedo undo{items};
    // The rows for which a commit reported a new or changed heading, in the order of the calls.
    std::vector<int32_t> headings;
    int32_t probeBits = 0;
};

// ---- Quantities ------------------------------------------------------------------------------

TEST_F(FoodItemsCommitTest, TheQuantityCellStoresWhatTheRulesReadInWhatWasTyped)
{
    for (const TypedQuantities::Case& c : TypedQuantities::Cases()) {
        // Each case starts again from the same food and a quantity of "1 cup", so a refused entry
        // can be told from a stored one. The undo stack is cleared last, so whatever it holds
        // afterwards comes from the call under test.
        items.SetText(1, M::kFoodIdCol, QStringLiteral("101"));
        items.SetText(1, M::kQuantityCol, QStringLiteral("1 cup"));
        undo.Clear();
        const Outcome outcome = Commit().Quantity(1, QString::fromLatin1(c.typed), QString::fromLatin1(c.chosen),
                                                  c.context);
        // The table is that of the quantity rules, and the action each case names decides what the
        // cell must show: the stored form, the typed text without its outer blanks when a choice
        // was offered but not made, or the old quantity with a message when the entry is refused.
        switch (c.action) {
        case QuantityEntry::Action::Store:
            EXPECT_TRUE(outcome.stored) << c.why;
            EXPECT_EQ(At(1, M::kQuantityCol), QString::fromLatin1(c.stored)) << c.why;
            break;
        case QuantityEntry::Action::Choose:
            EXPECT_TRUE(outcome.stored) << c.why;
            EXPECT_EQ(At(1, M::kQuantityCol), QString::fromLatin1(c.typed).trimmed())
                << c.why << ": left without a choice, the unit is kept as typed";
            break;
        case QuantityEntry::Action::Refuse:
            EXPECT_FALSE(outcome.stored) << c.why;
            EXPECT_FALSE(outcome.message.isEmpty()) << c.why;
            EXPECT_EQ(At(1, M::kQuantityCol), QStringLiteral("1 cup")) << c.why << ": the row keeps its quantity";
            EXPECT_FALSE(undo.IsUndo()) << c.why << ": nothing to undo";
            break;
        }
        // A refused entry has been checked above to leave no step; the others must leave one under
        // this caption, where the ampersand marks the menu's access key.
        if (outcome.stored)
            EXPECT_EQ(undo.UndoCaption(), QStringLiteral("&Undo Typing")) << c.why;
    }
}

TEST_F(FoodItemsCommitTest, AQuantityRecalculatesTheRowAndRemembersItsMeasure)
{
    // The form of the key decides the follow-up. A key with a colon, such as 1:09003, belongs to a
    // data source and is looked up again; a plain 101 is a food of the document. The measure is
    // remembered when the text names one, which a formula does not.
    const struct {
        const char* why;
        const char* key;
        const char* typed;
        bool resolve;
        bool remember;
        const char* measure;
    } cases[] = {
        {"a document's food waits for the recalculation", "101", "2 large", false, true, "large"},
        {"a data source's food is looked up again at once", "1:09003", "2 large", true, true, "large"},
        {"a formula names no measure", "101", "=2*3", false, false, ""},
    };
    for (const auto& c : cases) {
        items.SetText(1, M::kFoodIdCol, QString::fromLatin1(c.key));
        const Outcome outcome =
            Commit().Quantity(1, QString::fromLatin1(c.typed), QString(), TypedQuantities::Diet(TypedQuantities::kEgg));
        EXPECT_TRUE(outcome.recalc) << c.why;
        EXPECT_EQ(outcome.resolveRow, c.resolve) << c.why;
        // The two follow-ups exclude each other here: a row is either looked up again or has its
        // composition forgotten until the recalculation makes it anew.
        EXPECT_EQ(outcome.forgetComposition, !c.resolve) << c.why;
        EXPECT_EQ(outcome.rememberMeasure, c.remember) << c.why;
        // The measure is compared only in the cases where the outcome asks for it to be
        // remembered.
        if (c.remember)
            EXPECT_EQ(outcome.measure, QString::fromLatin1(c.measure)) << c.why;
    }
}

TEST_F(FoodItemsCommitTest, AnInterviewsQuantityIsTheAmountAndTheChosenMeasure)
{
    interview = true;
    // The food's context is passed empty, so the stored text comes from the typed and the chosen
    // part alone. A plain amount is joined to the measure with a blank, 2 and slice giving "2
    // slice". "dk" and a formula stay as typed even though a measure was chosen.
    const struct {
        const char* typed;
        const char* chosen;
        const char* stored;
    } cases[] = {{"2", "slice", "2 slice"}, {"2 cups", "", "2 cups"}, {"dk", "slice", "dk"}, {"=1+1", "cup", "=1+1"}};
    for (const auto& c : cases) {
        Commit().Quantity(1, QString::fromLatin1(c.typed), QString::fromLatin1(c.chosen), {});
        EXPECT_EQ(At(1, M::kQuantityCol), QString::fromLatin1(c.stored)) << c.typed;
    }
}

// ---- Foods -----------------------------------------------------------------------------------

TEST_F(FoodItemsCommitTest, AFoodStoresItsNameAndKeyAndRecalculatesAtOnce)
{
    // The recalculation is asked for although the row has no quantity yet, since a food without
    // one already makes the figures unknown.
    Outcome outcome = Commit().Food(1, QStringLiteral("Bread, white"), QStringLiteral("103"));
    EXPECT_EQ(At(1, M::kFoodCol), QStringLiteral("Bread, white"));
    EXPECT_EQ(At(1, M::kFoodIdCol), QStringLiteral("103"));
    EXPECT_TRUE(outcome.resolveRow);
    EXPECT_TRUE(outcome.recalc) << "a first food without its quantity yet is unknown in the figures at once";
    // An empty key has to overwrite the 103 from the entry before. Otherwise the row would be
    // called rye bread and still be counted with the composition of white bread.
    outcome = Commit().Food(1, QStringLiteral("rye bread"), QString());
    EXPECT_EQ(At(1, M::kFoodIdCol), QString()) << "a typed name is no food of the list";
    EXPECT_TRUE(outcome.recalc);
    EXPECT_EQ(At(1, M::kStatusCol), QString()) << "outside an interview no questions start";
}

TEST_F(FoodItemsCommitTest, InAnInterviewAFoodStartsItsQuestions)
{
    interview = true;
    // The four bits the hook returns for food 101. Of these, 512 and 32768 must be left out when
    // the food is stored, while 2 and 16 go into the status together with 8192: 8192 + 16 + 2 =
    // 8210.
    probeBits = 512 | 2 | 32768 | 16;
    // Key 500 gets no bits from the hook, so 8192 stands alone. The home recipe has no key, and
    // its name adds the 2: 8192 + 2 = 8194. The last case has the key with all the bits, yet the
    // minus sign of its quick code keeps the status empty.
    const struct {
        const char* why;
        const char* code;
        const char* name;
        const char* key;
        const char* status;
    } cases[] = {
        {"the food source's questions but brand, how made and anything else", "toast", "Toast", "101",
         "8210"},  // 8192 | 2 | 16
        {"a food of no source asks nothing more", "toast", "Toast", "500", "8192"},
        {"a home recipe typed asks its ingredients", "cake", "Cake,home recipe", "", "8194"},
        {"an ingredient starts no questions", "- flour", "Flour", "101", ""},
    };
    for (const auto& c : cases) {
        // The cases share row 1, so the flags of the case before are cleared first. The quick code
        // is typed before the food because storing the food reads it to tell an ingredient from a
        // food.
        items.SetText(1, M::kStatusCol, QString());
        items.SetText(1, M::kDescriptionCol, QString::fromLatin1(c.code));
        Commit().Food(1, QString::fromLatin1(c.name), QString::fromLatin1(c.key));
        EXPECT_EQ(At(1, M::kStatusCol), QString::fromLatin1(c.status)) << c.why;
    }
}

// ---- Days, meals and times -------------------------------------------------------------------

TEST_F(FoodItemsCommitTest, ADayMealOrTimeGoesOnAHeadingRowOfItsOwn)
{
    // A heading needs a row without a food. An empty row is used as it is; a row with a food stays
    // whole and moves down one, so the heading takes its number.
    const struct {
        const char* why;
        int32_t col;
        const char* food;
        bool inserted;
        const char* caption;
    } cases[] = {
        {"a day on an empty row stays on it", M::kDayCol, "", false, "&Undo Day Change"},
        {"a day on a food's row goes above it", M::kDayCol, "Toast", true, "&Undo Day Change"},
        {"a meal on a food's row goes above it", M::kMealCol, "Toast", true, "&Undo Meal Change"},
        {"a time on a food's row goes above it", M::kTimeCol, "Toast", true, "&Undo Time Change"},
    };
    for (const auto& c : cases) {
        // Rows inserted by an earlier case would shift the ones checked here, so each case begins
        // with blank rows.
        TypedRows::Blank(items);
        items.SetText(2, M::kFoodCol, QString::fromLatin1(c.food));
        headings.clear();
        FoodItemsCommit commit = Commit();
        // Meals have a method of their own because an interview reads them as times, while a day
        // and a time share one. The same text is typed in all of them: outside an interview it is
        // trimmed and stored without a look at its meaning.
        const Outcome outcome = c.col == M::kMealCol ? commit.Meal(2, QStringLiteral(" Lunch "))
                                                     : commit.DayOrTime(2, c.col, QStringLiteral(" Lunch "));
        EXPECT_TRUE(outcome.stored && outcome.recalc) << c.why;
        EXPECT_EQ(outcome.rowInserted, c.inserted) << c.why;
        EXPECT_EQ(At(2, c.col), QStringLiteral("Lunch")) << c.why;
        // Where a row was inserted the food is now on row 3; otherwise row 2 still holds its own
        // food cell, which is empty.
        EXPECT_EQ(At(c.inserted ? 3 : 2, M::kFoodCol), QString::fromLatin1(c.food)) << c.why;
        // One call for row 2 in every case, since the heading ends up on that row whether or not
        // one was inserted.
        EXPECT_EQ(headings, std::vector<int32_t>{2}) << c.why << ": the outline follows the heading";
        EXPECT_EQ(undo.UndoCaption(), QString::fromLatin1(c.caption)) << c.why;
    }
}

TEST_F(FoodItemsCommitTest, AnInterviewsMealIsATimeThatStartsTheMealsQuestions)
{
    interview = true;
    // Row 0 is the header, and its status cell holds the pass the interview is in. It has to be
    // set before the meal is typed, because the pass decides which flags the new meal gets.
    items.SetText(0, M::kStatusCol, QStringLiteral("1024"));
    items.SetText(1, M::kMealCol, QStringLiteral("7:30 pm"));
    items.SetText(3, M::kDescriptionCol, QStringLiteral("toast"));
    items.SetText(4, M::kMealCol, QStringLiteral("Dinner"));
    // A bare 8 could be morning or evening. The meal above it is at 7:30 pm, so it is read as 8
    // pm.
    const Outcome outcome = Commit().Meal(2, QStringLiteral("8"));
    ASSERT_TRUE(outcome.stored);
    EXPECT_EQ(At(2, M::kMealCol), QStringLiteral("8 pm")) << "afternoon after an afternoon meal";
    // The flags are compared as a whole, so the new meal must have this one and no other. The
    // check of row 4 asks just for the one flag and leaves room for others.
    EXPECT_EQ(state.Flags(2), I::kStatusBeforeMeal) << "from the time pass on the time is confirmed as typed";
    EXPECT_TRUE(state.IsFlagSet(4, I::kStatusBeforeMeal)) << "the next meal is asked about again";
    EXPECT_EQ(cells.TextMatrix(0, M::kStatusCol), QStringLiteral("-1024")) << "the pass's follow-up wording";

    // The accepted meal left an undo step of its own. It is cleared here so that the check at the
    // end speaks for the refused entry alone.
    undo.Clear();
    const Outcome refused = Commit().Meal(2, QStringLiteral("lunch; dinner"));
    EXPECT_FALSE(refused.stored);
    EXPECT_EQ(refused.message, QStringLiteral("Type one meal at a time."));
    // The refused text must not touch the cell, which still shows the meal stored before.
    EXPECT_EQ(At(2, M::kMealCol), QStringLiteral("8 pm"));
    EXPECT_FALSE(undo.IsUndo());
}

// ---- Quick codes, frequencies and notes ------------------------------------------------------

TEST_F(FoodItemsCommitTest, EachOtherColumnCommitsItsOwnForm)
{
    struct Case {
        const char* name;
        int32_t col;
        const char* before;
        const char* typed;
        const char* after;
        bool recalc;
    };
    // The cell's earlier text matters for one of the cases: "cream" typed over "+ milk" becomes "+
    // cream", so a sign is carried over when the new text has none. A bare 2 becomes "2W", but 0
    // gets no unit. Frequencies ask for a recalculation because they change the figures; quick
    // codes and notes do not.
    const Case cases[] = {
        {"a minus sign marks an ingredient", M::kDescriptionCol, "", "-flour", "- flour", false},
        {"an addition keeps its mark", M::kDescriptionCol, "+ milk", "cream", "+ cream", false},
        {"a plain number counts per week", M::kFreqCol, "", "2", "2W", true},
        {"no frequency stays 0", M::kFreqCol, "", "0", "0", true},
        {"a frequency with its unit", M::kFreqCol, "", "2D", "2D", true},
        {"a frequency as dietitians write it, as typed", M::kFreqCol, "", "2 per day", "2 per day", true},
        {"a note as typed", M::kNoteCol, "", " with skin ", " with skin ", false},
    };
    // Every case has a row to itself, so no text or sign is carried over from one to the next. The
    // seven cases fit in the 12 rows.
    int32_t row = 1;
    for (const Case& c : cases) {
        items.SetText(row, c.col, QString::fromLatin1(c.before));
        FoodItemsCommit commit = Commit();
        const QString typed = QString::fromLatin1(c.typed);
        const Outcome outcome = c.col == M::kDescriptionCol ? commit.QuickCode(row, typed)
                                : c.col == M::kFreqCol      ? commit.Frequency(row, typed)
                                                            : commit.Text(row, c.col, typed);
        EXPECT_EQ(At(row, c.col), QString::fromLatin1(c.after)) << c.name;
        EXPECT_EQ(outcome.recalc, c.recalc) << c.name;
        ++row;
    }
    // A caption loses its outer blanks, unlike the note in the table above, which keeps them.
    Commit().Header(M::kNoteCol, QStringLiteral("  Comments "));
    EXPECT_EQ(At(0, M::kNoteCol), QStringLiteral("Comments"));
}

TEST_F(FoodItemsCommitTest, InAnInterviewAQuickCodeUnderAFoodBecomesItsIngredientOrAddition)
{
    interview = true;
    items.SetText(0, M::kStatusCol, QStringLiteral("4096"));
    items.SetText(1, M::kDescriptionCol, QStringLiteral("sandwich"));
    // The flags of the food on row 1 decide the sign given to a code typed below it: a plus while
    // it is being chosen, a minus while it has questions, none when it has nothing to ask. The
    // typed word is the same in all three cases.
    const struct {
        const char* why;
        int32_t foodFlags;
        const char* stored;
    } cases[] = {
        {"while the food is being chosen, an addition", I::kStatusFoodChosen, "+ butter"},
        {"while the food has questions, an ingredient", 2, "- butter"},
        {"a food with nothing to ask, a food of its own", 0, "butter"},
    };
    for (const auto& c : cases) {
        state.SetFlags(1, c.foodFlags);
        // The code has to be emptied between the cases. A sign already in the cell is kept when
        // new text is typed over it, so the "+ butter" of the first case would otherwise decide
        // the second.
        items.SetText(2, M::kDescriptionCol, QString());
        Commit().QuickCode(2, QStringLiteral("butter"));
        EXPECT_EQ(At(2, M::kDescriptionCol), QString::fromLatin1(c.stored)) << c.why;
    }
    // Row 2 has to take over what row 1 says, so the time above is made unconfirmed before the
    // code is typed.
    state.SetTimeConfirmed(1, false);
    items.SetText(2, M::kDescriptionCol, QString());
    Commit().QuickCode(2, QStringLiteral("tea"));
    EXPECT_FALSE(state.IsTimeConfirmed(2)) << "past the time pass a code takes the time of the row above";
}

// A word that names no count is no frequency: it is kept as typed, so that
// the row is unknown rather than weighed as daily, and the edit ends there:
// nothing is held, no reason is told beside the cell (the row's mark says it).
TEST_F(FoodItemsCommitTest, AFrequencyInWordsIsKeptAndTheEditEnds)
{
    // None of these words gives a count. All must end in the same way, with the word in the cell
    // and no message, so that the user is not kept in the cell.
    for (const char* word : {"rarely", "often", "sometimes", "now and then"}) {
        SCOPED_TRACE(word);
        // A valid frequency is put back first, so the word has to replace "3W" and cannot be found
        // there from the round before. Clearing the undo stack makes the step checked below this
        // entry's own.
        items.SetText(1, M::kFreqCol, QStringLiteral("3W"));
        undo.Clear();
        const Outcome kept = Commit().Frequency(1, QString::fromLatin1(word));
        EXPECT_TRUE(kept.stored);
        EXPECT_FALSE(kept.held);
        EXPECT_TRUE(kept.recalc);
        // The row is looked up again as well as recalculated, because what it held was worked out
        // with the old frequency.
        EXPECT_TRUE(kept.resolveRow);
        EXPECT_EQ(kept.message, QString());
        EXPECT_EQ(At(1, M::kFreqCol), QString::fromLatin1(word));
        EXPECT_TRUE(undo.IsUndo());
        // Ended again as it stands (Enter once more, a save): taken as typed.
        const Outcome again = Commit().Frequency(1, QString::fromLatin1(word));
        EXPECT_TRUE(again.stored);
        EXPECT_FALSE(again.held);
        EXPECT_EQ(At(1, M::kFreqCol), QString::fromLatin1(word));
    }
    // The last word is still in the cell. A frequency typed over it is taken as usual, so a kept
    // word does not block the next entry.
    const Outcome taken = Commit().Frequency(1, QStringLiteral("2D"));
    EXPECT_TRUE(taken.stored);
    EXPECT_FALSE(taken.held);
    EXPECT_EQ(taken.message, QString());
    EXPECT_EQ(At(1, M::kFreqCol), QStringLiteral("2D"));
}

// ---- The column's rule -------------------------------------------------------------------------

TEST_F(FoodItemsCommitTest, AnEntryIsStoredByItsColumnsRuleAndALeftQuantityOrFrequencyStoresNothing)
{
    // Leaving a cell is not the same as ending its edit: a quantity or frequency that is merely
    // left gives no outcome and changes nothing, while a note is stored either way. Row 0 comes
    // before the column's rule, so text in its Quantity column is a caption, which is stored on
    // leaving and asks for no measure.
    const struct {
        const char* what;
        int32_t row;
        int32_t col;
        const char* typed;
        bool leaving;
        bool outcome;
        const char* stored;
        bool quantityAsked;
    } cases[] = {
        {"the header row's caption, trimmed", 0, M::kNoteCol, " Remarks ", false, true, "Remarks", false},
        {"a caption left is stored all the same", 0, M::kQuantityCol, "Amount", true, true, "Amount", false},
        {"a note as typed", 2, M::kNoteCol, "no salt ", false, true, "no salt ", false},
        {"a note left is stored", 2, M::kNoteCol, "no salt", true, true, "no salt", false},
        {"a plain frequency per week", 2, M::kFreqCol, "2", false, true, "2W", false},
        {"a frequency left stores nothing", 2, M::kFreqCol, "2", true, false, "", false},
        {"a quantity with its chosen measure", 2, M::kQuantityCol, "2", false, true, "2 cup", true},
        {"a quantity left stores nothing", 2, M::kQuantityCol, "2", true, false, "", false},
        {"a quick code", 2, M::kDescriptionCol, "tea", false, true, "tea", false},
        {"a time", 2, M::kTimeCol, "8:00", false, true, "8:00", false},
    };
    for (const auto& c : cases) {
        // Cutting the grid down to its header and back to 12 rows empties the food rows. Without
        // it the frequency that is left would find the "2W" of the case before. The header row
        // survives this and keeps its captions.
        cells.SetRows(1);
        cells.SetRows(12);
        items.MatchCompositionsToRows();
        int asked = 0;
        const std::optional<Outcome> outcome =
            Commit().Entry(c.row, c.col, QString::fromLatin1(c.typed), c.leaving, [&asked] {
                ++asked;
                return FoodItemsCommit::QuantityChoice{QStringLiteral("cup"),
                                                       TypedQuantities::Diet({QStringLiteral("cup")})};
            });
        // No outcome at all means that the entry was left alone. That differs from an outcome that
        // is not stored, which is a refusal and has a message.
        EXPECT_EQ(outcome.has_value(), c.outcome) << c.what;
        if (outcome)
            EXPECT_TRUE(outcome->stored) << c.what;
        EXPECT_EQ(At(c.row, c.col), QString::fromLatin1(c.stored)) << c.what;
        EXPECT_EQ(asked, c.quantityAsked ? 1 : 0) << c.what;
    }
}

TEST_F(FoodItemsCommitTest, TwoMealsTypedAtOnceInAnInterviewAreRefusedByTheColumnsRule)
{
    interview = true;
    // No function for the measure is given, as a meal does not ask for one.
    const std::optional<Outcome> outcome = Commit().Entry(3, M::kMealCol, QStringLiteral("Lunch; Dinner"), false, {});
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->stored);
    EXPECT_EQ(outcome->message, QStringLiteral("Type one meal at a time."));
    EXPECT_TRUE(At(3, M::kMealCol).isEmpty());
    EXPECT_FALSE(undo.IsUndo()) << "a refused entry takes no undo step";
}

// ---- A whole entry and its follow-ups ---------------------------------------------------------

TEST_F(FoodItemsCommitTest, AnEndedEditStoresByItsColumnAndRunsTheWindowsFollowUpsInOrder)
{
    // Each case lists the hooks in the order they must run: the choice, the closing of the editors
    // or the inserted row, the measure, the change, and then what the row itself needs. A
    // document's food refreshes its nutrient cell after a quantity, a data source's food is
    // resolved instead. Marking the row comes last and happens in an interview only. An empty list
    // means that no hook ran, either because the cell was just left or because the entry was
    // refused.
    const struct {
        const char* what;
        bool interview;
        int32_t row;
        int32_t col;
        const char* typed;
        bool leaving;
        const char* events;
        bool done;
        bool recalc;
        bool leavingAfter;
        const char* stored;
    } cases[] = {
        {"a food picked in the list: the editors close before the follow-ups", false, 2, M::kFoodCol, "boiled",
         false, "choice boiled, editors closed 2, changed, resolve 2, nutrient cell 2", true, true, false,
         "Egg, boiled"},
        {"a first food is in the figures at once, unknown until its quantity", false, 3, M::kFoodCol, "tea", false,
         "choice tea, editors closed 3, changed, resolve 3, nutrient cell 3", true, true, false, "Tea"},
        {"a food cell left stores nothing", false, 2, M::kFoodCol, "boiled", true, "", true, false, true, "Egg"},
        {"a document's food forgets its composition for a quantity", false, 2, M::kQuantityCol, "2 large", false,
         "quantity 2, measure large, changed, nutrient cell 2", true, true, false, "2 large"},
        {"a data source's food is looked up again for a quantity", false, 4, M::kQuantityCol, "2 large", false,
         "quantity 4, measure large, changed, resolve 4", true, true, false, "2 large"},
        {"an interview's quantity marks its row at once", true, 2, M::kQuantityCol, "2 large", false,
         "quantity 2, measure large, changed, nutrient cell 2, mark 2", true, true, false, "2 large"},
        {"a quantity left stores nothing and asks nothing", false, 2, M::kQuantityCol, "2 large", true, "", true,
         false, true, "1 large"},
        {"a frequency in words is kept and looked up again, its edit ended with no note", false, 2, M::kFreqCol,
         "often", false, "changed, resolve 2", true, true, false, "often"},
        {"an interview's frequency in words marks its row", true, 2, M::kFreqCol, "rarely", false,
         "changed, resolve 2, mark 2", true, true, false, "rarely"},
        {"two meals at once are refused aloud, nothing more done, the edit held", true, 2, M::kMealCol,
         "Lunch; Dinner", false, "", false, false, false, ""},
        {"a day on a row with an entry goes on a row inserted above it", false, 2, M::kDayCol, "Monday", true,
         "row inserted, changed", true, true, false, "Monday"},
        {"a caption stays left and recalculates nothing", false, 0, M::kNoteCol, "Remarks", true, "changed", true,
         false, true, "Remarks"},
    };
    for (const auto& c : cases) {
        // The food rows are emptied and filled again for every case, since the one before may have
        // changed a food or pushed the rows down.
        cells.SetRows(1);
        cells.SetRows(12);
        items.MatchCompositionsToRows();
        interview = c.interview;
        // Row 2 holds a food of the document, row 4 one of a data source, known by the colon in
        // its key; row 3 stays empty for the case of a first food. Quantities typed on rows 2 and
        // 4 therefore take the two different ways.
        items.SetText(2, M::kFoodCol, QStringLiteral("Egg"));
        items.SetText(2, M::kFoodIdCol, QStringLiteral("101"));
        items.SetText(2, M::kQuantityCol, QStringLiteral("1 large"));
        items.SetText(4, M::kFoodCol, QStringLiteral("Egg, whole"));
        items.SetText(4, M::kFoodIdCol, QStringLiteral("1:09003"));
        for (const int32_t row : {2, 4})
            items.CompositionSlot(row) = std::make_shared<Composition>();
        QStringList events;
        FoodItemsCommit::Hooks hooks;
        // Stands for the list of foods: the typed text is exchanged for the name and key of a list
        // entry. "tea" gives a plain key and anything else one with a colon, yet both cases expect
        // the row to be resolved, so a new food is looked up whichever kind of key it has.
        hooks.foodChoice = [&events](const QString& typed) {
            events << QStringLiteral("choice ") + typed;
            return typed == QLatin1String("tea")
                       ? FoodItemsCommit::FoodChoice{QStringLiteral("Tea"), QStringLiteral("104")}
                       : FoodItemsCommit::FoodChoice{QStringLiteral("Egg, boiled"), QStringLiteral("1:01010")};
        };
        // The chosen measure is empty, so "2 large" has to be understood from the typed text and
        // the egg's own measures. Recording the row shows that the choice was asked for before
        // anything was stored.
        hooks.quantityChoice = [&events](int32_t row) {
            events << QStringLiteral("quantity %1").arg(row);
            return FoodItemsCommit::QuantityChoice{QString(), TypedQuantities::Diet(TypedQuantities::kEgg)};
        };
        // The case of two meals at once expects an empty list of events, so its reason must come
        // back in the result's refusal and not through this hook.
        hooks.refused = [&events](const QString&) { events << QStringLiteral("refused"); };
        hooks.foodStored = [&events](int32_t row) { events << QStringLiteral("editors closed %1").arg(row); };
        hooks.rowInserted = [&events] { events << QStringLiteral("row inserted"); };
        hooks.rememberMeasure = [&events](const QString& measure) { events << QStringLiteral("measure ") + measure; };
        hooks.changed = [&events] { events << QStringLiteral("changed"); };
        hooks.resolveRow = [&events](int32_t row) { events << QStringLiteral("resolve %1").arg(row); };
        hooks.nutrientCellChanged = [&events](int32_t row) { events << QStringLiteral("nutrient cell %1").arg(row); };
        hooks.markRow = [&events](int32_t row) { events << QStringLiteral("mark %1").arg(row); };
        // Cell takes this flag by reference and may change it, so it gets a copy. When a day is
        // typed on leaving and a row is inserted above, the flag comes back false; in the other
        // cases that begin with true it stays true.
        bool leaving = c.leaving;
        // The commit is made with the hooks above and not through Commit(), so the fixture's own
        // two hooks are not set here.
        const FoodItemsCommit::Ended ended =
            FoodItemsCommit(items, state, undo, hooks).Cell(c.row, c.col, QString::fromLatin1(c.typed), leaving);
        EXPECT_EQ(events.join(QStringLiteral(", ")), QString::fromLatin1(c.events)) << c.what;
        EXPECT_EQ(ended.done, c.done) << c.what;
        // The expected value is taken from the case's description: it is true exactly where the
        // text contains the word "held". Take care when rewording a case, because adding or
        // dropping that word changes what is checked.
        EXPECT_EQ(ended.held, QString::fromLatin1(c.what).contains(QStringLiteral("held"))) << c.what;
        EXPECT_EQ(ended.recalc, c.recalc) << c.what;
        EXPECT_EQ(leaving, c.leavingAfter) << c.what;
        EXPECT_EQ(At(c.row, c.col), QString::fromLatin1(c.stored)) << c.what;
        // The refusal text is compared only for the entry that was not done. Nothing is checked
        // about it for the others.
        if (!c.done)
            EXPECT_EQ(ended.refusal, QStringLiteral("Type one meal at a time.")) << c.what;
        // Only a quantity stored for a document's food drops the row's composition.
        if (c.col == M::kQuantityCol) {
            // Row 2 loses its composition when its own quantity is stored. A quantity merely left
            // on row 2, or one typed on row 4, must leave it in place.
            EXPECT_EQ(items.CompositionSlot(2) == nullptr, c.row == 2 && !c.leaving) << c.what;
            // The data source's food keeps its composition here even when its quantity changed,
            // because it is resolved again through the hook instead of being forgotten.
            EXPECT_NE(items.CompositionSlot(4), nullptr) << c.what;
        }
    }
}

TEST_F(FoodItemsCommitTest, AFoodPickedStoresTheListsNameAndKey)
{
    // Just the one hook is set. The entry must still be stored with the others unset, so a caller
    // may give only the hooks it needs.
    FoodItemsCommit::Hooks hooks;
    hooks.foodChoice = [](const QString&) {
        return FoodItemsCommit::FoodChoice{QStringLiteral("Bread, rye"), QStringLiteral("1:18060")};
    };
    bool leaving = false;
    FoodItemsCommit(items, state, undo, hooks).Cell(1, M::kFoodCol, QStringLiteral("rye"), leaving);
    // The cell shows the name from the list and not the typed "rye", and the key is stored beside
    // it, both under a single typing step for undo.
    EXPECT_EQ(At(1, M::kFoodCol), QStringLiteral("Bread, rye"));
    EXPECT_EQ(At(1, M::kFoodIdCol), QStringLiteral("1:18060"));
    EXPECT_EQ(undo.UndoCaption(), QStringLiteral("&Undo Typing"));
}

}  // namespace
