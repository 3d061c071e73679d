/*
 * Plans where a database's published files go and later moves the pending ones into place. Targets
 * pairs each final path with a pending name in the same folder, and that name carries the publish
 * ID, revision and process number. Settle scans those folders, reads the parts back from the names
 * and renames, deletes or leaves each file by comparing them with the ID and revision its caller
 * passes. It therefore belongs after the pending files are fully written.
 */
#include "data/PublishedFiles.h"

#include "core/FileReplace.h"
#include "core/GlobalX.h"
#include "core/INIFile.h"
#include "core/Switches.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <system_error>

namespace PublishedFiles {
namespace {

// A folder the settings name for the database's title.ext files; "" when
// the key is empty or the folder is not there.
QString SettingsFolder(const QString& key)
{
    const QString folder = MainModule::SettingsFile().value(key).trimmed();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

// ID 7 at revision 3 gives ".publish-7r3-"; the pattern in Settle parses this form, so the two
// must change together.
QString RunTag(int32_t publishId, int16_t revision)
{
    return QStringLiteral(".publish-%1r%2-").arg(publishId).arg(revision);
}

QString PendingName(const QString& path, int32_t publishId, int16_t revision)
{
    // The suffix stays in the target's folder, so the later rename does not cross file systems.
    // The 12 hex digits keep two runs of one process apart.
    return path + RunTag(publishId, revision) + QString::number(QCoreApplication::applicationPid()) +
           QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".tmp");
}

bool Ended(qint64 pid)
{
    // Our own files count as ended, so Settle must not run while this process is still writing
    // one.
    if (pid == QCoreApplication::applicationPid())
        return true;
    // Signal 0 only tests for existence. A failure other than ESRCH, such as EPERM, means the
    // process is there; zero and negative numbers would address process groups.
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

QStringList Folders(const QString& databasePath)
{
    QStringList folders{QFileInfo(GlobalX::FileSystemPath(databasePath)).absolutePath(),
                        GlobalX::GetSharedDataFolder(), SettingsFolder(QStringLiteral("PublishKVSTFolder")),
                        SettingsFolder(QStringLiteral("PublishKVSFolder"))};
    folders.removeAll(QString());
    folders.removeDuplicates();
    return folders;
}

}  // namespace

QList<Target> Targets(const QString& databasePath, int32_t publishId, int16_t revision, bool writeBackups)
{
    const QString title = GlobalX::GetFileTitle(databasePath);
    const QString folder = QFileInfo(GlobalX::FileSystemPath(databasePath)).absolutePath();
    const QString ddmmyy = QDate::currentDate().toString(QStringLiteral("ddMMyy"));
    const QString kvsName = title + QStringLiteral(".KVS");
    QStringList paths{folder + QLatin1Char('/') + kvsName};
    if (writeBackups)
        paths << folder + QLatin1Char('/') + title + QStringLiteral("_Rev%1_").arg(revision) + ddmmyy +
                     QStringLiteral(".KVSBackup");
    const QString shared = GlobalX::GetSharedDataFolder();
    QDir().mkpath(shared);
    paths << shared + QLatin1Char('/') + kvsName;
    const QString kvstFolder = SettingsFolder(QStringLiteral("PublishKVSTFolder"));
    if (!kvstFolder.isEmpty())
        paths << kvstFolder + QLatin1Char('/') + title + QStringLiteral(".KVST");
    const QString kvsFolder = SettingsFolder(QStringLiteral("PublishKVSFolder"));
    if (!kvsFolder.isEmpty())
        paths << kvsFolder + QLatin1Char('/') + kvsName
              << kvsFolder + QLatin1Char('/') + title + QStringLiteral("_%1_").arg(revision) + ddmmyy +
                     QStringLiteral(".KVSBackup");
    QList<Target> targets;
    for (const QString& path : paths)
        targets.append({path, PendingName(path, publishId, revision)});
    return targets;
}

QStringList Settle(const QString& databasePath, std::optional<int32_t> publishId, int16_t storedRevision)
{
    const QString title = GlobalX::GetFileTitle(databasePath);
    // "Foods.KVS.publish-7r3-4120-0a1b2c3d4e5f.tmp" yields target "Foods.KVS", ID 7, revision 3
    // and process 4120. The title is escaped so that its dots match literally.
    const QRegularExpression pending(QStringLiteral("^(%1[^/]*)\\.publish-(-?\\d+)r(-?\\d+)-(\\d+)-[0-9a-f]{12}\\.tmp$")
                                         .arg(QRegularExpression::escape(title)),
                                     QRegularExpression::CaseInsensitiveOption);
    const QString ownFolder = QFileInfo(GlobalX::FileSystemPath(databasePath)).absolutePath();
    QStringList placed;
    for (const QString& folder : Folders(databasePath)) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList({title + QStringLiteral("*.publish-*.tmp")}, QDir::Files)) {
            const QRegularExpressionMatch match = pending.match(name);
            if (!match.hasMatch() || !Ended(match.captured(4).toLongLong()))
                continue;
            const QString file = dir.filePath(name);
            const QString target = dir.filePath(match.captured(1));
            // A publication under an ID the database does not hold never
            // reached its record (a first one killed before its commit): its
            // files beside the database go. In a shared folder such a file
            // may be another database's of the same title, which settles it.
            if (!publishId || match.captured(2).toInt() != *publishId) {
                if (folder == ownFolder)
                    QFile::remove(file);
                continue;
            }
            // The ID matches, so the file is this database's: with revision 3 stored, a pending r4
            // file belongs to no stored publication and goes, in shared folders too.
            if (match.captured(3).toInt() != storedRevision) {
                QFile::remove(file);
                continue;
            }
            // A published file replaced keeps its access.
            FileReplace::KeepAccess(target, file);
            std::error_code error;
            // Unlike QFile::rename, this replaces an existing target. A failure is not thrown: the
            // pending file stays for a later Settle and its target is left out of the result.
            std::filesystem::rename(file.toStdString(), target.toStdString(), error);
            if (!error)
                placed << target;
        }
    }
    return placed;
}

}  // namespace PublishedFiles
