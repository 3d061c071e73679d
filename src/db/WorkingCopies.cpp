#include "db/WorkingCopies.h"

#include "core/GlobalX.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <cerrno>
#include <csignal>
#include <limits>

#include <sys/types.h>

namespace WorkingCopies {
namespace {

const QStringList kCompanionSuffixes = {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};

// A process that still runs, or one this user may not signal (it runs too).
bool ProcessRuns(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    if (pid == QCoreApplication::applicationPid())
        return true;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// A fresh working copy's name for path in folder.
QString NewPathIn(const QString& folder, const QString& path, const QString& purpose)
{
    const QString name = QFileInfo(GlobalX::FileSystemPath(path)).fileName();
    QString copy;
    do
        copy = folder + QLatin1Char('/') + name + QLatin1Char('.') + purpose + QLatin1Char('-') +
               QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') +
               QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".tmp");
    while (QFileInfo::exists(copy));
    return copy;
}

// Removes the working copies of the file named name in folder whose
// process ended; appends the names removed.
void RemoveLeftoversIn(const QDir& folder, const QString& name, QStringList& removed)
{
    // A copy of a copy (a compaction's own file beside an upgrade's copy)
    // carries the process of the outer one first; any of them dead makes
    // the whole name a leftover.
    static const QRegularExpression kCopyName(
        QStringLiteral("^(.+)-(\\d+)-[0-9a-f]{12}\\.tmp(-journal|-wal|-shm)?$"));
    static const QRegularExpression kProcess(QStringLiteral("-(\\d+)-[0-9a-f]{12}\\.tmp"));
    const QString lead = name + QLatin1Char('.');
    for (const QString& entry : folder.entryList({lead + QStringLiteral("*.tmp*")}, QDir::Files | QDir::Hidden)) {
        if (!entry.startsWith(lead, Qt::CaseSensitive) || !kCopyName.match(entry).hasMatch())
            continue;
        bool alive = true;
        for (auto it = kProcess.globalMatch(entry); it.hasNext();) {
            if (!ProcessRuns(it.next().captured(1).toLongLong()))
                alive = false;
        }
        if (!alive && QFile::remove(folder.filePath(entry)))
            removed.append(entry);
    }
}

}  // namespace

QString NewPath(const QString& path, const QString& purpose)
{
    return NewPathIn(QFileInfo(GlobalX::FileSystemPath(path)).absolutePath(), path, purpose);
}

QString NewTempPath(const QString& path, const QString& purpose)
{
    return NewPathIn(QDir(GlobalX::GetTempFolder()).absolutePath(), path, purpose);
}

QStringList Companions(const QString& file)
{
    QStringList names;
    for (const QString& suffix : kCompanionSuffixes)
        names.append(file + suffix);
    return names;
}

void Remove(const QString& file)
{
    if (file.isEmpty())
        return;
    const QString path = GlobalX::FileSystemPath(file);
    QFile::remove(path);
    for (const QString& companion : Companions(path))
        QFile::remove(companion);
}

QStringList RemoveLeftovers(const QString& path)
{
    const QFileInfo info(GlobalX::FileSystemPath(path));
    QStringList removed;
    RemoveLeftoversIn(info.absoluteDir(), info.fileName(), removed);
    const QDir temp(GlobalX::GetTempFolder());
    if (temp.exists() && temp.canonicalPath() != info.absoluteDir().canonicalPath())
        RemoveLeftoversIn(temp, info.fileName(), removed);
    return removed;
}

}  // namespace WorkingCopies
