// Where the cursor goes after an entry, with no window: after a day the
// meal, after a meal the time (the row under the heading, wherever the
// outline put it), after a food its quantity, after a quantity the next
// row's food, and in an interview the next food or its probe's answer line.
// A GridModel of the test's own holds the cells, its columns hidden as the
// food-items grid hides them.

#include "grid/editing/FoodItemsMoveOn.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewRows.h"
#include "platform/GridModel.h"

#include "grid/rows/TypedRows.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using M = FoodItemsModel;

// Builds the chain the cursor rules work on: the model writes into the grid, the interview state
// reads the model, and FoodItemsMoveOn uses both. Tests type rows, hide columns or place the
// cursor, then ask where the cursor goes.
class FoodItemsMoveOnTest : public ::testing::Test
{
protected:
    FoodItemsMoveOnTest()
    {
        cells.SetCols(M::kColumnCount);
        // Row 0 holds the headings, so entries go in rows 1 to 11. The tests of growth and of the
        // last row below count on this number.
        items.SetRowCount(12);
        items.MatchCompositionsToRows();
        // The grid's own columns; the Day, Meal, Time, Description, Food,
        // Quantity, Freq, Note and nutrient columns show.
        for (int32_t col : {1, 2, 3, 4, 5, 6, 10, 14})
            cells.SetColHidden(col, true);
    }
    // Rows given as "day|meal|quick code|food|quantity" from row 1, in place of any before.
    void Rows(const std::vector<const char*>& rows)
    {
        // The columns stand in the order of the fields between the bars, so "|||Toast|1 slice"
        // fills the food and the quantity and leaves day, meal and quick code empty.
        TypedRows::Type(items, {M::kDayCol, M::kMealCol, M::kDescriptionCol, M::kFoodCol, M::kQuantityCol},
                        rows);
    }

    // Members are built in the order they are declared, and each of the objects below is handed
    // one above it, so this order must be kept.
    GridModel cells;
    FoodItemsModel items{cells};
    bool interview = false;
    // The lambda reads the flag each time it is called, so a test can turn the interview on after
    // the fixture is built.
    InterviewRows state{items, [this] { return interview; }};
    FoodItemsMoveOn moveOn{items, state};
};

// AfterEntry looks at what the rows hold as well as at the column. An empty quick code on row 1
// leads to row 2, to the day if row 2 has one and otherwise to the time, the shown column before
// the quick code.
TEST_F(FoodItemsMoveOnTest, EachEntryLeadsToTheCellTypedNext)
{
    const struct Case {
        const char* what;
        // The rows as they stand once the entry is in. In the moved meal's case the entry ended on
        // row 2 but Dinner is on row 3, so the time wanted is on row 4. Looking at row 2 alone
        // would find it empty and treat it as an emptied meal, which leads back to the day.
        std::vector<const char*> rows;
        int32_t row;
        int32_t col;
        // The cell after, and whether the Quantity edit opens.
        int32_t toRow;
        int32_t toCol;
        // True in just one case, the food that leads to its quantity; a move that reaches any
        // other cell leaves the edit closed.
        bool editQuantity;
    } cases[] = {
        {"a day leads to the meal under it", {"Monday||||"}, 1, M::kDayCol, 2, M::kMealCol, false},
        {"a meal leads to the time under it", {"|Lunch|||"}, 1, M::kMealCol, 2, M::kTimeCol, false},
        {"a meal the outline moved down leads to the time under its heading",
         {"||toast|Toast|1 slice", "||||", "|Dinner|||"},
         2,
         M::kMealCol,
         4,
         M::kTimeCol,
         false},
        {"an emptied meal goes back to the day", {"||||"}, 1, M::kMealCol, 2, M::kDayCol, false},
        {"a quick code leads to the next row's quick code",
         {"||toast||"},
         1,
         M::kDescriptionCol,
         2,
         M::kDescriptionCol,
         false},
        {"no quick code before a day leads to the day",
         {"||||", "Tuesday||||"},
         1,
         M::kDescriptionCol,
         2,
         M::kDayCol,
         false},
        {"no quick code leads to the column before", {"||||"}, 1, M::kDescriptionCol, 2, M::kTimeCol, false},
        {"a food leads to its quantity", {"|||Toast|"}, 1, M::kFoodCol, 1, M::kQuantityCol, true},
        {"a quantity leads to the frequency", {"|||Toast|1 slice"}, 1, M::kQuantityCol, 1, M::kFreqCol, false},
        {"a frequency leads to the next row's food", {"|||Toast|1 slice"}, 1, M::kFreqCol, 2, M::kFoodCol, false},
        {"a note leads to the next row's food", {"|||Toast|1 slice"}, 1, M::kNoteCol, 2, M::kFoodCol, false},
        {"a time leads to the quick code", {"|Lunch|||"}, 1, M::kTimeCol, 1, M::kDescriptionCol, false},
        {"the header row leads to the first row", {}, 0, 0, 1, M::kDayCol, false},
        {"the header row keeps a shown column", {}, 0, M::kFoodCol, 1, M::kFoodCol, false},
    };
    for (const Case& c : cases) {
        Rows(c.rows);
        const FoodItemsMoveOn::Cell to = moveOn.AfterEntry(c.row, c.col, false);
        EXPECT_EQ(to.row, c.toRow) << c.what;
        EXPECT_EQ(to.col, c.toCol) << c.what;
        EXPECT_EQ(to.editQuantity, c.editQuantity) << c.what;
    }
}

TEST_F(FoodItemsMoveOnTest, WithoutTheQuickCodesOrFrequenciesTheFoodsFollowEachOther)
{
    Rows({"|||Toast|1 slice", "||||", "Tuesday||||"});
    // With the frequency shown, a quantity would lead to it on the same row. Hidden, it is passed
    // over, and the cursor goes on to the food of row 2.
    cells.SetColHidden(M::kFreqCol, true);
    FoodItemsMoveOn::Cell to = moveOn.AfterEntry(1, M::kQuantityCol, false);
    EXPECT_EQ(to.row, 2);
    EXPECT_EQ(to.col, M::kFoodCol);

    // The quick code is now hidden as well. Rows 2 and 3 have no food, so neither leads to a
    // quantity: from row 2 the Tuesday on row 3 is next, and from row 3, with nothing on row 4,
    // the time, which is now the shown column before the food.
    cells.SetColHidden(M::kDescriptionCol, true);
    to = moveOn.AfterEntry(2, M::kFoodCol, false);
    EXPECT_EQ(to.row, 3);
    EXPECT_EQ(to.col, M::kDayCol) << "a day on the next row is typed first";
    to = moveOn.AfterEntry(3, M::kFoodCol, false);
    EXPECT_EQ(to.row, 4);
    EXPECT_EQ(to.col, M::kTimeCol) << "the column before the food";
    EXPECT_FALSE(to.editQuantity);
}

// Growth depends on the room left under the new row. Moving to row 6 leaves 12 - 6 = 6 rows and
// changes nothing; moving to row 7 would leave 5, so the count rises to 7 + 10 = 17.
TEST_F(FoodItemsMoveOnTest, TheRowsGrowAheadOfTheCursor)
{
    Rows({"|||Toast|1 slice"});
    EXPECT_EQ(moveOn.AfterEntry(5, M::kNoteCol, false).row, 6);
    EXPECT_EQ(items.RowCount(), 12) << "six rows below are room enough";
    const FoodItemsMoveOn::Cell to = moveOn.AfterEntry(6, M::kNoteCol, false);
    EXPECT_EQ(to.row, 7);
    EXPECT_EQ(items.RowCount(), 17);
}

TEST_F(FoodItemsMoveOnTest, InAnInterviewTheNextFoodOrItsProbeFollows)
{
    // The state object asks for this flag through its callback, so setting the member is enough to
    // switch the rules.
    interview = true;
    Rows({"|Lunch|soup|Soup|", "||toast||"});
    FoodItemsMoveOn::Cell to = moveOn.AfterEntry(1, M::kQuantityCol, false);
    EXPECT_EQ(to.row, 2);
    EXPECT_EQ(to.col, M::kFoodCol);
    // Soup has no quantity yet. Outside an interview its food would lead to the Quantity cell with
    // the edit open; here the cursor goes to a Food cell and no edit opens.
    to = moveOn.AfterEntry(1, M::kFoodCol, false);
    EXPECT_EQ(to.col, M::kFoodCol);
    EXPECT_FALSE(to.editQuantity) << "the interview asks the quantity later";

    // The flag is set on row 2, the row being moved to, and changes the column reached from Food
    // to Description. The row stays the same.
    state.SetFlags(2, 512);
    to = moveOn.AfterEntry(1, M::kFoodCol, false);
    EXPECT_EQ(to.row, 2);
    EXPECT_EQ(to.col, M::kDescriptionCol) << "a food with a probe to answer";
    to = moveOn.AfterEntry(1, M::kMealCol, false);
    EXPECT_EQ(to.row, 2);
    // With moveCol false the answer is about the row alone, so the column in it is not checked.
    EXPECT_FALSE(to.moveCol) << "any other column only moves down";
}

// Both searches pass over hidden columns and stop at the ends. From the last column the next is
// that column itself, and from column 0 the previous is the day, so neither returns the marker
// column.
TEST_F(FoodItemsMoveOnTest, TheShownColumnsBesideAColumn)
{
    const struct {
        int32_t col;
        int32_t next;
        int32_t prev;
    } cases[] = {{0, M::kDayCol, M::kDayCol},
                 {M::kTimeCol, M::kDescriptionCol, M::kMealCol},
                 {M::kDescriptionCol, M::kFoodCol, M::kTimeCol},
                 {M::kQuantityCol, M::kFreqCol, M::kFoodCol},
                 {M::kNutrientCol, M::kNutrientCol, M::kNoteCol}};
    for (const auto& c : cases) {
        EXPECT_EQ(moveOn.NextVisibleCol(c.col), c.next) << c.col;
        EXPECT_EQ(moveOn.PrevVisibleCol(c.col), c.prev) << c.col;
    }
}

TEST_F(FoodItemsMoveOnTest, TheCursorLeavesTheMarkerColumnAndHiddenColumns)
{
    const struct {
        const char* what;
        int32_t col;
        bool singleCell;
        // Empty means the cursor stays. Otherwise a hidden column gives the next shown one on its
        // right, such as the old measure's frequency. A range gets no move, since moving its
        // corner would change what is selected.
        std::optional<int32_t> to;
    } cases[] = {
        {"from the marker column to the day", 0, true, M::kDayCol},
        {"from the hidden food key to the day", M::kFoodIdCol, true, M::kDayCol},
        {"from the hidden compound mark to the quick code", M::kCompoundCol, true, M::kDescriptionCol},
        {"from the hidden old measure to the frequency", M::kOldMeasureCol, true, M::kFreqCol},
        {"a shown column keeps the cursor", M::kFoodCol, true, std::nullopt},
        {"a range keeps its corner on the marker column", 0, false, std::nullopt},
        {"a range keeps its corner on a hidden column", M::kFoodIdCol, false, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(moveOn.CursorColMovesTo(c.col, c.singleCell), c.to) << c.what;
}

// A heading's own cell is typed in place, as is the note beside it; the other tested cells on a
// heading row send the entry below. Row 4 holds both a day and a meal, so each of the two is
// beside the other's heading and both go below. Food rows, empty rows and the header row take the
// entry where it is.
TEST_F(FoodItemsMoveOnTest, AnEntryBesideADayOrMealHeadingGoesOnANewRowBelowIt)
{
    Rows({"Monday|||", "|Lunch||", "||bread|Bread|1", "Tuesday|Dinner||"});
    const struct {
        int32_t row;
        int32_t col;
        bool below;
    } cases[] = {
        {1, M::kDayCol, false},  {1, M::kMealCol, true},  {1, M::kFoodCol, true},  {1, M::kNoteCol, false},
        {2, M::kMealCol, false}, {2, M::kDayCol, true},   {2, M::kTimeCol, true},  {3, M::kFoodCol, false},
        {4, M::kDayCol, true},   {4, M::kMealCol, true},  {4, M::kNoteCol, false}, {0, M::kFoodCol, false},
        {5, M::kFoodCol, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(moveOn.EntryGoesBelowHeading(c.row, c.col), c.below) << "row " << c.row << ", column " << c.col;
}

TEST_F(FoodItemsMoveOnTest, TheKeyThatEndedAnEntryMovesTheCursorByTheGridsColumns)
{
    using Key = CellEditController::Key;
    using After = FoodItemsMoveOn::AfterKey;
    const struct {
        const char* what;
        int32_t row;
        int32_t col;
        Key key;
        int32_t toRow;
        int32_t toCol;
        // Tells the caller what is left to do. PassOn comes with an unmoved cursor, because the
        // grid handles Tab itself; FocusGrid comes with Up and Down, even at the first and last
        // rows where the cursor cannot move. Enter gives Stay and moves nothing here.
        After after;
    } cases[] = {
        {"the arrow past the end to the next shown column", 3, M::kFoodCol, Key::NextCell, 3, M::kQuantityCol,
         After::Stay},
        {"over the hidden measure column", 3, M::kQuantityCol, Key::NextCell, 3, M::kFreqCol, After::Stay},
        {"the arrow before the start to the column before", 3, M::kFoodCol, Key::PreviousCell, 3,
         M::kDescriptionCol, After::Stay},
        {"over the hidden compound column", 3, M::kDescriptionCol, Key::PreviousCell, 3, M::kTimeCol, After::Stay},
        {"Down a row, the keys to the grid", 3, M::kFoodCol, Key::Down, 4, M::kFoodCol, After::FocusGrid},
        {"Down stays on the last row", 11, M::kFoodCol, Key::Down, 11, M::kFoodCol, After::FocusGrid},
        {"Up a row", 3, M::kFoodCol, Key::Up, 2, M::kFoodCol, After::FocusGrid},
        {"Up never onto the headings", 1, M::kFoodCol, Key::Up, 1, M::kFoodCol, After::FocusGrid},
        {"Tab is the grid's", 3, M::kFoodCol, Key::Tab, 3, M::kFoodCol, After::PassOn},
        {"Shift+Tab is the grid's", 3, M::kFoodCol, Key::BackTab, 3, M::kFoodCol, After::PassOn},
        {"Enter moves on by the entry's rules", 3, M::kFoodCol, Key::Enter, 3, M::kFoodCol, After::Stay},
    };
    for (const auto& c : cases) {
        // MoveAfterKey starts from the grid's cursor and writes the new place back to it, so each
        // case first sets its own start.
        cells.Select(c.row, c.col, c.row, c.col);
        EXPECT_EQ(FoodItemsMoveOn::MoveAfterKey(cells, c.key), c.after) << c.what;
        EXPECT_EQ(cells.Row(), c.toRow) << c.what;
        EXPECT_EQ(cells.Col(), c.toCol) << c.what;
    }
}

// BeforeArrow runs ahead of the grid's own arrow step. After a dropped row 4 the following row has
// taken its number, so Down first steps back to 3 and the grid's step then lands on 4. Up needs no
// such correction, as the grid's step from 4 gives 3.
TEST_F(FoodItemsMoveOnTest, AnArrowStepsBackOverADroppedRowAndOffTheMarkerColumn)
{
    int32_t shown = 0;
    cells.OnShowCell = [&shown](int32_t, int32_t) { ++shown; };
    const struct {
        const char* what;
        bool down;
        bool dropped;
        int32_t row;
        int32_t col;
        int32_t toRow;
        int32_t toCol;
    } cases[] = {
        {"Down over a dropped row steps back to land on the row after", true, true, 4, M::kFoodCol, 3, M::kFoodCol},
        {"Up over a dropped row stays for the grid to move", false, true, 4, M::kFoodCol, 4, M::kFoodCol},
        {"Down leaves the marker column for the day", true, false, 3, 0, 3, M::kDayCol},
        {"Down over a dropped row leaves the marker column too", true, true, 4, 0, 3, M::kDayCol},
        {"Up keeps the marker column", false, false, 3, 0, 3, 0},
        {"Down on a food is the grid's own", true, false, 3, M::kFoodCol, 3, M::kFoodCol},
    };
    for (const auto& c : cases) {
        cells.Select(c.row, c.col, c.row, c.col);
        // Cleared after Select, so the count covers what BeforeArrow itself brings into view.
        shown = 0;
        moveOn.BeforeArrow(c.down, c.dropped);
        EXPECT_EQ(cells.Row(), c.toRow) << c.what;
        EXPECT_EQ(cells.Col(), c.toCol) << c.what;
        EXPECT_EQ(shown > 0, c.dropped) << c.what << ": only a dropped row brings the neighbours into view";
    }
}

TEST_F(FoodItemsMoveOnTest, TheRowsNextToARowAreBroughtIntoView)
{
    std::vector<std::pair<int32_t, int32_t>> shown;
    cells.OnShowCell = [&shown](int32_t row, int32_t col) { shown.emplace_back(row, col); };
    // ShowNeighbours is given just a row and takes the column from the cursor. The cursor stays on
    // row 3 for all the cases, so the rows shown follow the argument.
    cells.Select(3, M::kFoodCol, 3, M::kFoodCol);
    using Shown = std::vector<std::pair<int32_t, int32_t>>;
    const struct {
        int32_t row;
        // The cells asked for, in order. With 12 rows, row 11 is the last and is not asked for
        // itself: row 10 shows 9 and 10, and row 11 shows just 10. Row 0 shows only itself.
        Shown cells;
    } cases[] = {
        {3, {{2, M::kFoodCol}, {3, M::kFoodCol}, {4, M::kFoodCol}}},
        {1, {{0, M::kFoodCol}, {1, M::kFoodCol}, {2, M::kFoodCol}}},
        {0, {{0, M::kFoodCol}}},
        {10, {{9, M::kFoodCol}, {10, M::kFoodCol}}},
        {11, {{10, M::kFoodCol}}},
    };
    for (const auto& c : cases) {
        shown.clear();
        FoodItemsMoveOn::ShowNeighbours(cells, c.row);
        EXPECT_EQ(shown, c.cells) << "row " << c.row;
    }
}

// The rows must grow before the neighbours are shown. On row 11 of 12, ShowNeighbours alone would
// ask for row 10 only; with the count first raised to 11 + 10 = 21 it asks for 10, 11 and 12.
// Unlike AfterEntry, PutCursor waits until the last row is reached, so row 10 leaves the count at
// 12.
TEST_F(FoodItemsMoveOnTest, TheCursorPutOnACellBringsItsNeighboursIntoViewAndGrowsTheRowsAtTheEnd)
{
    std::vector<std::pair<int32_t, int32_t>> shown;
    // Just the row matters in this test, so the column is stored as 0.
    cells.OnShowCell = [&shown](int32_t row, int32_t) { shown.emplace_back(row, 0); };
    const struct {
        const char* what;
        int32_t rowsBefore;
        int32_t row;
        int32_t col;
        int32_t rowsAfter;
        std::vector<int32_t> shownRows;
    } cases[] = {
        {"a row in the middle", 12, 5, M::kFoodCol, 12, {4, 5, 6}},
        {"the row before the last keeps the rows", 12, 10, M::kQuantityCol, 12, {9, 10}},
        {"the last row grows them to ten past it", 12, 11, M::kFoodCol, 21, {10, 11, 12}},
        {"a row past the end", 12, 15, M::kDescriptionCol, 25, {14, 15, 16}},
    };
    for (const auto& c : cases) {
        // Some cases enlarge the grid, so the count is set back each time; left at 21, row 15
        // would lie inside the grid and no longer test a row past the end.
        items.SetRowCount(c.rowsBefore);
        shown.clear();
        moveOn.PutCursor(c.row, c.col);
        EXPECT_EQ(cells.Row(), c.row) << c.what;
        // The selection's far corner is checked along with the cursor, so a range left over from
        // the case before would be noticed.
        EXPECT_EQ(cells.RowSel(), c.row) << c.what;
        EXPECT_EQ(cells.Col(), c.col) << c.what;
        EXPECT_EQ(cells.ColSel(), c.col) << c.what;
        EXPECT_EQ(items.RowCount(), c.rowsAfter) << c.what;
        std::vector<int32_t> rows;
        for (const auto& cell : shown)
            rows.push_back(cell.first);
        EXPECT_EQ(rows, c.shownRows) << c.what;
    }
}

}  // namespace
