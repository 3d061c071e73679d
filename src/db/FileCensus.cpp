/*
 * Reads row counts and column values out of a database file that may be damaged, by steering
 * SQLite to one structure at a time. A table and each of its indexes are separate trees in the
 * file, so NOT INDEXED and INDEXED BY let one be tried when another fails. Every public function
 * opens its own Reader for the length of the call, and nothing is kept between calls. Reader::Rows
 * tells whether a statement ran to its end, and the counting and listing functions drop what a
 * broken read gave before they try the next source.
 */
#include "db/FileCensus.h"

#include "core/GlobalX.h"

#include <QFile>
#include <QStringList>
#include <sqlite3.h>

namespace FileCensus {

namespace {

QString QuotedIdentifier(const QString& name)
{
    // Names cannot be bound as parameters, so they are quoted into the SQL with inner quotes
    // doubled: a"b becomes "a""b".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// How long a read waits for another program's transaction on the file.
constexpr int kBusyWaitMs = 2000;

// A read-only connection to the file, closed when it goes.
class Reader {
public:
    explicit Reader(const QString& path)
    {
        // Opening does not yet read the file, so one that is no database still passes as open and
        // fails at its first statement.
        if (sqlite3_open_v2(QFile::encodeName(GlobalX::FileSystemPath(path)).constData(), &m_db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            // SQLite usually hands back a connection even when opening fails, and it has to be
            // closed too.
            sqlite3_close_v2(m_db);
            m_db = nullptr;
            return;
        }
        // Another program's brief commit is no reason to call a table uncounted.
        sqlite3_busy_timeout(m_db, kBusyWaitMs);
    }
    ~Reader() { sqlite3_close_v2(m_db); }
    // A copy would close the same connection a second time.
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    bool IsOpen() const { return m_db != nullptr; }
    // Every row of sql handed to take; false when the statement fails
    // anywhere (a damaged page), whatever rows it gave first.
    template <typename Take>
    bool Rows(const QString& sql, const QVariant& bound, Take take) const
    {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr);
        // ValueOf gives rowids as LongLong, so they are bound as integers. Any other key, an int
        // included, goes as text, which SQLite converts when it compares it with a numeric column.
        // A null variant binds nothing, and a "?1" left so is NULL.
        if (rc == SQLITE_OK && bound.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(stmt, 1, bound.toLongLong());
        } else if (rc == SQLITE_OK && !bound.isNull()) {
            const QByteArray text = bound.toString().toUtf8();
            sqlite3_bind_text(stmt, 1, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            take(stmt);
            // Set back so that the loop condition holds for the next step; after the loop rc is
            // SQLITE_DONE or the error that stopped it.
            rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE;
    }
    QStringList Texts(const QString& sql, const QVariant& bound = QVariant()) const
    {
        QStringList texts;
        // The result of Rows is not passed on: after a failure the list holds the names read so
        // far, so an empty list can also mean an unreadable schema.
        Rows(sql, bound, [&](sqlite3_stmt* row) {
            texts << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)));
        });
        return texts;
    }
    // The table's indexes, each with the columns it holds.
    QMap<QString, QStringList> Indexes(const QString& table) const
    {
        QMap<QString, QStringList> indexes;
        // The names are collected before the inner queries start. The map sorts them, so callers
        // try indexes in name order, not in order of creation.
        for (const QString& index : Texts(QStringLiteral("SELECT name FROM pragma_index_list(?1)"), table))
            indexes[index] = Texts(QStringLiteral("SELECT name FROM pragma_index_info(?1)"), index);
        return indexes;
    }

private:
    sqlite3* m_db = nullptr;
};

QVariant ValueOf(sqlite3_stmt* row)
{
    switch (sqlite3_column_type(row, 0)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(row, 0)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(row, 0));
    case SQLITE_NULL:
        return QVariant();
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(row, 0))));
    }
}

}  // namespace

QMap<QString, qint64> RowCounts(const QString& path)
{
    QMap<QString, qint64> counts;
    const Reader file(path);
    if (!file.IsOpen())
        return counts;
    // The underscore is escaped because LIKE takes a bare one for any character, which would also
    // drop a table named "sqliteX1". Virtual tables are left out, having no tree of their own to
    // count.
    const QStringList tables = file.Texts(
        QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                       "AND sql NOT LIKE 'CREATE VIRTUAL%'"));
    for (const QString& table : tables) {
        qint64 count = -1;
        const auto take = [&count](sqlite3_stmt* row) { count = sqlite3_column_int64(row, 0); };
        const QString counting = QStringLiteral("SELECT count(*) FROM ") + QuotedIdentifier(table);
        if (!file.Rows(counting + QStringLiteral(" NOT INDEXED"), QVariant(), take)) {
            count = -1;
            const QMap<QString, QStringList> indexes = file.Indexes(table);
            // Stops at the first count that succeeds: if the first index fails, count is back at
            // -1 and the second is tried; if that gives 120, the loop ends.
            for (auto index = indexes.cbegin(); index != indexes.cend() && count < 0; ++index)
                if (!file.Rows(counting + QStringLiteral(" INDEXED BY ") + QuotedIdentifier(index.key()), QVariant(), take))
                    count = -1;
        }
        counts.insert(table, count);
    }
    return counts;
}

namespace {

// The values of column read from the table itself (first when tableFirst) or through
// each index of it that holds the column, in the order given, the first
// read that is whole kept.
QVariantList CensusValues(const QString& path, const QString& table, const QString& column, bool tableFirst, bool& ok)
{
    QVariantList values;
    ok = false;
    const Reader file(path);
    if (!file.IsOpen())
        return values;
    const auto take = [&values](sqlite3_stmt* row) { values << ValueOf(row); };
    const QString select = QStringLiteral("SELECT %1 FROM %2").arg(QuotedIdentifier(column), QuotedIdentifier(table));
    const auto fromTable = [&] {
        // A failed try may already have appended rows, so each one starts from an empty list.
        values.clear();
        ok = file.Rows(select + QStringLiteral(" NOT INDEXED"), QVariant(), take);
    };
    if (tableFirst)
        fromTable();
    const QMap<QString, QStringList> indexes = file.Indexes(table);
    // Skipped when the table was already read whole. Values taken from an index may come in its
    // order, so lists of two columns cannot be paired by position.
    for (auto index = indexes.cbegin(); index != indexes.cend() && !ok; ++index) {
        // An index without the column would send the engine back to the table for each value. Case
        // is ignored, as SQLite does for column names.
        if (!index.value().contains(column, Qt::CaseInsensitive))
            continue;
        values.clear();
        ok = file.Rows(select + QStringLiteral(" INDEXED BY ") + QuotedIdentifier(index.key()), QVariant(), take);
    }
    if (!ok && !tableFirst)
        fromTable();
    // An empty list with ok true therefore means a table without rows, with ok false a failed
    // read.
    if (!ok)
        values.clear();
    return values;
}

}  // namespace

QVariantList Values(const QString& path, const QString& table, const QString& column, bool& ok)
{
    return CensusValues(path, table, column, true, ok);
}

QVariantList IndexedValues(const QString& path, const QString& table, const QString& column, bool& ok)
{
    return CensusValues(path, table, column, false, ok);
}

QStringList Columns(const QString& path, const QString& table)
{
    const Reader file(path);
    return file.IsOpen() ? file.Texts(QStringLiteral("SELECT name FROM pragma_table_info(?1)"), table) : QStringList();
}

QVariant RowValue(const QString& path, const QString& table, const QString& keyColumn, const QVariant& key,
                  const QString& column)
{
    const Reader file(path);
    if (!file.IsOpen())
        return QVariant();
    QVariant rowid;
    const QMap<QString, QStringList> indexes = file.Indexes(table);
    for (auto index = indexes.cbegin(); index != indexes.cend() && rowid.isNull(); ++index) {
        if (!index.value().contains(keyColumn, Qt::CaseInsensitive))
            continue;
        // Needs only the index, as its entries carry the rowid. If several rows share the key, the
        // last one delivered wins; a null key matches none.
        file.Rows(QStringLiteral("SELECT rowid FROM %1 INDEXED BY %2 WHERE %3 = ?1")
                      .arg(QuotedIdentifier(table), QuotedIdentifier(index.key()), QuotedIdentifier(keyColumn)),
                  key, [&rowid](sqlite3_stmt* row) { rowid = ValueOf(row); });
    }
    if (rowid.isNull())
        return QVariant();
    QVariant value;
    // Goes down the table's tree by rowid to this one row, so damage elsewhere in the table need
    // not matter. A cell that is NULL and one that cannot be read both give a null variant.
    file.Rows(QStringLiteral("SELECT %1 FROM %2 NOT INDEXED WHERE rowid = ?1")
                  .arg(QuotedIdentifier(column), QuotedIdentifier(table)),
              rowid, [&value](sqlite3_stmt* row) { value = ValueOf(row); });
    return value;
}

}  // namespace FileCensus
