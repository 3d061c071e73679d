// The food on the current row as the analysis of the query pane: one
// composition of 100 g, made when first asked and dropped whenever the
// choice may have changed.

#include "foodlists/FoodList2.h"

#include "core/DebugMod.h"
#include "foodlists/ChosenFood.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "platform/GridView.h"

bool FoodList2::HasChosenRow() const
{
    const GridModel& grid = FoodsGrid();
    return grid.Row() >= 1 && grid.Row() < grid.Rows();
}

void FoodList2::ComputeChosenComposition() const
{
    if (mChosenComposition)
        return;
    DebugMod::Proc trace(16108001);
    const QString key = HasChosenRow() ? FoodsGrid().TextMatrix(FoodsGrid().Row(), kColKey) : QString();
    mChosenComposition = ChosenFood::Load(mDBCC, key);
}

double FoodList2::NutrientValue(int32_t nutid, const QString& perunit)
{
    ComputeChosenComposition();
    // A single food has no energy requirement to compare with.
    return ChosenFood::Value(*mChosenComposition, mDBCC, nutid, perunit).value_or(CalcFunctions::kUnknown);
}

int32_t FoodList2::NutrientDerivation(int32_t nutid)
{
    if (!HasChosenRow())
        return ChosenFood::kDerivationMissing;
    ComputeChosenComposition();
    return mChosenComposition->NutrientDerivation(nutid);
}

bool FoodList2::IsLiquid() const
{
    if (!HasChosenRow())
        return false;
    ComputeChosenComposition();
    return ChosenFood::IsLiquid(*mChosenComposition);
}

bool FoodList2::IsServes()
{
    if (!HasChosenRow())
        return false;
    ComputeChosenComposition();
    return ChosenFood::IsServes(*mChosenComposition);
}

IListRef FoodList2::IList()
{
    if (!HasChosenRow())
        return nullptr;
    ComputeChosenComposition();
    return mChosenComposition->IList();
}
