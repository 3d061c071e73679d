#include "grid/calculation/FoodItemsQuantitySearch.h"

#include "grid/calculation/QuantitySolver.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/GridUndoRedo.h"

namespace {

const QString kFindQuantityCaption = QStringLiteral("Find Quantity");
const QString kBestFitCaption = QStringLiteral("Best Fit");

}  // namespace

FoodItemsQuantitySearch::FoodItemsQuantitySearch(FoodItemsModel& rows, GridUndoRedo& undo,
                                                 FoodItemsQuantityTrials trials, std::function<void()> changed)
    : mRows(rows), mUndo(undo), mTrials(std::move(trials)), mChanged(std::move(changed))
{
}

bool FoodItemsQuantitySearch::FindQuantity(int32_t nutid, float target, int32_t row)
{
    const FoodItemsQuantityTrials::Found result = mTrials.FindQuantity(nutid, target, row);
    if (!result.success)
        return false;
    mRows.SetText(row, FoodItemsModel::kQuantityCol, result.former);
    mUndo.SaveState(mRows.Cells(), kFindQuantityCaption, row, -1);
    mRows.SetText(row, FoodItemsModel::kQuantityCol, result.found);
    if (mChanged)
        mChanged();
    return true;
}

std::vector<float> FoodItemsQuantitySearch::BestFit(const std::vector<float>& lower, const std::vector<float>& upper,
                                                    const QHash<int32_t, float>& targets)
{
    mUndo.SaveState(mRows.Cells(), kBestFitCaption, -1, -1);
    if (mChanged)
        mChanged();
    return QuantitySolver(mTrials).StartBestFit(lower, upper, targets);
}
