#include "nutrition/LoadNutrients.h"

#include "nutrition/BuiltinNutrientRows.h"

#include <utility>

namespace LoadNutrients {

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

}  // namespace

NutrientRef MakeEntry(const BuiltinNutrientRows::Row& row)
{
    auto entry = std::make_shared<nutrient>();
    entry->USDANutrientNumber = row.USDANutrientNumber;
    entry->NuttabID = Text(row.NuttabID);
    entry->CategoryName = Text(row.CategoryName);
    entry->CategoryID = row.CategoryID;
    entry->ID = row.ID;
    entry->name = Text(row.name);
    entry->ORIGINALNAME = Text(row.ORIGINALNAME);
    entry->units = Text(row.units);
    entry->FormattedUnit = Text(row.FormattedUnit);
    entry->ShortName = Text(row.ShortName);
    entry->FullName = Text(row.FullName);
    entry->Abbreviation = Text(row.Abbreviation);
    entry->DisplayOrder = row.DisplayOrder;
    entry->IsEnabledForView = row.IsEnabledForView;
    entry->IsEnabledForEdit = row.IsEnabledForEdit;
    entry->IsEnabledForDB = row.IsEnabledForDB;
    entry->CanBeEnabled = row.CanBeEnabled;
    entry->IsCalculated = row.IsCalculated;
    entry->IsRDI = row.IsRDI;
    entry->isenergy = row.isenergy;
    entry->CanSetAsGoal = row.CanSetAsGoal;
    entry->ShowInSummaryView = row.ShowInSummaryView;
    entry->InFoodsId = Text(row.InFoodsId);
    entry->IsEnergyRatio = row.IsEnergyRatio;
    entry->IsRatio = row.IsRatio;
    entry->IsPMSFatRatio = row.IsPMSFatRatio;
    entry->AltDisplayName = Text(row.AltDisplayName);
    entry->DecimalPlaces = row.DecimalPlaces;
    entry->Description = Text(row.Description);
    entry->AltNameWhenParentIsVisible = Text(row.AltNameWhenParentIsVisible);
    entry->ParentNutID = row.ParentNutID;
    entry->LabelDisplayOrder = row.LabelDisplayOrder;
    entry->LabelParentNutID = row.LabelParentNutID;
    entry->BaseNutrientID = row.BaseNutrientID;
    entry->LabelName = Text(row.LabelName);
    entry->ANZFALabelMinValue = row.ANZFALabelMinValue;
    entry->ANZFALabelDecimalPlaces = row.ANZFALabelDecimalPlaces;
    entry->ANZFALabelMinValue2 = row.ANZFALabelMinValue2;
    entry->IsMandatoryNutrient = row.IsMandatoryNutrient;
    entry->IsCharacterisingComponent = row.IsCharacterisingComponent;
    entry->CanShowInNIP = row.CanShowInNIP;
    entry->Datatype = row.Datatype;
    entry->IsWarningOrAdvisory = row.IsWarningOrAdvisory;
    entry->isallergen = row.isallergen;
    entry->LabelStatement = Text(row.LabelStatement);
    entry->IsModified = row.IsModified;
    entry->IsPublished = row.IsPublished;
    entry->AnzfaDI = row.AnzfaDI;
    entry->AnzfaRDI = row.AnzfaRDI;
    entry->CalcNutID = row.CalcNutID;
    return entry;
}

void LoadNutrients(NutrientDictionary& NutCollection)
{
    for (const BuiltinNutrientRows::Row& row : BuiltinNutrientRows::Rows()) {
        NutrientRef entry = MakeEntry(row);
        const QString key = QString::number(entry->ID);
        NutCollection.Add(key, std::move(entry));
    }
}

void LoadLabelNutList(std::shared_ptr<NutList>& NL)
{
    NL = std::make_shared<NutList>();
    for (const int32_t id : BuiltinNutrientRows::LabelNutIds())
        NL->Add(id);
}

}  // namespace LoadNutrients
