// Compaction of the database file: the user's compact-and-repair command,
// and the silent compaction into a temporary file that then takes the
// file's place.

#include "data/CompactAndRepairTool.h"
#include "data/DBClass.h"
#include "data/DatabaseTools.h"

#include "core/DebugMod.h"
#include "core/FileReplace.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "core/WorkBeside.h"
#include "db/EngineConnection.h"
#include "db/MyDatabase.h"
#include "db/WorkingCopies.h"
#include "nutrition/DocCalc.h"

#include <QWidget>

#include <filesystem>
#include <system_error>

namespace {

using GlobalX::kCrLf;
const QString kCompactTitle = QStringLiteral("Compact and Repair Database");
QString CompactQuestion()
{
    return QStringLiteral("Kalorvane is ready to compact and repair this database.") + kCrLf + kCrLf +
           QStringLiteral("This operation may take a long time to complete. No other ") +
           QStringLiteral("user can open this database during this operation.") + kCrLf + kCrLf +
           QStringLiteral("Continue?") + kCrLf;
}

// Renames from over to in one step; false (nothing changed) where the
// system cannot, as across file systems.
bool RenameOver(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(GlobalX::FileSystemPath(from).toStdString(), GlobalX::FileSystemPath(to).toStdString(),
                            error);
    return !error;
}

}  // namespace

bool DBClass::RefuseCompacting() const
{
    // A database the user may not change is not rewritten behind their back:
    // said before anything is asked or closed.
    QString refusal = CompactAndRepairTool::WhyNotRewritable(m_path);
    if (refusal.isEmpty() && m_db && m_db->IsOpenedReadOnly())
        refusal = QStringLiteral("The database ") + m_path +
                  QStringLiteral(" is open read-only, so it cannot be compacted or repaired.");
    // The compaction closes the database and rewrites its file: another
    // program holding it now is told the same way.
    if (refusal.isEmpty() && m_db && m_db->HeldByAnother())
        refusal = RefusalMessage(QStringLiteral("Compacting the database"), MyDatabase::HeldRefusal(m_path));
    // A file another program changed since the open is asked again, on the
    // connection held: a compaction of a file it could not open again would
    // leave the program without its database.
    if (refusal.isEmpty() && m_db)
        refusal = FoodDatabaseRefusal(*m_db, m_path);
    if (refusal.isEmpty())
        return false;
    GlobalX::ShowInfo(refusal, kCompactTitle);
    return true;
}

bool DBClass::Compact(bool isShowProgress, QWidget* f)
{
    DebugMod::Proc trace(5140001);
    Q_UNUSED(isShowProgress);
    if (RefuseCompacting())
        return false;
    if (!GlobalX::AskYesNoCancelIsYes(CompactQuestion(), kCompactTitle))
        return false;
    if (f)
        f->update();
    const ClosedForWork away(*this);
    const QString path = m_path;
    // The close writes the nutrients' choices, and the first write of a
    // session reads the whole file before it (seconds at 100,000 foods):
    // that read is made beside the window first, which keeps painting.
    if (m_db)
        m_db->CheckBeforeWritesBeside();
    // What the calculation kept of the database (hundreds of megabytes at
    // 100,000 foods) is let go beside the window too.
    WorkBeside::Run([calculator = std::move(m_calculator)]() mutable { calculator.reset(); });
    CloseDB();
    const bool compacted = CompactAndRepairTool::CompactAndRepairDatabase(path, true);
    if (!CompactAndRepairTool::IsInstalled())
        DatabaseTools::ShowNotAvailable(QStringLiteral("The compact and repair tool"));
    bool reopened = false;
    OpenDB1(path, reopened, false);
    // The close took the database's nutrients from every calculation; an
    // open document recalculates with them as soon as it is asked to.
    if (reopened)
        InstallCatalogue();
    if (f)
        f->update();
    WER::Assert(reopened, QStringLiteral("DBCC5452"));
    return compacted;
}

bool DBClass::CompactDB(const QString& path, int32_t options)
{
    DebugMod::Proc trace(5140002);
    // The copy goes to the temporary folder under a working copy's name of
    // this file, so that the next open of the file removes what a killed
    // compaction left there.
    const QString tempFile = WorkingCopies::NewTempPath(path, QStringLiteral("compact"));
    const WorkingCopies::Guard removeCopy(tempFile);
    const QVariant engineOptions = options != kNoCompactOptions ? QVariant(options) : QVariant();
    DAODBEngine::CompactDatabase(path, tempFile, QString(), engineOptions);
    if (DAODBEngine::LastErrorNumber() != 0) {
        // A file protected by a password of another program opens on the
        // second attempt; our own files carry none, so this is a retry.
        const QString password =
            m_databasePassword.isEmpty() ? QString() : QStringLiteral(";pwd=") + m_databasePassword;
        DAODBEngine::CompactDatabase(path, tempFile, QString(), engineOptions, password);
    }
    if (DAODBEngine::LastErrorNumber() != 0) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to compact database ") + path + QStringLiteral(".") + kCrLf +
                                         kCrLf + DAODBEngine::LastErrorDescription(),
                                     QString(), QString());
        return false;
    }
    return ReplaceDatabaseFile(path, tempFile, QString());
}

bool DBClass::ReplaceDatabaseFile(const QString& target, const QString& newFile, const QString& backupName)
{
    DebugMod::Proc trace(5140003);
    WER::Assert(GlobalX::FileExists(target), QStringLiteral("DBCC545"));
    WER::Assert(GlobalX::FileExists(newFile), QStringLiteral("DBCC545"));
    // A file another program took meanwhile is not replaced under it: its
    // work would go on in a file nobody opens again.
    if (!EngineConnection::IsOpenInProcess(target) && DAODBEngine::IsFileInUse(target)) {
        GlobalX::ShowError(QStringLiteral("Unable to update database: ") + MyDatabase::HeldRefusal(target));
        return false;
    }
    // The copy takes the target's place only once it is whole, in one step
    // where both are in one folder, so a failed or killed replace leaves the
    // database file as it was.
    const bool replaced = Err::Trap([&] {
        if (!backupName.isEmpty())
            Win32API::CopyFile(target, backupName, true);
        // The new file has the access of the one it replaces.
        FileReplace::KeepAccess(GlobalX::FileSystemPath(target), GlobalX::FileSystemPath(newFile));
        if (!RenameOver(newFile, target))
            Win32API::CopyFile(newFile, target, true);
    });
    const Err::Info failure = Err::Current();
    if (GlobalX::FileExists(newFile) && !Err::Trap([&] { GlobalX::DeleteFile(newFile); }))
        GlobalX::ShowInfo(QStringLiteral("Could not delete file ") + newFile + QStringLiteral("\r") +
                          Err::Current().description);
    if (!replaced) {
        GlobalX::ShowError(QStringLiteral("Unable to update database: ") + failure.description);
        return false;
    }
    return true;
}
