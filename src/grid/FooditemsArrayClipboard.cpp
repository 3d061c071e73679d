// The clipboard text of the grid's rows, and cut, copy and paste. Whole rows
// travel under a fixed header line that paste recognises; other copies carry
// their columns' titles, or nothing for a single column. Cells are separated
// by TAB and rows by CR; paste also takes the CR LF and LF that other
// programs end their lines with.

#include "grid/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/ScopedCount.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "docmodel/FoodRowText.h"
#include "grid/GridRedrawPause.h"
#include "grid/GridUndoRedo.h"
#include "platform/GridModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>

#include <algorithm>

namespace {

const QString kHeader = QStringLiteral(
    "FoodID\tReserved1\tWeight\tDay\tMeal\tTime\tReserved2\tReserved2\tFood\tAmount\tReserved3\tFreq\tNote\tReserved4\t"
    "Reserved5");
const QChar kTab = QLatin1Char('\t');
const QChar kCR = QLatin1Char('\r');
const QString kCRLF = QStringLiteral("\r\n");
constexpr int32_t kMaxCopyRows = 5000;
// Whole rows travel as the cells of these columns.
constexpr int32_t kFirstCopyCol = 4;
constexpr int32_t kLastCopyCol = 17;

QClipboard* SystemClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// The text with every cell made safe for a grid cell, TAB and CR kept as the separators.
QString SanitisedCells(const QString& text)
{
    QStringList lines = text.split(kCR);
    for (QString& line : lines) {
        QStringList cells = line.split(kTab);
        for (QString& cell : cells)
            cell = FoodRowText::CellText(cell);
        line = cells.join(kTab);
    }
    return lines.join(kCR);
}

// The grid's copy of a range of columns begins with their titles and a CR LF
// for the programs it is pasted into; pasted back here, the titles are no row.
// A first line without a title in it is a row of empty cells.
QString WithoutColumnTitles(const FooditemsArray& grid, const QString& text)
{
    const qsizetype end = text.indexOf(kCRLF);
    if (end < 0)
        return text;
    const QString titles = text.left(end);
    const int32_t count = static_cast<int32_t>(titles.count(kTab)) + 1;
    if (count < 2 || VariantConvert::Trim(QString(titles).remove(kTab)).isEmpty())
        return text;
    for (int32_t col = 1; col + count - 1 < grid.Grid().Cols(); ++col) {
        if (grid.ClipboardHeaderRow(col, col + count - 1) == titles)
            return text.mid(end + kCRLF.size());
    }
    return text;
}

// The database control of the grid's document; null when there is none.
DBCC* DatabaseOf(const FooditemsArray& grid)
{
    DocumentControl* host = grid.DocHost();
    return host ? dynamic_cast<DBCC*>(host->DB()) : nullptr;
}

}  // namespace

// ---- The text formats --------------------------------------------------------------------------------

QString FooditemsArray::ClipboardHeaderRow(int32_t firstCol, int32_t lastCol) const
{
    if (firstCol == -1)
        return kHeader;
    QStringList titles;
    for (int32_t col = firstCol; col <= lastCol; ++col)
        titles.append(ColHeader(col));
    return titles.join(kTab);
}

bool FooditemsArray::HasClipboardHeader(const QString& text)
{
    return text.size() >= kHeader.size() && text.startsWith(kHeader, Qt::CaseInsensitive);
}

int32_t FooditemsArray::CountClipboardRows(const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QStringList parts = text.split(kCR);
    int32_t count = static_cast<int32_t>(parts.size());
    if (parts.last().isEmpty())
        --count;
    if (HasClipboardHeader(text))
        --count;
    return std::max(count, 0);
}

QString FooditemsArray::StripClipboardHeader(const QString& text)
{
    return HasClipboardHeader(text) ? text.mid(kHeader.size() + 1) : text;
}

void FooditemsArray::PrintTableFormat(int32_t kind)
{
    // The description of the rows as a printed table; nothing prints with it yet.
    const GridModel& grid = Grid();
    const int32_t b = grid.ColWidth(kFoodCol) == 0 ? 0 : 2880;
    const int32_t c = grid.ColWidth(kFreqCol) == 0 ? 0 : 550;
    const QString format = GlobalX::FormatAt(QStringLiteral("<@|>@|<@|<@|<@;"), b, b, b, c, c);
    const QString header =
        kind == 2 ? QStringLiteral("Ingredient|Amount|Measure||Note;") : QStringLiteral("Food|Amount|Measure|Freq|Note;");
    QString lastDay;
    QString label;
    QList<int32_t> dayBreaks;
    for (int32_t row = 1; row < UsedRowCount(false); ++row) {
        const QString day = dayname(row);
        if (!day.isEmpty() && day != lastDay) {
            dayBreaks.append(row);
            lastDay = day;
        }
        const QString meal = MealName(row);
        const QString time = grid.TextMatrix(row, kTimeCol);
        const QString rowLabel = (meal.isEmpty() ? time : meal + QLatin1Char(' ') + time).trimmed();
        if (!rowLabel.isEmpty() && rowLabel != label)
            label = rowLabel;
    }
    Q_UNUSED(format);
    Q_UNUSED(header);
}

bool FooditemsArray::IsRowSelection() const
{
    const GridModel& grid = Grid();
    return std::min(grid.Col(), grid.ColSel()) < 8 && std::max(grid.Col(), grid.ColSel()) > 15;
}

// ---- Copy and cut -------------------------------------------------------------------------------------------

void FooditemsArray::CopyTextToClipboard(const QString& text, bool& ok)
{
    ok = true;
    QClipboard* clipboard = SystemClipboard();
    auto fail = [&](const QString& detail) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to copy to clipboard"), QString(), detail);
        ok = false;
    };
    if (!clipboard) {
        fail(QStringLiteral("There is no clipboard"));
        return;
    }
    clipboard->clear();
    clipboard->setText(text);
    if (clipboard->text() != text)
        fail(QStringLiteral("The clipboard did not take the text"));
}

void FooditemsArray::CopyRows(bool& ok)
{
    ok = true;
    if (EditBoxOpen()) {
        CopyTextToClipboard(mEditCtrl->selectedText(), ok);
        return;
    }
    EndCellEditLeaving();
    const GridModel& grid = Grid();
    const int32_t used = UsedRowCount(false);
    const int32_t r1 = std::min(std::min(grid.Row(), grid.RowSel()), used - 1);
    const int32_t r2 = std::min(std::max(grid.Row(), grid.RowSel()), used - 1);
    const int32_t c1 = std::min(grid.Col(), grid.ColSel());
    const int32_t c2 = std::max(grid.Col(), grid.ColSel());
    const int32_t count = r2 - r1 + 1;
    if (count > kMaxCopyRows) {
        GlobalX::ShowErrorWithDetail(
            QStringLiteral("Cannot perform operation"), QString(),
            GlobalX::FormatAt(QStringLiteral("Too many rows selected (@). No more than @ rows can be selected"), count,
                              kMaxCopyRows));
        ok = false;
        return;
    }
    QString text;
    const bool wholeRows = c2 == grid.Cols() - 1 && c1 < 8;
    try {
        if (wholeRows)
            text = ClipboardHeaderRow(-1, -1) + kCR + grid.RangeText(r1, kFirstCopyCol, r2, kLastCopyCol);
        else if (c1 == c2)
            text = grid.RangeText(r1, c1, r2, c2);
        else
            text = ClipboardHeaderRow(c1, c2) + kCRLF + grid.RangeText(r1, c1, r2, c2);
    } catch (const KvError& error) {
        GlobalX::ShowErrorWithDetail(wholeRows ? QStringLiteral("Unable to copy data") : QStringLiteral("UNable to copy data"),
                                     QString(), error.Description());
        ok = false;
    }
    if (ok)
        CopyTextToClipboard(text, ok);
}

void FooditemsArray::CopyRowsWithHeader(int32_t firstRow, int32_t lastRow, bool& ok)
{
    ok = true;
    QString text;
    try {
        text = Grid().RangeText(firstRow, kFirstCopyCol, lastRow, kLastCopyCol);
    } catch (const KvError&) {
        ok = false;
        return;
    }
    CopyTextToClipboard(ClipboardHeaderRow(-1, -1) + kCR + text, ok);
}

void FooditemsArray::EditCut()
{
    if (!CanCut())
        return;
    const GridModel& grid = Grid();
    int32_t row = -1;
    int32_t col = -1;
    if (vsFlexArrayFunctions::IsSingleCellSelected(grid)) {
        row = grid.Row();
        col = grid.Col();
    } else if (grid.Row() == grid.RowSel()) {
        row = grid.Row();
    }
    UndoRedo().SaveState(Grid(), QStringLiteral("Cut"), row, col);
    bool ok = true;
    CopyRows(ok);
    if (ok)
        DeleteSelection();
}

// ---- Paste ---------------------------------------------------------------------------------------------------------

namespace {

// The clipboard's text as it pastes. Lines end in CR, CR LF or LF, whichever
// program wrote them. Only the line ends after the last row go: the cells keep
// their blanks, and leading tabs and empty lines keep every cell in its column
// and row, so that the grid's own copy pastes back as it was. White space
// alone pastes nothing (empty).
QString PastedText(const FooditemsArray& items, const QString& clipboardText)
{
    QString text = WithoutColumnTitles(items, clipboardText);
    text.replace(kCRLF, QString(kCR));
    text.replace(QLatin1Char('\n'), kCR);
    while (text.endsWith(kCR))
        text.chop(1);
    return text.trimmed().isEmpty() ? QString() : text;
}

}  // namespace

void FooditemsArray::PasteRows(bool withUndo)
{
    QClipboard* clipboard = SystemClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasText())
        return;
    const QString text = PastedText(*this, clipboard->text());
    if (text.isEmpty())
        return;
    const int32_t d = CountClipboardRows(text);
    if (d == 0)
        return;
    const bool hasHeader = HasClipboardHeader(text);

    if (EditBoxOpen() && !text.contains(kTab) && d == 1) {
        PasteIntoEditBox(text);
        return;
    }
    EndCellEditLeaving();
    GridModel& grid = Grid();
    if (withUndo) {
        if (grid.Row() != grid.RowSel() || d > 1 || hasHeader)
            UndoRedo().SaveState(grid, QStringLiteral("Paste"), -1, -1);
        else
            UndoRedo().SaveState(grid, QStringLiteral("Paste"), grid.Row(), -1);
    }
    GridRedrawPause paused(grid);
    int32_t savedRow = 0;
    int32_t savedCol = 0;
    {
        const ScopedCount suppress(mSuppressCount);
        savedRow = grid.Row();
        savedCol = grid.Col();
    }

    if (std::min(grid.Col(), grid.ColSel()) < kDayCol)
        DeleteSelection();

    if (vsFlexArrayFunctions::IsSingleCellSelected(grid))
        PasteAtCell(text, d, hasHeader, savedRow);
    else if (IsRowSelection())
        GlobalX::ShowInfo(QStringLiteral("Cannot paste over the current selection."));
    else if (hasHeader)
        GlobalX::ShowInfo(QStringLiteral("Cannot paste data with a header into a free selection."));
    else
        PasteOverSelection(text);
    FinishPaste(d, savedRow, savedCol);
}

void FooditemsArray::PasteIntoEditBox(const QString& text)
{
    QLineEdit* box = mEditCtrl;
    const QString current = box->text();
    const int32_t start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const int32_t length = static_cast<int32_t>(box->selectedText().size());
    const QString pasted = FoodRowText::CellText(text);
    box->setText(current.left(start) + pasted + current.mid(start + length));
    box->setCursorPosition(start + static_cast<int32_t>(pasted.size()));
}

void FooditemsArray::PasteAtCell(const QString& text, int32_t d, bool hasHeader, int32_t savedRow)
{
    GridModel& grid = Grid();
    const int32_t row = grid.Row();
    const int32_t col = grid.Col();
    if (hasHeader) {
        const bool editable = IsGridEditable();
        SetGridEditable(false);
        // The pasted rows go in as one block at the cursor row.
        mItems->InsertRows(row, d);
        {
            const ScopedCount suppress(mSuppressCount);
            vsFlexArrayFunctions::SelectRange(grid, static_cast<int16_t>(savedRow), kFirstCopyCol,
                                              static_cast<int16_t>(savedRow + d - 1), kLastCopyCol);
        }
        grid.SetClip(SanitisedCells(StripClipboardHeader(text)));
        SetGridEditable(editable);
    } else if (!text.contains(kTab) && d == 1) {
        grid.SetClip(FoodRowText::CellText(text));
        LinkPastedFoodIds();
    } else if (col >= kDescriptionCol && col <= kNoteCol) {
        DBCC* db = DatabaseOf(*this);
        const QStringList lines = text.split(kCR);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const int32_t target = row + static_cast<int32_t>(i);
            mItems->InsertRow(target);
            PasteLine(db, target, col, lines[i]);
        }
    }
}

void FooditemsArray::PasteLine(DBCC* db, int32_t target, int32_t col, const QString& line)
{
    if (VariantConvert::Trim(line).isEmpty())
        return;
    GridModel& grid = Grid();
    const QStringList cells = line.split(kTab);
    WER::Assert(target >= 0 && target < grid.Rows(), QStringLiteral("FIA9839892"));
    if (!cells[0].isEmpty())
        grid.SetTextMatrix(target, col, FoodRowText::CellText(cells[0]));
    if (db && db->DBClass()) {
        const int32_t id = db->docid(grid.TextMatrix(target, kFoodCol));
        if (id != -1)
            grid.SetTextMatrix(target, kFoodIdCol, QString::number(id));
    }
    if (cells.size() > 1 && col <= kFreqCol) {
        QString second = FoodRowText::CellText(cells[1]);
        // A bare number under Food is a share of a recipe of percentages;
        // among weights it takes the measure a typed bare number takes.
        const QString number = VariantConvert::Trim(second);
        if (col == kFoodCol && !number.isEmpty() && number.back().isDigit()) {
            const QuantityEntry::Context context = QuantityContext(target);
            second = QuantityEntry::Join(number, context.isPercentAllowed ? QuantityEntry::kPercent
                                                                          : QuantityEntry::BareNumberMeasure(context));
        }
        WER::Assert(target >= 0 && target < grid.Rows(), QStringLiteral("FIA9839892"));
        grid.SetTextMatrix(target, col + 1, second);
    }
    ClearFoodCellPicture(target);
}

void FooditemsArray::PasteOverSelection(const QString& text)
{
    GridModel& grid = Grid();
    grid.SetClip(SanitisedCells(text));
    const int32_t c1 = std::min(grid.Col(), grid.ColSel());
    const int32_t c2 = std::max(grid.Col(), grid.ColSel());
    if (c2 < kFoodCol || c1 > kFoodCol)
        return;
    for (int32_t r = std::min(grid.Row(), grid.RowSel()); r <= std::max(grid.Row(), grid.RowSel()); ++r)
        grid.SetTextMatrix(r, kFoodIdCol, QString());
}

// Completion, refusals included: room below the rows, the outline, the
// interview's pass, the recalculation and the cursor back where it was.
void FooditemsArray::FinishPaste(int32_t d, int32_t savedRow, int32_t savedCol)
{
    GridModel& grid = Grid();
    if (grid.Rows() - UsedRowCount(false) < 20)
        SetRows(grid.Rows() + 20);
    for (int32_t r = grid.Row(); r <= grid.Row() + d && r < grid.Rows(); ++r)
        ClearFoodCellPicture(r);
    UpdateTree(1, -1);
    if (InterviewPass() > 4096)
        SetInterviewPass(4096);
    SetDirty(true);
    Q_EMIT GridChanged();
    Refresh2(true, false);

    {
        const ScopedCount suppress(mSuppressCount);
        savedRow = std::min(savedRow, grid.Rows() - 1);
        if (savedRow > 0)
            vsFlexArrayFunctions::SelectRange(grid, static_cast<int16_t>(savedRow), static_cast<int16_t>(savedCol),
                                              static_cast<int16_t>(savedRow), static_cast<int16_t>(savedCol));
        grid.SetCol(vsFlexArrayFunctions::NextVisibleCol(grid, static_cast<int16_t>(savedCol - 1)));
    }
}

void FooditemsArray::LinkPastedFoodIds()
{
    GridModel& grid = Grid();
    const int32_t c1 = std::min(grid.Col(), grid.ColSel());
    const int32_t c2 = std::max(grid.Col(), grid.ColSel());
    if (c2 < kFoodCol || c1 > kFoodCol)
        return;
    const int32_t row = grid.Row();
    grid.SetTextMatrix(row, kFoodIdCol, QString());
    DBCC* db = DatabaseOf(*this);
    if (!db || !db->DBClass())
        return;
    const QString key = db->DBClass()->FoodIDFromName(grid.TextMatrix(row, kFoodCol));
    if (!key.isEmpty())
        grid.SetTextMatrix(row, kFoodIdCol, key);
}
