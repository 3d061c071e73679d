#include "core/FileReplace.h"

#include "core/KvError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileReplace {

QString TemporaryPathBeside(const QString& target)
{
    const QFileInfo info(target);
    QString path;
    for (int n = 0; path.isEmpty() || QFileInfo::exists(path); ++n)
        path = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".%1.tmp").arg(n);
    return path;
}

namespace {

// The access of a file: its permission bits and owner.
bool AccessOf(const QString& path, struct stat& info)
{
    return ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

bool GiveAccess(int fd, const struct stat& info, mode_t added = 0)
{
    // Who may own the file is the system's to decide: a process that may
    // not give it away keeps at least the group where it belongs to it.
    if (::fchown(fd, info.st_uid, info.st_gid) != 0 && info.st_gid != ::getegid())
        (void)::fchown(fd, static_cast<uid_t>(-1), info.st_gid);
    return ::fchmod(fd, (info.st_mode & 07777) | added) == 0;
}

}  // namespace

bool KeepAccess(const QString& original, const QString& replacement)
{
    struct stat info {};
    if (!AccessOf(original, info))
        return false;
    const int fd = ::open(QFile::encodeName(replacement).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool kept = GiveAccess(fd, info);
    ::close(fd);
    return kept;
}

bool CreateEmptyLike(const QString& original, const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct stat info {};
    // The owner writes the copy even where the original is read-only to
    // all; the rename into place gives it the original's bits exactly.
    const bool made = !AccessOf(original, info) || GiveAccess(fd, info, S_IRUSR | S_IWUSR);
    ::close(fd);
    if (!made)
        QFile::remove(path);
    return made;
}

void MoveOver(const QString& temporary, const QString& target)
{
    KeepAccess(target, temporary);
    // std::rename replaces an existing target atomically; QFile::rename
    // refuses one, and removing it first would open the gap this avoids.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0)
        return;
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    QFile::remove(temporary);
    Err::Raise(ErrNo::PathFileAccess, QStringLiteral("FileReplace"),
               QStringLiteral("Unable to write ") + target + QStringLiteral(": ") + reason);
}

bool GiveFreeName(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // A second name taken at once fails on a name that is there.
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return true;
    }
    // A file system without links: the name was free a moment ago.
    return errno != EEXIST && !QFileInfo::exists(to) && std::rename(source.constData(), target.constData()) == 0;
}

bool IsSameFile(const QString& first, const QString& second)
{
    if (first.trimmed().isEmpty() || second.trimmed().isEmpty())
        return false;
    // The file system itself says whether two names reach one file.
    const auto native = [](const QString& path) {
        return QFile::encodeName(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))).toStdString();
    };
    std::error_code error;
    const bool same = std::filesystem::equivalent(native(first), native(second), error);
    return !error && same;
}

}  // namespace FileReplace
