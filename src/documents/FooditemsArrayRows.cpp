// The row accessors: one property per cell of a row, the quick code and the
// row kinds it marks, the emptiness tests and the grid-wide readers.

#include "documents/FooditemsArray.h"

// Empty braces value-initialise the return type: a count is 0, a test is false and a text is a
// null QString, whatever row is passed. Refresh2 sizes mRowComps from Grid().Rows() and not from
// this count.
int32_t FooditemsArray::RowCount() const
{ return {}; }

int32_t FooditemsArray::Count() const
{ return {}; }

QString FooditemsArray::ItemQuantity(int32_t) const
{ return {}; }

QString FooditemsArray::ItemDay(int32_t) const
{ return {}; }

int32_t FooditemsArray::ColWidth(int32_t) const
{ return {}; }

void FooditemsArray::SetColWidth(int32_t, int32_t)
{}

bool FooditemsArray::ColHidden(int32_t) const
{ return {}; }

QString FooditemsArray::ColHeader(int32_t) const
{ return {}; }

void FooditemsArray::SetColHeader(int32_t, const QString&)
{}

// A default QVariant is invalid, which differs from one that holds an empty text; isValid() tells
// the two apart.
QVariant FooditemsArray::CellValue(int32_t, int32_t) const
{ return {}; }

QString FooditemsArray::DefaultColumnCaption(int32_t)
{ return {}; }

bool FooditemsArray::IsColumnShown(int32_t) const
{ return {}; }

// False means "not empty", so a loop that looks for an empty row needs an end of its own.
bool FooditemsArray::RowIsEmpty(int32_t) const
{ return {}; }

bool FooditemsArray::RowIsEmpty2(int32_t) const
{ return {}; }

bool FooditemsArray::RowIsEmpty3(int32_t) const
{ return {}; }

RetentionFactorProfileRef FooditemsArray::RetentionFactor(int32_t) const
{ return {}; }

int32_t FooditemsArray::RetentionFactorID(int32_t) const
{ return {}; }

void FooditemsArray::SetRetentionFactorID(int32_t, int32_t)
{}

QString FooditemsArray::FoodName(int32_t) const
{ return {}; }

void FooditemsArray::SetFoodName(int32_t, const QString&)
{}

QString FooditemsArray::FoodDescription(int32_t) const
{ return {}; }

void FooditemsArray::SetFoodDescription(int32_t, const QString&)
{}

QString FooditemsArray::RaverEved(int32_t) const
{ return {}; }

void FooditemsArray::SetRaverEved(int32_t, const QString&)
{}

QString FooditemsArray::RaverEved2(int32_t) const
{ return {}; }

QString FooditemsArray::AdditionText(int32_t) const
{ return {}; }

QString FooditemsArray::IngredientText(int32_t) const
{ return {}; }

bool FooditemsArray::IsAddition2(int32_t) const
{ return {}; }

bool FooditemsArray::IsAddition(int32_t) const
{ return {}; }

bool FooditemsArray::IsIngredient(int32_t) const
{ return {}; }

// Food, ingredient and addition all answer false for the same row, so a caller can't infer one
// kind by ruling out the other two.
bool FooditemsArray::IsFood(int32_t) const
{ return {}; }

bool FooditemsArray::IsEmptyQL(int32_t) const
{ return {}; }

void FooditemsArray::SetIsAddition(int32_t, bool)
{}

void FooditemsArray::SetIsIngredient(int32_t, bool)
{}

QString FooditemsArray::foodid(int32_t) const
{ return {}; }

void FooditemsArray::Setfoodid(int32_t, const QString&)
{}

QString FooditemsArray::fooddsid(int32_t) const
{ return {}; }

void FooditemsArray::Setfooddsid(int32_t, const QString&)
{}

QString FooditemsArray::FoodQty(int32_t) const
{ return {}; }

void FooditemsArray::SetFoodQty(int32_t, const QString&)
{}

QString FooditemsArray::FoodFreq(int32_t) const
{ return {}; }

void FooditemsArray::SetFoodFreq(int32_t, const QString&)
{}

// PreparePIPMenu and the two review toggles search this text for their marks. In an empty note
// HasMark finds none, so neither item is checked and each toggle takes its adding branch.
QString FooditemsArray::FoodNote(int32_t) const
{ return {}; }

// Callers pass the complete note, not an addition to it: PIPShowAsResolvedToggle_Click reads
// FoodNote, adds or strips the mark and hands the whole text back.
void FooditemsArray::SetFoodNote(int32_t, const QString&)
{}

bool FooditemsArray::IsRaverEved() const
{ return {}; }
