#pragma once
// What the food lists share of writing and using their rows: the pictures
// of the rows, the generic sort order, one nutrient's three value cells of a
// row, the drag payload of a food, and the nutrient cache's first use.

#include <QPixmap>
#include <QString>

#include <cstdint>

class DBCC;
class GridModel;
class QMimeData;
class QWidget;

namespace FoodListRows {

// Columns of a food list's grid.
constexpr int32_t kColName = 1;
constexpr int32_t kColKey = 3;
constexpr int32_t kColPer100g = 4;
constexpr int32_t kColPerMJ = 5;
constexpr int32_t kColPer100gDW = 6;
// The kinds of row picture: 1 a food, 2 an ingredient, 3 a recipe, 4 a
// data-source food, 5 another document.
constexpr int32_t kRowImageCount = 5;

// The 16 x 16 picture of a kind, 1 to kRowImageCount.
QPixmap FoodRowImage(int32_t number);
// Keeps the selection on the current food row from its name to its last
// value column, as a list box selects whole rows; true when that moved the
// cursor to the name column (whose change then ran the row-change handling
// whole).
bool SelectWholeRow(GridModel& grid);
// Numbers as numbers, before texts; texts without case.
int CompareGeneric(const QString& a, const QString& b);
// Writes the value per 100 g, per MJ and per 100 g dry weight of the
// nutrient for the food key into the row's value cells ("?" when unknown).
void WriteNutrientCells(GridModel& grid, int32_t row, DBCC& dbcc, const QString& key, int32_t nutrient);
// What a drag of a food carries: the database path and the food key under
// "KalorvaneFoodID"; null when the payload cannot carry them.
QMimeData* FoodDragData(const QString& databasePath, const QString& key);
// Drags the payload out of the source, allowing a copy only; nothing
// happens without a payload.
void StartFoodDrag(QWidget* source, QMimeData* data);
// The first search of a detailed list makes sure the database's nutrient
// cache is current. A cancelled rebuild leaves the database's own foods out
// of the list (bit 0x80 of the exclude mask) and stores "CancelFirstUse" as
// False in the section. True when the search must wait for the next tick.
bool PrepareNutrientCache(DBCC& dbcc, const QString& section, int32_t& excludeMask);

}  // namespace FoodListRows
