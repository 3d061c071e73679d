// The document's totals and the analysis values per basis; fitting the Note
// and nutrient columns.
// Not built yet: until it is, the members here that have no body change
// nothing and answer empty values.

#include "documents/FooditemsArray.h"

double FooditemsArray::NutrientValue(int32_t, const QString&)
{ return {}; }

double FooditemsArray::NutrientRDIPercent(int32_t, const QString&)
{ return {}; }

double FooditemsArray::NutrientDIPercent(int32_t, const QString&)
{ return {}; }

int32_t FooditemsArray::NutrientDerivation(int32_t)
{ return {}; }

IListRef FooditemsArray::IList()
{ return {}; }

std::vector<float> FooditemsArray::Nutrients()
{ return {}; }

CompositionRef FooditemsArray::NutrientsC()
{ return {}; }

bool FooditemsArray::isenabled(const QString&) const
{ return {}; }

void FooditemsArray::RecalcTotals(bool)
{}

float FooditemsArray::SumRowWeightsAfterFirst() const
{ return {}; }

void FooditemsArray::FitColumns(int32_t)
{}

int32_t FooditemsArray::FixedColumnsWidth() const
{ return {}; }

int32_t FooditemsArray::NutrientColumnWidth() const
{ return {}; }

QVariant FooditemsArray::IsNutrientSourceFor(QObject*) const
{ return {}; }

QString FooditemsArray::CellText(int32_t, int32_t) const
{ return {}; }

int32_t FooditemsArray::LeadingColumnsWidth() const
{ return {}; }

void FooditemsArray::FitQuantityAndNutrientColumns(int32_t)
{}

void FooditemsArray::SolveFromAnalysis()
{}
