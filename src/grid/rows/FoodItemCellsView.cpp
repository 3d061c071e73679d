/*
 * Mirrors the store into the grid's cells by following the model's signals. Grid row 0 holds the
 * header, so store row n is grid row n + 1, and store column 0 is the first grid column of
 * OpenDocument. Inserts, removals, moves and layout changes are repeated on the grid's rows, after
 * which texts are rewritten where they may differ. ShowAll fills everything at the start, after a
 * reset, and when a layout change cannot be followed.
 */
#include "grid/rows/FoodItemCellsView.h"

#include "docmodel/OpenDocument.h"
#include "grid/rows/GridPauses.h"
#include "platform/GridModel.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int32_t kCellsViewFirstColumn = OpenDocument::kFirstGridColumn;
constexpr int32_t kCellsViewLastColumn = OpenDocument::kFirstGridColumn + OpenDocument::kColumnCount - 1;

}  // namespace

FoodItemCellsView::FoodItemCellsView(OpenDocument& store, GridModel& cells, QObject* parent)
    : QObject(parent), mStore(store), mCells(cells)
{
    connect(&store, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& tl, const QModelIndex& br) {
        ShowRows(tl.row(), br.row(), tl.column() + kCellsViewFirstColumn, br.column() + kCellsViewFirstColumn);
    });
    connect(&store, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientation, int first, int last) {
                if (orientation == Qt::Horizontal)
                    ShowHeader(first + kCellsViewFirstColumn, last + kCellsViewFirstColumn);
            });
    connect(&store, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { RowsInserted(first, last); });
    connect(&store, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { RowsRemoved(first, last); });
    connect(&store, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int first, int last, const QModelIndex&, int before) {
                RowsMoved(first, last, before);
            });
    connect(&store, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { LayoutAboutToChange(); });
    connect(&store, &QAbstractItemModel::layoutChanged, this, [this] { LayoutChanged(); });
    connect(&store, &QAbstractItemModel::modelReset, this, [this] {
        // A new set of rows: nothing of the old rows' look stays.
        GridRedrawPause paused(mCells);
        mCells.Clear();
        // Drops the old data rows, so that ShowAll adds new ones below the header instead of
        // reusing them.
        mCells.SetRows(1);
        ShowAll();
    });
    ShowAll();
}

void FoodItemCellsView::ShowAll()
{
    GridRedrawPause paused(mCells);
    mCells.SetRows(mStore.RowCount() + 1);
    ShowHeader(kCellsViewFirstColumn, kCellsViewLastColumn);
    // An empty store makes the last row -1, and the loop in ShowRows then does nothing.
    ShowRows(0, mStore.RowCount() - 1, kCellsViewFirstColumn, kCellsViewLastColumn);
}

void FoodItemCellsView::ShowRows(int32_t first, int32_t last, int32_t firstColumn, int32_t lastColumn)
{
    // The grid may have fewer columns than the store; cells beyond its last column are not
    // written.
    lastColumn = std::min(lastColumn, mCells.Cols() - 1);
    // Many cells at once: the widget hears of them once.
    std::optional<GridRedrawPause> paused;
    if (last > first)
        paused.emplace(mCells);
    for (int32_t row = first; row <= last; ++row) {
        const FoodItemRow& values = mStore.Row(row);
        for (int32_t col = firstColumn; col <= lastColumn; ++col)
            mCells.SetTextMatrix(row + 1, col, *OpenDocument::FieldOf(values, col));
    }
}

void FoodItemCellsView::ShowHeader(int32_t firstColumn, int32_t lastColumn)
{
    if (mCells.Rows() < 1)
        mCells.SetRows(1);
    lastColumn = std::min(lastColumn, mCells.Cols() - 1);
    for (int32_t col = firstColumn; col <= lastColumn; ++col)
        mCells.SetTextMatrix(0, col, *OpenDocument::FieldOf(mStore.Header(), col));
}

void FoodItemCellsView::RowsInserted(int32_t first, int32_t last)
{
    // The room must be made before the texts are written, or they would land on the rows that are
    // to move down. Store rows 4 to 5 become two grid rows inserted at 5.
    mCells.InsertRows(first + 1, last - first + 1);
    ShowRows(first, last, kCellsViewFirstColumn, kCellsViewLastColumn);
}

void FoodItemCellsView::RowsRemoved(int32_t first, int32_t last)
{
    // The signal comes after the store has dropped the rows, so a removed tail starts exactly at
    // the new count. Taking rows 7 to 9 from ten leaves 7, and the grid keeps 8 with its header.
    if (first == mStore.RowCount()) {
        // The last rows: the grid drops them at once.
        mCells.SetRows(first + 1);
        return;
    }
    // From the bottom up, because each removal shifts the rows below it and would spoil the
    // numbers still to come.
    for (int32_t row = last; row >= first; --row)
        mCells.RemoveItem(row + 1);
}

void FoodItemCellsView::RowsMoved(int32_t first, int32_t last, int32_t before)
{
    // The grid's rows first + 1 ... last + 1 go before grid row before + 1.
    const int32_t lo = std::min(first, before);
    const int32_t hi = std::max(last + 1, before);
    // Lists, for each place in the affected span, the grid row that comes to stand there. Moving
    // store rows 2 to 3 before 6 gives a span from 2 up to 6 and the order 5, 6, 3, 4, applied
    // from grid row 3. Rows outside the span are untouched.
    std::vector<int32_t> order;
    order.reserve(static_cast<size_t>(hi - lo));
    if (before < first) {
        for (int32_t row = first; row <= last; ++row)
            order.push_back(row + 1);
        for (int32_t row = before; row < first; ++row)
            order.push_back(row + 1);
    } else {
        for (int32_t row = last + 1; row < before; ++row)
            order.push_back(row + 1);
        for (int32_t row = first; row <= last; ++row)
            order.push_back(row + 1);
    }
    mCells.ReorderRows(lo + 1, order);
}

// Has to run before the store rearranges itself: the indexes taken here follow their rows, and
// LayoutChanged reads the new places from them.
void FoodItemCellsView::LayoutAboutToChange()
{
    mLayoutRows.clear();
    mLayoutRows.reserve(static_cast<size_t>(mStore.RowCount()));
    for (int32_t row = 0; row < mStore.RowCount(); ++row)
        mLayoutRows.emplace_back(mStore.index(row, 0));
}

void FoodItemCellsView::LayoutChanged()
{
    // Each row's new place, from the index kept on it.
    const int32_t rows = static_cast<int32_t>(mLayoutRows.size());
    std::vector<int32_t> order(static_cast<size_t>(rows), -1);
    bool moved = false;
    for (int32_t row = 0; row < rows; ++row) {
        const int32_t now = mLayoutRows[static_cast<size_t>(row)].row();
        // An index that no longer points into the old range means rows have gone or come, so there
        // is no plain reordering to repeat.
        if (now < 0 || now >= rows) {
            moved = false;
            order.clear();
            break;
        }
        // Indexed by the new place, with the old grid row as value. If rows A, B, C become C, A,
        // B, the order is 3, 1, 2.
        order[static_cast<size_t>(now)] = row + 1;
        moved = moved || now != row;
    }
    mLayoutRows.clear();
    // The order is used just when it covers every row of the store. A place still at -1 was
    // claimed by no old row, and the grid is then refilled by ShowAll.
    if (order.size() == static_cast<size_t>(mStore.RowCount()) &&
        std::find(order.begin(), order.end(), -1) == order.end()) {
        if (moved)
            mCells.ReorderRows(1, order);
        ShowRows(0, mStore.RowCount() - 1, kCellsViewFirstColumn, kCellsViewLastColumn);
        return;
    }
    ShowAll();
}
