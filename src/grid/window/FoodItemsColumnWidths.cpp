/*
 * Keeps the grid's column widths in the settings, one set of widths for each combination of shown
 * and hidden columns. Save and Restore both take a snapshot with ColumnsOf and build the setting's
 * name from its hidden flags, so those flags must already be as wanted when Restore runs.
 * StoredWidths then picks out the widths that may be applied, and the other columns keep the width
 * they have.
 */
#include "grid/window/FoodItemsColumnWidths.h"

#include "core/GlobalConstants.h"
#include "core/KvNumerics.h"
#include "core/Win32API.h"
#include "platform/GridModel.h"

#include <QStringList>

#include <cstdlib>

namespace FoodItemsColumnWidths {

namespace {

constexpr int32_t kMissingLong = -99999999;

bool Hidden(const std::vector<Column>& columns, int32_t col)
{
    return col < static_cast<int32_t>(columns.size()) && columns[static_cast<size_t>(col)].hidden;
}

}  // namespace

// One letter a column in grid order: with only column 1 hidden the key starts "VHV". A column past
// the end of the vector counts as shown.
QString VisibilityKey(const std::vector<Column>& columns)
{
    QString key;
    for (int32_t col = 0; col < kColumns; ++col)
        key += Hidden(columns, col) ? QLatin1Char('H') : QLatin1Char('V');
    return key;
}

QString WidthsText(const std::vector<Column>& columns)
{
    QStringList parts;
    for (int32_t col = 0; col < kColumns; ++col) {
        const Column column = col < static_cast<int32_t>(columns.size()) ? columns[static_cast<size_t>(col)] : Column();
        // The sign carries the hidden flag: a hidden column 600 wide is written as "-600", and
        // StoredWidths drops the sign again.
        parts.append(QString::number(column.hidden ? -column.width : column.width));
    }
    return parts.join(QLatin1Char(';'));
}

std::vector<std::pair<int32_t, int32_t>> StoredWidths(const QString& stored, const std::vector<Column>& columns,
                                                     int32_t gridWidth)
{
    std::vector<std::pair<int32_t, int32_t>> widths;
    if (stored.isEmpty())
        return widths;
    const QStringList parts = stored.split(QLatin1Char(';'));
    // Widths are matched to columns by position alone, so a text with another number of parts is
    // refused whole.
    if (parts.size() != kColumns)
        return widths;
    // Column 0 is written by WidthsText but not given back here.
    for (int32_t col = 1; col < kColumns; ++col) {
        if (Hidden(columns, col) || GlobalConstants::IsFixedInfoColumn(col))
            continue;
        const int32_t width = KvNumerics::TextToLong(parts[col].trimmed());
        // With a gridWidth of 5000, "600" is taken, while "0" and "6000" are passed over and those
        // columns left alone.
        if (width == kMissingLong || width == 0 || gridWidth < std::abs(width))
            continue;
        widths.emplace_back(col, std::abs(width));
    }
    return widths;
}

std::vector<Column> ColumnsOf(const GridModel& grid)
{
    std::vector<Column> columns;
    for (int32_t col = 0; col < kColumns; ++col)
        columns.push_back({grid.ColWidth(col), grid.ColHidden(col)});
    return columns;
}

void Save(const GridModel& grid)
{
    const std::vector<Column> columns = ColumnsOf(grid);
    Win32API::SaveSetting(QString::fromLatin1(kSection), VisibilityKey(columns), WidthsText(columns));
}

void Restore(GridModel& grid, int32_t gridWidth)
{
    const std::vector<Column> columns = ColumnsOf(grid);
    const QString stored = Win32API::GetSetting(QString::fromLatin1(kSection), VisibilityKey(columns), QString());
    for (const auto& [col, width] : StoredWidths(stored, columns, gridWidth))
        grid.SetColWidth(col, width);
}

}  // namespace FoodItemsColumnWidths
