// The nutrient values of the export: a column per exported nutrient in
// Foods, Documents and DocFoods, and, with "Generate deep tables for
// nutrients", a row per food or document and nutrient in FoodAnalyses and
// DocAnalyses. Each step reads one source once, commits its rows in batches
// inside the export's transaction and looks at Stop between rows.

#include "import/ExportKVDataAsMDBWiz.h"

#include "controls/DBCC.h"
#include "controls/ProgressBarEx.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "db/DaoTypes.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "nutrition/XList.h"

#include <QCheckBox>

namespace {

// The engine's limit of columns in one table.
constexpr int16_t kMaxColumns = 255;
const QString kErrorCode = QStringLiteral("ErrorCode");
// The bases of the deep values: per 100 g of the composition, and the
// value as calculated.
constexpr int16_t kPer100g = -1;
constexpr int16_t kAsCalculated = -3;
// Rows between commits and between looks at Stop.
constexpr int32_t kAnalysesCommitRows = 500;
constexpr int32_t kAnalysesEventRows = 10;
constexpr int32_t kItemsCommitRows = 1500;
constexpr int32_t kItemsEventRows = 50;

bool IsExported(const nutrient& entry) { return entry.IsEnabledForDB && entry.IsEnabledForView; }

MyField FieldOf(MyRecordset& rs, const QString& name) { return rs.Fields().Item(name); }

// Starts from kUnknown, so a nutrient for which no value is filled in comes out as unknown. Id and
// basis choose what is read; DeepValueOf then rounds it.
ExportKVDataAsMDBWiz::DeepValue DeepValueFor(const Composition& c, int32_t id, int16_t basis)
{
    float value = CalcFunctions::kUnknown;
    CalcFunctions::GetValueForQuantity(CalcFunctions::ConstValues(c.Nutrients()), id, value, 100, basis, nullptr, 0);
    return ExportKVDataAsMDBWiz::DeepValueOf(value);
}

void WriteDeep(MyRecordset& rs, const QString& column, const ExportKVDataAsMDBWiz::DeepValue& deep)
{
    GlobalDBFunctions::SetBoolField(FieldOf(rs, QStringLiteral("IsUnknown")), deep.isUnknown);
    FieldOf(rs, column).SetValue(deep.value);
}

// The row count of a source, read once before its loop.
int32_t RowCount(MyRecordset& rs)
{
    if (rs.IsEOF())
        return 0;
    // As with a DAO recordset, the count is sure to be complete only once the last row has been
    // visited. MoveFirst then puts the loop back at the start.
    rs.MoveLAst();
    const int32_t count = rs.RecordCount();
    rs.MoveFirst();
    return count;
}

}  // namespace

QString ExportKVDataAsMDBWiz::NutrientColumnName(const nutrient& entry)
{
    // Each character is replaced singly, so "Vit. A" turns into "Vit- A", then "Vit--A", and with
    // the units "ug" into "vit--a_ug". Making and filling the columns both use this name, so a
    // change here changes both, and the names other tools see.
    QString name = GlobalX::ReplaceChar(entry.name, QStringLiteral("."), QStringLiteral("-"));
    name = GlobalX::ReplaceChar(name, QStringLiteral(" "), QStringLiteral("-"));
    return (name + QLatin1Char('_') + entry.units).toLower();
}

QString ExportKVDataAsMDBWiz::NutrientColumnName(const Nutrients& nutrients, int16_t index) const
{
    WER::Assert(index >= 0 && index < nutrients.Count(), QStringLiteral("EXP989483498"), 0, QString::number(index));
    return NutrientColumnName(*nutrients.items(index));
}

// Id 1001 without a data source, Null or empty, gives "1001"; with data source 5 it gives
// "5:1001". Foods, FoodAnalyses and DocFoods carry keys of this form, so their rows can be joined
// on it.
QString ExportKVDataAsMDBWiz::FoodKey(const QVariant& foodId, const QVariant& dataSourceId)
{
    const QString id = GlobalX::NullToEmpty(foodId);
    if (dataSourceId.isNull() || GlobalX::NullToEmpty(dataSourceId).isEmpty())
        return id;
    return GlobalX::NullToEmpty(dataSourceId) + QLatin1Char(':') + id;
}

ExportKVDataAsMDBWiz::DeepValue ExportKVDataAsMDBWiz::DeepValueOf(float value)
{
    DeepValue deep;
    deep.isUnknown = CalcFunctions::IsUnknown(value);
    const float comparable = CalcFunctions::ComparableValue(value);
    if (comparable == 0 && deep.isUnknown)
        deep.value = QVariant();
    else
        deep.value = Rounding::RoundTo(comparable, 3);
    return deep;
}

// Readies one table for WriteNutrientColumns: ErrorCode first, then one Single column per exported
// nutrient. It has to run before the table's recordset is opened, so that the new fields are in
// it, and once per table, because nutrient columns are appended without looking for ones already
// there.
void ExportKVDataAsMDBWiz::AddNutrientColumns(MyDatabase& exportDb, const QString& tableName, int16_t keepFields)
{
    DebugMod::Proc trace(32131001);
    WER::Assert(m_db != nullptr, QStringLiteral("EXP8343743"));
    const std::shared_ptr<Nutrients> catalogue = m_db->Nutrients();
    WER::Assert(catalogue != nullptr, QStringLiteral("EXP8343712"));
    MyTableDef table;
    const bool found = Err::Trap([&] { table = exportDb.TableDefs().Item(tableName); });
    WER::Assert(found, QStringLiteral("EXP83437475"), 0, tableName);
    if (keepFields != -1) {
        // Deleting at the same position works because the later fields move up: with keepFields 3
        // and five fields, position 3 goes twice and fields 0 to 2 remain. The steps below pass
        // -1, which keeps them all.
        while (table.Fields().Count() > keepFields)
            table.Fields().Delete(table.Fields().Item(keepFields).name());
    }
    if (!table.Fields().Exists(kErrorCode))
        table.Fields().Append(table.CreateField(kErrorCode, DaoType::Integer));
    for (int16_t i = 0; i < catalogue->Count(); ++i) {
        if (!IsExported(*catalogue->items(i)))
            continue;
        // A table that already has 20 fields, ErrorCode included, takes 235 nutrients; later ones
        // get no column and are left out without an error.
        if (table.Fields().Count() < kMaxColumns)
            table.Fields().Append(table.CreateField(NutrientColumnName(*catalogue, i), DaoType::Single));
    }
}

// Fills the current row, which the caller must have opened with AddNew or Edit and must save with
// Update.
void ExportKVDataAsMDBWiz::WriteNutrientColumns(MyRecordset& rs, const Composition& c, const Nutrients& nutrients,
                                                int16_t errorCode)
{
    FieldOf(rs, kErrorCode).SetValue(errorCode);
    const MyFields fields = rs.Fields();
    for (int16_t i = 0; i < nutrients.Count(); ++i) {
        const nutrient& entry = *nutrients.items(i);
        if (!IsExported(entry))
            continue;
        const QString column = NutrientColumnName(entry);
        // Nutrients that found no room under kMaxColumns have no field and are passed over.
        if (fields.Exists(column))
            GlobalDBFunctions::SetAmountField(fields.Item(column), c.nutrient(entry.ID));
    }
}

// Runs one calculation for a food, a document or a food item; the key alone identifies the first
// two, whose callers pass an empty name. newFoodName and errorCode are results. The composition
// comes back even when errorCode is not 0, so callers test the code where it matters.
std::shared_ptr<Composition> ExportKVDataAsMDBWiz::Calculate(const QString& foodName, const QString& foodKey,
                                                             const QString& quantity, const QString& freq,
                                                             QString& newFoodName, int16_t& errorCode)
{
    float amount = 0;
    QString measure;
    DBClass::ParseAmountAndUnit(quantity, amount, measure);
    CompositionRef c = std::make_shared<Composition>();
    QString newiid;
    QString newmeasureg;
    int16_t mapstatus = 0;
    errorCode = 0;
    // Only the values are exported.
    const XList::Pause noRelationships;
    // noRelationships has to be a named object: it lives until the return and so covers this call,
    // while an unnamed one would end before it.
    m_db->CalcAmount(c, foodName, foodKey, amount, measure, QString(), freq, newFoodName, newiid, newmeasureg,
                     mapstatus, errorCode, nullptr, false, true);
    return c;
}

// Writes one Foods row for each distinct food used in the open database's documents, calculated
// for 100 g, and with deep tables also one FoodAnalyses row per nutrient. The foods come from
// DocFoods, so this step adds no row for a food that no document uses.
void ExportKVDataAsMDBWiz::ExportFoodAnalyses(MyDatabase& exportDb)
{
    DebugMod::Proc trace(32131002);
    const QString step = QStringLiteral("Exporting food analyses");
    AddNutrientColumns(exportDb, QStringLiteral("Foods"), -1);
    const auto foods = exportDb.OpenRecordset(QStringLiteral("Foods"), DAOConst::dbOpenDynaset, false);
    const auto deep = exportDb.OpenRecordset(QStringLiteral("FoodAnalyses"), DAOConst::dbOpenDynaset, false);
    WER::Assert(foods && deep, QStringLiteral("EXP92839812398"));
    // Grouping by source and id gives a food once however many documents use it. min(foodname)
    // picks one of its possibly many names, needed only as a fallback below. Items without a
    // FoodId are left out.
    const auto source = m_db->OpenRecordset(QStringLiteral("SELECT fooddsid,foodid,min(foodname) AS FName") +
                                                QStringLiteral(" FROM DocFoods ") +
                                                QStringLiteral(" WHERE not FoodId IS NULL ") +
                                                QStringLiteral(" GROUP BY foodDSID,FoodID;"),
                                            DAOConst::dbOpenSnapshot);
    const std::shared_ptr<Nutrients> catalogue = m_db->Nutrients();
    WER::Assert(catalogue != nullptr, QStringLiteral("EXP92839812398"));
    const bool deepTables = m_isV2Compatible->isChecked();
    const bool hasFoodGroup = foods->Fields().Exists(QStringLiteral("FoodGroup"));
    StartRowProgress(RowCount(*source));
    exportDb.BeginTrans();
    int32_t rows = 0;
    for (; !source->IsEOF(); ) {
        const QString key = FoodKey(source->FValue(QStringLiteral("FoodID")), source->FValue(QStringLiteral("fooddsid")));
        QString name;
        int16_t errorCode = 0;
        const auto c = Calculate(QString(), key, QStringLiteral("100 g"), QString(), name, errorCode);
        // The calculated name is preferred, then the name from DocFoods, then a made-up one: data
        // source 5 and id 1001 give "Unknown Food 5:1001", and without a data source "Unknown Food
        // :1001".
        if (name.isEmpty())
            name = GlobalX::NullToEmpty(source->FValue(QStringLiteral("FName")));
        if (name.isEmpty())
            name = QStringLiteral("Unknown Food ") + GlobalX::NullToEmpty(source->FValue(QStringLiteral("fooddsid"))) +
                   QLatin1Char(':') + GlobalX::NullToEmpty(source->FValue(QStringLiteral("FoodID")));
        foods->AddNew();
        GlobalDBFunctions::SetStrField(FieldOf(*foods, QStringLiteral("FoodID")), key);
        GlobalDBFunctions::SetStrField(FieldOf(*foods, QStringLiteral("Name")), name);
        if (hasFoodGroup)
            GlobalDBFunctions::SetStrField(FieldOf(*foods, QStringLiteral("FoodGroup")), c->foodgroup());
        WriteNutrientColumns(*foods, *c, *catalogue, errorCode);
        foods->Update();
        // Starts at 1, so the catalogue's first entry gets no row here, unlike in DocAnalyses,
        // where the loop starts at 0.
        for (int16_t i = 1; deepTables && i < catalogue->Count(); ++i) {
            const nutrient& entry = *catalogue->items(i);
            if (!IsExported(entry))
                continue;
            deep->AddNew();
            GlobalDBFunctions::SetStrField(FieldOf(*deep, QStringLiteral("FoodID")), key);
            FieldOf(*deep, QStringLiteral("nutrientid")).SetValue(entry.ID);
            GlobalDBFunctions::SetStrField(FieldOf(*deep, QStringLiteral("FoodName")), name);
            GlobalDBFunctions::SetStrField(FieldOf(*deep, QStringLiteral("NutrientName")), entry.name);
            GlobalDBFunctions::SetStrField(FieldOf(*deep, QStringLiteral("NutrientUnit")), entry.units);
            WriteDeep(*deep, QStringLiteral("value"), DeepValueFor(*c, entry.ID, kPer100g));
            deep->Update();
        }
        source->MoveNext();
        RowWritten(exportDb, ++rows, kAnalysesCommitRows);
        if (m_cancelled || rows % kAnalysesEventRows == 0)
            LetEventsThrough(step, rows);
        if (m_cancelled)
            break;
    }
    EndRows(exportDb);
    source->CloseRS();
    deep->CloseRS();
    foods->CloseRS();
}

// Fills in the Documents rows that the export already holds, so those must have been written
// first; it edits them and adds none. The values are calculated from the open database, found by
// the same DocID.
void ExportKVDataAsMDBWiz::ExportDocumentAnalyses(MyDatabase& exportDb)
{
    DebugMod::Proc trace(32131003);
    const QString step = QStringLiteral("Exporting document analyses");
    // The survey databases' own analyses are not exported on a developer's
    // machine.
    if (DevEnvSwitch() && m_db->DBClass()->IsVollarn(QString()))
        return;
    LetEventsThrough(step, 0);
    if (m_cancelled)
        return;
    AddNutrientColumns(exportDb, QStringLiteral("Documents"), -1);
    const auto documents = exportDb.OpenRecordset(QStringLiteral("Documents"), DAOConst::dbOpenDynaset);
    const auto deep = exportDb.OpenRecordset(QStringLiteral("DocAnalyses"), DAOConst::dbOpenDynaset, false);
    StartRowProgress(RowCount(*documents));
    repaint();
    LetEventsThrough(step, 0);
    // No batch has been begun yet, so closing the recordsets is enough; EndRows would commit a
    // transaction this step does not own.
    if (m_cancelled) {
        deep->CloseRS();
        documents->CloseRS();
        return;
    }
    const std::shared_ptr<Nutrients> catalogue = m_db->Nutrients();
    const bool deepTables = m_isV2Compatible->isChecked();
    exportDb.BeginTrans();
    int32_t rows = 0;
    for (; !documents->IsEOF(); ) {
        const int32_t docId = documents->FValueLng(QStringLiteral("DocID"), 0);
        const QString docName = m_db->DocName(docId);
        const int16_t docType = GlobalDBFunctions::ReadIntField(FieldOf(*documents, QStringLiteral("DocType")), 0);
        QString name;
        int16_t errorCode = 0;
        const auto c = Calculate(QString(), QString::number(docId), QStringLiteral("100 %%"), QString(), name,
                                 errorCode);
        // Done before any value is written, so the columns and the deep rows show the same
        // numbers; a failed calculation is left as it is.
        if (errorCode == 0 && m_isTreatUnknownValuesAsKnown)
            c->SetAbsoluteValuesForUnknowns();
        documents->Edit();
        WriteNutrientColumns(*documents, *c, *catalogue, errorCode);
        documents->Update();
        // A document of any other kind is exported with its columns only
        // and named in the closing note.
        const bool perWeight = docType == 1;
        const bool perDay = docType == 2;
        if (!perWeight && !perDay)
            m_otherKindDocuments << docName;
        for (int16_t i = 0; deepTables && (perWeight || perDay) && i < catalogue->Count(); ++i) {
            const nutrient& entry = *catalogue->items(i);
            if (!IsExported(entry))
                continue;
            deep->AddNew();
            FieldOf(*deep, QStringLiteral("DocID")).SetValue(docId);
            GlobalDBFunctions::SetStrField(FieldOf(*deep, QStringLiteral("DocName")), docName);
            FieldOf(*deep, QStringLiteral("NutrientId")).SetValue(entry.ID);
            GlobalDBFunctions::SetStrField(FieldOf(*deep, QStringLiteral("NutrientName")), entry.name);
            GlobalDBFunctions::SetStrField(FieldOf(*deep, QStringLiteral("NutrientUnit")), entry.units);
            // Each row fills one of the two value columns: type 1 gives Per100g, type 2 gives
            // AvgDay with the value as calculated. The other column is not set.
            if (perWeight)
                WriteDeep(*deep, QStringLiteral("Per100g"), DeepValueFor(*c, entry.ID, kPer100g));
            else
                WriteDeep(*deep, QStringLiteral("AvgDay"), DeepValueFor(*c, entry.ID, kAsCalculated));
            deep->Update();
        }
        documents->MoveNext();
        RowWritten(exportDb, ++rows, kAnalysesCommitRows);
        if (StopRequested(step, rows, kAnalysesEventRows))
            break;
    }
    EndRows(exportDb);
    deep->CloseRS();
    documents->CloseRS();
}

// Writes one DocFoods row per food item, with the item's own quantity and frequency in the
// calculation, so the nutrient values are those of the item and not of 100 g.
void ExportKVDataAsMDBWiz::ExportFoodItems(MyDatabase& exportDb)
{
    DebugMod::Proc trace(32131004);
    const QString step = QStringLiteral("Exporting food items/ingredients");
    LetEventsThrough(step, 0);
    if (m_cancelled)
        return;
    AddNutrientColumns(exportDb, QStringLiteral("DocFoods"), -1);
    // The join drops items whose document no longer exists, and the two conditions drop templates
    // and deleted documents. In SQL a Null FolderId fails both comparisons, so such a document's
    // items are left out as well.
    const auto source = m_db->OpenRecordset(
        QStringLiteral("SELECT DF.*,D.Name AS DocName, D.SourceID as RefID, D.SourceID2 as RefID2 ") +
            QStringLiteral(" FROM DocFoods DF, Documents D") + QStringLiteral(" WHERE DF.Id=D.ID") +
            QStringLiteral(" And D!FolderId<>") + QString::number(m_db->templatesfolderid()) +
            QStringLiteral(" AND D!FolderId<>") + QString::number(m_db->DeletedItemsFolderID()) + QLatin1Char(';'),
        DAOConst::dbOpenSnapshot);
    StartRowProgress(RowCount(*source));
    const auto items = exportDb.OpenRecordset(QStringLiteral("DocFoods"), DAOConst::dbOpenDynaset);
    const std::shared_ptr<Nutrients> catalogue = m_db->Nutrients();
    const bool hasFoodGroup = items->Fields().Exists(QStringLiteral("FoodGroup"));
    exportDb.BeginTrans();
    int32_t rows = 0;
    for (; !source->IsEOF(); ) {
        const QString dataSource = GlobalX::NullToEmpty(source->FValue(QStringLiteral("FoodDSID")));
        const QString key = (dataSource.isEmpty() ? QString() : dataSource + QLatin1Char(':')) +
                            GlobalX::NullToEmpty(source->FValue(QStringLiteral("FoodID")));
        QString name;
        int16_t errorCode = 0;
        const auto c = Calculate(GlobalX::NullToEmpty(source->FValue(QStringLiteral("FoodName"))), key,
                                 GlobalX::NullToEmpty(source->FValue(QStringLiteral("Qty"))),
                                 GlobalX::NullToEmpty(source->FValue(QStringLiteral("Freq"))), name, errorCode);
        // After a failed calculation the weight is marked unknown rather than taken from the
        // composition.
        const float weight = errorCode != 0 ? CalcFunctions::kUnknown : c->Weight();
        const int32_t docId = GlobalDBFunctions::ReadLngField(FieldOf(*source, QStringLiteral("Id")), 0);
        // A missing id is read as 0, and a row without a document could not be joined to
        // Documents.
        WER::Assert(docId != 0, QStringLiteral("EXP378273"));
        items->AddNew();
        FieldOf(*items, QStringLiteral("DocID")).SetValue(docId);
        GlobalDBFunctions::SetStrField(FieldOf(*items, QStringLiteral("DocName")), m_db->DocName(docId));
        if (hasFoodGroup)
            GlobalDBFunctions::SetStrField(FieldOf(*items, QStringLiteral("FoodGroup")), c->foodgroup());
        // Copied as variants, so a Null in the source stays Null in the export.
        for (const char* column : {"SeqNo", "Day", "Meal", "time", "FoodName", "Qty", "Freq", "Note"})
            FieldOf(*items, QString::fromLatin1(column)).SetValue(source->FValue(QString::fromLatin1(column)));
        FieldOf(*items, QStringLiteral("FoodID")).SetValue(key);
        GlobalDBFunctions::SetAmountField(FieldOf(*items, QStringLiteral("Weight")), weight);
        WriteNutrientColumns(*items, *c, *catalogue, errorCode);
        items->Update();
        source->MoveNext();
        RowWritten(exportDb, ++rows, kItemsCommitRows);
        if (StopRequested(step, rows, kItemsEventRows))
            break;
    }
    // Balances this step's BeginTrans for an empty source as well as after a stop.
    EndRows(exportDb);
    items->CloseRS();
    source->CloseRS();
}

void ExportKVDataAsMDBWiz::CreateDocFoods2Table()
{
    DebugMod::Proc trace(32131030);
    WER::Assert(false, QStringLiteral("EXP874873827"));
}
