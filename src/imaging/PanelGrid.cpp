/*
 * Carries the panel's cell numbers to and from the grid widget's model: indexes gain one on the
 * way in, while the counts and the current cell lose one on the way out. The view pointer is the
 * sole state, so texts, row data, colours and sizes live in the model. A default-constructed
 * PanelGrid has no view, and the methods that reach the model need one.
 */
#include "imaging/PanelGrid.h"

#include "core/Win32API.h"
#include "platform/GridView.h"

#include <cmath>

namespace {

using Prop = GridModel::CellProperty;

}  // namespace

PanelGrid::PanelGrid(GridView* view) : m_view(view)
{
    GridModel& grid = Model();
    // Row 0 and column 0 must exist before they can be hidden. A grid that already has rows keeps
    // them: 5 widget rows make Rows() give 4.
    if (grid.Rows() < 1)
        grid.SetRows(1);
    if (grid.Cols() < 1)
        grid.SetCols(1);
    grid.SetRowHidden(0, true);
    grid.SetColHidden(0, true);
}

GridModel& PanelGrid::Model() const { return m_view->Grid(); }

int32_t PanelGrid::Rows() const { return Model().Rows() - 1; }

void PanelGrid::SetRows(int32_t rows)
{
    Model().SetRows(rows + 1);
    // Hidden again after each change of the count, so the header stays out of sight however the
    // model rebuilt its rows.
    Model().SetRowHidden(0, true);
}

int32_t PanelGrid::Cols() const { return Model().Cols() - 1; }

void PanelGrid::SetCols(int32_t cols)
{
    Model().SetCols(cols + 1);
    Model().SetColHidden(0, true);
}

// The -1 goes through unshifted, since it names no row of the panel.
void PanelGrid::AddRow() { Model().InsertRows(-1, 1); }

QString PanelGrid::Text(int32_t row, int32_t col) const { return Model().TextMatrix(row + 1, col + 1); }

void PanelGrid::SetText(int32_t row, int32_t col, const QString& text) { Model().SetTextMatrix(row + 1, col + 1, text); }

QVariant PanelGrid::RowData(int32_t row) const { return Model().RowData(row + 1); }

void PanelGrid::SetRowData(int32_t row, const QVariant& data) { Model().SetRowData(row + 1, data); }

bool PanelGrid::IsChecked(int32_t row, int32_t col) const
{
    return Model().Cell(Prop::Checked, row + 1, col + 1).toInt() == GridModel::Checked;
}

void PanelGrid::SetChecked(int32_t row, int32_t col, bool checked)
{
    Model().SetCell(Prop::Checked, row + 1, col + 1, -1, -1, checked ? GridModel::Checked : GridModel::Unchecked);
}

void PanelGrid::SetBackColor(int32_t row1, int32_t col1, int32_t row2, int32_t col2, int32_t colour)
{
    Model().SetCell(Prop::BackColor, row1 + 1, col1 + 1, row2 + 1, col2 + 1, colour);
}

void PanelGrid::SetAlignment(int32_t row1, int32_t col1, int32_t row2, int32_t col2, int32_t alignment)
{
    Model().SetCell(Prop::Alignment, row1 + 1, col1 + 1, row2 + 1, col2 + 1, alignment);
}

int32_t PanelGrid::RowHeight(int32_t row) const { return Model().RowHeight(row + 1); }
void PanelGrid::SetRowHeight(int32_t row, int32_t twips) { Model().SetRowHeight(row + 1, twips); }
int32_t PanelGrid::ColWidth(int32_t col) const { return Model().ColWidth(col + 1); }
void PanelGrid::SetColWidth(int32_t col, int32_t twips) { Model().SetColWidth(col + 1, twips); }
void PanelGrid::AutoSize(int32_t col) { m_view->AutoSize(col + 1, col + 1); }

int32_t PanelGrid::Row() const { return Model().Row() - 1; }
int32_t PanelGrid::Col() const { return Model().Col() - 1; }

void PanelGrid::Select(int32_t row, int32_t col) { Model().Select(row + 1, col + 1, row + 1, col + 1); }

int32_t PanelGrid::RowsHeight() const
{
    // The line width is rounded once, then added per row: a 1-pixel line at 15 twips a pixel and
    // three rows of 300 twips give 3 * 315 = 945.
    const int32_t line = static_cast<int32_t>(std::lround(Model().GridLineWidth() * Win32API::TwipsPerPixel()));
    int32_t height = 0;
    for (int32_t row = 0; row < Rows(); ++row)
        height += RowHeight(row) + line;
    return height;
}
