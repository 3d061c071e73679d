#include "db/TableSalvage.h"

#include "core/DebugMod.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QVector>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace TableSalvage {
namespace {

// A table whose rows the engine cannot read through its tree.
struct DamagedTable {
    QString name;
    qint64 root = 0;
    QStringList columns;
    int aliasColumn = -1;  // the INTEGER PRIMARY KEY, which stands for the rowid
    int rows = 0;
};

// One value of a record, as the file's format stores it.
struct StoredValue {
    enum Kind { Null, Integer, Real, Text, Blob } kind = Null;
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes;
};

// The number stored at that place; 0 when the bytes end before it (a page
// the file could not give whole).
quint32 BigEndian(const QByteArray& bytes, int at, int size)
{
    if (at < 0 || at + size > bytes.size())
        return 0;
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | static_cast<uchar>(bytes[at + i]);
    return value;
}

bool ReadVarint(const QByteArray& bytes, int& pos, qint64& value)
{
    quint64 result = 0;
    for (int i = 0; i < 9; ++i) {
        if (pos >= bytes.size())
            return false;
        const uchar byte = static_cast<uchar>(bytes[pos++]);
        if (i == 8) {
            value = static_cast<qint64>((result << 8) | byte);
            return true;
        }
        result = (result << 7) | (byte & 0x7f);
        if (!(byte & 0x80)) {
            value = static_cast<qint64>(result);
            return true;
        }
    }
    return false;
}

// The values of a record; false when the bytes are no record.
bool DecodeRecord(const QByteArray& payload, QVector<StoredValue>& values)
{
    values.clear();
    int pos = 0;
    qint64 headerSize = 0;
    if (!ReadVarint(payload, pos, headerSize) || headerSize < 1 || headerSize > payload.size())
        return false;
    QVector<qint64> types;
    while (pos < headerSize) {
        qint64 type = 0;
        if (!ReadVarint(payload, pos, type) || type == 10 || type == 11 || type < 0)
            return false;
        types << type;
    }
    if (pos != headerSize)
        return false;
    static constexpr int kIntegerSizes[] = {0, 1, 2, 3, 4, 6, 8};
    qint64 body = headerSize;
    for (const qint64 type : types) {
        StoredValue value;
        qint64 size = 0;
        if (type >= 1 && type <= 6)
            size = kIntegerSizes[type];
        else if (type == 7)
            size = 8;
        else if (type >= 12)
            size = (type - (type % 2 ? 13 : 12)) / 2;
        if (body + size > payload.size())
            return false;
        const int at = static_cast<int>(body);
        if (type >= 1 && type <= 6) {
            value.kind = StoredValue::Integer;
            quint64 raw = 0;
            for (int i = 0; i < size; ++i)
                raw = (raw << 8) | static_cast<uchar>(payload[at + i]);
            const int shift = 64 - static_cast<int>(size) * 8;
            value.integer = shift > 0 ? static_cast<qint64>(raw << shift) >> shift : static_cast<qint64>(raw);
        } else if (type == 7) {
            value.kind = StoredValue::Real;
            const quint64 raw = (quint64(BigEndian(payload, at, 4)) << 32) | BigEndian(payload, at + 4, 4);
            std::memcpy(&value.real, &raw, sizeof raw);
        } else if (type == 8 || type == 9) {
            value.kind = StoredValue::Integer;
            value.integer = type - 8;
        } else if (type >= 12) {
            value.kind = type % 2 ? StoredValue::Text : StoredValue::Blob;
            value.bytes = payload.mid(at, static_cast<int>(size));
        }
        body += size;
        values << value;
    }
    return body == payload.size() && !values.isEmpty();
}

// The file read page by page, as the engine lays it out.
class PageFile {
public:
    bool Open(const QString& path)
    {
        m_file.setFileName(path);
        if (!m_file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray header = m_file.read(100);
        if (header.size() < 100)
            return false;
        const quint32 stored = BigEndian(header, 16, 2);
        m_pageSize = stored == 1 ? 65536 : static_cast<int>(stored);
        m_usable = m_pageSize - static_cast<uchar>(header[20]);
        m_pageCount = m_pageSize > 0 ? m_file.size() / m_pageSize : 0;
        m_firstTrunk = BigEndian(header, 32, 4);
        return m_pageSize >= 512 && m_usable >= 480;
    }
    qint64 PageCount() const { return m_pageCount; }
    QByteArray Page(qint64 number)
    {
        if (number < 1 || number > m_pageCount || !m_file.seek((number - 1) * m_pageSize))
            return QByteArray();
        return m_file.read(m_pageSize);
    }
    // The pages on the free list, trunks and leaves.
    QSet<qint64> FreePages()
    {
        QSet<qint64> pages;
        for (qint64 trunk = m_firstTrunk; trunk > 1 && trunk <= m_pageCount && !pages.contains(trunk);) {
            pages.insert(trunk);
            const QByteArray page = Page(trunk);
            const int count = static_cast<int>(std::min<quint32>(BigEndian(page, 4, 4), (m_usable - 8) / 4));
            for (int i = 0; i < count; ++i)
                pages.insert(BigEndian(page, 8 + 4 * i, 4));
            trunk = BigEndian(page, 0, 4);
        }
        return pages;
    }
    // The record of the table-leaf cell at offset, with its overflow pages;
    // false when the bytes there are no such cell.
    bool ReadCell(const QByteArray& page, int offset, qint64& rowid, QByteArray& payload, int& end)
    {
        int pos = offset;
        qint64 size = 0;
        if (!ReadVarint(page, pos, size) || !ReadVarint(page, pos, rowid) || size <= 0 ||
            size > m_pageCount * m_pageSize)
            return false;
        const qint64 maxLocal = m_usable - 35;
        const qint64 minLocal = (m_usable - 12) * 32 / 255 - 23;
        qint64 local = size;
        if (size > maxLocal) {
            local = minLocal + (size - minLocal) % (m_usable - 4);
            if (local > maxLocal)
                local = minLocal;
        }
        if (pos + local + (local < size ? 4 : 0) > m_usable)
            return false;
        payload = page.mid(pos, static_cast<int>(local));
        pos += static_cast<int>(local);
        if (local < size) {
            qint64 next = BigEndian(page, pos, 4);
            pos += 4;
            for (qint64 hops = 0; payload.size() < size; ++hops) {
                if (next < 2 || hops > m_pageCount)
                    return false;
                const QByteArray overflow = Page(next);
                if (overflow.isEmpty())
                    return false;
                next = BigEndian(overflow, 0, 4);
                payload += overflow.mid(4, static_cast<int>(std::min<qint64>(m_usable - 4, size - payload.size())));
            }
        }
        end = pos;
        return true;
    }
    // Whether the page's first byte names one of the file's kinds of tree
    // page (interior or leaf, of a table or an index).
    static bool IsTreePage(const QByteArray& page)
    {
        if (page.isEmpty())
            return false;
        const uchar kind = static_cast<uchar>(page[0]);
        return kind == 0x02 || kind == 0x05 || kind == 0x0A || kind == 0x0D;
    }
    // The cells of a page whose header reads as a table leaf's.
    template <typename Take>
    void ReadLeaf(const QByteArray& page, Take take)
    {
        if (page.size() < 8 || static_cast<uchar>(page[0]) != 0x0D)
            return;
        const int cells = static_cast<int>(BigEndian(page, 3, 2));
        for (int i = 0; i < cells && 8 + 2 * i + 2 <= m_usable; ++i) {
            const int offset = static_cast<int>(BigEndian(page, 8 + 2 * i, 2));
            qint64 rowid = 0;
            QByteArray payload;
            int end = 0;
            QVector<StoredValue> values;
            if (offset >= 8 && ReadCell(page, offset, rowid, payload, end) && DecodeRecord(payload, values))
                take(rowid, values);
        }
    }
    // The cells found anywhere on a page whose header is lost: every offset
    // tried, a cell taken where its record holds the table's columns.
    template <typename Take>
    void ScanPage(const QByteArray& page, int columns, Take take)
    {
        for (int offset = 8; offset < m_usable;) {
            qint64 rowid = 0;
            QByteArray payload;
            int end = 0;
            QVector<StoredValue> values;
            if (ReadCell(page, offset, rowid, payload, end) && DecodeRecord(payload, values) &&
                values.size() == columns) {
                take(rowid, values);
                offset = end;
            } else {
                ++offset;
            }
        }
    }

private:
    QFile m_file;
    int m_pageSize = 0;
    int m_usable = 0;
    qint64 m_pageCount = 0;
    qint64 m_firstTrunk = 0;
};

QString Quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

class Copy {
public:
    ~Copy() { sqlite3_close_v2(m_db); }
    DaoErr::Mapped Error(int rc) const { return DaoErr::FromConnection(m_db, rc); }
    int Open(const QString& target)
    {
        return sqlite3_open_v2(QFile::encodeName(target).constData(), &m_db,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
    }
    int Exec(const QString& sql) { return sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr); }
    // One object's statement as the damaged file's schema holds it. The
    // file is outside input: only its first statement runs, as the engine
    // itself reads a schema entry, and only when it makes an object.
    int ExecSchemaEntry(const QString& sql)
    {
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &stmt, nullptr);
        if (rc == SQLITE_OK && (!stmt || !sql.trimmed().startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive)))
            rc = SQLITE_CORRUPT;
        if (rc == SQLITE_OK)
            rc = sqlite3_step(stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(m_db);
        sqlite3_finalize(stmt);
        return rc;
    }
    // Runs a statement with text arguments, each row handed to the reader.
    template <typename Read>
    int Query(const QString& sql, const QStringList& arguments, Read read)
    {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr);
        for (int i = 0; rc == SQLITE_OK && i < arguments.size(); ++i)
            rc = sqlite3_bind_text(stmt, i + 1, arguments[i].toUtf8().constData(), -1, SQLITE_TRANSIENT);
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW)
                read(stmt);
        }
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    // Adds a row read from the pages; one the table's rules refuse, or whose
    // rowid is taken, stays out.
    bool Insert(DamagedTable& table, qint64 rowid, const QVector<StoredValue>& values)
    {
        QStringList names;
        QStringList marks;
        if (table.aliasColumn < 0)
            names << QStringLiteral("rowid");
        for (int i = 0; i < values.size(); ++i)
            names << Quoted(table.columns[i]);
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        sqlite3_stmt* stmt = nullptr;
        const QString sql = QStringLiteral("INSERT OR IGNORE INTO main.%1 (%2) VALUES (%3)")
                                .arg(Quoted(table.name), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            return false;
        int index = 1;
        if (table.aliasColumn < 0)
            sqlite3_bind_int64(stmt, index++, rowid);
        for (int i = 0; i < values.size(); ++i, ++index) {
            const StoredValue& value = values[i];
            if (i == table.aliasColumn && value.kind == StoredValue::Null)
                sqlite3_bind_int64(stmt, index, rowid);
            else if (value.kind == StoredValue::Integer)
                sqlite3_bind_int64(stmt, index, value.integer);
            else if (value.kind == StoredValue::Real)
                sqlite3_bind_double(stmt, index, value.real);
            else if (value.kind == StoredValue::Text)
                sqlite3_bind_text(stmt, index, value.bytes.constData(), static_cast<int>(value.bytes.size()),
                                  SQLITE_TRANSIENT);
            else if (value.kind == StoredValue::Blob)
                sqlite3_bind_blob(stmt, index, value.bytes.constData(), static_cast<int>(value.bytes.size()),
                                  SQLITE_TRANSIENT);
        }
        const bool added = sqlite3_step(stmt) == SQLITE_DONE && sqlite3_changes(m_db) > 0;
        sqlite3_finalize(stmt);
        table.rows += added ? 1 : 0;
        return added;
    }

private:
    sqlite3* m_db = nullptr;
};

QString ColumnText(sqlite3_stmt* row, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(row, column)));
}

// One object of the damaged file's schema.
struct SchemaEntry {
    QString type;
    QString name;
    QString sql;
    qint64 root = 0;
    bool IsUserTable() const
    {
        return type == QLatin1String("table") && !name.startsWith(QLatin1String("sqlite_"));
    }
};

// The copy made in steps, each stopping at the engine's first error.
class Salvage {
public:
    Salvage(const QString& damaged, const QString& target) : m_damaged(damaged), m_target(target) {}

    DaoErr::Mapped Run()
    {
        m_rc = m_copy.Open(m_target);
        Step([this] { AttachDamaged(); });
        Step([this] { CopySettings(); });
        Step([this] { FindUnreadableTables(); });
        Step([this] { m_rc = m_copy.Exec(QStringLiteral("BEGIN")); });
        Step([this] { CopyTables(); });
        Step([this] { ReadLostRows(); });
        Step([this] { CopySequence(); });
        Step([this] { CreateOtherObjects(); });
        Step([this] { m_rc = m_copy.Exec(QStringLiteral("COMMIT")); });
        Step([this] { m_rc = m_copy.Exec(QStringLiteral("DETACH src")); });
        if (m_refused.number != 0)
            return m_refused;
        return m_rc == SQLITE_OK ? DaoErr::Mapped() : m_copy.Error(m_rc);
    }

private:
    template <typename Body>
    void Step(Body body)
    {
        if (m_rc == SQLITE_OK && m_refused.number == 0)
            body();
    }
    // 1. The damaged file, read-only, beside the copy; its schema.
    void AttachDamaged()
    {
        const QString source = QUrl::fromLocalFile(m_damaged).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro");
        m_rc = m_copy.Query(QStringLiteral("ATTACH ?1 AS src"), {source}, [](sqlite3_stmt*) {});
        if (m_rc == SQLITE_OK)
            m_rc = m_copy.Query(
                QStringLiteral("SELECT type, name, sql, rootpage FROM src.sqlite_master WHERE sql IS NOT NULL"), {},
                [&](sqlite3_stmt* row) {
                    m_schema.push_back({ColumnText(row, 0), ColumnText(row, 1), ColumnText(row, 2),
                                        sqlite3_column_int64(row, 3)});
                });
    }
    // 2. The file's own settings, before anything is made in the copy.
    void CopySettings()
    {
        for (const char* setting : {"page_size", "auto_vacuum", "user_version", "application_id"}) {
            QString value;
            m_rc = m_copy.Query(QStringLiteral("PRAGMA src.%1").arg(QLatin1String(setting)), {},
                                [&](sqlite3_stmt* row) { value = QString::number(sqlite3_column_int64(row, 0)); });
            if (m_rc == SQLITE_OK)
                m_rc = m_copy.Exec(QStringLiteral("PRAGMA main.%1 = %2").arg(QLatin1String(setting), value));
            if (m_rc != SQLITE_OK)
                return;
        }
    }
    // 3. Each table read whole before anything is written: the engine
    // refuses every write of a transaction in which it met the damage.
    void FindUnreadableTables()
    {
        for (const SchemaEntry& entry : m_schema) {
            if (!entry.IsUserTable())
                continue;
            const int read =
                m_copy.Query(QStringLiteral("SELECT * FROM src.%1").arg(Quoted(entry.name)), {}, [](sqlite3_stmt*) {});
            if ((read & 0xff) == SQLITE_CORRUPT)
                m_lost << LostTable(entry);
            else if ((m_rc = read) != SQLITE_OK)
                return;
        }
    }
    DamagedTable LostTable(const SchemaEntry& entry)
    {
        DamagedTable table{entry.name, entry.root, {}, -1, 0};
        int keys = 0;
        m_rc = m_copy.Query(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?1, 'src')"), {entry.name},
                            [&](sqlite3_stmt* row) {
                                if (sqlite3_column_int(row, 2) > 0) {
                                    ++keys;
                                    if (ColumnText(row, 1).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                                        table.aliasColumn = static_cast<int>(table.columns.size());
                                }
                                table.columns << ColumnText(row, 0);
                            });
        if (keys != 1)
            table.aliasColumn = -1;
        return table;
    }
    bool IsLost(const QString& name) const
    {
        return std::any_of(m_lost.begin(), m_lost.end(), [&](const DamagedTable& t) { return t.name == name; });
    }
    // 4. Every table made; those that read, copied as they are.
    void CopyTables()
    {
        for (const SchemaEntry& entry : m_schema) {
            if (!entry.IsUserTable())
                continue;
            m_rc = m_copy.ExecSchemaEntry(entry.sql);
            // The WHERE keeps the engine from moving the records across as
            // they lie: each row is read and written again, so a record the
            // damage garbled stops the copy instead of going into it.
            if (m_rc == SQLITE_OK && !IsLost(entry.name))
                m_rc = m_copy.Exec(
                    QStringLiteral("INSERT INTO main.%1 SELECT * FROM src.%1 WHERE 1").arg(Quoted(entry.name)));
            // A row the table's own rules refuse (a key the damage made Null)
            // is a garbled row: the others come across without it, and the
            // repair's census of the two files names what stayed out.
            if ((m_rc & 0xff) == SQLITE_CONSTRAINT)
                m_rc = m_copy.Exec(
                    QStringLiteral("INSERT OR IGNORE INTO main.%1 SELECT * FROM src.%1 WHERE 1").arg(Quoted(entry.name)));
            if (m_rc != SQLITE_OK)
                return;
        }
    }
    // 5. The rows of the lost tables, from their pages: the pages of every
    // tree the engine can walk, and the free ones, are no lost table's, so
    // a lost table's leaves are the other table-leaf pages; its damaged
    // first page may hold rows too.
    void ReadLostRows()
    {
        if (m_lost.isEmpty())
            return;
        PageFile pages;
        if (!pages.Open(m_damaged)) {
            m_refused = {DaoErr::NotRecognised, DaoErr::Description(DaoErr::NotRecognised, m_damaged)};
            return;
        }
        QSet<qint64> owned = pages.FreePages();
        // The schema's own tree, and the indexes the engine made (which have
        // no SQL), are trees too.
        QStringList trees = {QStringLiteral("sqlite_schema")};
        m_rc = m_copy.Query(QStringLiteral("SELECT name FROM src.sqlite_master WHERE rootpage > 0"), {},
                            [&](sqlite3_stmt* row) { trees << ColumnText(row, 0); });
        for (const QString& tree : trees) {
            if (m_rc != SQLITE_OK)
                return;
            if (!IsLost(tree))
                m_rc = m_copy.Query(QStringLiteral("SELECT pageno FROM dbstat('src') WHERE name = ?1"), {tree},
                                    [&](sqlite3_stmt* row) { owned.insert(sqlite3_column_int64(row, 0)); });
        }
        if (m_rc != SQLITE_OK)
            return;
        for (qint64 number = 2; number <= pages.PageCount(); ++number) {
            if (owned.contains(number))
                continue;
            const QByteArray page = pages.Page(number);
            if (PageFile::IsTreePage(page)) {
                pages.ReadLeaf(page, [&](qint64 rowid, const QVector<StoredValue>& values) {
                    if (DamagedTable* table = OwnerOf(static_cast<int>(values.size())))
                        m_copy.Insert(*table, rowid, values);
                });
                continue;
            }
            // A leaf whose header the damage took still holds its cells:
            // they are looked for anywhere on it, a record taken where it
            // has a lost table's columns.
            for (DamagedTable& table : m_lost)
                pages.ScanPage(page, static_cast<int>(table.columns.size()),
                               [&](qint64 rowid, const QVector<StoredValue>& values) {
                                   m_copy.Insert(table, rowid, values);
                               });
        }
        for (DamagedTable& table : m_lost) {
            pages.ScanPage(pages.Page(table.root), static_cast<int>(table.columns.size()),
                           [&](qint64 rowid, const QVector<StoredValue>& values) {
                               m_copy.Insert(table, rowid, values);
                           });
            DebugMod::WriteLog(QStringLiteral("SALVAGED TABLE %1 OF %2: %3 rows read from its pages")
                                   .arg(table.name, m_damaged)
                                   .arg(table.rows),
                               false, true);
        }
    }
    // The lost table a record of so many fields belongs to: the first of as
    // many columns. (A row written before a column was added has fewer
    // fields; it is not told apart from another table's and stays out.)
    DamagedTable* OwnerOf(int fields)
    {
        for (DamagedTable& table : m_lost)
            if (table.columns.size() == fields)
                return &table;
        return nullptr;
    }
    // 6. The counters of AUTOINCREMENT tables as the file kept them.
    void CopySequence()
    {
        if (std::none_of(m_schema.begin(), m_schema.end(),
                         [](const SchemaEntry& e) { return e.name == QLatin1String("sqlite_sequence"); }))
            return;
        m_rc = m_copy.Exec(QStringLiteral("DELETE FROM main.sqlite_sequence"));
        if (m_rc == SQLITE_OK)
            m_rc = m_copy.Exec(QStringLiteral("INSERT INTO main.sqlite_sequence SELECT * FROM src.sqlite_sequence WHERE 1"));
    }
    // 7. Indexes, views and triggers, made over the rows.
    void CreateOtherObjects()
    {
        for (const SchemaEntry& entry : m_schema)
            if (m_rc == SQLITE_OK && entry.type != QLatin1String("table"))
                m_rc = m_copy.ExecSchemaEntry(entry.sql);
    }

    const QString m_damaged;
    const QString m_target;
    Copy m_copy;
    int m_rc = SQLITE_OK;
    DaoErr::Mapped m_refused;
    QVector<SchemaEntry> m_schema;
    QVector<DamagedTable> m_lost;
};

}  // namespace

DaoErr::Mapped CopyInto(const QString& damaged, const QString& target) { return Salvage(damaged, target).Run(); }

}  // namespace TableSalvage
