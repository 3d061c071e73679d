// Copies of the database file: backups beside it, a copy under a new name
// and the cabinet of the compacted file. Each closes the database for the
// moment it works on the file and opens it again, so the caller finds the
// database open as before.

#include "data/DBClass.h"

#include "data/CabinetBuilder.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "core/Win32API.h"

namespace {

// A local copy of a server database has no file of its own to copy.
const QString kCRLF = QStringLiteral("\r\n");
constexpr int32_t kNoCompactOptions = 0;

bool IsServerCopy(const QString& path)
{
    return GlobalX::GetFileExtension(path).compare(QStringLiteral("KVZ"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString DBClass::BackupPath(const QString& path, BackupKind kind, const QDateTime& when)
{
    if (kind == BackupKind::Upgrade)
        return UpgradeBackupPath(path, when.date());
    const QString folder = GlobalX::GetFolderPart(path);
    const QString extension = GlobalX::GetFileExtension(path);
    return (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + GlobalX::GetFileTitle(path) +
           QStringLiteral(" Backup ") + when.toString(QStringLiteral("yyyyMMdd_HHmmss")) +
           (extension.isEmpty() ? QString() : QLatin1Char('.') + extension);
}

QString DBClass::MakeBackup(const QString& path, BackupKind kind, const QDateTime& when)
{
    DebugMod::Proc trace(5141003);
    const QString backup = BackupPath(path, kind, when);
    // The copy writes a temporary file beside the backup and renames it
    // when complete.
    Win32API::CopyFile(path, backup, true);
    return backup;
}

void DBClass::CopyDatabase(const QString& newdb, bool& success)
{
    DebugMod::Proc trace(5141001);
    success = false;
    if (!Err::Trap([&] { GlobalX::DeleteFile(newdb); })) {
        GlobalX::ShowErrorWithDetail(
            QStringLiteral("Unable to replace file ") + newdb + QStringLiteral(": ") + Err::Current().description,
            QString(), QString());
        return;
    }
    const QString path = Path();
    CloseDB();
    WER::Assert(!IsServerCopy(path), QStringLiteral("DBC672372637"));
    success = Err::Trap([&] { Win32API::CopyFile(path, newdb, true); });
    if (!success)
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to copy database: ") + Err::Current().description,
                                     QString(), QString());
    OpenDB2(path);
}

void DBClass::CreateCABFile(const QString& cabfilepath)
{
    DebugMod::Proc trace(5141002);
    const QString path = Path();
    WER::Assert(!IsServerCopy(path), QStringLiteral("DBC8272387873"));
    const std::unique_ptr<CabinetBuilder::Build> builder = CabinetBuilder::Create();
    if (!builder) {
        GlobalX::ShowInfo(QStringLiteral("Unable to create cabinet.") + kCRLF +
                          QStringLiteral("The cabinet builder is not available."));
        return;
    }
    builder->AddDatabase(path);
    builder->Setcabfilepath(cabfilepath);
    CloseDB();
    // A compaction that failed, raised or reported by CompactDB itself,
    // leaves the user to decide whether the uncompacted file still goes.
    bool compacted = false;
    const bool trapped = Err::Trap([&] { compacted = CompactDB(path, kNoCompactOptions); });
    if ((trapped && compacted) || GlobalX::AskWarning(QStringLiteral("Unable to compacxt database. Continue?"))) {
        if (!Err::Trap([&] { builder->BuildCabinet(); }))
            GlobalX::ShowInfo(QStringLiteral("Unable to create cabinet.") + kCRLF + Err::Current().description);
    }
    bool reopened = false;
    OpenDB1(path, reopened, false);
    WER::Assert(reopened, QStringLiteral("DBCC5452"));
}
