// A paste into the food items, from the clipboard's text to the cursor back in place.

#include "grid/rows/FoodItemsPasteCommand.h"

#include "controls/vsFlexArrayFunctions.h"
#include "core/GlobalX.h"
#include "docmodel/FoodRowText.h"
#include "grid/rows/FoodItemsClipboard.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/FoodItemsSelection.h"
#include "grid/rows/GridEditingPause.h"
#include "grid/rows/GridRedrawPause.h"
#include "grid/rows/InterviewRows.h"
#include "platform/GridModel.h"

#include <algorithm>

namespace {

const QChar kTab = QLatin1Char('\t');
const QChar kCR = QLatin1Char('\r');
const QString kNoFoodPasted =
    QStringLiteral("No food was found for these pasted rows; each is kept as pasted (press F2 to edit):");

}  // namespace

// rows is kept by reference and must outlive the command, while the window's callbacks and the
// lookup are moved in and owned.
FoodItemsPasteCommand::FoodItemsPasteCommand(FoodItemsModel& rows, Window window, FoodItemsPaste::FoodLookup lookup)
    : mRows(rows), mWindow(std::move(window)), mLookup(std::move(lookup))
{
}

GridModel& FoodItemsPasteCommand::Cells() const { return mRows.Cells(); }

// The steps depend on their order: the edit ends before the grid is read, the undo step precedes
// the first change, and the cursor is noted before a deletion can move it. Finish needs that noted
// position to put the cursor back.
void FoodItemsPasteCommand::Run(const QString& clipboardText, const QStringList& columnTitles, bool withUndo)
{
    const QString text = FoodItemsClipboard::PastedText(clipboardText, columnTitles);
    if (text.isEmpty())
        return;
    const int32_t lines = FoodItemsClipboard::CountRows(text);
    if (lines == 0)
        return;
    const bool hasHeader = FoodItemsClipboard::HasRowsHeader(text);
    if (mWindow.editorOpen() && !text.contains(kTab) && lines == 1) {
        mWindow.pasteIntoEditor(text);
        return;
    }
    if (!mWindow.endEdit())
        return;
    GridModel& grid = Cells();
    // Starts the list afresh, so that a report names rows of this paste only.
    mUnmatched.clear();
    if (withUndo)
        mWindow.saveUndo(FoodItemsSelection::Of(grid).PasteUndoRow(lines, hasHeader));
    // This scoped object lives until Run returns, so its pause spans the writing and Finish alike.
    const GridRedrawPause paused(grid);
    const int32_t savedRow = grid.Row();
    const int32_t savedCol = grid.Col();

    if (FoodItemsSelection::Of(grid).CoversInformationColumns())
        mWindow.deleteSelection();
    const FoodItemsSelection::Paste target = FoodItemsSelection::Of(grid).PasteTarget(hasHeader);
    if (target == FoodItemsSelection::Paste::AtCell)
        PasteAtCell(text, lines, hasHeader, savedRow);
    else if (target == FoodItemsSelection::Paste::OverSelection)
        PasteOverSelection(text);
    else
        GlobalX::ShowInfo(FoodItemsSelection::Refusal(target));
    Finish(lines, savedRow, savedCol);
}

// Three shapes of text are told apart here: whole rows with a header line, one plain value, and
// lines of cells. The header is tested first, since whole rows go in from their own first column
// whatever column the cursor is in.
void FoodItemsPasteCommand::PasteAtCell(const QString& text, int32_t lines, bool hasHeader, int32_t savedRow)
{
    GridModel& grid = Cells();
    const int32_t row = grid.Row();
    const int32_t col = grid.Col();
    if (hasHeader) {
        const GridEditingPause paused(grid);
        // The pasted rows go in as one block at the cursor row.
        FoodItemsPaste(mRows).PasteRows(row, text);
        mWindow.quietly([&] {
            vsFlexArrayFunctions::SelectRange(grid, static_cast<int16_t>(savedRow), FoodItemsPaste::kFirstRowsCol,
                                              static_cast<int16_t>(savedRow + lines - 1), FoodItemsPaste::kLastRowsCol);
        });
    } else if (!text.contains(kTab) && lines == 1) {
        mRows.SetText(row, col, FoodRowText::CellText(text));
        LinkFoodAtCursor();
    } else if (col >= FoodItemsModel::kDescriptionCol && col <= FoodItemsModel::kNoteCol) {
        // Splitting on CR keeps blank lines as entries, so the index i still matches the line's
        // place in the text and its target row.
        const QStringList pasted = text.split(kCR);
        for (qsizetype i = 0; i < pasted.size(); ++i) {
            const int32_t target = row + static_cast<int32_t>(i);
            mRows.InsertRow(target);
            PasteLine(target, col, pasted[i]);
        }
    }
}

void FoodItemsPasteCommand::PasteLine(int32_t row, int32_t col, const QString& line)
{
    FoodItemsPaste::LineHooks hooks;
    hooks.afterFirstCell = [this, col](int32_t target) {
        if (col == FoodItemsModel::kFoodCol && HasDatabase())
            MatchFood(target);
    };
    hooks.quantity = mWindow.quantity;
    hooks.columnBeside = [this](int32_t from) { return FoodItemsModel::ShownColumnAfter(Cells(), from); };
    // PasteLine returns false for a blank line, and the row's picture is then not touched here.
    if (FoodItemsPaste(mRows).PasteLine(row, col, line, hooks))
        mWindow.clearPicture(row);
}

void FoodItemsPasteCommand::PasteOverSelection(const QString& text)
{
    // Selection and range are taken once, before the writing, so the matching below covers the
    // same rows that were pasted over.
    const FoodItemsSelection selection = FoodItemsSelection::Of(Cells());
    const FoodItemsSelection::Range range = selection.Covered();
    FoodItemsPaste(mRows).PasteOverRange(range.firstRow, range.firstCol, range.lastRow, range.lastCol, text);
    if (!selection.CoversFoodColumn())
        return;
    for (int32_t row = range.firstRow; row <= range.lastRow; ++row) {
        mRows.SetText(row, FoodItemsModel::kFoodIdCol, QString());
        MatchFood(row);
    }
}

// Does for one cell what PasteOverSelection does for a range: the key is emptied first, as a row
// with a key would be passed over. Without a database the row ends with its name and no key.
void FoodItemsPasteCommand::LinkFoodAtCursor()
{
    if (!FoodItemsSelection::Of(Cells()).CoversFoodColumn())
        return;
    const int32_t row = Cells().Row();
    mRows.SetText(row, FoodItemsModel::kFoodIdCol, QString());
    MatchFood(row);
}

void FoodItemsPasteCommand::MatchFood(int32_t row)
{
    if (!HasDatabase())
        return;
    // An empty note means the row was matched or needed no match, so only failures are collected.
    if (const QString note = FoodItemsPaste(mRows).MatchFood(row, mLookup); !note.isEmpty())
        mUnmatched.append(note);
}

// Refusals end here too: room below the rows, the outline, the interview's
// pass, the recalculation and the cursor back where it was.
void FoodItemsPasteCommand::Finish(int32_t lines, int32_t savedRow, int32_t savedCol)
{
    GridModel& grid = Cells();
    // Whenever fewer than 20 spare rows remain, a full 20 are added to the grid's present count,
    // not just the shortfall: 12 spare rows become 32.
    if (grid.Rows() - mRows.UsedRowCount() < kSpareRows)
        mRows.SetRowCount(grid.Rows() + kSpareRows);
    for (int32_t row = grid.Row(); row <= grid.Row() + lines && row < grid.Rows(); ++row)
        mWindow.clearPicture(row);
    mWindow.outline();
    // Pasted rows are asked about again from the detail pass on.
    if (mWindow.pass() > InterviewRows::kPassDetail)
        mWindow.setPass(InterviewRows::kPassDetail);
    mWindow.changed();
    // The names are reported in one message after the rows are recalculated, and the list is
    // emptied so that they are not shown again.
    if (!mUnmatched.isEmpty()) {
        GlobalX::ShowInfo(kNoFoodPasted + QStringLiteral("\n\n") + mUnmatched.join(QLatin1Char('\n')));
        mUnmatched.clear();
    }
    // Run through quietly so that the window does not take this cursor move for the user's own.
    mWindow.quietly([&] {
        const int32_t row = std::min(savedRow, grid.Rows() - 1);
        if (row > 0)
            vsFlexArrayFunctions::SelectRange(grid, static_cast<int16_t>(row), static_cast<int16_t>(savedCol),
                                              static_cast<int16_t>(row), static_cast<int16_t>(savedCol));
        // The search starts one column before the saved one, so that the saved column itself can
        // be the result while it is visible.
        grid.SetCol(vsFlexArrayFunctions::NextVisibleCol(grid, static_cast<int16_t>(savedCol - 1)));
    });
}
