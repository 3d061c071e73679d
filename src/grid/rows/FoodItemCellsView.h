#pragma once
// The grid's cells of columns 2 to 17 as a view of the open document's
// rows: it follows the rows' table model the way a Qt view follows its
// model (changed cells, rows inserted, removed, moved or sorted, the whole
// model reset) and is the only writer of those cells. Store row r is grid
// row r + 1; the header row is grid row 0. Formats, row data and outline
// state move with their rows; a reset starts the grid afresh, as a new
// model does.

#include <QObject>
#include <QPersistentModelIndex>

#include <cstdint>
#include <vector>

class GridModel;
class OpenDocument;

class FoodItemCellsView : public QObject
{
    Q_OBJECT
public:
    // Shows the store's rows in the cells at once.
    FoodItemCellsView(OpenDocument& store, GridModel& cells, QObject* parent = nullptr);

    // Writes every row again from the store.
    void ShowAll();

private:
    void ShowRows(int32_t first, int32_t last, int32_t firstColumn, int32_t lastColumn);
    void ShowHeader(int32_t firstColumn, int32_t lastColumn);
    void RowsInserted(int32_t first, int32_t last);
    void RowsRemoved(int32_t first, int32_t last);
    void RowsMoved(int32_t first, int32_t last, int32_t before);
    void LayoutAboutToChange();
    void LayoutChanged();

    OpenDocument& mStore;
    GridModel& mCells;
    // Column 0 of every row while the store reorders them.
    std::vector<QPersistentModelIndex> mLayoutRows;
};
