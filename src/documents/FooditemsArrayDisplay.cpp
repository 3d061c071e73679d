// The grid's display and mouse events: the marks drawn over cells, the
// comparison of the time sort, the double-click, the menus of the right button
// and the before-events.

#include "documents/FooditemsArray.h"

void FooditemsArray::FoodItemsGrid_DrawCell(QPainter*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, bool&)
{}

void FooditemsArray::FoodItemsGrid_Compare(int32_t, int32_t, int32_t&)
{}

void FooditemsArray::FoodItemsGrid_DblClick()
{}

void FooditemsArray::FoodItemsGrid_MouseUp(MouseArgs&)
{}

void FooditemsArray::FoodItemsGrid_KeyUp(KeyArgs&)
{}

void FooditemsArray::FoodItemsGrid_BeforeMouseDown(MouseArgs&, bool&)
{}

void FooditemsArray::FoodItemsGrid_BeforeRowColChange(int32_t, int32_t, int32_t, int32_t, bool&)
{}

void FooditemsArray::FoodItemsGrid_BeforeScroll(int32_t, int32_t, int32_t, int32_t, bool&)
{}

void FooditemsArray::FoodItemsGrid_BeforeUserResize(int32_t, int32_t, bool&)
{}

void FooditemsArray::FoodItemsGrid_BeforeCollapse(int32_t, int16_t, bool&)
{}

void FooditemsArray::FoodItemsGrid_BeforeSelChange(int32_t, int32_t, int32_t, int32_t, bool&)
{}

void FooditemsArray::FoodItemsGrid_MouseMove(MouseArgs&)
{}

bool FooditemsArray::IsMultiCellSelection() const
{ return {}; }

void FooditemsArray::SelectWholeRows()
{}

QString FooditemsArray::RetentionMarkText(int32_t) const
{ return {}; }

bool FooditemsArray::IsInterviewMarkedCell(int32_t, int32_t) const
{ return {}; }
