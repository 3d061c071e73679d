// Layout helpers: the nutrient column's place, editing on or off, the
// calendar, finding a food's rows, the widths the user gave the columns
// and the information line.

#include "grid/window/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/vsFlexArrayFunctions.h"
#include "data/DBClass.h"
#include "grid/window/FoodItemsColumnLayout.h"
#include "grid/window/FoodItemsGridLook.h"
#include "grid/window/FoodItemsPane.h"
#include "platform/GridView.h"

#include <QCalendarWidget>
#include <QLineEdit>

int32_t FooditemsArray::LastColLeft() const
{
    return mGrid->Left() + FoodItemsColumnLayout::NoteColumnRight(Grid());
}

bool FooditemsArray::LastColHidden() const { return Grid().ColHidden(FoodItemsModel::kNutrientCol); }

int32_t FooditemsArray::LastColWidth() const { return Grid().ColWidth(FoodItemsModel::kNutrientCol); }

void FooditemsArray::FindFood(const QString& key)
{
    QString name;
    if (DBCC* db = HostDatabase(); db && db->DBClass())
        name = db->DBClass()->FoodNameFromId(key, false);
    if (!name.isEmpty())
        FoodItemsGridLook(Grid()).MarkFoodRows(*mItems, name, mItems->UsedRowCount());
}

void FooditemsArray::SetGridEditable(bool on)
{
    vsFlexArrayFunctions::SetEditable(Grid(), on);
}

bool FooditemsArray::IsGridEditable() const
{
    return vsFlexArrayFunctions::IsEditable(Grid());
}

void FooditemsArray::SetCalendarDate(const QDate& date)
{
    // A date outside the calendar's range leaves it as it is.
    if (date.isValid() && date >= mCalendar->minimumDate() && date <= mCalendar->maximumDate())
        mCalendar->setSelectedDate(date);
}

void FooditemsArray::SaveColumnWidths() { FoodItemsColumnWidths::Save(Grid()); }

void FooditemsArray::RestoreColumnWidths() { FoodItemsColumnWidths::Restore(Grid(), mGrid->Width()); }

void FooditemsArray::FocusGrid()
{
    mGrid->setFocus();
}

void FooditemsArray::SetInfoText(const QString& text, bool warning)
{
    FoodItemsPane::ShowInfo(*mInfo, text, warning);
}
