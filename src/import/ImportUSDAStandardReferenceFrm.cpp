/*
 * Writes a USDA food release into the target's foods folder in four steps: documents, nutrient
 * values, measures, and the choice of enabled nutrients. The release is first held in m_rows,
 * handed over by ImportRelease or read from the source by SourceRefusal, and the steps work from
 * those rows. The documents step settles which document id each NDB number gets, and the value and
 * measure steps look it up through DocumentId, so the order of the steps matters. Each of the
 * first three steps writes in a transaction of its own. Forms with other steps can use the helpers
 * that read the source tables directly.
 */
#include "import/ImportUSDAStandardReferenceFrm.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/BatchedInsert.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "import/DocumentOrigins.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "core/WorkBeside.h"
#include "db/TextOrder.h"
#include "nutrition/Measures.h"
#include "nutrition/Nutrients.h"
#include "nutrition/Sr28Release.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QString kUsdaModule = QStringLiteral("ImportUSDAStandardReferenceFrm");
// FormatAt puts a number in place of the @, giving "Deleted_Foods_1", "Deleted_Foods_2" and so on.
// The prefix below must stay the start of this text, since DocumentsAtRisk knows these folders by
// it.
const QString kDeletedFoodsFolder = QStringLiteral("Deleted_Foods_@");
const QString kDeletedFoodsPrefix = QStringLiteral("Deleted_Foods_");
// The end message names this many of the foods moved aside, then counts
// the rest.
constexpr int32_t kMovedAsideNamed = 20;
// The reasons counted in the end message.
const QString kFoodListedTwice = QStringLiteral("Foods the release lists twice");
const QString kValueOfUnlistedFood = QStringLiteral("Values of foods the release does not list");
// Draws of a new id allowed for one food, each a new random id.
constexpr int kMaxFoodIdDraws = 100;
// The rows of the target's documents a step reads or moves between two
// pauses in which the windows paint.
constexpr size_t kRowsPerStep = 1024;

// What each step takes: a time of its own (its reads of the target before
// the first row) and a time a row of the release it handles, measured on
// the whole release (8,789 foods, 679,045 values: documents 141 ms, values
// 776 ms, measures 76 ms, the nutrients enabled 10 ms) and on the sample of
// 108 foods (10, 23, 3 and 10 ms); the documents step reads every document
// of the target and moves aside the foods the release does not have: 0.95
// to 1.23 s in all on a target of 112,038 documents, 64,260 of them foods,
// the move 0.8 to 1.1 s of it.
struct StepCost {
    // Both are seconds. For the values of the whole release, Of gives 0.010 + 679,045 x 1.13e-6,
    // about 0.78 s.
    double once;
    double perRow;
    double Of(size_t rows) const { return once + perRow * double(rows); }
};
constexpr StepCost kDocumentsCost{0.008, 15.0e-6};
constexpr double kDocumentsSecondsPerTargetDocument = 7.5e-6;
constexpr StepCost kValuesCost{0.010, 1.13e-6};
// The measures step handles the release's foods one by one.
constexpr StepCost kMeasuresCost{0.002, 8.4e-6};
constexpr double kEnablingSeconds = 0.010;

// The text of a release's NDB number.
QString NdbNumber(int32_t id) { return QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0')); }

}  // namespace

// One row for each food and measure name. The aliases are part of the contract: ReadFoodId reads
// "ID", ReadMeasureWeight reads "Amt" and "EPWeight".
const QString ImportUSDAStandardReferenceFrm::kWeightQuery = QStringLiteral(
    "SELECT NDB_No AS ID, Msre_Desc AS Measure, First(Amount) AS Amt, First(Gm_Wgt) AS EPWeight FROM Weight "
    "GROUP BY NDB_No, Msre_Desc;");
const QString ImportUSDAStandardReferenceFrm::kNeitherVolumeNorWeight =
    QStringLiteral("Measures that are household measures of neither a volume nor a weight");
const QString ImportUSDAStandardReferenceFrm::kFoodOfATemplatesId =
    QStringLiteral("Foods and values whose NDB number is the id of one of the database's templates");

// The routine names given here are the ones ExpectedStepSeconds compares, so a renamed step would
// silently get the time of the last one. Documents come first because they fill m_docIds, and the
// values come before the enabled nutrients because they leave m_numbersMet for them.
ImportUSDAStandardReferenceFrm::ImportUSDAStandardReferenceFrm(QWidget* parent)
    : ImportUSDAStandardReferenceFrm(kUsdaModule, QStringLiteral("Import USDA SR Database..."), parent)
{
    m_ownSteps = true;
    SetSteps({
        {QStringLiteral("Importing documents"), QStringLiteral("ImportFoodDocuments"), [this] { ImportFoodDocuments(); }},
        {QStringLiteral("Importing nutrient profiles"), QStringLiteral("ImportNutrientProfiles"),
         [this] { ImportNutrientProfiles(); }},
        {QStringLiteral("Importing measures"), QStringLiteral("ImportMeasures"), [this] { ImportMeasures(); }},
        {QStringLiteral("Update enabled nutrients"), QStringLiteral("UpdateEnabledNutrients"),
         [this] { UpdateEnabledNutrients(); }},
    });
}

// For forms that bring steps of their own: m_ownSteps is not set here, and without it
// SourceRefusal reads no rows, while EndMessage and DocumentsAtRisk take their general branches.
ImportUSDAStandardReferenceFrm::ImportUSDAStandardReferenceFrm(const QString& moduleName, const QString& caption,
                                                               QWidget* parent)
    : CompositionImportFrm(moduleName, caption, parent)
{
}

void ImportUSDAStandardReferenceFrm::Register()
{
    // Each call of the opener makes a new form, so the rows and document ids of one import do not
    // reach the next.
    DatabaseTools::USDAImporterOpener::Set([] { return std::make_unique<ImportUSDAStandardReferenceFrm>(); });
}

// Setting m_rows before Import is what lets the run do without a source database: SourceTables
// then asks for no tables and SourceRefusal returns at once.
void ImportUSDAStandardReferenceFrm::ImportRelease(QWidget* owner, DBClass& db,
                                                   std::shared_ptr<const Sr28::ImportRows> rows)
{
    m_rows = std::move(rows);
    Import(owner, db, nullptr);
}

double ImportUSDAStandardReferenceFrm::StepSeconds(const Step& step) const
{
    // Until the rows are there, their counts are unknown and the base class's estimate has to do.
    if (!m_rows)
        return CompositionImportFrm::StepSeconds(step);
    return ExpectedStepSeconds(step.routine, {m_rows->foods.size(), m_rows->values.size(), m_targetDocuments});
}

// For the documents step with 8,789 foods and a target of 112,038 documents: 0.008 + 8,789 x 15e-6
// + 112,038 x 7.5e-6, about 0.98 s. A negative document count is taken as 0. Any routine not named
// here gets the time of enabling the nutrients.
double ImportUSDAStandardReferenceFrm::ExpectedStepSeconds(const QString& routine, const Sizes& sizes)
{
    if (routine == QLatin1String("ImportFoodDocuments"))
        return kDocumentsCost.Of(sizes.foods) +
               kDocumentsSecondsPerTargetDocument * static_cast<double>(std::max<qint64>(sizes.targetDocuments, 0));
    if (routine == QLatin1String("ImportNutrientProfiles"))
        return kValuesCost.Of(sizes.values);
    if (routine == QLatin1String("ImportMeasures"))
        return kMeasuresCost.Of(sizes.foods);
    return kEnablingSeconds;
}

QStringList ImportUSDAStandardReferenceFrm::SourceTables() const
{
    if (m_rows)
        return {};
    return {QStringLiteral("NUTR_DEF"), QStringLiteral("FOOD_DES"), QStringLiteral("NUT_DATA"), QStringLiteral("Weight")};
}

// An empty text lets the import go on. On that path this method also has a lasting effect: it
// reads the whole release into m_rows, so a release that cannot be read is refused before a step
// has written anything.
QString ImportUSDAStandardReferenceFrm::SourceRefusal()
{
    if (!m_ownSteps || m_rows)
        return QString();
    // Every column the rows are read from, checked first: the engine takes
    // a name it does not know for a parameter.
    static const QList<QPair<QString, QStringList>> columns{
        {QStringLiteral("NUTR_DEF"), {QStringLiteral("Nutr_No"), QStringLiteral("Units")}},
        {QStringLiteral("FOOD_DES"), {QStringLiteral("NDB_No"), QStringLiteral("Long_Desc")}},
        {QStringLiteral("NUT_DATA"), {QStringLiteral("NDB_No"), QStringLiteral("Nutr_No"), QStringLiteral("Nutr_Val")}},
        {QStringLiteral("Weight"),
         {QStringLiteral("NDB_No"), QStringLiteral("Msre_Desc"), QStringLiteral("Amount"), QStringLiteral("Gm_Wgt")}}};
    for (const auto& [table, names] : columns) {
        const MyFields fields = SourceDB().TableDefs().Item(table).Fields();
        for (const QString& name : names)
            if (!fields.Exists(name))
                return QStringLiteral("The release ") + GlobalX::GetFileTitle(SourceDB().name()) +
                       QStringLiteral(" cannot be read: its table ") + table + QStringLiteral(" has no column ") +
                       name + QStringLiteral(".\r\n\r\nNothing was imported.");
    }
    std::shared_ptr<Sr28::ImportRows> rows;
    // Reading and checking run under one trap, so an error from either becomes part of the
    // refusal's text. SourceTables still returns the four names here because m_rows is not yet
    // set; setting it earlier would hand CheckWhole an empty list.
    if (!Err::Trap([&] {
            rows = RowsOfSource(SourceDB());
            Sr28::CheckWhole(*rows, {}, {}, SourceTables());
        }))
        return QStringLiteral("The release ") + GlobalX::GetFileTitle(SourceDB().name()) +
               QStringLiteral(" cannot be read: ") + Err::Current().description +
               QStringLiteral("\r\n\r\nNothing was imported.");
    m_rows = rows;
    return QString();
}

// Reads the four tables into memory, each in one pass and by field position, so the order of every
// SELECT must match the FieldValue numbers below it. A food number that does not read as a whole
// number, or is negative, leaves its row out; blanks around it do no harm, and " 01001" becomes
// 1001.
std::shared_ptr<Sr28::ImportRows> ImportUSDAStandardReferenceFrm::RowsOfSource(MyDatabase& source)
{
    auto rows = std::make_shared<Sr28::ImportRows>();
    rows->name = GlobalX::GetFileTitle(source.name());
    bool ok = false;
    const auto whole = [&ok](const QVariant& value) {
        const int32_t number = value.isNull() ? 0 : value.toString().trimmed().toInt(&ok);
        ok = ok && number >= 0;
        return number;
    };
    // The nutrients' names only name them in the notes: a release without
    // them imports the same.
    const bool named = source.TableDefs().Item(QStringLiteral("NUTR_DEF")).Fields().Exists(QStringLiteral("NutrDesc"));
    const auto units = source.OpenRecordset(named ? QStringLiteral("SELECT Nutr_No, Units, NutrDesc FROM NUTR_DEF")
                                                  : QStringLiteral("SELECT Nutr_No, Units FROM NUTR_DEF"),
                                            DAOConst::dbOpenSnapshot);
    for (; !units->IsEOF(); units->MoveNext()) {
        const int32_t number = whole(units->FieldValue(0));
        if (ok) {
            rows->units.insert(number, units->FieldValue(1).toString().trimmed());
            if (named)
                rows->names.insert(number, units->FieldValue(2).toString().trimmed());
        }
    }
    units->CloseRS();
    const auto foods = source.OpenRecordset(
        QStringLiteral("SELECT NDB_No, Long_Desc FROM FOOD_DES"), DAOConst::dbOpenSnapshot);
    for (; !foods->IsEOF(); foods->MoveNext()) {
        const int32_t id = whole(foods->FieldValue(0));
        if (ok)
            rows->foods.push_back({id, foods->FieldValue(1).toString()});
    }
    foods->CloseRS();
    const auto values = source.OpenRecordset(QStringLiteral("SELECT NDB_No, Nutr_No, Nutr_Val FROM NUT_DATA"),
                                             DAOConst::dbOpenSnapshot);
    for (; !values->IsEOF(); values->MoveNext()) {
        Sr28::ImportRows::Value value;
        value.food = whole(values->FieldValue(0));
        if (!ok)
            continue;
        value.number = whole(values->FieldValue(1));
        const QVariant amount = values->FieldValue(2);
        value.known = !amount.isNull();
        value.value = amount.toDouble();
        if (ok)
            rows->values.push_back(value);
    }
    values->CloseRS();
    const auto weights = source.OpenRecordset(
        QStringLiteral("SELECT NDB_No, Msre_Desc, Amount, Gm_Wgt FROM Weight"), DAOConst::dbOpenSnapshot);
    for (; !weights->IsEOF(); weights->MoveNext()) {
        Sr28::ImportRows::Weight weight;
        weight.food = whole(weights->FieldValue(0));
        if (!ok)
            continue;
        weight.measure = weights->FieldValue(1).toString();
        weight.hasAmount = !weights->FieldValue(2).isNull();
        weight.amount = weights->FieldValue(2).toDouble();
        weight.hasGrams = !weights->FieldValue(3).isNull();
        weight.grams = weights->FieldValue(3).toDouble();
        rows->weights.push_back(weight);
    }
    weights->CloseRS();
    return rows;
}

QString ImportUSDAStandardReferenceFrm::EndMessage() const
{
    if (!m_ownSteps || !m_rows)
        return CompositionImportFrm::EndMessage();
    return QStringLiteral("Finished importing from ") + m_rows->name + QLatin1Char('.');
}

// Gives the name each food is stored under, by NDB number. Names are tidied, then cut to
// fieldSize; where two foods end up with the same name, the cut ones get their number at the end.
// With a size of 100, food 1001 gets " (01001)", 8 characters, after at most 92 of its name.
// cutCount counts foods, not cuts.
QHash<int32_t, QString> ImportUSDAStandardReferenceFrm::StoredNames(const Sr28::ImportRows& rows, int fieldSize,
                                                                    int32_t& cutCount)
{
    QHash<int32_t, QString> names;
    QHash<QString, QList<int32_t>> byName;  // lower case: the database compares names so
    QSet<int32_t> cut;
    for (const Sr28::ImportRows::Food& food : rows.foods) {
        QString name = TidyName(food.name).trimmed();
        if (name.size() > fieldSize) {
            // Trimmed again, since the cut can fall just after a word and leave a blank at the
            // end.
            name = name.left(fieldSize).trimmed();
            cut.insert(food.id);
        }
        names.insert(food.id, name);
        byName[name.toLower()] << food.id;
    }
    for (const QList<int32_t>& ids : std::as_const(byName)) {
        if (ids.size() < 2)
            continue;
        for (const int32_t id : ids) {
            // A name that was not cut stays as the release has it, even when another food shares
            // it: the suffix only repairs likenesses that cutting may have caused.
            if (!cut.contains(id))
                continue;
            const QString suffix = QStringLiteral(" (") + NdbNumber(id) + QLatin1Char(')');
            QString& name = names[id];
            name = name.left(fieldSize - suffix.size()).trimmed() + suffix;
        }
    }
    cutCount = static_cast<int32_t>(cut.size());
    return names;
}

QString ImportUSDAStandardReferenceFrm::MissingInTarget()
{
    return FoodTemplateMissing();
}

// Reads the source itself, for forms whose release is not held in m_rows. Ids that are no whole
// number are passed over without being counted.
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

// Counts the documents the import would move or replace. The first branch also collects their
// names in m_atRisk and counts the target's documents in m_targetDocuments, which StepSeconds and
// MoveFolderDocuments use for their estimates.
int32_t ImportUSDAStandardReferenceFrm::DocumentsAtRisk()
{
    if (m_ownSteps && m_rows) {
        // Every document the run moves or takes over that is not one of its
        // own earlier imports.
        const int32_t foodsFolder = TargetDB().FolderIdFromName(kFoodsFolder);
        QSet<int32_t> release;
        for (const Sr28::ImportRows::Food& food : m_rows->foods)
            release.insert(food.id);
        const QHash<int32_t, QString> own =
            DocumentOrigins::Documents(*TargetDB().DB(), DocumentOrigins::kUsdaStandardReference);
        // A template is never replaced: the food of its id takes another.
        const QSet<int32_t> templates = TemplateIds();
        // Read in the table's order, in steps between which the windows
        // paint (a database may hold a hundred thousand foods), then in name
        // order as the engine would sort them.
        const auto rs = TargetDB().DB()->OpenRecordset(QStringLiteral("SELECT ID, FolderID, Name FROM Documents"),
                                                       DAOConst::dbOpenSnapshot);
        std::vector<QVariant> names;
        WorkBeside::Steps steps;
        m_targetDocuments = 0;
        for (int32_t row = 1; !rs->IsEOF(); rs->MoveNext(), ++row) {
            ++m_targetDocuments;
            const int32_t id = rs->FValueLng(QStringLiteral("ID"), 0);
            const int32_t folder = rs->FValueLng(QStringLiteral("FolderID"), 0);
            // Without a foods folder, Prepare gathers the documents of every user folder into a
            // new one, so all of them count as moved. With one, only its own documents can be
            // moved aside.
            const bool moves = foodsFolder == -1 ? folder >= kFirstUserFolderId : folder == foodsFolder;
            // A release number that is a template's id replaces nothing, because PlaceFoods gives
            // that food another id.
            const bool replaced = release.contains(id) && !templates.contains(id);
            if ((moves || replaced) && !own.contains(id))
                names.push_back(rs->FValue(QStringLiteral("Name")));
            if (static_cast<size_t>(row) % kRowsPerStep == 0)
                steps.Done();
        }
        rs->CloseRS();
        // Emptied first, so that counting a second time does not list the names twice. The order
        // comes back as positions in names, which is left as it was read.
        m_atRisk.clear();
        for (const int32_t at : TextOrder::StableOrder(names))
            m_atRisk << (names[static_cast<size_t>(at)].isNull() ? QString() : names[static_cast<size_t>(at)].toString());
        return static_cast<int32_t>(m_atRisk.size());
    }
    // The general branch, for forms without rows of their own: it reads the food ids from the
    // source and gives only a count.
    const bool foodsMissing = TargetDB().FolderIdFromName(kFoodsFolder) == -1;
    const QSet<int32_t> foods = SourceFoodIds();
    const auto rs = TargetDB().DB()->OpenRecordset(
        QStringLiteral("SELECT d.ID, d.FolderID, f.Name FROM Documents AS d LEFT JOIN Folders AS f "
                       "ON d.FolderID = f.ID"),
        DAOConst::dbOpenSnapshot);
    int32_t count = 0;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString folder = FieldText(*rs, QStringLiteral("Name"));
        // Documents in the foods folder, or in one of the folders for foods moved aside, are not
        // counted here even when the release has their id.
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
    return QStringLiteral("move into a folder \"Deleted_Foods_\" or replace with a food of the release of the same "
                          "id, and that are not its own earlier imports");
}

// Makes sure the foods folder exists before the steps look it up. When it is missing, the
// documents of all user folders are moved into a new one and the emptied folders are removed, in
// one transaction, so a failure leaves the folders as they were. A target that already has the
// folder is not touched.
void ImportUSDAStandardReferenceFrm::Prepare()
{
    DebugMod::Proc trace(31102001);
    if (TargetDB().FolderIdFromName(kFoodsFolder) != -1)
        return;
    InTransaction([this] {
        const int32_t foods = TargetDB().FolderAddNew2(kFoodsFolder);
        // Must come before the deletion below, which takes only folders that no document is in.
        TargetDB().DB()->Execute(QStringLiteral("UPDATE Documents SET FolderID=? WHERE FolderID>=?"),
                                 {foods, kFirstUserFolderId}, DAOConst::dbFailOnError);
        // The new folder is spared by its id, since it is empty itself when there were no
        // documents to move. The IS NOT NULL matters: with a single Null in the list, NOT IN would
        // be true for no folder and nothing would be deleted.
        TargetDB().DB()->Execute(QStringLiteral("DELETE FROM Folders WHERE ID>=? AND ID<>? AND ID NOT IN "
                                                "(SELECT FolderID FROM Documents WHERE FolderID IS NOT NULL)"),
                                 {kFirstUserFolderId, foods}, DAOConst::dbFailOnError);
    });
}

// The recordset must give the NDB number under the name "ID", as the queries here do with an
// alias.
bool ImportUSDAStandardReferenceFrm::ReadFoodId(MyRecordset& source, int32_t& id)
{
    return ReadFoodId(source.FValue(QStringLiteral("ID")), id);
}

// Returns true only for a whole number of 0 or more. Null, other text and negative numbers are
// counted as skipped, so the caller only has to leave the row.
bool ImportUSDAStandardReferenceFrm::ReadFoodId(const QVariant& number, int32_t& id)
{
    bool ok = false;
    id = number.isNull() ? 0 : number.toString().trimmed().toInt(&ok);
    if (!ok || id < 0)
        Skip(QStringLiteral("Rows whose NDB number is no whole number"));
    return ok && id >= 0;
}

// Takes the number as a table holds it, often as text. Null or text that is no number gives no
// nutrient.
NutrientRef ImportUSDAStandardReferenceFrm::NutrientOfNumber(const QVariant& number, const Nutrients& catalogue)
{
    bool ok = false;
    const int value = number.isNull() ? 0 : number.toString().trimmed().toInt(&ok);
    return ok ? NutrientOfNumber(value, catalogue) : nullptr;
}

NutrientRef ImportUSDAStandardReferenceFrm::NutrientOfNumber(int32_t number, const Nutrients& catalogue)
{
    // Checked before the cast to 16 bits, which would turn a number too large into another one:
    // 65,744 would become 208 and find the wrong nutrient.
    if (number <= 0 || number > INT16_MAX)
        return nullptr;
    return catalogue.NutrienFromUSDANutrientNumber(static_cast<int16_t>(number));
}

// Gives the weight of one unit of the measure: an amount of 0.5 that weighs 121 g gives 242 g.
// When it returns false, weight is unchanged and the row has been counted as skipped.
bool ImportUSDAStandardReferenceFrm::ReadMeasureWeight(MyRecordset& source, float& weight)
{
    const QVariant amount = source.FValue(QStringLiteral("Amt"));
    const QVariant grams = source.FValue(QStringLiteral("EPWeight"));
    const float amt = amount.isNull() ? 0.0f : amount.toFloat();
    // Written as "not greater than" so that an amount that is not a number is refused as well as
    // zero and negative ones; it also keeps the division below from dividing by zero.
    if (!(amt > 0.0f) || grams.isNull()) {
        Skip(QStringLiteral("Measures without an amount or a weight"));
        return false;
    }
    weight = grams.toFloat() / amt;
    return true;
}

// Moves every document of one folder to another in runs of at most 1,024 ids and shows the
// progress. It opens no transaction; ImportFoodDocuments, through MoveAsideFoodsNotInRelease,
// calls it inside its own.
void ImportUSDAStandardReferenceFrm::MoveFolderDocuments(int32_t from, int32_t to)
{
    // A run of ids a statement, between which the windows paint: the
    // folder may hold a hundred thousand documents.
    std::vector<int32_t> ids;
    {
        const auto rs = TargetDB().DB()->OpenRecordset(QStringLiteral("SELECT ID FROM Documents WHERE FolderID=?"),
                                                       DAOConst::dbOpenSnapshot, false, {from});
        for (; !rs->IsEOF(); rs->MoveNext())
            ids.push_back(rs->FieldValue(0).toInt());
        rs->CloseRS();
    }
    // The runs below are ranges from a first to a last id, so they cover each document once only
    // if the ids are in rising order.
    std::sort(ids.begin(), ids.end());
    WorkBeside::Steps steps;
    // The move takes its share of the bar's part of the step by the time it
    // is expected to take beside the release's documents' rows after it (a
    // target of a hundred thousand documents takes longer to move than the
    // release to write); half of it when the sizes are not known.
    double share = 0.5;
    // With 112,038 documents in the target and 8,789 foods in the release, the move is put at 0.84
    // s and the writing at 0.14 s, so the move takes about 0.86 of the step's part of the bar.
    if (m_rows && m_targetDocuments > 0) {
        const double move = kDocumentsSecondsPerTargetDocument * static_cast<double>(m_targetDocuments);
        share = move / (move + kDocumentsCost.Of(m_rows->foods.size()));
    }
    BeginRows(static_cast<int32_t>(ids.size()), share);
    // 2,500 ids make three runs, of 1,024, 1,024 and 452. Documents of other folders may have ids
    // within a run, which is why the statement tests the folder too.
    for (size_t first = 0; first < ids.size(); first += kRowsPerStep) {
        const size_t last = std::min(ids.size(), first + kRowsPerStep) - 1;
        // By the run of ids the primary key reaches at once ("+ 0" keeps
        // the folder's index, which holds the whole folder, out of it).
        TargetDB().DB()->Execute(
            QStringLiteral("UPDATE Documents SET FolderId=? WHERE ID BETWEEN ? AND ? AND FolderID + 0 = ?"),
            {to, ids[first], ids[last], from}, DAOConst::dbFailOnError);
        ShowRows(static_cast<int32_t>(last + 1));
        steps.Done();
    }
    EndRows();
}

// The whole folder moves and the release's foods are written back into
// "Foods" after it, so what stays in the new folder is what the release no
// longer has. A run that leaves nothing there makes no folder.
void ImportUSDAStandardReferenceFrm::MoveAsideFoodsNotInRelease(int32_t foods)
{
    // Holds document ids, not NDB numbers, because a food may be stored under an id of its own.
    // PlaceFoods must therefore have run, or such a food would be taken for one the release has
    // dropped.
    QSet<int32_t> kept;
    for (const Sr28::ImportRows::Food& food : m_rows->foods)
        kept.insert(DocumentId(food.id));
    // The names of the foods that stay moved aside, for the end message.
    QStringList left;
    int32_t leftCount = 0;
    {
        const auto rs = TargetDB().DB()->OpenRecordset(
            QStringLiteral("SELECT ID, Name FROM Documents WHERE FolderID=? ORDER BY Name"), DAOConst::dbOpenSnapshot,
            false, {foods});
        for (; !rs->IsEOF(); rs->MoveNext()) {
            if (kept.contains(rs->FieldValue(0).toInt()))
                continue;
            // Every food left is counted, but only the first 20 by name are kept for the message:
            // 23 foods give 20 names and " and 3 more".
            if (++leftCount <= kMovedAsideNamed)
                left << rs->FieldValue(1).toString();
        }
        rs->CloseRS();
    }
    if (leftCount == 0)
        return;
    // Takes the lowest number with no folder yet, so foods moved aside by an earlier import stay
    // in a folder of their own.
    int n = 1;
    while (TargetDB().FolderIdFromName(GlobalX::FormatAt(kDeletedFoodsFolder, n)) != -1)
        ++n;
    const QString folder = GlobalX::FormatAt(kDeletedFoodsFolder, n);
    const int32_t deleted = TargetDB().FolderAddNew2(folder);
    MoveFolderDocuments(foods, deleted);
    QString named = left.join(QStringLiteral(", "));
    if (leftCount > kMovedAsideNamed)
        named += GlobalX::FormatAt(QStringLiteral(" and @ more"), leftCount - kMovedAsideNamed);
    Note(GlobalX::FormatAt(QStringLiteral("Foods the release no longer has, moved into the folder \"@\": @."), folder,
                           named));
}

// Brings the foods folder in line with the release: foods it no longer has are moved aside,
// documents that exist under a food's id are overwritten, and the rest are added. All of it, the
// marks of origin included, is one transaction.
void ImportUSDAStandardReferenceFrm::ImportFoodDocuments()
{
    DebugMod::Proc trace(31102002);
    InTransaction([this] {
        MyDatabase& db = *TargetDB().DB();
        const int32_t templateId = TemplateIdByName(kFoodTemplate);
        const int32_t foods = TargetDB().FolderIdFromName(kFoodsFolder);
        // The size of a name comes from the target's own table; 100 stands in when the field
        // reports none.
        const int fieldSize = db.TableDefs().Item(QStringLiteral("Documents")).Fields().Item(QStringLiteral("Name")).Size();
        int32_t cut = 0;
        const QHash<int32_t, QString> names = StoredNames(*m_rows, fieldSize > 0 ? fieldSize : 100, cut);
        if (cut > 0)
            Note(GlobalX::FormatAt(QStringLiteral("Names longer than the @ characters of a name: @ cut; a cut name "
                                                  "that would equal another food's ends with its NDB number."),
                                   fieldSize, cut));
        // First of the writing calls, since the move after it, and everything that goes through
        // DocumentId, depends on the ids settled here.
        PlaceFoods();
        MoveAsideFoodsNotInRelease(foods);
        // Covers the documents of all folders, not just the foods folder: a food that was just
        // moved aside, or that lies in another folder, is found by its id and brought back by the
        // update below.
        const QSet<int32_t> existing = TargetIds(QStringLiteral("SELECT ID FROM Documents"));
        const QHash<int32_t, QString> marked =
            DocumentOrigins::Documents(db, DocumentOrigins::kUsdaStandardReference);
        // The values given to Add further down must follow this order. The update there has an
        // order of its own, with the volume before the yield and serve types.
        BatchedInsert added(db, QStringLiteral("Documents"),
                            {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("FolderID"),
                             QStringLiteral("BasedOnTemplateID"), QStringLiteral("Icon"), QStringLiteral("DocType"),
                             QStringLiteral("YieldType"), QStringLiteral("ServeType"), QStringLiteral("VolumeML"),
                             QStringLiteral("VolumeG")});
        // The release's weight of a cup, a fluid ounce or a tablespoon of a
        // food gives its density, by which millilitres and litres resolve.
        const QHash<int32_t, Sr28::ReferenceVolume> volumes = Sr28::ReferenceVolumes(m_rows->weights);
        QSet<int32_t> written;
        QHash<int32_t, QString> newMarks;
        const QString percent = QStringLiteral("Percent");
        const QString numServes = QStringLiteral("NumServes");
        ForEachItem(static_cast<int32_t>(m_rows->foods.size()), [&](int32_t row) {
            const int32_t number = m_rows->foods[row].id;
            // A second row with the same number would make a second insert with the same id, as
            // existing was read before the loop and does not know the new documents.
            if (written.contains(number)) {
                Skip(kFoodListedTwice);
                return;
            }
            written.insert(number);
            const QString& name = names[number];
            const int32_t id = DocumentId(number);
            const Sr28::ReferenceVolume volume = volumes.value(number);
            // Null, not 0, when the release gives no volume to weigh the food by; on an update
            // this also clears a density the document had before.
            const QVariant millilitres = volume.IsKnown() ? QVariant(static_cast<float>(volume.millilitres)) : QVariant();
            const QVariant grams = volume.IsKnown() ? QVariant(static_cast<float>(volume.grams)) : QVariant();
            // The update also empties YieldValue, ServeValue and CObj, which the insert does not
            // give, so nothing of the former document stays in them.
            if (existing.contains(id))
                db.Execute(QStringLiteral("UPDATE Documents SET Name=?, FolderID=?, BasedOnTemplateID=?, Icon=?, "
                                          "DocType=?, VolumeML=?, VolumeG=?, YieldValue=Null, ServeValue=Null, "
                                          "CObj=Null, YieldType=?, ServeType=? WHERE ID=?"),
                           {name, foods, templateId, kFoodIcon, kFoodDocType, millilitres, grams, percent, numServes,
                            id},
                           DAOConst::dbFailOnError);
            else
                added.Add({id, name, foods, templateId, kFoodIcon, kFoodDocType, percent, numServes, millilitres,
                           grams});
            // Only a missing or different mark is written, so importing the same release again
            // adds none. The mark is the number in five digits, "01001" for 1001, and PlaceFoods
            // looks documents up by the same text.
            if (marked.value(id) != NdbNumber(number))
                newMarks.insert(id, NdbNumber(number));
        });
        // Writes the rows the batch still holds before the marks that refer to their documents.
        added.Flush();
        DocumentOrigins::MarkAll(db, newMarks, DocumentOrigins::kUsdaStandardReference);
    });
}

// Decides the document id of each food and records in m_docIds just those that differ from the NDB
// number. A food differs when an earlier import stored it under another id that is still fit to
// use, or when its number is a template's id and a new one has to be drawn.
void ImportUSDAStandardReferenceFrm::PlaceFoods()
{
    m_docIds.clear();
    MyDatabase& db = *TargetDB().DB();
    const QSet<int32_t> templates = TemplateIds();
    const QHash<QString, int32_t> earlier =
        DocumentOrigins::DocumentsByKey(db, DocumentOrigins::kUsdaStandardReference);
    QSet<int32_t> numbers;
    for (const Sr28::ImportRows::Food& food : m_rows->foods)
        numbers.insert(food.id);
    // Starts with all of the release's numbers, so that a drawn id cannot be one that a food
    // further down the list will use.
    QSet<int32_t> taken = numbers;
    QStringList moved;
    for (const Sr28::ImportRows::Food& food : m_rows->foods) {
        if (m_docIds.contains(food.id))
            continue;
        // An id of its own that an earlier import gave the food stays its
        // id, unless it has since become a template's or another food's.
        const auto mark = earlier.constFind(NdbNumber(food.id));
        if (mark != earlier.constEnd() && *mark != food.id && !templates.contains(*mark) && !numbers.contains(*mark)) {
            m_docIds.insert(food.id, *mark);
            taken.insert(*mark);
            continue;
        }
        if (!templates.contains(food.id))
            continue;
        int redraws = 0;
        int32_t id = GlobalX::NewRandomId();
        // Two tests are needed: DocExists knows the documents already stored, while taken knows
        // the ids given out in this run, whose documents are not written yet.
        while (taken.contains(id) || TargetDB().DocExists(id)) {
            // The hundredth clash for one food fails the check, so the loop cannot run without
            // end.
            WER::Assert(++redraws < kMaxFoodIdDraws, QStringLiteral("IUS4471201"));
            id = GlobalX::NewRandomId();
        }
        m_docIds.insert(food.id, id);
        taken.insert(id);
        moved << NdbNumber(food.id);
    }
    if (!moved.isEmpty())
        Note(GlobalX::FormatAt(QStringLiteral("Foods whose NDB number is the id of one of the database's templates, "
                                              "which stay as they are: @ stored under ids of their own (numbers @)."),
                               moved.size(), moved.join(QStringLiteral(", "))));
}

// A food without an entry in m_docIds is stored under its NDB number. Whatever writes a food's
// rows must go through here; the bare number could be a template's id.
int32_t ImportUSDAStandardReferenceFrm::DocumentId(int32_t number) const
{
    return m_docIds.value(number, number);
}

// Writes the foods straight from the source tables, one by one, for forms with steps of their own.
// folderOf chooses the folder from the current source row, and -1 leaves the food out. Unlike
// ImportFoodDocuments it moves nothing aside.
void ImportUSDAStandardReferenceFrm::WriteFoodDocuments(int32_t templateId,
                                                        const std::function<int32_t(MyRecordset&)>& folderOf)
{
    const auto source = SourceDB().OpenRecordset(
        QStringLiteral("SELECT NDB_No AS ID, FdGrp_Cd AS FolderID, Long_Desc AS DocName FROM FOOD_DES"),
        DAOConst::dbOpenDynaset);
    const auto documents = OpenDocumentsTable();
    const QSet<int32_t> templates = TemplateIds();
    ForEachRow(*source, [&] {
        int32_t id = 0;
        if (!ReadFoodId(*source, id))
            return;
        // Here such a food is left out and counted, not stored under another id, so that the
        // template is not overwritten.
        if (templates.contains(id)) {
            Skip(kFoodOfATemplatesId);
            return;
        }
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

// Finds the catalogue's entry for a USDA number and the factor from the release's unit to the
// entry's unit. An empty entry means the catalogue does not carry the number; a factor of 0 means
// no conversion exists. The caller must test both before it uses the factor.
ImportUSDAStandardReferenceFrm::ValueTarget ImportUSDAStandardReferenceFrm::TargetOfNumber(int32_t number,
                                                                                          const Nutrients& catalogue) const
{
    ValueTarget target;
    target.entry = NutrientOfNumber(number, catalogue);
    if (!target.entry)
        return target;
    target.releaseUnits = m_rows->units.value(number);
    target.factor = Sr28::EntryFactor(target.entry->USDANutrientComnversionFactor, target.entry->units,
                                      target.releaseUnits);
    return target;
}

// Clears the old nutrient values ahead of the new ones and returns the foods whose values it left
// in place. For those foods the caller must delete an old value just before it writes the new one.
QSet<int32_t> ImportUSDAStandardReferenceFrm::RemoveOldValues(int32_t foodsFolder)
{
    MyDatabase& db = *TargetDB().DB();
    QSet<int32_t> kept;
    for (const int32_t number : m_rows->foodsOfBadRows)
        kept.insert(DocumentId(number));
    // A value row left out whose food cannot be told may be any food's:
    // every food keeps each old value the release gives no new one for.
    if (m_rows->HasUntiedRows(Sr28::ImportFiles()[2]))
        for (const Sr28::ImportRows::Food& food : m_rows->foods)
            kept.insert(DocumentId(food.id));
    // With no food to spare, one statement clears the whole folder, with no need to go through the
    // foods.
    if (kept.isEmpty()) {
        db.Execute(QStringLiteral("DELETE FROM DocNutrients WHERE ID IN (SELECT ID FROM Documents WHERE FolderID=?)"),
                   {foodsFolder}, DAOConst::dbFailOnError);
        return kept;
    }
    // A food a left-out row belongs to keeps each old value the release
    // gives no new one for.
    QList<int32_t> ids;
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT ID FROM Documents WHERE FolderID=?"),
                                     DAOConst::dbOpenSnapshot, false, {foodsFolder});
    for (; !rs->IsEOF(); rs->MoveNext())
        ids << rs->FieldValue(0).toInt();
    rs->CloseRS();
    for (const int32_t id : ids)
        if (!kept.contains(id))
            db.Execute(QStringLiteral("DELETE FROM DocNutrients WHERE Id=?"), {id}, DAOConst::dbFailOnError);
    return kept;
}

// Replaces the nutrient values of the release's foods. Each row passes three tests in turn: the
// food must be listed, the number must be in the catalogue, and its unit must be convertible. Rows
// that fail are counted and reported, and do not stop the import.
void ImportUSDAStandardReferenceFrm::ImportNutrientProfiles()
{
    DebugMod::Proc trace(31102003);
    const int32_t foods = TargetDB().FolderIdFromName(kFoodsFolder);
    const std::shared_ptr<Nutrients> catalogue = TargetDB().Nutrients();
    // Cleared at the start, so that a run which fails or is cancelled cannot leave an earlier
    // run's nutrients for the last step.
    m_numbersMet.reset();
    QSet<int32_t> met;
    InTransaction([&] {
        // The old values go in the same transaction as the new: a failure
        // leaves the foods with the values they had.
        const QSet<int32_t> kept = RemoveOldValues(foods);
        QSet<int32_t> listed;
        for (const Sr28::ImportRows::Food& food : m_rows->foods)
            listed.insert(food.id);
        // A release uses a few hundred nutrient numbers: each is looked up once.
        QHash<int32_t, ValueTarget> targets;
        // Ordered maps, so that the notes list the numbers in rising order.
        std::map<int32_t, int32_t> unknownNumbers;
        std::map<int32_t, int32_t> unconverted;
        int32_t unknownValues = 0;
        // The rows of one food usually follow each other, so the listed test is repeated only when
        // the food changes. RowsOfSource keeps no negative food number, so -1 makes the first row
        // look its food up.
        int32_t lastFood = -1;
        bool lastListed = false;
        ForEachItem(static_cast<int32_t>(m_rows->values.size()), [&](int32_t row) {
            const Sr28::ImportRows::Value& v = m_rows->values[row];
            // The look-up comes before the tests, so met also holds nutrients whose rows are then
            // left out. NutrientsOfTheRelease likewise goes by every value row when it has to work
            // the set out itself.
            auto target = targets.constFind(v.number);
            if (target == targets.constEnd()) {
                target = targets.insert(v.number, TargetOfNumber(v.number, *catalogue));
                if (target->entry)
                    met.insert(target->entry->ID);
            }
            if (v.food != lastFood) {
                lastFood = v.food;
                lastListed = listed.contains(v.food);
            }
            if (!lastListed) {
                Skip(kValueOfUnlistedFood);
                return;
            }
            if (!target->entry) {
                ++unknownNumbers[v.number];
                ++unknownValues;
                return;
            }
            // A value in a unit the catalogue's entry cannot be reached from
            // would be a wrong amount: it is left out and said.
            if (target->factor == 0.0) {
                ++unconverted[v.number];
                return;
            }
            // Converted in double precision, then held as a single, as the
            // sample database's values are.
            const float value = GlobalDBFunctions::AmountValue(v.known ? QVariant(v.value * target->factor) : QVariant());
            const int32_t id = DocumentId(v.food);
            // RemoveOldValues left this food's old values in place, so the one about to be
            // replaced has to go first. For all other foods the old values are already gone.
            if (kept.contains(id))
                TargetDB().DB()->Execute(QStringLiteral("DELETE FROM DocNutrients WHERE Id=? AND Nutrient=?"),
                                         {id, target->entry->ID}, DAOConst::dbFailOnError);
            InsertNutrientAmount(id, target->entry->ID, value);
        });
        if (unknownValues > 0) {
            // Each number with the name the release gives it: "257 Adjusted Protein".
            QStringList numbers;
            for (const auto& [number, count] : unknownNumbers) {
                const QString name = m_rows->names.value(number);
                numbers << (name.isEmpty() ? QString::number(number) : QString::number(number) + QLatin1Char(' ') + name);
            }
            Note(GlobalX::FormatAt(QStringLiteral("Values of USDA numbers the nutrient catalogue does not carry: @ "
                                                  "left out (numbers @)."),
                                   unknownValues, numbers.join(QStringLiteral(", "))));
        }
        for (const auto& [number, count] : unconverted) {
            const ValueTarget& target = targets[number];
            Note(GlobalX::FormatAt(QStringLiteral("Values of USDA number @ in @, which the nutrient catalogue holds "
                                                  "as @ in @, a unit no factor reaches from that one: @ left out."),
                                   number,
                                   target.releaseUnits.isEmpty() ? QStringLiteral("no unit NUTR_DEF gives")
                                                                 : target.releaseUnits,
                                   target.entry->name, target.entry->units, count));
        }
    });
    // After a cancel, met may cover only part of the rows, so it is not kept, and
    // NutrientsOfTheRelease then goes through the rows itself.
    if (!CancelRequested())
        m_numbersMet = met;
}

// Updates the food's measure of that name, or adds it when there is none, so that writing it twice
// leaves one row. The update also sets the name, which brings its capitals in line with the new
// spelling.
void ImportUSDAStandardReferenceFrm::WriteMeasure(int32_t id, const QString& name, float weight)
{
    MyDatabase& db = *TargetDB().DB();
    db.Execute(QStringLiteral("UPDATE DocMeasures SET Measure=?, EPWeight=?, Description=Null WHERE Id=? AND Measure=?"),
               {name, weight, id, name}, DAOConst::dbFailOnError);
    // Has to be read directly after the update, before another statement replaces the count.
    if (db.RecordsAffected() > 0)
        return;
    db.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (?, ?, ?)"), {id, name, weight},
               DAOConst::dbFailOnError);
}

// Gives, by NDB number, the measures each food is to have: the weight of one unit, under the
// lower-case form of the stored name. Names that NameMeasure takes for plain weights are dropped
// without a count, while unusable rows are counted as skipped.
QHash<int32_t, QHash<QString, ImportUSDAStandardReferenceFrm::ReleaseMeasure>>
ImportUSDAStandardReferenceFrm::ReleaseMeasures()
{
    const std::shared_ptr<Measures> measures = TargetDB().Measures();
    QHash<int32_t, QHash<QString, ReleaseMeasure>> wanted;
    // The first weight of each name of a food counts, names compared
    // without case as the database compares them.
    QSet<QPair<int32_t, QString>> seen;
    for (const Sr28::ImportRows::Weight& w : m_rows->weights) {
        const QPair<int32_t, QString> key(w.food, w.measure.toLower());
        if (seen.contains(key))
            continue;
        // Marked before the tests below, so the first row of a name decides even when it has no
        // amount; a later row of that name is not tried in its place.
        seen.insert(key);
        if (!w.hasAmount || !(w.amount > 0.0) || !w.hasGrams) {
            Skip(QStringLiteral("Measures without an amount or a weight"));
            continue;
        }
        const Sr28::MeasureName stored = Sr28::NameMeasure(*measures, w.measure);
        if (stored.kind == Sr28::MeasureName::Kind::Weight)
            continue;
        if (stored.kind == Sr28::MeasureName::Kind::Neither) {
            Skip(kNeitherVolumeNorWeight);
            continue;
        }
        // Both numbers are made single before the division, the same way ReadMeasureWeight does
        // it. UpdateFoodMeasures compares this weight exactly with the stored one, and a quotient
        // kept in double precision could differ from it each time.
        wanted[w.food].insert(stored.name.toLower(),
                              {stored.name, static_cast<float>(static_cast<float>(w.grams) / static_cast<float>(w.amount))});
    }
    return wanted;
}

// Changes only the rows that need it. Say a food has cup 240 and slice 28, and the release gives
// cup 242 and tbsp 15: slice becomes "_slice", cup gets 242 and tbsp is added. Both tables are
// keyed by lower-case name, and existing stays as it was read, whatever is written here.
void ImportUSDAStandardReferenceFrm::UpdateFoodMeasures(int32_t id, const QHash<QString, ReleaseMeasure>& wanted,
                                                        const QHash<QString, QPair<QString, float>>& existing)
{
    MyDatabase& db = *TargetDB().DB();
    const QString rename = QStringLiteral("UPDATE DocMeasures SET Measure=?, EPWeight=?, Description=Null "
                                          "WHERE Id=? AND Measure=?");
    const QString remove = QStringLiteral("DELETE FROM DocMeasures WHERE Id=? AND Measure=?");
    // Rows the release no longer has are hidden under "_"; a row hidden so
    // before gives way to the newer one. A weight row left out whose food
    // cannot be told may be any food's: then no measure is hidden.
    const bool hideDropped = !m_rows->HasUntiedRows(Sr28::ImportFiles()[3]);
    for (auto it = existing.cbegin(); it != existing.cend() && hideDropped; ++it) {
        // Rows already hidden are passed over, or each import would put one more "_" before their
        // names.
        if (it.key().startsWith(QLatin1Char('_')) || wanted.contains(it.key()))
            continue;
        const QString hidden = QLatin1Char('_') + it.value().first;
        // The older hidden row must go before the renaming, which would otherwise leave the food
        // with two rows of the same name.
        if (existing.contains(hidden.toLower()))
            db.Execute(remove, {id, hidden}, DAOConst::dbFailOnError);
        db.Execute(QStringLiteral("UPDATE DocMeasures SET Measure=? WHERE Id=? AND Measure=?"),
                   {hidden, id, it.value().first}, DAOConst::dbFailOnError);
    }
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        const ReleaseMeasure& m = it.value();
        const auto same = existing.constFind(it.key());
        // Still true after the loop above, which hides or deletes only rows whose plain name is
        // not wanted.
        const auto hidden = existing.constFind(QLatin1Char('_') + it.key());
        if (same != existing.constEnd()) {
            // The keys are equal, so the names can differ only in capitals. A row that matches in
            // both name and weight is not written, and so keeps its Description; the rename
            // statement would clear it.
            if (same->first != m.name || same->second != m.weight)
                db.Execute(rename, {m.name, m.weight, id, same->first}, DAOConst::dbFailOnError);
            // The same measure hidden by an earlier import is no longer needed.
            if (hidden != existing.constEnd())
                db.Execute(remove, {id, hidden->first}, DAOConst::dbFailOnError);
        } else if (hidden != existing.constEnd()) {
            // The row an earlier import hid comes back under its name.
            db.Execute(rename, {m.name, m.weight, id, hidden->first}, DAOConst::dbFailOnError);
        } else {
            db.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (?, ?, ?)"),
                       {id, m.name, m.weight}, DAOConst::dbFailOnError);
        }
    }
}

// Brings the measures of the release's foods up to date in one transaction. All present rows are
// read in one query first, so the foods are compared in memory and only the differences are
// written.
void ImportUSDAStandardReferenceFrm::ImportMeasures()
{
    DebugMod::Proc trace(31102004);
    const int32_t foods = TargetDB().FolderIdFromName(kFoodsFolder);
    InTransaction([&] {
        const QHash<int32_t, QHash<QString, ReleaseMeasure>> wanted = ReleaseMeasures();
        // The measure rows the foods have now: name (lower case) to the
        // stored name and weight.
        QHash<int32_t, QHash<QString, QPair<QString, float>>> existing;
        // Only documents in the foods folder are read, which is where the documents step has put
        // every food of the release.
        const auto rs = TargetDB().DB()->OpenRecordset(
            QStringLiteral("SELECT m.Id, m.Measure, m.EPWeight FROM DocMeasures AS m INNER JOIN Documents AS d "
                           "ON m.Id = d.ID WHERE d.FolderID=?"),
            DAOConst::dbOpenSnapshot, false, {foods});
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const QString name = rs->FieldValue(1).toString();
            existing[rs->FieldValue(0).toInt()].insert(name.toLower(), {name, rs->FieldValue(2).toFloat()});
        }
        rs->CloseRS();
        QList<int32_t> ids;
        QSet<int32_t> seen;
        // Each food may be handled only once: existing is not updated as rows are written, so a
        // second pass over a food would insert its new measures again.
        for (const Sr28::ImportRows::Food& food : m_rows->foods)
            if (!seen.contains(food.id)) {
                seen.insert(food.id);
                ids << food.id;
            }
        const QHash<QString, ReleaseMeasure> none;
        const QHash<QString, QPair<QString, float>> nothing;
        ForEachItem(static_cast<int32_t>(ids.size()), [&](int32_t row) {
            // Two keys are in play: wanted goes by the release's number, existing by the document
            // id, and the two differ for a food stored under an id of its own.
            const int32_t number = ids[row];
            const int32_t id = DocumentId(number);
            const auto w = wanted.constFind(number);
            const auto e = existing.constFind(id);
            // A food without measures in the release is still handled, with an empty table, so
            // that its old measures are hidden.
            UpdateFoodMeasures(id, w == wanted.constEnd() ? none : *w, e == existing.constEnd() ? nothing : *e);
        });
    });
}

// Gives the catalogue ids of the nutrients the release has values for. The set left by
// ImportNutrientProfiles is used when there is one; otherwise it is worked out from the rows, or
// from the source when no rows are held.
QSet<int32_t> ImportUSDAStandardReferenceFrm::NutrientsOfTheRelease()
{
    if (m_numbersMet)
        return *m_numbersMet;
    QSet<int32_t> ids;
    const std::shared_ptr<Nutrients> catalogue = TargetDB().Nutrients();
    QSet<int32_t> numbers;
    if (m_rows) {
        for (const Sr28::ImportRows::Value& v : m_rows->values)
            numbers.insert(v.number);
    } else {
        const auto source = SourceDB().OpenRecordset(
            QStringLiteral("SELECT Nutr_No AS NutrientID FROM NUT_DATA GROUP BY Nutr_No;"), DAOConst::dbOpenDynaset);
        // Text that is no number becomes 0 here, and NutrientOfNumber finds no nutrient for 0.
        for (; !source->IsEOF() && !CancelRequested(); source->MoveNext())
            numbers.insert(source->FieldValue(0).toString().trimmed().toInt());
        source->CloseRS();
    }
    for (const int32_t number : numbers)
        if (const NutrientRef entry = NutrientOfNumber(number, *catalogue))
            ids.insert(entry->ID);
    return ids;
}

// Makes the enabled nutrients those the release has values for. The marks are first taken off and
// then set again, so a nutrient enabled before stays so only if the release uses it or one of the
// exceptions here applies.
void ImportUSDAStandardReferenceFrm::UpdateEnabledNutrients()
{
    DebugMod::Proc trace(31102005);
    const QSet<int32_t> ids = NutrientsOfTheRelease();
    const std::shared_ptr<Nutrients> catalogue = TargetDB().Nutrients();
    // The release never carries allergens: those the database declares stay
    // enabled, so that a label of its foods says their allergens are
    // unknown instead of saying nothing of them.
    for (int16_t i = 0; i < catalogue->Count(); ++i)
        if (!catalogue->items(i)->isallergen)
            catalogue->items(i)->IsEnabledForDB = false;
    // Enabled whatever the release holds, because the loop above may just have switched it off.
    catalogue->Item(QStringLiteral("0"))->IsEnabledForDB = true;
    for (const int32_t id : ids)
        if (const NutrientRef entry = catalogue->Item(QString::number(id)))
            entry->IsEnabledForDB = true;
    // Up to here the choice is only in the catalogue's entries. A store that fails is raised as an
    // error, so the step does not end as if it had worked.
    if (!catalogue->Commit(TargetDB()))
        Err::Raise(ErrNo::PathFileAccess, kUsdaModule, QStringLiteral("The choice of nutrients could not be stored."));
}
