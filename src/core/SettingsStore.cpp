#include "core/SettingsStore.h"


#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace SettingsStore {

namespace {

const QString kFolder = QStringLiteral("Tarvo Software");
const QString kFileName = QStringLiteral("settings.ini");
// Every path of ours begins so; the file itself stands for that prefix.
const QString kOwnPrefix = QStringLiteral("SOFTWARE\\Tarvo Software\\");

QString g_userFile;
QString g_machineFile;

QString StandardFile(Scope scope)
{
    const QStringList config = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    QString base;
    if (scope == Scope::User) {
        base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    } else {
        // The first system-wide config folder (normally /etc/xdg).
        base = config.size() > 1 ? config.at(1) : QStringLiteral("/etc/xdg");
    }
    return base + QLatin1Char('/') + kFolder + QLatin1Char('/') + kFileName;
}

// The levels of a key path, escaped; our own prefix is left out.
QStringList Levels(const QString& keyPath)
{
    QString path = keyPath;
    if (path.startsWith(kOwnPrefix, Qt::CaseInsensitive))
        path = path.mid(kOwnPrefix.size());
    else if (path.compare(kOwnPrefix.chopped(1), Qt::CaseInsensitive) == 0)
        path.clear();
    QStringList levels;
    for (const QString& level : path.split(QLatin1Char('\\'), Qt::SkipEmptyParts))
        levels.append(EscapeName(level));
    return levels;
}

QString FindIgnoringCase(const QStringList& names, const QString& wanted)
{
    for (const QString& name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    }
    return QString();
}

// Enters the groups of the key path as they are spelled in the file; a level
// that is not there yet takes the caller's spelling. False when a level is
// missing and create is false.
bool EnterKey(QSettings& settings, const QString& keyPath, bool create)
{
    for (const QString& level : Levels(keyPath)) {
        const QString existing = FindIgnoringCase(settings.childGroups(), level);
        if (existing.isEmpty() && !create)
            return false;
        settings.beginGroup(existing.isEmpty() ? level : existing);
    }
    return true;
}

// The value's whole key as the file spells it, found in one pass over the
// file's keys: a walk down the levels listed each level's groups, a pass
// over the whole file each, and the windows read their settings by the
// hundred. Names and levels are escaped, so a "/" only parts levels and the
// whole key compares as its levels do, one by one.
QString StoredKey(const QSettings& settings, const QString& keyPath, const QString& valueName)
{
    QStringList levels = Levels(keyPath);
    levels.append(EscapeName(valueName));
    const QString wanted = levels.join(QLatin1Char('/'));
    for (const QString& key : settings.allKeys()) {
        if (key.size() == wanted.size() && key.compare(wanted, Qt::CaseInsensitive) == 0)
            return key;
    }
    return QString();
}

QString StoredName(const QSettings& settings, const QString& valueName)
{
    const QString escaped = EscapeName(valueName);
    const QString existing = FindIgnoringCase(settings.childKeys(), escaped);
    return existing.isEmpty() ? escaped : existing;
}

}  // namespace

QString EscapeName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char('%'))
            out += QStringLiteral("%25");
        else if (c == QLatin1Char('/'))
            out += QStringLiteral("%2F");
        else if (c == QLatin1Char('\\'))
            out += QStringLiteral("%5C");
        else
            out += c;
    }
    return out;
}

QString UnescapeName(const QString& name)
{
    QString out = name;
    out.replace(QStringLiteral("%2F"), QStringLiteral("/"), Qt::CaseInsensitive);
    out.replace(QStringLiteral("%5C"), QStringLiteral("\\"), Qt::CaseInsensitive);
    out.replace(QStringLiteral("%25"), QStringLiteral("%"));
    return out;
}

QString FilePath(Scope scope)
{
    const QString& set = scope == Scope::User ? g_userFile : g_machineFile;
    return set.isEmpty() ? StandardFile(scope) : set;
}

void SetFilePath(Scope scope, const QString& path)
{
    (scope == Scope::User ? g_userFile : g_machineFile) = path;
}

StoredValue Read(Scope scope, const QString& keyPath, const QString& valueName)
{
    const QString file = FilePath(scope);
    if (!QFileInfo::exists(file))
        return {};
    const QSettings settings(file, QSettings::IniFormat);
    const QString name = StoredKey(settings, keyPath, valueName);
    if (name.isEmpty())
        return {};
    const QVariant value = settings.value(name);
    switch (value.typeId()) {
    case QMetaType::QString:
        return {ValueKind::Text, value};
    case QMetaType::Int:
    case QMetaType::LongLong:
        return {ValueKind::Number, value.toInt()};
    default:
        return {ValueKind::Other, value};
    }
}

bool Write(const QString& keyPath, const QString& valueName, const QString& text)
{
    const QString file = FilePath(Scope::User);
    const QFileInfo info(file);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QSettings settings(file, QSettings::IniFormat);
    EnterKey(settings, keyPath, true);
    settings.setValue(StoredName(settings, valueName), text);
    settings.sync();
    return settings.status() == QSettings::NoError && QFileInfo::exists(file);
}

}  // namespace SettingsStore
