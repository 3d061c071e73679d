#include "db/ChangeWatch.h"

#include "db/EngineConnection.h"
#include "db/MyDatabase.h"

// The hook before a row is written, which shows its old values, is declared
// only where the library is built with it, as Debian's is.
#ifndef SQLITE_ENABLE_PREUPDATE_HOOK
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#endif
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

// The fingerprint of a row that was not there.
constexpr quint64 kAbsent = 0;

// A row's values folded into 64 bits (FNV-1a), the type of each value with
// it. A whole number reads the same stored as an integer or as a real, as
// the engine compares them.
class RowPrint {
public:
    void Add(sqlite3_value* value)
    {
        switch (value ? sqlite3_value_type(value) : SQLITE_NULL) {
        case SQLITE_INTEGER:
            AddNumber(sqlite3_value_int64(value));
            break;
        case SQLITE_FLOAT: {
            const double real = sqlite3_value_double(value);
            if (real >= -9.2e18 && real <= 9.2e18 && real == static_cast<double>(static_cast<int64_t>(real))) {
                AddNumber(static_cast<int64_t>(real));
            } else {
                Byte(2);
                Bytes(&real, sizeof real);
            }
            break;
        }
        case SQLITE_TEXT:
            Byte(3);
            Bytes(sqlite3_value_text(value), static_cast<size_t>(sqlite3_value_bytes(value)));
            Byte(0);
            break;
        case SQLITE_BLOB:
            Byte(4);
            Bytes(sqlite3_value_blob(value), static_cast<size_t>(sqlite3_value_bytes(value)));
            Byte(0);
            break;
        default:
            Byte(0);
            break;
        }
    }
    // Never kAbsent: a row that is there always differs from one that is not.
    quint64 Value() const { return m_hash | 1; }

private:
    void AddNumber(int64_t number)
    {
        Byte(1);
        Bytes(&number, sizeof number);
    }
    void Byte(unsigned char byte)
    {
        m_hash ^= byte;
        m_hash *= 1099511628211ULL;
    }
    void Bytes(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            Byte(bytes[i]);
    }
    quint64 m_hash = 14695981039346656037ULL;
};

// The values of the row about to change, as the work found them.
quint64 OldRowPrint(sqlite3* handle)
{
    RowPrint print;
    const int columns = sqlite3_preupdate_count(handle);
    for (int i = 0; i < columns; ++i) {
        sqlite3_value* value = nullptr;
        if (sqlite3_preupdate_old(handle, i, &value) == SQLITE_OK && value)
            print.Add(value);
        else
            print.Add(nullptr);
    }
    return print.Value();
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
    // The hook before each write sees the row's old values; with it set the
    // engine also empties a whole table row by row, so those rows are seen.
    sqlite3_preupdate_hook(m_handle, &ChangeWatch::RowChanging, this);
    Watches().push_back(this);
}

ChangeWatch::~ChangeWatch()
{
    std::erase(Watches(), this);
    sqlite3_preupdate_hook(m_handle, nullptr, nullptr);
    if (m_spilledBefore)
        sqlite3_exec(m_handle, "PRAGMA cache_spill = ON", nullptr, nullptr, nullptr);
}

int ChangeWatch::TableAt(const char* schema, const char* table)
{
    // A step writes row after row of one table: its name is looked up again
    // only when the table changes.
    if (m_lastAt >= 0 && m_lastTable == table && m_lastSchema == schema)
        return m_lastAt;
    QString name = QString::fromUtf8(table);
    // A table of an attached file is named with its file's alias.
    if (qstrcmp(schema, "main") != 0)
        name = QString::fromUtf8(schema) + QLatin1Char('.') + name;
    auto at = m_tableIndex.constFind(name);
    if (at == m_tableIndex.constEnd()) {
        at = m_tableIndex.insert(name, static_cast<int>(m_tables.size()));
        m_tables.append(TableChanges{name});
        m_names.append({QByteArray(schema), QByteArray(table)});
        m_before.append(QHash<long long, quint64>());
    }
    m_lastAt = *at;
    m_lastTable = table;
    m_lastSchema = schema;
    return m_lastAt;
}

void ChangeWatch::RowChanging(void* watch, sqlite3* handle, int operation, const char* schema, const char* table,
                              long long oldRowid, long long newRowid)
{
    auto* self = static_cast<ChangeWatch*>(watch);
    ++self->m_seenWrites;
    QHash<long long, quint64>& before = self->m_before[self->TableAt(schema, table)];
    // Only the first time the work meets a row tells what it was before.
    switch (operation) {
    case SQLITE_INSERT:
        if (!before.contains(newRowid))
            before.insert(newRowid, kAbsent);
        break;
    case SQLITE_DELETE:
        if (!before.contains(oldRowid))
            before.insert(oldRowid, OldRowPrint(handle));
        break;
    default:
        if (!before.contains(oldRowid))
            before.insert(oldRowid, OldRowPrint(handle));
        // A row given another rowid leaves its old one and takes a new one.
        if (newRowid != oldRowid && !before.contains(newRowid))
            before.insert(newRowid, kAbsent);
        break;
    }
}

void ChangeWatch::Tally() const
{
    if (m_talliedAt == m_seenWrites)
        return;
    m_tallied.clear();
    m_rowids.clear();
    for (qsizetype t = 0; t < m_tables.size(); ++t) {
        TableChanges counts{m_tables[t].table};
        QSet<long long> kept;
        const QByteArray sql = (QStringLiteral("SELECT * FROM ") + Quoted(QString::fromUtf8(m_names[t].first)) +
                                QLatin1Char('.') + Quoted(QString::fromUtf8(m_names[t].second)) +
                                QStringLiteral(" WHERE rowid = ?"))
                                   .toUtf8();
        sqlite3_stmt* stmt = nullptr;
        const bool readable = sqlite3_prepare_v2(m_handle, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK;
        for (auto row = m_before[t].cbegin(); row != m_before[t].cend(); ++row) {
            quint64 now = kAbsent;
            if (readable) {
                sqlite3_bind_int64(stmt, 1, row.key());
                if (sqlite3_step(stmt) == SQLITE_ROW) {
                    RowPrint print;
                    for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                        print.Add(sqlite3_column_value(stmt, c));
                    now = print.Value();
                }
                sqlite3_reset(stmt);
            } else {
                // A table the work dropped: its rows are gone.
                now = kAbsent;
            }
            if (row.value() == now)
                continue;
            if (row.value() == kAbsent)
                ++counts.added;
            else if (now == kAbsent)
                ++counts.deleted;
            else
                ++counts.changed;
            if (now != kAbsent)
                kept.insert(row.key());
        }
        sqlite3_finalize(stmt);
        m_tallied.append(counts);
        m_rowids.append(kept);
    }
    m_talliedAt = m_seenWrites;
}

int64_t ChangeWatch::SchemaVersion() const { return PragmaNumber(m_handle, "PRAGMA schema_version"); }

int64_t ChangeWatch::Rows() const
{
    Tally();
    int64_t rows = 0;
    for (const TableChanges& t : m_tallied)
        rows += t.added + t.changed + t.deleted;
    // Writes the hook never saw are counted as the engine counts them.
    const int64_t unseen = sqlite3_total_changes64(m_handle) - m_startChanges - m_seenWrites;
    return rows + std::max<int64_t>(0, unseen);
}

bool ChangeWatch::SchemaChanged() const { return SchemaVersion() != m_startSchema; }

QList<ChangeWatch::TableChanges> ChangeWatch::Tables() const
{
    Tally();
    QList<TableChanges> changed;
    for (const TableChanges& t : m_tallied)
        if (t.added + t.changed + t.deleted > 0)
            changed.append(t);
    return changed;
}

int32_t ChangeWatch::Documents() const
{
    Tally();
    QSet<long long> documents;
    for (qsizetype t = 0; t < m_tallied.size(); ++t) {
        const QString& table = m_tallied[t].table;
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
    for (const TableChanges& t : Tables()) {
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
