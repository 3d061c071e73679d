#include "db/ChangeWatch.h"

#include "db/EngineConnection.h"
#include "db/MyDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace {

// The watches alive, each on its connection: one at a time per connection.
std::vector<const ChangeWatch*>& Watches()
{
    static std::vector<const ChangeWatch*> watches;
    return watches;
}

int64_t PragmaNumber(sqlite3* handle, const char* pragma)
{
    sqlite3_stmt* stmt = nullptr;
    int64_t value = 0;
    if (sqlite3_prepare_v2(handle, pragma, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
}

QString Quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The column that names the document a row belongs to: "Id" in the
// documents table and in each of its child tables ("Doc..."); empty for
// any other table.
QString DocumentColumn(sqlite3* handle, const QString& table)
{
    if (!table.startsWith(QLatin1String("Doc"), Qt::CaseInsensitive))
        return QString();
    const QByteArray sql = (QStringLiteral("SELECT name FROM pragma_table_info(") + QStringLiteral("'") +
                            QString(table).replace(QLatin1Char('\''), QStringLiteral("''")) + QStringLiteral("')"))
                               .toUtf8();
    sqlite3_stmt* stmt = nullptr;
    QString column;
    if (sqlite3_prepare_v2(handle, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK)
        while (column.isEmpty() && sqlite3_step(stmt) == SQLITE_ROW) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            if (name.compare(QLatin1String("Id"), Qt::CaseInsensitive) == 0)
                column = name;
        }
    sqlite3_finalize(stmt);
    return column;
}

}  // namespace

ChangeWatch::ChangeWatch(MyDatabase& db)
    : m_handle(db.ThisDAODatabase())
    , m_startChanges(sqlite3_total_changes64(m_handle))
    , m_startSchema(SchemaVersion())
    // Outside a transaction every page of the file is committed.
    , m_fromCommitted(sqlite3_get_autocommit(m_handle) != 0)
    , m_spilledBefore(PragmaNumber(m_handle, "PRAGMA cache_spill") != 0)
{
    sqlite3_exec(m_handle, "PRAGMA cache_spill = OFF", nullptr, nullptr, nullptr);
    sqlite3_update_hook(m_handle, &ChangeWatch::RowChanged, this);
    Watches().push_back(this);
}

ChangeWatch::~ChangeWatch()
{
    std::erase(Watches(), this);
    sqlite3_update_hook(m_handle, nullptr, nullptr);
    if (m_spilledBefore)
        sqlite3_exec(m_handle, "PRAGMA cache_spill = ON", nullptr, nullptr, nullptr);
}

void ChangeWatch::RowChanged(void* watch, int operation, const char* schema, const char* table, long long rowid)
{
    auto* self = static_cast<ChangeWatch*>(watch);
    // A step writes row after row of one table: its name is looked up again
    // only when the table changes.
    if (self->m_lastAt < 0 || self->m_lastTable != table || self->m_lastSchema != schema) {
        QString name = QString::fromUtf8(table);
        // A table of an attached file is named with its file's alias.
        if (qstrcmp(schema, "main") != 0)
            name = QString::fromUtf8(schema) + QLatin1Char('.') + name;
        auto at = self->m_tableIndex.constFind(name);
        if (at == self->m_tableIndex.constEnd()) {
            at = self->m_tableIndex.insert(name, static_cast<int>(self->m_tables.size()));
            self->m_tables.append(TableChanges{name});
            self->m_rowids.append(QSet<long long>());
        }
        self->m_lastAt = *at;
        self->m_lastTable = table;
        self->m_lastSchema = schema;
    }
    TableChanges& counts = self->m_tables[self->m_lastAt];
    QSet<long long>& rowids = self->m_rowids[self->m_lastAt];
    switch (operation) {
    case SQLITE_INSERT:
        ++counts.added;
        rowids.insert(rowid);
        break;
    case SQLITE_UPDATE:
        ++counts.changed;
        rowids.insert(rowid);
        break;
    default:
        ++counts.deleted;
        rowids.remove(rowid);
        break;
    }
}

int64_t ChangeWatch::SchemaVersion() const { return PragmaNumber(m_handle, "PRAGMA schema_version"); }

int64_t ChangeWatch::Rows() const { return sqlite3_total_changes64(m_handle) - m_startChanges; }

bool ChangeWatch::SchemaChanged() const { return SchemaVersion() != m_startSchema; }

QList<ChangeWatch::TableChanges> ChangeWatch::Tables() const { return m_tables; }

int32_t ChangeWatch::Documents() const
{
    QSet<long long> documents;
    for (qsizetype t = 0; t < m_tables.size(); ++t) {
        const QString& table = m_tables[t].table;
        const QSet<long long>& rowids = m_rowids[t];
        if (rowids.isEmpty() || table.contains(QLatin1Char('.')))
            continue;
        const QString column = DocumentColumn(m_handle, table);
        if (column.isEmpty())
            continue;
        const QByteArray sql =
            (QStringLiteral("SELECT ") + Quoted(column) + QStringLiteral(" FROM ") + Quoted(table) +
             QStringLiteral(" WHERE rowid = ?"))
                .toUtf8();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_handle, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            continue;
        }
        for (const long long rowid : rowids) {
            sqlite3_bind_int64(stmt, 1, rowid);
            if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
                documents.insert(sqlite3_column_int64(stmt, 0));
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
    }
    return static_cast<int32_t>(documents.size());
}

QString ChangeWatch::Summary() const
{
    if (!Any())
        return QString();
    const int64_t rows = Rows();
    QStringList tables;
    int64_t listed = 0;
    for (const TableChanges& t : m_tables) {
        QStringList parts;
        if (t.added > 0)
            parts << QString::number(t.added) + QStringLiteral(" added");
        if (t.changed > 0)
            parts << QString::number(t.changed) + QStringLiteral(" changed");
        if (t.deleted > 0)
            parts << QString::number(t.deleted) + QStringLiteral(" deleted");
        tables << t.table + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
        listed += t.added + t.changed + t.deleted;
    }
    // Rows the engine removed a whole table at a time are counted, not listed.
    if (rows > listed)
        tables << QStringLiteral("emptied tables: ") + QString::number(rows - listed) + QStringLiteral(" deleted");
    if (SchemaChanged())
        tables << QStringLiteral("the tables' columns or indexes changed");
    QString line = QString::number(rows) + (rows == 1 ? QStringLiteral(" row") : QStringLiteral(" rows"));
    if (const int32_t documents = Documents(); documents > 0)
        line += QStringLiteral(" in ") + QString::number(documents) +
                (documents == 1 ? QStringLiteral(" document") : QStringLiteral(" documents"));
    return line + QStringLiteral(" (") + tables.join(QStringLiteral("; ")) + QLatin1Char(')');
}

bool ChangeWatch::KeepsFileCommitted(const MyDatabase& db)
{
    const sqlite3* handle = db.Connection() ? db.Connection()->Handle() : nullptr;
    return std::any_of(Watches().cbegin(), Watches().cend(),
                       [handle](const ChangeWatch* watch) { return watch->m_handle == handle && watch->m_fromCommitted; });
}
