/*
 * Reads and writes the program's settings, kept by SettingsStore under registry-style key paths in
 * a user's and a machine's scope. SettingText turns a value into text for storing; Convert and the
 * parsing functions turn text back into a typed value, or give nothing when it does not fit. Reads
 * go through RawText, RegReadValue and RegQueryValue, writes through RegWriteValue and
 * RegSetValue. When a write fails, WriteToFallback points the user's scope at another file, a
 * change that outlasts the call. The remaining functions build key paths and look up programs, the
 * link opener and the country code.
 */
#include "core/Win32API.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Rounding.h"
#include "core/SettingsStore.h"
#include "core/Switches.h"
#include "core/WER.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>

#include <cerrno>
#include <cmath>
#include <limits>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace Win32API {

namespace {

const QString kCompanyKey = QStringLiteral("SOFTWARE\\Tarvo Software");
// Ends in a backslash, unlike the other two keys, because GetAppPath appends the executable's name
// directly.
const QString kAppPathsKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\");
const QString kInternationalKey = QStringLiteral("Control Panel\\International");

SettingsStore::Scope ScopeOf(RegRoot root)
{
    return root == RegRoot::CurrentUser ? SettingsStore::Scope::User : SettingsStore::Scope::Machine;
}

// The sections "Forms" and "\Forms" give the same path, with one backslash between key and
// section. An empty section leaves the path ending in a backslash; reads and writes both build it
// here, so they agree on that form.
QString WithSection(const QString& key, const QString& section)
{
    if (section.startsWith(QLatin1Char('\\')))
        return key + section;
    return key + QLatin1Char('\\') + section;
}

// Numbers are stored in the C locale; a value written by an older release in
// the user's regional form is still understood.
std::optional<double> ParseNumber(const QString& raw)
{
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The C locale goes first, so "1.500" is 1.5 even where the user's region takes the point for
    // a thousands mark. Text it refuses, such as "1234,56", is then read in the regional form.
    double value = QLocale::c().toDouble(text, &ok);
    if (!ok)
        value = QLocale().toDouble(text, &ok);
    // An infinite or not-a-number result counts as no number, so callers can round and compare
    // without testing for it.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The two words are tried first, then a number: "-1" and "1" are true, "0" is false. Text such as
// "yes" gives nothing, and the callers then use their default.
std::optional<bool> ParseBoolean(const QString& raw)
{
    const QString text = raw.trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto number = ParseNumber(text))
        return *number != 0.0;
    return std::nullopt;
}

std::optional<QDateTime> ParseDate(const QString& raw)
{
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QLocale c = QLocale::c();
    // The fixed forms come before the user's regional ones, so that what DateText wrote is read
    // back the same after a change of region.
    for (const QString& format : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
                                  QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime dt = c.toDateTime(text, format);
        if (dt.isValid())
            return dt;
    }
    const QLocale user;
    for (const QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
        QDateTime dt = user.toDateTime(text, type);
        if (dt.isValid())
            return dt;
        // Regional text may hold a date without a time, which toDateTime does not accept; it gets
        // midnight as its time.
        const QDate d = user.toDate(text, type);
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    return std::nullopt;
}

// Rounding comes before the range test, and halves go to the even neighbour: "2.5" gives 2 and
// "3.5" gives 4. With the 16-bit limits "32767.4" becomes 32767 and fits, while "32767.5" becomes
// 32768 and is refused. The callers pass 16-bit and 32-bit limits, which a double holds exactly,
// so the comparison is exact and the final cast cannot overflow.
std::optional<int64_t> RoundedWithin(const QString& raw, int64_t low, int64_t high)
{
    const auto number = ParseNumber(raw);
    if (!number)
        return std::nullopt;
    const double rounded = Rounding::RoundHalfEven(*number);
    if (rounded < static_cast<double>(low) || rounded > static_cast<double>(high))
        return std::nullopt;
    return static_cast<int64_t>(rounded);
}

// Midnight is taken as no time of day and left off, and parts of a second are not kept. ParseDate
// reads both forms, and gives the short one midnight again.
QString DateText(const QDateTime& dt)
{
    if (dt.time() == QTime(0, 0))
        return dt.toString(QStringLiteral("yyyy-MM-dd"));
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The typed value of a raw text, or nothing when it does not convert.
std::optional<QVariant> Convert(const QString& raw, int type)
{
    switch (type) {
    case VarType::String:
        return QVariant(raw);
    case VarType::Single: {
        const auto number = ParseNumber(raw);
        // The range is tested before the cast, since casting a double beyond the range of float
        // has no defined result.
        if (!number || std::fabs(*number) > std::numeric_limits<float>::max())
            return std::nullopt;
        return QVariant(static_cast<float>(*number));
    }
    case VarType::Long: {
        const auto value = RoundedWithin(raw, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        if (!value)
            return std::nullopt;
        return QVariant(static_cast<int32_t>(*value));
    }
    case VarType::Integer: {
        const auto value = RoundedWithin(raw, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
        if (!value)
            return std::nullopt;
        // The limits above are those of 16 bits, but the variant carries a plain int.
        return QVariant(static_cast<int>(*value));
    }
    case VarType::Boolean: {
        const auto value = ParseBoolean(raw);
        if (!value)
            return std::nullopt;
        return QVariant(*value);
    }
    case VarType::Date: {
        const auto value = ParseDate(raw);
        if (!value)
            return std::nullopt;
        return QVariant(*value);
    }
    // GetSetting and GetLegacySetting both turn an unlisted type away before they call this
    // function.
    default:
        return std::nullopt;
    }
}

// Serves the development check in GetSetting. Text counts as numeric when ParseNumber accepts it,
// so "12" does and an empty default does not.
bool IsNumericValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    case QMetaType::QString:
        return ParseNumber(value.toString()).has_value();
    default:
        return false;
    }
}

QString RawText(RegRoot root, const QString& keyPath, const QString& name, const QString& defaultText)
{
    // A missing value, or one of another kind, comes back as the default text. Whatever is not a
    // string after that is read as an int, so a stored number 5 gives "5".
    const QVariant value = RegReadValue(root, keyPath, name, defaultText);
    return value.typeId() == QMetaType::QString ? value.toString() : QString::number(value.toInt());
}

// A folder of this user's own in the shared temporary folder: made here with
// mode 0700 (mkdir fails rather than take over anything already there), or
// left by an earlier run and still a real folder of this user that no one
// else may enter. Anything else in its place (a link, another user's
// folder, a folder others may open) is refused with "": settings written
// there could be read or planted by someone else.
QString PrivateTempFolder()
{
    // The user id in the name keeps users who share the temporary folder from meeting in one
    // place.
    const QByteArray path =
        QFile::encodeName(QDir::tempPath() + QStringLiteral("/kalorvane-") + QString::number(geteuid()));
    if (mkdir(path.constData(), 0700) != 0) {
        struct stat info {};
        // errno must be tested before lstat, which may change it. lstat looks at the entry itself,
        // so a link fails the folder test instead of being followed. 077 covers the permissions of
        // group and others: mode 0700 leaves nothing of it, while 0750 leaves 050 and is refused.
        if (errno != EEXIST || lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            info.st_uid != geteuid() || (info.st_mode & 077) != 0)
            return QString();
    }
    return QFile::decodeName(path);
}

// "" when there is no safe place left.
QString FallbackSettingsFile(const QString& failed)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Tarvo Software/settings.ini");
    // The user's data folder is the first choice unless that very file has just failed; then the
    // private temporary folder is next. So if the data file fails in its turn, the next failed
    // save moves on to the temporary one. cleanPath lets two spellings of one path compare equal.
    if (QDir::cleanPath(failed) != QDir::cleanPath(data)) {
        QDir().mkpath(QFileInfo(data).absolutePath());
        return data;
    }
    const QString folder = PrivateTempFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/settings.ini");
}

// The user's settings file cannot be written (a read-only home, a full disk):
// carry on with a copy in a writable place for the rest of the run.
bool WriteToFallback(const QString& keyPath, const QString& name, const QString& text)
{
    const QString failed = SettingsStore::FilePath(SettingsStore::Scope::User);
    const QString fallback = FallbackSettingsFile(failed);
    if (fallback.isEmpty()) {
        DebugMod::WriteLog(QStringLiteral("Settings could not be written to %1, and no private folder is left")
                               .arg(failed),
                           false, true);
        return false;
    }
    DebugMod::WriteLog(QStringLiteral("Settings could not be written to %1; using %2").arg(failed, fallback),
                       false, true);
    DebugMod::MarkLineText(1070801, QStringLiteral("SETTINGS FALLBACK=") + fallback);
    // The copy must be made before the store changes files, so that settings saved earlier can
    // still be read from the new place. A fallback file that already exists keeps its contents.
    if (!QFileInfo::exists(fallback) && QFileInfo::exists(failed))
        QFile::copy(failed, fallback);
    // The store has to be switched first: the write that follows names no file, and repeats the
    // one that failed, now in the fallback.
    SettingsStore::SetFilePath(SettingsStore::Scope::User, fallback);
    return SettingsStore::Write(keyPath, name, text);
}

}  // namespace

// QString::number writes a decimal point whatever the region, which ParseNumber relies on. A float
// gets 7 significant digits and a double 15: the float 0.1 gives "0.1", where 15 digits would give
// "0.100000001490116". A null value becomes empty text.
QString SettingText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Float:
        return QString::number(value.toFloat(), 'g', 7);
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return DateText(QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QDateTime:
        return DateText(value.toDateTime());
    default:
        return value.toString();
    }
}

// The value is assigned on success alone; with the other two results it keeps what the caller put
// in.
int RegQueryValue(RegRoot root, const QString& keyPath, const QString& valueName, QVariant& value)
{
    DebugMod::Proc trace(1070100);
    const SettingsStore::StoredValue stored = SettingsStore::Read(ScopeOf(root), keyPath, valueName);
    switch (stored.kind) {
    case SettingsStore::ValueKind::Missing:
        return RegFileNotFound;
    case SettingsStore::ValueKind::Other:
        return RegOtherKind;
    default:
        value = stored.value;
        return RegSuccess;
    }
}

// The value's type is lost here, since its text is what gets stored. A reader has to name the type
// it wants, and Convert restores it.
int RegSetValue(const QString& keyPath, const QString& valueName, const QVariant& value)
{
    DebugMod::Proc trace(1070200);
    return SettingsStore::Write(keyPath, valueName, SettingText(value)) ? RegSuccess : RegWriteFault;
}

// For a root other than CurrentUser the && stops before the write, so nothing is attempted and
// success is false. It is set on each path, whatever it held before.
void RegWriteValue(RegRoot root, const QString& keyPath, const QString& valueName, const QVariant& value,
                   bool& success)
{
    DebugMod::Proc trace(1070300);
    // The machine-wide settings belong to the installer.
    success = root == RegRoot::CurrentUser && RegSetValue(keyPath, valueName, value) == RegSuccess;
}

// A missing value and one of another kind both give the default here; a caller that must tell them
// apart needs RegQueryValue.
QVariant RegReadValue(RegRoot root, const QString& keyPath, const QString& valueName, const QString& defaultText)
{
    DebugMod::Proc trace(1070400);
    QVariant value;
    if (RegQueryValue(root, keyPath, valueName, value) != RegSuccess)
        return defaultText;
    return value;
}

// With the title App, major version 4 and the section Forms this gives "SOFTWARE\Tarvo
// Software\App\4\Forms". Because the major version is part of the path, the settings of two major
// versions stay apart.
QString GetSettingsKeyPath(const QString& section)
{
    DebugMod::Proc trace(1070500);
    const QString versionKey = kCompanyKey + QLatin1Char('\\') + GlobalX::GetAppTitle() + QLatin1Char('\\')
        + QString::number(GlobalX::GetVersionMajor());
    return WithSection(versionKey, section);
}

// The result is text whatever the type, but brought into the standard form by going through
// Convert and back: a stored "1" asked for as Boolean gives "True", and "12.5" asked for as Long
// gives "12". When nothing is stored, the default's text takes the same path.
QString GetSetting(const QString& section, const QString& name, const QVariant& defaultValue, int type)
{
    DebugMod::Proc trace(1070600);
    const QString defaultText = SettingText(defaultValue);
    const QString raw = RawText(RegRoot::CurrentUser, GetSettingsKeyPath(section), name, defaultText);
    if (type != VarType::String && type != VarType::Single && type != VarType::Long && type != VarType::Integer
        && type != VarType::Boolean && type != VarType::Date) {
        WER::Assert(false, QStringLiteral("WIN287897-") + QString::number(type));
        return defaultText;
    }
    const auto converted = Convert(raw, type);
    if (!converted) {
        // Reached by stored text that does not fit the type, and also by a default that does not
        // fit when nothing is stored. With the development switch on, a default that is not
        // numeric is reported together with the setting's name.
        if (DevEnvSwitch())
            WER::Assert(IsNumericValue(defaultValue), QStringLiteral("WIN738734-") + name);
        return defaultText;
    }
    return SettingText(*converted);
}

bool GetBoolSetting(const QString& section, const QString& name, bool defaultValue)
{
    DebugMod::Proc trace(1070700);
    // The empty default makes a missing setting recognisable. Missing, empty and unreadable text
    // all give the caller's default, while a stored "0" is a real false.
    const QString raw = GetSetting(section, name, QString(), VarType::String);
    if (raw.isEmpty())
        return defaultValue;
    return ParseBoolean(raw).value_or(defaultValue);
}

int32_t GetLongSetting(const QString& section, const QString& name, int32_t defaultValue)
{
    DebugMod::Proc trace(1070800);
    const QString raw = GetSetting(section, name, QString(), VarType::String);
    if (raw.isEmpty())
        return defaultValue;
    // A stored "2.5" gives 2. A value beyond 32 bits, such as "3000000000", gives the default
    // rather than a cut-off number.
    const auto value = RoundedWithin(raw, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    return value ? static_cast<int32_t>(*value) : defaultValue;
}

void SaveSetting(const QString& section, const QString& name, const QVariant& value)
{
    DebugMod::Proc trace(1070900);
    const QString keyPath = GetSettingsKeyPath(section);
    bool success = false;
    RegWriteValue(RegRoot::CurrentUser, keyPath, name, value, success);
    // The second attempt goes to another file. When that fails too, the setting is given up with a
    // log entry; the caller gets no result to test.
    if (!success && !WriteToFallback(keyPath, name, SettingText(value))) {
        DebugMod::WriteLog(QStringLiteral("Unable to save the setting %1\\%2 value=%3")
                               .arg(keyPath, name, SettingText(value)),
                           false, true);
    }
}

void SaveBoolSetting(const QString& section, const QString& name, bool value)
{
    DebugMod::Proc trace(1071000);
    SaveSetting(section, name, QVariant(value));
}

// Uses the same key path as the user's settings, but in the machine's scope, and returns the text
// without converting it.
QString GetMachineSetting(const QString& section, const QString& name, const QString& defaultText)
{
    DebugMod::Proc trace(1071100);
    return RawText(RegRoot::LocalMachine, GetSettingsKeyPath(section), name, defaultText);
}

// The version is fixed in this path, so it stays the same whatever major version is running,
// unlike GetSettingsKeyPath.
QString GetLegacySettingsKeyPath(const QString& section)
{
    DebugMod::Proc trace(1071200);
    return WithSection(kCompanyKey + QStringLiteral("\\Kalorvane\\3.0\\RT"), section);
}

// Unlike GetSetting, this returns a value of the requested type, and tells the user when the
// stored text does not convert.
QVariant GetLegacySetting(const QString& section, const QString& name, const QVariant& defaultValue, int type)
{
    DebugMod::Proc trace(1071300);
    const QString raw = RawText(RegRoot::CurrentUser, GetLegacySettingsKeyPath(section), name, SettingText(defaultValue));
    if (type != VarType::String && type != VarType::Single && type != VarType::Long && type != VarType::Integer
        && type != VarType::Boolean && type != VarType::Date) {
        WER::Assert(false, QStringLiteral("WIN287897"));
        return defaultValue;
    }
    // An empty date means that none is set. Convert would refuse the empty text, and the user
    // would see an error for it.
    if (type == VarType::Date && raw.isEmpty())
        return defaultValue;
    const auto converted = Convert(raw, type);
    if (!converted) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Invalid registry key: ") + name + QStringLiteral(" (") + raw
                                         + QLatin1Char(')'),
                                     QString(), QString());
        return defaultValue;
    }
    return *converted;
}

void SaveLegacySetting(const QString& section, const QString& name, const QString& value)
{
    DebugMod::Proc trace(1071400);
    const QString keyPath = GetLegacySettingsKeyPath(section);
    bool success = false;
    RegWriteValue(RegRoot::CurrentUser, keyPath, name, value, success);
    if (!success && !WriteToFallback(keyPath, name, value))
        DebugMod::WriteLog(QStringLiteral("Unable to save the setting %1\\%2 value=%3").arg(keyPath, name, value),
                           false, true);
}

// The section is not used: the name is looked up directly under the key.
QString GetV3InstallSetting(const QString&, const QString& name, const QString& defaultText)
{
    DebugMod::Proc trace(1071500);
    return RawText(RegRoot::LocalMachine, kCompanyKey + QStringLiteral("\\Kalorvane\\3"), name, defaultText);
}

// The extension comes without its dot, which the caller adds.
QString GetDatabaseExtension()
{
    DebugMod::Proc trace(1071600);
    return MainModule::ProductID() == MainModule::KalorvaneProduct ? QStringLiteral("KVB") : QStringLiteral("MVB");
}

QString GetAppPath(const QString& executableName)
{
    DebugMod::Proc trace(1071700);
    if (executableName.trimmed().isEmpty())
        return QString();
    // The empty value name asks for the key's default value, where App Paths entries keep the
    // program's full path.
    const QVariant registered = RegReadValue(RegRoot::LocalMachine, kAppPathsKey + executableName, QString(), QString());
    if (registered.typeId() == QMetaType::QString && !registered.toString().trimmed().isEmpty())
        return registered.toString().trimmed();
    // Without a registered path the search path is tried, minus a Windows ending: "Reader.exe" is
    // looked for as "Reader". The result is empty when nothing is found.
    QString name = executableName.trimmed();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return QStandardPaths::findExecutable(name);
}

QString GetDefaultBrowserCommand()
{
    DebugMod::Proc trace(1071800);
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QString();
    // Both parts are quoted so that blanks do not split them, as in "/usr/bin/xdg-open" "%1",
    // where %1 marks the place of the address.
    return QLatin1Char('"') + opener + QStringLiteral("\" \"%1\"");
}

int16_t GetCountryCode()
{
    DebugMod::Proc trace(1071900);
    const QString stored = RawText(RegRoot::CurrentUser, kInternationalKey, QStringLiteral("iCountry"), QString());
    // A stored number within 16 bits wins over the table. A missing setting gives empty text, for
    // which RoundedWithin returns nothing, so the locale decides; a territory that the table does
    // not list gets 1.
    if (const auto code = RoundedWithin(stored, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()))
        return static_cast<int16_t>(*code);
    // International calling codes of the user's territory.
    static const QHash<QLocale::Territory, int16_t> codes = {
        {QLocale::UnitedStates, 1},   {QLocale::Canada, 1},          {QLocale::UnitedKingdom, 44},
        {QLocale::Ireland, 353},      {QLocale::Germany, 49},        {QLocale::Austria, 43},
        {QLocale::Switzerland, 41},   {QLocale::France, 33},         {QLocale::Belgium, 32},
        {QLocale::Netherlands, 31},   {QLocale::Luxembourg, 352},    {QLocale::Denmark, 45},
        {QLocale::Sweden, 46},        {QLocale::Norway, 47},         {QLocale::Finland, 358},
        {QLocale::Iceland, 354},      {QLocale::Spain, 34},          {QLocale::Portugal, 351},
        {QLocale::Italy, 39},         {QLocale::Greece, 30},         {QLocale::Poland, 48},
        {QLocale::Czechia, 420},      {QLocale::Hungary, 36},        {QLocale::SouthAfrica, 27},
        {QLocale::India, 91},         {QLocale::China, 86},          {QLocale::Japan, 81},
        {QLocale::SouthKorea, 82},    {QLocale::Singapore, 65},      {QLocale::Malaysia, 60},
        {QLocale::Indonesia, 62},     {QLocale::Philippines, 63},    {QLocale::Thailand, 66},
        {QLocale::Australia, 61},     {QLocale::NewZealand, 64},     {QLocale::Fiji, 679},
        {QLocale::Samoa, 685},        {QLocale::Tonga, 676},         {QLocale::Vanuatu, 678},
        {QLocale::SolomonIslands, 677}, {QLocale::CookIslands, 682}, {QLocale::Kiribati, 686},
                    {QLocale::PapuaNewGuinea, 675},
        {QLocale::NewCaledonia, 687}, {QLocale::FrenchPolynesia, 689}, {QLocale::Niue, 683},
        {QLocale::Palau, 680},        {QLocale::MarshallIslands, 692}, {QLocale::Micronesia, 691},
        {QLocale::Brazil, 55},        {QLocale::Mexico, 52},         {QLocale::Argentina, 54},
        {QLocale::Chile, 56},
    };
    // A locale with no territory (the C locale) takes the North American code.
    return codes.value(QLocale().territory(), 1);
}

// Takes off one slash of either kind at most, after trimming blanks: "/data/" gives "/data", and
// "/data//" gives "/data/".
QString StripTrailingBackslash(const QString& path)
{
    QString out = path.trimmed();
    if (out.endsWith(QLatin1Char('\\')) || out.endsWith(QLatin1Char('/')))
        out.chop(1);
    return out;
}

}  // namespace Win32API
