/*
 * Turns clipboard text or copied rows into cells and writes them to the FoodItemsModel. PastedText
 * brings the line ends of clipboard text down to single CRs, the form the row functions split on,
 * with tabs between cells. From there PasteRows inserts new rows and fills them from the left,
 * while PasteLine writes one line's first two cells onto a row that exists.
 */
#include "grid/FoodItemsPaste.h"

#include "core/VariantConvert.h"
#include "core/WER.h"
#include "docmodel/FoodRowText.h"
#include "grid/FoodItemsModel.h"

#include <QStringList>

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
    const qsizetype end = text.indexOf(kLineEndCRLF);
    if (end < 0)
        return text;
    const QString titles = text.left(end);
    const int32_t count = static_cast<int32_t>(titles.count(kCellSeparator)) + 1;
    // A first line with no tab counts as one cell and is kept without asking areColumnTitles, so a
    // single copied cell that happens to read like a title is not lost.
    if (count < 2 || VariantConvert::Trim(QString(titles).remove(kCellSeparator)).isEmpty())
        return text;
    return areColumnTitles(titles) ? text.mid(end + kLineEndCRLF.size()) : text;
}

}  // namespace

// ---- The text formats ------------------------------------------------------------------------------

const QString& FoodItemsPaste::RowsHeader()
{
    static const QString header = QStringLiteral(
        "FoodID\tReserved1\tWeight\tDay\tMeal\tTime\tReserved2\tReserved2\tFood\tAmount\tReserved3\tFreq\tNote\t"
        "Reserved4\tReserved5");
    return header;
}

bool FoodItemsPaste::HasRowsHeader(const QString& text)
{
    return text.size() >= RowsHeader().size() && text.startsWith(RowsHeader(), Qt::CaseInsensitive);
}

int32_t FoodItemsPaste::CountRows(const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QStringList parts = text.split(kRowSeparator);
    int32_t count = static_cast<int32_t>(parts.size());
    // A closing CR leaves an empty last part, which is no row. With H the header, "H\rA\rB\r"
    // splits into 4 parts; the empty end and the header come off, which leaves 2.
    if (parts.last().isEmpty())
        --count;
    if (HasRowsHeader(text))
        --count;
    return std::max(count, 0);
}

QString FoodItemsPaste::WithoutRowsHeader(const QString& text)
{
    // The one extra character is the CR that ends the header line.
    return HasRowsHeader(text) ? text.mid(RowsHeader().size() + 1) : text;
}

QString FoodItemsPaste::SanitisedCells(const QString& text)
{
    // Split down to single cells before cleaning, so that the tabs and CRs that shape the rows
    // never reach CellText.
    QStringList lines = text.split(kRowSeparator);
    for (QString& line : lines) {
        QStringList cells = line.split(kCellSeparator);
        for (QString& cell : cells)
            cell = FoodRowText::CellText(cell);
        line = cells.join(kCellSeparator);
    }
    return lines.join(kRowSeparator);
}

QString FoodItemsPaste::PastedText(const QString& clipboardText,
                                   const std::function<bool(const QString& titles)>& areColumnTitles)
{
    // Has to come before the line ends are changed, as the titles are found by their CR LF.
    QString text = WithoutCopiedTitles(clipboardText, areColumnTitles);
    // CR LF goes first: were the lone LFs replaced before it, each CR LF would turn into two CRs,
    // and an empty row would follow each line.
    text.replace(kLineEndCRLF, QString(kRowSeparator));
    text.replace(QLatin1Char('\n'), kRowSeparator);
    while (text.endsWith(kRowSeparator))
        text.chop(1);
    return text.trimmed().isEmpty() ? QString() : text;
}

// ---- Writing onto the rows -------------------------------------------------------------------------------

void FoodItemsPaste::PasteRows(int32_t row, const QString& text)
{
    const int32_t count = CountRows(text);
    mItems.InsertRows(row, count);
    const QStringList lines = SanitisedCells(WithoutRowsHeader(text)).split(kRowSeparator);
    // count leaves out the empty line after a closing CR, so it bounds the loop along with the
    // number of lines.
    for (int32_t i = 0; i < count && i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(kCellSeparator);
        // Cells beyond the last column of the format are dropped; a short line leaves the rest of
        // its row as inserted.
        for (int32_t j = 0; j < cells.size() && kFirstRowsCol + j <= kLastRowsCol; ++j)
            mItems.SetText(row + i, kFirstRowsCol + j, cells[j]);
    }
}

bool FoodItemsPaste::PasteLine(int32_t row, int32_t col, const QString& line, const LineHooks& hooks)
{
    if (VariantConvert::Trim(line).isEmpty())
        return false;
    WER::Assert(row >= 0 && row < mItems.RowCount(), QStringLiteral("FIA9839892"));
    const QStringList cells = line.split(kCellSeparator);
    // An empty first cell leaves what the row holds, whereas an empty second cell is written below
    // and clears its target.
    if (!cells[0].isEmpty())
        mItems.SetText(row, col, FoodRowText::CellText(cells[0]));
    // Runs before the quantity hook, which can then rely on what this one did to the row.
    if (hooks.afterFirstCell)
        hooks.afterFirstCell(row);
    // A hook that returns col or less means there is no column beside it, and the second cell is
    // dropped.
    const int32_t beside = hooks.columnBeside ? hooks.columnBeside(col) : col + 1;
    if (cells.size() > 1 && col <= FoodItemsModel::kFreqCol && beside > col && beside <= FoodItemsModel::kNoteCol) {
        QString second = FoodRowText::CellText(cells[1]);
        // Beside a food, the quantity is what the same keys typed store.
        const QString quantity = VariantConvert::Trim(second);
        if (col == FoodItemsModel::kFoodCol && !quantity.isEmpty() && hooks.quantity) {
            // A quantity the rules keep keeps its blanks too.
            const QString stored = hooks.quantity(row, quantity);
            if (stored != quantity)
                second = stored;
        }
        mItems.SetText(row, beside, second);
    }
    return true;
}
