#pragma once
// "Publish to Excel": the report's HTML export as a new workbook, laid out
// as the report drew it. The sheet's columns are the edges of every table's
// columns, so that each table's cells stand in their own columns and a cell
// wider than one (a title or a line across the label) spans the columns
// under it; a paragraph spans them all and wraps within them. Each cell
// keeps its text's bold (a bold word among others in a run of rich text),
// size and alignment, a cell drawn on several lines keeps those lines and
// wraps, each table its frame and rules, each row the height it was drawn,
// and each column its width; the sheet prints on the report's paper, fitted
// to one page as the report's PDF is.

#include "platform/ReportHtmlGrid.h"

#include <QString>

#include <vector>

namespace ReportWorkbook {

// The edges of the sheet's columns, points from the left: those of every
// table's columns, edges within a pixel of each other taken as one.
std::vector<double> ColumnEdges(const ReportHtmlGrid::Document& document);
// Writes the workbook; false, with the reason, when it could not be.
bool Write(const ReportHtmlGrid::Document& document, const QString& path, QString& error);

}  // namespace ReportWorkbook
