// Cut, copy and paste of the grid's rows: the selection read, the rows'
// clipboard text made and read by FoodItemsClipboard, and the pasted rows
// written as one undo step.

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
#include "docmodel/LocalFoodCopies.h"
#include "grid/FoodItemsClipboard.h"
#include "grid/FoodItemsColumnLayout.h"
#include "grid/FoodItemsPaste.h"
#include "grid/FoodItemsSelection.h"
#include "grid/FoodSelectionList.h"
#include "grid/GridEditingPause.h"
#include "grid/GridRedrawPause.h"
#include "grid/GridUndoRedo.h"
#include "grid/QuantityCellDecider.h"
#include "grid/SystemClipboardText.h"
#include "platform/GridModel.h"

#include <QLineEdit>

#include <algorithm>

namespace {

// Moves food rows between the grid and the system clipboard. Copying takes the selected text while
// the edit box is open, and otherwise the selected rows; cutting saves an undo state, copies, and
// deletes only if the copy succeeded. PasteRows sends the text one of three ways: into the open
// edit box, to the cursor cell or over the selection. Rows pasted into the Food column have their
// food looked up by MatchPastedFood, which gathers its notes in mUnmatchedPastes until FinishPaste
// shows them together.
const QChar kTab = QLatin1Char('\t');
const QChar kCR = QLatin1Char('\r');
const QString kNoFoodPasted =
    QStringLiteral("No food was found for these pasted rows; each is kept as pasted (press F2 to edit):");
constexpr int32_t kFirstCopyCol = FoodItemsClipboard::kFirstRowsCol;
constexpr int32_t kLastCopyCol = FoodItemsClipboard::kLastRowsCol;

// The title of each of the grid's columns.
QStringList ColumnTitles(const FooditemsArray& grid)
{
    // Hidden columns are included, so a title's place in the list is its column number.
    QStringList titles;
    for (int32_t col = 0; col < grid.Grid().Cols(); ++col)
        titles.append(grid.ColHeader(col));
    return titles;
}

// The rows from first to last, in either order, as values.
std::vector<FoodItemRow> RowsOf(const FoodItemsModel& items, int32_t first, int32_t last)
{
    std::vector<FoodItemRow> rows;
    // Works for a selection made upwards too: 5 and 3 give rows 3, 4 and 5.
    for (int32_t row = std::min(first, last); row <= std::max(first, last); ++row)
        rows.push_back(items.Row(row));
    return rows;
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
        return FoodItemsClipboard::RowsHeader();
    return FoodItemsClipboard::ColumnTitles(ColumnTitles(*this), firstCol, lastCol);
}

bool FooditemsArray::IsRowSelection() const { return FoodItemsSelection::Of(Grid()).IsRowSelection(); }

// ---- Copy and cut -------------------------------------------------------------------------------------------

void FooditemsArray::CopyTextToClipboard(const QString& text, bool& ok)
{
    QString failure;
    ok = SystemClipboardText::Put(text, failure);
    if (!ok)
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to copy to clipboard"), QString(), failure);
}

void FooditemsArray::CopyRows(bool& ok)
{
    ok = true;
    if (EditBoxOpen()) {
        CopyTextToClipboard(mEditCtrl->selectedText(), ok);
        return;
    }
    // Ended before the selection is read, since a commit can add a row and change what the cells
    // hold.
    EndCellEditLeaving();
    const FoodItemsSelection selection = FoodItemsSelection::Of(Grid());
    const FoodItemsSelection::Range range = selection.CopyRange(UsedRowCount());
    const int32_t count = range.RowCount();
    // Exactly kMaxCopyRows rows still pass; one more is refused and the clipboard keeps what it
    // had.
    if (count > FoodItemsSelection::kMaxCopyRows) {
        GlobalX::ShowErrorWithDetail(
            QStringLiteral("Cannot perform operation"), QString(),
            GlobalX::FormatAt(QStringLiteral("Too many rows selected (@). No more than @ rows can be selected"), count,
                              FoodItemsSelection::kMaxCopyRows));
        ok = false;
        return;
    }
    QString text;
    const bool wholeRows = selection.CopiesWholeRows(Grid().Cols());
    try {
        const std::vector<FoodItemRow> rows = RowsOf(*mItems, range.firstRow, range.lastRow);
        text = wholeRows ? FoodItemsClipboard::WholeRowsText(rows)
                         : FoodItemsClipboard::ColumnsText(rows, range.firstCol, range.lastCol, ColumnTitles(*this));
    } catch (const KvError& error) {
        // A failure while the text is made leaves the clipboard alone, and through ok it keeps
        // EditCut from deleting rows that were not copied.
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
        text = FoodItemsClipboard::WholeRowsText(RowsOf(*mItems, firstRow, lastRow));
    } catch (const KvError&) {
        ok = false;
        return;
    }
    CopyTextToClipboard(text, ok);
}

void FooditemsArray::EditCut()
{
    if (!CanCut())
        return;
    const GridModel& grid = Grid();
    // -1 stands for no single row or column to note with the undo step. Cell (4, 2) alone gives 4
    // and 2, several cells of row 4 give 4 and -1, and rows 4 to 6 give -1 and -1.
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
    const QString text = FoodItemsClipboard::PastedText(SystemClipboardText::Get(), ColumnTitles(*this));
    if (text.isEmpty())
        return;
    const int32_t d = FoodItemsClipboard::CountRows(text);
    if (d == 0)
        return;
    const bool hasHeader = FoodItemsClipboard::HasRowsHeader(text);

    // One line without a tab, such as 2 cups, goes into the open box. A tab or a second row makes
    // it a paste into the grid, and the edit is ended first.
    if (EditBoxOpen() && !text.contains(kTab) && d == 1) {
        PasteIntoEditBox(text);
        return;
    }
    // An entry that is held stays in its box, and the paste is dropped before an undo state is
    // saved or a row changed.
    if (!EndCellEditLeaving())
        return;
    GridModel& grid = Grid();
    mUnmatchedPastes.clear();
    if (withUndo)
        UndoRedo().SaveState(grid, QStringLiteral("Paste"), FoodItemsSelection::Of(grid).PasteUndoRow(d, hasHeader), -1);
    GridRedrawPause paused(grid);
    int32_t savedRow = 0;
    int32_t savedCol = 0;
    {
        const ScopedCount suppress(mSuppressCount);
        savedRow = grid.Row();
        savedCol = grid.Col();
    }

    if (FoodItemsSelection::Of(grid).CoversInformationColumns())
        DeleteSelection();

    // The selection is read again because the deletion above may have changed it.
    const FoodItemsSelection::Paste target = FoodItemsSelection::Of(grid).PasteTarget(hasHeader);
    if (target == FoodItemsSelection::Paste::AtCell)
        PasteAtCell(text, d, hasHeader, savedRow);
    else if (target == FoodItemsSelection::Paste::OverSelection)
        PasteOverSelection(text);
    else
        GlobalX::ShowInfo(FoodItemsSelection::Refusal(target));
    FinishPaste(d, savedRow, savedCol);
}

void FooditemsArray::PasteIntoEditBox(const QString& text)
{
    QLineEdit* box = mEditCtrl;
    // The cursor can stand at either end of a selection, so its start is asked for: with bc
    // selected in abcd, the start is 1 and the length 2, wherever the cursor is.
    const int32_t start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const FoodItemsClipboard::EditedText edited = FoodItemsClipboard::PastedIntoEditor(
        box->text(), start, static_cast<int32_t>(box->selectedText().size()), text);
    box->setText(edited.text);
    // Set after the text, because setText leaves the cursor at the end.
    box->setCursorPosition(edited.cursor);
}

void FooditemsArray::PasteAtCell(const QString& text, int32_t d, bool hasHeader, int32_t savedRow)
{
    GridModel& grid = Grid();
    const int32_t row = grid.Row();
    const int32_t col = grid.Col();
    // Three shapes of text: rows with the rows header go in as a block, one bare value replaces
    // the cell's text, and the rest are lines pasted from this column on. In the last case a
    // column outside Description to Note takes nothing.
    if (hasHeader) {
        const GridEditingPause paused(grid);
        // The pasted rows go in as one block at the cursor row.
        FoodItemsPaste(*mItems).PasteRows(row, text);
        const ScopedCount suppress(mSuppressCount);
        // The pasted rows are left selected: from row 5, with d at 3, rows 5 to 7.
        vsFlexArrayFunctions::SelectRange(grid, static_cast<int16_t>(savedRow), kFirstCopyCol,
                                          static_cast<int16_t>(savedRow + d - 1), kLastCopyCol);
    } else if (!text.contains(kTab) && d == 1) {
        mItems->SetText(row, col, FoodRowText::CellText(text));
        LinkPastedFoodIds();
    } else if (col >= FoodItemsModel::kDescriptionCol && col <= FoodItemsModel::kNoteCol) {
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
        if (col == FoodItemsModel::kFoodCol && db && db->DBClass())
            MatchPastedFood(row);
    };
    hooks.quantity = [this](int32_t row, const QString& pasted) {
        // The context is taken when the hook is called, so it reflects what the row holds by then.
        return FoodItemsClipboard::PastedQuantity(Quantities().Context(row), pasted);
    };
    hooks.columnBeside = [this](int32_t from) { return FoodItemsColumnLayout::ShownColumnAfter(Grid(), from); };
    if (FoodItemsPaste(*mItems).PasteLine(target, col, line, hooks))
        ClearFoodCellPicture(target);
}

void FooditemsArray::PasteOverSelection(const QString& text)
{
    const FoodItemsSelection selection = FoodItemsSelection::Of(Grid());
    const FoodItemsSelection::Range range = selection.Covered();
    FoodItemsPaste(*mItems).PasteOverRange(range.firstRow, range.firstCol, range.lastRow, range.lastCol, text);
    if (!selection.CoversFoodColumn())
        return;
    for (int32_t r = range.firstRow; r <= range.lastRow; ++r) {
        // The old food id goes first, or a row whose new name finds no food could keep the id of
        // the food it held before.
        mItems->SetText(r, FoodItemsModel::kFoodIdCol, QString());
        MatchPastedFood(r);
    }
}

// Completion, refusals included: room below the rows, the outline, the
// interview's pass, the recalculation and the cursor back where it was.
void FooditemsArray::FinishPaste(int32_t d, int32_t savedRow, int32_t savedCol)
{
    GridModel& grid = Grid();
    // Keeps spare rows below the used ones: with 100 rows and 85 used, 15 are left, so the grid
    // grows to 120.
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
    // Told in one message for the whole paste, after the refresh, and then emptied so that no note
    // is shown twice.
    if (!mUnmatchedPastes.isEmpty()) {
        GlobalX::ShowInfo(kNoFoodPasted + QStringLiteral("\n\n") + mUnmatchedPastes.join(QLatin1Char('\n')));
        mUnmatchedPastes.clear();
    }

    {
        const ScopedCount suppress(mSuppressCount);
        // The grid may have fewer rows than the saved position needs, so the row is limited to the
        // last one. Row 0, the headings, is not selected.
        savedRow = std::min(savedRow, grid.Rows() - 1);
        if (savedRow > 0)
            vsFlexArrayFunctions::SelectRange(grid, static_cast<int16_t>(savedRow), static_cast<int16_t>(savedCol),
                                              static_cast<int16_t>(savedRow), static_cast<int16_t>(savedCol));
        // Searching from savedCol - 1 lets the saved column itself be found when it is visible.
        grid.SetCol(vsFlexArrayFunctions::NextVisibleCol(grid, static_cast<int16_t>(savedCol - 1)));
    }
}

void FooditemsArray::LinkPastedFoodIds()
{
    if (!FoodItemsSelection::Of(Grid()).CoversFoodColumn())
        return;
    const int32_t row = Grid().Row();
    mItems->SetText(row, FoodItemsModel::kFoodIdCol, QString());
    MatchPastedFood(row);
}

void FooditemsArray::MatchPastedFood(int32_t row)
{
    DBCC* db = DatabaseOf(*this);
    // Without a database the row is left as pasted, and no note is added for it.
    if (!db || !db->DBClass())
        return;
    // Holding the shared pointer here keeps the data alive while the lambdas, which capture it by
    // reference, are in use; lookup must not outlive this call.
    const std::shared_ptr<DBClass> data = db->DBClass();
    FoodItemsPaste::FoodLookup lookup;
    lookup.idOfName = [&data](const QString& name) { return data->FoodIDFromName(name); };
    lookup.nameOfId = [&data](const QString& id) { return data->FoodNameFromId(id, false); };
    lookup.search = [this](QString& name) { return SearchFoodByName(name); };
    lookup.keyToStore = [this](const QString& key, const QString& name) { return KeyToStore(key, name); };
    if (const QString note = FoodItemsPaste(*mItems).MatchFood(row, lookup); !note.isEmpty())
        mUnmatchedPastes.append(note);
}

QString FooditemsArray::SearchFoodByName(QString& name)
{
    // The list also serves the cell editor, so it is not filtered anew while the box is open. An
    // empty key means that no food was found.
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
    // Row 0 of the list and the wizard rows do not count as a food found. The name is rewritten
    // only on a hit, so after a miss it still reads as it was passed in.
    const QString key = mFoodList->ListIndex() > 0 && !mFoodList->IsWizardSelected() ? mFoodList->foodid() : QString();
    if (!key.isEmpty())
        name = FoodRowText::CellText(mFoodList->value().trimmed());
    return key;
}

QString FooditemsArray::KeyToStore(const QString& key, const QString& name)
{
    // Without a database control there is nowhere to look for a local copy, and the key is stored
    // as it is.
    DBCC* db = HostDatabase();
    return db ? LocalFoodCopies(*db).KeyToStore(key, name) : key;
}
