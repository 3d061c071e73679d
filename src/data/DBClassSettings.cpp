// The settings that belong to one user and one food database, kept under
// the settings section "databases" by the database's path.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/SettingsStore.h"
#include "core/Win32API.h"

QString DBClass::DatabaseSettingsKey(const QString& path, const QString& section)
{
    // The path is one level of the key: its separators are escaped, and the
    // store compares keys without case, as the registry did.
    const QString separator = section.startsWith(QLatin1Char('\\')) ? QString() : QStringLiteral("\\");
    return QStringLiteral("databases\\") + SettingsStore::EscapeName(path) + separator + section;
}

void DBClass::SaveUserSetting(const QString& section, const QString& key, const QVariant& value)
{
    DebugMod::Proc trace(6230001);
    Win32API::SaveSetting(DatabaseSettingsKey(m_path, section), key, value);
}

void DBClass::SaveUserSettingBoolean(const QString& section, const QString& key, bool value)
{
    DebugMod::Proc trace(6230002);
    Win32API::SaveSetting(DatabaseSettingsKey(m_path, section), key, QVariant(value));
}

bool DBClass::GetUserSettingBoolean(const QString& section, const QString& key, bool defaultValue)
{
    DebugMod::Proc trace(6230003);
    return Win32API::GetBoolSetting(DatabaseSettingsKey(m_path, section), key, defaultValue);
}

int32_t DBClass::GetUserSettingLong(const QString& section, const QString& key, int32_t defaultValue)
{
    DebugMod::Proc trace(6230004);
    return Win32API::GetLongSetting(DatabaseSettingsKey(m_path, section), key, defaultValue);
}

QString DBClass::GetUserSetting(const QString& section, const QString& key, const QVariant& defaultValue, int type)
{
    DebugMod::Proc trace(6230005);
    return Win32API::GetSetting(DatabaseSettingsKey(m_path, section), key, defaultValue, type);
}
