#pragma once
// An analysis's values on the bases the panes, labels and reports ask for,
// with no window: "Per100g", "Per100ml", "PerServe", "1MJ" of the database's
// default energy, and "PerDay", "Total" or none for the analysis as it
// stands; each as a share of its reference intake too. What a basis needs
// beside the analysis (the density, the serves, the nutrient catalogue) is
// asked for only by the basis that needs it.

#include "nutrition/Composition.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class Nutrients;

class AnalysisBasisValues
{
public:
    struct Figures {
        // Grams per millilitre of the document.
        std::function<float()> gramsPerMl;
        // The serves are given as a number of serves (else as a serve's weight).
        std::function<bool()> isNumberOfServes;
        std::function<float()> serveWeight;
        std::function<float()> numServes;
        // The database's nutrient catalogue; null when there is none.
        std::function<std::shared_ptr<::Nutrients>()> nutrients;
    };

    AnalysisBasisValues(CompositionRef analysis, Figures figures);

    // The nutrient's value on the basis; unknown for no analysis or a basis of no other name.
    double Value(int32_t nutid, const QString& perunit) const;
    // The value as a percentage of the nutrient's daily intake, or of its recommended one.
    double ReferencePercent(int32_t nutid, const QString& perunit, bool dailyIntake) const;
    // The bases a document style offers: per 100 g for style 1, per day, per
    // serve and the total for style 0.
    static bool IsEnabled(const QString& perunit, int32_t style);
    static bool IsBasis(const QString& perunit, const char* name);

private:
    CompositionRef mAnalysis;
    Figures mFigures;
};
