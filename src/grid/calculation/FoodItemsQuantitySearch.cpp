/*
 * Runs a quantity search on the live food rows and makes its result a step to undo.
 * FoodItemsQuantityTrials gives QuantitySolver the means to write a quantity, have the row
 * resolved and the analysis recalculated, and read the outcome. FoodItemsQuantitySearch wraps
 * those tries, and the order of its row writes and SaveState calls decides what an undo restores.
 */
#include "grid/calculation/FoodItemsQuantitySearch.h"

#include "grid/calculation/QuantitySolver.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/GridUndoRedo.h"
#include "nutrition/CalcFunctions.h"

FoodItemsQuantityTrials::Found FoodItemsQuantityTrials::FindQuantity(int32_t nutid, float target, int32_t row)
{
    Found result;
    // The former quantity is read before the solver starts, because its tries overwrite the row.
    result.former = Quantity(row);
    result.success = QuantitySolver(*this).FindQuantity(nutid, target, row);
    if (result.success)
        result.found = Quantity(row);
    return result;
}

// With a used count of 6 the solver sees 5 rows, as row 0 is not counted.
int32_t FoodItemsQuantityTrials::RowCount() const { return mItems.UsedRowCount() - 1; }

QString FoodItemsQuantityTrials::Quantity(int32_t row) const { return mItems.Quantity(row); }

void FoodItemsQuantityTrials::SetQuantity(int32_t row, const QString& text)
{
    mItems.SetText(row, FoodItemsModel::kQuantityCol, text);
    // The hook runs after the write, since it has to see the new quantity.
    if (mHooks.resolveRow)
        mHooks.resolveRow(row);
}

void FoodItemsQuantityTrials::Recalculate()
{
    if (mHooks.recalculate)
        mHooks.recalculate();
}

float FoodItemsQuantityTrials::ValuePer100g(int32_t nutid) const
{
    const CompositionRef analysis = mHooks.analysis ? mHooks.analysis() : nullptr;
    return analysis ? analysis->NutrientPer100G(nutid) : CalcFunctions::kUnknown;
}

float FoodItemsQuantityTrials::AnalysisWeight() const
{
    const CompositionRef analysis = mHooks.analysis ? mHooks.analysis() : nullptr;
    return analysis ? analysis->Weight() : CalcFunctions::kUnknown;
}

float FoodItemsQuantityTrials::FirstRowWeight() const
{
    const CompositionRef first = mItems.Composition(1);
    return first ? first->Weight() : CalcFunctions::kUnknown;
}

bool FoodItemsQuantityTrials::IsPercentRecipe() const { return mItems.IsPercentQuantitiesOnly(); }

void FoodItemsQuantityTrials::Status(const QString& text)
{
    if (mHooks.status)
        mHooks.status(text);
}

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
    // At this point the row holds the found quantity. The former one goes back first so that the
    // saved state is the one before the search; otherwise undo would bring back the found
    // quantity.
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
    // Saved before the solver runs, as its tries write over the quantities and the last candidate
    // stays in the rows.
    mUndo.SaveState(mRows.Cells(), kBestFitCaption, -1, -1);
    if (mChanged)
        mChanged();
    return QuantitySolver(mTrials).StartBestFit(lower, upper, targets);
}
