// What accepting an entry does, with no window: the step that takes it by
// the cell and the open lists, a listed measure's start completed after the
// typed amount, the food list's Same As commands, the rows a food copies
// with its ingredients and additions, and the Food cell that opens for a
// described item's food to be picked.

#include "grid/editing/FoodItemsAccept.h"
#include "grid/rows/FoodItemsModel.h"
#include "platform/GridModel.h"

#include "grid/rows/TypedRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using M = FoodItemsModel;
using Step = FoodItemsAccept::Step;
using ListCommand = FoodItemsAccept::ListCommand;

TEST(FoodItemsAcceptSteps, TheCellAndTheOpenListsChooseTheStep)
{
    const struct Case {
        const char* what;
        int32_t col;
        bool interview;
        // The three flags are the food list, the measure list and the edit box being open, in that
        // order.
        FoodItemsAccept::OpenEditors open;
        Step step;
    } cases[] = {
        {"the open food list takes a food's entry", M::kFoodCol, false, {true, false, true}, Step::FoodList},
        {"a food's entry without the list commits", M::kFoodCol, false, {false, false, true}, Step::Commit},
        {"the open measure list takes a quantity", M::kQuantityCol, true, {false, true, true}, Step::MeasureList},
        {"the food list is no measure list", M::kQuantityCol, false, {true, false, false}, Step::Commit},
        {"the interview's quick list", M::kDescriptionCol, true, {false, false, true}, Step::QuickList},
        {"a description outside an interview commits", M::kDescriptionCol, false, {false, false, true},
         Step::Commit},
        {"a quantity being edited waits for its measure", M::kQuantityCol, false, {false, false, true},
         Step::HoldQuantity},
        {"a quantity in an interview is never held", M::kQuantityCol, true, {false, false, true}, Step::Commit},
        {"a quantity with no edit open commits", M::kQuantityCol, false, {false, false, false}, Step::Commit},
        {"a meal commits", M::kMealCol, true, {true, true, true}, Step::Commit},
    };
    // A list counts only for its own column: an open food list on a quantity still commits. A
    // quantity typed outside an interview with the edit open is held instead, so that its measure
    // can follow, and a meal commits with all three flags set.
    for (const Case& c : cases)
        EXPECT_EQ(FoodItemsAccept::ForEntry(c.col, c.interview, c.open), c.step) << c.what;
    EXPECT_TRUE(FoodItemsAccept::GoesToNextInterviewCell(M::kMealCol, true));
    EXPECT_FALSE(FoodItemsAccept::GoesToNextInterviewCell(M::kDayCol, true)) << "a day stays";
    EXPECT_FALSE(FoodItemsAccept::GoesToNextInterviewCell(M::kMealCol, false));
}

TEST(FoodItemsAcceptSteps, TheFoodListsLineChoosesWhatEnterDoes)
{
    using Pick = FoodItemsAccept::Pick;
    const struct Case {
        const char* what;
        // The line's values are whether it is the wizard's, its row, whether it has a food key,
        // and whether it is of the list's own kind.
        FoodItemsAccept::FoodListLine line;
        bool interview;
        bool devEnv;
        Pick pick;
    } cases[] = {
        {"the wizard's line", {true, 0, false, false}, false, false, Pick::Wizard},
        {"the wizard's line in an interview", {true, 3, false, false}, true, false, Pick::Wizard},
        {"the heading: the typed text stands", {false, 0, false, false}, false, false, Pick::CommitTyped},
        {"the heading in an interview waits for a food", {false, 0, false, false}, true, false, Pick::Hold},
        {"the heading with the developer switch waits", {false, 0, false, false}, false, true, Pick::Hold},
        {"a line of the list's own", {false, 2, false, true}, false, false, Pick::Command},
        {"a line of the list's own in an interview", {false, 2, false, true}, true, false, Pick::Command},
        {"a food", {false, 2, true, false}, false, false, Pick::Food},
        {"a food of the list's own kind is still a food", {false, 2, true, true}, true, false, Pick::Food},
        {"a line with no key of another kind", {false, 1, false, false}, false, false, Pick::Food},
    };
    // The order of the questions matters: the wizard's line wins on row 0 as on row 3, then row 0
    // is the heading, and a food key beats the list's own kind. A line with neither a key nor the
    // own kind is still taken as a food.
    for (const Case& c : cases)
        EXPECT_EQ(FoodItemsAccept::ForFoodListLine(c.line, c.interview, c.devEnv), c.pick) << c.what;
}

// An ellipsis, as one character or three dots, marks a measure as only a start. It is cut off, the
// amount typed is kept, the unit begun after it is replaced, and a space is left for typing on: "2
// cu" over "cup, chopped..." gives "2 cup, chopped" and a space.
TEST(FoodItemsAcceptMeasures, AListedMeasuresStartFollowsTheTypedAmount)
{
    const struct Case {
        const char* shown;
        const char* typed;
        const char* completed;
    } cases[] = {
        {"cup, chopped\u2026", "2 cu", "2 cup, chopped "},
        {"cup, chopped...", "2", "2 cup, chopped "},
        {"slice\u2026", "", "slice "},
        {"slice\u2026", "sl", "slice "},
    };
    for (const Case& c : cases) {
        // The ellipsis is written as an escape in a plain literal, so its bytes have to be read as
        // UTF-8; fromLatin1 would make three other characters of them.
        const std::optional<QString> completed =
            FoodItemsAccept::CompletedMeasure(QString::fromUtf8(c.shown), QString::fromUtf8(c.typed));
        // Stops the test here when there is no value, as the next line dereferences it.
        ASSERT_TRUE(completed.has_value()) << c.shown;
        EXPECT_EQ(*completed, QString::fromUtf8(c.completed)) << c.shown << " over " << c.typed;
    }
    EXPECT_FALSE(FoodItemsAccept::CompletedMeasure(QStringLiteral("cup"), QStringLiteral("2")).has_value())
        << "a whole measure is taken as it is";
}

TEST(FoodItemsAcceptCommands, TheFoodListsSameAsCommandsAreKnownInAnyCase)
{
    EXPECT_EQ(FoodItemsAccept::ListCommandOf(QStringLiteral("Same As Above")), ListCommand::SameAsAbove);
    EXPECT_EQ(FoodItemsAccept::ListCommandOf(QStringLiteral("same as below")), ListCommand::SameAsBelow);
    EXPECT_EQ(FoodItemsAccept::ListCommandOf(QStringLiteral("Same As")), ListCommand::None);
    EXPECT_EQ(FoodItemsAccept::ListCommandName(ListCommand::SameAsAbove), QStringLiteral("Copy As Above"));
    EXPECT_EQ(FoodItemsAccept::ListCommandName(ListCommand::SameAsBelow), QStringLiteral("Copy As Below"));
}

class FoodItemsAcceptTest : public ::testing::Test
{
protected:
    FoodItemsAcceptTest()
    {
        // Rows count from 1: the sandwich is row 1, the tea 4, Jam without a quick code 5, a blank
        // row 6 and "- milk" 7.
        cells.SetCols(M::kColumnCount);
        // quick code|food|key
        TypedRows::Type(items, {M::kDescriptionCol, M::kFoodCol, M::kFoodIdCol},
                        {"sandwich|Sandwich|F1", "- bread|Bread|F2", "+ butter||", "tea|Tea|", "|Jam|", "||",
                         "- milk||"});
    }

    GridModel cells;
    FoodItemsModel items{cells};
    FoodItemsAccept accept{items};
};

TEST_F(FoodItemsAcceptTest, AFoodCopiesWithItsIngredientsAndAdditions)
{
    // The marks "-" and "+" before the quick codes tie rows 2 and 3 to the sandwich; the tea has
    // no mark and ends the group.
    EXPECT_EQ(accept.FoodGroupEnd(1), 3) << "the sandwich with its bread and butter";
    EXPECT_EQ(accept.FoodGroupEnd(4), 4) << "the tea alone";
    EXPECT_EQ(accept.FoodGroupEnd(6), 7) << "an ingredient after a blank row still follows it";
    // With no row below to look at, the group ends where it starts.
    EXPECT_EQ(accept.FoodGroupEnd(items.RowCount() - 1), items.RowCount() - 1) << "the last row";
}

TEST_F(FoodItemsAcceptTest, TheFoodCellOfADescribedItemWithoutAKeyOpens)
{
    const struct Case {
        const char* what;
        int32_t row;
        int32_t col;
        bool opens;
    } cases[] = {
        {"a food with its key", 1, M::kFoodCol, false},
        {"a quick code without a food", 3, M::kFoodCol, true},
        {"a food without its key", 4, M::kFoodCol, true},
        {"a food named without a quick code", 5, M::kFoodCol, true},
        {"an empty row", 6, M::kFoodCol, false},
        {"another column", 4, M::kQuantityCol, false},
    };
    // What decides is a missing key on a row with a quick code or a food: "+ butter" has only a
    // code, Jam only a food, and both open. Row 6 has neither.
    for (const Case& c : cases)
        EXPECT_EQ(accept.OpensFoodPick(c.row, c.col), c.opens) << c.what;
}

TEST(FoodItemsAcceptCommands, SameAsCopiesTheFoodFoundUnderTheQuickCodeWithItsIngredientsAndAdditions)
{
    GridModel sameAsCells;
    sameAsCells.SetCols(M::kColumnCount);
    FoodItemsModel rows(sameAsCells);
    // quick code|food: Same As is chosen on rows 5 and 6, which have no food yet.
    TypedRows::Type(rows, {M::kDescriptionCol, M::kFoodCol},
                    {"toast|Toast", "+ butter|Butter", "tea|Tea", "toast|", "toast|", "tea|", "Toast|Toast, rye",
                     "- rye|Rye", "+ jam|Jam", "tea|Tea, green"});
    const FoodItemsAccept sameAs(rows);
    const struct {
        const char* what;
        int32_t row;
        ListCommand command;
        // The rows to copy, both ends included: first is the food itself and last the end of its
        // ingredients and additions.
        int32_t first, last;
    } cases[] = {
        {"above: the first food of the code from the top, with its addition", 5, ListCommand::SameAsAbove, 1, 2},
        {"above: a food alone", 6, ListCommand::SameAsAbove, 3, 3},
        {"below: the code in another case, with an ingredient and an addition", 5, ListCommand::SameAsBelow, 7, 9},
        {"below: the last used row", 6, ListCommand::SameAsBelow, 10, 10},
    };
    // Row 4 also says "toast" and lies nearest above row 5, but it has no food, so the copy comes
    // from rows 1 and 2. Downwards "Toast" in row 7 matches in spite of its capital, and its
    // marked rows carry the copy on to 9, where the tea in row 10 ends it.
    for (const auto& c : cases) {
        const FoodItemsAccept::CopiedRows copied = sameAs.SameAsRows(c.row, c.command);
        EXPECT_EQ(copied.first, c.first) << c.what;
        EXPECT_EQ(copied.last, c.last) << c.what;
    }
}

}  // namespace
