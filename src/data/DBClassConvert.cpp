// Maintenance of the database as a whole: the format conversion by
// compaction, and the import of one table of another database file through
// a temporary linked table, with the field lists shared by two tables.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/ProgressMod.h"
#include "core/WER.h"
#include "db/DaoErrors.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"

namespace {

using GlobalX::kCrLf;
const QString kLinkedTable = QStringLiteral("TEMPLINKEDTABLE");
// The engine's option that writes the current file format.
// The application's own error 9999: the database did not open again.
constexpr int kReopenFailed = -2147221504 + 9999;

// Removes the temporary link when there is one; a table of that name
// that is no link is not touched.
void RemoveLink(MyDatabase& db)
{
    MyTableDefs tables = db.TableDefs();
    if (tables.Exists(kLinkedTable) && !tables.Item(kLinkedTable).Connect().isEmpty())
        tables.Delete(kLinkedTable);
}

}  // namespace

void DBClass::ConvertDatabase(bool& failed, bool isShowProgress, bool isConvert)
{
    DebugMod::Proc trace(5143001);
    constexpr int32_t kSteps = 3;
    // A step without a shown window would leave a hidden one behind.
    const auto step = [isShowProgress] {
        if (isShowProgress)
            ProgressMod::StepProgress(-1);
    };
    if (isShowProgress)
        ProgressMod::ShowProgress(kSteps, isConvert ? QStringLiteral("Converting database...")
                                                    : QStringLiteral("Compacting and repairing..."));
    const int32_t options = isConvert && IsKV3Compatible() ? kCurrentFileFormat : kNoCompactOptions;
    const QString path = LocalPath();
    CloseDB();
    step();
    // CompactDB tells the user of a compaction it could not do; an error
    // raised on the way is told here. The file is unchanged either way.
    if (!Err::Trap([&] { CompactDB(path, options); }))
        GlobalX::ShowInfo(QStringLiteral("Unable to compact database.") + kCrLf + Err::Current().description);
    step();
    bool reopened = false;
    OpenDB1(path, reopened, false);
    WER::Assert(reopened, QStringLiteral("DBCC5452"));
    failed = !reopened;
    step();
    if (isShowProgress)
        ProgressMod::HideProgress();
    if (failed)
        Err::Raise(kReopenFailed, QStringLiteral("DBClass"), QString());
}

void DBClass::ImportLinkedTable(MyDatabase& db, const QString& tableName, const QString& sourcePath)
{
    DebugMod::Proc trace(5143002);
    // The name goes into a statement: it has to be a table of db, and one
    // that brackets can hold.
    if (tableName.contains(QLatin1Char(']')) || !db.TableDefs().Exists(tableName))
        DaoErr::RaiseText(DaoErr::NoSuchTable, DaoErr::SourceDatabase,
                          QStringLiteral("The table '%1' does not exist.").arg(tableName));
    const QString table = db.TableDefs().Item(tableName).name();
    RemoveLink(db);
    // The link is made first: a missing file or table fails before any
    // local row goes.
    MyTableDef link = db.CreateTableDef(QString());
    link.SetConnect(QStringLiteral(";DATABASE=") + sourcePath);
    link.SetSourceTableName(table);
    link.SetName(kLinkedTable);
    try {
        db.TableDefs().Append(link);
        link.RefreshLink();
        // One unit: a failure on the way puts the local rows back.
        db.BeginTrans();
        try {
            db.Execute(QStringLiteral("DELETE FROM [") + table + QStringLiteral("];"), DAOConst::dbFailOnError);
            const auto local = db.OpenRecordset(QLatin1Char('[') + table + QLatin1Char(']'), DAOConst::dbOpenDynaset);
            local->SetLockEdits(false);
            const auto source = db.OpenRecordset(QStringLiteral("SELECT * FROM [") + kLinkedTable + QLatin1Char(']'),
                                                 DAOConst::dbOpenSnapshot);
            for (; !source->IsEOF(); source->MoveNext()) {
                local->AddNew();
                CopyFieldsByName(*source, *local);
                UpdateRecord(*local);
            }
            source->CloseRS();
            local->CloseRS();
            db.CommitTrans();
        } catch (...) {
            Err::Trap([&] { db.Rollback(); });
            throw;
        }
    } catch (...) {
        Err::Trap([&] { RemoveLink(db); });
        throw;
    }
    RemoveLink(db);
}

bool DBClass::TableDefHasField(const MyTableDef& tabledef, const QString& fieldName) const
{
    const MyFields fields = tabledef.Fields();
    for (int i = 0; i < fields.Count(); ++i)
        if (fields.Item(i).name().compare(fieldName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString DBClass::BuildCommonFieldList(const MyTableDef& source, const MyTableDef& target) const
{
    const MyFields fields = source.Fields();
    WER::Assert(fields.Count() > 0, QStringLiteral("DBCC4343243"));
    QStringList common;
    for (int i = 0; i < fields.Count(); ++i) {
        const QString name = fields.Item(i).name();
        // Generated and replication fields belong to their own table.
        if (name.startsWith(QStringLiteral("gen_"), Qt::CaseInsensitive) ||
            name.startsWith(QStringLiteral("s_"), Qt::CaseInsensitive))
            continue;
        if (GlobalDBFunctions::FieldExists(target, name))
            common << QLatin1Char('[') + name + QLatin1Char(']');
    }
    return common.join(QLatin1Char(','));
}

void DBClass::CopyFieldsByName(MyRecordset& source, MyRecordset& target)
{
    const MyFields from = source.Fields();
    const MyFields to = target.Fields();
    for (int i = 0; i < from.Count(); ++i) {
        const MyField field = from.Item(i);
        const QString name = field.name();
        try {
            to.Item(name).SetValue(field.value());
        } catch (const KvError& error) {
            if (error.Number() == DaoErr::ItemNotFound || error.Number() == DaoErr::ConversionError)
                continue;
            GlobalX::ShowInfo(GlobalX::FormatAt(QStringLiteral("The value of @ was not copied: @"), name,
                                                error.Description()));
        }
    }
}
