// Inserting and deleting rows and the edit commands' queries. Every command
// that changes the grid records its undo step first; after the change the
// outline is rebuilt, the grid marked modified and the rows recalculated.

#include "grid/window/FooditemsArray.h"

#include "controls/vsFlexArrayFunctions.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/ScopedCount.h"
#include "core/WER.h"
#include "grid/editing/FoodItemsRowRemoval.h"
#include "grid/rows/GridPauses.h"
#include "grid/rows/GridUndoRedo.h"
#include "platform/GridModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>

#include <algorithm>
#include <cstdlib>

namespace {

// Without a QGuiApplication instance there is no clipboard to ask, so the answer is false. The
// clipboard may also give no data object at all, hence the null test before hasText.
bool ClipboardHasText()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return false;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

}  // namespace

// ---- Commands ----------------------------------------------------------------------------------

void FooditemsArray::EditCopy()
{
    if (!CanCopy())
        return;
    bool ok = true;
    CopyRows(ok);
}

void FooditemsArray::EditPaste()
{
    if (CanPaste())
        PasteRows(true);
}

void FooditemsArray::EditDelete()
{
    if (!CanDelete())
        return;
    // Must come before SaveState: a false result drops the command while no undo step has been
    // recorded for it.
    if (!EndCellEditLeaving())
        return;
    GridModel& grid = Grid();
    UndoRedo().SaveState(grid, QStringLiteral("Delete"), -1, -1);
    // In an interview, several cells selected across one row stand for the row itself. With Row
    // and RowSel 4, Col 1 and ColSel 3, row 4 goes whole; a single cell or several rows go to
    // DeleteSelection.
    if (grid.Row() == grid.RowSel() && grid.Col() != grid.ColSel() && InInterviewMode())
        DeleteGridRow(grid.Row());
    else
        DeleteSelection();
}

void FooditemsArray::EditDeleteRow()
{
    GridModel& grid = Grid();
    if (!CanDelete() || grid.Row() < 1 || grid.Row() > grid.Rows() - 1)
        return;
    if (!EndCellEditLeaving())
        return;
    UndoRedo().SaveState(grid, QStringLiteral("Delete Row"), -1, -1);
    DeleteSelectedRows();
}

void FooditemsArray::DeleteSelectedRows()
{
    GridModel& grid = Grid();
    // Row and RowSel may come in either order, and the range is clamped to keep the heading row 0.
    // In a grid of 10 rows, Row 5 with RowSel 0 gives rows 1 to 5.
    const int32_t first = std::max(1, std::min(grid.Row(), grid.RowSel()));
    const int32_t last = std::min(grid.Rows() - 1, std::max(grid.Row(), grid.RowSel()));
    // From the bottom up, so that removing a row leaves the numbers of those still to go
    // unchanged.
    for (int32_t row = last; row >= first; --row)
        DeleteGridRow(row);
    const int32_t col = grid.Col() >= 1 ? grid.Col() : FoodItemsModel::kFoodCol;
    {
        const ScopedCount suppress(mSuppressCount);
        // The rows deleted may have been the last ones. With 10 rows and 7 to 9 deleted, 7 remain
        // and the cursor goes to row 6, not 7.
        grid.Select(std::min(first, grid.Rows() - 1), col, std::min(first, grid.Rows() - 1), col);
    }
}

void FooditemsArray::EditInsert()
{
    if (!CanInsert())
        return;
    // Stays set after this insert: AcceptQuickListEntry reads it and calls EditInsert again once
    // an answer is stored.
    mInsertMode = true;
    EndCellEditLeaving();
    InsertRowWithUndo(-1);
}

// Records no undo step and leaves the outline alone, so callers see to both. BeginCellEdit saves
// its own "New row" step before it calls this.
void FooditemsArray::Insert(int32_t row)
{
    GridModel& grid = Grid();
    const int32_t before = grid.Rows();
    mItems->InsertRow(row);
    // The model must have grown by exactly one row, as from 12 to 13. Otherwise the counts are
    // logged and the grid is not marked changed.
    if (grid.Rows() != before + 1) {
        DebugMod::MarkLineText(1, GlobalX::FormatAt(QStringLiteral("RS=@ ROWS=@ ROW=@ .ROW=@ ERR=@"), before,
                                                    grid.Rows(), row, grid.Row(), WER::Terminating()));
        WER::FatalError(QStringLiteral("M878090"), true);
        return;
    }
    ShadeNutrientColumn(-1);
    SetDirty(true);
    Q_EMIT GridChanged();
}

void FooditemsArray::InsertRowWithUndo(int32_t row)
{
    if (!EndCellEditLeaving())
        return;
    GridModel& grid = Grid();
    UndoRedo().SaveState(grid, QStringLiteral("Insert Row"), -1, -1);
    // A negative row means the current one, read only now because ending the edit can itself
    // insert a row.
    Insert(row < 0 ? grid.Row() : row);
    UpdateTree(1, -1);
}

// ---- Queries --------------------------------------------------------------------------------------

bool FooditemsArray::CanEditSelection() const
{
    const GridModel& grid = Grid();
    // Refuses only a selection lying within one column to the right of the note column; one that
    // spans columns passes.
    return !(grid.Col() > FoodItemsModel::kNoteCol && grid.Col() == grid.ColSel());
}

// Asks the widget's own hidden flag, so a box inside a hidden window still counts as open.
bool FooditemsArray::EditBoxOpen() const { return !mEditCtrl->isHidden(); }

bool FooditemsArray::CanCut() const { return !EditBoxOpen() && CanEditSelection(); }

bool FooditemsArray::CanDelete() const { return CanCut(); }

bool FooditemsArray::CanCopy() const { return !EditBoxOpen(); }

bool FooditemsArray::CanPaste() const { return ClipboardHasText() && !EditBoxOpen() && CanEditSelection(); }

bool FooditemsArray::CanInsert() const { return !EditBoxOpen(); }

bool FooditemsArray::CanInsertRow() const { return !EditBoxOpen(); }

bool FooditemsArray::CanDeleteRow() const
{
    const GridModel& grid = Grid();
    // With only the heading row left, Rows is 1 and no row passes.
    return grid.Row() >= 1 && grid.Row() <= grid.Rows() - 1;
}

// ---- Deleting the selection ---------------------------------------------------------------------------

void FooditemsArray::DeleteSelection()
{
    GridModel& grid = Grid();
    if (EditBoxOpen()) {
        // The edit box's selected text only.
        QLineEdit* box = mEditCtrl;
        const QString text = box->text();
        // selectionStart is the left end whichever way the text was selected, while the cursor may
        // stand at either end. With "cd" selected in "abcdef", caret and length are both 2 and
        // "abef" remains.
        const int32_t caret = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        const int32_t length = static_cast<int32_t>(box->selectedText().size());
        box->setText(text.left(caret) + text.mid(caret + length));
        // setText puts the cursor at the end, so it is set back to where the text was cut.
        box->setCursorPosition(caret);
        return;
    }

    GridRedrawPause paused(grid);
    const int32_t row = grid.Row();
    const int32_t col = grid.Col();
    if (grid.ColSel() == grid.Cols() - 1 && col <= FoodItemsModel::kDayCol) {
        // Whole rows.
        WER::Assert(row >= 0, QStringLiteral("FIA82737237"));
        WER::Assert(row < grid.Rows(), QStringLiteral("FIA82737237"));
        SetGridEditable(false);
        // The selection may run upwards: Row 7 with RowSel 4 starts at row 4 and counts 3 + 1 = 4
        // rows. The row returned is the one selected afterwards.
        const int32_t first = FoodItemsRowRemoval(*mItems, *mInterview)
                                  .Remove(GlobalX::MinLong(row, grid.RowSel()), std::abs(row - grid.RowSel()) + 1,
                                          InInterviewMode());
        const int32_t newCol = vsFlexArrayFunctions::NextVisibleCol(grid, static_cast<int16_t>(grid.Col() - 1));
        WER::Assert(newCol >= 0, QStringLiteral("FIA87237324"));
        WER::Assert(newCol < grid.Cols(), QStringLiteral("FIA87237324"));
        WER::Assert(first >= 0, QStringLiteral("FIA8273723723"));
        WER::Assert(first < grid.Rows(), QStringLiteral("FIA8273723733"));
        {
            const ScopedCount suppress(mSuppressCount);
            vsFlexArrayFunctions::SelectRange(grid, static_cast<int16_t>(first), static_cast<int16_t>(newCol),
                                              static_cast<int16_t>(first), static_cast<int16_t>(newCol));
        }
        SetGridEditable(true);
        Refresh2(true, false);
    } else if (grid.RowSel() == row && grid.ColSel() == col) {
        // One cell.
        WER::Assert(grid.RowSel() == row && grid.ColSel() == col, QStringLiteral("FIA7837487"));
        // Cleared here as well as in ClearCurrentCell, which returns at once on the heading row
        // and otherwise also resolves the row's food again.
        mItems->ClearCell(row, col);
        grid.SetCell(GridModel::CellProperty::Data, row, col, row, col, QVariant());
        ClearCurrentCell();
        // There may be fewer composition slots than rows, so the slot is reset only where the row
        // has one.
        if (row < mItems->CompositionCount())
            mItems->CompositionSlot(row) = nullptr;
        Refresh2(true, false);
    }
    UpdateTree(1, -1);
    SetDirty(true);
    Q_EMIT GridChanged();
}
