#pragma once
// The widths the user gave the food-items grid's columns, kept in the
// settings for each set of hidden columns: a food record and a recipe show
// other columns, and each comes back to its own widths. Columns 0 to 15
// make up a set; the Note and nutrient columns fit themselves to what is
// left. No widget: the grid's cells give the columns and take the widths.

#include <QString>

class GridModel;

#include <cstdint>
#include <utility>
#include <vector>

namespace FoodItemsColumnWidths {

// The columns a set of widths holds.
inline constexpr int32_t kColumns = 16;
// The settings section the sets are kept in.
inline const char kSection[] = "FoodItemsGrid";

// A column of the food-items grid as the grid sets it: its width in twips
// and whether it is hidden (a hidden column keeps its width).
struct Column {
    int32_t width = 0;
    bool hidden = false;
};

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
