// The in-cell food and measure lists, the Edit menu and its commands, quantity
// scaling, local copies, the review commands and the quantity finder.
// Not built yet: until it is, the members here that have no body change
// nothing and answer empty values.

#include "documents/FooditemsArray.h"

void FooditemsArray::ShowFoodList()
{}

void FooditemsArray::ShowMeasuresList()
{}

void FooditemsArray::ApplyFoodListValue()
{}

void FooditemsArray::FIEditLB_AfterScroll()
{}

void FooditemsArray::FIEditLB_Click()
{}

void FooditemsArray::FIEditLB_DblClick()
{}

void FooditemsArray::FIEditLB_MouseUp()
{}

void FooditemsArray::FIEditLB_QlistClick(const QString&)
{}

void FooditemsArray::FIEditLB_SmartFilterComplete(const QString&)
{}

void FooditemsArray::FIMeasuresLB_AmountChanged(const QString&)
{}

void FooditemsArray::FIMeasuresLB_Click()
{}

void FooditemsArray::FIMeasuresLB_DblClick()
{}

void FooditemsArray::Calendar_DateClick(const QDate&)
{}

void FooditemsArray::PrepareEditMenu()
{}

bool FooditemsArray::CanOpenRowFood() const
{ return {}; }

QString FooditemsArray::CurrentRowFoodID() const
{ return {}; }

void FooditemsArray::ScaleSelectedQuantities(float, bool)
{}

void FooditemsArray::CreateLocalCopy(const QString&, const QString&, QString&)
{}

void FooditemsArray::ShowRetentionFactorsDialog()
{}

void FooditemsArray::CloseRetentionFactorsDialog()
{}

void FooditemsArray::FindQtyCmd_Click()
{}

void FooditemsArray::FindQty(int32_t, float, int32_t&, bool&)
{}
