#pragma once
// The keyword workbook: the food descriptions of one interview keyword
// carried through a spreadsheet. A description's name is a term path
// (milk,full cream,uht); its row holds one term a cell from column A (the
// keyword), and right of the terms a marker cell and the cells that say
// who the description is in the database.
//
// Written (one workbook a keyword, the rows on the first of three sheets):
// the terms in A to P, "#" in T, "$$$" in U, the document's ID in V, its
// MapTo in W, its whole name in X and the folder of the first description
// in Y. Read (from any program's workbook) by the rules of RowReader, which
// also allow an outline: a blank term cell repeats the term above.
//
// A row outside the format is never guessed at: RowReader names what is
// wrong (a second marker after the first, more than 16 terms, a marker in a
// term column, no keyword) and the import leaves the row out.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class SheetCells;

namespace Xlsx {
class Workbook;
class WorkbookWriter;
}  // namespace Xlsx

namespace KeywordWorkbook {

// The block the import reads, A1 to AK2000; only A to Y mean anything.
constexpr int kReadRows = 2000;
constexpr int kReadColumns = 37;
constexpr int kLastColumn = 25;
// A description has at most this many terms, its keyword counted (A to P).
constexpr int kMaxTerms = 16;
// The exported row's cells right of the terms: T to Y.
constexpr int kMarkerColumn = 20;
constexpr int kPlaceholderColumn = 21;
constexpr int kIdColumn = 22;
constexpr int kMapToColumn = 23;
constexpr int kNameColumn = 24;
constexpr int kFolderColumn = 25;
inline const QString kExportedMarker = QStringLiteral("#");
inline const QString kPlaceholder = QStringLiteral("$$$");
// The sheets of an exported workbook: the rows on the first, as the rule of
// SheetToRead expects.
constexpr int kExportSheets = 3;
constexpr int kA4Paper = 9;

// The text before the first comma of a description's name, or the name.
QString KeywordOfName(const QString& name);
// "fat added", "fat not added", "with added salt", "without added salt",
// "salt added", "salt not added", whole and in any capitals: terms that
// stay out of a description's name.
bool IsSkippedTerm(const QString& term);
// "#" or a text beginning with "$".
bool IsMarker(const QString& cell);

// The sheet the import reads: the third when its A1 holds text, else the
// second when its A1 does, else the first (of the sheets the workbook has;
// 0 when it has none).
int SheetToRead(const Xlsx::Workbook& workbook);
// The last row, from row 2000 up, with text in A to Y; 0 for an empty sheet.
int LastRow(const SheetCells& cells);
// Why a sheet cannot be read whole: text in A2000 or below row 2000, where
// the import would cut it short; "" when it can.
QString SheetProblem(const SheetCells& cells);

enum class Marker {
    None,      // no marker in C to Y: Y is the description
    Exported,  // "#"
    New,       // "$new$"
    Deleted,   // "$del$": the row is passed over
    Other,     // any other text beginning with "$"
};

// One row as the import takes it.
struct Row {
    int row = 0;
    // Column A begins with "*": the row is read no further and changes nothing.
    bool skipped = false;
    QString keywordCell;  // A, trimmed
    QString name;         // the keyword and the row's terms, joined by commas
    int termCount = 1;    // the terms of the name, its keyword counted
    Marker marker = Marker::None;
    int markerColumn = 0;  // m; 0 when the row has none
    QString description;   // column m-1 (Y without a marker)
    QString userId;        // m+2, trimmed
    QString mapTo;         // m+3, trimmed
    QString wholeName;     // m+4: read, not used
    // The keyword cell is new or a term cell brought a new term.
    bool isNew = false;
    // The keyword cell and this row's own term cells that go into the name
    // and hold a comma.
    QStringList commaTexts;
    // The column of the first "#" or "$" cell in m+2 to Y; 0 when none.
    int extraFlagColumn = 0;
    // Why the row is outside the format; "" when it is not.
    QString refusal;

    // The description column (the number the check reports with "extra flags").
    int DescriptionColumn() const { return markerColumn > 0 ? markerColumn - 1 : kLastColumn; }
    // A description the import makes when missing: every marker but "$del$".
    bool Creates() const { return !skipped && marker != Marker::Deleted; }
    // "#" and "$new$" bring their description, user id and mapping along.
    bool BringsValues() const { return marker == Marker::Exported || marker == Marker::New; }
};

// Reads the rows of one sheet in order, carrying the keyword and the terms
// of the rows above into the next.
class RowReader {
public:
    Row Read(const SheetCells& cells, int row);

private:
    QString m_keyword;
    // The remembered term of each column, B (2) to Y (25).
    std::array<QString, kLastColumn + 1> m_terms;
};

// One description written to a workbook.
struct Description {
    int32_t id = 0;
    QString name;
    QString mapTo;
    QString folderName;
};

// Writes the descriptions of the keyword (in the order given) to the first
// sheet, fits the columns and sets the page (one page by one, landscape,
// A4). A description outside the format (more than 16 terms, a term that
// reads as a marker) is left out and named in refused with the reason.
// The number of rows written.
int WriteSheet(Xlsx::WorkbookWriter& workbook, const QString& keyword, const QList<Description>& descriptions,
               QStringList& refused);
// The keyword with ":", "/", "\" and blanks as "_", "_" in front when a
// workbook of that name stands in either review folder (an empty folder is
// not looked in), and ".xlsx".
QString FileName(const QString& keyword, const QString& doneFolder, const QString& smallFolder);

}  // namespace KeywordWorkbook
