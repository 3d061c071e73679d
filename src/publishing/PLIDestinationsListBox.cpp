/*
 * Shows the PLIDestinations table in an editable grid that serves as the working copy. FillList
 * reads the table into the grid and SaveChanges replaces the table with the grid's rows; adding,
 * removing and typing in between touch the grid alone. After a listing or a save, the cells are
 * kept as a snapshot, against which IsModified finds edits.
 */
#include "publishing/PLIDestinationsListBox.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "nutrition/RecordReads.h"
#include "platform/GridView.h"

#include <QSet>

namespace {

const QString kDestinationsTable = QStringLiteral("PLIDestinations");
// Cells and RemoveCurrentDestination loop over a literal 3 columns, and the constructor sets 3, so
// a further column has to be added in those places too.
constexpr int32_t kPathCol = 0;
constexpr int32_t kTypeCol = 1;
constexpr int32_t kEnabledCol = 2;

}  // namespace

PLIDestinationsListBox::PLIDestinationsListBox(QWidget* parent)
    : UserControl(QStringLiteral("PLIDestinationsListBox"), parent)
{
    ListBoxDest = new GridView(this);
    ListBoxDest->setObjectName(QStringLiteral("ListBoxDest"));
    GridModel& grid = ListBoxDest->Grid();
    grid.SetCols(3);
    grid.SetRows(1);
    grid.SetTextMatrix(0, kPathCol, QStringLiteral("Path"));
    grid.SetTextMatrix(0, kTypeCol, QStringLiteral("Type"));
    grid.SetTextMatrix(0, kEnabledCol, QStringLiteral("Enabled"));
    ListBoxDest->Grid().SetEditable(2);
}

// Flattens the grid row by row without the heading: the cell at row r and column c lands at (r -
// 1) * 3 + c, so two destinations give six strings.
QStringList PLIDestinationsListBox::Cells() const
{
    const GridModel& grid = ListBoxDest->Grid();
    QStringList cells;
    for (int32_t row = 1; row < grid.Rows(); ++row)
        for (int32_t col = 0; col < 3; ++col)
            cells.append(grid.TextMatrix(row, col));
    return cells;
}

// The flag covers rows added or removed, the comparison covers text typed into cells, which sets
// no flag. Adding a row and removing it again still counts as a change.
bool PLIDestinationsListBox::IsModified() const
{
    return m_modified || Cells() != m_stored;
}

// The pointer is kept but not owned, so the database object must outlive its use here. Listing
// rebuilds the grid, which drops unsaved edits; a null db leaves just the heading.
void PLIDestinationsListBox::SetDatabase(DBClass* db)
{
    m_db = db;
    FillList();
}

void PLIDestinationsListBox::FillList()
{
    DebugMod::Proc trace(33113001);
    GridModel& grid = ListBoxDest->Grid();
    grid.SetRows(1);
    if (m_db && m_db->DB() && RecordReads::TableExists(*m_db->DB(), kDestinationsTable)) {
        const auto rs = m_db->DB()->OpenRecordset(
            QStringLiteral("SELECT PLIPath, PLIType, IsEnabled FROM PLIDestinations ORDER BY PLIPath"));
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const int32_t row = grid.Rows();
            grid.SetRows(row + 1);
            grid.SetTextMatrix(row, kPathCol, RecordReads::Str(*rs, QStringLiteral("PLIPath")));
            grid.SetTextMatrix(row, kTypeCol, RecordReads::Str(*rs, QStringLiteral("PLIType")));
            grid.SetTextMatrix(row, kEnabledCol,
                               RecordReads::BoolOr(*rs, QStringLiteral("IsEnabled"), false) ? QStringLiteral("Yes")
                                                                                           : QStringLiteral("No"));
        }
        rs->CloseRS();
    }
    // The snapshot is read back from the grid, not from the recordset, so a freshly filled list
    // compares equal to itself.
    m_stored = Cells();
    m_modified = false;
}

// The new row has no path yet, and SaveChanges refuses the whole list until it gets one. Making it
// the current row means that RemoveCurrentDestination would take this one away.
void PLIDestinationsListBox::AddNewDestination()
{
    GridModel& grid = ListBoxDest->Grid();
    const int32_t row = grid.Rows();
    grid.SetRows(row + 1);
    grid.SetTextMatrix(row, kEnabledCol, QStringLiteral("Yes"));
    grid.SetRow(row);
    m_modified = true;
}

void PLIDestinationsListBox::RemoveCurrentDestination()
{
    GridModel& grid = ListBoxDest->Grid();
    const int32_t current = grid.Row();
    if (current < 1 || current >= grid.Rows())
        return;
    // Rows below move up by one and the last is then cut off. With destinations in rows 1 to 4 and
    // row 2 current, 3 goes to 2, 4 goes to 3, and the row count falls from 5 to 4. The check
    // above keeps the heading in row 0 from being removed.
    for (int32_t row = current; row + 1 < grid.Rows(); ++row)
        for (int32_t col = 0; col < 3; ++col)
            grid.SetTextMatrix(row, col, grid.TextMatrix(row + 1, col));
    grid.SetRows(grid.Rows() - 1);
    m_modified = true;
}

void PLIDestinationsListBox::SaveChanges()
{
    DebugMod::Proc trace(33113002);
    if (!IsModified() || !m_db || !m_db->DB())
        return;
    const GridModel& grid = ListBoxDest->Grid();
    QSet<QString> seen;
    // All rows are checked before the database is touched. Paths are compared trimmed and in lower
    // case, so "Out" and " out" count as the same. After a refusal IsModified still returns true.
    for (int32_t row = 1; row < grid.Rows(); ++row) {
        const QString path = grid.TextMatrix(row, kPathCol).trimmed();
        if (path.isEmpty() || seen.contains(path.toLower())) {
            GlobalX::ShowError(path.isEmpty() ? QStringLiteral("Every destination needs a path.")
                                              : QStringLiteral("The destination ") + path +
                                                    QStringLiteral(" is listed twice."));
            return;
        }
        seen.insert(path.toLower());
    }
    MyDatabase& db = *m_db->DB();
    if (!RecordReads::TableExists(db, kDestinationsTable))
        m_db->CreatePLIDestinationsTable(db);
    // The table is emptied and written anew, so both steps share a transaction: if an insert
    // fails, the rollback brings the old rows back. The exception goes on to the caller before the
    // snapshot and flag are updated, so the changes still count as unsaved.
    db.BeginTrans();
    try {
        db.Execute(QStringLiteral("DELETE FROM PLIDestinations"));
        for (int32_t row = 1; row < grid.Rows(); ++row) {
            const QString enabled = grid.TextMatrix(row, kEnabledCol).trimmed();
            // The table takes no empty text: a destination without a type has none.
            const QString type = grid.TextMatrix(row, kTypeCol).trimmed().left(10);
            // Any text but "No", in any case, enables the destination; an empty cell disables it.
            // The type is cut to ten characters in the table, not in the grid.
            db.Execute(QStringLiteral("INSERT INTO PLIDestinations (PLIPath, PLIType, IsEnabled) VALUES (?, ?, ?)"),
                       {grid.TextMatrix(row, kPathCol).trimmed(), type.isEmpty() ? QVariant() : QVariant(type),
                        enabled.compare(QStringLiteral("No"), Qt::CaseInsensitive) != 0 && !enabled.isEmpty()});
        }
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        throw;
    }
    m_stored = Cells();
    m_modified = false;
}

void PLIDestinationsListBox::UserControl_Resize()
{
    ListBoxDest->setGeometry(rect());
}

void PLIDestinationsListBox::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName == QLatin1String("Font") && parentWidget()) {
        setFont(parentWidget()->font());
        ListBoxDest->setFont(parentWidget()->font());
    }
}
