/*
 * Fills the target database from a NUTTAB food source in a fixed list of steps, written once for
 * two source layouts. A Layout carries what differs: queries that rename their columns to one
 * common set, and switches for food groups and coded values. The steps that read foods turn each
 * food id into a document id through the same function, so a food's document, amounts, ingredients
 * and yield meet under one number. Documents must be written before ingredients and yields, which
 * skip recipes that have no document. Enabled nutrients come last, since they are worked out from
 * the amounts stored by then.
 */
#include "import/NuttabImport.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Nutrients.h"

namespace {

// A food id of the table: two digits, a letter or digit, five digits.
constexpr int kFoodIdLength = 8;
// The retention-factor id that, like 0, means none.
constexpr int32_t kNoRetentionFactor = 5019;
// The characters of a food id that name its food group.
constexpr int kFoodGroupLength = 4;
// Line end used inside the stored description, whatever the platform's own line end is.
const QString kCrLf = QStringLiteral("\r\n");

// SetNuttabSteps picks these by position, so a label that is moved or inserted here must be moved
// there too.
const QString kTaskLabels[] = {
    QStringLiteral("Creating folders"),      QStringLiteral("Importing documents"),
    QStringLiteral("Importing nutrient profiles"), QStringLiteral("Importing measures"),
    QStringLiteral("Importing Ingredients"), QStringLiteral("Update Recipe Yields"),
    QStringLiteral("Update enabled nutrients")};

// The document's description from the food's texts; a Null text adds nothing.
QString NuttabDescription(MyRecordset& rs)
{
    // Each text is read by the alias the layout's foods query gives it, so both layouts must
    // supply these four names.
    const auto text = [&rs](const char* name) { return CompositionImportFrm::FieldText(rs, QLatin1String(name)); };
    // Gives the description, an empty line, then three labelled lines. The labels are written even
    // when their texts are empty, so a food without details still gets "Derivation: " and the
    // rest.
    return text("Description") + kCrLf + kCrLf + QStringLiteral("Derivation: ") + text("Derivation") + kCrLf +
           QStringLiteral("Scientific Name: ") + text("ScientificName") + kCrLf + QStringLiteral("Sampling: ") +
           text("SamplingDetails");
}

// The tables list names each table that the queries below and the matching step read. The aliases
// (COFACode, NutrientID, Val, ConvFactor, DocID and so on) are what the shared steps ask for; a
// renamed alias breaks the step that reads it.
NuttabImport::Layout Nuttab2010Layout()
{
    NuttabImport::Layout layout;
    layout.tables = {QStringLiteral("FoodFile"), QStringLiteral("NutrientFileAllFoods"),
                     QStringLiteral("Nuttab2010Nutrients"), QStringLiteral("RecipeFile"), QStringLiteral("matchingfile")};
    layout.foods = QStringLiteral("SELECT [FoodID] AS COFACode,  Name,Derivation,  Description,[Scientific Name] AS "
                                  "ScientificName,[Sampling Details] AS SamplingDetails  FROM [FoodFile]");
    // The inner join drops values whose nutrient id has no row in Nuttab2010Nutrients, before the
    // import loop sees them. The same table supplies the factor each value is multiplied by.
    layout.values = QStringLiteral(
        " SELECT NF.[Food ID] AS COFACode, NF.[Nutrient ID] AS NutrientID,  NF.Value AS Val, "
        "Nuttab2010Nutrients.ConvFactor AS ConvFactor FROM [NutrientFileAllFoods] AS NF INNER JOIN "
        "Nuttab2010Nutrients ON NF.[Nutrient ID] = Nuttab2010Nutrients.NuttabNutrientID;");
    layout.ingredients = QStringLiteral("SELECT [Food ID] AS DocID, [Ingredient ID] AS IngredientDocId, [Ingredient "
                                        "Weight (G)] AS Weight,[Retention Factor] AS RetentionFactorID  FROM "
                                        "RecipeFile;");
    // The weight change stands on the ingredient rows, so a recipe has it several times. Grouping
    // with MAX leaves one row per recipe.
    layout.yields = QStringLiteral(
        "SELECT [Food ID] AS DocID,MAX([Total Weight Change (%)]) AS Yield FROM RecipeFile GROUP BY [Food ID]");
    // Makes ImportFoodDocuments fill FoodGroup from the start of the food id.
    layout.foodGroups = true;
    return layout;
}

// Same aliases as the 2010 layout over differently named tables and columns. It has no matching
// table, and foodGroups is not switched on here.
NuttabImport::Layout Nuttab2006Layout()
{
    NuttabImport::Layout layout;
    layout.tables = {QStringLiteral("Folders"), QStringLiteral("Food File"), QStringLiteral("Nutrient File"),
                     QStringLiteral("Nuttab2006Nutrients"), QStringLiteral("Recipes")};
    layout.foods = QStringLiteral("SELECT [Food ID] AS COFACode,  Name,Derivation,  Description,[Scientific Name] AS "
                                  "ScientificName,[Sampling Details] AS SamplingDetails  FROM [Food File]");
    layout.values = QStringLiteral(
        " SELECT NF.[Food ID] AS COFACode, NF.[Nutrient ID] AS NutrientID,  NF.Value AS Val, "
        "Nuttab2006Nutrients.ConvFactor AS ConvFactor FROM [Nutrient File] AS NF INNER JOIN "
        "Nuttab2006Nutrients ON NF.[Nutrient ID] = Nuttab2006Nutrients.NuttabNutrientID;");
    layout.ingredients = QStringLiteral("SELECT [Recipe Food ID] AS DocID, [Ingredient ID] AS IngredientDocId, "
                                        "[Ingredient Weight (G)] AS Weight,[Ingredient Retention Factor] AS "
                                        "RetentionFactorID  FROM Recipes;");
    layout.yields = QStringLiteral("SELECT [Recipe Food ID] AS DocID,MAX([Recipe Weight Change (%)]) AS Yield FROM "
                                   "Recipes GROUP BY [Recipe Food ID]");
    // Val is text to be parsed here, not a plain amount, so ImportNutrientProfiles takes its
    // parsing branch and skips what reads as unknown.
    layout.codedValues = true;
    return layout;
}

}  // namespace

// Leaves the steps unset: the first one is a method of the derived window, whose constructor must
// call SetNuttabSteps.
NuttabImport::NuttabImport(const QString& moduleName, const QString& caption, Layout layout, QWidget* parent)
    : CompositionImportFrm(moduleName, caption, parent), m_layout(std::move(layout))
{
}

// The order matters. The first step provides the folder that ImportFoodDocuments looks up by name,
// ImportRecipeIngredients checks against the documents written by then, and UpdateRecipeYields
// changes documents that ImportFoodDocuments has first given the food template. The measures entry
// has a label but no routine and no body.
void NuttabImport::SetNuttabSteps(const QString& firstRoutine, std::function<void()> firstStep)
{
    SetSteps({
        {kTaskLabels[0], firstRoutine, std::move(firstStep)},
        {kTaskLabels[1], QStringLiteral("ImportFoodDocuments"), [this] { ImportFoodDocuments(); }},
        {kTaskLabels[2], QStringLiteral("ImportNutrientProfiles"), [this] { ImportNutrientProfiles(); }},
        {kTaskLabels[3], QString(), {}},
        {kTaskLabels[4], QStringLiteral("ImportRecipeIngredients"), [this] { ImportRecipeIngredients(); }},
        {kTaskLabels[5], QStringLiteral("UpdateRecipeYields"), [this] { UpdateRecipeYields(); }},
        {kTaskLabels[6], QStringLiteral("UpdateEnabledNutrients"), [this] { UpdateEnabledNutrients(); }},
    });
}

// Makes a number of a food id by replacing its third character with that character's code.
// "02A10045" becomes "02" + "65" + "10045", which is 26510045. Codes of digits (48 to 57) and
// capital letters (65 to 90) all have two digits, so the parts keep their places and different ids
// give different numbers.
std::optional<int32_t> NuttabImport::DocIdOfFoodId(const QString& foodId)
{
    if (foodId.size() != kFoodIdLength)
        return std::nullopt;
    // Upper case first, so "02a10045" and "02A10045" give the same document.
    const QString digits = foodId.left(2) + QString::number(foodId.at(2).toUpper().unicode()) + foodId.right(5);
    // isDigit also accepts the decimal digits of other scripts; the second test keeps to ASCII, so
    // such an id is refused.
    for (const QChar c : digits)
        if (!c.isDigit() || c.unicode() > 0x7f)
            return std::nullopt;
    bool ok = false;
    // The largest id with a capital letter, "99Z99999", gives 999099999, which fits 32 bits. A
    // third character with a longer code can overflow; toInt then clears ok and the id counts as
    // none.
    const int32_t id = digits.toInt(&ok);
    return ok ? std::optional<int32_t>(id) : std::nullopt;
}

// A food listed in the matching table takes the number of its 2006 code, so it lands on the
// document that code stands for. Without a match, or with "NEW", its own id is used. The result
// depends on m_nuttab2006Codes, so the table must be loaded before any id is worked out.
std::optional<int32_t> NuttabImport::DocIdFromCOFACode(const QString& foodId) const
{
    if (foodId.size() != kFoodIdLength)
        return std::nullopt;
    // value() gives an empty string for an id that is not in the table, which the next test treats
    // as no match.
    const QString matched = m_nuttab2006Codes.value(foodId);
    if (matched.isEmpty() || matched.compare(QStringLiteral("NEW"), Qt::CaseInsensitive) == 0)
        return DocIdOfFoodId(foodId);
    // The matched code goes through the same length and digit tests. One that fails them gives no
    // id at all; there is no return to the food's own id.
    return DocIdOfFoodId(matched);
}

// For use inside a row loop: the reason is already noted when nothing comes back, so the caller
// only has to leave the row.
std::optional<int32_t> NuttabImport::DocIdOrSkip(const QString& foodId)
{
    const std::optional<int32_t> id = DocIdFromCOFACode(foodId);
    if (!id)
        Skip(QStringLiteral("Rows whose food id is not 8 characters or makes no number"));
    return id;
}

// The ids the import would write. It uses DocIdFromCOFACode and not DocIdOrSkip, so that looking
// ahead does not note any row as skipped.
QSet<int32_t> NuttabImport::SourceDocIds()
{
    QSet<int32_t> ids;
    const auto rs = SourceDB().OpenRecordset(m_layout.foods, DAOConst::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext())
        if (const std::optional<int32_t> id = DocIdFromCOFACode(FieldText(*rs, QStringLiteral("COFACode"))))
            ids.insert(*id);
    rs->CloseRS();
    return ids;
}

// Counts documents that hold nutrient values or ingredients now and would not get them back from
// this source. Documents the source also has, templates, and documents in the foods folder are
// left out of the count.
int32_t NuttabImport::DocumentsAtRisk()
{
    const QSet<int32_t> own = SourceDocIds();
    const QSet<int32_t> templates = TemplateIds();
    // The left join keeps documents that belong to no folder. Their folder name is Null, which
    // differs from the foods folder, so they are counted.
    const auto rs = TargetDB().DB()->OpenRecordset(
        QStringLiteral("SELECT d.ID, f.Name FROM Documents AS d LEFT JOIN Folders AS f ON d.FolderID = f.ID "
                       "WHERE d.ID IN (SELECT Id FROM DocNutrients) OR d.ID IN (SELECT Id FROM DocFoods)"),
        DAOConst::dbOpenSnapshot);
    int32_t count = 0;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int32_t id = rs->FValueLng(QStringLiteral("ID"), 0);
        if (!own.contains(id) && !templates.contains(id) &&
            FieldText(*rs, QStringLiteral("Name")).compare(kFoodsFolder, Qt::CaseInsensitive) != 0)
            ++count;
    }
    rs->CloseRS();
    return count;
}

// Names the two tables the steps empty, DocNutrients and DocFoods, as the loss that goes with the
// count above.
QString NuttabImport::RiskText() const
{
    return QStringLiteral("empty of its nutrient values and ingredients");
}

void NuttabImport::ImportFoodDocuments()
{
    DebugMod::Proc trace(31104001);
    InTransaction([this] {
        // Template and folder are looked up once, ahead of the loop, because they are the same for
        // every food.
        const int32_t templateId = TemplateIdByName(kFoodTemplate);
        const int32_t foods = TargetDB().FolderIdFromName(kFoodsFolder);
        const auto source = SourceDB().OpenRecordset(m_layout.foods, DAOConst::dbOpenDynaset);
        const auto documents = OpenDocumentsTable();
        ForEachRow(*source, [&] {
            const QString foodId = FieldText(*source, QStringLiteral("COFACode"));
            const std::optional<int32_t> id = DocIdOrSkip(foodId);
            // Returning from the body leaves this row only; the loop goes on with the next food.
            if (!id)
                return;
            EditOrAddDocument(*documents, *id);
            SetFoodFields(*documents, TidyName(FieldText(*source, QStringLiteral("Name"))).trimmed(), foods,
                          templateId);
            MyFields fields = documents->Fields();
            // SourceID keeps the id as the source writes it, even when the document's number was
            // made from a matched 2006 code.
            MyRecordset::SetStr2DBStr0(fields.Item(QStringLiteral("SourceID")), foodId, true);
            // The first four characters name the group: "02A10045" gives "02A1".
            if (m_layout.foodGroups)
                MyRecordset::SetStr2DBStr0(fields.Item(QStringLiteral("FoodGroup")), foodId.left(kFoodGroupLength),
                                           true);
            MyRecordset::SetStr2DBStr0(fields.Item(QStringLiteral("Description")), NuttabDescription(*source), true);
            TargetDB().UpdateRecord(*documents);
        });
        documents->CloseRS();
        source->CloseRS();
    });
}

void NuttabImport::ImportNutrientProfiles()
{
    DebugMod::Proc trace(31104002);
    // Outside the step's transaction: a cancel leaves no nutrient values.
    TargetDB().Execute(QStringLiteral("DELETE FROM DocNutrients;"));
    // One catalogue serves the whole loop, so the nutrient look-ups of all rows go to the same
    // object.
    const std::shared_ptr<Nutrients> catalogue = TargetDB().Nutrients();
    InTransaction([&] {
        const auto source = SourceDB().OpenRecordset(m_layout.values, DAOConst::dbOpenDynaset);
        ForEachRow(*source, [&] {
            const std::optional<int32_t> id = DocIdOrSkip(FieldText(*source, QStringLiteral("COFACode")));
            if (!id)
                return;
            const QString nuttabId = FieldText(*source, QStringLiteral("NutrientID")).trimmed();
            // Iodine, in any case, goes under the entry of the NUTTAB id "I";
            // a catalogue that has none keeps it under "IODINE".
            NutrientRef entry;
            if (nuttabId.compare(QStringLiteral("IODINE"), Qt::CaseInsensitive) == 0) {
                entry = catalogue->NutrienFromNuttabID(QStringLiteral("I"));
                if (!entry)
                    entry = catalogue->NutrienFromNuttabID(QStringLiteral("IODINE"));
            } else {
                entry = catalogue->NutrienFromNuttabID(nuttabId);
            }
            // A nutrient the catalogue does not know is passed over without a note in the skip
            // list, unlike a bad food id.
            if (!entry)
                return;
            float value = 0;
            if (m_layout.codedValues) {
                value = CalcFunctions::ParseCodedValue(FieldText(*source, QStringLiteral("Val")).trimmed());
                // Tested before the factor is applied, so a value without a known amount never
                // reaches the multiplication or the table.
                if (CalcFunctions::IsUnknown(value)) {
                    Skip(QStringLiteral("Values that read as unknown or as a lower bound"));
                    return;
                }
            } else {
                value = GlobalDBFunctions::ReadAmountField(source->Fields().Item(QStringLiteral("Val")));
            }
            const float factor = GlobalDBFunctions::ReadAmountField(source->Fields().Item(QStringLiteral("ConvFactor")));
            // An unknown factor leaves the value as it was read; multiplying by it would lose a
            // known amount.
            if (!CalcFunctions::IsUnknown(factor))
                value = CalcFunctions::MultiplyValues(value, factor);
            InsertNutrientAmount(*id, entry->ID, value);
        });
        source->CloseRS();
    });
}

void NuttabImport::ImportRecipeIngredients()
{
    DebugMod::Proc trace(31104003);
    // Outside the step's transaction: a cancel leaves no ingredient rows.
    // The templates keep theirs (a food record's first day and meals): no
    // import changes a template.
    TargetDB().Execute(QStringLiteral("DELETE FROM DocFoods WHERE Id NOT IN (SELECT d.ID FROM Documents AS d, "
                                      "Properties AS p WHERE d.FolderID = p.TemplatesFolder);"));
    InTransaction([this] {
        const auto source = SourceDB().OpenRecordset(m_layout.ingredients, DAOConst::dbOpenDynaset);
        // Read once, after the documents step has written its rows, so that the recipe test below
        // needs no query per ingredient.
        const QSet<int32_t> documents = TargetIds(QStringLiteral("SELECT ID FROM Documents"));
        // Runs on through the whole import and does not start again for each recipe. Within a
        // recipe the numbers still rise in the order of the source rows, though they may have
        // gaps.
        int32_t seqNo = 1;
        ForEachRow(*source, [&] {
            const std::optional<int32_t> recipe = DocIdOrSkip(FieldText(*source, QStringLiteral("DocID")));
            const std::optional<int32_t> ingredient =
                DocIdOrSkip(FieldText(*source, QStringLiteral("IngredientDocId")));
            if (!recipe || !ingredient)
                return;
            const QVariant weight = source->FValue(QStringLiteral("Weight"));
            const QVariant retention = source->FValue(QStringLiteral("RetentionFactorID"));
            bool weightOk = false;
            bool retentionOk = false;
            // A Null weight never reaches toFloat, so weightOk stays false and the row is skipped
            // below; the 0 is not stored. Retention works the same way, so a Null factor skips the
            // row while a 0 is accepted as none.
            const float grams = weight.isNull() ? 0.0f : weight.toFloat(&weightOk);
            int32_t factor = retention.isNull() ? 0 : retention.toInt(&retentionOk);
            if (!weightOk || !retentionOk) {
                Skip(QStringLiteral("Ingredients without a weight or a retention factor"));
                return;
            }
            if (!documents.contains(*recipe)) {
                Skip(QStringLiteral("Ingredients of recipes without their document"));
                return;
            }
            // Both ways of saying "none" become 0 here, and the insert then writes 0 as Null.
            if (factor == kNoRetentionFactor)
                factor = 0;
            // Quantity is stored as text with its unit: 12.5 becomes "12.5G". Seven significant
            // digits are about what a float holds, so rounding noise is not written out.
            TargetDB().DB()->Execute(
                QStringLiteral("INSERT INTO DocFoods (Id, FoodDSID, FoodID, Qty, RetentionFactorID, SeqNo) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {*recipe, QVariant(), *ingredient, QString::number(grams, 'g', 7) + QLatin1Char('G'),
                 factor == 0 ? QVariant() : QVariant(factor), seqNo},
                DAOConst::dbFailOnError);
            ++seqNo;
        });
        source->CloseRS();
    });
}

// Turns the weight change in percent into a yield in percent and marks the document as a recipe. A
// change of -15 gives a yield of 85, a change of 20 gives 120.
void NuttabImport::UpdateRecipeYields()
{
    DebugMod::Proc trace(31104004);
    InTransaction([this] {
        const auto source = SourceDB().OpenRecordset(m_layout.yields, DAOConst::dbOpenDynaset);
        const int32_t recipeTemplate = TemplateIdByName(kRecipeTemplate);
        const auto documents = OpenDocumentsTable();
        ForEachRow(*source, [&] {
            const std::optional<int32_t> id = DocIdOrSkip(FieldText(*source, QStringLiteral("DocID")));
            if (!id)
                return;
            const QVariant change = source->FValue(QStringLiteral("Yield"));
            bool ok = false;
            const float yield = change.isNull() ? 0.0f : static_cast<float>(change.toDouble(&ok) + 100.0);
            if (!ok) {
                Skip(QStringLiteral("Recipes without a weight change"));
                return;
            }
            // Recipes are only looked up, not added. NoMatch must be tested before Edit, which
            // works on the row the seek has found.
            documents->SeekRow(QStringLiteral("="), *id);
            if (documents->NoMatch()) {
                Skip(QStringLiteral("Recipes without their document"));
                return;
            }
            documents->Edit();
            MyFields fields = documents->Fields();
            // A yield of 100 means no change and is stored as Null. The exact comparison holds
            // because a change of 0 plus 100.0 converts to float without rounding.
            fields.Item(QStringLiteral("YieldValue")).SetValue(yield == 100.0f ? QVariant() : QVariant(yield));
            fields.Item(QStringLiteral("Icon")).SetValue(kRecipeIcon);
            // Replaces the food template that ImportFoodDocuments passed for this document, which
            // is why this step has to come after it.
            fields.Item(QStringLiteral("BasedOnTemplateID")).SetValue(recipeTemplate);
            TargetDB().UpdateRecord(*documents);
        });
        documents->CloseRS();
        source->CloseRS();
    });
}

// Sets the enabled flags from the nutrients that now occur in DocNutrients, then writes the
// catalogue back.
void NuttabImport::UpdateEnabledNutrients()
{
    DebugMod::Proc trace(31104005);
    const auto rs = TargetDB().OpenRecordset(QStringLiteral("SELECT Nutrient FROM DocNutrients GROUP BY Nutrient;"),
                                             DAOConst::dbOpenDynaset);
    const std::shared_ptr<Nutrients> catalogue = TargetDB().Nutrients();
    // All flags go off first; otherwise a nutrient enabled earlier would stay enabled although no
    // document has a value for it.
    for (int16_t i = 0; i < catalogue->Count(); ++i)
        catalogue->items(i)->IsEnabledForDB = false;
    // The entry "0" is enabled whether or not any value is stored under it.
    catalogue->Item(QStringLiteral("0"))->IsEnabledForDB = true;
    for (; !rs->IsEOF() && !CancelRequested(); rs->MoveNext()) {
        const int32_t id = rs->FValueLng(QStringLiteral("Nutrient"), -1);
        // The test keeps ids that the catalogue lacks, and the -1 given for Null, away from Item2.
        if (catalogue->exists2(id))
            catalogue->Item2(id)->IsEnabledForDB = true;
    }
    rs->CloseRS();
    catalogue->Commit(TargetDB());
}

// ---- The 2010 release ------------------------------------------------------------------

ImportNuttabFrm::ImportNuttabFrm(QWidget* parent)
    : NuttabImport(QStringLiteral("ImportNuttabFrm"), QStringLiteral("Importing Nuttab..."), Nuttab2010Layout(), parent)
{
    SetNuttabSteps(QStringLiteral("CreateFoodsFolder"), [this] { CreateFoodsFolder(); });
}

void ImportNuttabFrm::Register()
{
    // Registers a maker, not a window: each call builds a new one, with no matching codes or
    // refusal left from an earlier import.
    DatabaseTools::NuttabImporterOpener::Set([] { return std::make_unique<ImportNuttabFrm>(); });
}

// Loads the matching table as well as checking it, so it has to run before any step or count that
// needs document ids. An empty text means there is nothing to refuse.
QString ImportNuttabFrm::SourceRefusal()
{
    LoadNuttabMatching();
    return m_refusal;
}

void ImportNuttabFrm::LoadNuttabMatching()
{
    DebugMod::Proc trace(31104006);
    // Both are emptied first, so a second source is judged without the codes or the refusal of the
    // one before.
    m_nuttab2006Codes.clear();
    m_refusal.clear();
    // Foods marked NEW are left out and so use their own id. Rows with a Null 2006 code drop out
    // as well, since a comparison with Null is not true.
    const auto rs = SourceDB().OpenRecordset(QStringLiteral("SELECT [Nuttab 2010] AS Nuttab2010, [Nuttab 2006] AS "
                                                            "Nuttab2006 from matchingfile WHERE [Nuttab 2006]<>'NEW'  "),
                                             DAOConst::dbOpenDynaset);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString id2010 = FieldText(*rs, QStringLiteral("Nuttab2010"));
        // A second row for the same food would replace the first code and move the food to another
        // document. The load stops there instead, with the codes only partly read, and the refusal
        // text is set.
        if (m_nuttab2006Codes.contains(id2010)) {
            m_refusal = QStringLiteral("The matching table of the source names the NUTTAB 2010 food \"") + id2010 +
                        QStringLiteral("\" twice.\n\nNothing was imported.");
            break;
        }
        m_nuttab2006Codes.insert(id2010, FieldText(*rs, QStringLiteral("Nuttab2006")));
    }
    rs->CloseRS();
}

// Empty for a food that has no 2006 code, which includes those marked NEW, as the load leaves them
// out.
QString ImportNuttabFrm::GetNuttab2006Code(const QString& foodId) const
{
    return m_nuttab2006Codes.value(foodId);
}

void ImportNuttabFrm::CreateFoodsFolder()
{
    DebugMod::Proc trace(31104007);
    // Adds the folder only when it is absent, so importing again does not make a second one.
    if (!TargetDB().FolderExists(kFoodsFolder))
        TargetDB().FolderAddNew2(kFoodsFolder);
}

// ---- The 2006 layout -------------------------------------------------------------------

ImportFeedingGuideFrm::ImportFeedingGuideFrm(QWidget* parent)
    : NuttabImport(QStringLiteral("ImportFeedingGuideFrm"), QStringLiteral("Import Feeding Guide"), Nuttab2006Layout(), parent)
{
    SetNuttabSteps(QStringLiteral("CopyFolders"), [this] { CopyFolders(); });
}

void ImportFeedingGuideFrm::Register()
{
    DatabaseTools::FeedingGuideImporterOpener::Set([] { return std::make_unique<ImportFeedingGuideFrm>(); });
}

// Writes the source's folders under their own ids. This comes first because ImportFoodDocuments
// finds the foods folder by its name.
void ImportFeedingGuideFrm::CopyFolders()
{
    DebugMod::Proc trace(31105001);
    const auto source = SourceDB().OpenRecordset(QStringLiteral("SELECT ID,Name  FROM Folders;"),
                                                 DAOConst::dbOpenDynaset);
    for (; !source->IsEOF(); source->MoveNext()) {
        WriteFolder(source->FValueLng(QStringLiteral("ID"), -1), FieldText(*source, QStringLiteral("Name")));
        // Only asks for a repaint; the window is drawn when events are next handled.
        update();
    }
    source->CloseRS();
}
