// The keyword grid's undo store of whole-grid snapshots, and the colouring
// of its terms by their place in the tree of descriptions.

#include "fooddescriptions/KeyWordListGrid.h"

#include "core/ClockTimer.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "platform/GridView.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

// "KWLG" snapshots of this program, version 1.
constexpr quint32 kSnapshotMagic = 0x4B574C47;
// Written right after the magic number and checked with it in ReadSnapshot, so a change to the
// order or kind of the stored values needs a new number here.
constexpr quint32 kSnapshotVersion = 1;

bool IsOtherOrDK(const QString& text)
{
    return GlobalX::SameText(text, QStringLiteral("other")) || GlobalX::SameText(text, QStringLiteral("DK"));
}

}  // namespace

// ColourTerms gives this to a term that repeats the branch above and has further terms to its
// right. The same repeat without further terms gets the next colour, as does a last term that is
// its parent's only child.
int32_t KeyWordListGrid::RepeatedColour() { return GlobalX::RGB(200, 200, 255); }
int32_t KeyWordListGrid::SuspiciousColour() { return GlobalX::RGB(255, 0, 0); }
int32_t KeyWordListGrid::OtherOrDKColour() { return GlobalX::RGB(255, 55, 110); }
int32_t KeyWordListGrid::DeletedColour() { return GlobalX::RGB(150, 150, 255); }

// ---- Slots and files ----------------------------------------------------------------------

QString KeyWordListGrid::UndoFilePath(int16_t slot) const
{
    // The grid's own folder: another grid, or another copy of the program,
    // never reads these snapshots.
    if (!m_undoFolder) {
        // Made at the first request for a path. QTemporaryDir replaces the XXXXXX with characters
        // that make the name unique, and removes the folder with its contents when the object is
        // destroyed.
        m_undoFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kv-keywords-XXXXXX"));
        if (!m_undoFolder->isValid())
            Err::Raise(ErrNo::PathFileAccess, QStringLiteral("KeyWordListGrid"),
                       QStringLiteral("The folder of the grid's undo steps cannot be made in ") + QDir::tempPath() +
                           QLatin1Char('.'));
    }
    // ClearUndoFiles finds the snapshots by the pattern KWLG*.TMP, so the two must change
    // together.
    return m_undoFolder->filePath(QStringLiteral("KWLG") + QString::number(slot) + QStringLiteral(".TMP"));
}

int16_t KeyWordListGrid::PrevUndoSlot(int16_t slot)
{
    // The slots form a ring from 0 to kLastSlot: before 0 comes kLastSlot, and NextUndoSlot goes
    // from kLastSlot back to 0. The subtraction is done in int, so the -1 can be tested before the
    // cast.
    return slot - 1 < 0 ? kLastSlot : static_cast<int16_t>(slot - 1);
}

int16_t KeyWordListGrid::NextUndoSlot(int16_t slot)
{
    return slot + 1 > kLastSlot ? 0 : static_cast<int16_t>(slot + 1);
}

void KeyWordListGrid::ClearUndoFiles()
{
    DebugMod::Proc trace(29107001);
    // Without a folder no snapshot was ever written, and none is made just to be emptied.
    if (m_undoFolder)
        for (const QString& file : QDir(m_undoFolder->path()).entryList({QStringLiteral("KWLG*.TMP")}, QDir::Files))
            QFile::remove(m_undoFolder->filePath(file));
    m_slot = 0;
}

// The order is magic, version, row count, column count, then for each row its data, its deleted
// flag and its cells from left to right. ReadSnapshot must read the same order and types. Colours
// are not stored; they are worked out again after loading.
void KeyWordListGrid::WriteSnapshot(const QString& path) const
{
    const GridModel& grid = m_grid->Grid();
    // QSaveFile puts the data under the final name only at commit, so a failed write leaves an
    // earlier snapshot of this slot as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        Err::Raise(ErrNo::PathFileAccess, QStringLiteral("KeyWordListGrid"),
                   QStringLiteral("The undo step ") + path + QStringLiteral(" cannot be written."));
    QDataStream out(&file);
    out << kSnapshotMagic << kSnapshotVersion << grid.Rows() << grid.Cols();
    for (int32_t row = 0; row < grid.Rows(); ++row) {
        out << grid.RowData(row).toString() << IsRowDeleted(row);
        for (int32_t col = 0; col < grid.Cols(); ++col)
            out << grid.TextMatrix(row, col);
    }
    // commit also fails when an earlier write to the file failed, so the stream needs no check
    // after each value.
    if (!file.commit())
        Err::Raise(ErrNo::PathFileAccess, QStringLiteral("KeyWordListGrid"),
                   QStringLiteral("The undo step ") + path + QStringLiteral(" cannot be written."));
}

// False means that the file could not be opened or its header did not fit, and that the grid was
// left untouched.
bool KeyWordListGrid::ReadSnapshot(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&file);
    quint32 magic = 0, version = 0;
    int32_t rows = 0, cols = 0;
    in >> magic >> version >> rows >> cols;
    // Everything in the header is checked before the grid is changed, because the next steps throw
    // its present rows away.
    if (magic != kSnapshotMagic || version != kSnapshotVersion || rows < 0 || cols < 0 || in.status() != QDataStream::Ok)
        return false;
    GridModel& grid = m_grid->Grid();
    grid.SetRedraw(false);
    // The rows go first and are made anew once the column count is set, so no old row is carried
    // over into the loaded state.
    grid.SetRows(0);
    grid.SetCols(cols);
    grid.SetRows(rows);
    // The stream status is tested before each row, so a file that ends early does not run the loop
    // through all the rows its header promised.
    for (int32_t row = 0; row < rows && in.status() == QDataStream::Ok; ++row) {
        QString id;
        bool deleted = false;
        in >> id >> deleted;
        grid.SetRowData(row, id);
        for (int32_t col = 0; col < cols; ++col) {
            QString text;
            in >> text;
            grid.SetTextMatrix(row, col, text);
        }
        if (deleted)
            MarkRowDeleted(row);
    }
    FormatTermArea();
    grid.SetRedraw(true);
    return true;
}

// Writes the grid as it stands into m_slot, then moves on. Two saves from an empty store fill
// slots 0 and 1 and leave m_slot at 2, the slot the next save will write.
void KeyWordListGrid::SaveUndoState()
{
    DebugMod::Proc trace(29107002);
    WriteSnapshot(UndoFilePath(m_slot));
    m_slot = NextUndoSlot(m_slot);
    // A change ends the redo steps after it.
    QFile::remove(UndoFilePath(m_slot));
    m_changed = true;
    ScheduleColouring();
}

// Loads the slot before m_slot and makes it the current one. With m_slot at 2, the first call
// loads slot 1, the second loads slot 0, and a third does nothing.
void KeyWordListGrid::UndoGrid()
{
    DebugMod::Proc trace(29107003);
    if (m_slot == 0)
        return;
    const int16_t previous = PrevUndoSlot(m_slot);
    if (!QFile::exists(UndoFilePath(previous)))
        return;
    m_slot = previous;
    ReadSnapshot(UndoFilePath(previous));
    ScheduleColouring();
}

void KeyWordListGrid::RedoGrid()
{
    DebugMod::Proc trace(29107004);
    const int16_t next = NextUndoSlot(m_slot);
    // The file's presence is the only sign that there is a step to redo; no count of the steps is
    // kept.
    if (!QFile::exists(UndoFilePath(next)))
        return;
    m_slot = next;
    ReadSnapshot(UndoFilePath(next));
    ScheduleColouring();
}

// ---- Colours ---------------------------------------------------------------------------------

void KeyWordListGrid::ScheduleColouring()
{
    m_colourTimer->Start();
}

// Tells whether the path from the keyword to this column differs from that of the row above. With
// milk, skim, uht under milk, full cream, uht, the uht is a new branch although the cell above it
// is equal, because skim differs. The row must be 1 or more, since row - 1 is read.
bool KeyWordListGrid::IsNewBranch(int32_t row, int32_t col) const
{
    if (row == 1)
        return true;
    // Below row 1 a keyword therefore counts as repeated, whatever the row above holds.
    if (col == kKeywordCol)
        return false;
    const GridModel& grid = m_grid->Grid();
    for (int32_t c = col; c >= kKeywordCol; --c)
        if (!GlobalX::SameText(grid.TextMatrix(row, c), grid.TextMatrix(row - 1, c)))
            return true;
    return false;
}

void KeyWordListGrid::ColourTerms()
{
    DebugMod::Proc trace(29107005);
    GridModel& grid = m_grid->Grid();
    const int32_t rows = grid.Rows();
    const int32_t cols = grid.Cols();
    if (rows < 1 || cols < 1)
        return;
    // A neighbour beyond the grid reads as empty.
    const auto text = [&grid, rows, cols](int32_t r, int32_t c) {
        return r >= 0 && r < rows && c >= 0 && c < cols ? grid.TextMatrix(r, c) : QString();
    };
    for (int32_t c = kKeywordCol; c < cols; ++c)
        for (int32_t r = 1; r < rows; ++r) {
            const QString cell = grid.TextMatrix(r, c);
            // Starting from the present colour lets an empty cell that is not struck through keep
            // what it has.
            int32_t colour = grid.Cell(GridModel::CellProperty::ForeColor, r, c).toInt();
            if (!cell.isEmpty()) {
                const bool lastTerm = text(r, c + 1).isEmpty();
                if (r > 1 && !IsNewBranch(r, c)) {
                    // A repeated last term means that the row's whole path already begins the row
                    // above: milk, uht under milk, uht or under milk, uht, large.
                    colour = lastTerm ? SuspiciousColour() : RepeatedColour();
                } else {
                    colour = grid.ForeColor();
                    // The parent term stands in neither neighbouring row, so this term is its only
                    // child. With milk, skim, uht between rows of full cream and soy, uht is
                    // marked. Only the column to the left is compared, not the whole path.
                    const bool parentAlone = !GlobalX::SameText(text(r, c - 1), text(r - 1, c - 1)) &&
                                             !GlobalX::SameText(text(r + 1, c - 1), text(r, c - 1));
                    if (parentAlone && lastTerm)
                        colour = SuspiciousColour();
                }
                if (IsOtherOrDK(cell))
                    colour = OtherOrDKColour();
            }
            // Tested last and outside the check for text, so deletion overrides every other colour
            // and reaches empty cells too.
            if (grid.Cell(GridModel::CellProperty::FontStrikethru, r, c).toBool())
                colour = DeletedColour();
            // Cells that already have the right colour are not set again.
            if (grid.Cell(GridModel::CellProperty::ForeColor, r, c).toInt() != colour)
                grid.SetCell(GridModel::CellProperty::ForeColor, r, c, -1, -1, colour);
        }
}
