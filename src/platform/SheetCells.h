#pragma once
// A block of a worksheet's cells as text, the way the spreadsheet readers
// hand them over: rows and columns counted from 1 over a fixed extent (a
// reader asks for A1 to AK2000, say). A cell outside the extent, or never
// written, reads "". Rows are kept only as long as their last cell, so a
// wide extent over a short sheet costs little.
//
// Text found in the extent's columns below its last row is not kept, but
// the block remembers the lowest such row: a caller that must not cut a
// sheet short can tell the sheet went on.

#include <QString>

#include <vector>

class SheetCells {
public:
    SheetCells() = default;
    SheetCells(int rows, int columns) : m_rows(rows), m_columns(columns) {}

    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }

    QString Cell(int row, int column) const
    {
        if (row < 1 || column < 1 || row > static_cast<int>(m_cells.size()))
            return QString();
        const std::vector<QString>& cells = m_cells[static_cast<size_t>(row - 1)];
        return column <= static_cast<int>(cells.size()) ? cells[static_cast<size_t>(column - 1)] : QString();
    }

    // Keeps non-empty text inside the extent; below it, notes the row.
    void SetCell(int row, int column, const QString& text)
    {
        if (row < 1 || column < 1 || column > m_columns || text.isEmpty())
            return;
        if (row > m_rows) {
            if (m_lastRowBeyond < row)
                m_lastRowBeyond = row;
            return;
        }
        if (row > static_cast<int>(m_cells.size()))
            m_cells.resize(static_cast<size_t>(row));
        std::vector<QString>& cells = m_cells[static_cast<size_t>(row - 1)];
        if (column > static_cast<int>(cells.size()))
            cells.resize(static_cast<size_t>(column));
        cells[static_cast<size_t>(column - 1)] = text;
    }

    // The last row past the extent that holds text in its columns; 0 when none.
    int LastRowBeyond() const { return m_lastRowBeyond; }

private:
    int m_rows = 0;
    int m_columns = 0;
    int m_lastRowBeyond = 0;
    std::vector<std::vector<QString>> m_cells;
};
