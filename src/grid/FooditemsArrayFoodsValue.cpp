// The Foods value through which the rows reach the document, and the used
// row count that bounds it: both are the rows' model's.

#include "grid/FooditemsArray.h"

QStringList FooditemsArray::FoodsValue() const { return mItems->FoodsValue(); }

int32_t FooditemsArray::UsedRowCount() const { return mItems->UsedRowCount(); }

void FooditemsArray::SetRows(int32_t rows) { mItems->SetRowCount(rows); }
