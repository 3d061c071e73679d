#pragma once
// The built-in nutrient catalogue as compiled data. The rows are kept as text
// under resources/nutrients; the build tool kv_nutgen checks them and writes
// the table that these functions return (generated/nutrition/
// BuiltinNutrientRows.cpp in the build folder).

#include <cstdint>
#include <span>

namespace BuiltinNutrientRows {

// One entry: the fields of `nutrient` in declared order, less the USDA
// conversion factor, which built-in entries never set. Texts are UTF-8.
struct Row {
    int16_t USDANutrientNumber;
    const char* NuttabID;
    const char* CategoryName;
    int32_t CategoryID;
    int32_t ID;
    const char* name;
    const char* ORIGINALNAME;
    const char* units;
    const char* FormattedUnit;
    const char* ShortName;
    const char* FullName;
    const char* Abbreviation;
    float DisplayOrder;
    bool IsEnabledForView;
    bool IsEnabledForEdit;
    bool IsEnabledForDB;
    bool CanBeEnabled;
    bool IsCalculated;
    bool IsRDI;
    bool isenergy;
    bool CanSetAsGoal;
    bool ShowInSummaryView;
    const char* InFoodsId;
    bool IsEnergyRatio;
    bool IsRatio;
    bool IsPMSFatRatio;
    const char* AltDisplayName;
    int16_t DecimalPlaces;
    const char* Description;
    const char* AltNameWhenParentIsVisible;
    int32_t ParentNutID;
    float LabelDisplayOrder;
    int32_t LabelParentNutID;
    int32_t BaseNutrientID;
    const char* LabelName;
    float ANZFALabelMinValue;
    int32_t ANZFALabelDecimalPlaces;
    float ANZFALabelMinValue2;
    bool IsMandatoryNutrient;
    bool IsCharacterisingComponent;
    bool CanShowInNIP;
    int32_t Datatype;
    bool IsWarningOrAdvisory;
    bool isallergen;
    const char* LabelStatement;
    bool IsModified;
    bool IsPublished;
    float AnzfaDI;
    float AnzfaRDI;
    int16_t CalcNutID;
};

// The 475 entries in load order (index 0 is the entry added first).
std::span<const Row> Rows();

// The ids of the label nutrient list, in panel order.
std::span<const int32_t> LabelNutIds();

}  // namespace BuiltinNutrientRows
