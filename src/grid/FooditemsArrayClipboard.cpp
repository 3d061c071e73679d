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
#include "data/DBClass.h"
#include "docmodel/FoodRowText.h"
#include "grid/FoodItemsPaste.h"
#include "grid/FoodSelectionList.h"
#include "grid/GridRedrawPause.h"
#include "grid/GridUndoRedo.h"
#include "grid/QuantityCellDecider.h"
#include "nutrition/CalcFunctions.h"
#include "platform/GridModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>

#include <algorithm>

namespace {

const QChar kTab = QLatin1Char('\t');
const QChar kCR = QLatin1Char('\r');
const QString kCRLF = QStringLiteral("\r\n");
constexpr int32_t kMaxCopyRows = 5000;
const QString kNoFoodPasted =
    QStringLiteral("No food was found for these pasted rows; each is kept as pasted (press F2 to edit):");
constexpr int32_t kFirstCopyCol = FoodItemsPaste::kFirstRowsCol;
constexpr int32_t kLastCopyCol = FoodItemsPaste::kLastRowsCol;

QClipboard* SystemClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// The titles of a range of the grid's columns, as its copy begins with them.
bool AreColumnTitles(const FooditemsArray& grid, const QString& titles)
{
    const int32_t count = static_cast<int32_t>(titles.count(QLatin1Char('\t'))) + 1;
    for (int32_t col = 1; col + count - 1 < grid.Grid().Cols(); ++col) {
        if (grid.ClipboardHeaderRow(col, col + count - 1) == titles)
            return true;
    }
    return false;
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
        return FoodItemsPaste::RowsHeader();
    QStringList titles;
    for (int32_t col = firstCol; col <= lastCol; ++col)
        titles.append(ColHeader(col));
    return titles.join(kTab);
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
    for (int32_t row = 1; row < UsedRowCount(); ++row) {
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
    const int32_t used = UsedRowCount();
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

void FooditemsArray::PasteRows(bool withUndo)
{
    QClipboard* clipboard = SystemClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasText())
        return;
    const QString text = FoodItemsPaste::PastedText(
        clipboard->text(), [this](const QString& titles) { return AreColumnTitles(*this, titles); });
    if (text.isEmpty())
        return;
    const int32_t d = FoodItemsPaste::CountRows(text);
    if (d == 0)
        return;
    const bool hasHeader = FoodItemsPaste::HasRowsHeader(text);

    if (EditBoxOpen() && !text.contains(kTab) && d == 1) {
        PasteIntoEditBox(text);
        return;
    }
    if (!EndCellEditLeaving())
        return;
    GridModel& grid = Grid();
    mUnmatchedPastes.clear();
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
        FoodItemsPaste(*mItems).PasteRows(row, text);
        {
            const ScopedCount suppress(mSuppressCount);
            vsFlexArrayFunctions::SelectRange(grid, static_cast<int16_t>(savedRow), kFirstCopyCol,
                                              static_cast<int16_t>(savedRow + d - 1), kLastCopyCol);
        }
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
    FoodItemsPaste::LineHooks hooks;
    hooks.afterFirstCell = [this, db, col](int32_t row) {
        if (col == kFoodCol && db && db->DBClass())
            MatchPastedFood(row);
    };
    hooks.quantity = [this](int32_t row, const QString& pasted) { return PastedQuantity(row, pasted); };
    hooks.columnBeside = [this](int32_t from) {
        const GridModel& grid = Grid();
        int32_t col = from + 1;
        while (col < grid.Cols() && (grid.ColWidth(col) == 0 || grid.ColHidden(col)))
            ++col;
        return col;
    };
    if (FoodItemsPaste(*mItems).PasteLine(target, col, line, hooks))
        ClearFoodCellPicture(target);
}

void FooditemsArray::PasteOverSelection(const QString& text)
{
    GridModel& grid = Grid();
    grid.SetClip(FoodItemsPaste::SanitisedCells(text));
    const int32_t c1 = std::min(grid.Col(), grid.ColSel());
    const int32_t c2 = std::max(grid.Col(), grid.ColSel());
    if (c2 < kFoodCol || c1 > kFoodCol)
        return;
    for (int32_t r = std::min(grid.Row(), grid.RowSel()); r <= std::max(grid.Row(), grid.RowSel()); ++r) {
        grid.SetTextMatrix(r, kFoodIdCol, QString());
        MatchPastedFood(r);
    }
}

// Completion, refusals included: room below the rows, the outline, the
// interview's pass, the recalculation and the cursor back where it was.
void FooditemsArray::FinishPaste(int32_t d, int32_t savedRow, int32_t savedCol)
{
    GridModel& grid = Grid();
    if (grid.Rows() - UsedRowCount() < 20)
        SetRows(grid.Rows() + 20);
    for (int32_t r = grid.Row(); r <= grid.Row() + d && r < grid.Rows(); ++r)
        ClearFoodCellPicture(r);
    UpdateTree(1, -1);
    if (mInterview->Pass() > 4096)
        SetInterviewPass(4096);
    SetDirty(true);
    Q_EMIT GridChanged();
    Refresh2(true, false);
    if (!mUnmatchedPastes.isEmpty()) {
        GlobalX::ShowInfo(kNoFoodPasted + QStringLiteral("\n\n") + mUnmatchedPastes.join(QLatin1Char('\n')));
        mUnmatchedPastes.clear();
    }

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
    MatchPastedFood(row);
}

void FooditemsArray::MatchPastedFood(int32_t row)
{
    GridModel& grid = Grid();
    DBCC* db = DatabaseOf(*this);
    QString name = grid.TextMatrix(row, kFoodCol).trimmed();
    if (!db || !db->DBClass() || name.isEmpty() || !grid.TextMatrix(row, kFoodIdCol).isEmpty())
        return;
    QString key = db->DBClass()->FoodIDFromName(name);
    if (!key.isEmpty()) {
        name = FoodRowText::CellText(db->DBClass()->FoodNameFromId(key, false));
    } else {
        key = SearchFoodByName(name);
        if (!key.isEmpty())
            key = KeyToStore(key, name);
    }
    if (key.isEmpty()) {
        mUnmatchedPastes.append(GlobalX::FormatAt(QStringLiteral("Row @: @"), row, name));
        return;
    }
    if (!name.isEmpty())
        grid.SetTextMatrix(row, kFoodCol, name);
    grid.SetTextMatrix(row, kFoodIdCol, key);
}

QString FooditemsArray::SearchFoodByName(QString& name)
{
    if (!mFoodList || EditBoxOpen())
        return QString();
    // The list as a Food cell opens it, without the rows that make or copy
    // a food: a pasted name takes a food or nothing.
    mFoodList->SetIsShowWizards(false);
    mFoodList->SetIsSetAsAbove(false);
    mFoodList->SetIsSetAsBelow(false);
    mFoodList->SetExcludeDocID(!mDocHost || mDocHost->isnew() ? -1 : mDocHost->docid());
    mFoodList->SetFilter(name);
    mFoodList->CompleteSearch();
    const QString key = mFoodList->ListIndex() > 0 && !mFoodList->IsWizardSelected() ? mFoodList->foodid() : QString();
    if (!key.isEmpty())
        name = FoodRowText::CellText(mFoodList->value().trimmed());
    return key;
}

QString FooditemsArray::KeyToStore(const QString& key, const QString& name)
{
    DBCC* db = HostDatabase();
    if (!key.contains(QLatin1Char(':')) || !db || !db->DBClass() || !db->DBClass()->IsCreateLocalDocsFromFoods())
        return key;
    // A failed copy leaves the row on the data-source food rather than on no food.
    const int32_t local = GetLocalCopyDoc(key, name + QStringLiteral(" *"));
    return local != -1 ? QString::number(local) : key;
}

QString FooditemsArray::PastedQuantity(int32_t row, const QString& pasted)
{
    const QuantityEntry::Context context = Quantities().Context(row);
    QString amount;
    QString unit;
    CalcFunctions::SplitQuantity(pasted, amount, unit);
    // A bare number is a share of a recipe that may hold percentages, else
    // what a typed bare number takes.
    if (unit.isEmpty())
        return pasted.back().isDigit() ? QuantityEntry::Join(pasted, context.isPercentAllowed
                                                                         ? QuantityEntry::kPercent
                                                                         : QuantityEntry::BareNumberMeasure(context))
                                       : pasted;
    // A unit that is the measure it names stays as pasted; one that names a
    // measure otherwise spelt ("medium" for a banana's "medium (7" to 7-7/8"
    // long)", "tablespoon" for "tbsp") takes it, as typed.
    const QuantityEntry::Result result = QuantityEntry::Commit(pasted, QString(), context);
    if (result.action != QuantityEntry::Action::Store || !result.message.isEmpty())
        return pasted;
    QString storedAmount;
    QString measure;
    CalcFunctions::SplitQuantity(result.text, storedAmount, measure);
    return measure.compare(unit.trimmed(), Qt::CaseInsensitive) == 0 ? pasted : result.text;
}
