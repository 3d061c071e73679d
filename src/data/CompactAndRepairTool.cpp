#include "data/CompactAndRepairTool.h"

#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "db/EngineConnection.h"
#include "db/PresenceMarks.h"

#include <QFile>
#include <QFileInfo>

namespace CompactAndRepairTool {

namespace {

Handler& Installed()
{
    static Handler handler;
    return handler;
}

}  // namespace

void SetHandler(Handler handler)
{
    Installed() = std::move(handler);
}

bool IsInstalled()
{
    return static_cast<bool>(Installed());
}

bool CompactAndRepairDatabase(const QString& path, bool isShowProgress)
{
    if (!Installed())
        return false;
    return Installed()(path, isShowProgress);
}

QString WhyNotRewritable(const QString& path)
{
    const QString fsPath = GlobalX::FileSystemPath(path);
    const QFileInfo info(fsPath);
    // A missing file is the engine's to name.
    if (!info.exists())
        return QString();
    if (!info.isFile())
        return QStringLiteral("The path ") + path +
               QStringLiteral(" is not a plain file (it is a folder, a named pipe or a device), so it cannot be a "
                              "Kalorvane database.");
    // A file this process has open is readable, and a descriptor opened and
    // closed on it would drop the process's locks on it.
    QFile file(fsPath);
    if (!EngineConnection::IsOpenInProcess(path) && !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return QStringLiteral("The file ") + path + QStringLiteral(" cannot be read: ") + file.errorString() +
               QLatin1Char('.');
    file.close();
    if (!GlobalX::IsWritableFile(path))
        return QStringLiteral("The file ") + path +
               QStringLiteral(" is read-only, so it cannot be compacted or repaired. Allow changes to the file "
                              "first.");
    // A later version's file is that version's to rewrite, and a version no
    // copy of the pages can give back is told before the work starts. One
    // this process has open passed the open's own check, and is not opened
    // again.
    if (EngineConnection::IsOpenInProcess(path))
        return QString();
    return DBClass::VersionRefusal(path);
}

QString OtherCopiesQuestion(const QStringList& others)
{
    return QStringLiteral("This database cannot opened for exclusive access at this time. You need to ask other "
                          "users to close this database. try again?") +
           GlobalX::kCrLf + GlobalX::kCrLf + QStringLiteral("It is open in Kalorvane by ") +
           others.join(QStringLiteral(", ")) + QLatin1Char('.');
}

bool OtherCopiesClosed(const QString& path)
{
    for (;;) {
        const QStringList others = PresenceMarks::Others(path);
        if (others.isEmpty())
            return true;
        if (!GlobalX::AskQuestion(OtherCopiesQuestion(others)))
            return false;
    }
}

}  // namespace CompactAndRepairTool
