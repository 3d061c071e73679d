#pragma once
// The report as a spreadsheet reads its HTML export: each paragraph one row
// (a line break inside it starting the next), each table row one row, its
// cells from column A on, the text without its marks and entities decoded.
// It reads the HTML the report canvas writes; anything else gives what its
// paragraphs and table cells hold, and limits on rows, columns and text
// keep a damaged file from growing without end.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace ReportHtmlGrid {

// The most rows and columns read, and the longest cell text kept (a
// spreadsheet cell's own limit); what lies beyond is left out.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr int kMaxCellText = 32767;

struct Grid {
    std::vector<QStringList> rows;
    // The cell of a 0-based row and column; "" outside the rows read.
    QString Cell(int row, int column) const;
    int ColumnCount() const;
};

Grid Read(const QByteArray& html);

}  // namespace ReportHtmlGrid
