#pragma once
// A grid of the product panel as the panel counts its cells. The grid
// widget shows its row 0 and column 0 as fixed headers; the panel's grids
// have none (their labels and the NIP's header row are ordinary cells that
// the keyer moves onto), so the widget's header row and column are hidden
// and cell (row, col) here is the widget's (row + 1, col + 1).

#include <QString>
#include <QVariant>

#include <cstdint>

class GridModel;
class GridView;

class PanelGrid
{
public:
    PanelGrid() = default;
    explicit PanelGrid(GridView* view);

    GridView* View() const { return m_view; }
    GridModel& Model() const;

    int32_t Rows() const;
    // The old rows go, with their texts, when the count shrinks.
    void SetRows(int32_t rows);
    int32_t Cols() const;
    void SetCols(int32_t cols);
    void AddRow();

    QString Text(int32_t row, int32_t col) const;
    void SetText(int32_t row, int32_t col, const QString& text);
    QVariant RowData(int32_t row) const;
    void SetRowData(int32_t row, const QVariant& data);
    // A cell with a check box: ticked or not.
    bool IsChecked(int32_t row, int32_t col) const;
    void SetChecked(int32_t row, int32_t col, bool checked);
    void SetBackColor(int32_t row1, int32_t col1, int32_t row2, int32_t col2, int32_t colour);
    void SetAlignment(int32_t row1, int32_t col1, int32_t row2, int32_t col2, int32_t alignment);

    int32_t RowHeight(int32_t row) const;
    void SetRowHeight(int32_t row, int32_t twips);
    int32_t ColWidth(int32_t col) const;
    void SetColWidth(int32_t col, int32_t twips);
    // The column as wide as its widest text.
    void AutoSize(int32_t col);

    // The current cell; -1 before the first row or column.
    int32_t Row() const;
    int32_t Col() const;
    void Select(int32_t row, int32_t col);
    // The heights of all the rows and of the lines between them, in twips.
    int32_t RowsHeight() const;

    // The panel's cell of a widget's row or column.
    static int32_t FromView(int32_t index) { return index - 1; }

private:
    GridView* m_view = nullptr;
};
