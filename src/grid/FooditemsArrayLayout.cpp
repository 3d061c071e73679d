// Layout helpers: the nutrient column's place, editing on or off, the
// calendar, finding a food's rows, the widths the user gave the columns
// (kept per set of hidden columns) and the information line.

#include "grid/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/GlobalConstants.h"
#include "core/GlobalX.h"
#include "core/KvNumerics.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "platform/GridView.h"

#include <QCalendarWidget>
#include <QLineEdit>

#include <cmath>
#include <cstdlib>

namespace {

// Settings section of the widths the user gave the columns.
const QString kWidthsSection = QStringLiteral("FoodItemsGrid");
// Columns 0 to 15 make up a set of widths; the Note and nutrient columns fit
// themselves to what is left.
constexpr int32_t kWidthColumns = 16;
constexpr int32_t kMissingLong = -99999999;
// The back colour of the rows FindFood marks.
const int32_t kFoundFoodColour = GlobalX::RGB(220, 200, 20);

}  // namespace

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

void FooditemsArray::FindFood(const QString& key)
{
    QString name;
    if (mDocHost && mDocHost->Doc())
        if (auto* db = dynamic_cast<DBCC*>(mDocHost->DB()); db && db->DBClass())
            name = db->DBClass()->FoodNameFromId(key, false);
    if (name.isEmpty())
        return;
    GridModel& grid = Grid();
    const int32_t used = UsedRowCount();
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

QString FooditemsArray::ColumnVisibilityKey() const
{
    const GridModel& grid = Grid();
    QString key;
    for (int32_t col = 0; col < kWidthColumns; ++col)
        key += grid.ColHidden(col) ? QLatin1Char('H') : QLatin1Char('V');
    return key;
}

QString FooditemsArray::ColumnWidthsText() const
{
    const GridModel& grid = Grid();
    QStringList parts;
    for (int32_t col = 0; col < kWidthColumns; ++col) {
        const int32_t width = grid.ColWidth(col);
        parts.append(QString::number(grid.ColHidden(col) ? -width : width));
    }
    return parts.join(QLatin1Char(';'));
}

void FooditemsArray::SaveColumnWidths()
{
    Win32API::SaveSetting(kWidthsSection, ColumnVisibilityKey(), ColumnWidthsText());
}

void FooditemsArray::RestoreColumnWidths()
{
    const QString stored = Win32API::GetSetting(kWidthsSection, ColumnVisibilityKey(), QString());
    if (stored.isEmpty())
        return;
    const QStringList parts = stored.split(QLatin1Char(';'));
    if (parts.size() != kWidthColumns)
        return;
    GridModel& grid = Grid();
    const int32_t gridWidth = mGrid->Width();
    for (int32_t col = 1; col < kWidthColumns; ++col) {
        if (grid.ColHidden(col) || GlobalConstants::IsFixedInfoColumn(col))
            continue;
        const int32_t width = KvNumerics::TextToLong(parts[col].trimmed());
        if (width == kMissingLong || width == 0 || gridWidth < std::abs(width))
            continue;
        grid.SetColWidth(col, std::abs(width));
    }
}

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
