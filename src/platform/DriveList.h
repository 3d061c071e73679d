#pragma once
// The drives a copy of the open database can be sent to: the mounted
// volumes that hold files a copy can be written to, each one removable or
// local. Pseudo file systems (proc, tmpfs...) and read-only media (CDs,
// squashfs images) are not drives here. A volume is removable when the
// kernel marks its disk removable (<block devices>/<disk>/removable is 1)
// or when it is mounted where the desktop mounts media (/media, /run/media);
// any other is local. Where the volumes come from is a replaceable source,
// so tests give a folder of their own as a drive.

#include <QString>
#include <QVector>

class DriveList {
public:
    // One mounted volume as the source reports it.
    struct Volume {
        QString mountPoint;
        QString device;      // "/dev/sdb1"; empty when the volume has none
        QString fileSystem;  // "vfat", "ext4", "tmpfs"...
        QString name;        // the volume's label; empty when it has none
        bool ready = false;  // mounted, readable and writable
    };

    // Where the volumes come from; the system's reads the mount table.
    class Source {
    public:
        virtual ~Source() = default;
        virtual QVector<Volume> Volumes() const = 0;
        // The folder with a folder per disk holding its "removable" flag.
        virtual QString BlockDevicesFolder() const = 0;
    };
    static const Source& CurrentSource();
    // Replaces the source; nullptr restores the system's.
    static void SetSource(const Source* source);

    // One drive of the "Send Database To" menu.
    struct Drive {
        QString caption;     // "Removable drive (<name>)" or "Local drive (<name>)"
        QString mountPoint;  // where the copy goes
        QString name;        // the label, or the mount point without one
        bool removable = false;
    };
    // The ready drives, in the order the source lists them.
    static QVector<Drive> Drives();
    // The volume at mountPoint is still mounted and ready.
    static bool IsReady(const QString& mountPoint);

    static bool IsDriveFileSystem(const QString& fileSystem);
    // The disk a partition device lies on: "/dev/sdb1" gives "sdb",
    // "/dev/nvme0n1p2" "nvme0n1", "/dev/mmcblk0p1" "mmcblk0"; "" for a
    // device outside /dev.
    static QString DiskOf(const QString& device);
    static bool IsRemovable(const Volume& volume, const QString& blockDevicesFolder);
};
