#include "db/AccessFileReader.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "db/DaoTypes.h"

#include <QDateTime>
#include <QFileInfo>

#include <mdbtools.h>

#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The file read through libmdb in this process. libmdb trusts the file's
// bytes: a malformed file can make it loop or allocate without end, so only
// the reading process (ReadBounded) uses this.
class LibmdbReader {
public:
    explicit LibmdbReader(const QString& path);
    ~LibmdbReader();
    QStringList TableNames();
    QList<AccessSourceReader::Column> Columns(const QString& table);
    void ReadRows(const QString& table, const std::function<void(const QVariantList&)>& row);

private:
    std::unique_ptr<struct LibmdbHandle> m_handle;
    QString m_path;
};

struct LibmdbHandle {
    MdbHandle* mdb = nullptr;
    ~LibmdbHandle()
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

LibmdbReader::LibmdbReader(const QString& path) : m_handle(std::make_unique<LibmdbHandle>()), m_path(path)
{
    DebugMod::Proc trace(2110011);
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

LibmdbReader::~LibmdbReader() = default;

QStringList LibmdbReader::TableNames()
{
    DebugMod::Proc trace(2110012);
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

QList<AccessSourceReader::Column> LibmdbReader::Columns(const QString& table)
{
    DebugMod::Proc trace(2110013);
    const AccessTable def(m_handle->mdb, m_path, table);
    QList<AccessSourceReader::Column> columns;
    for (unsigned i = 0; i < def.ColumnCount(); ++i) {
        const MdbColumn& column = def.ColumnAt(i);
        AccessSourceReader::Column out;
        out.name = QString::fromUtf8(column.name);
        out.type = DaoTypeOf(column.col_type);
        if (out.type == DaoType::Text)
            // Jet 4 and ACE keep Text sizes in bytes of two-byte characters.
            out.size = std::clamp(IS_JET3(m_handle->mdb) ? column.col_size : column.col_size / 2, 1, 255);
        columns << out;
    }
    return columns;
}

void LibmdbReader::ReadRows(const QString& table, const std::function<void(const QVariantList&)>& row)
{
    DebugMod::Proc trace(2110014);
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

// ---- The read in a process of its own ------------------------------------------------

namespace {

// What the reading process sends, each as [kind][length][payload].
constexpr char kNamesFrame = 'N';
constexpr char kColumnsFrame = 'C';
constexpr char kRowsFrame = 'R';
constexpr char kRefusedFrame = 'X';
constexpr char kDoneFrame = 'D';
constexpr int kRowsPerFrame = 256;

enum ValueTag : char { kNull, kBool, kInteger, kNumber, kDate, kBytes, kText };

int g_quietMilliseconds = AccessFileReader::kQuietMilliseconds;
qint64 g_memoryBytes = AccessFileReader::kMemoryBytes;

class FrameWriter {
public:
    void Int(qint64 value) { m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value); }
    void Double(double value) { m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value); }
    void Bytes(const QByteArray& bytes)
    {
        Int(bytes.size());
        m_bytes.append(bytes);
    }
    void Text(const QString& text) { Bytes(text.toUtf8()); }
    void Value(const QVariant& value)
    {
        switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
        case QMetaType::UnknownType: m_bytes.append(kNull); break;
        case QMetaType::Bool: m_bytes.append(kBool); Int(value.toBool()); break;
        case QMetaType::LongLong: m_bytes.append(kInteger); Int(value.toLongLong()); break;
        case QMetaType::Double: m_bytes.append(kNumber); Double(value.toDouble()); break;
        case QMetaType::QDateTime: m_bytes.append(kDate); Int(value.toDateTime().toMSecsSinceEpoch()); break;
        case QMetaType::QByteArray: m_bytes.append(kBytes); Bytes(value.toByteArray()); break;
        default: m_bytes.append(kText); Text(value.toString()); break;
        }
    }
    // Sends the frame whole; false when the reading side has gone.
    bool Send(int fd, char kind)
    {
        QByteArray frame(1, kind);
        const qint64 length = m_bytes.size();
        frame.append(reinterpret_cast<const char*>(&length), sizeof length);
        frame.append(m_bytes);
        m_bytes.clear();
        for (qsizetype sent = 0; sent < frame.size();) {
            const ssize_t n = ::write(fd, frame.constData() + sent, static_cast<size_t>(frame.size() - sent));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            sent += n;
        }
        return true;
    }

private:
    QByteArray m_bytes;
};

class FrameReader {
public:
    explicit FrameReader(const QByteArray& bytes) : m_bytes(bytes) {}
    qint64 Int()
    {
        qint64 value = 0;
        Take(&value, sizeof value);
        return value;
    }
    double Double()
    {
        double value = 0;
        Take(&value, sizeof value);
        return value;
    }
    QByteArray Bytes()
    {
        const qint64 length = Int();
        if (length < 0 || length > m_bytes.size() - m_at)
            throw std::out_of_range("frame");
        const QByteArray bytes = m_bytes.mid(m_at, length);
        m_at += length;
        return bytes;
    }
    QString Text() { return QString::fromUtf8(Bytes()); }
    QByteArray Rest() const { return m_bytes.mid(m_at); }
    QVariant Value()
    {
        char tag = 0;
        Take(&tag, 1);
        switch (tag) {
        case kNull: return QVariant();
        case kBool: return QVariant(Int() != 0);
        case kInteger: return QVariant(Int());
        case kNumber: return QVariant(Double());
        case kDate: return QVariant(QDateTime::fromMSecsSinceEpoch(Int()));
        case kBytes: return QVariant(Bytes());
        default: return QVariant(Text());
        }
    }

private:
    void Take(void* out, qsizetype size)
    {
        if (size > m_bytes.size() - m_at)
            throw std::out_of_range("frame");
        std::memcpy(out, m_bytes.constData() + m_at, static_cast<size_t>(size));
        m_at += size;
    }
    QByteArray m_bytes;
    qsizetype m_at = 0;
};

// The reading process: everything the file holds, sent as it is read.
void ReadAndSend(const QString& path, int fd)
{
    FrameWriter out;
    try {
        LibmdbReader reader(path);
        const QStringList names = reader.TableNames();
        out.Int(names.size());
        for (const QString& name : names)
            out.Text(name);
        if (!out.Send(fd, kNamesFrame))
            return;
        for (const QString& name : names) {
            QList<AccessSourceReader::Column> columns;
            QString refused;
            try {
                columns = reader.Columns(name);
            } catch (const KvError& error) {
                refused = error.Description();
            }
            out.Text(name);
            out.Text(refused);
            out.Int(columns.size());
            for (const AccessSourceReader::Column& column : columns) {
                out.Text(column.name);
                out.Int(column.type);
                out.Int(column.size);
            }
            if (!out.Send(fd, kColumnsFrame))
                return;
            if (!refused.isEmpty())
                continue;
            int rows = 0;
            QList<QVariantList> batch;
            const auto send = [&] {
                out.Text(name);
                out.Int(batch.size());
                for (const QVariantList& row : batch) {
                    out.Int(row.size());
                    for (const QVariant& value : row)
                        out.Value(value);
                }
                batch.clear();
                return out.Send(fd, kRowsFrame);
            };
            bool sending = true;
            reader.ReadRows(name, [&](const QVariantList& row) {
                if (!sending)
                    return;
                batch.append(row);
                if (++rows % kRowsPerFrame == 0)
                    sending = send();
            });
            if (!sending || (!batch.isEmpty() && !send()))
                return;
        }
        out.Send(fd, kDoneFrame);
    } catch (const KvError& error) {
        out.Int(error.Number());
        out.Text(error.Description());
        out.Send(fd, kRefusedFrame);
    } catch (...) {
    }
}

// The resident memory of a process, in bytes; 0 when it cannot be told.
qint64 ResidentBytes(pid_t pid)
{
    QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
}

[[noreturn]] void RefuseUnreadable(const QString& path, const QString& why)
{
    Err::Raise(kNotAnAccessFile, QStringLiteral("AccessFileReader"),
               QStringLiteral("The file ") + path + QStringLiteral(" cannot be read: ") + why);
}

}  // namespace

AccessFileReader::AccessFileReader(const QString& path) : m_path(path)
{
    DebugMod::Proc trace(2110005);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        RefuseUnreadable(path, QStringLiteral("no process could be started to read it."));
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        RefuseUnreadable(path, QStringLiteral("no process could be started to read it."));
    }
    if (pid == 0) {
        ::close(fds[0]);
        ReadAndSend(path, fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    const QString why = Receive(fds[0], pid);
    ::close(fds[0]);
    if (!why.isEmpty())
        RefuseUnreadable(path, why);
}

QString AccessFileReader::Receive(int fd, int pid)
{
    QByteArray pending;
    bool done = false;
    bool refused = false;
    int refusedNumber = 0;
    QString refusedText;
    QString stopped;
    QElapsedTimer quiet;
    quiet.start();
    char chunk[65536];
    for (;;) {
        pollfd wait{fd, POLLIN, 0};
        const int ready = ::poll(&wait, 1, 100);
        if (ready > 0) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            pending.append(chunk, n);
            quiet.restart();
            try {
                constexpr qsizetype kHead = 1 + sizeof(qint64);
                while (pending.size() >= kHead) {
                    qint64 length = 0;
                    std::memcpy(&length, pending.constData() + 1, sizeof length);
                    if (length < 0)
                        throw std::out_of_range("frame");
                    if (pending.size() - kHead < length)
                        break;
                    const char kind = pending.at(0);
                    FrameReader frame(pending.mid(kHead, length));
                    pending.remove(0, kHead + length);
                    done = done || kind == kDoneFrame;
                    if (kind == kRefusedFrame) {
                        refused = true;
                        refusedNumber = int(frame.Int());
                        refusedText = frame.Text();
                    } else {
                        TakeFrame(kind, frame.Rest());
                    }
                }
            } catch (const std::out_of_range&) {
                stopped = QStringLiteral("its reading sent what this program cannot take.");
                break;
            }
        } else if (ready < 0 && errno != EINTR) {
            break;
        }
        if (quiet.elapsed() > g_quietMilliseconds) {
            stopped = QStringLiteral("its reading went %1 seconds without progress and was stopped.")
                          .arg(g_quietMilliseconds / 1000.0);
            break;
        }
        if (ResidentBytes(pid) > g_memoryBytes) {
            stopped = QStringLiteral("its reading needed more than %1 MB and was stopped.").arg(g_memoryBytes >> 20);
            break;
        }
    }
    if (!stopped.isEmpty())
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (refused)
        Err::Raise(refusedNumber, QStringLiteral("AccessFileReader"), refusedText);
    if (!stopped.isEmpty())
        return stopped;
    if (!done)
        return WIFSIGNALED(status) ? QStringLiteral("its reading ended on signal %1.").arg(WTERMSIG(status))
                                   : QStringLiteral("its reading ended before the end of the file.");
    return QString();
}

void AccessFileReader::TakeFrame(char kind, const QByteArray& payload)
{
    FrameReader frame(payload);
    if (kind == kNamesFrame) {
        const qint64 count = frame.Int();
        for (qint64 i = 0; i < count; ++i)
            m_tables.append(Table{frame.Text(), {}, {}, {}});
    } else if (kind == kColumnsFrame) {
        Table& table = Find(frame.Text());
        table.refused = frame.Text();
        const qint64 count = frame.Int();
        for (qint64 i = 0; i < count; ++i) {
            Column column;
            column.name = frame.Text();
            column.type = int(frame.Int());
            column.size = int(frame.Int());
            table.columns.append(column);
        }
    } else if (kind == kRowsFrame) {
        Table& table = Find(frame.Text());
        const qint64 rows = frame.Int();
        for (qint64 r = 0; r < rows; ++r) {
            const qint64 count = frame.Int();
            QVariantList values;
            for (qint64 i = 0; i < count; ++i)
                values.append(frame.Value());
            table.rows.append(values);
        }
    }
}

AccessFileReader::Table& AccessFileReader::Find(const QString& name)
{
    for (Table& table : m_tables)
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return table;
    Err::Raise(kNoSuchTable, QStringLiteral("AccessFileReader"),
               QStringLiteral("The file ") + m_path + QStringLiteral(" has no table ") + name + QLatin1Char('.'));
}

AccessFileReader::~AccessFileReader() = default;

QStringList AccessFileReader::TableNames()
{
    DebugMod::Proc trace(2110002);
    QStringList names;
    for (const Table& table : m_tables)
        names << table.name;
    return names;
}

QList<AccessSourceReader::Column> AccessFileReader::Columns(const QString& name)
{
    DebugMod::Proc trace(2110003);
    const Table& table = Find(name);
    if (!table.refused.isEmpty())
        Err::Raise(kNotAnAccessFile, QStringLiteral("AccessFileReader"), table.refused);
    return table.columns;
}

void AccessFileReader::ReadRows(const QString& name, const std::function<void(const QVariantList&)>& row)
{
    DebugMod::Proc trace(2110004);
    const Table& table = Find(name);
    if (!table.refused.isEmpty())
        Err::Raise(kNotAnAccessFile, QStringLiteral("AccessFileReader"), table.refused);
    for (const QVariantList& values : table.rows)
        row(values);
}

void AccessFileReader::SetLimits(int quietMilliseconds, qint64 memoryBytes)
{
    g_quietMilliseconds = quietMilliseconds;
    g_memoryBytes = memoryBytes;
}

void AccessFileReader::Register()
{
    AccessFileConverter::SetReaderFactory(
        [](const QString& path) -> std::unique_ptr<AccessSourceReader> { return std::make_unique<AccessFileReader>(path); });
}
