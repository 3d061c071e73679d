// The food on the current row as the analysis of the query pane: one
// composition of 100 g, made when first asked and dropped whenever the
// choice may have changed.

#include "foodlists/FoodList2.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "platform/GridView.h"

namespace {

// The derivation code of a value that is missing.
constexpr int32_t kDerivationMissing = 4;

}  // namespace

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
    CompositionRef composition = std::make_shared<Composition>();
    if (!HasChosenRow() || !mDBCC) {
        composition->SetNutrients2Unknown(CalcFunctions::kUnknown);
        mChosenComposition = composition;
        return;
    }
    const QString key = FoodsGrid().TextMatrix(FoodsGrid().Row(), kColKey);
    QString newName;
    QString newKey;
    QString newMeasureG;
    int16_t mapStatus = 0;
    int16_t errorCode = 0;
    mDBCC->CalcAmount(composition, QString(), key, 100.0f, QStringLiteral("G"), QStringLiteral("100"), QString(),
                      newName, newKey, newMeasureG, mapStatus, errorCode, nullptr, false, true);
    mChosenComposition = composition;
}

double FoodList2::NutrientValue(int32_t nutid, const QString& perunit)
{
    ComputeChosenComposition();
    const Composition& c = *mChosenComposition;
    const auto is = [&perunit](const char* basis) {
        return perunit.compare(QLatin1String(basis), Qt::CaseInsensitive) == 0;
    };
    if (is("Per100g") || is("PerDay"))
        return c.NutrientPer100G(nutid);
    if (is("Per100ML"))
        return c.NutrientPer100ML(nutid);
    if (is("PerServe"))
        return c.NutrientPerServe(nutid);
    if (is("Total"))
        return c.nutrient(nutid);
    if (is("1MJ")) {
        const std::shared_ptr<Nutrients> nutrients = mDBCC ? mDBCC->Nutrients() : nullptr;
        const NutrientRef energy = nutrients ? nutrients->DefaultEnergyForDB() : nullptr;
        if (!energy)
            return CalcFunctions::kUnknown;
        return c.NutrientPer1MJ(nutid, energy->ID);
    }
    // A single food has no energy requirement to compare with.
    if (is("EERM"))
        return CalcFunctions::kUnknown;
    return 0;
}

int32_t FoodList2::NutrientDerivation(int32_t nutid)
{
    if (!HasChosenRow())
        return kDerivationMissing;
    ComputeChosenComposition();
    return mChosenComposition->NutrientDerivation(nutid);
}

bool FoodList2::IsLiquid() const
{
    if (!HasChosenRow())
        return false;
    ComputeChosenComposition();
    return !CalcFunctions::IsUnknown(mChosenComposition->NutrientPer100ML(0));
}

bool FoodList2::IsServes()
{
    if (!HasChosenRow())
        return false;
    ComputeChosenComposition();
    return !CalcFunctions::IsUnknown(mChosenComposition->servewt());
}

IListRef FoodList2::IList()
{
    if (!HasChosenRow())
        return nullptr;
    ComputeChosenComposition();
    return mChosenComposition->IList();
}
