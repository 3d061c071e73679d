#pragma once

#include <QString>

#include <cstdint>
#include <memory>

// One entry of the nutrient catalogue. Plain public fields: the catalogue
// loader fills them, and every reader (grids, reports, labels, importers, the
// composition arithmetic) reads them directly. Entries are handed around as
// `NutrientRef` so that a per-database flag set through one holder is seen by
// every other holder of the same catalogue.
//
// A fresh entry holds 0, empty texts and false everywhere; the loader is what
// puts -1 / -32 into the "not set" fields.
class nutrient
{
public:
    int16_t USDANutrientNumber = 0;
    float USDANutrientComnversionFactor = 0.0f;
    QString NuttabID;
    QString CategoryName;
    int32_t CategoryID = 0;
    int32_t ID = 0;
    QString name;
    QString ORIGINALNAME;
    QString units;
    QString FormattedUnit;
    QString ShortName;
    QString FullName;
    QString Abbreviation;
    float DisplayOrder = 0.0f;
    bool IsEnabledForView = false;
    bool IsEnabledForEdit = false;
    bool IsEnabledForDB = false;
    bool CanBeEnabled = false;
    bool IsCalculated = false;
    bool IsRDI = false;
    bool isenergy = false;
    bool CanSetAsGoal = false;
    bool ShowInSummaryView = false;
    QString InFoodsId;
    bool IsEnergyRatio = false;
    bool IsRatio = false;
    bool IsPMSFatRatio = false;
    QString AltDisplayName;
    int16_t DecimalPlaces = 0;
    QString Description;
    QString AltNameWhenParentIsVisible;
    int32_t ParentNutID = 0;
    float LabelDisplayOrder = 0.0f;
    int32_t LabelParentNutID = 0;
    int32_t BaseNutrientID = 0;
    QString LabelName;
    float ANZFALabelMinValue = 0.0f;
    int32_t ANZFALabelDecimalPlaces = 0;
    float ANZFALabelMinValue2 = 0.0f;
    bool IsMandatoryNutrient = false;
    bool IsCharacterisingComponent = false;
    bool CanShowInNIP = false;
    int32_t Datatype = 0;
    bool IsWarningOrAdvisory = false;
    bool isallergen = false;
    QString LabelStatement;
    bool IsModified = false;
    bool IsPublished = false;
    float AnzfaDI = 0.0f;
    float AnzfaRDI = 0.0f;
    int16_t CalcNutID = 0;

    // What a caption shows for one of the entry's short texts (its short
    // name, its abbreviation): the text itself where it is the name or whole
    // words of it ("Fat" of "Total fat"), else the entry's name, for the text
    // is then the catalogue's shorthand: a cut word ("Thre" of "Threonine"),
    // an acronym or a code ("DFE" of "Folate,total DFE", "F6D0" of
    // "F6D0 caproic"), words joined otherwise than in the name ("Fibre-Prosky").
    QString DisplayName(const QString& shortText) const;

    // True when every compared field matches exactly (texts case-sensitively).
    // The USDA conversion factor is an import aid, not part of the entry's
    // identity, so it is left out.
    bool IsEqual(const nutrient& testnut) const;

    // Diagnostic companion of IsEqual for the catalogue comparison: walks the
    // differing fields and re-reads the other entry's value so a debugger
    // stop shows it. Changes nothing, raises nothing.
    void AssertIsSame(const nutrient& testnut) const;
};

using NutrientRef = std::shared_ptr<nutrient>;
