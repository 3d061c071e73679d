// Row food resolution: each row's composition from its food, quantity,
// frequency and groups.
// Not built yet: until it is, the members here that have no body change
// nothing and answer empty values.

#include "documents/FooditemsArray.h"

void FooditemsArray::ResolveRowFood(DBCC*, int32_t, bool, bool)
{}

void FooditemsArray::SumGroup(const QString&, Composition&)
{}

QString FooditemsArray::GroupTagOfRow(int32_t) const
{ return {}; }

int32_t FooditemsArray::FindGroupStart(const QString&) const
{ return {}; }

int32_t FooditemsArray::FindGroupEnd(const QString&) const
{ return {}; }

QString FooditemsArray::QuantityGroupTag(const QString&)
{ return {}; }

QString FooditemsArray::ReferencedGroupTag(int32_t) const
{ return {}; }

bool FooditemsArray::IsReferenceRow(int32_t) const
{ return {}; }

bool FooditemsArray::IsReferenceFrequency(int32_t) const
{ return {}; }

bool FooditemsArray::IsRelativeFrequency(const QString&)
{ return {}; }

float FooditemsArray::EffectiveFrequency(int32_t) const
{ return {}; }

void FooditemsArray::ClearRelativeFollowers(int32_t)
{}

bool FooditemsArray::IsAlternativeRow(int32_t) const
{ return {}; }

bool FooditemsArray::IsAlwaysRecalcRow(int32_t) const
{ return {}; }

QVariant FooditemsArray::GetRowNutrientCellText(int32_t, int32_t) const
{ return {}; }

QString FooditemsArray::FormatRowNutrientValue(int32_t, int32_t) const
{ return {}; }

QString FooditemsArray::IngredientLabelText(int32_t) const
{ return {}; }

void FooditemsArray::RefreshRowNutrientCell(int32_t)
{}

void FooditemsArray::SumIngredientRows(int32_t, Composition&)
{}
