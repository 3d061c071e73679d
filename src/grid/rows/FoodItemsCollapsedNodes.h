#pragma once
// The day and meal nodes of the grid's outline that the user collapsed,
// kept by their keys (the day in effect at the node's row, "::" and the
// row's own meal) across a change that shows every row again, such as an
// undo step, and collapsed again after it. No window: the rows' model and
// the cells that show them.

#include <QSet>
#include <QString>

#include <cstdint>

class FoodItemsModel;

class FoodItemsCollapsedNodes
{
public:
    // The keys of the collapsed nodes among the rows shown.
    static QSet<QString> Save(const FoodItemsModel& rows);
    // The nodes of those keys collapsed again; a node that would hide the
    // cursor's row stays open.
    static void Restore(FoodItemsModel& rows, const QSet<QString>& keys);
    static QString NodeKey(const FoodItemsModel& rows, int32_t row);
};
