// Layout helpers: the nutrient column's place, editing on or off, the
// calendar, finding a food's rows, the widths the user gave the columns
// and the information line.

#include "grid/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "grid/FoodItemsColumnWidths.h"
#include "platform/GridView.h"

#include <QCalendarWidget>
#include <QLineEdit>

#include <cmath>

namespace {

// The back colour of the rows FindFood marks.
const int32_t kFoundFoodColour = GlobalX::RGB(220, 200, 20);

// A column's place in the list is its number, so hidden columns are listed too; leaving one out
// would shift the widths of those after it. Saving and restoring both start from this list, which
// makes their keys agree.
std::vector<FoodItemsColumnWidths::Column> WidthColumns(const GridModel& grid)
{
    std::vector<FoodItemsColumnWidths::Column> columns;
    for (int32_t col = 0; col < FoodItemsColumnWidths::kColumns; ++col)
        columns.push_back({grid.ColWidth(col), grid.ColHidden(col)});
    return columns;
}

}  // namespace

// Adds up the view's left edge and the widths of the shown columns before the note column, then
// the note column itself, which gives the place where the nutrient column begins. With the view at
// 10, shown columns of 50 and 100, a hidden one of 40 and a note column of 80 the result is 240.
// The sum is kept as a double and rounded once, so fractions do not add up to an error.
int32_t FooditemsArray::LastColLeft() const
{
    const GridModel& grid = Grid();
    double left = mGrid->Left();
    for (int32_t col = 0; col < FoodItemsModel::kNoteCol; ++col)
        if (!grid.ColHidden(col))
            left += grid.ColWidth(col);
    left += grid.ColWidth(FoodItemsModel::kNoteCol);
    return static_cast<int32_t>(std::lround(left));
}

bool FooditemsArray::LastColHidden() const { return Grid().ColHidden(FoodItemsModel::kNutrientCol); }

int32_t FooditemsArray::LastColWidth() const { return Grid().ColWidth(FoodItemsModel::kNutrientCol); }

// The key serves only to look up the food's name; the rows are then matched by that name, whatever
// key they hold. Without an open document or database, or for an unknown key, the name stays empty
// and no row is marked. An empty name must stop here, as it would match rows with no food.
void FooditemsArray::FindFood(const QString& key)
{
    QString name;
    if (mDocHost && mDocHost->Doc())
        if (auto* db = dynamic_cast<DBCC*>(mDocHost->DB()); db && db->DBClass())
            name = db->DBClass()->FoodNameFromId(key, false);
    if (name.isEmpty())
        return;
    GridModel& grid = Grid();
    const int32_t used = mItems->UsedRowCount();
    // Every match is coloured, but the grid scrolls just to the first, or it would end at the last
    // one.
    bool scrolled = false;
    for (int32_t row = 0; row < used; ++row) {
        if (mItems->Food(row).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        grid.SetCell(GridModel::CellProperty::BackColor, row, 0, row, FoodItemsModel::kNoteCol, kFoundFoodColour);
        if (!scrolled) {
            grid.ShowCell(row, FoodItemsModel::kFoodCol);
            scrolled = true;
        }
    }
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

QString FooditemsArray::ColumnVisibilityKey() const { return FoodItemsColumnWidths::VisibilityKey(WidthColumns(Grid())); }

QString FooditemsArray::ColumnWidthsText() const { return FoodItemsColumnWidths::WidthsText(WidthColumns(Grid())); }

// The key is made from which columns are hidden, so each combination of shown columns keeps widths
// of its own.
void FooditemsArray::SaveColumnWidths()
{
    Win32API::SaveSetting(QString::fromLatin1(FoodItemsColumnWidths::kSection), ColumnVisibilityKey(),
                          ColumnWidthsText());
}

// Call this after the columns have been shown or hidden: the key is taken from their state at this
// moment. When nothing was saved for that combination, an empty text goes to StoredWidths, which
// decides what widths to give.
void FooditemsArray::RestoreColumnWidths()
{
    const QString stored =
        Win32API::GetSetting(QString::fromLatin1(FoodItemsColumnWidths::kSection), ColumnVisibilityKey(), QString());
    for (const auto& [col, width] : FoodItemsColumnWidths::StoredWidths(stored, WidthColumns(Grid()), mGrid->Width()))
        Grid().SetColWidth(col, width);
}

void FooditemsArray::FocusGrid()
{
    mGrid->setFocus();
}

// Weight and colour are both set on every call, so a plain message after a warning goes back to
// normal black text by itself.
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
