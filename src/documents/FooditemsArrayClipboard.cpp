// The clipboard text of the grid's rows, and cut, copy and paste.
// Not built yet: until it is, the members here that have no body change
// nothing and answer empty values.

#include "documents/FooditemsArray.h"

void FooditemsArray::EditCut()
{}

void FooditemsArray::CopyRows(bool&)
{}

void FooditemsArray::CopyRowsWithHeader(int32_t, int32_t, bool&)
{}

void FooditemsArray::CopyTextToClipboard(const QString&, bool&)
{}

void FooditemsArray::PasteRows(bool)
{}

void FooditemsArray::LinkPastedFoodIds()
{}

bool FooditemsArray::IsRowSelection() const
{ return {}; }

QString FooditemsArray::ClipboardHeaderRow(int32_t, int32_t) const
{ return {}; }

bool FooditemsArray::HasClipboardHeader(const QString&)
{ return {}; }

int32_t FooditemsArray::CountClipboardRows(const QString&)
{ return {}; }

QString FooditemsArray::StripClipboardHeader(const QString&)
{ return {}; }

void FooditemsArray::PrintTableFormat(int32_t)
{}
