#pragma once
// The food-items grid's column set as a document stores it, with no window:
// the widths value ("FoodGridColWidths", a hidden column's width negative) and
// the names value ("FoodGridColNames"), each led by a spare element, read into
// the widths, hidden flags and titles the window sets and written back from
// what it shows. A value another tool wrote short, or not at all, gives the
// columns it lacks their defaults, so every stored document opens with its
// food and quantity in sight.

#include "grid/FoodItemsColumnWidths.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <utility>
#include <vector>

class FoodItemsModel;
class GridModel;

class FoodItemsColumnLayout
{
public:
    using Column = FoodItemsColumnWidths::Column;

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

    // The first column after col the grid shows (neither hidden nor of no
    // width); the grid's column count when none.
    static int32_t ShownColumnAfter(const GridModel& cells, int32_t col);

    // The widest a column is left by fitting a post-interview document's
    // columns to their contents; 0 for a column the fitting leaves as it is.
    static int32_t ContentWidthLimit(int32_t col);
    // The notes wrap, and their column widens to them, when the shown columns
    // leave the grid this much room.
    static bool NotesWrap(int32_t shownWidth, int32_t clientWidth);
};
