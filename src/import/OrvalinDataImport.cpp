#include "import/OrvalinDataImport.h"

#include "controls/DBCC.h"
#include "controls/ProgressBarEx.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Rounding.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "import/OrvalinExportFile.h"
#include "nutrition/CalcFunctions.h"

#include <QHash>
#include <QSet>
#include <QRandomGenerator>

#include <cmath>
#include <limits>

namespace {

const QString kRenamed = QStringLiteral("   Renamed to ");
// Document ids are drawn from 0 to this.
constexpr double kIdRange = 1000000000.0;
// The Orvalin code of an unknown nutrient value.
constexpr float kOrvalinUnknown = -32.0f;


// The engine's refusals of a value from the file: of another type, out of
// range, too long, empty or missing where a value is required, or the same
// measure twice. Any other error is no fault of the file's.
bool IsOrvalinValueRefused(const KvError& e)
{
    static const QSet<int> numbers{6, 13, 3022, 3163, 3314, 3315, 3421};
    return numbers.contains(e.Number());
}

[[noreturn]] void FailRecord(const QString& check, const QString& found)
{
    throw KvError(OrvalinExportFile::kCheckFailed, OrvalinExportFile::ErrorSource(),
                  check + QStringLiteral(" (") + found + QLatin1Char(')'));
}

}  // namespace

OrvalinDataImport::OrvalinDataImport(DBCC& db, const Templates& templates, Reporting reporting)
    : m_db(db), m_templates(templates), m_reporting(std::move(reporting))
{
}

int32_t OrvalinDataImport::DataSourceOfCountry(const QString& code)
{
    static const QHash<QString, int32_t> sources{
        {QStringLiteral("AUS"), 1}, {QStringLiteral("NZ"), 2}, {QStringLiteral("SPC"), 3}, {QStringLiteral("MAL"), 4}};
    return sources.value(code.toUpper(), 0);
}

int32_t OrvalinDataImport::DataSourceOfNutrientSet(const QString& nutrientSet)
{
    static const QHash<QString, int32_t> sources{
        {QStringLiteral("NUT95"), 1},  {QStringLiteral("NUT89"), 1},  {QStringLiteral("NUT95X"), 1},
        {QStringLiteral("NUT92"), 1},  {QStringLiteral("NUT92X"), 1}, {QStringLiteral("OCNZ97"), 2},
        {QStringLiteral("SPC95"), 3}};
    return sources.value(nutrientSet.toUpper(), 0);
}

QString OrvalinDataImport::ValueText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

// ---- The rules for values -----------------------------------------------------------------

QString OrvalinDataImport::MapMeasureWord(const QString& word)
{
    static const QHash<QString, QString> words{
        {QStringLiteral("AV"), QStringLiteral("Average")}, {QStringLiteral("C"), QStringLiteral("Cup")},
        {QStringLiteral("CLOVES"), QStringLiteral("Clove")}, {QStringLiteral("CUBES"), QStringLiteral("Cube")},
        {QStringLiteral("CUPS"), QStringLiteral("CUP")},     {QStringLiteral("HALF"), QStringLiteral("Halves")},
        {QStringLiteral("MED"), QStringLiteral("Medium")},   {QStringLiteral("SHELLS"), QStringLiteral("Shell")},
        {QStringLiteral("SLICES"), QStringLiteral("Slice")}, {QStringLiteral("TBSP"), QStringLiteral("TB")},
        {QStringLiteral("GM"), QStringLiteral("g")},         {QStringLiteral("GRAMS"), QStringLiteral("g")},
        {QStringLiteral("PIECES"), QStringLiteral("Piece")}};
    const auto found = words.constFind(word.toUpper());
    return found == words.constEnd() ? word : *found;
}

QString OrvalinDataImport::CapFirst(const QString& text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1).toLower();
}

QString OrvalinDataImport::CleanName(const QString& text)
{
    return CapFirst(text.trimmed());
}

QVariant OrvalinDataImport::NullIfBlank(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
}

QString OrvalinDataImport::QuantityText(const QString& quantity, const QString& unitWord)
{
    return quantity + CapFirst(MapMeasureWord(unitWord));
}

QString OrvalinDataImport::ActivityText(const QVariant& code)
{
    static const QHash<QString, QString> texts{
        {QStringLiteral("1"), QStringLiteral("Bed Rest")},       {QStringLiteral("2"), QStringLiteral("Light")},
        {QStringLiteral("3"), QStringLiteral("Moderate")},       {QStringLiteral("4"), QStringLiteral("Heavy")},
        {QStringLiteral("5"), QStringLiteral("Very Sedentary")}, {QStringLiteral("6"), QStringLiteral("Sedentary")},
        {QStringLiteral("7"), QStringLiteral("Light-Moderate")}, {QStringLiteral("8"), QStringLiteral("Very heavy")}};
    const QString text = ValueText(code);
    const auto found = texts.constFind(text);
    return found == texts.constEnd() ? QStringLiteral("Unknown (") + text + QLatin1Char(')') : *found;
}

QString OrvalinDataImport::PregnancyText(const QVariant& code)
{
    static const QHash<QString, QString> texts{{QStringLiteral("0"), QStringLiteral("Not Pregnant")},
                                               {QStringLiteral("1"), QStringLiteral("Trimester 1")},
                                               {QStringLiteral("2"), QStringLiteral("Trimester 2")},
                                               {QStringLiteral("3"), QStringLiteral("Trimester 3")}};
    return texts.value(ValueText(code));
}

// ---- Reporting ----------------------------------------------------------------------------

bool OrvalinDataImport::Cancelled(const QString& section, int32_t index) const
{
    DebugMod::SafeDoEvents();
    if (m_reporting.beforeRecord)
        m_reporting.beforeRecord(section, index);
    return m_reporting.cancelled && m_reporting.cancelled();
}

void OrvalinDataImport::StartProgress(int32_t count)
{
    if (!m_reporting.progress)
        return;
    m_reporting.progress->SetMax(count == 0 ? 1 : count);
    m_reporting.progress->Start();
}

void OrvalinDataImport::SetProgress(int32_t value)
{
    if (m_reporting.progress)
        m_reporting.progress->SetValue(value);
}

void OrvalinDataImport::Log(const QString& line) const
{
    if (m_reporting.log)
        m_reporting.log(line);
}

// ---- Writing rows ---------------------------------------------------------------------------

int32_t OrvalinDataImport::NewDocumentId()
{
    // Drawn again while a document has the id: two imported documents must
    // never meet on their key. 0 names no document anywhere in the program.
    MyDatabase& db = *m_db.DB();
    while (true) {
        const int32_t id = Rounding::CLng(QRandomGenerator::global()->generateDouble() * kIdRange);
        if (id == 0)
            continue;
        const auto rs = db.OpenRecordset(QStringLiteral("SELECT ID FROM Documents WHERE ID=?"),
                                         DAOConst::dbOpenSnapshot, false, {id});
        const bool taken = !rs->IsEOF();
        rs->CloseRS();
        if (!taken)
            return id;
    }
}

void OrvalinDataImport::AddRow(MyRecordset& rs, const std::function<void(MyFields&)>& values, const QString& check)
{
    try {
        rs.AddNew();
        MyFields fields = rs.Fields();
        values(fields);
        m_db.UpdateRecord(rs);
    } catch (const KvError& e) {
        if (!IsOrvalinValueRefused(e))
            throw;
        FailRecord(check, e.Description());
    }
}

void OrvalinDataImport::WriteRecord(const OrvalinFoodRecord& record, int32_t folderId, bool isFood)
{
    const QString check = QStringLiteral("Invalid File: FOOD 02-") + record.code + QLatin1Char(':') + record.name;
    const int32_t id = NewDocumentId();
    const bool volumeKnown = record.volumeUnit.isEmpty() || GlobalX::SameText(record.volumeUnit, QStringLiteral("ML"));
    const bool weightKnown =
        record.referenceWeightUnit.isEmpty() || GlobalX::SameText(record.referenceWeightUnit, QStringLiteral("G"));
    const float yield = CalcFunctions::ParseCodedValue(record.yield);
    const auto documents = m_db.OpenRecordset(QStringLiteral("Documents"), 0);
    documents->SetLockEdits(false);
    AddRow(*documents, [&](MyFields& f) {
        f[QStringLiteral("ID")].SetValue(id);
        f[QStringLiteral("Name")].SetValue(record.name);
        f[QStringLiteral("FolderID")].SetValue(folderId);
        f[QStringLiteral("BasedOnTemplateID")].SetValue(isFood ? m_templates.food : m_templates.recipe);
        f[QStringLiteral("Icon")].SetValue(2);
        f[QStringLiteral("DocType")].SetValue(1);
        GlobalDBFunctions::SetAmountField(f[QStringLiteral("VolumeML")],
                                          volumeKnown ? CalcFunctions::ParseCodedValue(record.volume) : kOrvalinUnknown);
        GlobalDBFunctions::SetAmountField(f[QStringLiteral("VolumeG")],
                                          weightKnown ? CalcFunctions::ParseCodedValue(record.referenceWeight)
                                                      : kOrvalinUnknown);
        // A yield of exactly 100 is no yield.
        GlobalDBFunctions::SetAmountField(f[QStringLiteral("YieldValue")], yield == 100.0f ? kOrvalinUnknown : yield);
        f[QStringLiteral("YieldType")].SetValue(QStringLiteral("Percent"));
        f[QStringLiteral("ServeType")].SetValue(QStringLiteral("NumServes"));
        GlobalDBFunctions::SetAmountField(f[QStringLiteral("ServeValue")],
                                          CalcFunctions::ParseCodedValue(record.serveValue));
        f[QStringLiteral("CObj")].SetValue(QVariant());
    }, check);
    documents->CloseRS();

    const auto measures = m_db.OpenRecordset(QStringLiteral("DocMeasures"), 0);
    measures->SetLockEdits(false);
    for (int m = 0; m < 3; ++m) {
        const QString name = ValueText(record.measureNames[m]);
        if (name.isEmpty())
            continue;
        const QVariant& weight = record.measureWeights[m];
        AddRow(*measures, [&](MyFields& f) {
            f[QStringLiteral("Id")].SetValue(id);
            GlobalDBFunctions::SetStrField(f[QStringLiteral("Measure")], CapFirst(name));
            f[QStringLiteral("EPWeight")].SetValue(weight.typeId() == QMetaType::Double ? weight : QVariant());
        }, check);
    }
    measures->CloseRS();

    const QString ingredientsCheck = QStringLiteral("Invalid File: RECIPE 03");
    if (!record.ingredients.empty()) {
        const auto foods = m_db.OpenRecordset(QStringLiteral("DocFoods"), 0);
        foods->SetLockEdits(false);
        for (const OrvalinFoodRecord::Ingredient& line : record.ingredients)
            AddRow(*foods, [&](MyFields& f) {
                f[QStringLiteral("Id")].SetValue(id);
                f[QStringLiteral("SeqNo")].SetValue(line.seqNo);
                f[QStringLiteral("FoodID")].SetValue(QVariant());
                f[QStringLiteral("FoodDSID")].SetValue(QVariant());
                GlobalDBFunctions::SetStrField(f[QStringLiteral("FoodName")], CapFirst(line.foodName));
                GlobalDBFunctions::SetStrField(f[QStringLiteral("Qty")],
                                               QuantityText(ValueText(line.quantity), line.unitWord));
            }, ingredientsCheck);
        foods->CloseRS();
    }

    const QString nutrientsCheck = QStringLiteral("Invalid File: FOOD 03");
    if (!record.nutrients.empty()) {
        const auto nutrients = m_db.OpenRecordset(QStringLiteral("DocNutrients"), 0);
        nutrients->SetLockEdits(false);
        for (const auto& [nutrient, amount] : record.nutrients) {
            const double number = nutrient.typeId() == QMetaType::Double ? nutrient.toDouble() : 0.5;
            if (number != std::floor(number) || std::fabs(number) > std::numeric_limits<int32_t>::max())
                FailRecord(nutrientsCheck, QStringLiteral("the nutrient id \"%1\" is no whole number")
                                               .arg(ValueText(nutrient)));
            const bool numeric = amount.typeId() == QMetaType::Double;
            if (numeric && std::fabs(amount.toDouble()) > std::numeric_limits<float>::max())
                FailRecord(nutrientsCheck, QStringLiteral("the amount %1 is too large").arg(ValueText(amount)));
            // The binding is carried by an init-capture: clang 14 captures
            // no structured binding.
            AddRow(*nutrients, [&, &amount = amount](MyFields& f) {
                f[QStringLiteral("Id")].SetValue(id);
                f[QStringLiteral("Nutrient")].SetValue(static_cast<int32_t>(number));
                f[QStringLiteral("Value")].SetValue(numeric ? static_cast<float>(amount.toDouble()) : kOrvalinUnknown);
                f[QStringLiteral("Note")].SetValue(
                    numeric ? QVariant() : QVariant(QStringLiteral("Unknown value: ") + ValueText(amount)));
            }, nutrientsCheck);
        }
        nutrients->CloseRS();
    }
}

void OrvalinDataImport::WritePerson(const OrvalinPerson& person, int32_t folderId)
{
    const QString asRead = ValueText(person.name);
    Log(asRead);
    QString name = CleanName(asRead).trimmed();
    if (!GlobalX::SameText(name, asRead))
        Log(kRenamed + name);
    const int32_t id = NewDocumentId();
    if (name.isEmpty())
        name = QStringLiteral("PERSON-%1(Name Missing)").arg(id);
    const auto documents = m_db.OpenRecordset(QStringLiteral("Documents"), 0);
    documents->SetLockEdits(false);
    AddRow(*documents, [&](MyFields& f) {
        f[QStringLiteral("ID")].SetValue(id);
        f[QStringLiteral("Name")].SetValue(name);
        f[QStringLiteral("FolderID")].SetValue(folderId);
        f[QStringLiteral("BasedOnTemplateID")].SetValue(m_templates.diet);
        f[QStringLiteral("Icon")].SetValue(4);
        f[QStringLiteral("DocType")].SetValue(2);
        f[QStringLiteral("Age")].SetValue(person.age);
        f[QStringLiteral("Gender")].SetValue(person.gender);
        f[QStringLiteral("Pregnancy")].SetValue(PregnancyText(person.pregnancy));
        f[QStringLiteral("Lactation")].SetValue(person.lactation);
        f[QStringLiteral("Activity")].SetValue(ActivityText(person.activity));
        f[QStringLiteral("Weight")].SetValue(person.weight);
        f[QStringLiteral("Height")].SetValue(person.height);
        f[QStringLiteral("CObj")].SetValue(QVariant());
    }, QStringLiteral("Invalid File: PERSON 01"));
    documents->CloseRS();

    const auto foods = m_db.OpenRecordset(QStringLiteral("DocFoods"), 0);
    foods->SetLockEdits(false);
    // The items are numbered on across the days; one day has no label.
    int32_t seqNo = 0;
    for (const OrvalinPerson::Day& day : person.days) {
        const QVariant label = person.days.size() == 1 ? QVariant() : NullIfBlank(day.label);
        for (const OrvalinPerson::FoodItem& item : day.items) {
            AddRow(*foods, [&](MyFields& f) {
                f[QStringLiteral("Id")].SetValue(id);
                f[QStringLiteral("SeqNo")].SetValue(seqNo);
                f[QStringLiteral("Day")].SetValue(label);
                f[QStringLiteral("Meal")].SetValue(NullIfBlank(item.meal));
                f[QStringLiteral("FoodID")].SetValue(QVariant());
                f[QStringLiteral("FoodDSID")].SetValue(QVariant());
                f[QStringLiteral("FoodName")].SetValue(NullIfBlank(CapFirst(item.foodName)));
                f[QStringLiteral("Qty")].SetValue(NullIfBlank(QuantityText(item.quantity, item.unitWord)));
                f[QStringLiteral("Freq")].SetValue(NullIfBlank(item.frequency));
            }, QStringLiteral("Invalid File: PERSON 06"));
            ++seqNo;
        }
    }
    foods->CloseRS();
}

// ---- The sections ------------------------------------------------------------------------------

void OrvalinDataImport::ImportFoodsOrRecipes(OrvalinExportFile& file, int32_t folderId, bool isFood)
{
    DebugMod::Proc trace(30101002);
    const QString section = isFood ? QStringLiteral("FOODS") : QStringLiteral("RECIPES");
    const int32_t count = file.BeginSection(isFood);
    StartProgress(count);
    for (int32_t i = 0; i < count; ++i) {
        if (Cancelled(section, i))
            return;
        SetProgress(i);
        OrvalinFoodRecord record = file.ReadRecord(isFood, i);
        // A food the reference data source of its nutrient set knows is left
        // out; it was read whole, so the next record starts where it should.
        const int32_t source = DataSourceOfNutrientSet(record.nutrientSet);
        if (source != 0 && !m_db.DataSourceFoodID(record.name, QString::number(source)).isEmpty())
            continue;
        const QString asRead = record.name;
        Log(asRead);
        record.name = CleanName(asRead).trimmed();
        if (!GlobalX::SameText(record.name, asRead))
            Log(kRenamed + record.name);
        if (record.name.isEmpty())
            record.name = QStringLiteral("Unknown Food/Recipe (") + record.code + QLatin1Char(')');
        if (!record.volumeUnit.isEmpty() && !GlobalX::SameText(record.volumeUnit, QStringLiteral("ML")))
            Log(QStringLiteral("    Warning: Invalid volume measure ") + record.volumeUnit +
                QStringLiteral(" - Volume not defined"));
        if (!record.referenceWeightUnit.isEmpty() && !GlobalX::SameText(record.referenceWeightUnit, QStringLiteral("G")))
            Log(QStringLiteral("    Warning: Invalid volume reference measure ") + record.referenceWeightUnit +
                QStringLiteral(" - Volume not defined"));
        WriteRecord(record, folderId, isFood);
    }
}

void OrvalinDataImport::ImportDiets(OrvalinExportFile& file, int32_t folderId)
{
    DebugMod::Proc trace(30101003);
    const int32_t count = file.BeginDiets();
    StartProgress(count);
    for (int32_t i = 0; i < count; ++i) {
        if (Cancelled(QStringLiteral("PERSONS"), i))
            return;
        SetProgress(i);
        WritePerson(file.ReadPerson(), folderId);
    }
}

// ---- Linking -----------------------------------------------------------------------------------

void OrvalinDataImport::LinkToImportedFoods(int32_t foodFolder, int32_t recipeFolder, int32_t dietFolder)
{
    DebugMod::Proc trace(30102003);
    m_db.DB()->Execute(QStringLiteral("UPDATE DocFoods f, Documents i, Documents d SET f.FoodID=i.ID, f.FoodDSID=Null "
                                      "WHERE f.FoodName=i.Name AND (i.FolderId=? OR i.FolderId=?) AND f.Id=d.Id "
                                      "AND (d.FolderId=? OR d.FolderId=? OR d.FolderId=?)"),
                       {foodFolder, recipeFolder, foodFolder, recipeFolder, dietFolder}, DAOConst::dbFailOnError);
}

void OrvalinDataImport::LinkToDataSource(int32_t dataSource)
{
    DebugMod::Proc trace(30102004);
    const auto rs = m_db.OpenRecordset(
        QStringLiteral("SELECT * FROM DocFoods WHERE FoodId IS NULL AND NOT IsNull(FoodName);"), 0);
    rs->SetLockEdits(false);
    if (!rs->IsEOF()) {
        const int32_t count = GlobalDBFunctions::GetRecordCount(*rs);
        if (m_reporting.progress) {
            m_reporting.progress->SetMax(count);
            m_reporting.progress->Start();
        }
        for (int32_t row = 0; !rs->IsEOF(); rs->MoveNext(), ++row) {
            SetProgress(row);
            const QString id =
                m_db.DataSourceFoodID(rs->FValue(QStringLiteral("FoodName")).toString(), QString::number(dataSource));
            if (id.isEmpty())
                continue;
            m_db.EditRecord(*rs);
            rs->Fields()[QStringLiteral("FoodID")].SetValue(id.toInt());
            rs->Fields()[QStringLiteral("FoodDSID")].SetValue(dataSource);
            m_db.UpdateRecord(*rs);
        }
    }
    rs->CloseRS();
}

void OrvalinDataImport::LinkToAnyDocument(int32_t foodFolder, int32_t recipeFolder, int32_t dietFolder)
{
    DebugMod::Proc trace(30102005);
    m_db.DB()->Execute(QStringLiteral("UPDATE DocFoods f, Documents i, Documents d SET f.FoodID=i.ID, f.FoodDSID=Null "
                                      "WHERE f.FoodName=i.Name AND f.Id=d.Id "
                                      "AND (d.FolderId=? OR d.FolderId=? OR d.FolderId=?)"),
                       {foodFolder, recipeFolder, dietFolder}, DAOConst::dbFailOnError);
}
