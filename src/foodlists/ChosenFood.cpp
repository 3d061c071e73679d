// The chosen food of a food list as 100 g of it.

#include "foodlists/ChosenFood.h"

#include "controls/DBCC.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"

namespace ChosenFood {

// The result is a new composition on both paths, not a null pointer, so callers can ask it for
// values without a check.
std::shared_ptr<Composition> Load(DBCC* dbcc, const QString& key)
{
    CompositionRef composition = std::make_shared<Composition>();
    if (key.isEmpty() || !dbcc) {
        composition->SetNutrients2Unknown(CalcFunctions::kUnknown);
        return composition;
    }
    QString newName;
    QString newKey;
    QString newMeasureG;
    int16_t mapStatus = 0;
    int16_t errorCode = 0;
    // The call needs places for a new name, key, measure and two codes; only the composition
    // filled for 100 G is handed on.
    dbcc->CalcAmount(composition, QString(), key, 100.0f, QStringLiteral("G"), QStringLiteral("100"), QString(),
                     newName, newKey, newMeasureG, mapStatus, errorCode, nullptr, false, true);
    return composition;
}

// Three answers must be kept apart: kUnknown for a value that cannot be worked out, no value for
// "EERM", which the caller has to answer, and 0 for a basis not listed here. The database control
// matters to "1MJ" alone, so the other bases work with a null one.
std::optional<double> Value(const Composition& food, DBCC* dbcc, int32_t nutid, const QString& basis)
{
    const auto is = [&basis](const char* name) { return basis.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("Per100g") || is("PerDay"))
        return food.NutrientPer100G(nutid);
    if (is("Per100ML"))
        return food.NutrientPer100ML(nutid);
    if (is("PerServe"))
        return food.NutrientPerServe(nutid);
    if (is("Total"))
        return food.nutrient(nutid);
    if (is("1MJ")) {
        // The energy nutrient comes from the database, so each link from the control to the
        // nutrient may be absent; a gap anywhere ends in kUnknown before energy is dereferenced.
        const std::shared_ptr<Nutrients> nutrients = dbcc ? dbcc->Nutrients() : nullptr;
        const NutrientRef energy = nutrients ? nutrients->DefaultEnergyForDB() : nullptr;
        if (!energy)
            return CalcFunctions::kUnknown;
        return food.NutrientPer1MJ(nutid, energy->ID);
    }
    if (is("EERM"))
        return std::nullopt;
    return 0.0;
}

// Nutrient 0 serves as a probe: if its value per 100 ML is known, the food counts as liquid.
bool IsLiquid(const Composition& food) { return !CalcFunctions::IsUnknown(food.NutrientPer100ML(0)); }

bool IsServes(const Composition& food) { return !CalcFunctions::IsUnknown(food.servewt()); }

}  // namespace ChosenFood
