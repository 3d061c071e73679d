/*
 * Loads food documents and their nutrient values into the target database from three source
 * tables, as a list of steps handed to the base class. Folders come first, because the documents
 * step reads the folder ids once at its start and files each food by its group code; the values
 * step then adds rows under the same food ids. Both of these steps write inside InTransaction. The
 * two methods that replace child rows empty their table before that transaction opens, then refill
 * it row by row, passing over ids that belong to templates.
 */
#include "import/ImportFromImages.h"

#include "core/DebugMod.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "nutrition/Measures.h"
#include "nutrition/Nutrients.h"
#include "nutrition/Sr28Release.h"

ImportFromImages::ImportFromImages(QWidget* parent)
    : ImportUSDAStandardReferenceFrm(QStringLiteral("ImportFromImages"), QStringLiteral("Import from Images"), parent)
{
    // The last two entries carry an empty function, so listing the measures step does not make the
    // run call ReplaceMeasures; a caller has to do that itself.
    SetSteps({
        {QStringLiteral("Creating folders"), QStringLiteral("CreateFoldersFromGroups"),
         [this] { CreateFoldersFromGroups(); }},
        {QStringLiteral("Importing documents"), QStringLiteral("ImportFoodDocumentsByGroup"),
         [this] { ImportFoodDocumentsByGroup(); }},
        {QStringLiteral("Importing nutrient profiles"), QStringLiteral("ReplaceNutrientProfiles"),
         [this] { ReplaceNutrientProfiles(); }},
        {QStringLiteral("Importing measures"), QString(), {}},
        {QStringLiteral("Update enabled nutrients"), QString(), {}},
    });
}

QStringList ImportFromImages::SourceTables() const
{
    return {QStringLiteral("FD_Group"), QStringLiteral("FOOD_DES"), QStringLiteral("NUT_DATA")};
}

int32_t ImportFromImages::DocumentsAtRisk()
{
    // Counts documents that have values now but are no food of the source, since
    // ReplaceNutrientProfiles deletes their rows and writes none back. With values under 5, 1001
    // and 1002 and a source listing 1001 and 1002, the result is 1.
    return static_cast<int32_t>(
        (TargetIds(QStringLiteral("SELECT DISTINCT Id FROM DocNutrients")) - SourceFoodIds()).size());
}

QString ImportFromImages::RiskText() const
{
    return QStringLiteral("empty of its nutrient values");
}

void ImportFromImages::ImportFoodDocumentsByGroup()
{
    DebugMod::Proc trace(31103001);
    InTransaction([this] {
        const int32_t templateId = TemplateIdByName(kFoodTemplate);
        // Read once and extended as folders are made, so the second food of an unlisted group
        // finds the folder instead of writing it again.
        QSet<int32_t> folders = TargetIds(QStringLiteral("SELECT ID FROM Folders"));
        WriteFoodDocuments(templateId, [&](MyRecordset& source) {
            const QString group = FieldText(source, QStringLiteral("FolderID")).trimmed();
            bool ok = false;
            // The code is read as a decimal number, so "0100" files under folder 100; empty or
            // non-numeric text leaves ok false and the food is skipped.
            const int32_t folder = group.toInt(&ok);
            if (!ok || folder < kFirstUserFolderId) {
                Skip(QStringLiteral("Foods whose group code is no folder of the user's"));
                return -1;
            }
            // A group the source does not list gets a folder of its own.
            if (!folders.contains(folder) && WriteFolder(folder, group))
                folders.insert(folder);
            return folder;
        });
    });
}

void ImportFromImages::ReplaceNutrientProfiles()
{
    DebugMod::Proc trace(31103002);
    // Outside the step's transaction: a cancel leaves no nutrient values.
    TargetDB().Execute(QStringLiteral("DELETE FROM DocNutrients;"));
    const std::shared_ptr<Nutrients> catalogue = TargetDB().Nutrients();
    InTransaction([&] {
        const auto source = SourceDB().OpenRecordset(
            QStringLiteral("SELECT NDB_No AS ID, Nutr_No AS NutrientID, Nutr_Val AS NutValue FROM NUT_DATA;"),
            DAOConst::dbOpenDynaset);
        // Field positions are looked up once, before the loop, so that the rows are not searched
        // by field name each time.
        const int idField = source->FieldIndex(QStringLiteral("ID"));
        const int numberField = source->FieldIndex(QStringLiteral("NutrientID"));
        const int valueField = source->FieldIndex(QStringLiteral("NutValue"));
        const QSet<int32_t> templates = TemplateIds();
        ForEachRow(*source, [&] {
            int32_t id = 0;
            if (!ReadFoodId(source->FieldValue(idField), id))
                return;
            if (templates.contains(id)) {
                Skip(kFoodOfATemplatesId);
                return;
            }
            const NutrientRef entry = NutrientOfNumber(source->FieldValue(numberField), *catalogue);
            if (!entry)
                return;
            // A null value is passed on as null, because toFloat would turn it into 0 and an
            // unknown amount would read as a real zero.
            const QVariant value = source->FieldValue(valueField);
            InsertNutrientValue(id, entry->ID, value.isNull() ? QVariant() : QVariant(value.toFloat()));
        }, SourceRowCount(QStringLiteral("NUT_DATA")));
        source->CloseRS();
    });
}

void ImportFromImages::ReplaceMeasures()
{
    DebugMod::Proc trace(31103003);
    // Outside the step's transaction: a cancel leaves no measures.
    TargetDB().Execute(QStringLiteral("DELETE FROM DocMeasures;"));
    const std::shared_ptr<Measures> measures = TargetDB().Measures();
    InTransaction([&] {
        const auto source = SourceDB().OpenRecordset(kWeightQuery, DAOConst::dbOpenDynaset);
        const QSet<int32_t> templates = TemplateIds();
        ForEachRow(*source, [&] {
            int32_t id = 0;
            float weight = 0;
            if (!ReadFoodId(*source, id) || !ReadMeasureWeight(*source, weight))
                return;
            if (templates.contains(id)) {
                Skip(kFoodOfATemplatesId);
                return;
            }
            const QString name = FieldText(*source, QStringLiteral("Measure"));
            const Sr28::MeasureName stored = Sr28::NameMeasure(*measures, name);
            // The kind is decided on the full name, before the cut. A weight measure leaves
            // without a Skip, so it is not reported, while one that is neither volume nor weight
            // is.
            if (stored.kind == Sr28::MeasureName::Kind::Weight)
                return;
            if (stored.kind == Sr28::MeasureName::Kind::Neither) {
                Skip(kNeitherVolumeNorWeight);
                return;
            }
            WriteMeasure(id, name.left(Sr28::kMeasureNameSize), weight);
        });
        source->CloseRS();
    });
}
