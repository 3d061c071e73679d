// The stored column set read into the grid's columns and written back.

#include "grid/window/FoodItemsColumnLayout.h"

#include "core/GlobalConstants.h"
#include "core/GlobalX.h"
#include "core/KvNumerics.h"
#include "core/VariantArray.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/GridPauses.h"
#include "platform/GridModel.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace {

using M = FoodItemsModel;

constexpr int32_t kDefaultFoodWidth = 3000;
// Negative, so a column missing from the stored value reads as hidden, with 14400 twips kept as
// its width.
constexpr int32_t kDefaultHiddenWidth = -14400;
// A stored width of 0 is a column the user hid before widths were kept apart from the hidden flag.
constexpr int32_t kZeroStoredWidth = -1440;
constexpr int32_t kMaxDescriptionWidth = 2880;
constexpr int32_t kMaxFoodWidth = 4320;
constexpr int32_t kWrapSlack = 3000;
constexpr int32_t kShownMinWidth = 100;

// The designed width of each column and whether it starts hidden.
constexpr FoodItemsColumnLayout::Column kDesigned[M::kColumnCount] = {
    {200, false}, {0, true},     {0, true},     {0, true},     {0, true},    {0, true},
    {0, true},    {500, false},  {500, false},  {500, false},  {0, true},    {2000, false},
    {2500, false}, {750, false}, {0, true},     {500, true},   {0, false},   {550, true}};

// Element i + 1 of a stored value is column i's.
constexpr int32_t ElementOf(int32_t col) { return col + 1; }

// A value that is not an array becomes an empty one, so StoredColumns treats it like an array that
// lacks its elements and falls back to the defaults.
VariantArray ArrayOf(const QVariant& value)
{
    return VariantKind::IsArray(value) ? value.value<VariantArray>() : VariantArray();
}

}  // namespace

// A row header of 200 and a hidden column of 500 give 0, 200, -500. A width of 0 cannot carry the
// sign: it is written as 0 whether shown or hidden, and StoredColumns reads it back as hidden.
// Fewer columns than the Note column needs give a shorter array.
QVariant FoodItemsColumnLayout::WidthsValue(const std::vector<Column>& columns)
{
    QVariantList widths{0};
    for (int32_t col = 0; col <= M::kNoteCol && col < static_cast<int32_t>(columns.size()); ++col) {
        const Column& column = columns[static_cast<size_t>(col)];
        widths.append(column.hidden ? -column.width : column.width);
    }
    return QVariant::fromValue(VariantArray(VariantKind::Long, 0, widths));
}

QVariant FoodItemsColumnLayout::NamesValue(const QStringList& titles)
{
    QVariantList names{QString()};
    for (int32_t col = 0; col <= M::kNoteCol && col < titles.size(); ++col)
        names.append(titles[col]);
    return QVariant::fromValue(VariantArray(VariantKind::Text, 0, names));
}

QVariant FoodItemsColumnLayout::NamesValue(const GridModel& cells)
{
    QStringList titles;
    for (int32_t col = 0; col <= M::kNoteCol; ++col)
        titles.append(cells.TextMatrix(0, col));
    return NamesValue(titles);
}

// The sign of a stored number is the hidden flag and its size the width, so -2000 reads as hidden
// with 2000 kept for when it is shown again. Entry 0 stays a default Column, as the loop starts at
// 1. A fixed information column ignores its stored number and comes out hidden at width 0.
std::vector<FoodItemsColumnLayout::Column> FoodItemsColumnLayout::StoredColumns(const QVariant& widths, bool interview)
{
    const VariantArray stored = ArrayOf(widths);
    std::vector<Column> columns(static_cast<size_t>(M::kFreqCol) + 1);
    for (int32_t col = 1; col <= M::kFreqCol; ++col) {
        const bool fixed = GlobalConstants::IsFixedInfoColumn(col);
        int32_t width = 0;
        if (!fixed) {
            if (stored.Has(ElementOf(col)))
                width = VariantConvert::ToLong(stored.At(ElementOf(col)));
            else
                width = col == M::kFoodCol || col == M::kQuantityCol ? kDefaultFoodWidth : kDefaultHiddenWidth;
            if (width == 0)
                width = kZeroStoredWidth;
        }
        Column& column = columns[static_cast<size_t>(col)];
        column.width = std::abs(width);
        column.hidden = width < 1 || fixed;
    }
    // Only the flag is overridden, as the width is already positive: a food column stored as 0
    // became -1440 above, and so opens 1440 wide here.
    if (!interview)
        for (int32_t col : {M::kFoodCol, M::kQuantityCol})
            columns[static_cast<size_t>(col)].hidden = false;
    return columns;
}

void FoodItemsColumnLayout::ApplyStoredWidths(GridModel& cells, const QVariant& widths, bool interview,
                                              int32_t nutrientWidth)
{
    cells.SetColHidden(0, false);
    cells.SetColWidth(0, kDesigned[0].width);
    cells.SetColHidden(M::kNutrientCol, false);
    cells.SetColWidth(M::kNutrientCol, nutrientWidth);
    // The grid must already have its full column set, as Apply gives it, since this function sets
    // widths by index and adds no columns.
    WER::Assert(cells.Cols() == M::kColumnCount, QStringLiteral("FIA9232983"));
    const std::vector<Column> columns = StoredColumns(widths, interview);
    for (int32_t col = 1; col <= M::kFreqCol; ++col) {
        cells.SetColWidth(col, columns[static_cast<size_t>(col)].width);
        cells.SetColHidden(col, columns[static_cast<size_t>(col)].hidden);
    }
    cells.SetColHidden(M::kNutrientCol, true);
}

// For the Food column a caption of 1800 gives 1800 and one of 900 gives 1440; for a column other
// than Food and Quantity a caption of 60 gives 100.
int32_t FoodItemsColumnLayout::OpeningWidthFloor(int32_t col, int32_t captionWidth)
{
    const int32_t floor = col == M::kFoodCol || col == M::kQuantityCol ? kMinFoodWidth : kShownMinWidth;
    return std::max(floor, captionWidth);
}

// Missing, null and empty names are left out rather than returned as empty text, so the caller can
// tell which columns have a stored title. The row header is skipped, and the pairs come in column
// order.
std::vector<std::pair<int32_t, QString>> FoodItemsColumnLayout::StoredNames(const QVariant& names)
{
    std::vector<std::pair<int32_t, QString>> named;
    if (!VariantKind::IsArray(names))
        return named;
    const VariantArray stored = names.value<VariantArray>();
    for (int32_t col = 1; col <= M::kNoteCol; ++col) {
        if (!stored.Has(ElementOf(col)))
            continue;
        const QString name = GlobalX::NullToEmpty(stored.At(ElementOf(col)));
        if (!name.isEmpty())
            named.emplace_back(col, name);
    }
    return named;
}

void FoodItemsColumnLayout::Apply(GridModel& cells)
{
    cells.SetExtendLastCol(true);
    // The column count is set before the loop, which addresses each column by index.
    cells.SetCols(M::kColumnCount);
    for (int32_t col = 0; col < M::kColumnCount; ++col) {
        cells.SetColAlignment(col, 1);
        if (col == M::kNoteCol)
            continue;
        cells.SetColWidth(col, kDesigned[col].width);
        cells.SetColHidden(col, kDesigned[col].hidden);
    }
    cells.SetAllowUserResizing(1);
    for (int32_t col : {M::kDayCol, M::kMealCol, M::kTimeCol})
        cells.SetMergeCol(col, true);
}

void FoodItemsColumnLayout::EnsureNutrientColumn(GridModel& cells)
{
    if (cells.Cols() > M::kNoteCol)
        return;
    cells.SetCols(M::kColumnCount);
    cells.SetColHidden(M::kNutrientCol, true);
}

// With shown columns of 200 and 2000, a hidden one of 500 and a Note column of 3000, the result is
// 5200. Columns after the Note column are not counted.
int32_t FoodItemsColumnLayout::NoteColumnRight(const GridModel& cells)
{
    int32_t right = 0;
    for (int32_t col = 0; col < M::kNoteCol; ++col)
        if (!cells.ColHidden(col))
            right += cells.ColWidth(col);
    return right + cells.ColWidth(M::kNoteCol);
}

bool FoodItemsColumnLayout::ToggleColumn(FoodItemsModel& rows, int32_t col)
{
    GridModel& cells = rows.Cells();
    const bool hide = !cells.ColHidden(col);
    cells.SetColHidden(col, hide);
    if (hide) {
        const GridRedrawPause paused(cells);
        // Starts at 1 to keep the title in row 0. The texts are cleared through the rows model
        // rather than directly in the cells, with redrawing paused until this block ends.
        for (int32_t row = 1; row < cells.Rows(); ++row)
            rows.SetText(row, col, QString());
    } else if (cells.ColWidth(col) < kShownMinWidth) {
        // A column hidden at width 0 would otherwise be shown with nothing to see or to drag; a
        // width of 100 or more is kept.
        cells.SetColWidth(col, kShownMinWidth);
    }
    return hide;
}

int32_t FoodItemsColumnLayout::ContentWidthLimit(int32_t col)
{
    if (col == M::kDescriptionCol)
        return kMaxDescriptionWidth;
    if (col == M::kFoodCol || col == M::kQuantityCol)
        return kMaxFoodWidth;
    return 0;
}

bool FoodItemsColumnLayout::NotesWrap(int32_t shownWidth, int32_t clientWidth)
{
    // Exactly 3000 twips of room is not enough: a client width of 12000 wraps with 8999 shown but
    // not with 9000. Columns wider than the view give a negative room and no wrapping.
    return clientWidth - shownWidth > kWrapSlack;
}

namespace FoodItemsColumnWidths {

namespace {

constexpr int32_t kMissingLong = -99999999;

// A column past the end of the list counts as shown.
bool Hidden(const std::vector<Column>& columns, int32_t col)
{
    return col < static_cast<int32_t>(columns.size()) && columns[static_cast<size_t>(col)].hidden;
}

}  // namespace

// The key has one letter for each of the 16 columns, in column order; with only columns 1 and 2
// hidden it is VHHVVVVVVVVVVVVV. Save and Restore both build it here, so a change to the letters
// or to kColumns leaves the sets already kept out of reach.
QString VisibilityKey(const std::vector<Column>& columns)
{
    QString key;
    for (int32_t col = 0; col < kColumns; ++col)
        key += Hidden(columns, col) ? QLatin1Char('H') : QLatin1Char('V');
    return key;
}

// Writes kColumns parts even for a shorter list, filling in default columns, because StoredWidths
// rejects a text with another number of parts.
QString WidthsText(const std::vector<Column>& columns)
{
    QStringList parts;
    for (int32_t col = 0; col < kColumns; ++col) {
        const Column column = col < static_cast<int32_t>(columns.size()) ? columns[static_cast<size_t>(col)] : Column();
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
    if (parts.size() != kColumns)
        return widths;
    for (int32_t col = 1; col < kColumns; ++col) {
        // The flags tested are those of the columns passed in, not the signs in the stored text.
        if (Hidden(columns, col) || GlobalConstants::IsFixedInfoColumn(col))
            continue;
        const int32_t width = KvNumerics::TextToLong(parts[col].trimmed());
        // A width equal to the grid's is accepted and one twip more is not: with a grid of 9000,
        // 9000 passes and 9001 is skipped. The other columns of the set are still restored.
        if (width == kMissingLong || width == 0 || gridWidth < std::abs(width))
            continue;
        widths.emplace_back(col, std::abs(width));
    }
    return widths;
}

// Reads kColumns columns without asking the grid for its count, so the grid's columns must be set
// up first.
std::vector<Column> ColumnsOf(const GridModel& grid)
{
    std::vector<Column> columns;
    for (int32_t col = 0; col < kColumns; ++col)
        columns.push_back({grid.ColWidth(col), grid.ColHidden(col)});
    return columns;
}

// Replaces the set kept under the present pattern of hidden columns; sets for other patterns are
// not touched.
void Save(const GridModel& grid)
{
    const std::vector<Column> columns = ColumnsOf(grid);
    Win32API::SaveSetting(QString::fromLatin1(kSection), VisibilityKey(columns), WidthsText(columns));
}

// The hidden flags must be final before this runs, since they choose the set that is read. With
// nothing kept for them the stored text is empty, StoredWidths returns no pairs and the grid keeps
// its widths.
void Restore(GridModel& grid, int32_t gridWidth)
{
    const std::vector<Column> columns = ColumnsOf(grid);
    const QString stored = Win32API::GetSetting(QString::fromLatin1(kSection), VisibilityKey(columns), QString());
    for (const auto& [col, width] : StoredWidths(stored, columns, gridWidth))
        grid.SetColWidth(col, width);
}

}  // namespace FoodItemsColumnWidths
