/*
 * Turns paths written with either separator into file system calls, and takes paths apart as plain
 * text. The text helpers count positions from 1 and use 0 for "none", which lets a position serve
 * directly as the length of the part before it or the index of the part after it. Files are read
 * through one open descriptor, so kind, size and content are those of the same file even if the
 * path changes meanwhile. Problems reach the caller in different ways: as an empty result, as a
 * sentence to show, or as a raised error.
 */
#include "core/GlobalX.h"
#include "core/FolderFile.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/SHFolders.h"
#include "core/WER.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <utility>

namespace GlobalX {

namespace {

constexpr int kPermissionDenied = 70;

bool IsSeparator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

// Position (from 1) of the first separator at or after start (from 1); 0.
int FirstSeparatorFrom(const QString& path, int start)
{
    // A start below 1 counts as 1. Positions are one more than the index, so "C:\data" searched
    // from 1 gives 3.
    for (int i = std::max(start, 1) - 1; i < path.size(); ++i) {
        if (IsSeparator(path.at(i)))
            return i + 1;
    }
    return 0;
}

// The last separator after the position, or the position itself when none
// follows it.
int LastSeparatorAfter(const QString& path, int position)
{
    // With "C:\data\foods.kvb" and position 3 the last separator is at 8, so 8 is returned. With
    // "C:foods.kvb" and position 2 there is none, and 2 comes back.
    const int last = GetLastBackslashPos(path);
    return last > position ? last : position;
}

}  // namespace

QString FileSystemPath(const QString& path)
{
    QString out = path;
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return out;
}

bool FileExists(const QString& path)
{
    DebugMod::Proc trace(1120100);
    if (path.isEmpty())
        return false;
    // isFile follows links, so a link to a plain file counts as a file, while a folder or a pipe
    // does not.
    return QFileInfo(FileSystemPath(path)).isFile();
}

bool IsWritableFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo file(FileSystemPath(path));
    constexpr QFile::Permissions kAnyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // Both tests are needed: isWritable asks what this user may do, and the superuser may write
    // even to a file without any write bit. The mode bits make such a file count as read-only.
    return file.isWritable() && (file.permissions() & kAnyWrite);
}

namespace {

// What a file of that mode is when it is no plain file, else "".
QString KindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return QString();
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    // Character and block devices are what remains. A link does not get here, because the callers'
    // stat and fstat describe what the link leads to.
    return QStringLiteral("a device");
}

// "64 MB", "512 KB": a limit as a refusal names it.
QString SizeText(qint64 bytes)
{
    constexpr qint64 kKB = 1024;
    constexpr qint64 kMB = kKB * kKB;
    // The division drops the remainder, so a limit of 1536 bytes reads "1 KB". Limits in whole
    // units are named exactly.
    if (bytes >= kMB)
        return QString::number(bytes / kMB) + QStringLiteral(" MB");
    if (bytes >= kKB)
        return QString::number(bytes / kKB) + QStringLiteral(" KB");
    return QString::number(bytes) + QStringLiteral(" bytes");
}

QString TooLargeSentence(const QString& path, qint64 maxBytes, const QString& what)
{
    return path + QStringLiteral(" is larger than any ") + what + QStringLiteral(" can be (") + SizeText(maxBytes)
           + QStringLiteral(" at most).");
}

}  // namespace

// An empty answer means a plain file, an empty path or one that stat cannot reach, so it does not
// prove that the file exists.
QString NonFileKind(const QString& path)
{
    if (path.isEmpty())
        return QString();
    // stat follows a link to what it names, as opening the path would.
    struct stat info {};
    if (::stat(QFile::encodeName(FileSystemPath(path)).constData(), &info) != 0)
        return QString();
    return KindOfMode(info.st_mode);
}

QString NotAFileSentence(const QString& path, const QString& kind, const QString& what)
{
    return path + QStringLiteral(" is ") + kind + QStringLiteral(", not a ") + what + QLatin1Char('.');
}

// The same tests as in ReadFolderFile, made without opening the file. An empty result means no
// objection, and that includes a missing file. A file of exactly maxBytes passes.
QString FolderFileRefusal(const QString& path, qint64 maxBytes, const QString& what)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(FileSystemPath(path)).constData(), &info) != 0)
        return QString();
    if (const QString kind = KindOfMode(info.st_mode); !kind.isEmpty())
        return NotAFileSentence(path, kind, what);
    if (info.st_size > maxBytes)
        return TooLargeSentence(path, maxBytes, what);
    return QString();
}

// The outcome lies in three fields: error holds the system's reason, refusal a sentence about a
// wrong kind or size, and bytes the content. At most one of error and refusal is set, and bytes is
// empty when either is, so callers must look at both before taking empty bytes for an empty file.
FolderFile ReadFolderFile(const QString& path, qint64 maxBytes, const QString& what)
{
    FolderFile file;
    // O_NONBLOCK: opening a named pipe returns at once instead of waiting
    // for a writer; what was opened is then asked, not the path again.
    const int fd = ::open(QFile::encodeName(FileSystemPath(path)).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // errno is read at once, before another call can change it.
        file.error = QString::fromLocal8Bit(std::strerror(errno));
        return file;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        file.error = QString::fromLocal8Bit(std::strerror(errno));
    } else if (const QString kind = KindOfMode(info.st_mode); !kind.isEmpty()) {
        file.refusal = NotAFileSentence(path, kind, what);
    } else if (info.st_size > maxBytes) {
        file.refusal = TooLargeSentence(path, maxBytes, what);
    } else {
        QFile opened;
        // DontCloseHandle leaves the descriptor to the close at the end, which runs on every path
        // past the first open. Without it the descriptor would be closed twice.
        if (!opened.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            file.error = opened.errorString();
        } else {
            // One byte more than the limit tells a file that grew past it.
            file.bytes = opened.read(maxBytes + 1);
            // With a limit of 1024 the read asks for 1025 bytes. A file that had 900 at fstat and
            // has 5000 now yields 1025 and is refused; one that grew to 1000 is accepted.
            if (file.bytes.size() > maxBytes) {
                file.bytes.clear();
                file.refusal = TooLargeSentence(path, maxBytes, what);
            } else if (opened.error() != QFileDevice::NoError) {
                // What was read before the failure is dropped, so part of a file cannot pass for
                // the whole.
                file.bytes.clear();
                file.error = opened.errorString();
            }
        }
    }
    ::close(fd);
    return file;
}

QFileDevice::Permissions NewFilePermissions()
{
    // The mask is read by setting it, so it is set straight back; the
    // program's one thread asks it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A mask of 022 gives 0666 & ~022 = 0644: the owner reads and writes, the group and others
    // only read.
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions permissions;
    const std::pair<mode_t, QFileDevice::Permission> bits[] = {
        {S_IRUSR, QFileDevice::ReadOwner},  {S_IWUSR, QFileDevice::WriteOwner}, {S_IRGRP, QFileDevice::ReadGroup},
        {S_IWGRP, QFileDevice::WriteGroup}, {S_IROTH, QFileDevice::ReadOther},  {S_IWOTH, QFileDevice::WriteOther}};
    for (const auto& [bit, permission] : bits)
        if (mode & bit)
            permissions |= permission;
    // Qt tells the owner's rights apart from the user's; they are the same here.
    if (permissions & QFileDevice::ReadOwner)
        permissions |= QFileDevice::ReadUser;
    if (permissions & QFileDevice::WriteOwner)
        permissions |= QFileDevice::WriteUser;
    return permissions;
}

// Replaces the file's rights with those of an ordinary new file; it does not add to them, so
// execute bits are lost as well.
void GiveNewFileAccess(const QString& path)
{
    const QString file = FileSystemPath(path);
    if (!QFile::setPermissions(file, NewFilePermissions()))
        Err::Raise(kPermissionDenied, Err::kProgramSource,
                   QStringLiteral("Permission denied: ") + path + QStringLiteral(" (its access cannot be set)"));
}

void DeleteFile(const QString& path)
{
    DebugMod::Proc trace(1120200);
    const QString file = FileSystemPath(path);
    const QFileInfo info(file);
    // exists follows a link and is false when its target is gone. The second test lets such a link
    // be removed too, while a path with nothing there returns quietly.
    if (!info.exists() && !info.isSymLink())
        return;
    // The result is not looked at, because the removal below decides and reports its own reason.
    QFile::setPermissions(file, QFile::permissions(file) | QFile::WriteOwner);
    QFile target(file);
    if (!target.remove())
        Err::Raise(kPermissionDenied, Err::kProgramSource,
                   QStringLiteral("Permission denied: ") + path + QStringLiteral(" (") + target.errorString()
                       + QLatin1Char(')'));
}

QString GetFolderName(const QString& folderPath)
{
    DebugMod::Proc trace(1120300);
    // cleanPath drops a closing separator, after which fileName would find nothing: "/data/foods/"
    // becomes "/data/foods" and gives "foods".
    const QString folder = QDir::cleanPath(FileSystemPath(folderPath));
    const QFileInfo info(folder);
    if (folderPath.trimmed().isEmpty() || !info.isDir()) {
        WER::Assert(false, QStringLiteral("FS988-Path not found"));
        return QString();
    }
    return info.fileName();
}

QString GetFileTitle(const QString& path)
{
    DebugMod::Proc trace(1120400);
    if (path.trimmed().isEmpty())
        return QString();
    // For "C:\data\foods.kvb" the dot is at 14 and the name starts after 8, so 14 - 1 - 8 = 5
    // characters are taken: "foods". In "C:foods.kvb" the colon at 2 marks the start instead.
    const int dot = GetExtensionDotPos(path);
    const int colon = path.indexOf(QLatin1Char(':')) + 1;
    const int start = LastSeparatorAfter(path, colon);
    if (dot == 0)
        return path.mid(start);
    return path.mid(start, std::max(0, dot - 1 - start));
}

int GetExtensionDotPos(const QString& path)
{
    // The search starts at the last separator, so a dot in a folder name is no extension:
    // "/v1.2/readme" gives 0 and "/v1.2/a.b" gives 8. Once a dot is known to follow the separator,
    // the last dot of the whole path is the right one.
    const int last = GetLastBackslashPos(path);
    if (path.indexOf(QLatin1Char('.'), std::max(last, 1) - 1) < 0)
        return 0;
    return path.lastIndexOf(QLatin1Char('.')) + 1;
}

int GetLastBackslashPos(const QString& path)
{
    for (int i = path.size() - 1; i >= 0; --i) {
        if (IsSeparator(path.at(i)))
            return i + 1;
    }
    return 0;
}

QString GetFileExtension(const QString& path)
{
    const int dot = GetExtensionDotPos(path);
    // The position from 1 is also the index just past the dot: "foods.kvb" has its dot at 6, and
    // mid(6) is "kvb".
    return dot == 0 ? QString() : path.mid(dot);
}

// Works on the text alone and never asks the disk. "C:\data\foods.kvb" gives "C:\data",
// "C:foods.kvb" gives "C:", and a bare "foods.kvb" gives an empty string.
QString GetFolderPart(const QString& path)
{
    DebugMod::Proc trace(1120500);
    int position = FirstSeparatorFrom(path, 1);
    if (position == 0)
        position = path.indexOf(QLatin1Char(':')) + 1;
    if (position == 0)
        return QString();
    QString folder = path.left(LastSeparatorAfter(path, position));
    // A file in the root folder ("/foods.kvb") is an everyday path here.
    if (folder.size() == 1 && IsSeparator(folder.at(0)))
        return QStringLiteral("/");
    WER::Assert(folder.size() > 1, QStringLiteral("GL9091"));
    if (IsSeparator(folder.back()))
        folder.chop(1);
    return folder;
}

// An existing file gets its absolute folder, anything else only what its text holds. So
// "foods.kvb" gives the current folder when the file is there and an empty string when it is not.
QString GetParentFolderPath(const QString& path)
{
    DebugMod::Proc trace(1120600);
    if (FileExists(path))
        return QFileInfo(FileSystemPath(path)).absolutePath();
    return GetFolderPart(path);
}

// Joins with one separator where folder and name meet: "/data/", "\foods" and "kvb" make
// "/data/foods.kvb". The extension comes without its dot, and a blank one adds nothing.
QString MakeFilePath(const QString& folder, const QString& name, const QString& extension)
{
    DebugMod::Proc trace(1120700);
    WER::Assert(!name.trimmed().isEmpty(), QStringLiteral("GL0911"));
    WER::Assert(!folder.trimmed().isEmpty(), QStringLiteral("GL0911"));
    const QString ext = extension.trimmed();
    QString out = FileSystemPath(folder.trimmed());
    if (!out.endsWith(QLatin1Char('/')))
        out += QLatin1Char('/');
    out += (!name.isEmpty() && IsSeparator(name.at(0))) ? name.mid(1) : name;
    if (!ext.isEmpty())
        out += QLatin1Char('.') + ext;
    return out;
}

// Makes up a name only; no file is created and none is looked for. The number stays below 0x100000
// and so fits five hex digits: 0x2a becomes "rad0002A.tmp".
QString GetTempFileName()
{
    DebugMod::Proc trace(1120800);
    const quint32 n = QRandomGenerator::global()->bounded(0x100000u);
    return QStringLiteral("rad") + QString::number(n, 16).rightJustified(5, QLatin1Char('0')).toUpper()
        + QStringLiteral(".tmp");
}

QString GetTempFolder()
{
    DebugMod::Proc trace(1120900);
    return QDir::tempPath();
}

QString GetShortFileName(const QString& path)
{
    DebugMod::Proc trace(1121000);
    const QFileInfo info(FileSystemPath(path));
    if (!info.isFile())
        Err::Raise(ErrNo::FileNotFound, Err::kProgramSource, QStringLiteral("File not found: ") + path);
    return info.fileName();
}

QString GetShortFolderPath(const QString& path)
{
    DebugMod::Proc trace(1121100);
    const QFileInfo info(FileSystemPath(path));
    if (!info.isDir())
        Err::Raise(ErrNo::PathNotFound, Err::kProgramSource, QStringLiteral("Path not found: ") + path);
    // The result is absolute and free of "." and ".." parts, but links in it stay unresolved.
    return QDir::cleanPath(info.absoluteFilePath());
}

QString GetMyDocumentsFolder(QWidget* owner)
{
    DebugMod::Proc trace(1121200);
    return SHFolders::GetFolderPath(owner, SHFolders::CSIDL_PERSONAL);
}

}  // namespace GlobalX
