#include "dbtools/KVCFileInstaller.h"

#include "core/DebugMod.h"
#include "core/FileDialogService.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Launcher.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DataSources.h"
#include "data/kvsdrv.h"
#include "help/InstallerDlg.h"
#include "platform/Cabinet.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

namespace KVCFileInstaller {

namespace {

const QString kModule = QStringLiteral("KVCFileInstaller");
const QString kInstallTitle = QStringLiteral("Install Kalorvane Component");
const QString kInstallerTitle = QStringLiteral("Kalorvane Cabinet Installer");
const QString kDataFolder = QStringLiteral("Data");
const QString kDatabasesFolder = QStringLiteral("Databases");
const QString kNoCabinet = QStringLiteral("No cabinet file was specified.");
const QString kCannotInstall = QStringLiteral("Cannot install components.");
const QString kNotInstalled = QStringLiteral("Components not installed");
const QString kSuccessfullyInstalled = QStringLiteral("@ successfully installed");
const QString kAlreadyInstalledText = QStringLiteral("@ already installed");
const QString kUnsupportedDatabase =
    QStringLiteral("@ cannot be installed.\r\n\r\nThis version of the installer does not support files of this type.");
const QString kUnsupportedDataSource = QStringLiteral(
    "@ cannot be installed.\r\n\r\nThis version of Kalorvane does not support files of this type (@).");
const QString kTooManyFiles = QStringLiteral("The cabinet holds more than one file in its \"@\" folder: @.");
const QString kOpenNow = QStringLiteral("Successfully installed Kalorvane database.\r\n Do you want to open @ now?");
const QString kNumberedName = QStringLiteral("@ [@]");
constexpr int kPermissionDenied = 70;

int g_installStatus = kInstalled;
// When the current cabinet began to unpack: a data source of the same
// revision installed before then is the one being installed again.
QDateTime g_unpackStarted;

bool HasExtension(const QString& path, const QString& extension)
{
    return GlobalX::GetFileExtension(path).compare(extension, Qt::CaseInsensitive) == 0;
}

// The base name as messages show it: lower case with a capital first letter.
QString DisplayName(const QString& path)
{
    QString name = GlobalX::GetFileTitle(path);
    return GlobalX::CapitaliseFirst(name);
}

// The files directly in the work folder's subfolder of that name. Cabinets
// made on Windows may spell the folder in any case.
QStringList FilesIn(const QString& workFolder, const QString& folderName)
{
    QStringList files;
    const QDir work(workFolder);
    for (const QString& sub : work.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (sub.compare(folderName, Qt::CaseInsensitive) != 0)
            continue;
        const QDir folder(work.filePath(sub));
        for (const QString& file : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name))
            files.append(folder.filePath(file));
    }
    return files;
}

QString FileNames(const QStringList& files)
{
    QStringList names;
    for (const QString& file : files)
        names.append(QFileInfo(file).fileName());
    return names.join(QStringLiteral(", "));
}

// A cabinet is installed whole or not at all: what its folders hold is
// checked before the first file is copied.
bool IsInstallableLayout(const QStringList& dataFiles, const QStringList& databaseFiles)
{
    for (const auto& [folder, files] : {std::pair{kDataFolder, dataFiles}, std::pair{kDatabasesFolder, databaseFiles}}) {
        if (files.size() > 1) {
            GlobalX::ShowError(kCannotInstall + QStringLiteral("\r\n\r\n")
                                   + GlobalX::FormatAt(kTooManyFiles, folder, FileNames(files)),
                               kInstallTitle);
            return false;
        }
    }
    if (dataFiles.size() == 1 && !HasExtension(dataFiles.front(), QStringLiteral("KVS"))) {
        GlobalX::ShowError(GlobalX::FormatAt(kUnsupportedDatabase, QFileInfo(dataFiles.front()).fileName()));
        return false;
    }
    if (databaseFiles.size() == 1 && !HasExtension(databaseFiles.front(), QStringLiteral("KVB"))
        && !HasExtension(databaseFiles.front(), QStringLiteral("MVB"))) {
        GlobalX::ShowError(GlobalX::FormatAt(kUnsupportedDatabase, QFileInfo(databaseFiles.front()).fileName()));
        return false;
    }
    return true;
}

// The data source's file takes the cabinet's base name, then goes to the
// shared data folder and the second folder.
void InstallDataSource(const QString& file, const QString& baseName, const QString& secondFolder)
{
    QString named = file;
    if (GlobalX::GetFileTitle(file).compare(baseName, Qt::CaseInsensitive) != 0) {
        named = GlobalX::BuildFilePath(QFileInfo(file).absolutePath(), baseName, GlobalX::GetFileExtension(file));
        if (!QFile::rename(file, named))
            Err::Raise(ErrNo::PathFileAccess, kModule, QStringLiteral("Unable to rename ") + file
                                                           + QStringLiteral(" to ") + named);
    }
    const QString folder = QFileInfo(named).absolutePath();
    InstallDataSources(folder, GlobalX::GetSharedDataFolder(), baseName);
    if (!secondFolder.isEmpty() && Win32API::FolderExists(secondFolder))
        InstallDataSources(folder, secondFolder, baseName);
}

// The Save dialog's choice; "" when cancelled.
QString ChooseDatabaseName(CommonDialogControl& dialog)
{
    try {
        dialog.ShowSave();
        return dialog.FileName();
    } catch (const KvError& e) {
        if (e.Number() == CommonDialogControl::kCancelError)
            return QString();
        throw;
    }
}

// Asks where the database goes and copies it there; false when the user
// cancelled.
bool SaveDatabase(const QString& databaseFile, const QString& baseName, QString& databasePath)
{
    InstallerDlg window;
    CommonDialogControl& dialog = window.CommonDialog();
    const QString defaultFolder = Win32API::GetDefaultFolder(nullptr);
    if (!defaultFolder.isEmpty())
        dialog.SetInitDir(defaultFolder);
    dialog.SetFileName(baseName);
    const bool menuvale = MainModule::IsMenuvale();
    dialog.SetFilter(GlobalX::GetFileDialogFilter(menuvale ? GlobalX::FileKind::MenuvaleDatabase
                                                           : GlobalX::FileKind::KalorvaneDatabase,
                                                  0, 0, 0, 0, 0));
    dialog.SetDefaultExt(menuvale ? QStringLiteral("MVB") : QStringLiteral("KVB"));
    dialog.SetFlags(6144);
    // The installed database never takes the name of a file that is there.
    dialog.SetTakenName(FileDialogService::TakenName::CallerDecides);
    dialog.SetCancelError(true);
    QString chosen = ChooseDatabaseName(dialog);
    while (!chosen.isEmpty() && GlobalX::FileExists(chosen)) {
        GlobalX::ShowErrorWithDetail(FileDialogService::TakenNameRefusal(chosen), QString(), QString());
        chosen = ChooseDatabaseName(dialog);
    }
    if (chosen.isEmpty())
        return false;
    Win32API::CopyFile(databaseFile, chosen, false);
    databasePath = chosen;
    return true;
}

// The unpacked cabinet in the work folder installed; false when the user
// cancelled the database's Save dialog or the layout was refused.
bool InstallUnpacked(const QString& workFolder, const QString& cabinetPath, const QString& secondFolder,
                     QString& databasePath, int16_t& databaseCount)
{
    const QStringList dataFiles = FilesIn(workFolder, kDataFolder);
    const QStringList databaseFiles = FilesIn(workFolder, kDatabasesFolder);
    if (!IsInstallableLayout(dataFiles, databaseFiles))
        return false;
    const QString baseName = GlobalX::GetFileTitle(cabinetPath);
    if (dataFiles.size() == 1)
        InstallDataSource(dataFiles.front(), baseName, secondFolder);
    if (databaseFiles.isEmpty())
        return true;
    if (!SaveDatabase(databaseFiles.front(), baseName, databasePath))
        return false;
    ++databaseCount;
    return true;
}

// The path of "<name>.<extension>" in the folder, spelt as a file already
// there spells it in another case: installed files are found again whatever
// the case of the cabinet's member names.
QString TargetPath(const QString& folder, const QString& name, const QString& extension)
{
    const QString path = GlobalX::BuildFilePath(folder, name, extension);
    const QString wanted = QFileInfo(path).fileName();
    const QDir dir(GlobalX::FileSystemPath(folder));
    for (const QString& existing : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (existing.compare(wanted, Qt::CaseInsensitive) == 0)
            return GlobalX::BuildFilePath(folder, existing, QString());
    }
    return path;
}

QDateTime InstalledTime(const QString& path)
{
    const QFileInfo info(GlobalX::FileSystemPath(path));
    const QDateTime birth = info.birthTime();
    return birth.isValid() ? birth : info.lastModified();
}

}  // namespace

int InstallStatus() { return g_installStatus; }

void SetInstallStatus(int status) { g_installStatus = status; }

QString InstallCabinet(const QString& path, bool askOpen, const QString& secondFolder)
{
    DebugMod::Proc trace(3610201);
    WER::Assert(HasExtension(path, QStringLiteral("KVC")), QStringLiteral("MM983983984"));
    bool ok = false;
    QString databasePath;
    int16_t databaseCount = 0;
    // The message speaks of this cabinet only: one without a data source
    // must not repeat what the previous install said.
    g_installStatus = kInstalled;
    ExtractCabinet(path, ok, secondFolder, databasePath, databaseCount);
    if (!ok) {
        GlobalX::ShowInfo(kNotInstalled, kInstallerTitle);
        return QString();
    }
    if (databasePath.isEmpty()) {
        const QString& text = g_installStatus == kAlreadyInstalled ? kAlreadyInstalledText : kSuccessfullyInstalled;
        GlobalX::ShowInfo(GlobalX::FormatAt(text, DisplayName(path)));
        return QString();
    }
    if (!askOpen || !AskToOpenInstalled(databasePath))
        return databasePath;
    // The path goes as one argument, whatever blanks it holds.
    const QString program = QCoreApplication::applicationFilePath();
    WER::Assert(QFileInfo::exists(program), QStringLiteral("KVC83787374"));
    if (!Launcher::Instance().StartProgram(program, {databasePath}))
        GlobalX::ShowErrorWithDetail(QStringLiteral("Kalorvane could not be started to open ") + databasePath +
                                         QLatin1Char('.'),
                                     kInstallerTitle,
                                     QStringLiteral("The database is installed; open it with File > Open > Kalorvane "
                                                    "Database File..."));
    return databasePath;
}

bool AskToOpenInstalled(const QString& databasePath)
{
    return GlobalX::AskQuestion(GlobalX::FormatAt(kOpenNow, DisplayName(databasePath)));
}

void ExtractCabinet(const QString& path, bool& ok, const QString& secondFolder, QString& databasePath,
                    int16_t& databaseCount)
{
    DebugMod::Proc trace(3610202);
    databaseCount = 0;
    if (path.trimmed().isEmpty()) {
        GlobalX::ShowError(kNoCabinet, kInstallTitle);
        ok = false;
        return;
    }
    if (!GlobalX::FileExists(path)) {
        GlobalX::ShowError(kCannotInstall + QStringLiteral("\r\n\r\nFile ") + path + QStringLiteral(" not found."),
                           kInstallTitle);
        ok = false;
        return;
    }
    try {
        // Private to this install and removed when it ends, whatever happens.
        QTemporaryDir work(QDir::tempPath() + QStringLiteral("/kvc-XXXXXX"));
        if (!work.isValid())
            Err::Raise(ErrNo::PathFileAccess, kModule,
                       QStringLiteral("Unable to create a work folder: ") + work.errorString());
        g_unpackStarted = QDateTime::currentDateTimeUtc();
        const Cabinet::Result unpacked = Cabinet::Extract(GlobalX::FileSystemPath(path), work.path());
        if (!unpacked.Ok()) {
            GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to install component: ") + unpacked.text
                                             + QStringLiteral(" (") + QString::number(unpacked.code)
                                             + QLatin1Char(')'),
                                         QString(), QString());
            ok = false;
            return;
        }
        ok = InstallUnpacked(work.path(), path, secondFolder, databasePath, databaseCount);
    } catch (const KvError& e) {
        // A file that cannot be renamed or copied fails the install with
        // the reason; it does not end the program.
        GlobalX::ShowError(kCannotInstall + QStringLiteral("\r\n\r\n") + e.Description(), kInstallTitle);
        ok = false;
    }
}

QString InstallComponentFile(const QString& path, const QString& secondFolder)
{
    DebugMod::Proc trace(3610203);
    if (!HasExtension(path, QStringLiteral("KVC"))) {
        GlobalX::ShowError(QStringLiteral("Invalid file type."));
        return QString();
    }
    return InstallCabinet(path, false, secondFolder);
}

QString InstallComponent(const QString& secondFolder)
{
    DebugMod::Proc trace(3610204);
    const QString path = FileDialogService::OpenFile(
        kInstallTitle,
        GlobalX::GetFileDialogFilter(GlobalX::FileKind::KalorvaneCabinet, GlobalX::FileKind::AllFiles, 0, 0, 0, 0),
        Win32API::GetDefaultFolder(nullptr));
    return path.isEmpty() ? QString() : InstallComponentFile(path, secondFolder);
}

void InstallDataSources(const QString& folder, const QString& targetFolder, const QString& baseName)
{
    DebugMod::Proc trace(3610205);
    DataSources collection;
    collection.SetIsDataFolders(false);
    collection.Setdbfolder(targetFolder);
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    if (files.size() > 1) {
        GlobalX::ShowError(kCannotInstall + QStringLiteral("\r\n\r\n")
                               + GlobalX::FormatAt(kTooManyFiles, kDataFolder, files.join(QStringLiteral(", "))),
                           kInstallTitle);
        return;
    }
    for (const QString& name : files) {
        const QString file = QDir(folder).filePath(name);
        if (!HasExtension(file, QStringLiteral("KVS"))) {
            QString shown = baseName;
            GlobalX::ShowError(GlobalX::FormatAt(kUnsupportedDataSource, GlobalX::CapitaliseFirst(shown),
                                                 GlobalX::GetFileExtension(file)));
            continue;
        }
        InstallDataSourceFile(file, targetFolder, collection, baseName);
    }
}

void InstallDataSourceFile(const QString& file, const QString& targetFolder, DataSources& collection,
                           const QString& baseName)
{
    DebugMod::Proc trace(3610206);
    // The whole file is read: one whose foods cannot be read is refused with
    // the reason before anything is copied.
    kvsdrv incoming;
    incoming.Init(file, true);
    if (IsAlreadyInstalled(incoming, collection)) {
        g_installStatus = kAlreadyInstalled;
        return;
    }
    g_installStatus = kInstalled;
    const QString extension = GlobalX::GetFileExtension(file);
    QString target = TargetPath(targetFolder, baseName, extension);
    for (int attempt = 1;; ++attempt) {
        if (!GlobalX::FileExists(target)) {
            Win32API::CopyFile(file, target, true);
            return;
        }
        if (IsReplaceableFile(incoming, target)) {
            // A file in use moves the new revision to the next name; any
            // other failure is recorded and the install goes on.
            int failure = 0;
            try {
                Win32API::CopyFile(file, target, true);
            } catch (const KvError& e) {
                DebugMod::CaptureErr();
                failure = e.Number();
            }
            if (failure != kPermissionDenied)
                return;
        }
        target = TargetPath(targetFolder, GlobalX::FormatAt(kNumberedName, baseName, attempt), extension);
    }
}

bool IsAlreadyInstalled(const kvsdrv& incoming, DataSources& collection)
{
    DebugMod::Proc trace(3610207);
    const std::shared_ptr<kvsdrv> installed = collection.Item(incoming.ID());
    if (!installed)
        return false;
    if (installed->Revision() != incoming.Revision())
        return installed->Revision() > incoming.Revision();
    // The incoming file was just unpacked: an installed file of the same
    // revision is older unless it was put there since. File times and the
    // clock both count in milliseconds here, so a file installed within the
    // millisecond before the unpack began still counts as installed.
    const QDateTime installedAt = InstalledTime(installed->path());
    return installedAt < InstalledTime(incoming.path())
        || (g_unpackStarted.isValid() && installedAt <= g_unpackStarted);
}

bool IsReplaceableFile(const kvsdrv& incoming, const QString& path)
{
    DebugMod::Proc trace(3610208);
    kvsdrv existing;
    try {
        existing.Init(path, false);
    } catch (const KvError&) {
        // Not a data source this program reads: someone else's file.
        return false;
    }
    return existing.ID() == incoming.ID() && incoming.Revision() >= existing.Revision();
}

}  // namespace KVCFileInstaller
