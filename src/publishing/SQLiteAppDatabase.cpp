/*
 * Builds one SQLite database in a temporary file and puts it in place of the target at the very
 * end. Open claims the file and connects to it, the writer fills it through the connection, and
 * Finish commits, closes and moves it. Abandon undoes an unfinished build; Open and the destructor
 * call it too, and a non-empty m_temporaryPath marks a file still to be removed.
 */
#include "publishing/SQLiteAppDatabase.h"

#include "core/FileReplace.h"
#include "core/KvError.h"
#include "core/ProgressMod.h"
#include "core/Win32API.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

SQLiteAppDatabase::~SQLiteAppDatabase()
{
    Abandon();
}

void SQLiteAppDatabase::Open(const QString& finalPath)
{
    Abandon();
    if (modSQLite3::LoadSQLiteLibrary(QString()) != 0)
        Err::Raise(SQLite3MOdule::kStatementFailed, SQLite3MOdule::kErrorSource,
                   QStringLiteral("The SQLite library is not available."));
    m_finalPath = QDir::cleanPath(QString(finalPath).replace(QLatin1Char('\\'), QLatin1Char('/')));
    // Claimed with an exclusive create, so no other file is ever taken over.
    QString temporary;
    for (int attempt = 0; attempt < 100 && temporary.isEmpty(); ++attempt) {
        const QString candidate = FileReplace::TemporaryPathBeside(m_finalPath);
        QFile claim(candidate);
        if (claim.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            temporary = candidate;
    }
    if (temporary.isEmpty())
        Err::Raise(ErrNo::PathFileAccess, SQLite3MOdule::kErrorSource,
                   QStringLiteral("Unable to create a file in ") + QFileInfo(m_finalPath).absolutePath());
    m_temporaryPath = temporary;
    const int rc = modSQLite3::SQLiteOpen(m_temporaryPath, m_connection);
    if (rc != 0) {
        // Abandon empties m_temporaryPath, so the message below takes the name from the local
        // copy.
        Abandon();
        Err::Raise(SQLite3MOdule::kStatementFailed, SQLite3MOdule::kErrorSource,
                   QStringLiteral("Unable to open ") + temporary + QStringLiteral(" (SQLite error %1)").arg(rc));
    }
}

QString SQLiteAppDatabase::ArchivePath(const QString& finalPath, const QDateTime& now)
{
    const QFileInfo info(finalPath);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('_') +
           now.toString(QStringLiteral("yyyyMMddHHmm")) + QLatin1Char('.') + info.suffix();
}

void SQLiteAppDatabase::Finish(const QDateTime& now, const QStringList& afterCommit)
{
    // SQLite rejects a COMMIT outside a transaction, so one must have been begun on the
    // connection. The afterCommit statements then run outside it.
    SQLite3MOdule::ExecuteSQL(m_connection, QStringLiteral("COMMIT TRANSACTION"));
    for (const QString& sql : afterCommit) {
        SQLite3MOdule::ExecuteSQL(m_connection, sql);
        ProgressMod::StepProgress(-1);
    }
    modSQLite3::SQLiteClose(m_connection);
    // The copy, too, lands through a temporary file beside it.
    if (QFileInfo::exists(m_finalPath))
        Win32API::CopyFile(m_finalPath, ArchivePath(m_finalPath, now), true);
    FileReplace::MoveOver(m_temporaryPath, m_finalPath);
    // The file is the target now; with the path emptied, the destructor's Abandon has nothing to
    // remove.
    m_temporaryPath.clear();
}

void AppDatabaseProperties::WriteProperties(SQLiteConnection& db, const QString& name, QStringList& report) const
{
    if (SQLite3MOdule::WriteDatabaseProperties(db, m_id, name, m_country, m_version, 1) == SQLite3MOdule::kRefused)
        report.append(QStringLiteral("The database properties were left out: ") + SQLite3MOdule::LastRefusal());
}

void SQLiteAppDatabase::Abandon()
{
    // Closed first, since Windows won't delete an open file; SQLite rolls back what was not
    // committed. The "-journal" file is what an interrupted transaction can leave behind.
    modSQLite3::SQLiteClose(m_connection);
    if (!m_temporaryPath.isEmpty()) {
        QFile::remove(m_temporaryPath);
        QFile::remove(m_temporaryPath + QStringLiteral("-journal"));
    }
    m_temporaryPath.clear();
}
