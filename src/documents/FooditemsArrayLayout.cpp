// Layout helpers: the nutrient column's place, editing on or off, the
// calendar, the saved column widths and the information line.
// Not built yet: until it is, the members here that have no body change
// nothing and answer empty values.

#include "documents/FooditemsArray.h"

#include "controls/vsFlexArrayFunctions.h"
#include "platform/GridView.h"

#include <QCalendarWidget>
#include <QLineEdit>

int32_t FooditemsArray::LastColLeft() const
{ return {}; }

bool FooditemsArray::LastColHidden() const
{ return {}; }

int32_t FooditemsArray::LastColWidth() const
{ return {}; }

void FooditemsArray::FindFood(const QString&)
{}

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

QString FooditemsArray::ColumnVisibilityKey() const
{ return {}; }

QString FooditemsArray::ColumnWidthsText() const
{ return {}; }

void FooditemsArray::SaveColumnWidths()
{}

void FooditemsArray::RestoreColumnWidths()
{}

void FooditemsArray::FocusGrid()
{
    mGrid->setFocus();
}

void FooditemsArray::SetInfoText(const QString& text, bool warning)
{
    QFont font = mInfo->font();
    font.setBold(warning);
    mInfo->setFont(font);
    QPalette palette = mInfo->palette();
    palette.setColor(QPalette::Text, warning ? QColor(150, 0, 0) : QColor(Qt::black));
    mInfo->setPalette(palette);
    mInfo->setText(text);
}
