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
#include <QVariant>

#include <cstdint>
#include <optional>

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

// The whole number the text writes, blanks around it aside; none for
// anything else, a number out of the 32-bit range included.
std::optional<int32_t> WholeNumber(QStringView text);
// The food key cell as a save stores it in FoodID and FoodDSID: "12:345" a
// food of data source 12, "678" a document of this database, each part a
// whole number; Null for any other text. A cell that reads as a key yet
// gives none (":123", "12:", a number past the 32-bit range) is unreadable.
struct StoredFoodKey {
    QVariant foodId;
    QVariant sourceId;
    bool unreadable = false;
};
StoredFoodKey StoreFoodKey(const QString& cell);
// A numeric cell as a whole-number column stores it; Null when it is no
// number or does not fit in 32 bits.
QVariant StoredWholeNumber(const QString& cell);

}  // namespace FoodRowText
