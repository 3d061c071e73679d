/*
 * Turns rows into text of TAB-separated cells and CR-separated rows, and such text back into rows
 * and cells. A copy reads the rows as values and hands them to WholeRowsText or ColumnsText, which
 * both build on CellsText. A paste goes through PastedText first, because CountRows, PastedRows
 * and PastedCells split on CR alone and would not see an LF as a line end. Each pasted cell is
 * cleaned by FoodRowText::CellText after the splitting.
 */
#include "grid/rows/FoodItemsClipboard.h"

#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/VariantConvert.h"
#include "docmodel/FoodRowText.h"
#include "docmodel/OpenDocument.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/FoodItemsSelection.h"
#include "nutrition/CalcFunctions.h"
#include "platform/GridModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

namespace {

const QChar kCellSeparator = QLatin1Char('\t');
const QChar kRowSeparator = QLatin1Char('\r');
const QString kLineEndCRLF = QStringLiteral("\r\n");

// A copy of a range of columns begins with their titles and a CR LF for the
// programs it is pasted into; pasted back here, the titles are no row. A
// first line without a title in it is a row of empty cells.
QString WithoutCopiedTitles(const QString& text, const std::function<bool(const QString&)>& areColumnTitles)
{
    // Only a CR LF marks titles, since ColumnsText writes one after them and a bare CR between
    // rows. The search therefore has to come before PastedText turns the line ends into CR.
    const qsizetype end = text.indexOf(kLineEndCRLF);
    if (end < 0)
        return text;
    const QString titles = text.left(end);
    const int32_t count = static_cast<int32_t>(titles.count(kCellSeparator)) + 1;
    // A copy of one column carries no title, so a line with a single cell is kept as data. A line
    // of separators alone is kept too, as it could otherwise match a run of columns whose titles
    // are empty.
    if (count < 2 || VariantConvert::Trim(QString(titles).remove(kCellSeparator)).isEmpty())
        return text;
    return areColumnTitles(titles) ? text.mid(end + kLineEndCRLF.size()) : text;
}

}  // namespace

// ---- The text formats ------------------------------------------------------------------------------

const QString& FoodItemsClipboard::RowsHeader()
{
    static const QString header = QStringLiteral(
        "FoodID\tReserved1\tWeight\tDay\tMeal\tTime\tReserved2\tReserved2\tFood\tAmount\tReserved3\tFreq\tNote\t"
        "Reserved4\tReserved5");
    return header;
}

bool FoodItemsClipboard::HasRowsHeader(const QString& text)
{
    return text.size() >= RowsHeader().size() && text.startsWith(RowsHeader(), Qt::CaseInsensitive);
}

int32_t FoodItemsClipboard::CountRows(const QString& text)
{
    if (text.isEmpty())
        return 0;
    // "a", CR, "b", CR splits into three parts, the last one empty, and counts as two rows. Only
    // one empty part is dropped, so an empty line before it still counts as a row.
    const QStringList parts = text.split(kRowSeparator);
    int32_t count = static_cast<int32_t>(parts.size());
    if (parts.last().isEmpty())
        --count;
    if (HasRowsHeader(text))
        --count;
    return std::max(count, 0);
}

QString FoodItemsClipboard::WithoutRowsHeader(const QString& text)
{
    // The added 1 steps over the CR behind the header. For a header with nothing after it the
    // position lies past the end, and mid gives an empty text.
    return HasRowsHeader(text) ? text.mid(RowsHeader().size() + 1) : text;
}

QString FoodItemsClipboard::SanitisedCells(const QString& text)
{
    // The text is split before it is cleaned, so CellText gets one cell at a time and never meets
    // the TAB and CR that hold the table together.
    QStringList lines = text.split(kRowSeparator);
    for (QString& line : lines) {
        QStringList cells = line.split(kCellSeparator);
        for (QString& cell : cells)
            cell = FoodRowText::CellText(cell);
        line = cells.join(kCellSeparator);
    }
    return lines.join(kRowSeparator);
}

QString FoodItemsClipboard::PastedText(const QString& clipboardText,
                                       const std::function<bool(const QString& titles)>& areColumnTitles)
{
    QString text = WithoutCopiedTitles(clipboardText, areColumnTitles);
    // CR LF has to go before the single LF: the other way round, "a", CR LF, "b" would become "a",
    // CR, CR, "b" and paste an empty row between the two.
    text.replace(kLineEndCRLF, QString(kRowSeparator));
    text.replace(QLatin1Char('\n'), kRowSeparator);
    while (text.endsWith(kRowSeparator))
        text.chop(1);
    // Trimming serves only the test for white space. The text itself is returned untrimmed,
    // because a leading TAB stands for an empty first cell, and losing it would shift the row one
    // column to the left.
    return text.trimmed().isEmpty() ? QString() : text;
}

QString FoodItemsClipboard::PastedText(const QString& clipboardText, const QStringList& columnTitles)
{
    return PastedText(clipboardText,
                      [&columnTitles](const QString& titles) { return AreColumnTitles(columnTitles, titles); });
}

QStringList FoodItemsClipboard::TitlesOf(const GridModel& cells)
{
    QStringList titles;
    for (int32_t col = 0; col < cells.Cols(); ++col)
        titles.append(cells.TextMatrix(0, col));
    return titles;
}

QString FoodItemsClipboard::ColumnTitles(const QStringList& columnTitles, int32_t first, int32_t last)
{
    QStringList titles;
    // A column beyond the list gives an empty title, so the line still has one title for each
    // column copied.
    for (int32_t col = first; col <= last; ++col)
        titles.append(columnTitles.value(col));
    return titles.join(kCellSeparator);
}

bool FoodItemsClipboard::AreColumnTitles(const QStringList& columnTitles, const QString& titles)
{
    const int32_t count = static_cast<int32_t>(titles.count(kCellSeparator)) + 1;
    const int32_t columns = static_cast<int32_t>(columnTitles.size());
    // Each start whose run still fits is tried: with 18 columns and three titles, columns 1 to 15.
    // The whole line must match exactly, case included; more titles than there are columns from 1
    // on match nothing.
    for (int32_t col = 1; col + count - 1 < columns; ++col) {
        if (ColumnTitles(columnTitles, col, col + count - 1) == titles)
            return true;
    }
    return false;
}

// ---- A row's cells ----------------------------------------------------------------------------------

QString FoodItemsClipboard::CellText(const FoodItemRow& row, int32_t col)
{
    const QString* field = OpenDocument::FieldOf(row, col);
    return field ? *field : QString();
}

void FoodItemsClipboard::SetCellText(FoodItemRow& row, int32_t col, const QString& text)
{
    if (QString* field = OpenDocument::FieldOf(row, col))
        *field = text;
}

// ---- Copying ------------------------------------------------------------------------------------------

QString FoodItemsClipboard::CellsText(const std::vector<FoodItemRow>& rows, int32_t first, int32_t last)
{
    QString text;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Separators stand between rows and cells, not after the last one, so two rows of two
        // cells give "a", TAB, "b", CR, "c", TAB, "d". A column without a field still gets its
        // TAB, which keeps the later cells in place.
        if (i > 0)
            text += kRowSeparator;
        for (int32_t col = first; col <= last; ++col) {
            if (col != first)
                text += kCellSeparator;
            text += CellText(rows[i], col);
        }
    }
    return text;
}

QString FoodItemsClipboard::WholeRowsText(const std::vector<FoodItemRow>& rows)
{
    // PastedRows puts a line's first cell into kFirstRowsCol, so both directions have to use the
    // same column range.
    return RowsHeader() + kRowSeparator + CellsText(rows, kFirstRowsCol, kLastRowsCol);
}

QString FoodItemsClipboard::ColumnsText(const std::vector<FoodItemRow>& rows, int32_t first, int32_t last,
                                        const QStringList& columnTitles)
{
    if (first == last)
        return CellsText(rows, first, last);
    return ColumnTitles(columnTitles, first, last) + kLineEndCRLF + CellsText(rows, first, last);
}

// ---- Pasting ------------------------------------------------------------------------------------------

std::vector<FoodItemRow> FoodItemsClipboard::PastedRows(const QString& text)
{
    // The count fixes the number of rows. A last empty line is still among the split lines but
    // lies beyond the count and makes no row.
    const int32_t count = CountRows(text);
    const QStringList lines = SanitisedCells(WithoutRowsHeader(text)).split(kRowSeparator);
    std::vector<FoodItemRow> rows(static_cast<size_t>(count));
    for (int32_t i = 0; i < count && i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(kCellSeparator);
        // Cell 0 goes to column 4 and cell 13 to column 17; a fifteenth is dropped. A shorter line
        // leaves the remaining fields as a new row has them.
        for (int32_t j = 0; j < cells.size() && kFirstRowsCol + j <= kLastRowsCol; ++j)
            SetCellText(rows[static_cast<size_t>(i)], kFirstRowsCol + j, cells[j]);
    }
    return rows;
}

std::vector<QStringList> FoodItemsClipboard::PastedCells(const QString& text)
{
    std::vector<QStringList> lines;
    // Splitting an empty text still yields one empty part, so the result then holds one line with
    // one empty cell.
    for (const QString& line : text.split(kRowSeparator)) {
        QStringList cells = line.split(kCellSeparator);
        for (QString& cell : cells)
            cell = FoodRowText::CellText(cell);
        lines.push_back(cells);
    }
    return lines;
}

std::optional<FoodItemsClipboard::Line> FoodItemsClipboard::PastedLine(const QString& line)
{
    if (VariantConvert::Trim(line).isEmpty())
        return std::nullopt;
    const QStringList cells = line.split(kCellSeparator);
    Line cellsOfLine;
    cellsOfLine.first = FoodRowText::CellText(cells[0]);
    // "milk" leaves second unset, while "milk" and a TAB set it to the cleaned empty cell, so a
    // caller can tell a missing cell from an empty one. Cells after the second are ignored.
    if (cells.size() > 1)
        cellsOfLine.second = FoodRowText::CellText(cells[1]);
    return cellsOfLine;
}

QString FoodItemsClipboard::PastedQuantity(const QuantityEntry::Context& context, const QString& pasted)
{
    if (pasted.isEmpty())
        return pasted;
    QString amount;
    QString unit;
    CalcFunctions::SplitQuantity(pasted, amount, unit);
    // A bare number is a share of a recipe that may hold percentages, else
    // what a typed bare number takes.
    if (unit.isEmpty())
        return pasted.back().isDigit()
                   ? QuantityEntry::Join(pasted, context.isPercentAllowed ? QuantityEntry::kPercent
                                                                          : QuantityEntry::BareNumberMeasure(context))
                   : pasted;
    // A unit that is the measure it names stays as pasted; one that names a
    // measure otherwise spelt ("medium" for a banana's "medium (7" to 7-7/8"
    // long)", "tablespoon" for "tbsp") takes it, as typed.
    const QuantityEntry::Result result = QuantityEntry::Commit(pasted, QString(), context);
    // The empty second argument says that nothing was chosen from a list. Any outcome other than a
    // store without a message leaves the pasted text alone.
    if (result.action != QuantityEntry::Action::Store || !result.message.isEmpty())
        return pasted;
    QString storedAmount;
    QString measure;
    // The stored text is split again only to compare measures. Case is ignored, so a pasted "2
    // CUP" that resolves to "cup" keeps its capitals.
    CalcFunctions::SplitQuantity(result.text, storedAmount, measure);
    return measure.compare(unit.trimmed(), Qt::CaseInsensitive) == 0 ? pasted : result.text;
}

FoodItemsClipboard::EditedText FoodItemsClipboard::PastedIntoEditor(const QString& current, int32_t start,
                                                                    int32_t length, const QString& pasted)
{
    const QString cell = FoodRowText::CellText(pasted);
    // With "abcdef", start 2, length 3 and a cleaned "XY", the text becomes "abXYf" and the cursor
    // 4. The cursor is counted from the cleaned text, whose length may differ from the pasted
    // one's.
    return {current.left(start) + cell + current.mid(start + length), start + static_cast<int32_t>(cell.size())};
}

// The clipboard text of a copy of the grid's rows.
FoodItemsCopy::Result FoodItemsCopy::OfSelection(const FoodItemsModel& rows, const FoodItemsSelection& selection,
                                                 const QStringList& columnTitles)
{
    Result result;
    const FoodItemsSelection::Range range = selection.CopyRange(rows.UsedRowCount());
    const int32_t count = range.RowCount();
    // The size is checked before any row is read, so a refused selection costs no copying.
    if (count > FoodItemsSelection::kMaxCopyRows) {
        result.ok = false;
        result.error = QStringLiteral("Cannot perform operation");
        result.detail = GlobalX::FormatAt(QStringLiteral("Too many rows selected (@). No more than @ rows can be selected"),
                                          count, FoodItemsSelection::kMaxCopyRows);
        return result;
    }
    const bool wholeRows = selection.CopiesWholeRows(rows.Cells().Cols());
    // The text is assigned only once it is complete, so a KvError on the way leaves it empty
    // beside the message. Other exceptions pass through to the caller.
    try {
        const std::vector<FoodItemRow> copied = Rows(rows, range.firstRow, range.lastRow);
        result.text = wholeRows ? FoodItemsClipboard::WholeRowsText(copied)
                                : FoodItemsClipboard::ColumnsText(copied, range.firstCol, range.lastCol, columnTitles);
    } catch (const KvError& error) {
        result.ok = false;
        result.error = wholeRows ? QStringLiteral("Unable to copy data") : QStringLiteral("UNable to copy data");
        result.detail = error.Description();
    }
    return result;
}

FoodItemsCopy::Result FoodItemsCopy::OfRows(const FoodItemsModel& rows, int32_t first, int32_t last)
{
    Result result;
    try {
        // The row limit of OfSelection is not applied here; the caller's numbers decide how many
        // rows are copied.
        result.text = FoodItemsClipboard::WholeRowsText(Rows(rows, first, last));
    } catch (const KvError& error) {
        result.ok = false;
        result.error = QStringLiteral("Unable to copy data");
        result.detail = error.Description();
    }
    return result;
}

std::vector<FoodItemRow> FoodItemsCopy::Rows(const FoodItemsModel& rows, int32_t first, int32_t last)
{
    std::vector<FoodItemRow> values;
    // Both ends are included and the order is always ascending: first 5 and last 3 give rows 3, 4
    // and 5.
    for (int32_t row = std::min(first, last); row <= std::max(first, last); ++row)
        values.push_back(rows.Row(row));
    return values;
}

// The system clipboard's text, put and checked, and read.
namespace {

QClipboard* SystemClipboard()
{
    // The clipboard belongs to QGuiApplication. With a plain QCoreApplication, or no application
    // object yet, the cast gives null, which Put and Get test for.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

}  // namespace

bool SystemClipboardText::Put(const QString& text, QString& failure)
{
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard) {
        failure = QStringLiteral("There is no clipboard");
        return false;
    }
    clipboard->clear();
    clipboard->setText(text);
    // setText returns no result, so reading the text back is how a refusal is noticed.
    if (clipboard->text() != text) {
        failure = QStringLiteral("The clipboard did not take the text");
        return false;
    }
    return true;
}

QString SystemClipboardText::Get()
{
    const QClipboard* clipboard = SystemClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    // The clipboard may hold something other than text, such as an image; that reads as empty too.
    return data && data->hasText() ? clipboard->text() : QString();
}
