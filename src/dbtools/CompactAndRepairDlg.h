#pragma once
// "Compact and Repair": the window that compacts a closed food database file
// in place while it shows its progress. It makes sure nobody else has the
// file open (asking the user to try again while someone does) and that it is
// a food database, compacts it into a temporary file beside it, checks that
// copy against the file and only then renames the copy over the file in one
// step: afterwards the file is compacted, or byte for byte as it was. A file
// whose pages the engine finds damaged is repaired as the open repairs it
// (table by table, a lost table's rows read from its pages), the damaged
// file kept beside the repaired one. The file keeps its access either way.
//
// The food database reaches it through the handler start-up registers
// (CompactAndRepairTool). The window also offers table repairs that nothing
// in the program calls yet: a damage check of the document tables, a check
// that every value of a table can be written back, and a rebuild of a
// database by copying its rows into an empty copy of a template. The
// engine's own tables ("MSys...") are never examined, emptied or copied.

#include <QDialog>
#include <QString>

#include <cstdint>

class MyDatabase;
class MyTableDef;
class ProgressBarEx;
class QPushButton;

class CompactAndRepairDlg : public QDialog
{
    Q_OBJECT
public:
    // The module name of the window's error reports.
    static const QString kModule;

    explicit CompactAndRepairDlg(QWidget* parent = nullptr);

    // Opens the file for exclusive use (asking to try again while it is in
    // use), sets the progress to 2N + 10 steps for N tables (N without
    // compaction) and, with isCompact, compacts it. False (and the user told
    // why) when nothing was compacted; the file is then as it was.
    bool CompactAndRepairDatabase(const QString& path, bool isCompact);

    // Writes every value of every row of the table back to itself, auto-
    // increment fields passed over; a value the table refuses sets
    // isNonFatalError and the check goes on.
    void DetectProblemsInTable(const MyTableDef& table, bool& isNonFatalError);
    // Adds every row of oldTable to newTable, same-named fields copied.
    void CopyTable(const MyTableDef& oldTable, const MyTableDef& newTable);
    // Deletes the rows whose first field is Null from each "Doc..." table
    // and stops at the first such table without a primary key index
    // ("PrimaryKey" or "PK"), which sets isDamaged.
    void DetectAndRepairProblemsInDatabaseTables(const QString& path, bool& isDamaged);
    // Makes targetPath a copy of the template holding the rows of the
    // database at sourcePath.
    void RebuildFromTemplate(const QString& sourcePath, const QString& targetPath, const QString& templatePath);
    // Empties every table of db but the engine's own.
    void DeleteTableRows(MyDatabase& db);
    // Copies the rows of each table of oldDb into the table of newDb of the
    // same name; a table oldDb lacks is passed over.
    void CopyTables(MyDatabase& oldDb, MyDatabase& newDb);
    void DisableUI();

    ProgressBarEx* ProgressBar() const { return m_progress; }
    QPushButton* CancelCmd() const { return m_cancel; }

    // Installs the window as the food database's compact-and-repair handler;
    // start-up calls it once.
    static void Register();

private:
    // The exclusive open, asked again while the file is in use; the number
    // of tables, -1 when the file was not opened.
    int32_t OpenExclusively(const QString& path);
    // The compacted copy in the file's place; a file the engine finds
    // damaged is repaired instead.
    bool CompactDatabaseFile(const QString& path);
    // The repair of the open's own, the damaged file kept beside the
    // repaired one; the user is told which file is which.
    bool RepairDatabaseFile(const QString& path);
    // The compacted copy in the file's place in one step.
    bool ReplaceDatabaseFile(const QString& target, const QString& source);
    // Why the compacted copy does not hold what the file holds; "" when it
    // does.
    QString CopyProblem(const QString& path, const QString& copy);

    ProgressBarEx* m_progress;
    QPushButton* m_cancel;
};
