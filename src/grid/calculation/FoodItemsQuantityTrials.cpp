/*
 * Lets QuantitySolver try quantities on the food items' rows: it writes through the model, has the
 * hooks resolve and recalculate, and reads the result from the analysis or from row 1.
 */
#include "grid/calculation/FoodItemsQuantityTrials.h"

#include "grid/rows/FoodItemsModel.h"
#include "nutrition/CalcFunctions.h"

FoodItemsQuantityTrials::Found FoodItemsQuantityTrials::FindQuantity(int32_t nutid, float target, int32_t row)
{
    Found result;
    result.former = Quantity(row);
    // The solver calls back into this object, so the row changes while it runs; the found text is
    // read from the row afterwards.
    result.success = QuantitySolver(*this).FindQuantity(nutid, target, row);
    if (result.success)
        result.found = Quantity(row);
    return result;
}

int32_t FoodItemsQuantityTrials::RowCount() const { return mItems.UsedRowCount() - 1; }

QString FoodItemsQuantityTrials::Quantity(int32_t row) const { return mItems.Quantity(row); }

void FoodItemsQuantityTrials::SetQuantity(int32_t row, const QString& text)
{
    mItems.SetText(row, FoodItemsModel::kQuantityCol, text);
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
    // Asked for anew at each call, since a recalculation may have put another analysis in place; a
    // missing hook or analysis gives kUnknown.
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
