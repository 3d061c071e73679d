// The corner marks of a recall interview's cells, with no window: which
// cells want an answer in each pass, over rows of a GridModel of the test's
// own (a lunch with soup, bread and a quick-listed food not yet found).

#include "grid/recall/InterviewCellMarks.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewRows.h"
#include "platform/GridModel.h"

#include "grid/rows/TypedRows.h"

#include <gtest/gtest.h>

namespace {

using M = FoodItemsModel;
using I = InterviewRows;

// Whether a cell is marked depends on three things that the table varies together: the pass, the
// flags in the row's status and which of the row's cells are still empty.
TEST(InterviewCellMarks, MarkTheCellsThatWantAnAnswerInThePass)
{
    GridModel cells;
    cells.SetCols(M::kColumnCount);
    FoodItemsModel items{cells};
    // The status texts filled in next are flags in decimal: 16384 leaves the time of Lunch (row 1)
    // unconfirmed, 8 an open probe on Soup (row 2), 2 the review of Dinner (row 6). Rows 3 to 5
    // have no status.
    TypedRows::Clear(items);
    // "status|meal|quick code|food|quantity"
    TypedRows::Fill(items, {M::kStatusCol, M::kMealCol, M::kDescriptionCol, M::kFoodCol, M::kQuantityCol},
                    {"16384|Lunch|||", "8||s|Soup|", "||b|Bread|", "||c||", "||t|Tea|1 cup", "2|Dinner|||"});
    InterviewRows state{items, [] { return true; }};
    // One marks object serves all cases while the pass changes between them, so it must read the
    // pass from state at each question and not keep it from its construction.
    const InterviewCellMarks marks{items, state};
    const struct Case {
        const char* what;
        int32_t pass;
        int32_t row;
        int32_t col;
        bool marked;
    } cases[] = {
        {"a food with probes open is gone over from its quick code", I::kPassQuickList, 2, M::kDescriptionCol, true},
        {"a food with nothing open is not", I::kPassQuickList, 3, M::kDescriptionCol, false},
        {"a time unconfirmed waits for the times pass", I::kPassQuickList, 1, M::kMealCol, false},
        {"the times pass marks it", I::kPassTimes, 1, M::kMealCol, true},
        {"no quantity is asked before the detail pass", I::kPassDetailIntroduction, 3, M::kQuantityCol, false},
        {"the detail pass asks a found food's quantity", I::kPassDetail, 3, M::kQuantityCol, true},
        {"a food with probes open is asked those first", I::kPassDetail, 2, M::kQuantityCol, false},
        {"a quantity given wants nothing", I::kPassDetail, 5, M::kQuantityCol, false},
        {"a quick-listed food not yet found", I::kPassDetail, 4, M::kFoodCol, true},
        {"a food found", I::kPassDetail, 3, M::kFoodCol, false},
        {"a meal with its review open", I::kPassDetail, 6, M::kMealCol, true},
        {"the note column carries no mark", I::kPassDetail, 3, M::kNoteCol, false},
        {"nor does the header row", I::kPassDetail, 0, M::kQuantityCol, false},
    };
    // Soup and Bread both lack a quantity, yet in the detail pass only Bread's cell is marked: the
    // 8 on Soup puts its probe first.
    for (const Case& c : cases) {
        state.SetSignedPass(c.pass);
        EXPECT_EQ(marks.IsMarked(c.row, c.col), c.marked) << c.what;
    }
}

}  // namespace
