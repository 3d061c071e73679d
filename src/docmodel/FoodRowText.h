#pragma once
// The text of one food-item row as the document, the food-items grid, the
// clipboard and the imports exchange it: the row's cells joined by tab
// characters (the `Foods` value and clipboard rows). A tab, carriage return
// or line feed inside a cell would split the row or the list of rows, so
// every writer of a cell passes it through CellText first; JoinCells does
// it for a whole row.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace FoodRowText {

// The cell's text with every tab, carriage return and line feed turned
// into a blank.
QString CellText(QStringView cell);
// The cells, each made safe by CellText, joined by tabs.
QString JoinCells(const QStringList& cells);
// Takes the next cell off the front of the row: the text before the first
// tab, leaving the rest after it; the whole row, leaving "", when it holds
// no tab.
QString TakeCell(QStringView& rest);

}  // namespace FoodRowText
