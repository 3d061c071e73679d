#pragma once
// The kill test's harness: runs a long write of the program in the kill
// target (tests/kill/KillTarget.cpp) once to its end, noting the changes it
// makes to the files of one folder, then again from the same start killed
// with SIGKILL just before the n-th change: for n spread over the whole run,
// and for every n inside the windows of interest, the changes just before
// and after a file is put in its place (a rename or a link) and the last
// changes of the run (its last commit). After each kill the test looks at
// the files: the database must pass the engine's integrity check, hold what
// it held before or what the whole run left, and open again.
//
// A long write joins the test with a line in the target's table of
// operations and a test that names its files and what to compare.

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

namespace KillHarness {

// The kill target's path.
QString TargetPath();

// How a run of the target ended.
struct Run {
    bool killed = false;  // ended by SIGKILL at the chosen change
    int exitCode = -1;
    QString output;       // standard output and error
};

// One change a run made to a file of the folder: its number (from 1), the
// call ("open", "write", "truncate", "sync", "rename", "link", "unlink")
// and the path it changed (a rename's or a link's new name).
struct Change {
    int number = 0;
    QString call;
    QString path;
};

// Runs the target with arguments, its changes to the files under folder
// counted; killAt > 0 kills it just before that change. changes, when
// given, gets the changes the run made, in order.
// environment adds to the test's own.
Run RunTarget(const QStringList& arguments, const QString& folder, int killAt = 0, QList<Change>* changes = nullptr,
              const QMap<QString, QString>& environment = {});

// count points spread evenly over 1..changes (fewer when changes is smaller).
QList<int> SpreadPoints(int changes, int count);

// Whether the change at index is a commit of the engine: the removal of a
// rollback journal, or, for a connection that keeps its lock across its
// transactions, the write that zeroes the journal's header right after the
// database's own sync.
bool IsCommit(const QList<Change>& changes, qsizetype index);

// The changes of a run inside its windows of interest: from before changes
// before to after changes after each rename or link (a file put in its
// place or given a second name) and each removal of a rollback journal,
// the change itself included, and the last last changes of the run; in
// order, each once.
QList<int> WindowPoints(const QList<Change>& changes, int before, int after, int last);

// What a database file holds, as the engine reads it after rolling back
// what its journal holds (on a copy: the folder stays as the kill left it):
// "integrity: ok", then a line per table with its row count, then a line
// for each extra query given. The files are copied, never changed.
QString DatabaseState(const QString& path, const QStringList& queries = {});

// What query gives on the database as DatabaseState reads it: rows joined
// by ';', values by '|'.
QString DatabaseValue(const QString& path, const QString& query);

// The bytes of the database file as the engine reads it once it has rolled
// back what its journal holds (on a copy, as DatabaseState reads it).
QByteArray RolledBackBytes(const QString& path);

// The files in folder and below (paths relative to it) whose names no
// pattern of keep matches (wildcards as QDir takes them).
QStringList OtherFiles(const QString& folder, const QStringList& keep);

// Empties folder and copies the files and folders of from into it.
void PutFolder(const QString& folder, const QString& from);

}  // namespace KillHarness
