#include "core/SHFolders.h"

#include "core/DebugMod.h"
#include "core/FileDialogService.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "core/Win32API.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace SHFolders {

namespace {

QString Standard(int folderNumber)
{
    switch (folderNumber) {
    case CSIDL_PERSONAL:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case CSIDL_LOCAL_APPDATA:
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    case CSIDL_COMMON_APPDATA: {
        // The first system-wide data folder (normally /usr/local/share).
        const QStringList data = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
        return data.size() > 1 ? data.at(1) : QString();
    }
    default:
        return QString();
    }
}

void LogFallback(int folderNumber, const QString& missing, const QString& used)
{
    DebugMod::MarkLineText(1080301, QStringLiteral("FILE=") + missing);
    DebugMod::WriteLog(QStringLiteral("Folder %1 (%2) is missing or not writable; using %3")
                           .arg(missing)
                           .arg(folderNumber)
                           .arg(used),
                       false, true);
}

// Where a missing well-known folder is replaced by one of the user's own.
QString FallbackFor(int folderNumber)
{
    if (folderNumber == CSIDL_PERSONAL)
        return QDir::homePath();
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

}  // namespace

QString GetFolderPath(QWidget*, int folderNumber)
{
    DebugMod::Proc trace(1080300);
    QString path = Standard(folderNumber);
    if (path.isEmpty()) {
        DebugMod::MarkLineText(1080302, GlobalX::FormatAt(QStringLiteral("csidl=@"), folderNumber));
        return QString();
    }
    path = Win32API::StripTrailingBackslash(path);
    if (folderNumber == CSIDL_LOCAL_APPDATA)
        QDir().mkpath(path);
    if (folderNumber == CSIDL_COMMON_APPDATA && Win32API::FolderExists(path)
        && !QFileInfo(path).isWritable() && !QDir(path).exists(QStringLiteral("Tarvo Software"))) {
        // Nothing of ours is installed machine-wide and this user may not
        // create it: keep the shared data in the user's own place instead.
        const QString used = Win32API::StripTrailingBackslash(FallbackFor(folderNumber));
        LogFallback(folderNumber, path, used);
        QDir().mkpath(used);
        return used;
    }
    if (!Win32API::FolderExists(path)) {
        const QString used = Win32API::StripTrailingBackslash(FallbackFor(folderNumber));
        LogFallback(folderNumber, path, used);
        QDir().mkpath(used);
        path = used;
    }
    WER::Assert(!path.isEmpty(), QStringLiteral("GX98498433423"));
    return path;
}

QString BrowseForFolder(QWidget* owner, const QString& startFolder)
{
    DebugMod::Proc trace(1080400);
    Q_UNUSED(owner);
    const QString start = !startFolder.trimmed().isEmpty() && QFileInfo(startFolder).isDir() ? startFolder
                                                                                             : QDir::homePath();
    return FileDialogService::PickFolder(GlobalX::GetAppTitle(), start);
}

}  // namespace SHFolders
