#pragma once
// Points the settings store at fresh files of its own for the life of the
// object: the user's settings and the read-only machine settings, each in a
// new folder under the test program's temporary folder.

#include "core/SettingsStore.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QUuid>

namespace TestSupport {

class TempSettings {
public:
    TempSettings()
        : m_folder(TempFolder() + QStringLiteral("/settings-") + QUuid::createUuid().toString(QUuid::Id128))
    {
        QDir().mkpath(m_folder);
        SettingsStore::SetFilePath(SettingsStore::Scope::User, UserFile());
        SettingsStore::SetFilePath(SettingsStore::Scope::Machine, MachineFile());
    }
    ~TempSettings()
    {
        SettingsStore::SetFilePath(SettingsStore::Scope::User, QString());
        SettingsStore::SetFilePath(SettingsStore::Scope::Machine, QString());
    }
    TempSettings(const TempSettings&) = delete;
    TempSettings& operator=(const TempSettings&) = delete;

    QString Folder() const { return m_folder; }
    QString UserFile() const { return m_folder + QStringLiteral("/user/settings.ini"); }
    QString MachineFile() const { return m_folder + QStringLiteral("/machine/settings.ini"); }

private:
    QString m_folder;
};

}  // namespace TestSupport
