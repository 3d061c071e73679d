#pragma once
// What the two readers of product text files share: the brand product
// import of the keyword import and the EAN tool both take files whose cell
// A1 reads "PIF", one product a row from row 3, and both turn product texts
// into plain names by cutting off pack sizes and pack words.

#include "platform/SheetCells.h"

#include <QString>

namespace ProductFileRules {

inline const QString kMarker = QStringLiteral("PIF");
constexpr int kFirstProductRow = 3;

// A1 reads "PIF", blanks and capitals aside.
bool IsProductFile(const SheetCells& cells);
// The last row of the block whose cell in the column holds more than
// blanks; 0 when none does.
int LastRowOf(const SheetCells& cells, int column);
// Why the file is outside its format, naming the row: a product name past
// the rows read, or column A holding text in the row after the last
// product name (the file would be read short). "" when it is well formed.
QString FormatProblem(const SheetCells& cells, int nameColumn, int lastRow);

// A product text file as read and judged.
struct ProductFile {
    SheetCells cells;
    bool isProductFile = false;  // "PIF" in A1
    int lastRow = 0;             // of the names' column
    QString problem;             // why it is outside its format; "" when it is not
};
// Reads the file's block of cells (raising the text reader's error, which
// names the file) and finds its last product and what is wrong with it.
ProductFile Read(const QString& path, int rows, int columns, int nameColumn);

// The product text without what follows "(", "$", "=" or "/", without a
// pack word ("x", "bottle", "can", "cans", "buy", "bag", "bags", "pack",
// "piece", "pieces", "per", "packet", "carton", "din keg", "wooden keg",
// "keg", "tray") that stands after a blank and what follows it, without
// trailing digits and blanks, and without one unit ("LTR", "GX", "GR", "GM",
// "MLT", "LT", "G", "KG", "LITRE", "ML", "L", "EA") that follows a digit,
// "/", "." or blank, with its amount; in lower case with its first letter
// upper case. A text of one word that had no unit is empty when
// singleWordIsEmpty.
QString BaseProductName(const QString& text, bool singleWordIsEmpty);

}  // namespace ProductFileRules
