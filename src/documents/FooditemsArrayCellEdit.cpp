// The in-cell editor: its placement, beginning an edit, committing it and its
// keys.
// Not built yet: until it is, the members here that have no body change
// nothing and answer empty values.

#include "documents/FooditemsArray.h"

void FooditemsArray::BeginCellEdit(QString&, bool&)
{}

void FooditemsArray::EndCellEdit(bool&)
{}

void FooditemsArray::EndCellEditLeaving()
{
    bool leaving = true;
    EndCellEdit(leaving);
}

void FooditemsArray::ShowEditBox(const QString&)
{}

void FooditemsArray::HideEditBox()
{}

void FooditemsArray::ShowCalendar(int32_t)
{}

void FooditemsArray::PlaceListEditor(QWidget*, int32_t, int32_t, int32_t&)
{}

void FooditemsArray::PlaceFoodListAtCell(int32_t, int32_t)
{}

void FooditemsArray::PlaceMeasuresListAtCell(int32_t, int32_t, bool)
{}

void FooditemsArray::SplitAmountText(const QString&, QString&, QString&)
{}

bool FooditemsArray::MatchesNeighbourCell(const GridModel&, int32_t, int32_t)
{ return {}; }

QString FooditemsArray::JoinQuantity(const QString&, const QString&)
{ return {}; }

void FooditemsArray::ClearFoodCellPicture(int32_t)
{}

void FooditemsArray::HideEditors()
{}

void FooditemsArray::FIGridEditCtrl_KeyDown(KeyArgs&)
{}

void FooditemsArray::FIGridEditCtrl_KeyPress(int16_t&)
{}

void FooditemsArray::FIGridEditCtrl_Change()
{}

QString FooditemsArray::MidFrom(const QString&, int32_t, int32_t)
{ return {}; }
