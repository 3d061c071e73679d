#pragma once
// The working copies a long write makes of a database file (the upgrade's
// copy, a compaction's, a repair's, an export's), beside it or in the
// temporary folder, and what a killed run left of them. Each copy gets a name no other run uses, holding the process that
// made it, so that a run never meets another run's copy or its rollback
// journal, and the next open of the database can tell a dead run's leftovers
// from the copy of a run still at work.

#include <QString>
#include <QStringList>

namespace WorkingCopies {

// "<folder>/<file name>.<purpose>-<process id>-<12 hex digits>.tmp", beside
// path; no file has that name yet.
QString NewPath(const QString& path, const QString& purpose);

// The same name in the temporary folder: for a copy that must not need
// room beside the database.
QString NewTempPath(const QString& path, const QString& purpose);

// Removes the file and the engine's journal, WAL and shared-memory files
// that go with it; a file that is not there is passed over.
void Remove(const QString& file);

// The engine's companion files of a database file (journal, WAL, shared
// memory), whether they exist or not.
QStringList Companions(const QString& file);

// Removes every working copy of path, beside it and in the temporary folder
// (and their companions), whose process no longer runs on this machine;
// returns the names removed. A copy in the temporary folder is known by the
// database's file name only: another database of that name loses only what
// its own ended runs left.
QStringList RemoveLeftovers(const QString& path);

// Removes a working copy and its companions when the run leaves the scope,
// by any way out.
class Guard {
public:
    explicit Guard(QString file) : m_file(std::move(file)) {}
    ~Guard() { Remove(m_file); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    QString m_file;
};

}  // namespace WorkingCopies
