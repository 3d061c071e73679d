// Copies of the database file: backups beside it, a copy under a new name
// and the cabinet of the compacted file. Each closes the database for the
// moment it works on the file and opens it again, so the caller finds the
// database open as before.

#include "data/DBClass.h"

#include "data/CabinetBuilder.h"
#include "data/DatabaseTools.h"

#include "core/DebugMod.h"
#include "core/FileReplace.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "core/WorkBeside.h"
#include "db/ChangeWatch.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"

#include <QFileInfo>

#include <atomic>

namespace {

// A local copy of a server database has no file of its own to copy.
using GlobalX::kCrLf;

constexpr int kPermissionDenied = 70;
const QString kInUse = QStringLiteral(" - the file is in use by another application");

bool IsServerCopy(const QString& path)
{
    return GlobalX::GetFileExtension(path).compare(QStringLiteral("KVZ"), Qt::CaseInsensitive) == 0;
}

}  // namespace

bool DBClass::IsOpenDatabaseFile(const QString& path) const
{
    return m_db && FileReplace::IsSameFile(path, Path());
}

bool DBClass::RefusesCopyOnto(const QString& path) const
{
    // Replacing the open file would delete it before it is closed, or leave
    // the open database writing to a file that is no longer there.
    if (!IsOpenDatabaseFile(path))
        return false;
    GlobalX::ShowErrorWithDetail(
        QStringLiteral("Unable to replace file ") + path + QStringLiteral(": it is the open database."), QString(),
        QString());
    return true;
}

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

QString DBClass::MakeBackup(const QString& path, BackupKind kind, const QDateTime& when,
                            const Win32API::CopyProgress& progress)
{
    DebugMod::Proc trace(5141003);
    const QString backup = BackupPath(path, kind, when);
    // The copy writes a temporary file beside the backup and renames it
    // when complete. A large file is copied beside the window: the thread
    // that copies says how far it has come, and this one shows it.
    if (QFileInfo(GlobalX::FileSystemPath(path)).size() < WorkBeside::kLongFileBytes) {
        Win32API::CopyFile(path, backup, true, progress);
        return backup;
    }
    std::atomic<qint64> copied{0};
    std::atomic<qint64> size{0};
    WorkBeside::Run(
        [&] {
            Win32API::CopyFile(path, backup, true, [&](qint64 done, qint64 whole) {
                size = whole;
                copied = done;
            });
        },
        WorkBeside::Input::Held, progress ? [&] { progress(copied, size); } : std::function<void()>());
    if (progress)
        progress(size, size);
    return backup;
}

QString DBClass::BackupForTool(const QDateTime& when, const Win32API::CopyProgress& progress)
{
    DebugMod::Proc trace(5141004);
    // Inside a transaction the file may hold part of its changes: the copy
    // is made only between transactions, where the file is whole, or while
    // a change watch keeps the file as it was last committed.
    if (Connection().TransactionDepth() > 0 && !ChangeWatch::KeepsFileCommitted(Connection()))
        Err::Raise(ErrNo::InvalidCall, QStringLiteral("DBClass"),
                   QStringLiteral("The database cannot be backed up while a change is in progress."));
    return MakeBackup(LocalPath(), BackupKind::Tool, when, progress);
}

void DBClass::CopyDatabase(const QString& newdb, bool& success)
{
    DebugMod::Proc trace(5141001);
    success = false;
    const QString path = Path();
    if (RefusesCopyOnto(newdb))
        return;
    if (!Err::Trap([&] { GlobalX::DeleteFile(newdb); })) {
        const Err::Info& error = Err::Current();
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to replace file ") + newdb + QStringLiteral(": ") +
                                         error.description +
                                         (error.number == kPermissionDenied ? kInUse : QString()),
                                     QString(), QString());
        return;
    }
    const ClosedForWork away(*this);
    CloseDB();
    WER::Assert(!IsServerCopy(path), QStringLiteral("DBC672372637"));
    // The copy is a new file of the user's, whatever the original's mode.
    success = Err::Trap([&] {
        Win32API::CopyFile(path, newdb, true);
        GlobalX::GiveNewFileAccess(newdb);
    });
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
        DatabaseTools::ShowNotAvailable(QStringLiteral("The cabinet builder"));
        return;
    }
    builder->AddDatabase(path);
    builder->Setcabfilepath(cabfilepath);
    CloseDB();
    // A compaction that failed, raised or reported by CompactDB itself,
    // leaves the user to decide whether the uncompacted file still goes.
    bool compacted = false;
    const bool trapped = Err::Trap([&] { compacted = CompactDB(path, kNoCompactOptions); });
    if ((trapped && compacted) || GlobalX::AskWarning(QStringLiteral("Unable to compact database. Continue?"))) {
        if (!Err::Trap([&] { builder->BuildCabinet(); }))
            GlobalX::ShowInfo(QStringLiteral("Unable to create cabinet.") + kCrLf + Err::Current().description);
    }
    bool reopened = false;
    OpenDB1(path, reopened, false);
    WER::Assert(reopened, QStringLiteral("DBCC5452"));
}

// ---- Table copies between databases --------------------------------------------------

namespace {

// The name of a table of db as db spells it; a name db has no table of is
// refused before it reaches any statement.
QString OwnTableName(MyDatabase& db, const QString& tableName)
{
    const MyTableDefs tables = db.TableDefs();
    if (!tables.Exists(tableName))
        DaoErr::RaiseText(DaoErr::ItemNotFound, DaoErr::SourceDatabase,
                          QStringLiteral("The database %1 has no table '%2'.").arg(db.name(), tableName));
    return tables.Item(tableName).name();
}

QString Bracketed(const QString& tableName) { return QLatin1Char('[') + tableName + QLatin1Char(']'); }

// The engine's own tables and the program's system tables stay as they are.
bool IsSystemTable(const QString& tableName)
{
    return tableName.startsWith(QStringLiteral("MSys"), Qt::CaseInsensitive) ||
           tableName.startsWith(QStringLiteral("System"), Qt::CaseInsensitive);
}

// The positions of target's fields that source also has: plain values,
// and GUID fields that get a new value instead.
struct CopiedFields {
    QList<QPair<int, int>> values;  // target position, source position
    QList<int> newGuids;
};

CopiedFields SortFields(MyRecordset& source, MyRecordset& target)
{
    CopiedFields fields;
    for (int i = 0; i < target.FieldCount(); ++i) {
        const MyRecordset::FieldInfo& field = target.FieldAt(i);
        const int at = source.FieldIndex(field.name);
        if (at < 0)
            continue;
        if (field.type == DaoType::GUID)
            fields.newGuids << i;
        else
            fields.values << qMakePair(i, at);
    }
    return fields;
}

// One row of source into a new row of target; a value that cannot be read
// is Null, one that cannot be written is left at the default, a row the
// engine refuses is dropped.
void CopyRow(MyRecordset& source, MyRecordset& target, const CopiedFields& fields)
{
    target.AddNew();
    for (const auto& [to, from] : fields.values) {
        QVariant value;
        if (!Err::Trap([&, from = from] { value = source.FieldValue(from); })) {
            DebugMod::CaptureErr();
            value = QVariant();
        }
        if (!Err::Trap([&, to = to] { target.SetFieldValue(to, value); }))
            DebugMod::CaptureErr();
    }
    for (const int to : fields.newGuids)
        target.SetFieldValue(to, Win32API::NewGuid());
    if (!Err::Trap([&] { target.Update(); }))
        DebugMod::CaptureErr();
}

}  // namespace

void DBClass::CopyTableRows(MyDatabase& target, const QString& sourcePath, const QString& tableName)
{
    DebugMod::Proc trace(5153001);
    const QString table = OwnTableName(target, tableName);
    // The source is opened before anything of the target changes, so a
    // missing or damaged file leaves the target's rows alone.
    const std::shared_ptr<MyDatabase> source = DAODBEngine::OpenDatabase(sourcePath, false, false, false, false, false);
    if (!source)
        Err::Raise(DAODBEngine::LastErrorNumber(), kModule,
                   QStringLiteral("Unable to open ") + sourcePath + QStringLiteral(": ") +
                       DAODBEngine::LastErrorDescription());
    // The refill is one unit: an error before the commit puts the old rows back.
    target.BeginTrans();
    try {
        target.Execute(QStringLiteral("DELETE FROM ") + Bracketed(table));
        if (source->TableDefs().Exists(table)) {
            const QString sourceTable = source->TableDefs().Item(table).name();
            const auto from = source->OpenRecordset(Bracketed(sourceTable), DAOConst::dbOpenDynaset);
            const auto to = target.OpenRecordset(Bracketed(table), DAOConst::dbOpenDynaset);
            const CopiedFields fields = SortFields(*from, *to);
            for (; !from->IsEOF(); from->MoveNext())
                CopyRow(*from, *to, fields);
            from->CloseRS();
            to->CloseRS();
        }
        target.CommitTrans();
    } catch (...) {
        Err::Trap([&] { target.Rollback(); });
        source->CloseDB();
        throw;
    }
    source->CloseDB();
}

void DBClass::CopyTable(const MyTableDef& oldt, const MyTableDef& newt)
{
    DebugMod::Proc trace(5153002);
    const auto from = oldt.TableDefs().Database()->OpenRecordset(Bracketed(oldt.name()), DAOConst::dbOpenDynaset);
    const auto to = newt.TableDefs().Database()->OpenRecordset(Bracketed(newt.name()), DAOConst::dbOpenDynaset);
    for (; !from->IsEOF(); from->MoveNext()) {
        to->AddNew();
        to->CopyRowFrom(*from, true, false, false);
        to->Update();
    }
    from->CloseRS();
    to->CloseRS();
}

void DBClass::CopyTables(MyDatabase& source, MyDatabase& target)
{
    DebugMod::Proc trace(5153003);
    try {
        const MyTableDefs targetTables = target.TableDefs();
        for (int i = 0; i < targetTables.Count(); ++i) {
            const MyTableDef newt = targetTables.Item(i);
            if (IsSystemTable(newt.name()))
                continue;
            CopyTable(source.TableDefs().Item(newt.name()), newt);
        }
    } catch (...) {
        if (!ErrorTrapping())
            throw;
        WER::ReportError(kModule, QStringLiteral("CopyTables"));
    }
}
