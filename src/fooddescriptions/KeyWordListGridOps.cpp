// The keyword grid's operations on its selection: term cells inserted,
// deleted, cleared and moved, rows copied, inserted, struck through and
// sorted, pasting, "/"-free alternatives typed with "\" split into rows, and
// the "dk" descriptions struck through.

#include "fooddescriptions/KeyWordListGrid.h"

#include "core/ClipboardModule.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "db/AccessFunctions.h"
#include "platform/GridView.h"

#include <algorithm>

// Works on the grid's selection, whose ends can lie either way round: a drag upwards from row 8 to
// row 5 still gives top 5 and bottom 8. The other operations build on these bounds and on the row
// helpers CopyRows and TrimEmptyRows. Deleting a row strikes its cells through, and that mark is
// read back later as the row's state. Deleting cells, clearing, pasting and sorting save an undo
// state themselves; inserting, moving, copying and marking rows leave that to the caller.
int32_t KeyWordListGrid::SelTopRow() const
{
    return std::min(m_grid->Grid().Row(), m_grid->Grid().RowSel());
}

int32_t KeyWordListGrid::SelBottomRow() const
{
    return std::max(m_grid->Grid().Row(), m_grid->Grid().RowSel());
}

int32_t KeyWordListGrid::SelLeftCol() const
{
    return std::min(m_grid->Grid().Col(), m_grid->Grid().ColSel());
}

int32_t KeyWordListGrid::SelRightCol() const
{
    return std::max(m_grid->Grid().Col(), m_grid->Grid().ColSel());
}

void KeyWordListGrid::InsertCells()
{
    for (int32_t row = SelTopRow(); row <= SelBottomRow(); ++row)
        InsertCell(row, SelLeftCol());
}

void KeyWordListGrid::DeleteCells()
{
    GridModel& grid = m_grid->Grid();
    // Left of kKeywordCol just the current cell is emptied. From kKeywordCol on, DeleteCell works
    // on the leftmost selected column of each selected row.
    if (SelLeftCol() < kKeywordCol) {
        grid.SetTextMatrix(grid.Row(), grid.Col(), QString());
    } else {
        for (int32_t row = SelTopRow(); row <= SelBottomRow(); ++row)
            DeleteCell(row, SelLeftCol());
    }
    SaveUndoState();
}

// Swaps the leftmost selected column with its left neighbour, row by row, so no text is lost:
// "Bread", "White" becomes "White", "Bread". kKeywordCol is the furthest a term can go. The
// selection moves along, so repeating the command carries the same cells on.
void KeyWordListGrid::MoveCellsLeft()
{
    GridModel& grid = m_grid->Grid();
    const int32_t col = SelLeftCol();
    if (col <= kKeywordCol)
        return;
    const int32_t top = SelTopRow(), bottom = SelBottomRow();
    for (int32_t row = top; row <= bottom; ++row) {
        const QString left = grid.TextMatrix(row, col - 1);
        grid.SetTextMatrix(row, col - 1, grid.TextMatrix(row, col));
        grid.SetTextMatrix(row, col, left);
    }
    grid.Select(top, col - 1, bottom, col - 1);
}

void KeyWordListGrid::MoveCellsRight()
{
    GridModel& grid = m_grid->Grid();
    const int32_t col = SelLeftCol();
    // The column to the right must exist: with 10 columns, column 8 can still swap with 9, but
    // column 9 stays.
    if (col > grid.Cols() - 2)
        return;
    const int32_t top = SelTopRow(), bottom = SelBottomRow();
    for (int32_t row = top; row <= bottom; ++row) {
        const QString right = grid.TextMatrix(row, col + 1);
        grid.SetTextMatrix(row, col + 1, grid.TextMatrix(row, col));
        grid.SetTextMatrix(row, col, right);
    }
    grid.Select(top, col + 1, bottom, col + 1);
}

// With last at -1 or equal to first, one copy goes right below its source. A longer range is
// copied to the end of the grid in its own order: rows 2 to 4 of a grid trimmed to 10 rows become
// rows 10, 11 and 12. Unless col is -1, text replaces that column in each copy.
void KeyWordListGrid::CopyRows(int32_t first, int32_t last, int32_t col, const QString& text)
{
    GridModel& grid = m_grid->Grid();
    // A copy takes the texts only: no document and no strike-through, and
    // its hidden id column names the row it came from.
    const auto copyTo = [&grid, col, &text](int32_t from, int32_t to) {
        grid.InsertRows(to, 1);
        // A row inserted at or above the source pushes the source down by one, so its texts are
        // then found at from + 1.
        const int32_t source = from >= to ? from + 1 : from;
        for (int32_t c = 0; c < grid.Cols(); ++c)
            grid.SetTextMatrix(to, c, grid.TextMatrix(source, c));
        if (col != -1)
            grid.SetTextMatrix(to, col, text);
    };
    if (first == last || last == -1) {
        copyTo(first, first + 1);
    } else {
        // Without the trim the copies would land below the blank spare rows instead of right after
        // the last filled one.
        TrimEmptyRows();
        for (int32_t row = first; row <= last; ++row)
            copyTo(row, grid.Rows());
        grid.InsertRows(-1, kSpareRows);
    }
    FormatTermArea();
}

// Works upwards from the last row and stops at the first one with text, so blank rows between
// filled ones stay. A cell holding nothing but tabs counts as empty.
void KeyWordListGrid::TrimEmptyRows()
{
    GridModel& grid = m_grid->Grid();
    while (grid.Rows() > 0) {
        const int32_t last = grid.Rows() - 1;
        bool empty = true;
        for (int32_t col = 0; col < grid.Cols() && empty; ++col)
            empty = QString(grid.TextMatrix(last, col)).remove(QLatin1Char('\t')).isEmpty();
        if (!empty)
            return;
        grid.RemoveItem(last);
    }
}

void KeyWordListGrid::AddSpareRows()
{
    // Trimming first keeps the number of spare rows at kSpareRows, however often this is called.
    TrimEmptyRows();
    m_grid->Grid().InsertRows(-1, kSpareRows);
    FormatTermArea();
}

void KeyWordListGrid::InsertEmptyRow()
{
    GridModel& grid = m_grid->Grid();
    grid.InsertRows(std::max(grid.Row(), 0), 1);
    FormatTermArea();
}

// The strike-through is itself the record that a row is deleted: IsRowDeleted reads it back, and
// the save acts on it. It covers the full width, so the cell in kDocIdCol carries it too.
void KeyWordListGrid::MarkRowDeleted(int32_t row)
{
    GridModel& grid = m_grid->Grid();
    grid.SetCell(GridModel::CellProperty::FontStrikethru, row, 0, row, grid.Cols() - 1, true);
}

void KeyWordListGrid::UnmarkRowDeleted(int32_t row)
{
    GridModel& grid = m_grid->Grid();
    grid.SetCell(GridModel::CellProperty::FontStrikethru, row, 0, row, grid.Cols() - 1, false);
}

bool KeyWordListGrid::IsRowDeleted(int32_t row) const
{
    const GridModel& grid = m_grid->Grid();
    return grid.Cols() > kDocIdCol && grid.Cell(GridModel::CellProperty::FontStrikethru, row, kDocIdCol).toBool();
}

void KeyWordListGrid::MarkSelectedRows(bool deleted)
{
    const int32_t top = SelTopRow(), bottom = SelBottomRow();
    for (int32_t row = top; row <= bottom; ++row) {
        if (deleted)
            MarkRowDeleted(row);
        else
            UnmarkRowDeleted(row);
    }
    m_grid->Grid().InsertRows(-1, bottom - top + 1);
    FormatTermArea();
}

void KeyWordListGrid::ClearSelectedCells()
{
    GridModel& grid = m_grid->Grid();
    for (int32_t row = SelTopRow(); row <= SelBottomRow(); ++row)
        for (int32_t col = SelLeftCol(); col <= SelRightCol(); ++col)
            grid.SetTextMatrix(row, col, QString());
    SaveUndoState();
}

// The whole clipboard text goes into the leftmost selected column of each selected row. The split
// comes before the snapshot, so one undo state covers both.
void KeyWordListGrid::PasteIntoSelection()
{
    const QString text = ClipboardModule::PasteText();
    for (int32_t row = SelTopRow(); row <= SelBottomRow(); ++row)
        SetCellText(row, SelLeftCol(), text);
    SplitBackslashTerms();
    SaveUndoState();
}

void KeyWordListGrid::SortRows()
{
    DebugMod::Proc trace(29108001);
    GridModel& grid = m_grid->Grid();
    const int32_t row = grid.Row(), col = grid.Col();
    const int32_t rowSel = grid.RowSel();
    // Empty texts compare lower than filled ones, so spare rows left in place could rise to the
    // top of the sort.
    TrimEmptyRows();
    // A whole column selected (row 1 to the last) sorts by it; anything else
    // sorts the selected rows by the keyword and the terms.
    const bool wholeColumn = row == 1 && rowSel >= grid.Rows() - 1;
    // The trim may have cut off rows the selection reached into, so its end is limited to the last
    // row left. If 40 rows shrink to 30, a selection from row 1 to 39 still counts as a whole
    // column and is sorted as rows 1 to 29.
    if (wholeColumn)
        grid.Select(1, grid.Col(), grid.Rows() - 1, grid.ColSel());
    else
        grid.Select(std::min(row, grid.Rows() - 1), kKeywordCol, std::min(rowSel, grid.Rows() - 1), grid.Cols() - 1);
    // One row selected: nothing to order (the grid itself would sort them all).
    const bool oneRow = std::min(row, grid.Rows() - 1) == std::min(rowSel, grid.Rows() - 1);
    // Goes through the columns selected above from left to right, and the first difference
    // decides. The comparison is by character code, so "Zebra" comes before "apple".
    grid.Compare = [&grid](int32_t a, int32_t b, int32_t& cmp) {
        cmp = 0;
        const int32_t first = std::min(grid.Col(), grid.ColSel()), last = std::max(grid.Col(), grid.ColSel());
        for (int32_t c = first; c <= last && cmp == 0; ++c)
            cmp = grid.TextMatrix(a, c).compare(grid.TextMatrix(b, c), Qt::CaseSensitive);
    };
    if (!oneRow || wholeColumn)
        grid.Sort(GridModel::SortOrder::Custom);
    grid.Compare = nullptr;
    AddSpareRows();
    // The row may have been a blank one that is gone after the trim, so it is made current again
    // only if it still exists.
    if (row < grid.Rows())
        grid.SetRow(row);
    if (col < grid.Cols())
        grid.SetCol(col);
    SaveUndoState();
}

bool KeyWordListGrid::IsDKDescription(int32_t row) const
{
    const QString name = RowDocName(row);
    // A comma has to stand before the "dk": "Bread,dk,White" and "Bread,dk" match, "dk,Bread" and
    // "Bread,dkx" do not.
    return AccessFunctions::LikeMatches(QStringLiteral("*,dk,*"), name) ||
           AccessFunctions::LikeMatches(QStringLiteral("*,dk"), name);
}

void KeyWordListGrid::DeleteDKDescriptions()
{
    // Goes through the whole grid below the headings, whatever is selected.
    for (int32_t row = 1; row < m_grid->Grid().Rows(); ++row)
        if (IsDKDescription(row))
            MarkRowDeleted(row);
    SaveUndoState();
}

void KeyWordListGrid::SplitBackslashTerms()
{
    DebugMod::Proc trace(29108002);
    GridModel& grid = m_grid->Grid();
    bool changed = true;
    while (changed) {
        changed = false;
        for (int32_t col = kKeywordCol; col < grid.Cols(); ++col) {
            // The copy made by a split lands right below and is normally reached by the next step
            // of this loop: "Raw\Boiled\Fried" in row 5 leaves "Raw" there and "Boiled\Fried" in
            // row 6, which then splits into rows 6 and 7. A copy of the last row falls beyond this
            // count, so the outer loop goes round again. It repeats only after an actual split, so
            // a cell left alone cannot keep it running.
            const int32_t rows = grid.Rows();
            for (int32_t row = 1; row < rows && row < grid.Rows(); ++row) {
                const QString text = grid.TextMatrix(row, col);
                if (!text.contains(QLatin1Char('\\')))
                    continue;
                GlobalX::ShowErrorWithDetail(QStringLiteral("test this change - using \\ not /"), QString(), QString());
                if (!IDESwitch())
                    continue;
                QStringList parts = text.split(QLatin1Char('\\'));
                grid.SetTextMatrix(row, col, parts.takeFirst());
                const QString rest = parts.join(QLatin1Char('\\')).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
                CopyRows(row, -1, col, rest);
                changed = true;
            }
        }
    }
}

// The result keeps its length, so what differs stays in its place: "Bread,White" against
// "bread,Brown" gives six spaces and "White". Case is ignored, and the comparison goes by
// character, not by term.
QString KeyWordListGrid::BlankCommonPrefix(const QString& text, const QString& other)
{
    QString blanked = text;
    for (qsizetype i = 0; i < std::min(text.size(), other.size()); ++i) {
        if (text[i].toCaseFolded() != other[i].toCaseFolded())
            break;
        blanked[i] = QLatin1Char(' ');
    }
    return blanked;
}
