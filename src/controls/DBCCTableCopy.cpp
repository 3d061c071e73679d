#include "controls/DBCC.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/VariantArray.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "db/DaoErrors.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "docmodel/DocumentClass.h"
#include "nutrition/CalcFunctions.h"

#include <limits>

namespace {

using CalcFunctions::kUnknown;

// The other database file, read only. Its engine error reaches the caller
// when it does not open.
std::shared_ptr<MyDatabase> OpenSourceFile(const QString& sourcePath)
{
    if (!GlobalX::FileExists(sourcePath))
        DaoErr::RaiseText(DaoErr::FileNotFound, QStringLiteral("DAO.Database"),
                          QStringLiteral("Could not find file '%1'.").arg(sourcePath));
    auto source = DAODBEngine::OpenDatabase(sourcePath, false, true, false, true, false);
    if (!source)
        Err::Raise(DAODBEngine::LastErrorNumber(), QStringLiteral("DAO.Database"),
                   DAODBEngine::LastErrorDescription() + QStringLiteral(" (") + sourcePath + QLatin1Char(')'));
    return source;
}

// A stored amount: known when it is a number above -32.
bool IsKnownAmount(const QVariant& value)
{
    return VariantConvert::IsNumeric(value) && VariantConvert::ToSingle(value) > kUnknown;
}

// The first array a parallel-lists value holds: the measure names.
VariantArray FirstArray(const QVariant& lists)
{
    if (!lists.canConvert<VariantArray>())
        return VariantArray();
    for (const QVariant& item : lists.value<VariantArray>().items) {
        if (item.canConvert<VariantArray>() && VariantKind::IsArray(item))
            return item.value<VariantArray>();
    }
    return VariantArray();
}

}  // namespace

void DBCC::CopyTableFromDatabase(MyDatabase& db, const QString& tableName, const QString& sourcePath)
{
    DebugMod::Proc trace(15104001);
    // The name goes into a statement: it has to be a table of db, and one
    // that brackets can hold.
    if (tableName.contains(QLatin1Char(']')) || !db.TableDefs().Exists(tableName))
        DaoErr::RaiseText(DaoErr::NoSuchTable, QStringLiteral("DAO.Database"),
                          QStringLiteral("The table '%1' does not exist.").arg(tableName));
    // The source is read from its own file; the target is emptied only once
    // the source table is known to be there.
    const auto sourceDb = OpenSourceFile(sourcePath);
    if (!sourceDb->TableDefs().Exists(tableName)) {
        sourceDb->CloseDB();
        DaoErr::RaiseText(DaoErr::NoSuchTable, QStringLiteral("DAO.Database"),
                          QStringLiteral("The table '%1' does not exist in '%2'.").arg(tableName, sourcePath));
    }
    const auto source = sourceDb->OpenRecordset(tableName, DAOConst::dbOpenDynaset);
    db.Execute(QStringLiteral("DELETE FROM [") + tableName + QStringLiteral("];"), DAOConst::dbFailOnError);
    const auto target = db.OpenRecordset(tableName, DAOConst::dbOpenDynaset);
    while (!source->IsEOF()) {
        target->AddNew();
        DBClass::CopyFieldsByName(*source, *target);
        UpdateRecord(*target);
        source->MoveNext();
    }
    target->CloseRS();
    source->CloseRS();
    sourceDb->CloseDB();
}

bool DBCC::FieldExists(const MyTableDef& table, const QString& fieldName)
{
    DebugMod::Proc trace(15104002);
    const MyFields fields = table.Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        if (fields.Item(i).name().compare(fieldName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString DBCC::CommonFieldList(const MyTableDef& table, const MyTableDef& other)
{
    DebugMod::Proc trace(15104003);
    const MyFields fields = table.Fields();
    WER::Assert(fields.Count() > 0, QStringLiteral("DBCC4343243"));
    QStringList kept;
    for (int i = 0; i < fields.Count(); ++i) {
        const QString name = fields.Item(i).name();
        const bool replication = name.startsWith(QLatin1String("gen_"), Qt::CaseInsensitive) ||
                                 name.startsWith(QLatin1String("s_"), Qt::CaseInsensitive);
        if (!replication && FieldExists(other, name))
            kept.append(QLatin1Char('[') + name + QLatin1Char(']'));
    }
    // None in common: the lookup past the last field fails as it would.
    if (kept.isEmpty())
        fields.Item(fields.Count());
    return kept.join(QLatin1Char(','));
}

void DBCC::ReplaceFile(const QString& target, const QString& replacement, const QString& backup)
{
    DebugMod::Proc trace(15104004);
    WER::Assert(GlobalX::FileExists(target), QStringLiteral("DBCC545"));
    WER::Assert(GlobalX::FileExists(replacement), QStringLiteral("DBCC545"));
    if (!backup.isEmpty())
        Win32API::CopyFile(target, backup, true);
    Win32API::CopyFile(replacement, target, true);
    try {
        GlobalX::DeleteFile(replacement);
    } catch (const KvError& error) {
        GlobalX::ShowInfo(QStringLiteral("Could not delete temporary file ") + replacement + QLatin1Char('\n') +
                          error.Description());
    }
}

void DBCC::GetDocumentMeasures(const QString& docId, QStringList& names, bool& hasServe, bool& hasVolume,
                               bool& isLiquid, QString& defaultMeasure)
{
    DebugMod::Proc trace(15104005);
    names = QStringList{QString()};
    DocumentClass doc;
    doc.SetDB(this);
    try {
        bool opened = false;
        doc.OpenDoc(VariantConvert::ToLong(docId), false, true, opened);
    } catch (const KvError& error) {
        WER::Assert(false, QStringLiteral("DBCC988-") + error.Description());
    }
    defaultMeasure = doc.DataProperty(u"DefaultMeasure").toString();
    const QVariant liquid = doc.DataProperty(u"IsLiquid");
    isLiquid = !VariantKind::IsNothing(liquid) && VariantConvert::ToBoolean(liquid);
    hasServe = IsKnownAmount(doc.DataProperty(u"ServeValue"));
    const VariantArray measureNames = FirstArray(doc.DataProperty(u"Measures"));
    for (int32_t i = 1; i <= measureNames.UBound(); ++i) {
        const QString name = measureNames.At(i).toString();
        WER::Assert(!name.isEmpty(), QStringLiteral("DBCC7587"));
        names.append(name);
    }
    hasVolume = IsKnownAmount(doc.DataProperty(u"VolumeML")) && IsKnownAmount(doc.DataProperty(u"VolumeG"));
}

void DBCC::AddMeasureName(QStringList& names, const QString& name, const QString& defaultName)
{
    DebugMod::Proc trace(15104006);
    // The list's indexes are 16-bit.
    if (names.size() > std::numeric_limits<int16_t>::max())
        Err::Raise(ErrNo::Overflow, kModule, QStringLiteral("Overflow: the measure list is full"));
    if (names.isEmpty())
        Err::Raise(ErrNo::SubscriptOutOfRange, kModule, QStringLiteral("Subscript out of range: no measure list"));
    if (name.compare(defaultName, Qt::CaseInsensitive) == 0)
        names.insert(1, name);
    else
        names.append(name);
}
