/*
 * Maps the name of a basis to a query on one analysis and returns the figure, or kUnknown where an
 * input is missing. Value makes the choice by comparing names through IsBasis, and
 * ReferencePercent sets its result against a reference intake from the catalogue. Figures from
 * outside the analysis are fetched by function at the time of the call.
 */
#include "grid/calculation/AnalysisBasisValues.h"

#include "core/WER.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"

using CalcFunctions::kUnknown;

AnalysisBasisValues::AnalysisBasisValues(CompositionRef analysis, Figures figures)
    : mAnalysis(std::move(analysis)), mFigures(std::move(figures))
{
}

bool AnalysisBasisValues::IsBasis(const QString& perunit, const char* name)
{
    return perunit.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// A Figures function is called without a test, so one that the requested basis needs has to be
// set: an empty std::function throws.
double AnalysisBasisValues::Value(int32_t nutid, const QString& perunit) const
{
    if (!mAnalysis)
        return kUnknown;
    const Composition& a = *mAnalysis;
    if (IsBasis(perunit, "Per100g"))
        return a.NutrientPer100G(nutid);
    // The volume is turned into grams first: at 1.03 g per ml the value is taken for 103 g.
    if (IsBasis(perunit, "Per100ml"))
        return a.NutrientVal(nutid, CalcFunctions::MultiplyValues(100.0f, mFigures.gramsPerMl()),
                             CalcFunctions::kQtyGrams);
    if (IsBasis(perunit, "PerServe")) {
        if (!mFigures.isNumberOfServes())
            return a.NutrientVal(nutid, mFigures.serveWeight(), CalcFunctions::kQtyGrams);
        const float serves = mFigures.numServes();
        if (CalcFunctions::IsUnknown(serves))
            return kUnknown;
        // 4 serves ask for 100 / 4 = 25, in the unit the food rows use for a percentage.
        return a.NutrientVal(nutid, CalcFunctions::DivideValues(100.0f, serves), CalcFunctions::kQtyPer100g);
    }
    if (IsBasis(perunit, "1MJ")) {
        const std::shared_ptr<::Nutrients> nutrients = mFigures.nutrients();
        const NutrientRef energy = nutrients ? nutrients->DefaultEnergyForDB() : nullptr;
        if (!energy)
            return kUnknown;
        return a.NutrientPer1MJ(nutid, energy->ID);
    }
    if (IsBasis(perunit, "PerDay") || IsBasis(perunit, "Total") || perunit.isEmpty())
        return a.nutrient(nutid);
    return kUnknown;
}

double AnalysisBasisValues::ReferencePercent(int32_t nutid, const QString& perunit, bool dailyIntake) const
{
    const float value = static_cast<float>(Value(nutid, perunit));
    const std::shared_ptr<::Nutrients> nutrients = mFigures.nutrients();
    if (!nutrients || !nutrients->Exists(QString::number(nutid)))
        return kUnknown;
    const NutrientRef& entry = nutrients->Item(QString::number(nutid));
    const float reference = dailyIntake ? entry->AnzfaDI : entry->AnzfaRDI;
    // A value of 5 against a reference of 50 gives 100 * 5 / 50 = 10.
    return CalcFunctions::MultiplyValues(100.0f, CalcFunctions::DivideValues(value, reference));
}

bool AnalysisBasisValues::IsEnabled(const QString& perunit, int32_t style)
{
    if (IsBasis(perunit, "Per100g"))
        return style == 1;
    if (IsBasis(perunit, "PerDay") || IsBasis(perunit, "PerServe") || IsBasis(perunit, "Total"))
        return style == 0;
    WER::Assert(false, QString());
    return false;
}
