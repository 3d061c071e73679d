/*
 * Turns the rows of one table into documents and then into nutrient values, as two steps handed to
 * the base class with SetSteps. The steps are tied together by m_imported and by the product_id
 * column: the documents step settles the id of each row, stores it in both, and the nutrient step
 * reads the column again and accepts only ids in the set. The documents step must therefore run
 * first, on the same object. MissingInTarget and DocumentsAtRisk look at the database without
 * changing it.
 */
#include "import/ImportFromBrindleBrandsFrm.h"

#include "core/DebugMod.h"
#include "data/DBClass.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"

#include <limits>

namespace {

// The shift of a product id that a document already has.
constexpr int64_t kIdShift = 1000000000;
// The calculation method of a brand's document.
constexpr int kBrandCalcMethod = 3;

// A prefix is compared without regard to case, so a column "protein_g" falls under "Prot" and
// gives nutrient 3, while "product_id" matches nothing.
struct ColumnPattern {
    const char* prefix;
    int32_t nutrient;
};
// Tried in this order; the first whose prefix begins the name wins.
constexpr ColumnPattern kColumnPatterns[] = {
    {"Energy", 111},       {"Prot", 3},   {"Total_fat", 4},     {"saturated_fat", 8}, {"trans_fat", 107},
    {"poly", 10},          {"mono", 9},   {"carbohydrate", 5},  {"sugar", 27},        {"fibre", 26},
    {"sodium", 18},        {"calcium", 22}, {"potassium", 19},
};

}  // namespace

ImportFromBrindleBrandsFrm::ImportFromBrindleBrandsFrm(QWidget* parent)
    : ImportFromBrindleBrandsFrm(QStringLiteral("ImportFromBrindleBrandsFrm"), QStringLiteral("Import Brindle Brands"),
                                 parent)
{
}

// Both windows are built here and differ only in module name and caption, so a change to the steps
// reaches the two of them.
ImportFromBrindleBrandsFrm::ImportFromBrindleBrandsFrm(const QString& moduleName, const QString& caption,
                                                       QWidget* parent)
    : CompositionImportFrm(moduleName, caption, parent)
{
    // The order matters: the nutrient step needs the ids that the documents step leaves in
    // m_imported.
    SetSteps({
        {QStringLiteral("Creating folders"), QString(), {}},
        {QStringLiteral("Importing documents"), QStringLiteral("ImportBrandDocuments"),
         [this] { ImportBrandDocuments(); }},
        {QStringLiteral("Importing nutrient profiles"), QStringLiteral("ImportBrandNutrients"),
         [this] { ImportBrandNutrients(); }},
        {QStringLiteral("Importing measures"), QString(), {}},
        {QStringLiteral("Update enabled nutrients"), QString(), {}},
    });
}

ImportFromMongolianDataFrm::ImportFromMongolianDataFrm(QWidget* parent)
    : ImportFromBrindleBrandsFrm(QStringLiteral("ImportFromMongolianDataFrm"), QStringLiteral("Import Mongolian Data"),
                                 parent)
{
}

// Only a factory is stored here; a window is built each time the opener calls it.
void ImportFromBrindleBrandsFrm::Register()
{
    DatabaseTools::BrindleBrandsImporterOpener::Set([] { return std::make_unique<ImportFromBrindleBrandsFrm>(); });
}

int32_t ImportFromBrindleBrandsFrm::NutrientOfColumn(const QString& name)
{
    for (const ColumnPattern& pattern : kColumnPatterns)
        if (name.startsWith(QLatin1String(pattern.prefix), Qt::CaseInsensitive))
            return pattern.nutrient;
    return 0;
}

// The first obstacle found is the one reported. A folder id of -1 means that there is no folder of
// that name.
QString ImportFromBrindleBrandsFrm::MissingInTarget()
{
    if (!GlobalDBFunctions::TableExists(*TargetDB().DB(), QStringLiteral("Brands")))
        return QStringLiteral("The database has no table \"Brands\" to import.\n\nNothing was imported.");
    if (TargetDB().FolderIdFromName(DBClass::kDocumentsFolder) == -1)
        return QStringLiteral("The database has no folder named \"Documents\", which receives the brands' "
                              "documents.\n\nNothing was imported.");
    return FoodTemplateMissing();
}

// Counts the documents that have nutrient rows but whose id is not in Brands. The query needs the
// table that MissingInTarget looks for. Null product ids are left out of the inner list because in
// SQL a NOT IN over a list with a null is never true, and the count would always be 0.
int32_t ImportFromBrindleBrandsFrm::DocumentsAtRisk()
{
    // The documents of an earlier run carry the product ids it wrote back.
    const auto rs = TargetDB().DB()->OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM Documents WHERE ID IN (SELECT Id FROM DocNutrients) AND "
                       "ID NOT IN (SELECT product_id FROM Brands WHERE product_id IS NOT NULL)"),
        DAOConst::dbOpenSnapshot);
    const int32_t count = rs->FieldValue(0).toInt();
    rs->CloseRS();
    return count;
}

QString ImportFromBrindleBrandsFrm::RiskText() const
{
    return QStringLiteral("empty of its nutrient values");
}

// Gives each usable row a document with a free id. Rows that cannot be used are passed to Skip
// with a reason, and the return leaves just that row, not the loop.
void ImportFromBrindleBrandsFrm::ImportBrandDocuments()
{
    DebugMod::Proc trace(31109001);
    // Ids of an earlier run on this object must not let rows through in the nutrient step.
    m_imported.clear();
    InTransaction([this] {
        const int32_t templateId = TemplateIdByName(kFoodTemplate);
        // A dynaset, because a shifted id is written back into the row during the loop.
        const auto brands = TargetDB().OpenRecordset(
            QStringLiteral("SELECT * FROM Brands ORDER BY Brands.[Brand_name], Brands.[Product_title];"),
            DAOConst::dbOpenDynaset);
        const int32_t folder = TargetDB().FolderIdFromName(DBClass::kDocumentsFolder);
        const auto documents = OpenDocumentsTable();
        ForEachRow(*brands, [&] {
            const QString name =
                TidyName(FieldText(*brands, QStringLiteral("Brand_Name")) + QLatin1Char(',') +
                         FieldText(*brands, QStringLiteral("Product_Title")))
                    .trimmed()
                    .toUpper();
            bool ok = false;
            // An empty cell, "12.5" or a number beyond 32 bits makes ok false, and the row is
            // skipped.
            const int32_t productId = FieldText(*brands, QStringLiteral("product_id")).trimmed().toInt(&ok);
            if (!ok) {
                Skip(QStringLiteral("Products without a whole-number id"));
                return;
            }
            // Held in 64 bits so that a shift cannot overflow. If 5, 1,000,000,005 and
            // 2,000,000,005 are all taken, the next value is 3,000,000,005; it is above the limit,
            // and the loop breaks before it would be cast to 32 bits for another seek.
            int64_t id = productId;
            for (documents->SeekRow(QStringLiteral("="), static_cast<int32_t>(id)); !documents->NoMatch();
                 documents->SeekRow(QStringLiteral("="), static_cast<int32_t>(id))) {
                id += kIdShift;
                if (id > std::numeric_limits<int32_t>::max())
                    break;
            }
            if (id > std::numeric_limits<int32_t>::max()) {
                Skip(QStringLiteral("Products whose id is taken and cannot be shifted past 2,147,483,647"));
                return;
            }
            if (id != productId) {
                brands->Edit();
                brands->Fields().Item(QStringLiteral("product_id")).SetValue(static_cast<int32_t>(id));
                TargetDB().UpdateRecord(*brands);
            }
            documents->AddNew();
            documents->Fields().Item(QStringLiteral("ID")).SetValue(static_cast<int32_t>(id));
            SetFoodFields(*documents, name, folder, templateId);
            documents->Fields().Item(QStringLiteral("CalcMethod")).SetValue(kBrandCalcMethod);
            TargetDB().UpdateRecord(*documents);
            // Entered after the document is stored, so the set holds no id of a skipped row's own
            // making.
            m_imported.insert(static_cast<int32_t>(id));
        });
        documents->CloseRS();
        brands->CloseRS();
    });
}

// Fills DocNutrients from the nutrient columns of the imported rows. Called without the documents
// step before it, it would empty the table and insert nothing, since m_imported would be empty.
void ImportFromBrindleBrandsFrm::ImportBrandNutrients()
{
    DebugMod::Proc trace(31109002);
    // Outside the step's transaction: a cancel leaves no nutrient values.
    TargetDB().Execute(QStringLiteral("DELETE FROM DocNutrients;"));
    InTransaction([this] {
        const auto brands = TargetDB().OpenRecordset(QStringLiteral("SELECT * FROM Brands"), DAOConst::dbOpenDynaset);
        // The nutrient columns, from the second on: the first column of a
        // nutrient is read, a later one is named once in the end message.
        QList<QPair<int, int32_t>> columns;
        QSet<int32_t> seen;
        for (int c = 1; c < brands->FieldCount(); ++c) {
            const QString name = brands->FieldAt(c).name;
            const int32_t nutrient = NutrientOfColumn(name);
            if (nutrient == 0)
                continue;
            // Two columns can share a prefix, such as "Energy_kcal" and "Energy_kJ", which both
            // mean nutrient 111. The leftmost is used, so that a document does not get two values
            // for one nutrient.
            if (seen.contains(nutrient)) {
                Note(QStringLiteral("The column \"") + name +
                     QStringLiteral("\" holds a nutrient that an earlier column gives; it was not read."));
                continue;
            }
            seen.insert(nutrient);
            columns << qMakePair(c, nutrient);
        }
        ForEachRow(*brands, [&] {
            bool ok = false;
            const int32_t id = FieldText(*brands, QStringLiteral("product_id")).trimmed().toInt(&ok);
            if (!ok || !m_imported.contains(id))
                return;
            for (const auto& [column, nutrient] : columns) {
                const QVariant cell = brands->FieldValue(column);
                // A null or blank cell leaves this QVariant empty and is still passed on, which
                // keeps it apart from a real 0. Text that is no number is skipped instead, and the
                // row's other columns are still read.
                QVariant value;
                if (!cell.isNull() && !cell.toString().trimmed().isEmpty()) {
                    bool number = false;
                    const float amount = cell.toFloat(&number);
                    if (!number) {
                        Skip(QStringLiteral("Nutrient values that are no number"));
                        continue;
                    }
                    value = amount;
                }
                InsertNutrientValue(id, nutrient, value);
            }
        });
        brands->CloseRS();
    });
}
