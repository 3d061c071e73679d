/*
 * Turns mounted volumes into the list of places a copy can go, each with a caption and a removable
 * flag. Drives asks the current source for its volumes, drops those that are not ready, have no
 * mount point or use an excluded file system, and classifies the rest by mount folder and by the
 * kernel's flag file. The source is asked again on every call, so IsReady can notice a drive that
 * went away after Drives listed it. The one piece of shared state is the pointer to a replacement
 * source.
 */
#include "platform/DriveList.h"

#include "core/DebugMod.h"

#include <QFile>
#include <QRegularExpression>
#include <QStorageInfo>

namespace {

// Kernel and memory file systems hold no user files; read-only media
// (CDs, DVDs, squashfs images) cannot take a copy.
const QStringList kNotDrives = {
    QStringLiteral("autofs"),    QStringLiteral("binfmt_misc"), QStringLiteral("bpf"),
    QStringLiteral("cgroup"),    QStringLiteral("cgroup2"),     QStringLiteral("configfs"),
    QStringLiteral("debugfs"),   QStringLiteral("devpts"),      QStringLiteral("devtmpfs"),
    QStringLiteral("efivarfs"),  QStringLiteral("fusectl"),     QStringLiteral("hugetlbfs"),
    QStringLiteral("mqueue"),    QStringLiteral("nsfs"),        QStringLiteral("proc"),
    QStringLiteral("pstore"),    QStringLiteral("ramfs"),       QStringLiteral("rpc_pipefs"),
    QStringLiteral("securityfs"), QStringLiteral("sysfs"),      QStringLiteral("tmpfs"),
    QStringLiteral("tracefs"),   QStringLiteral("iso9660"),     QStringLiteral("udf"),
    QStringLiteral("squashfs"),
};

// Where desktops mount the media a user plugs in.
const QStringList kMediaFolders = {QStringLiteral("/media"), QStringLiteral("/run/media")};

class SystemSource : public DriveList::Source {
public:
    QVector<DriveList::Volume> Volumes() const override
    {
        QVector<DriveList::Volume> volumes;
        for (const QStorageInfo& info : QStorageInfo::mountedVolumes()) {
            DriveList::Volume volume;
            volume.mountPoint = info.rootPath();
            volume.device = QString::fromLocal8Bit(info.device());
            volume.fileSystem = QString::fromLatin1(info.fileSystemType());
            volume.name = info.name();
            volume.ready = info.isValid() && info.isReady() && !info.isReadOnly();
            volumes.append(volume);
        }
        return volumes;
    }
    QString BlockDevicesFolder() const override { return QStringLiteral("/sys/block"); }
};

// Not owned: the object must live until SetSource is given another source or nullptr.
const DriveList::Source* g_source = nullptr;

// The slash keeps whole folder names apart: "/media/usb" is under "/media", "/mediabox" is not.
// The folder itself counts too.
bool IsUnder(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// A flag file that is absent or cannot be opened counts as not removable.
bool RemovableFlag(const QString& blockDevicesFolder, const QString& disk)
{
    if (disk.isEmpty())
        return false;
    QFile flag(blockDevicesFolder + QLatin1Char('/') + disk + QStringLiteral("/removable"));
    return flag.open(QIODevice::ReadOnly) && flag.readAll().trimmed() == "1";
}

}  // namespace

const DriveList::Source& DriveList::CurrentSource()
{
    static const SystemSource system;
    return g_source ? *g_source : system;
}

void DriveList::SetSource(const Source* source) { g_source = source; }

QVector<DriveList::Drive> DriveList::Drives()
{
    DebugMod::Proc trace(1230001);
    const Source& source = CurrentSource();
    QVector<Drive> drives;
    for (const Volume& volume : source.Volumes()) {
        // A volume that cannot be read is skipped, as is one no copy goes to.
        if (!volume.ready || volume.mountPoint.isEmpty() || !IsDriveFileSystem(volume.fileSystem))
            continue;
        Drive drive;
        drive.mountPoint = volume.mountPoint;
        drive.name = volume.name.isEmpty() ? volume.mountPoint : volume.name;
        drive.removable = IsRemovable(volume, source.BlockDevicesFolder());
        drive.caption = (drive.removable ? QStringLiteral("Removable drive (") : QStringLiteral("Local drive (")) +
                        drive.name + QLatin1Char(')');
        drives.append(drive);
    }
    return drives;
}

bool DriveList::IsReady(const QString& mountPoint)
{
    DebugMod::Proc trace(1230002);
    // The first volume listed at the mount point decides; a mount point no longer listed is not
    // ready.
    for (const Volume& volume : CurrentSource().Volumes()) {
        if (volume.mountPoint == mountPoint)
            return volume.ready;
    }
    return false;
}

// Works by exclusion, so a file system the list does not name, even an empty name, counts as a
// drive's.
bool DriveList::IsDriveFileSystem(const QString& fileSystem)
{
    return !kNotDrives.contains(fileSystem, Qt::CaseInsensitive);
}

QString DriveList::DiskOf(const QString& device)
{
    if (!device.startsWith(QLatin1String("/dev/")))
        return QString();
    const QString name = device.mid(5);
    // Disks whose names end in a digit number their partitions after a "p".
    static const QRegularExpression afterP(QStringLiteral("^(.*\\d)p\\d+$"));
    // Tried second, for names like "sdb12", which gives "sdb". On "nvme0n1p2" it would stop at
    // "nvme0n1p", so the rule above has to go first.
    static const QRegularExpression trailing(QStringLiteral("^(.*\\D)\\d+$"));
    if (const QRegularExpressionMatch match = afterP.match(name); match.hasMatch())
        return match.captured(1);
    if (const QRegularExpressionMatch match = trailing.match(name); match.hasMatch())
        return match.captured(1);
    return name;
}

bool DriveList::IsRemovable(const Volume& volume, const QString& blockDevicesFolder)
{
    // The mount folder is tested before the device, so a volume with no /dev name can still be
    // removable.
    for (const QString& folder : kMediaFolders) {
        if (IsUnder(volume.mountPoint, folder))
            return true;
    }
    if (!volume.device.startsWith(QLatin1String("/dev/")))
        return false;
    // A whole disk mounted without partitions has its own flag.
    return RemovableFlag(blockDevicesFolder, volume.device.mid(5)) ||
           RemovableFlag(blockDevicesFolder, DiskOf(volume.device));
}
