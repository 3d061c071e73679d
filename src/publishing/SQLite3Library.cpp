/*
 * Opens and closes SQLite connections and hands out their prepared statements. Statement looks
 * first by the address of the text's characters, then by the text itself, and compiles when both
 * fail. The connection owns the statements, so a returned pointer is valid until Close.
 */
#include "publishing/SQLite3Module.h"

#include "core/DebugMod.h"
#include "core/KvError.h"

#include <sqlite3.h>

SQLiteConnection::~SQLiteConnection()
{
    Close();
}

void SQLiteConnection::Close()
{
    // Statements go first, because sqlite3_close_v2 keeps a database alive while any of its
    // statements remains. The address maps must be emptied too, or they would hand out finalized
    // statements.
    for (sqlite3_stmt* statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
    m_statements.clear();
    m_byAddress.clear();
    m_addressed.clear();
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

sqlite3_stmt* SQLiteConnection::Statement(const QString& sql)
{
    if (sqlite3_stmt* known = m_byAddress.value(sql.constData(), nullptr); known && sql.size() > 0)
        return known;
    const auto remember = [this, &sql](sqlite3_stmt* statement) {
        // The stored copy shares its characters with the caller's string, which keeps that address
        // from being reused for another text. Past 64 entries, texts are still found through
        // m_statements.
        if (m_addressed.size() < 64 && sql.size() > 0) {
            m_addressed.append(sql);
            m_byAddress.insert(m_addressed.constLast().constData(), statement);
        }
        return statement;
    };
    const auto found = m_statements.constFind(sql);
    if (found != m_statements.constEnd())
        return remember(found.value());
    if (!m_db)
        Err::Raise(SQLite3MOdule::kStatementNotCompiled, SQLite3MOdule::kErrorSource,
                   QStringLiteral("The SQLite database is not open."));
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare16_v3(m_db, sql.utf16(), int(sql.size() * 2), SQLITE_PREPARE_PERSISTENT,
                                        &statement, nullptr);
    // A text without any SQL, such as a lone comment, prepares with SQLITE_OK but gives a null
    // statement, hence both tests.
    if (rc != SQLITE_OK || !statement) {
        sqlite3_finalize(statement);
        Err::Raise(SQLite3MOdule::kStatementNotCompiled, SQLite3MOdule::kErrorSource,
                   QString::fromUtf8(sqlite3_errmsg(m_db)) + QStringLiteral(" in: ") + sql);
    }
    m_statements.insert(sql, statement);
    return remember(statement);
}

int SQLiteOpenConnection(const QString& path, SQLiteConnection& connection)
{
    connection.Close();
    sqlite3* db = nullptr;
    const QByteArray name = path.toUtf8();
    const int rc = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it has to be closed.
        sqlite3_close_v2(db);
        return rc;
    }
    sqlite3_extended_result_codes(db, 1);
    connection.m_db = db;
    return SQLITE_OK;
}

namespace modSQLite3 {

int LoadSQLiteLibrary(const QString& folder)
{
    DebugMod::Proc trace(33131001);
    Q_UNUSED(folder);
    return 0;
}

int SQLiteOpen(const QString& path, SQLiteConnection& connection)
{
    DebugMod::Proc trace(33131002);
    return SQLiteOpenConnection(path, connection);
}

void SQLiteClose(SQLiteConnection& connection)
{
    connection.Close();
}

}  // namespace modSQLite3
