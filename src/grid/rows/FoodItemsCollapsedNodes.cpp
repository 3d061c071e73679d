/*
 * Save walks the grid's rows and gathers a key for each collapsed day or meal; Restore walks them
 * after the change and collapses the rows whose keys match. Keys stand in for row numbers, which
 * the change may shift, so nodes with equal keys are collapsed together.
 */
#include "grid/rows/FoodItemsCollapsedNodes.h"

#include "core/WER.h"
#include "grid/rows/FoodItemsModel.h"
#include "platform/GridModel.h"

namespace {

bool IsNodeRow(const FoodItemsModel& rows, int32_t row)
{
    return !rows.Day(row).isEmpty() || !rows.Meal(row).isEmpty();
}

bool IsCollapsedNode(const GridModel& cells, int32_t row)
{
    // A collapsed node hidden inside another is not counted, so Restore does not collapse it
    // again.
    return cells.IsCollapsed(row) == GridModel::Collapsed && !cells.RowHidden(row);
}

}  // namespace

QString FoodItemsCollapsedNodes::NodeKey(const FoodItemsModel& rows, int32_t row)
{
    // The day in effect keeps equal meals apart, as in "Mon::Lunch" and "Tue::Lunch". Row 0 is
    // given no day.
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
        // Whether the cursor's row gets hidden shows only after collapsing, so the node is
        // collapsed first and opened again if it was.
        const int32_t current = cells.Row();
        if (current >= 1 && current < cells.Rows() && cells.RowHidden(current))
            cells.SetIsCollapsed(row, GridModel::Expanded);
        WER::Assert(current < 1 || current >= cells.Rows() || !cells.RowHidden(current), QStringLiteral("FIA9823989"));
    }
}
