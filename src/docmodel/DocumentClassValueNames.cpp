// The names of the values that the document addresses by number: the
// calculation method and mapped food of each nutrient group, and a few
// typed properties. A number, once given, always means the same name.

#include "docmodel/DocumentClass.h"

#include "core/WER.h"

#include <array>

namespace {

// Number 29 has no name.
constexpr std::array<const char16_t*, 75> kValueNames = {
    u"Method", u"Description", u"IlistName", u"IlistAdditiveCodeNumber", u"IListSubIngredientStatement",
    u"IListSubIngredientStatementLT5", u"IListCalculationMethod", u"UserIDBox", u"DefaultMeasure", u"IsLiquid",
    u"IsShowDIInNIP", u"IsShowPerServeInNIP", u"IsShowPer100mlInNIP", u"IsShowPer100gInNIP", u"IsShowServeSizeInNIP",
    u"IsShowPerServesPerPackInNIP", u"IsAutoUseDocNameinCI", u"Style", u"DocType", u"ServeType",
    u"ServeValue", u"ServesPerPack", u"YieldType", u"MoistureType", u"YieldValue",
    u"BasedOnTemplateID", u"TemplateDescription", u"Icon", u"FoodGridColWidths", nullptr,
    u"Foods", u"IngredientList", u"Notes", u"PersonInfo", u"VolumeML",
    u"VolumeG", u"EdiblePortion", u"Measures", u"Overrides", u"Goals",
    u"TabNames", u"IsTabVisible", u"ShowSummary", u"Analysis", u"MapToId",
    u"CalcMethod", u"MapGIToId", u"GICalcMethod", u"MapFAToId", u"FACalcMethod",
    u"MapAAToId", u"AACalcMethod", u"MapFlavToId", u"FlavCalcMethod", u"MapCarToId",
    u"CarCalcMethod", u"NutLabelDefs", u"Moisture", u"UserID", u"UserID2",
    u"IsReadOnly", u"LabelName", u"ServingSizeDescription", u"StorageInstructions",
    u"AllowFoodSelectionsFromDataSources", u"IsShowInIngredientStatement", u"IsShowPomra", u"UserName",
    u"DateCreated", u"DateLastModified", u"IngredientType", u"AdditiveClassName", u"ReconstitutionRatio",
    u"DeclarationGroup", u"IngredientGroups",
};

}  // namespace

QString DocumentClass::ValueNameByNumber(int32_t number)
{
    const bool named = number >= 0 && number < static_cast<int32_t>(kValueNames.size()) && kValueNames[number];
    WER::Assert(named, QStringLiteral("DOC9378475"));
    return QString::fromUtf16(kValueNames[number]);
}
