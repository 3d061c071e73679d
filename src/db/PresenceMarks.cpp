#include "db/PresenceMarks.h"

#include "core/GlobalX.h"
#include "core/Win32API.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <limits>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PresenceMarks {

namespace {

// One copy's entry: three lines.
struct Entry {
    QString machine;
    QString user;
    QString process;  // "<pid> <start time>"
};

QString Machine()
{
    static const QString machine = [] {
        char name[256] = {};
        return ::gethostname(name, sizeof name - 1) == 0 ? QString::fromLocal8Bit(name) : QStringLiteral("localhost");
    }();
    return machine;
}

// The process's start time in clock ticks since the boot, from
// /proc/<pid>/stat; "" when the process does not run. With the id it tells
// a process from a later one that took the same id.
QString StartTime(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray text = stat.readAll();
    // The command name, in brackets, may hold blanks: the fields count from
    // after its closing bracket.
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0)
        return QString();
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    // Field 22 of the whole line, the 20th after the name.
    return fields.size() > 19 ? QString::fromLatin1(fields[19]) : QString();
}

QString ThisProcess()
{
    static const QString process = [] {
        const qint64 pid = ::getpid();
        return QString::number(pid) + QLatin1Char(' ') + StartTime(pid);
    }();
    return process;
}

bool IsThisCopy(const Entry& entry) { return entry.machine == Machine() && entry.process == ThisProcess(); }

// An entry of this machine whose process no longer runs (or is another
// process now under the same id).
bool IsStale(const Entry& entry)
{
    if (entry.machine != Machine())
        return false;
    const QStringList parts = entry.process.split(QLatin1Char(' '));
    bool ok = false;
    const qint64 pid = parts.value(0).toLongLong(&ok);
    // An id no process can have (the file is anyone's to write) is stale too.
    if (!ok || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return true;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return true;
    return parts.size() > 1 && !parts[1].isEmpty() && StartTime(pid) != parts[1];
}

QList<Entry> Parse(const QByteArray& bytes)
{
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    QList<Entry> entries;
    for (qsizetype i = 0; i + 2 < lines.size(); i += 3)
        entries.append({lines[i], lines[i + 1], lines[i + 2]});
    return entries;
}

QByteArray Text(const QList<Entry>& entries)
{
    QByteArray bytes;
    for (const Entry& entry : entries)
        bytes += (entry.machine + QLatin1Char('\n') + entry.user + QLatin1Char('\n') + entry.process +
                  QLatin1Char('\n'))
                     .toUtf8();
    return bytes;
}

// The lock file open and locked for this process alone (flock, never on the
// database itself) while it lives; invalid where it cannot be opened.
class LockedFile {
public:
    LockedFile(const QString& path, bool create)
    {
        const QByteArray name = QFile::encodeName(path);
        // The last copy to close removes the file under its lock: one that
        // opened it meanwhile finds, once it has the lock, that the name is
        // no longer its file, and opens it again.
        for (int attempt = 0; attempt < 5; ++attempt) {
            m_fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
            if (m_fd < 0)
                return;
            struct stat held {};
            struct stat named {};
            if (::flock(m_fd, LOCK_EX) == 0 && ::fstat(m_fd, &held) == 0 &&
                ::stat(name.constData(), &named) == 0 && held.st_ino == named.st_ino && held.st_dev == named.st_dev)
                return;
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~LockedFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    bool IsOpen() const { return m_fd >= 0; }
    QByteArray Read() const
    {
        QByteArray bytes;
        char buffer[4096];
        ::lseek(m_fd, 0, SEEK_SET);
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, qsizetype(n));
        return bytes;
    }
    bool Write(const QByteArray& bytes) const
    {
        if (::ftruncate(m_fd, 0) != 0 || ::lseek(m_fd, 0, SEEK_SET) != 0)
            return false;
        return ::write(m_fd, bytes.constData(), size_t(bytes.size())) == ssize_t(bytes.size());
    }

private:
    int m_fd = -1;
};

QHash<QString, int>& Marks()
{
    static QHash<QString, int> marks;
    return marks;
}

QString Key(const QString& path) { return QFileInfo(GlobalX::FileSystemPath(path)).absoluteFilePath(); }

// Whether the user may write both the database and its folder.
// by its mode too, which even a user allowed to write anything is not to
// override.
bool MayMark(const QString& path)
{
    const QFileInfo file(GlobalX::FileSystemPath(path));
    const QFileInfo folder(file.absolutePath());
    constexpr QFile::Permissions kAnyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return file.isFile() && GlobalX::IsWritableFile(path) && folder.isWritable() && (folder.permissions() & kAnyWrite);
}

}  // namespace

QString LockFilePath(const QString& path) { return GlobalX::FileSystemPath(path) + QStringLiteral(".ldb"); }

void Mark(const QString& path)
{
    const QString key = Key(path);
    if (int& count = Marks()[key]; count++ > 0)
        return;
    if (!MayMark(path)) {
        Marks().remove(key);
        return;
    }
    const LockedFile lock(LockFilePath(path), true);
    if (!lock.IsOpen()) {
        Marks().remove(key);
        return;
    }
    QList<Entry> entries = Parse(lock.Read());
    entries.removeIf([](const Entry& entry) { return IsStale(entry) || IsThisCopy(entry); });
    entries.append({Machine(), Win32API::GetUserName(), ThisProcess()});
    lock.Write(Text(entries));
}

void Unmark(const QString& path)
{
    const QString key = Key(path);
    const auto found = Marks().find(key);
    if (found == Marks().end())
        return;
    if (--*found > 0)
        return;
    Marks().erase(found);
    const QString lockPath = LockFilePath(path);
    const LockedFile lock(lockPath, false);
    if (!lock.IsOpen())
        return;
    QList<Entry> entries = Parse(lock.Read());
    entries.removeIf([](const Entry& entry) { return IsStale(entry) || IsThisCopy(entry); });
    // The last copy removes the file while it holds its lock: a copy that
    // opened it meanwhile waits, then finds the name gone and makes it anew.
    if (entries.isEmpty())
        QFile::remove(lockPath);
    else
        lock.Write(Text(entries));
}

QStringList Others(const QString& path)
{
    const QString lockPath = LockFilePath(path);
    if (!QFileInfo::exists(lockPath))
        return {};
    const LockedFile lock(lockPath, false);
    if (!lock.IsOpen())
        return {};
    QList<Entry> entries = Parse(lock.Read());
    const qsizetype before = entries.size();
    entries.removeIf([](const Entry& entry) { return IsStale(entry); });
    if (entries.size() != before) {
        if (entries.isEmpty() && !IsMarked(path))
            QFile::remove(lockPath);
        else
            lock.Write(Text(entries));
    }
    QStringList others;
    for (const Entry& entry : entries)
        if (!IsThisCopy(entry))
            others << QStringLiteral("%1 on %2 (process %3)")
                          .arg(entry.user, entry.machine, entry.process.section(QLatin1Char(' '), 0, 0));
    return others;
}

bool IsMarked(const QString& path) { return Marks().value(Key(path), 0) > 0; }

}  // namespace PresenceMarks
