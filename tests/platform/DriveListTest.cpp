// The drives a database copy can go to: which mounted volumes are drives,
// which of them are removable, and how each is captioned.

#include "platform/DriveList.h"

#include "support/FakeVolumes.h"

#include <gtest/gtest.h>

namespace {

using Volume = DriveList::Volume;

// Eleven volumes go in and six come out, in the order of the source. A volume is dropped when it
// is not ready or when its file system is proc, tmpfs, iso9660 or squashfs.
TEST(DriveList, ListsTheReadyVolumesThatHoldFilesEachCaptionedRemovableOrLocal)
{
    // Drives() is called without arguments and still answers from this object, which therefore has
    // to be alive at the call.
    TestSupport::FakeVolumes source;
    // The flags belong to whole disks, so "sdb" also answers for its partition sdb1. The disks
    // sdc, sdd and nvme0n1 are given none on purpose.
    source.SetRemovableFlag(QStringLiteral("sdb"), "1");
    source.SetRemovableFlag(QStringLiteral("sda"), "0");
    source.SetRemovableFlag(QStringLiteral("mmcblk0"), "1");
    // The fields are the mount point, the device, the file system, the label and whether the
    // volume is ready. A caption shows the label, or the mount point where the label is empty: "/"
    // has none and becomes "Local drive (/)". Backup and Photos have no flag and count as
    // removable by their folder, while Home has neither and is local.
    source.volumes = {
        {QStringLiteral("/"), QStringLiteral("/dev/sda2"), QStringLiteral("ext4"), QString(), true},
        {QStringLiteral("/proc"), QStringLiteral("proc"), QStringLiteral("proc"), QString(), true},
        {QStringLiteral("/dev/shm"), QStringLiteral("tmpfs"), QStringLiteral("tmpfs"), QString(), true},
        {QStringLiteral("/mnt/stick"), QStringLiteral("/dev/sdb1"), QStringLiteral("vfat"), QStringLiteral("STICK"), true},
        {QStringLiteral("/mnt/card"), QStringLiteral("/dev/mmcblk0p1"), QStringLiteral("exfat"), QStringLiteral("CARD"), true},
        {QStringLiteral("/media/ann/Backup"), QStringLiteral("/dev/sdc1"), QStringLiteral("ntfs"), QStringLiteral("Backup"), true},
        {QStringLiteral("/run/media/bob/Photos"), QStringLiteral("/dev/sdd1"), QStringLiteral("vfat"), QString(), true},
        {QStringLiteral("/mnt/gone"), QStringLiteral("/dev/sde1"), QStringLiteral("vfat"), QStringLiteral("GONE"), false},
        {QStringLiteral("/mnt/cdrom"), QStringLiteral("/dev/sr0"), QStringLiteral("iso9660"), QStringLiteral("DISC"), true},
        {QStringLiteral("/snap/core/1"), QStringLiteral("/dev/loop3"), QStringLiteral("squashfs"), QString(), true},
        {QStringLiteral("/home"), QStringLiteral("/dev/nvme0n1p3"), QStringLiteral("xfs"), QStringLiteral("Home"), true},
    };
    const QVector<DriveList::Drive> drives = DriveList::Drives();
    QStringList captions;
    QStringList mountPoints;
    // Captions and mount points are gathered in one pass, so the same index in both lists means
    // the same drive.
    for (const DriveList::Drive& drive : drives) {
        captions << drive.caption;
        mountPoints << drive.mountPoint;
    }
    EXPECT_EQ(captions, (QStringList{
                            QStringLiteral("Local drive (/)"),
                            QStringLiteral("Removable drive (STICK)"),
                            QStringLiteral("Removable drive (CARD)"),
                            QStringLiteral("Removable drive (Backup)"),
                            QStringLiteral("Removable drive (/run/media/bob/Photos)"),
                            QStringLiteral("Local drive (Home)"),
                        }));
    EXPECT_EQ(mountPoints, (QStringList{QStringLiteral("/"), QStringLiteral("/mnt/stick"), QStringLiteral("/mnt/card"),
                                        QStringLiteral("/media/ann/Backup"), QStringLiteral("/run/media/bob/Photos"),
                                        QStringLiteral("/home")}));
}

// Either sign is enough: sda is flagged as fixed, yet its partition under /media counts as
// removable.
TEST(DriveList, ADiskIsRemovableByItsKernelFlagOrWhereItIsMounted)
{
    TestSupport::FakeVolumes source;
    source.SetRemovableFlag(QStringLiteral("sdb"), "1");
    source.SetRemovableFlag(QStringLiteral("sda"), "0");
    source.SetRemovableFlag(QStringLiteral("sdf"), "1");
    // The file system and the label stay empty, because the answer must follow from the device and
    // the mount point alone. "/mediaserver" guards the comparison of folders: a plain test for the
    // beginning "/media" would wrongly take it in.
    const struct {
        const char* why;
        Volume volume;
        bool removable;
    } cases[] = {
        {"partition of a removable disk", {QStringLiteral("/mnt/a"), QStringLiteral("/dev/sdb1"), {}, {}, true}, true},
        {"partition of a fixed disk", {QStringLiteral("/mnt/b"), QStringLiteral("/dev/sda1"), {}, {}, true}, false},
        {"whole removable disk without partitions", {QStringLiteral("/mnt/c"), QStringLiteral("/dev/sdf"), {}, {}, true}, true},
        {"disk the kernel does not list", {QStringLiteral("/mnt/d"), QStringLiteral("/dev/sdx1"), {}, {}, true}, false},
        {"no device file", {QStringLiteral("/mnt/e"), QStringLiteral("server:/share"), {}, {}, true}, false},
        {"fixed disk mounted under /media", {QStringLiteral("/media/ann/Data"), QStringLiteral("/dev/sda3"), {}, {}, true}, true},
        {"under /run/media", {QStringLiteral("/run/media/ann/X"), QStringLiteral("/dev/sda4"), {}, {}, true}, true},
        {"a folder only named like /media", {QStringLiteral("/mediaserver"), QStringLiteral("/dev/sda5"), {}, {}, true}, false},
    };
    // The folder with the flags is passed in here, so the rule is tested apart from the listing of
    // drives.
    for (const auto& c : cases)
        EXPECT_EQ(DriveList::IsRemovable(c.volume, source.BlockDevicesFolder()), c.removable) << c.why;
}

TEST(DriveList, APartitionLiesOnTheDiskItsNameBeginsWith)
{
    // For sd names the digits at the end are the partition. Where the disk's own name ends in a
    // digit, a "p" stands before the partition, so "nvme0n1p2" loses "p2" and keeps the 1. A whole
    // disk gives its own name, and a device outside /dev gives an empty text.
    const struct {
        const char* device;
        const char* disk;
    } cases[] = {
        {"/dev/sdb1", "sdb"},         {"/dev/sdb12", "sdb"},      {"/dev/nvme0n1p2", "nvme0n1"},
        {"/dev/mmcblk0p1", "mmcblk0"}, {"/dev/sdb", "sdb"},       {"tmpfs", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DriveList::DiskOf(QString::fromLatin1(c.device)), QString::fromLatin1(c.disk)) << c.device;
}

TEST(DriveList, ADriveIsReadyOnlyWhileItsVolumeIsMountedAndReady)
{
    TestSupport::FakeVolumes source;
    source.volumes = {{QStringLiteral("/mnt/stick"), QStringLiteral("/dev/sdb1"), QStringLiteral("vfat"), {}, true}};
    EXPECT_TRUE(DriveList::IsReady(QStringLiteral("/mnt/stick")));
    // The source is changed between the calls, so the answer must be worked out anew each time. A
    // result remembered from the first call would report a drive that has gone.
    source.volumes[0].ready = false;
    EXPECT_FALSE(DriveList::IsReady(QStringLiteral("/mnt/stick")));
    // A mount point that is no longer listed gives false and not an error.
    source.volumes.clear();
    EXPECT_FALSE(DriveList::IsReady(QStringLiteral("/mnt/stick"))) << "pulled out";
}

TEST(DriveList, TheSystemListsAtLeastTheVolumeOfTheRootFolder)
{
    // The real mount table: whatever else it holds, the root's file system
    // takes files, and no pseudo file system is offered.
    bool root = false;
    // No FakeVolumes object exists in this test, so the list comes from the running system. What
    // else is mounted differs from machine to machine, hence the checks name just the root and
    // /proc.
    for (const DriveList::Drive& drive : DriveList::Drives()) {
        root = root || drive.mountPoint == QLatin1String("/");
        EXPECT_NE(drive.mountPoint, QStringLiteral("/proc"));
    }
    EXPECT_TRUE(root);
}

}  // namespace
