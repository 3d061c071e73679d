/*
 * Works out where the program's own files, shared data and automatic saves live, keeps a few paths
 * and choices in the settings, and builds web addresses for the running product. The folders of
 * shipped files derive from GetAppFolder, which prefers a folder set through SetAppFolder and
 * otherwise works from the executable's place. Asking for a shared or automatic save folder also
 * creates its missing levels, so those getters touch the disk. Settings are read anew at each
 * call, with no copy kept here.
 */
#include "core/GlobalX.h"

#include "core/DebugMod.h"
#include "core/ProductAddresses.h"
#include "core/SHFolders.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace GlobalX {

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kCompanyFolder = QStringLiteral("Tarvo Software");

// Makes each missing level below the base. False when one cannot be made.
bool MakeLevels(const QString& base, const QStringList& levels, QString& path)
{
    // mkdir makes a single level, so the path grows level by level and the base must already
    // exist. On failure path is left at the level that could not be made, which SharedFolder puts
    // in its log line.
    path = base;
    for (const QString& level : levels) {
        path += QLatin1Char('/') + level;
        if (!Win32API::FolderExists(path) && !QDir().mkdir(FileSystemPath(path)))
            return false;
    }
    return true;
}

// The shared folders are made under the machine-wide data folder. Where this
// user may not make them there, the user's own data folder takes their place
// and the program goes on.
QString SharedFolder(const QStringList& levels)
{
    const QString common = SHFolders::GetFolderPath(nullptr, SHFolders::CSIDL_COMMON_APPDATA);
    WER::Assert(!common.isEmpty(), QStringLiteral("GX9849843"));
    WER::Assert(Win32API::FolderExists(common), QStringLiteral("GX9849843345"));
    QString path;
    if (MakeLevels(common, levels, path))
        return path;
    // Kept because the second MakeLevels overwrites path, and the log names both the folder that
    // failed and the one used instead.
    const QString failed = path;
    const QString own = SHFolders::GetFolderPath(nullptr, SHFolders::CSIDL_LOCAL_APPDATA);
    MakeLevels(own, levels, path);
    DebugMod::MarkLineText(1160101, QStringLiteral("FILE=") + failed);
    DebugMod::WriteLog(QStringLiteral("Unable to create folder: %1; using %2").arg(failed, path), false, true);
    return path;
}

}  // namespace

// The first place that holds a Data folder wins: beside the executable, then the installed share
// folder, then, with the IDE switch, a release folder. If none fits, the executable's own folder
// is returned, so the result is not proof that Data exists.
QString AppFolderFor(const QString& executableFolder)
{
    DebugMod::Proc trace(1160200);
    WER::Assert(!executableFolder.isEmpty(), QStringLiteral("KVG7676"));
    QString folder = executableFolder;
    if (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    // Installed, the executable lies in <prefix>/bin and what the program
    // ships in <prefix>/share/kalorvane; a build folder holds both together.
    if (!Win32API::FolderExists(folder + QStringLiteral("/Data"))) {
        // From "/usr/bin" this makes "/usr/bin/../share/kalorvane", which cleanPath turns into
        // "/usr/share/kalorvane".
        const QString installed = FileSystemPath(folder) + QStringLiteral("/../share/kalorvane");
        if (Win32API::FolderExists(installed + QStringLiteral("/Data")))
            return QDir::cleanPath(installed);
    }
    if (IDESwitch() && !Win32API::FolderExists(folder + QStringLiteral("/Data"))) {
        const QString unix = FileSystemPath(folder);
        const int last = unix.lastIndexOf(QLatin1Char('/'));
        // Finds the separator before the last one: "/src/kv/build" has them at 7 and 4, so the
        // folder becomes "/src/release". The test for last > 0 matters because lastIndexOf takes a
        // start of -1 as the end of the string and would find the same separator again.
        const int above = last > 0 ? unix.lastIndexOf(QLatin1Char('/'), last - 1) : -1;
        if (above >= 0)
            folder = unix.left(above) + QStringLiteral("/release");
    }
    return folder;
}

namespace {
// Empty means that no folder was set; GetAppFolder then works it out at every call.
QString g_appFolder;
}

void SetAppFolder(const QString& folder) { g_appFolder = folder; }

QString GetAppFolder()
{
    DebugMod::Proc trace(1160300);
    if (!g_appFolder.isEmpty())
        return g_appFolder;
    return AppFolderFor(QCoreApplication::applicationDirPath());
}

QString GetDataFolder()
{
    DebugMod::Proc trace(1160400);
    return GetAppFolder() + QStringLiteral("/Data");
}

QString GetTemplatesFolder()
{
    DebugMod::Proc trace(1160500);
    return GetAppFolder() + QStringLiteral("/Templates");
}

QString GetWord97PublisherFolder()
{
    DebugMod::Proc trace(1160600);
    if (IDESwitch())
        return GetAppFolder() + QStringLiteral("/Word97Publisher");
    return GetAppFolder();
}

// Made of the company's and the product's levels, so the two products do not share a folder as
// long as their titles differ.
QString GetSharedAppFolder()
{
    DebugMod::Proc trace(1160700);
    return SharedFolder({kCompanyFolder, GetAppTitle()});
}

QString GetSharedDataFolder()
{
    DebugMod::Proc trace(1160800);
    return SharedFolder({kCompanyFolder, GetAppTitle(), QStringLiteral("Data")});
}

// Lies in the user's own data folder from the start, so there is no second place to turn to as in
// SharedFolder.
QString GetAutoSaveFolder()
{
    DebugMod::Proc trace(1160900);
    QString path = SHFolders::GetFolderPath(nullptr, SHFolders::CSIDL_LOCAL_APPDATA);
    WER::Assert(!path.isEmpty(), QStringLiteral("GX98498433"));
    WER::Assert(Win32API::FolderExists(path), QStringLiteral("GX98498433454"));
    for (const QString& level : {kCompanyFolder, GetAppTitle(), QStringLiteral("AutoSave")}) {
        // The path must grow one level at a time, so that each folder's parent is there before it
        // is made.
        path += QLatin1Char('/') + level;
        if (!Win32API::FolderExists(path))
            Win32API::CreateFolder(path, false);
    }
    return path;
}

QString GetDatabasePath()
{
    DebugMod::Proc trace(1161000);
    return Win32API::GetSetting(kGeneral, QStringLiteral("DatabasePath"), QString(), Win32API::VarType::String)
        .trimmed();
}

// Reads the setting back to prove it was stored. GetDatabasePath trims what it reads, so a path
// with blanks at either end would not match and would end in the fatal error; pass it trimmed.
void SetDatabasePath(const QString& path)
{
    DebugMod::Proc trace(1161100);
    // The path alone: settings.ini is the user's to read and edit.
    Win32API::SaveSetting(kGeneral, QStringLiteral("DatabasePath"), path);
    const QString stored = GetDatabasePath();
    // A difference in case alone is accepted as the same path. Otherwise both texts are logged
    // between >> and <<, which makes stray blanks visible.
    if (stored.compare(path, Qt::CaseInsensitive) != 0) {
        DebugMod::MarkLineText(43242, QStringLiteral(">>") + path + QStringLiteral("<<"));
        DebugMod::MarkLineText(43243, QStringLiteral(">>") + stored + QStringLiteral("<<"));
        WER::FatalError(QStringLiteral("GX736726377214"), true);
    }
}

// Unlike GetDatabasePath this returns the text untrimmed, and its setter does not read it back.
QString GetIDatabasePath()
{
    DebugMod::Proc trace(1161200);
    return Win32API::GetSetting(kGeneral, QStringLiteral("IDatabasePath"), QString(), Win32API::VarType::String);
}

void SetIDatabasePath(const QString& path)
{
    DebugMod::Proc trace(1161300);
    Win32API::SaveSetting(kGeneral, QStringLiteral("IDatabasePath"), path);
}

QString GetDefaultFolderPath()
{
    DebugMod::Proc trace(1161400);
    return Win32API::GetSetting(kGeneral, QStringLiteral("DefaultFolderPath"), QString(), Win32API::VarType::String);
}

void SetDefaultFolderPath(const QString& path)
{
    DebugMod::Proc trace(1161500);
    Win32API::SaveSetting(kGeneral, QStringLiteral("DefaultFolderPath"), path);
}

bool GetDoNotShowOpenDBDlgAtStart()
{
    DebugMod::Proc trace(1161600);
    // A stress run skips the stored choice, so the dialog stays away whatever the user has set.
    if (StressSwitch())
        return true;
    // The setting comes back as text and is compared exactly, so a text other than "True" counts
    // as false.
    return Win32API::GetSetting(kGeneral, QStringLiteral("DoNotShowOpenDBDlgAtStart"), false,
                                Win32API::VarType::Boolean)
        == QLatin1String("True");
}

void SetDoNotShowOpenDBDlgAtStart(bool value)
{
    DebugMod::Proc trace(1161700);
    Win32API::SaveSetting(kGeneral, QStringLiteral("DoNotShowOpenDBDlgAtStart"), value);
}

QString GetProductUrl()
{
    DebugMod::Proc trace(1161800);
    return MainModule::IsMenuvale() ? ProductAddresses::SecondProductHome() : ProductAddresses::MainProductPage();
}

QString GetHomeUrl()
{
    DebugMod::Proc trace(1161900);
    return MainModule::IsMenuvale() ? ProductAddresses::SecondProductHome() : ProductAddresses::MakerHome();
}

QString GetContactUrl()
{
    DebugMod::Proc trace(1162000);
    return MainModule::IsMenuvale() ? QStringLiteral("<producturl>/contactus.html")
                                    : QStringLiteral("<producturl>/contact_tarvo.html");
}

QString GetDownloadUrl()
{
    DebugMod::Proc trace(1162100);
    // The maker's downloads address; an administrator may name another
    // (a mirror) for the machine.
    const QString downloads =
        Win32API::GetMachineSetting(QString(), QStringLiteral("DownloadsURL"), ProductAddresses::Downloads());
    // The version follows the product string without a dot, and a minor number of 0 is left out:
    // 4.0 ends in "4" and 4.2 in "42".
    QString url = downloads + QLatin1Char('/') + GetProductString()
        + QString::number(GetVersionMajor());
    if (GetVersionMinor() != 0)
        url += QString::number(GetVersionMinor());
    return url;
}

QString GetLatestBuildUrl()
{
    DebugMod::Proc trace(1162200);
    return ProductAddresses::LatestBuilds() + GetTitleWithVersion().remove(QLatin1Char(' '));
}

// Takes its parts as they are: unlike MakeFilePath it trims nothing, asserts nothing and keeps a
// separator at the start of the name.
QString BuildFilePath(const QString& folder, const QString& name, const QString& extension)
{
    DebugMod::Proc trace(1162300);
    QString out = FileSystemPath(folder);
    if (!out.endsWith(QLatin1Char('/')))
        out += QLatin1Char('/');
    out += name;
    if (!extension.isEmpty())
        out += QLatin1Char('.') + extension;
    return out;
}

// Returns an open file, or null once the user declines another try, so callers must test for null.
// QSaveFile writes to a temporary file and puts it in place only on commit; a caller that drops
// the file without committing leaves an existing target unchanged.
std::unique_ptr<QSaveFile> CreateTextFile(const QString& folder, const QString& fileName)
{
    DebugMod::Proc trace(1162400);
    for (;;) {
        // Each try starts with a fresh object, so nothing of a failed open carries over.
        auto file = std::make_unique<QSaveFile>(BuildFilePath(folder, fileName, QString()));
        if (file->open(QIODevice::WriteOnly | QIODevice::Unbuffered | QIODevice::Text))
            return file;
        if (!AskRetry(QStringLiteral("Unable to create file ") + fileName + QStringLiteral(": ")
                      + file->errorString()))
            return nullptr;
    }
}

}  // namespace GlobalX
