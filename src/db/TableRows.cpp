#include "db/TableRows.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "db/AccessSql.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"
#include "db/EngineConnection.h"
#include "db/EngineValues.h"

#include <sqlite3.h>

TableRows::TableRows(const QString& path, const QString& table, const QStringList& columns)
{
    DebugMod::Proc trace(2101120);
    DaoErr::Mapped error;
    m_connection = EngineConnection::OpenForReading(path, error);
    if (!m_connection)
        DaoErr::RaiseText(error.number, DaoErr::SourceDatabase, error.description);
    QStringList quoted;
    for (const QString& column : columns)
        quoted << AccessSql::QuoteName(column);
    m_stmt = m_connection->Prepare(QStringLiteral("SELECT ") + quoted.join(QStringLiteral(", ")) +
                                       QStringLiteral(" FROM ") + AccessSql::QuoteName(table),
                                   DaoErr::SourceDatabase);
    m_types.reserve(static_cast<size_t>(columns.size()));
    for (int i = 0; i < columns.size(); ++i) {
        // A quoted name that names no column is a text to SQLite: a column
        // the table lacks has no origin.
        if (!sqlite3_column_origin_name(m_stmt, i)) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            DaoErr::RaiseText(DaoErr::ItemNotFound, DaoErr::SourceDatabase,
                              DaoErr::Description(DaoErr::ItemNotFound) + QStringLiteral(" (") + columns[i] +
                                  QStringLiteral(" of ") + table + QLatin1Char(')'));
        }
        m_types.push_back(DaoType::Parse(QString::fromUtf8(sqlite3_column_decltype(m_stmt, i))).type);
    }
}

TableRows::~TableRows() { sqlite3_finalize(m_stmt); }

bool TableRows::Next()
{
    // A statement stepped past its end starts again.
    if (m_done)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    m_done = true;
    if (rc != SQLITE_DONE)
        m_connection->RaiseLast(rc, DaoErr::SourceDatabase);
    return false;
}

QVariant TableRows::Value(int column) const
{
    return EngineValues::Read(m_stmt, column, m_types[static_cast<size_t>(column)]);
}

QString TableRows::Text(int column) const
{
    // The text of a Text or Memo field is read straight into the string,
    // as most values of the lists read this way are; the number, date and
    // Boolean forms go the recordset's way.
    const int type = m_types[static_cast<size_t>(column)];
    if ((type == DaoType::Text || type == DaoType::Memo) && sqlite3_column_type(m_stmt, column) == SQLITE_TEXT)
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)),
                                 sqlite3_column_bytes(m_stmt, column));
    return GlobalX::NullToEmpty(Value(column));
}
