#pragma once
// The quantity finder and the best-fit percentages as steps of the food
// items' undo: a found quantity is one step to undo, taken from the rows as
// they were before the search (a search that finds none has put the row
// back and leaves the undo and redo steps as they were); the best fit is
// one step, taken before its first try. The tries themselves are
// FoodItemsQuantityTrials' over the same rows.

#include "grid/calculation/FoodItemsQuantityTrials.h"

#include <QHash>

#include <cstdint>
#include <functional>
#include <vector>

class FoodItemsModel;
class GridUndoRedo;

class FoodItemsQuantitySearch
{
public:
    // changed: the rows were changed by the search (the document is dirty).
    FoodItemsQuantitySearch(FoodItemsModel& rows, GridUndoRedo& undo, FoodItemsQuantityTrials trials,
                            std::function<void()> changed);

    // The quantity of row that brings the nutrient to the target per 100 g;
    // false when none does.
    bool FindQuantity(int32_t nutid, float target, int32_t row);
    // The best-fit percentages of a percentage recipe for the targets
    // (nutrient id to value per 100 g), rows 1 to n with n the number of
    // lower bounds; the rows keep the last candidate.
    std::vector<float> BestFit(const std::vector<float>& lower, const std::vector<float>& upper,
                               const QHash<int32_t, float>& targets);

private:
    FoodItemsModel& mRows;
    GridUndoRedo& mUndo;
    FoodItemsQuantityTrials mTrials;
    std::function<void()> mChanged;
};
