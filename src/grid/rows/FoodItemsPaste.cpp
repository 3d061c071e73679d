/*
 * Carries a paste from the clipboard's text to the finished rows. FoodItemsPasteCommand::Run
 * cleans the text, settles any open edit, saves the undo step and picks a target; the cell or
 * selection branch then writes through FoodItemsPaste, which touches only the rows' model. Food
 * names are matched to keys along the way, and names without a match gather in mUnmatched until
 * Finish reports them. Finish also runs after a refused target, so the grid is refreshed and the
 * cursor put back in either case.
 */
#include "grid/rows/FoodItemsPaste.h"

#include "controls/vsFlexArrayFunctions.h"
#include "core/GlobalX.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "docmodel/FoodRowText.h"
#include "grid/rows/FoodItemsClipboard.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/FoodItemsSelection.h"
#include "grid/rows/GridPauses.h"
#include "grid/rows/InterviewRows.h"
#include "platform/GridModel.h"

#include <algorithm>

// The rows are opened in one insertion before any is filled, so what stood at row moves below the
// whole block: three rows pasted at 5 fill 5 to 7, and the old row 5 becomes row 8.
void FoodItemsPaste::PasteRows(int32_t row, const QString& text)
{
    const std::vector<FoodItemRow> rows = FoodItemsClipboard::PastedRows(text);
    const int32_t count = static_cast<int32_t>(rows.size());
    mItems.InsertRows(row, count);
    for (int32_t i = 0; i < count; ++i)
        mItems.SetRow(row + i, rows[static_cast<size_t>(i)]);
}

// The order matters: the first cell is written, then afterFirstCell can give the row its food, and
// only then is the quantity hook asked about that row. Each hook may be left unset.
bool FoodItemsPaste::PasteLine(int32_t row, int32_t col, const QString& line, const LineHooks& hooks)
{
    const std::optional<FoodItemsClipboard::Line> cells = FoodItemsClipboard::PastedLine(line);
    if (!cells)
        return false;
    WER::Assert(row >= 0 && row < mItems.RowCount(), QStringLiteral("FIA9839892"));
    if (!cells->first.isEmpty())
        mItems.SetText(row, col, cells->first);
    if (hooks.afterFirstCell)
        hooks.afterFirstCell(row);
    const int32_t beside = hooks.columnBeside ? hooks.columnBeside(col) : col + 1;
    // The test beside > col turns away an answer that does not lie to the right, so the second
    // cell cannot overwrite the first or a column before it.
    if (cells->second && col <= FoodItemsModel::kFreqCol && beside > col && beside <= FoodItemsModel::kNoteCol) {
        QString second = *cells->second;
        // Beside a food, the quantity is what the same keys typed store.
        const QString quantity = VariantConvert::Trim(second);
        if (col == FoodItemsModel::kFoodCol && !quantity.isEmpty() && hooks.quantity) {
            // A quantity the rules keep keeps its blanks too.
            const QString stored = hooks.quantity(row, quantity);
            // The hook sees the trimmed text. If it returns " 2 cups " trimmed to "2 cups"
            // unchanged, the cell keeps the outer blanks; if it returns anything else, that result
            // is stored instead.
            if (stored != quantity)
                second = stored;
        }
        mItems.SetText(row, beside, second);
    }
    return true;
}

void FoodItemsPaste::PasteOverRange(int32_t top, int32_t left, int32_t bottom, int32_t right, const QString& text)
{
    const std::vector<QStringList> lines = FoodItemsClipboard::PastedCells(text);
    // For rows 3 to 4 and columns 2 to 3, a text of three lines with three cells each writes two
    // cells on each of two rows: line index 2 would land on row 5, past bottom, and ends the loop.
    // Cells the text does not reach keep their content.
    for (size_t i = 0; i < lines.size() && top + static_cast<int32_t>(i) <= bottom; ++i) {
        const QStringList& cells = lines[i];
        for (qsizetype j = 0; j < cells.size() && left + j <= right; ++j)
            mItems.SetText(top + static_cast<int32_t>(i), left + static_cast<int32_t>(j), cells[j]);
    }
}

// A row that already has a key is left alone, so a caller that wants a fresh match must empty the
// key first. The lookup's functions are called without a test, so all four must be set.
QString FoodItemsPaste::MatchFood(int32_t row, const FoodLookup& lookup)
{
    QString name = mItems.Food(row);
    if (name.isEmpty() || !mItems.FoodKey(row).isEmpty())
        return QString();
    QString key = lookup.idOfName(name);
    if (!key.isEmpty()) {
        // An exact match takes over the database's own name, so the row shows that spelling and
        // not the pasted one.
        name = FoodRowText::CellText(lookup.nameOfId(key));
    } else {
        // search takes name by reference and may replace it, so keyToStore and the Food cell below
        // see the list's name.
        key = lookup.search(name);
        if (!key.isEmpty())
            key = lookup.keyToStore(key, name);
    }
    // Nothing has been written to the row by this point, so a failed match leaves its food text as
    // it was.
    if (key.isEmpty())
        return GlobalX::FormatAt(QStringLiteral("Row @: @"), row, name);
    if (!name.isEmpty())
        mItems.SetText(row, FoodItemsModel::kFoodCol, name);
    mItems.SetText(row, FoodItemsModel::kFoodIdCol, key);
    return QString();
}

// A paste into the food items, from the clipboard's text to the cursor back in place.
namespace {

const QChar kTab = QLatin1Char('\t');
const QChar kCR = QLatin1Char('\r');
const QString kNoFoodPasted =
    QStringLiteral("No food was found for these pasted rows; each is kept as pasted (press F2 to edit):");

}  // namespace

FoodItemsPasteCommand::FoodItemsPasteCommand(FoodItemsModel& rows, Window window, FoodItemsPaste::FoodLookup lookup)
    : mRows(rows), mWindow(std::move(window)), mLookup(std::move(lookup))
{
}

GridModel& FoodItemsPasteCommand::Cells() const { return mRows.Cells(); }

// Text that holds no rows, text that goes into the open editor and an edit that refuses to end all
// return before the undo step, so none of them saves one or reaches Finish.
void FoodItemsPasteCommand::Run(const QString& clipboardText, const QStringList& columnTitles, bool withUndo)
{
    const QString text = FoodItemsClipboard::PastedText(clipboardText, columnTitles);
    if (text.isEmpty())
        return;
    const int32_t lines = FoodItemsClipboard::CountRows(text);
    if (lines == 0)
        return;
    const bool hasHeader = FoodItemsClipboard::HasRowsHeader(text);
    // Only a single line without tabs fits the in-cell editor; anything larger has to end the edit
    // and go to the grid.
    if (mWindow.editorOpen() && !text.contains(kTab) && lines == 1) {
        mWindow.pasteIntoEditor(text);
        return;
    }
    if (!mWindow.endEdit())
        return;
    GridModel& grid = Cells();
    mUnmatched.clear();
    // Saved ahead of deleteSelection, so that the undo step also holds what the deletion removes.
    if (withUndo)
        mWindow.saveUndo(FoodItemsSelection::Of(grid).PasteUndoRow(lines, hasHeader));
    const GridRedrawPause paused(grid);
    const int32_t savedRow = grid.Row();
    const int32_t savedCol = grid.Col();

    if (FoodItemsSelection::Of(grid).CoversInformationColumns())
        mWindow.deleteSelection();
    // The selection is read again here, because deleteSelection may have changed it since the test
    // above.
    const FoodItemsSelection::Paste target = FoodItemsSelection::Of(grid).PasteTarget(hasHeader);
    if (target == FoodItemsSelection::Paste::AtCell)
        PasteAtCell(text, lines, hasHeader, savedRow);
    else if (target == FoodItemsSelection::Paste::OverSelection)
        PasteOverSelection(text);
    else
        GlobalX::ShowInfo(FoodItemsSelection::Refusal(target));
    Finish(lines, savedRow, savedCol);
}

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
        // A lone value replaces the cursor cell in place and inserts no row, unlike the two other
        // branches.
        mRows.SetText(row, col, FoodRowText::CellText(text));
        LinkFoodAtCursor();
    } else if (col >= FoodItemsModel::kDescriptionCol && col <= FoodItemsModel::kNoteCol) {
        const QStringList pasted = text.split(kCR);
        for (qsizetype i = 0; i < pasted.size(); ++i) {
            const int32_t target = row + static_cast<int32_t>(i);
            // Each line opens its own row just before it is written, which keeps the lines in
            // order: from row 5, three lines land on 5, 6 and 7. A blank line still leaves its
            // empty row.
            mRows.InsertRow(target);
            PasteLine(target, col, pasted[i]);
        }
    }
}

void FoodItemsPasteCommand::PasteLine(int32_t row, int32_t col, const QString& line)
{
    // The hooks tie the model-only PasteLine to the window: matching runs only for a paste that
    // starts in the Food column, and hidden columns are skipped when the second cell is placed.
    FoodItemsPaste::LineHooks hooks;
    hooks.afterFirstCell = [this, col](int32_t target) {
        if (col == FoodItemsModel::kFoodCol && HasDatabase())
            MatchFood(target);
    };
    hooks.quantity = mWindow.quantity;
    hooks.columnBeside = [this](int32_t from) { return FoodItemsModel::ShownColumnAfter(Cells(), from); };
    if (FoodItemsPaste(mRows).PasteLine(row, col, line, hooks))
        mWindow.clearPicture(row);
}

void FoodItemsPasteCommand::PasteOverSelection(const QString& text)
{
    const FoodItemsSelection selection = FoodItemsSelection::Of(Cells());
    const FoodItemsSelection::Range range = selection.Covered();
    FoodItemsPaste(mRows).PasteOverRange(range.firstRow, range.firstCol, range.lastRow, range.lastCol, text);
    if (!selection.CoversFoodColumn())
        return;
    for (int32_t row = range.firstRow; row <= range.lastRow; ++row) {
        // Emptying the old key is what lets MatchFood look at the row, and it keeps a new name
        // from staying linked to the previous food.
        mRows.SetText(row, FoodItemsModel::kFoodIdCol, QString());
        MatchFood(row);
    }
}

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
    if (const QString note = FoodItemsPaste(mRows).MatchFood(row, mLookup); !note.isEmpty())
        mUnmatched.append(note);
}

// Refusals end here too: room below the rows, the outline, the interview's
// pass, the recalculation and the cursor back where it was.
void FoodItemsPasteCommand::Finish(int32_t lines, int32_t savedRow, int32_t savedCol)
{
    GridModel& grid = Cells();
    // With 50 rows of which 35 are used, only 15 are spare, so the grid grows to 70.
    if (grid.Rows() - mRows.UsedRowCount() < kSpareRows)
        mRows.SetRowCount(grid.Rows() + kSpareRows);
    for (int32_t row = grid.Row(); row <= grid.Row() + lines && row < grid.Rows(); ++row)
        mWindow.clearPicture(row);
    mWindow.outline();
    // Pasted rows are asked about again from the detail pass on.
    if (mWindow.pass() > InterviewRows::kPassDetail)
        mWindow.setPass(InterviewRows::kPassDetail);
    mWindow.changed();
    if (!mUnmatched.isEmpty()) {
        GlobalX::ShowInfo(kNoFoodPasted + QStringLiteral("\n\n") + mUnmatched.join(QLatin1Char('\n')));
        mUnmatched.clear();
    }
    mWindow.quietly([&] {
        // The row is capped because the grid may now be shorter than the saved position, and row
        // 0, the header, is never selected.
        const int32_t row = std::min(savedRow, grid.Rows() - 1);
        if (row > 0)
            vsFlexArrayFunctions::SelectRange(grid, static_cast<int16_t>(row), static_cast<int16_t>(savedCol),
                                              static_cast<int16_t>(row), static_cast<int16_t>(savedCol));
        grid.SetCol(vsFlexArrayFunctions::NextVisibleCol(grid, static_cast<int16_t>(savedCol - 1)));
    });
}
