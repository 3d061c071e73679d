// Small values of documents and of the database read or changed without
// loading a document: pick lists, the data-source selection flag of
// templates, the region codes, one document's measures, volume, mapping and
// recall questions.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/Server.h"
#include "db/DaoErrors.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/RSCache.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/RecordReads.h"

namespace {

// The column holds the prohibition while the methods speak of permission, so both the getter and
// the setter below invert it.
const QString kAllowColumn = QStringLiteral("DoNotAllowFoodSelectionsFromDataSources");
const QString kMissingDocument = QStringLiteral("DBC8273872");

// The column list is joined into the SQL text, so it must be fixed text from the code; only the id
// is bound. A missing document fails the assertion, so callers may read the row at once. They
// close the recordset themselves.
std::shared_ptr<MyRecordset> DocumentRow(MyDatabase& db, const QString& columns, int32_t docId, int type)
{
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM Documents WHERE Id=?"),
                                     type, false, {docId});
    WER::Assert(!rs->IsEOF(), kMissingDocument);
    return rs;
}

}  // namespace

// ---- Pick lists, selection flags and regions ----------------------------------------

QStringList DBClass::DistinctTexts(const QString& sql)
{
    const auto rs = OpenRecordset(sql, 0);
    // The list starts with an empty text, so a pick list offers a blank choice: two stored texts
    // give three entries, and no rows give one.
    QStringList texts{QString()};
    for (; !rs->IsEOF(); rs->MoveNext())
        texts.append(rs->FieldValue(0).toString());
    rs->CloseRS();
    return texts;
}

QStringList DBClass::StorageInstructions()
{
    DebugMod::Proc trace(6222001);
    return DistinctTexts(QStringLiteral("SELECT StorageInstructions FROM Documents WHERE StorageInstructions IS NOT "
                                        "NULL GROUP BY StorageInstructions ORDER BY StorageInstructions;"));
}

QStringList DBClass::PreparationInstructions()
{
    DebugMod::Proc trace(6222002);
    return DistinctTexts(QStringLiteral("SELECT PreparationInstructions FROM Documents WHERE PreparationInstructions "
                                        "IS NOT NULL GROUP BY PreparationInstructions ORDER BY "
                                        "PreparationInstructions;"));
}

bool DBClass::AllowFoodSelectionsFromDataSourcesFor(int32_t templateId)
{
    DebugMod::Proc trace(6222003);
    const auto rs = Connection().OpenRecordset(QStringLiteral("SELECT ") + kAllowColumn +
                                                   QStringLiteral("  FROM Documents WHERE ID=?;"),
                                               DAOConst::dbOpenDynaset, false, {templateId});
    WER::Assert(!rs->IsEOF(), QStringLiteral("DBC87837"));
    // The default of false means that a template whose flag has no value allows the selections.
    const bool allowed = !rs->FValueBool(kAllowColumn, false);
    rs->CloseRS();
    return allowed;
}

void DBClass::SetAllowFoodSelectionsFromDataSourcesFor(int32_t templateId, bool value)
{
    DebugMod::Proc trace(6222004);
    UpdateDocHistory(templateId);
    const auto rs = Connection().OpenRecordset(QStringLiteral("SELECT * FROM Documents WHERE ID=?;"),
                                               DAOConst::dbOpenDynaset, false, {templateId});
    WER::Assert(!rs->IsEOF(), QStringLiteral("DBC878378"));
    EditRecord(*rs);
    // Allowing selections stores false and forbidding them stores true, the reverse of the
    // parameter.
    RecordReads::SetBool(*rs, kAllowColumn, !value);
    UpdateRecord(*rs);
    rs->CloseRS();
}

// A template counts as a wizard solely by the @ at the start of its name, so renaming it can
// change the answer. The assertion comes first so that an unknown id is not taken for an ordinary
// template.
bool DBClass::IsDocWizard(int32_t templateId)
{
    DebugMod::Proc trace(6222005);
    WER::Assert(DocExists(templateId), QStringLiteral("DBCC92849828"));
    return DocName(templateId).startsWith(QLatin1Char('@'));
}

int16_t DBClass::Region(const QString& column)
{
    const auto rs = OpenRecordset(QStringLiteral("Properties"), 0);
    // When the column has no value the country code from Win32API serves instead. It is not
    // written back, so the answer can differ between machines until SetRegion stores one.
    const int16_t region = rs->FValueInt(column, Win32API::GetCountryCode());
    rs->CloseRS();
    return region;
}

// Edits the row the recordset opens on and does not add one, so Properties must already hold a
// row.
void DBClass::SetRegion(const QString& column, int16_t value)
{
    const auto rs = OpenRecordset(QStringLiteral("Properties"), 0);
    WER::Assert(!rs->IsEOF(), QStringLiteral("DBC9893493"));
    EditRecord(*rs);
    RecordReads::SetValue(*rs, column, value);
    UpdateRecord(*rs);
    rs->CloseRS();
}

int16_t DBClass::DataSourcePublishingRegion()
{
    DebugMod::Proc trace(6222006);
    return Region(QStringLiteral("DataSourcePublishingRegion"));
}

void DBClass::SetDataSourcePublishingRegion(int16_t value)
{
    DebugMod::Proc trace(6222007);
    SetRegion(QStringLiteral("DataSourcePublishingRegion"), value);
}

int16_t DBClass::FoodSelectionsRegion()
{
    DebugMod::Proc trace(6222008);
    return Region(QStringLiteral("FoodSelectionsRegion"));
}

void DBClass::SetFoodSelectionsRegion(int16_t value)
{
    DebugMod::Proc trace(6222009);
    SetRegion(QStringLiteral("FoodSelectionsRegion"), value);
}

// Copies only the Documents row. Rows in tables such as DocFoods or DocMeasures stay with the
// source and are the caller's concern.
void DBClass::CopyDocumentRow(int32_t sourceId, int32_t newId, const QString& newName)
{
    DebugMod::Proc trace(6222010);
    MyDatabase& db = Connection();
    const auto source = db.OpenRecordset(QStringLiteral("SELECT * FROM DOCUMENTS WHERE ID=?"),
                                         DAOConst::dbOpenDynaset, false, {sourceId});
    const auto target = db.OpenRecordset(QStringLiteral("Documents"), DAOConst::dbOpenDynaset);
    target->AddNew();
    for (int i = 0; i < source->FieldCount(); ++i) {
        const QString name = source->FieldAt(i).name;
        try {
            // Matched by name rather than by position, so the order of the columns in the two
            // recordsets does not matter.
            target->SetFieldValue(target->FieldIndex(name), source->FieldValue(i));
        } catch (const KvError& e) {
            // A column the target does not know is skipped and the copy goes on; another database
            // error is fatal, as it would leave the new row incomplete.
            if (e.Number() != DaoErr::ItemNotFound)
                WER::FatalError(QStringLiteral("DBC9439483"), true);
        }
    }
    // Must follow the loop, which has just copied the source's own ID and Name into the new row,
    // and must come before Update writes it.
    RecordReads::SetValue(*target, QStringLiteral("ID"), newId);
    RecordReads::SetStr(*target, QStringLiteral("Name"), newName);
    target->Update();
    target->CloseRS();
    source->CloseRS();
}

// ---- Measures, volume and mapping of one document ------------------------------------

void DBClass::AddMeasure(int32_t docId, const QString& measure, float weight, const QString& note)
{
    DebugMod::Proc trace(6232001);
    const auto rs = Connection().OpenRecordset(QStringLiteral("DocMeasures"), DAOConst::dbOpenDynaset);
    // Adds a row without looking for an equal one; a caller that wants no duplicates asks
    // MeasureExists first.
    rs->AddNew();
    RecordReads::SetValue(*rs, QStringLiteral("Id"), docId);
    rs->SetStr2DBStr(QStringLiteral("Measure"), measure, true);
    GlobalDBFunctions::SetAmountField(rs->Fields().Item(QStringLiteral("EPWeight")), weight);
    rs->SetStr2DBStr(QStringLiteral("Description"), note, true);
    rs->Update();
    rs->CloseRS();
}

bool DBClass::MeasureExists(int32_t docId, const QString& measure)
{
    DebugMod::Proc trace(6232002);
    // Both values are bound, so a measure name containing an apostrophe needs no escaping.
    const auto rs = Connection().OpenRecordset(QStringLiteral("SELECT Measure FROM DocMeasures WHERE Id=? AND Measure=?"),
                                               DAOConst::dbOpenSnapshot, false, {docId, measure});
    const bool found = !rs->IsEOF();
    rs->CloseRS();
    return found;
}

bool DBClass::VolumeExists(int32_t docId)
{
    DebugMod::Proc trace(6232003);
    const auto rs = DocumentRow(Connection(), QStringLiteral("VolumeML"), docId, DAOConst::dbOpenSnapshot);
    // Only Null means no volume; a stored 0 counts as one.
    const bool exists = !rs->FValue(QStringLiteral("VolumeML")).isNull();
    rs->CloseRS();
    return exists;
}

void DBClass::SetVolumeRequired(int32_t docId)
{
    DebugMod::Proc trace(6232004);
    const auto rs = DocumentRow(Connection(), QStringLiteral("VolumeML,VolumeG"), docId, DAOConst::dbOpenDynaset);
    if (rs->FValue(QStringLiteral("VolumeML")).isNull()) {
        EditRecord(*rs);
        // Gives a document without a volume a placeholder of 1 ml and clears the grams, since a
        // weight left there would not belong to that millilitre. A volume already present, even 0,
        // is left alone. Afterwards VolumeExists returns true.
        RecordReads::SetValue(*rs, QStringLiteral("VolumeML"), 1.0f);
        RecordReads::SetValue(*rs, QStringLiteral("VolumeG"), QVariant());
        UpdateRecord(*rs);
    }
    rs->CloseRS();
}

// Grams per millilitre: 52 g for 50 ml gives 1.04. It needs the document recordset to be open
// already, and moves that shared recordset's current row.
float DBClass::DocVCF(int32_t docId)
{
    DebugMod::Proc trace(6232005);
    WER::Assert(m_documentsRS != nullptr, QStringLiteral("DBC823478347"));
    m_documentsRS->SeekRow(QStringLiteral("="), docId);
    // An unknown document gives the unknown amount rather than an error, unlike the methods that
    // go through DocumentRow.
    if (m_documentsRS->NoMatch())
        return GlobalDBFunctions::UnknownAmount;
    const float grams = GlobalDBFunctions::AmountValue(m_documentsRS->FValue(QStringLiteral("VolumeG")));
    const float millilitres = GlobalDBFunctions::AmountValue(m_documentsRS->FValue(QStringLiteral("VolumeML")));
    return CalcFunctions::DivideValues(grams, millilitres);
}

QString DBClass::DocMapTo(int32_t docId)
{
    DebugMod::Proc trace(6232006);
    const auto rs = DocumentRow(Connection(), QStringLiteral("CalcMethod,MapTo"), docId, DAOConst::dbOpenSnapshot);
    const QString mapTo = RecordReads::Str(*rs, QStringLiteral("MapTo"));
    rs->CloseRS();
    return mapTo;
}

int32_t DBClass::GetQuestions(const QString& foodKey)
{
    DebugMod::Proc trace(6232007);
    // A colon marks a key of a data source, which the Server answers; a key without one is a
    // document id of this database. So "57" is looked up as document 57 below.
    if (foodKey.contains(QLatin1Char(':')))
        return Server::Instance().GetQuestions(foodKey);
    WER::Assert(m_documentsRS != nullptr, QStringLiteral("DBC823478347"));
    m_documentsRS->SeekRow(QStringLiteral("="), VariantConvert::ToLong(foodKey));
    // A database whose Documents table lacks the column gives 0, as does an unknown document, so 0
    // does not show that the document exists.
    if (m_documentsRS->NoMatch() || m_documentsRS->FieldIndex(QStringLiteral("RecallQuestions")) < 0)
        return 0;
    return RecordReads::Lng(*m_documentsRS, QStringLiteral("RecallQuestions"), 0);
}

// Tells whether the document itself lists foods, not whether it is used as one; IsUsedAsFoodItem
// serves for that.
bool DBClass::IsFoodItems(int32_t docId)
{
    DebugMod::Proc trace(6232008);
    int32_t first = -1;
    int32_t count = 0;
    int32_t last = -1;
    // Asks the foods cache, which is created if needed. The start row stays at -1 when the
    // document has no rows, and since 0 is a valid row the test is against -1.
    FoodsCacheRS().FindStart(docId, first, count, last);
    return first != -1;
}
