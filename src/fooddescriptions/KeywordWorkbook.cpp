/*
 * Writes the food descriptions of one keyword as worksheet rows and turns worksheet rows back into
 * descriptions. For reading, SheetToRead picks the sheet, SheetProblem and LastRow judge its
 * extent, and RowReader::Read takes one row at a time. The rows must be given from the top down,
 * because blank term cells are filled from the keyword and terms remembered from earlier rows.
 * Reading and writing share IsMarker, which separates the terms from the cells behind them. What
 * does not fit the format is reported as text and not raised as an error.
 */
#include "fooddescriptions/KeywordWorkbook.h"

#include "core/GlobalX.h"
#include "platform/SheetCells.h"
#include "platform/XlsxReader.h"
#include "platform/XlsxWriter.h"

namespace KeywordWorkbook {

namespace {

const QString kNewMarker = QStringLiteral("$new$");
const QString kDeletedMarker = QStringLiteral("$del$");

// Expects a cell that IsMarker has accepted, so whatever is left at the end begins with "$";
// "$$$", for example, gives Other.
Marker MarkerOf(const QString& cell)
{
    if (GlobalX::SameText(cell, kExportedMarker))
        return Marker::Exported;
    if (GlobalX::SameText(cell, kNewMarker))
        return Marker::New;
    if (GlobalX::SameText(cell, kDeletedMarker))
        return Marker::Deleted;
    return Marker::Other;
}

// Why the row cannot be taken as it stands; "" when it can.
// termB is the term column B gives the name (its own or the one above).
QString RefusalOf(const Row& row, const QString& keyword, const QString& termB)
{
    // Only the first reason found is reported. This one applies to rows that come before any
    // keyword.
    if (keyword.isEmpty())
        return QStringLiteral("no keyword in column A or above it");
    // The marker search starts at C, so a marker in B is caught only here. With the marker in C,
    // column B holds the description and not a term, and termB is merely left from a row above.
    if (row.markerColumn != 3 && IsMarker(termB))
        return QStringLiteral("a marker (\"") + termB + QStringLiteral("\") in the term column B");
    if (row.termCount > kMaxTerms)
        return QStringLiteral("more than 16 terms");
    if (row.extraFlagColumn > 0)
        return QStringLiteral("extra flags: a second marker in column ") + Xlsx::ColumnName(row.extraFlagColumn) +
               QStringLiteral(" after the marker in ") + Xlsx::ColumnName(row.markerColumn);
    return QString();
}

}  // namespace

QString KeywordOfName(const QString& name)
{
    const qsizetype comma = name.indexOf(QLatin1Char(','));
    return comma < 0 ? name : name.left(comma);
}

bool IsSkippedTerm(const QString& term)
{
    static const QStringList skipped{QStringLiteral("fat added"),        QStringLiteral("fat not added"),
                                     QStringLiteral("with added salt"),  QStringLiteral("without added salt"),
                                     QStringLiteral("salt added"),       QStringLiteral("salt not added")};
    return skipped.contains(term, Qt::CaseInsensitive);
}

// The "#" must be the whole cell while "$" need only come first: "#1" is no marker, "$5" is one.
// Nothing is trimmed here, so callers trim where blanks should not count.
bool IsMarker(const QString& cell)
{
    return cell == kExportedMarker || cell.startsWith(QLatin1Char('$'));
}

int SheetToRead(const Xlsx::Workbook& workbook)
{
    for (const int sheet : {3, 2}) {
        // The sheet count is tested first, so no cell is asked of a sheet the workbook lacks.
        if (sheet <= workbook.SheetCount() && !workbook.Cells(sheet, 1, 1).Cell(1, 1).isEmpty())
            return sheet;
    }
    return workbook.SheetCount() >= 1 ? 1 : 0;
}

int LastRow(const SheetCells& cells)
{
    // Going upwards, the first row with text is the last one in use. Blank rows above it stay
    // within the range, and text right of column Y does not count.
    for (int row = kReadRows; row >= 1; --row) {
        for (int column = 1; column <= kLastColumn; ++column) {
            if (!cells.Cell(row, column).isEmpty())
                return row;
        }
    }
    return 0;
}

QString SheetProblem(const SheetCells& cells)
{
    // A sheet that fills column A down to row 2000 is refused even if nothing follows. Only column
    // A is looked at in that row.
    if (!cells.Cell(kReadRows, 1).isEmpty())
        return QStringLiteral("cell A2000 holds text: the sheet may go on past the 2,000 rows read");
    if (cells.LastRowBeyond() > 0)
        return QStringLiteral("the sheet goes on past the 2,000 rows read (to row ") +
               QString::number(cells.LastRowBeyond()) + QLatin1Char(')');
    return QString();
}

Row RowReader::Read(const SheetCells& cells, int r)
{
    Row row;
    row.row = r;
    row.keywordCell = cells.Cell(r, 1).trimmed();
    // Returning before m_keyword and m_terms are touched lets the next row continue from the row
    // above this one.
    if (row.keywordCell.startsWith(QLatin1Char('*'))) {
        row.skipped = true;
        return row;
    }
    // A different keyword drops all remembered terms, so none of them slips into the new keyword's
    // names. Repeating the same keyword keeps them.
    if (!row.keywordCell.isEmpty() && !GlobalX::SameText(row.keywordCell, m_keyword)) {
        m_keyword = row.keywordCell;
        m_terms.fill(QString());
    }
    if (row.keywordCell.contains(QLatin1Char(',')))
        row.commaTexts << row.keywordCell;

    // The marker: the first "#" or "$" cell from C on (C trimmed for this test).
    for (int column = 3; column <= kLastColumn; ++column) {
        const QString cell = column == 3 ? cells.Cell(r, column).trimmed() : cells.Cell(r, column);
        if (IsMarker(cell)) {
            row.markerColumn = column;
            row.marker = MarkerOf(cell);
            break;
        }
    }
    // A marker in T (20) puts the description in S and the terms in B to R. Without a marker the
    // description is in Y and the terms run to X. With a marker in C the loop below does not run
    // and the name is the keyword alone.
    const int lastTerm = row.DescriptionColumn() - 1;
    bool newTerm = false;
    row.name = m_keyword;
    for (int column = 2; column <= lastTerm; ++column) {
        const QString cell = column == 2 ? cells.Cell(r, column).trimmed() : cells.Cell(r, column);
        if (!cell.isEmpty() && !GlobalX::SameText(cell, m_terms[column])) {
            m_terms[column] = cell;
            // Terms further right belonged to the old branch. After milk, full cream, uht, a row
            // with only skim in B gives milk,skim and not milk,skim,uht.
            for (int later = column + 1; later <= kLastColumn; ++later)
                m_terms[later].clear();
            newTerm = true;
        }
        const QString& term = m_terms[column];
        // A skipped term is still remembered and has already cleared the terms to its right; it is
        // only kept out of the name and the count.
        if (term.isEmpty() || IsSkippedTerm(term))
            continue;
        row.name += QLatin1Char(',') + term;
        ++row.termCount;
        if (!cell.isEmpty() && cell.contains(QLatin1Char(',')))
            row.commaTexts << cell;
    }
    // A filled keyword cell is enough, even when it repeats the keyword above.
    row.isNew = !row.keywordCell.isEmpty() || newTerm;
    row.description = cells.Cell(r, row.DescriptionColumn());
    if (row.markerColumn > 0) {
        // A marker in Y (25) makes these reads go as far as column 29, beyond kLastColumn but
        // within the kReadColumns of the block.
        const int m = row.markerColumn;
        row.userId = cells.Cell(r, m + 2).trimmed();
        row.mapTo = cells.Cell(r, m + 3).trimmed();
        row.wholeName = cells.Cell(r, m + 4);
        // Starts at m+2 because an exported row has "$$$" in m+1, which would otherwise count as a
        // second marker.
        for (int column = m + 2; column <= kLastColumn; ++column) {
            if (IsMarker(cells.Cell(r, column))) {
                row.extraFlagColumn = column;
                break;
            }
        }
    }
    // Comes after the terms are filled in, since it needs the count and the term of column B. A
    // refused row has already changed the remembered terms, so the rows below build on it.
    row.refusal = RefusalOf(row, m_keyword, m_terms[2]);
    return row;
}

int WriteSheet(Xlsx::WorkbookWriter& workbook, const QString& keyword, const QList<Description>& descriptions,
               QStringList& refused)
{
    int row = 0;
    QString folderName;
    for (const Description& description : descriptions) {
        if (!GlobalX::SameText(KeywordOfName(description.name), keyword))
            continue;
        const QStringList terms = description.name.split(QLatin1Char(','));
        // A 17th term would land in column Q, beyond the columns A to P kept for terms.
        if (terms.size() > kMaxTerms) {
            refused << description.name + QStringLiteral(": more than 16 terms");
            continue;
        }
        // The keyword is left out of the test because Read never looks for a marker in column A.
        // Terms are trimmed first because Read trims B and C, where " #" would become a marker.
        if (std::any_of(terms.cbegin() + 1, terms.cend(), [](const QString& term) { return IsMarker(term.trimmed()); })) {
            refused << description.name + QStringLiteral(": a term reads as a marker (\"#\" or beginning with \"$\")");
            continue;
        }
        // Taken from the first description written, not the first one given, and repeated on every
        // row.
        if (row == 0)
            folderName = description.folderName;
        // Counted only after both refusals, so descriptions left out leave no blank rows and the
        // final value is the number written.
        ++row;
        for (int i = 0; i < terms.size(); ++i)
            workbook.SetCell(1, row, i + 1, terms[i]);
        workbook.SetCell(1, row, kMarkerColumn, kExportedMarker);
        workbook.SetCell(1, row, kPlaceholderColumn, kPlaceholder);
        workbook.SetCell(1, row, kIdColumn, QString::number(description.id));
        workbook.SetCell(1, row, kMapToColumn, description.mapTo);
        workbook.SetCell(1, row, kNameColumn, description.name);
        workbook.SetCell(1, row, kFolderColumn, folderName);
    }
    workbook.AutoFitColumns(1);
    Xlsx::WorkbookWriter::PageSetup setup;
    setup.landscape = true;
    setup.paperSize = kA4Paper;
    setup.fitToWide = 1;
    setup.fitToTall = 1;
    workbook.SetPageSetup(1, setup);
    return row;
}

QString FileName(const QString& keyword, const QString& doneFolder, const QString& smallFolder)
{
    // The name is cleaned before the folders are searched, so the search uses the name the file
    // would get. "soft drink" gives soft_drink.xlsx, or _soft_drink.xlsx when that file already
    // stands in one of the folders.
    QString name = keyword;
    for (const QChar c : {u':', u'/', u'\\', u' '})
        name.replace(c, QLatin1Char('_'));
    const QString file = name + QStringLiteral(".xlsx");
    const auto inFolder = [&file](const QString& folder) {
        // An empty folder would turn the path into "/" and the file name, a search in the root.
        return !folder.isEmpty() && GlobalX::FileExists(folder + QLatin1Char('/') + file);
    };
    if (inFolder(doneFolder) || inFolder(smallFolder))
        name.prepend(QLatin1Char('_'));
    return name + QStringLiteral(".xlsx");
}

}  // namespace KeywordWorkbook
