#pragma once
// The food-items grid's columns as they are kept: FoodItemsColumnLayout, as a
// document stores them; FoodItemsColumnWidths, the widths the user gave them,
// as the settings keep them.
//
// The food-items grid's column set as a document stores it, with no window:
// the widths value ("FoodGridColWidths", a hidden column's width negative) and
// the names value ("FoodGridColNames"), each led by a spare element, read into
// the widths, hidden flags and titles the window sets and written back from
// what it shows. A value another tool wrote short, or not at all, gives the
// columns it lacks their defaults, so every stored document opens with its
// food and quantity in sight.

#include "grid/rows/FoodItemsModel.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <utility>
#include <vector>

class GridModel;

class FoodItemsColumnLayout
{
public:
    using Column = FoodItemsModel::Column;

    // The narrowest the Food and Quantity columns open, in twips: a few
    // words of a food's name or a measure.
    static constexpr int32_t kMinFoodWidth = 1440;
    // The narrowest a shown column opens whatever width was kept for it: its
    // caption whole (captionWidth, in twips, with the cell's margins), and
    // kMinFoodWidth for the Food and Quantity columns.
    static int32_t OpeningWidthFloor(int32_t col, int32_t captionWidth);

    // The widths value of the columns from the first to the Note column.
    static QVariant WidthsValue(const std::vector<Column>& columns);
    // The names value of the titles from the first column to the Note column.
    static QVariant NamesValue(const QStringList& titles);
    // The names value of the grid's header row.
    static QVariant NamesValue(const GridModel& cells);

    // The columns from the first to the frequency column (indexed by column;
    // the first, the row header, is the window's own) as the stored widths
    // value gives them. The information columns are always hidden; outside an
    // interview the food and quantity columns are always shown.
    static std::vector<Column> StoredColumns(const QVariant& widths, bool interview);
    // The stored widths value set on the grid's columns: the row header at
    // its own width and the nutrient column at nutrientWidth, the columns to
    // the frequency column as StoredColumns reads them, and the nutrient
    // column hidden until a nutrient is chosen.
    static void ApplyStoredWidths(GridModel& cells, const QVariant& widths, bool interview, int32_t nutrientWidth);
    // Each column from the first to the Note column the names value gives a
    // name, with that name.
    static std::vector<std::pair<int32_t, QString>> StoredNames(const QVariant& names);

    // The columns of a grid as designed: every column left aligned, the
    // shown ones at their designed widths and the rest hidden, the day, meal
    // and time merged down their runs, all resizable by the user. The Note
    // column keeps its width and state: the fitting sizes it.
    static void Apply(GridModel& cells);
    // A grid of fewer columns than the Note column ends gets all the
    // columns, the nutrient column hidden.
    static void EnsureNutrientColumn(GridModel& cells);
    // Where the Note column ends, in twips from the grid's left: the shown
    // columns before it and its own width, shown or not.
    static int32_t NoteColumnRight(const GridModel& cells);

    // The Columns menu's show item: a shown column is hidden and its rows'
    // contents discarded (the caller's undo step keeps them); a hidden one
    // shows at least 100 twips wide. True when the column is hidden now.
    static bool ToggleColumn(FoodItemsModel& rows, int32_t col);

    // The widest a column is left by fitting a post-interview document's
    // columns to their contents; 0 for a column the fitting leaves as it is.
    static int32_t ContentWidthLimit(int32_t col);
    // The notes wrap, and their column widens to them, when the shown columns
    // leave the grid this much room.
    static bool NotesWrap(int32_t shownWidth, int32_t clientWidth);
};

// The widths the user gave the food-items grid's columns, kept in the
// settings for each set of hidden columns: a food record and a recipe show
// other columns, and each comes back to its own widths. Columns 0 to 15
// make up a set; the Note and nutrient columns fit themselves to what is
// left. No widget: the grid's cells give the columns and take the widths.
namespace FoodItemsColumnWidths {

// The columns a set of widths holds.
inline constexpr int32_t kColumns = 16;
// The settings section the sets are kept in.
inline const char kSection[] = "FoodItemsGrid";

using Column = FoodItemsModel::Column;

// The settings key of the set: "V" for each column shown, "H" for each hidden.
QString VisibilityKey(const std::vector<Column>& columns);
// The widths as stored: a hidden column's negative.
QString WidthsText(const std::vector<Column>& columns);
// The widths a stored set gives the columns shown now, as (column, width):
// never column 0 or a column of fixed information, never a width wider
// than the grid, and nothing from a damaged set.
std::vector<std::pair<int32_t, int32_t>> StoredWidths(const QString& stored, const std::vector<Column>& columns,
                                                     int32_t gridWidth);

// The grid's first kColumns columns, as they stand.
std::vector<Column> ColumnsOf(const GridModel& grid);
// Keeps the grid's widths in the settings under its set of hidden columns.
void Save(const GridModel& grid);
// The widths kept for the grid's set of hidden columns, on the grid.
void Restore(GridModel& grid, int32_t gridWidth);

}  // namespace FoodItemsColumnWidths
