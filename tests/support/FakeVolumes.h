#pragma once
// A volume source for tests: the volumes it lists are whatever the test puts
// in volumes, and the disks' removable flags live in a folder of its own.
// Installed for the life of the object.
//
//   TestSupport::FakeVolumes drives;
//   drives.volumes = {{stickFolder, "/dev/sdz1", "vfat", "STICK", true}};
//   drives.MarkRemovable("sdz");

#include "platform/DriveList.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QUuid>

namespace TestSupport {

class FakeVolumes : public DriveList::Source {
public:
    FakeVolumes()
        : m_blockDevices(TempFolder() + QStringLiteral("/block-") + QUuid::createUuid().toString(QUuid::Id128))
    {
        QDir().mkpath(m_blockDevices);
        DriveList::SetSource(this);
    }
    ~FakeVolumes() override
    {
        DriveList::SetSource(nullptr);
        QDir(m_blockDevices).removeRecursively();
    }
    FakeVolumes(const FakeVolumes&) = delete;
    FakeVolumes& operator=(const FakeVolumes&) = delete;

    QVector<DriveList::Volume> Volumes() const override { return volumes; }
    QString BlockDevicesFolder() const override { return m_blockDevices; }

    // Writes the disk's "removable" flag as the kernel shows it.
    void SetRemovableFlag(const QString& disk, const QByteArray& flag)
    {
        QDir().mkpath(m_blockDevices + QLatin1Char('/') + disk);
        QFile file(m_blockDevices + QLatin1Char('/') + disk + QStringLiteral("/removable"));
        if (file.open(QIODevice::WriteOnly))
            file.write(flag + '\n');
    }

    QVector<DriveList::Volume> volumes;

private:
    QString m_blockDevices;
};

}  // namespace TestSupport
