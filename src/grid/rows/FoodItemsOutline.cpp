/*
 * Shapes the food items' rows into a two-level outline of days and meals, and remembers which of
 * its nodes were collapsed. Update walks the data rows, lets UpdateRow settle each row's level,
 * height and neighbouring empty rows, then styles the heading cells in a second pass. Save and
 * Restore meet through NodeKey, so a collapsed node is found again by its day and meal text and
 * not by its row number, which may have shifted in between.
 */
#include "grid/rows/FoodItemsOutline.h"

#include "core/WER.h"
#include "grid/rows/FoodItemsModel.h"
#include "platform/GridModel.h"

#include <cmath>
#include <utility>

namespace {

constexpr int16_t kDayLevel = 1;
constexpr int16_t kMealLevel = 2;
// A row's height within this part of its target is left alone.
constexpr double kHeightTolerance = 0.02;
constexpr int32_t kOutlineButtons = 1;

}  // namespace

FoodItemsOutline::FoodItemsOutline(FoodItemsModel& rows, std::function<void(int32_t)> insertRow)
    : mRows(rows), mInsertRow(std::move(insertRow))
{
}

void FoodItemsOutline::UpdateRow(int32_t& row) const
{
    WER::Assert(row > 0, QStringLiteral("FIA9829823"));
    GridModel& grid = mRows.Cells();
    const bool isDay = !mRows.Day(row).isEmpty();
    const bool isMeal = !isDay && !mRows.Meal(row).isEmpty();
    double target = grid.RowHeight(0);
    if (isDay || isMeal) {
        const int16_t level = isDay ? kDayLevel : kMealLevel;
        if (grid.RowOutlineLevel(row) != level)
            grid.SetRowOutlineLevel(row, level);
        if (!grid.IsSubtotal(row))
            grid.SetIsSubtotal(row, true);
        // Advancing row keeps the height step below on the heading and stops Update's loop from
        // visiting it twice: a heading at 5 moves to 6, and the loop goes on at 7.
        if (row > 1 && !mRows.HasNoItemOrNote(row - 1)) {
            mInsertRow(row);
            ++row;
        }
        // A meal right after a day gets no gap, because it belongs under that day. The bound on
        // row comes first so that row + 1 exists when it is read.
        const bool nextIsHeader =
            row < grid.Rows() - 1 && (!mRows.Day(row + 1).isEmpty() || (isMeal && !mRows.Meal(row + 1).isEmpty()));
        if (nextIsHeader)
            mInsertRow(row + 1);
        target *= isDay ? kDayHeight : kMealHeight;
    } else {
        if (grid.RowOutlineLevel(row) != 0)
            grid.SetRowOutlineLevel(row, 0);
        if (grid.IsSubtotal(row))
            grid.SetIsSubtotal(row, false);
    }
    // With a header row of 300 a day row aims at 450, and a height from 441 to 459 stays
    // untouched.
    const double ratio = grid.RowHeight(row) / target;
    if (ratio > 1 + kHeightTolerance || ratio < 1 - kHeightTolerance)
        grid.SetRowHeight(row, static_cast<int32_t>(std::lround(target)));
}

void FoodItemsOutline::Update(bool interview) const
{
    GridModel& grid = mRows.Cells();
    // The row count is read afresh on each turn, since UpdateRow may insert rows while the loop
    // runs.
    for (int32_t row = 1; row < grid.Rows(); ++row)
        UpdateRow(row);
    for (int32_t row = 1; row < grid.Rows(); ++row)
        for (int32_t col : {FoodItemsModel::kDayCol, FoodItemsModel::kMealCol}) {
            if (!grid.Cell(GridModel::CellProperty::FontBold, row, col).toBool())
                grid.SetCell(GridModel::CellProperty::FontBold, row, col, -1, -1, true);
            if (grid.Cell(GridModel::CellProperty::ForeColor, row, col).toInt() != kHeadingColour)
                grid.SetCell(GridModel::CellProperty::ForeColor, row, col, -1, -1, kHeadingColour);
        }
    const int32_t outlineCol = grid.ColHidden(FoodItemsModel::kDayCol) ? FoodItemsModel::kMealCol : FoodItemsModel::kDayCol;
    if (grid.OutlineCol() != outlineCol)
        grid.SetOutlineCol(outlineCol);
    const int32_t bar = interview ? 0 : kOutlineButtons;
    if (grid.OutlineBar() != bar)
        grid.SetOutlineBar(bar);
}

void FoodItemsOutline::Clear() const
{
    GridModel& grid = mRows.Cells();
    grid.SetOutlineBar(0);
    grid.SetOutlineCol(0);
    // Outline levels stay as they are here; UpdateRow corrects those that no longer fit.
    for (int32_t row = 1; row < grid.Rows(); ++row)
        grid.SetIsSubtotal(row, false);
}

namespace {

bool IsNodeRow(const FoodItemsModel& rows, int32_t row)
{
    return !rows.Day(row).isEmpty() || !rows.Meal(row).isEmpty();
}

// A collapsed meal hidden under a collapsed day does not count, so only the day is remembered.
bool IsCollapsedNode(const GridModel& cells, int32_t row)
{
    return cells.IsCollapsed(row) == GridModel::Collapsed && !cells.RowHidden(row);
}

}  // namespace

// A "Lunch" row under "Monday" gives "Monday::Lunch", the Monday row itself "Monday::". Two
// lunches on one day share a key, so Restore collapses both.
QString FoodItemsCollapsedNodes::NodeKey(const FoodItemsModel& rows, int32_t row)
{
    const QString day = row >= 1 ? rows.EffectiveDay(row) : QString();
    return day + QStringLiteral("::") + rows.Meal(row);
}

QSet<QString> FoodItemsCollapsedNodes::Save(const FoodItemsModel& rows)
{
    QSet<QString> keys;
    const GridModel& cells = rows.Cells();
    for (int32_t row = 0; row < cells.Rows(); ++row) {
        if (!IsNodeRow(rows, row) || !IsCollapsedNode(cells, row))
            continue;
        const QString key = NodeKey(rows, row);
        // Row 0 takes no day into its key, so with an empty meal text it yields the bare
        // separator, which names no node.
        if (key != QLatin1String("::"))
            keys.insert(key);
    }
    return keys;
}

void FoodItemsCollapsedNodes::Restore(FoodItemsModel& rows, const QSet<QString>& keys)
{
    GridModel& cells = rows.Cells();
    for (int32_t row = 0; row < cells.Rows(); ++row) {
        if (!IsNodeRow(rows, row) || !keys.contains(NodeKey(rows, row)))
            continue;
        cells.SetIsCollapsed(row, GridModel::Collapsed);
        const int32_t current = cells.Row();
        // Whether the node covers the cursor shows only once it is collapsed, hence the collapse
        // first and the reopening after it.
        if (current >= 1 && current < cells.Rows() && cells.RowHidden(current))
            cells.SetIsCollapsed(row, GridModel::Expanded);
        WER::Assert(current < 1 || current >= cells.Rows() || !cells.RowHidden(current), QStringLiteral("FIA9823989"));
    }
}
