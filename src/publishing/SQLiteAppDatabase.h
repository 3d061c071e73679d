#pragma once
// The file of one phone-app database under construction, shared by the
// diary-app and front-of-pack writers: it is built in a private temporary
// file in the target's folder and lands only when finished. Finishing
// commits the one transaction, closes the database, keeps a file already at
// the target as "<title>_yyyymmddhhmm.<ext>" beside it and renames the new
// file over the target. Whatever stops the run before that (an error, the
// writer dropped) leaves the target as it was and removes the temporary
// file.

#include "publishing/SQLite3Module.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class SQLiteAppDatabase
{
public:
    SQLiteAppDatabase() = default;
    ~SQLiteAppDatabase();
    SQLiteAppDatabase(const SQLiteAppDatabase&) = delete;
    SQLiteAppDatabase& operator=(const SQLiteAppDatabase&) = delete;

    // Creates the empty temporary database beside finalPath and opens it.
    void Open(const QString& finalPath);
    SQLiteConnection& Connection() { return m_connection; }
    const QString& FinalPath() const { return m_finalPath; }
    const QString& TemporaryPath() const { return m_temporaryPath; }
    bool IsOpen() const { return m_connection.IsOpen(); }

    // Commits, runs the statements that need the committed rows (each one
    // steps the shared progress window), closes and puts the file in place
    // (see above); now names the archive copy of a replaced file.
    void Finish(const QDateTime& now, const QStringList& afterCommit = {});
    // Closes without committing and removes the temporary file.
    void Abandon();

    // The name a file at finalPath is kept under when replaced at time now.
    static QString ArchivePath(const QString& finalPath, const QDateTime& now);

private:
    QString m_finalPath;
    QString m_temporaryPath;
    SQLiteConnection m_connection;
};
