#include "import/ImportUSDAStandardReferenceFrm.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Measures.h"
#include "nutrition/Nutrients.h"
#include "nutrition/Sr28Release.h"

#include <QHash>

namespace {

const QString kUsdaModule = QStringLiteral("ImportUSDAStandardReferenceFrm");
const QString kDeletedFoodsFolder = QStringLiteral("Deleted_Foods_@");
const QString kDeletedFoodsPrefix = QStringLiteral("Deleted_Foods_");

}  // namespace

const QString ImportUSDAStandardReferenceFrm::kWeightQuery = QStringLiteral(
    "SELECT NDB_No AS ID, Msre_Desc AS Measure, First(Amount) AS Amt, First(Gm_Wgt) AS EPWeight FROM Weight "
    "GROUP BY NDB_No, Msre_Desc;");
const QString ImportUSDAStandardReferenceFrm::kNeitherVolumeNorWeight =
    QStringLiteral("Measures that are household measures of neither a volume nor a weight");

ImportUSDAStandardReferenceFrm::ImportUSDAStandardReferenceFrm(QWidget* parent)
    : ImportUSDAStandardReferenceFrm(kUsdaModule, QStringLiteral("Import USDA SR Database..."), parent)
{
    SetSteps({
        {QStringLiteral("Importing documents"), QStringLiteral("ImportFoodDocuments"), [this] { ImportFoodDocuments(); }},
        {QStringLiteral("Importing nutrient profiles"), QStringLiteral("ImportNutrientProfiles"),
         [this] { ImportNutrientProfiles(); }},
        {QStringLiteral("Importing measures"), QStringLiteral("ImportMeasures"), [this] { ImportMeasures(); }},
        {QStringLiteral("Update enabled nutrients"), QStringLiteral("UpdateEnabledNutrients"),
         [this] { UpdateEnabledNutrients(); }},
    });
}

ImportUSDAStandardReferenceFrm::ImportUSDAStandardReferenceFrm(const QString& moduleName, const QString& caption,
                                                               QWidget* parent)
    : CompositionImportFrm(moduleName, caption, parent)
{
}

void ImportUSDAStandardReferenceFrm::Register()
{
    DatabaseTools::USDAImporterOpener::Set([] { return std::make_unique<ImportUSDAStandardReferenceFrm>(); });
}

QStringList ImportUSDAStandardReferenceFrm::SourceTables() const
{
    return {QStringLiteral("FOOD_DES"), QStringLiteral("NUT_DATA"), QStringLiteral("Weight")};
}

QString ImportUSDAStandardReferenceFrm::MissingInTarget()
{
    return FoodTemplateMissing();
}

QSet<int32_t> ImportUSDAStandardReferenceFrm::SourceFoodIds()
{
    QSet<int32_t> ids;
    const auto rs = SourceDB().OpenRecordset(QStringLiteral("SELECT NDB_No AS ID FROM FOOD_DES"),
                                             DAOConst::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        bool ok = false;
        const int32_t id = FieldText(*rs, QStringLiteral("ID")).trimmed().toInt(&ok);
        if (ok)
            ids.insert(id);
    }
    rs->CloseRS();
    return ids;
}

int32_t ImportUSDAStandardReferenceFrm::DocumentsAtRisk()
{
    const bool foodsMissing = TargetDB().FolderIdFromName(kFoodsFolder) == -1;
    const QSet<int32_t> foods = SourceFoodIds();
    const auto rs = TargetDB().DB()->OpenRecordset(
        QStringLiteral("SELECT d.ID, d.FolderID, f.Name FROM Documents AS d LEFT JOIN Folders AS f "
                       "ON d.FolderID = f.ID"),
        DAOConst::dbOpenSnapshot);
    int32_t count = 0;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString folder = FieldText(*rs, QStringLiteral("Name"));
        if (folder.compare(kFoodsFolder, Qt::CaseInsensitive) == 0 ||
            folder.startsWith(kDeletedFoodsPrefix, Qt::CaseInsensitive))
            continue;
        const int32_t folderId = rs->FValueLng(QStringLiteral("FolderID"), 0);
        if ((foodsMissing && folderId >= kFirstUserFolderId) || foods.contains(rs->FValueLng(QStringLiteral("ID"), 0)))
            ++count;
    }
    rs->CloseRS();
    return count;
}

QString ImportUSDAStandardReferenceFrm::RiskText() const
{
    return QStringLiteral("move into the folder \"Foods\" (or replace with a food of the release that has the "
                          "same id)");
}

void ImportUSDAStandardReferenceFrm::Prepare()
{
    DebugMod::Proc trace(31102001);
    if (TargetDB().FolderIdFromName(kFoodsFolder) != -1)
        return;
    InTransaction([this] {
        const int32_t foods = TargetDB().FolderAddNew2(kFoodsFolder);
        TargetDB().DB()->Execute(QStringLiteral("UPDATE Documents SET FolderID=? WHERE FolderID>=?"),
                                 {foods, kFirstUserFolderId}, DAOConst::dbFailOnError);
        TargetDB().DB()->Execute(QStringLiteral("DELETE FROM Folders WHERE ID>=? AND ID<>? AND ID NOT IN "
                                                "(SELECT FolderID FROM Documents WHERE FolderID IS NOT NULL)"),
                                 {kFirstUserFolderId, foods}, DAOConst::dbFailOnError);
    });
}

bool ImportUSDAStandardReferenceFrm::ReadFoodId(MyRecordset& source, int32_t& id)
{
    return ReadFoodId(source.FValue(QStringLiteral("ID")), id);
}

bool ImportUSDAStandardReferenceFrm::ReadFoodId(const QVariant& number, int32_t& id)
{
    bool ok = false;
    id = number.isNull() ? 0 : number.toString().trimmed().toInt(&ok);
    if (!ok || id < 0)
        Skip(QStringLiteral("Rows whose NDB number is no whole number"));
    return ok && id >= 0;
}

NutrientRef ImportUSDAStandardReferenceFrm::NutrientOfNumber(const QVariant& number, const Nutrients& catalogue)
{
    bool ok = false;
    const int value = number.isNull() ? 0 : number.toString().trimmed().toInt(&ok);
    if (!ok || value <= 0 || value > INT16_MAX)
        return nullptr;
    return catalogue.NutrienFromUSDANutrientNumber(static_cast<int16_t>(value));
}

bool ImportUSDAStandardReferenceFrm::ReadMeasureWeight(MyRecordset& source, float& weight)
{
    const QVariant amount = source.FValue(QStringLiteral("Amt"));
    const QVariant grams = source.FValue(QStringLiteral("EPWeight"));
    const float amt = amount.isNull() ? 0.0f : amount.toFloat();
    if (!(amt > 0.0f) || grams.isNull()) {
        Skip(QStringLiteral("Measures without an amount or a weight"));
        return false;
    }
    weight = grams.toFloat() / amt;
    return true;
}

void ImportUSDAStandardReferenceFrm::ImportFoodDocuments()
{
    DebugMod::Proc trace(31102002);
    InTransaction([this] {
        const int32_t templateId = TemplateIdByName(kFoodTemplate);
        const int32_t foods = TargetDB().FolderIdFromName(kFoodsFolder);
        int n = 1;
        while (TargetDB().FolderIdFromName(GlobalX::FormatAt(kDeletedFoodsFolder, n)) != -1)
            ++n;
        const int32_t deleted = TargetDB().FolderAddNew2(GlobalX::FormatAt(kDeletedFoodsFolder, n));
        TargetDB().DB()->Execute(QStringLiteral("UPDATE Documents SET FolderId=? WHERE FolderID=?"), {deleted, foods},
                                 DAOConst::dbFailOnError);
        WriteFoodDocuments(templateId, [foods](MyRecordset&) { return foods; });
    });
}

void ImportUSDAStandardReferenceFrm::WriteFoodDocuments(int32_t templateId,
                                                        const std::function<int32_t(MyRecordset&)>& folderOf)
{
    const auto source = SourceDB().OpenRecordset(
        QStringLiteral("SELECT NDB_No AS ID, FdGrp_Cd AS FolderID, Long_Desc AS DocName FROM FOOD_DES"),
        DAOConst::dbOpenDynaset);
    const auto documents = OpenDocumentsTable();
    ForEachRow(*source, [&] {
        int32_t id = 0;
        if (!ReadFoodId(*source, id))
            return;
        const int32_t folder = folderOf(*source);
        if (folder == -1)
            return;
        EditOrAddDocument(*documents, id);
        SetFoodFields(*documents, TidyName(FieldText(*source, QStringLiteral("DocName"))).trimmed(), folder,
                      templateId);
        TargetDB().UpdateRecord(*documents);
    });
    documents->CloseRS();
    source->CloseRS();
}

void ImportUSDAStandardReferenceFrm::ImportNutrientProfiles()
{
    DebugMod::Proc trace(31102003);
    const int32_t foods = TargetDB().FolderIdFromName(kFoodsFolder);
    // Outside the step's transaction: a cancel leaves the foods without values.
    TargetDB().DB()->Execute(
        QStringLiteral("DELETE FROM DocNutrients WHERE ID IN (SELECT ID FROM Documents WHERE FolderID=?)"), {foods},
        DAOConst::dbFailOnError);
    const std::shared_ptr<Nutrients> catalogue = TargetDB().Nutrients();
    m_numbersMet.reset();
    QSet<int32_t> met;
    InTransaction([&] {
        const auto source = SourceDB().OpenRecordset(
            QStringLiteral("SELECT NDB_No AS ID, Nutr_No AS NutrientID, Nutr_Val AS NutValue FROM NUT_DATA;"),
            DAOConst::dbOpenDynaset);
        // The fields by position: this step writes a row per value of the release.
        const int idField = source->FieldIndex(QStringLiteral("ID"));
        const int numberField = source->FieldIndex(QStringLiteral("NutrientID"));
        const int valueField = source->FieldIndex(QStringLiteral("NutValue"));
        // A release lists a food's values together and uses a few hundred
        // nutrient numbers: the last food number and each nutrient number
        // are read once.
        QString lastFood;
        int32_t id = 0;
        bool idRead = false;
        QHash<QString, NutrientRef> entries;
        ForEachRow(*source, [&] {
            const QString number = source->FieldValue(numberField).toString();
            auto entry = entries.constFind(number);
            if (entry == entries.constEnd()) {
                entry = entries.insert(number, NutrientOfNumber(number, *catalogue));
                if (*entry)
                    met.insert((*entry)->ID);
            }
            const QVariant food = source->FieldValue(idField);
            const QString foodText = food.toString();
            if (!idRead || food.isNull() || foodText != lastFood) {
                lastFood = foodText;
                idRead = ReadFoodId(food, id);
            }
            if (!idRead || !*entry)
                return;
            float value = GlobalDBFunctions::AmountValue(source->FieldValue(valueField));
            if (!CalcFunctions::IsUnknown((*entry)->USDANutrientComnversionFactor))
                value = CalcFunctions::MultiplyValues(value, (*entry)->USDANutrientComnversionFactor);
            InsertNutrientAmount(id, (*entry)->ID, value);
        }, SourceRowCount(QStringLiteral("NUT_DATA")));
        source->CloseRS();
    });
    if (!CancelRequested())
        m_numbersMet = met;
}

void ImportUSDAStandardReferenceFrm::WriteMeasure(int32_t id, const QString& name, float weight)
{
    MyDatabase& db = *TargetDB().DB();
    db.Execute(QStringLiteral("UPDATE DocMeasures SET Measure=?, EPWeight=?, Description=Null WHERE Id=? AND Measure=?"),
               {name, weight, id, name}, DAOConst::dbFailOnError);
    if (db.RecordsAffected() > 0)
        return;
    db.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (?, ?, ?)"), {id, name, weight},
               DAOConst::dbFailOnError);
}

void ImportUSDAStandardReferenceFrm::ImportMeasures()
{
    DebugMod::Proc trace(31102004);
    const int32_t foods = TargetDB().FolderIdFromName(kFoodsFolder);
    // Outside the step's transaction: a cancel leaves every measure hidden.
    TargetDB().DB()->Execute(QStringLiteral("UPDATE DocMeasures SET Measure = '_' & Measure WHERE Id IN "
                                            "(SELECT Id FROM Documents WHERE FolderID=?)"),
                             {foods}, DAOConst::dbFailOnError);
    const std::shared_ptr<Measures> measures = TargetDB().Measures();
    InTransaction([&] {
        const auto source = SourceDB().OpenRecordset(kWeightQuery, DAOConst::dbOpenDynaset);
        MyDatabase& db = *TargetDB().DB();
        ForEachRow(*source, [&] {
            int32_t id = 0;
            float weight = 0;
            if (!ReadFoodId(*source, id) || !ReadMeasureWeight(*source, weight))
                return;
            const Sr28::MeasureName stored = Sr28::NameMeasure(*measures, FieldText(*source, QStringLiteral("Measure")));
            switch (stored.kind) {
            case Sr28::MeasureName::Kind::Weight:
                return;
            case Sr28::MeasureName::Kind::Neither:
                Skip(kNeitherVolumeNorWeight);
                return;
            case Sr28::MeasureName::Kind::Own:
                // The row the previous import hid comes back under its name.
                db.Execute(QStringLiteral("UPDATE DocMeasures SET Measure=?, EPWeight=?, Description=Null "
                                          "WHERE Id=? AND Measure=?"),
                           {stored.name, weight, id, QLatin1Char('_') + stored.name}, DAOConst::dbFailOnError);
                if (db.RecordsAffected() == 0)
                    WriteMeasure(id, stored.name, weight);
                return;
            case Sr28::MeasureName::Kind::Volume:
                WriteMeasure(id, stored.name, weight);
                return;
            }
        });
        source->CloseRS();
    });
}

QSet<int32_t> ImportUSDAStandardReferenceFrm::NutrientsOfTheRelease()
{
    if (m_numbersMet)
        return *m_numbersMet;
    QSet<int32_t> ids;
    const auto source = SourceDB().OpenRecordset(
        QStringLiteral("SELECT Nutr_No AS NutrientID FROM NUT_DATA GROUP BY Nutr_No;"), DAOConst::dbOpenDynaset);
    const std::shared_ptr<Nutrients> catalogue = TargetDB().Nutrients();
    for (; !source->IsEOF() && !CancelRequested(); source->MoveNext())
        if (const NutrientRef entry = NutrientOfNumber(source->FieldValue(0), *catalogue))
            ids.insert(entry->ID);
    source->CloseRS();
    return ids;
}

void ImportUSDAStandardReferenceFrm::UpdateEnabledNutrients()
{
    DebugMod::Proc trace(31102005);
    const QSet<int32_t> ids = NutrientsOfTheRelease();
    const std::shared_ptr<Nutrients> catalogue = TargetDB().Nutrients();
    for (int16_t i = 0; i < catalogue->Count(); ++i)
        catalogue->items(i)->IsEnabledForDB = false;
    catalogue->Item(QStringLiteral("0"))->IsEnabledForDB = true;
    for (const int32_t id : ids)
        if (const NutrientRef entry = catalogue->Item(QString::number(id)))
            entry->IsEnabledForDB = true;
    catalogue->Commit(TargetDB());
}
