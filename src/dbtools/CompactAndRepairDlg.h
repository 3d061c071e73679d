#pragma once
// "Compact and Repair": the window that compacts a closed food database file
// in place while it shows its progress. It refuses what it could not write
// back (a read-only file, one it may not read, a named pipe or other thing
// that is no plain file) and what is no food database, makes sure nobody
// else has the file open (asking the user to try again while someone does),
// then holds the file for its own use while the engine compacts it into a
// copy beside it, checks the copy's rows against the file's and writes the
// copy back into the file in one transaction (FileCompaction): another
// program's writes land before or after, never in between, and the file is
// compacted or byte for byte as it was. The work runs off the window's
// thread, so that every window keeps painting, and Cancel ends it with the
// file as it was until the write-back begins. A file whose pages the engine
// finds damaged is repaired as the open repairs it (table by table, a lost
// table's rows read from its pages), the damaged file kept beside the
// repaired one, and the user is told what could not be saved.
//
// The food database reaches it through the handler start-up registers
// (CompactAndRepairTool). The window also offers table repairs that nothing
// in the program calls yet: a damage check of the document tables, a check
// that every value of a table can be written back, and a rebuild of a
// database by copying its rows into an empty copy of a template. The
// engine's own tables ("MSys...") are never examined, emptied or copied.

#include "db/DaoErrors.h"
#include "db/FileCompaction.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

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
    // compaction) and, with isCompact, compacts it, the bar filling as the
    // work goes on. False (and the user told why) when nothing was compacted
    // or the user cancelled; the file is then as it was.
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
    // The compaction or repair under way; null between runs.
    const FileCompaction* Running() const { return m_running; }
    // Shows on the bar a run that has come to done (0 to 1) of step, on a
    // file of these sizes: the window's thread shows what the run tells it
    // so, and a run laid out by other sizes shows the same way.
    void ShowProgress(FileCompaction::Step step, double done, const FileCompaction::Sizes& sizes);

    // Installs the window as the food database's compact-and-repair handler;
    // start-up calls it once.
    static void Register();

protected:
    // The close button cancels as Cancel does, while Cancel may.
    void reject() override;

private:
    // The exclusive open, asked again while the file is in use; the number
    // of tables, -1 when the file was not opened.
    int32_t OpenExclusively(const QString& path);
    // The compacted copy in the file's place; a file the engine finds
    // damaged is repaired instead.
    bool CompactDatabaseFile(const QString& path);
    // The file held for the run, asked again while another connection has
    // it; false (the user told why) when it is not held.
    bool HoldFile(FileCompaction& run, const QString& path);
    // The run on a worker thread while this thread shows its progress and
    // answers Cancel; what the run gave.
    DaoErr::Mapped RunShowingProgress(FileCompaction& run, const std::function<DaoErr::Mapped()>& work);
    void ShowProgressOf(const FileCompaction& run);
    // The repair of the file the run holds, as the open repairs, the
    // damaged file kept beside the repaired one; the user is told which file
    // is which and what could not be saved.
    bool RepairDatabaseFile(FileCompaction& run, const QString& path);

    ProgressBarEx* m_progress;
    QPushButton* m_cancel;
    // The compaction under way, while Cancel may end it.
    FileCompaction* m_running = nullptr;
    // The step of the run the bar shows, whose part it began, when it was
    // first seen and how far it has come on the bar.
    std::optional<FileCompaction::Step> m_shownStep;
    double m_stepSeen = 0;
    double m_stepShown = 0;
    // When the copy was first seen and how long it took (none until the
    // check began).
    double m_copySeen = 0;
    std::optional<double> m_copyTook;
    // The time each step of the run under way is expected to take, by the
    // file's sizes; none until the run has counted them.
    std::optional<FileCompaction::StepSeconds> m_expected;
};
