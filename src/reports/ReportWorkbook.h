#pragma once
// "Publish to Excel": the report's HTML export as a new workbook. Every row
// and column of the export is written (the report's first row its title,
// the second its heading line, row 5 the header row of its table and the
// rows from 6 on the values), and the table block is formatted: an outline
// round it, rules above rows 2 and 5, the table's inside rules, the title
// larger, the heading line bold and the header row bold and wrapped.
// Each column is as wide as the longest text it would otherwise cut (a text
// with an empty cell beside it runs over instead; a wrapped heading needs
// its longest word), and the title's row and the header row are as tall as
// their text.
//
// The block ends at the last row from 6 down whose column B holds text and
// at the last column from C on whose header cell (row 5) holds text.

#include "platform/ReportHtmlGrid.h"

#include <QString>

namespace ReportWorkbook {

// Rows 1-based, columns 0-based (0 is A).
struct Block {
    int lastRow = 5;
    int lastColumn = 1;
};

Block FindBlock(const ReportHtmlGrid::Grid& grid);
// Writes the workbook; false, with the reason, when it could not be.
bool Write(const ReportHtmlGrid::Grid& grid, const QString& path, QString& error);

}  // namespace ReportWorkbook
