/*
 * Turns the interview's pass into a starting cell and a set of column changes, and works out where
 * the prompt bar stands. These are calculations over the values passed in; ShowColumns alone
 * changes the grid, by applying what Columns returns.
 */
#include "grid/recall/InterviewPasses.h"

#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewRows.h"
#include "platform/GridModel.h"

#include <algorithm>

using M = FoodItemsModel;
using I = InterviewRows;

namespace {

struct PassColumn {
    int32_t col;
    // The first pass that takes answers in it; 0 for none.
    int32_t fromPass;
    // The width it shows at when its own is out of reason, in twips.
    int32_t width;
};

constexpr PassColumn kPassColumns[] = {
    {M::kDayCol, 0, 0},
    {M::kMealCol, I::kPassTimes, 1200},
    {M::kTimeCol, 0, 0},
    {M::kDescriptionCol, I::kPassQuickList, 2400},
    {M::kFoodCol, I::kPassDetail, 3000},
    {M::kQuantityCol, I::kPassDetail, 1500},
    {M::kFreqCol, 0, 0},
};

// A stored width outside these shows the column too narrow to read or
// wider than the window, as a template's hidden columns keep theirs.
constexpr int32_t kNarrowest = 300;
constexpr int32_t kWidest = 6000;

// The bar keeps these from the cell and the window's edges, in twips.
constexpr double kBesideGap = 140;
constexpr double kBelowCell = 50;
constexpr double kRightMargin = 250;
constexpr double kCornerRight = 350;
constexpr double kBottomMargin = 750;

}  // namespace

InterviewPasses::Cell InterviewPasses::StartCell(const FoodItemsModel& rows, const InterviewRows& interview)
{
    const int32_t pass = interview.Pass();
    if (pass <= I::kPassTimesIntroduction)
        return {.row = rows.UsedRowCount(), .col = M::kDescriptionCol};
    if (pass <= I::kPassDetailIntroduction) {
        int32_t open = -1;
        return {.row = interview.FirstUnconfirmedTimeRow(open) ? open : rows.UsedRowCount(), .col = M::kMealCol};
    }
    return {.row = 1, .col = M::kDescriptionCol};
}

std::vector<InterviewPasses::ColumnChange> InterviewPasses::Columns(
    int32_t pass, int32_t cursorCol, const std::function<ColumnNow(int32_t col)>& now)
{
    std::vector<ColumnChange> changes;
    for (const PassColumn& column : kPassColumns) {
        const bool show = column.fromPass != 0 && pass >= column.fromPass;
        const ColumnNow current = now(column.col);
        // A meal column 7000 wide is set to its 1200 from the table, while one 900 wide keeps its
        // width and gets -1. An unreasonable width is replaced even when the column is already
        // showing.
        const bool unreasonable = current.width < kNarrowest || current.width > kWidest;
        if (show && (current.hidden || unreasonable))
            changes.push_back({.col = column.col, .hidden = false, .width = unreasonable ? column.width : -1});
        else if (!show && !current.hidden && column.col != cursorCol)
            changes.push_back({.col = column.col, .hidden = true});
    }
    return changes;
}

bool InterviewPasses::ShowColumns(GridModel& grid, int32_t pass)
{
    // The cursor's column is read now, so one kept only for the cursor is hidden by a later call,
    // after the cursor has moved away.
    const std::vector<ColumnChange> changes = Columns(pass, grid.Col(), [&grid](int32_t col) {
        return ColumnNow(grid.ColHidden(col), grid.ColWidth(col));
    });
    for (const ColumnChange& change : changes) {
        grid.SetColHidden(change.col, change.hidden);
        if (change.width >= 0)
            grid.SetColWidth(change.col, change.width);
    }
    return !changes.empty();
}

int32_t InterviewPasses::PromptBesideCol(int32_t cursorCol) { return std::max(cursorCol, M::kDescriptionCol); }

InterviewPasses::PromptPlace InterviewPasses::PlacePrompt(const PromptGeometry& g, bool corner)
{
    const double gridLeft = g.gridLeft;
    const double gridWidth = g.gridWidth;
    const double cellBottom = static_cast<double>(g.gridTop) + g.cellTop + g.cellHeight + kBelowCell;
    PromptPlace place;
    if (corner) {
        // With a grid 10000 wide, a window 9000 high and a bar of 3000 by 2000, the corner is at
        // left 6650, top 6250. A cell bottom at 6300 would reach the bar, so the top becomes 750.
        place.left = std::max(0.0, gridWidth - g.barWidth - kCornerRight);
        place.top = std::max(0.0, g.windowHeight - g.barHeight - kBottomMargin);
        if (cellBottom >= place.top)
            place.top = kBottomMargin;
    } else {
        place.left = gridLeft + g.besideLeft + g.besideWidth + kBesideGap;
        // For a grid at 100 and 10000 wide the bar must end by 9850: a bar 6000 wide that would
        // start at 4640 is moved left to 3850.
        if (place.left + g.barWidth > gridLeft + gridWidth - kRightMargin)
            place.left = gridLeft + gridWidth - kRightMargin - g.barWidth;
        place.top = cellBottom;
    }
    // Staying in the window wins over keeping clear of the cell: in a window 9000 high, a bar 2000
    // high due at 7000 is raised to 6250 and may cover the cursor cell.
    if (place.top + g.barHeight + kBottomMargin > g.windowHeight)
        place.top = std::max(0.0, g.windowHeight - g.barHeight - kBottomMargin);
    return place;
}
