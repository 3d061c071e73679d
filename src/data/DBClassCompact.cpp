// Compaction of the database file: the user's compact-and-repair command,
// and the silent compaction of the file in place.

#include "data/CompactAndRepairTool.h"
#include "data/DBClass.h"
#include "data/DatabaseTools.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "core/WorkBeside.h"
#include "db/FileCompaction.h"
#include "db/MyDatabase.h"
#include "db/WorkingCopies.h"
#include "nutrition/DocCalc.h"

#include <QWidget>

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
    // Another copy of the program with the file open would find it gone
    // from under it: the user is asked to have it closed first.
    if (!CompactAndRepairTool::OtherCopiesClosed(m_path))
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
    // Every file the program writes takes the current format: the option
    // asks for nothing more. The copy is beside the file under a working
    // copy's name of this run, so that the next open of the file removes
    // what a killed compaction left there.
    Q_UNUSED(options);
    FileCompaction run(path, WorkingCopies::NewPath(GlobalX::FileSystemPath(path), QStringLiteral("compact")));
    const DaoErr::Mapped error = run.Run();
    run.Release();
    if (error.number == 0)
        return true;
    GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to compact database ") + path + QStringLiteral(".") + kCrLf +
                                     kCrLf +
                                     (DaoErr::IsFileBusy(error.number) ? MyDatabase::HeldRefusal(path)
                                                                       : error.description),
                                 QString(), QString());
    return false;
}
