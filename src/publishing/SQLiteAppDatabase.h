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

#include <cstdint>

// The values of a phone-app database's DatabaseProperties row that its
// writer carries: the data version, the data source's id and the country.
class AppDatabaseProperties
{
public:
    int32_t version() const { return m_version; }
    void Setversion(int32_t value) { m_version = value; }
    int32_t ID() const { return m_id; }
    void SetID(int32_t value) { m_id = value; }
    QString Country() const { return m_country; }
    void SetCountry(const QString& value) { m_country = value; }

protected:
    // Writes the row under name; a refusal is added to report.
    void WriteProperties(SQLiteConnection& db, const QString& name, QStringList& report) const;

    int32_t m_version = 0;
    int32_t m_id = 0;
    QString m_country;
};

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
