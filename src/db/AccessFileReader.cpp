#include "db/AccessFileReader.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "db/DaoTypes.h"

#include <QDateTime>
#include <QFileInfo>

#include <mdbtools.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kNotAnAccessFile = 3343;
constexpr int kNoSuchTable = 3078;
// Smaller files hold not even the file's header page and its catalogue.
constexpr qint64 kSmallestAccessFile = 2 * 2048;
// Each bound column gets a buffer of the handle's bind size, so a table of
// many columns gets smaller buffers; a Memo longer than its buffer is cut.
constexpr size_t kBindBudget = 64u << 20;
constexpr size_t kSmallestBind = 64u << 10;
constexpr size_t kLargestBind = 4u << 20;
// The text form libmdb gives dates in, read back as a QDateTime where the
// stored day number cannot be reached.
constexpr const char* kDateFormat = "%Y-%m-%d %H:%M:%S";

[[noreturn]] void RefuseAccessFile(const QString& path, const QString& why)
{
    Err::Raise(kNotAnAccessFile, QStringLiteral("AccessFileReader"),
               QStringLiteral("The file ") + path + QStringLiteral(" cannot be opened: ") + why);
}

// DAO's code for a libmdb column type; types DAO has no code for are kept
// as the nearest one.
int DaoTypeOf(int mdbType)
{
    switch (mdbType) {
    case MDB_BOOL: return DaoType::Boolean;
    case MDB_BYTE: return DaoType::Byte;
    case MDB_INT: return DaoType::Integer;
    case MDB_LONGINT: return DaoType::Long;
    case MDB_MONEY: return DaoType::Currency;
    case MDB_FLOAT: return DaoType::Single;
    case MDB_DOUBLE: return DaoType::Double;
    case MDB_DATETIME: return DaoType::Date;
    case MDB_BINARY: return DaoType::Binary;
    case MDB_TEXT: return DaoType::Text;
    case MDB_OLE: return DaoType::LongBinary;
    case MDB_MEMO: return DaoType::Memo;
    case MDB_REPID: return DaoType::GUID;
    case MDB_NUMERIC: return DaoType::Double;
    case MDB_COMPLEX: return DaoType::Long;
    default: return DaoType::Memo;
    }
}

QVariant ValueOf(const MdbColumn& column, const char* text, int length)
{
    const QByteArray bytes(text, length);
    switch (column.col_type) {
    case MDB_BOOL: return QVariant(bytes.trimmed() != "0");
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_COMPLEX: {
        bool ok = false;
        const qlonglong number = bytes.trimmed().toLongLong(&ok);
        return ok ? QVariant(number) : QVariant(QString::fromUtf8(bytes));
    }
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC: {
        bool ok = false;
        const double number = bytes.trimmed().toDouble(&ok);
        return ok ? QVariant(number) : QVariant(QString::fromUtf8(bytes));
    }
    case MDB_DATETIME: {
        const QDateTime when = QDateTime::fromString(QString::fromLatin1(bytes.trimmed()), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return when.isValid() ? QVariant(when) : QVariant();
    }
    case MDB_BINARY:
    case MDB_OLE: return QVariant(bytes);
    default: return QVariant(QString::fromUtf8(bytes));
    }
}

}  // namespace

struct AccessFileReader::Handle {
    MdbHandle* mdb = nullptr;
    ~Handle()
    {
        if (mdb)
            mdb_close(mdb);
    }
};

namespace {

// A table definition with its columns read, freed when it goes.
class AccessTable {
public:
    AccessTable(MdbHandle* mdb, const QString& path, const QString& name)
    {
        QByteArray utf8 = name.toUtf8();
        m_table = mdb_read_table_by_name(mdb, utf8.data(), MDB_TABLE);
        if (!m_table)
            Err::Raise(kNoSuchTable, QStringLiteral("AccessFileReader"),
                       QStringLiteral("The file ") + path + QStringLiteral(" has no table ") + name + QLatin1Char('.'));
        if (!mdb_read_columns(m_table) || !m_table->columns) {
            mdb_free_tabledef(m_table);
            RefuseAccessFile(path, QStringLiteral("the columns of its table ") + name + QStringLiteral(" cannot be read."));
        }
    }
    ~AccessTable() { mdb_free_tabledef(m_table); }
    AccessTable(const AccessTable&) = delete;
    AccessTable& operator=(const AccessTable&) = delete;

    MdbTableDef* Def() const { return m_table; }
    unsigned ColumnCount() const { return m_table->columns->len; }
    MdbColumn& ColumnAt(unsigned i) const { return *static_cast<MdbColumn*>(g_ptr_array_index(m_table->columns, i)); }

private:
    MdbTableDef* m_table = nullptr;
};

}  // namespace

AccessFileReader::AccessFileReader(const QString& path) : m_handle(std::make_unique<Handle>()), m_path(path)
{
    DebugMod::Proc trace(2110001);
    const QFileInfo info(path);
    if (!info.isFile())
        RefuseAccessFile(path, QStringLiteral("it does not exist."));
    if (info.size() < kSmallestAccessFile)
        RefuseAccessFile(path, QStringLiteral("it is too short to be an Access file."));
    m_handle->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!m_handle->mdb)
        RefuseAccessFile(path, QStringLiteral("it is no Access file this program reads."));
    mdb_set_date_fmt(m_handle->mdb, kDateFormat);
    mdb_set_boolean_fmt_numbers(m_handle->mdb);
    if (!mdb_read_catalog(m_handle->mdb, MDB_TABLE))
        RefuseAccessFile(path, QStringLiteral("its list of tables cannot be read."));
}

AccessFileReader::~AccessFileReader() = default;

QStringList AccessFileReader::TableNames()
{
    DebugMod::Proc trace(2110002);
    QStringList names;
    GPtrArray* catalog = m_handle->mdb->catalog;
    if (!catalog)
        return names;
    for (guint i = 0; i < catalog->len; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalog, i));
        if (entry && entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
            names << QString::fromUtf8(entry->object_name);
    }
    return names;
}

QList<AccessSourceReader::Column> AccessFileReader::Columns(const QString& table)
{
    DebugMod::Proc trace(2110003);
    const AccessTable def(m_handle->mdb, m_path, table);
    QList<Column> columns;
    for (unsigned i = 0; i < def.ColumnCount(); ++i) {
        const MdbColumn& column = def.ColumnAt(i);
        Column out;
        out.name = QString::fromUtf8(column.name);
        out.type = DaoTypeOf(column.col_type);
        if (out.type == DaoType::Text)
            // Jet 4 and ACE keep Text sizes in bytes of two-byte characters.
            out.size = std::clamp(IS_JET3(m_handle->mdb) ? column.col_size : column.col_size / 2, 1, 255);
        columns << out;
    }
    return columns;
}

void AccessFileReader::ReadRows(const QString& table, const std::function<void(const QVariantList&)>& row)
{
    DebugMod::Proc trace(2110004);
    const AccessTable def(m_handle->mdb, m_path, table);
    const unsigned count = def.ColumnCount();
    if (count == 0)
        return;
    const size_t bindSize = std::clamp(kBindBudget / count, kSmallestBind, kLargestBind);
    mdb_set_bind_size(m_handle->mdb, bindSize);
    std::vector<std::vector<char>> buffers(count, std::vector<char>(bindSize + 1, '\0'));
    std::vector<int> lengths(count, 0);
    for (unsigned i = 0; i < count; ++i)
        mdb_bind_column(def.Def(), static_cast<int>(i + 1), buffers[i].data(), &lengths[i]);
    mdb_rewind_table(def.Def());
    while (mdb_fetch_row(def.Def())) {
        QVariantList values;
        values.reserve(static_cast<qsizetype>(count));
        for (unsigned i = 0; i < count; ++i) {
            MdbColumn& column = def.ColumnAt(i);
            const int length = std::clamp(lengths[i], 0, static_cast<int>(bindSize));
            if (length == 0) {
                values << QVariant();
            } else if (column.col_type == MDB_DATETIME && column.cur_value_start >= 0 &&
                       column.cur_value_start + 8 <= MDB_PGSIZE) {
                // The stored day number itself: libmdb's text form cannot
                // show years before 1900 or after 9999 right.
                const QDateTime when = DaoType::FromDayNumber(mdb_get_double(m_handle->mdb->pg_buf, column.cur_value_start));
                values << (when.isValid() ? QVariant(when) : QVariant());
            } else if (column.col_type == MDB_OLE) {
                size_t size = 0;
                void* data = mdb_ole_read_full(m_handle->mdb, &column, &size);
                values << (data ? QVariant(QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size)))
                                : QVariant());
                free(data);
            } else {
                values << ValueOf(column, buffers[i].data(), length);
            }
        }
        row(values);
    }
}

void AccessFileReader::Register()
{
    AccessFileConverter::SetReaderFactory(
        [](const QString& path) -> std::unique_ptr<AccessSourceReader> { return std::make_unique<AccessFileReader>(path); });
}
