// Product scores and traffic lights: every product's nutrient fields as its
// panel declares them, which were declared as "less than", its profiling
// category, score and points, and its four traffic lights.
//
// Products are read once, in table order, and each is written by its key in
// one prepared statement.
//
// Each product gets two vectors per 100 g: the declared one, which fills
// its nutrient fields, and the scoring one, in which a "less than" value
// counts 0, missing fibre is the food group's average and calcium is
// always the food group's average of approved products (a cheese's
// category rests on it, and keyed calcium is too often missing to trust).

#include "imaging/ProductsManager.h"

#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "core/TextDictionary.h"
#include "db/DaoTypes.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "imaging/FSANZNutrientProfile.h"
#include "imaging/ProductsManagerBatch.h"
#include "imaging/ProfileCodes.h"
#include "imaging/TrafficLights.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"

#include <QHash>

#include <array>
#include <vector>

using namespace ProfileCodes;

namespace {

// Ids from this one up are not product nutrients.
constexpr int32_t kFirstIgnoredId = 299;
// The products manager gives the traffic lights no portion.
constexpr float kNoPortion = CalcFunctions::kUnknown;

// The product's nutrient fields, and the fields of their "less than" flags.
struct DeclaredField {
    int32_t nutrient;
    const char* field;
    const char* lessThanField;  // nullptr: the nutrient has none
};
constexpr DeclaredField kDeclaredFields[] = {
    {kEnergy, "Energy", "EnergyLT"},
    {kProtein, "Protein", "ProteinLT"},
    {kFat, "Fat", "FatLT"},
    {kSaturatedFat, "SaturatedFat", "SatFatLT"},
    {kCarbohydrate, "Carbohydrate", "CarbohydrateLT"},
    {kSugars, "Sugars", "SugarsLT"},
    {kSodium, "Sodium", "SodiumLT"},
    {kFibre, "Fibre", nullptr},
    {kCalcium, "Calcium", "CalciumLT"},
};

struct LightField {
    int32_t nutrient;
    const char* field;
};
constexpr LightField kLightFields[] = {
    {kFat, "FatTL"}, {kSaturatedFat, "SatFatTL"}, {kSugars, "SugarsTL"}, {kSodium, "SodiumTL"}};

// The "less than" flags the project may lack.
constexpr const char* kAddedLessThanFields[] = {"ProteinLT", "CarbohydrateLT", "CalciumLT"};

// The average of a Products field over each food group's approved
// products that pass the condition.
QString AverageSql(const char* field, const QString& condition)
{
    return QStringLiteral("SELECT FoodGroups.ID, Avg(Products.%1) AS Average%1 FROM FoodGroups INNER JOIN Products "
                          "ON FoodGroups.ID = Products.FoodGroupId WHERE Products.Status=3%2 GROUP BY FoodGroups.ID")
        .arg(QLatin1String(field), condition);
}

struct NipRow {
    int32_t nutrient;
    float value;
    bool lessThan;
};

struct FoodGroup {
    bool isDrink = false;
    bool isAddedSugar = false;
    QVariant category;
};

// Every product's cleaned NIP rows, in the table's order so that a later
// row of a nutrient overrides an earlier one; read in one pass rather than
// one query per product. Only the rows of the nutrients the products'
// fields take are read: no other row changes any field. A row of a
// negative nutrient id is left out and named.
QHash<int32_t, std::vector<NipRow>> LoadNipRows(MyDatabase& db, QStringList& leftOut)
{
    QStringList ids;
    for (const DeclaredField& declared : kDeclaredFields)
        ids << QString::number(declared.nutrient);
    QHash<int32_t, std::vector<NipRow>> rows;
    const std::shared_ptr<MyRecordset> rs = db.OpenRecordset(
        QStringLiteral("SELECT ProductId, KalorvaneNutrientID, [Value], Flag FROM ProductNIPs "
                       "WHERE (KalorvaneNutrientID IN (%1) OR KalorvaneNutrientID<0) "
                       "AND NOT [Value] IS NULL AND NOT ProductId IS NULL")
            .arg(ids.join(QLatin1Char(','))),
        DAOConst::dbOpenSnapshot, false);
    // A product's rows mostly follow each other: its list is looked up once per run of them.
    std::vector<NipRow>* current = nullptr;
    int32_t currentProduct = 0;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int32_t product = rs->FieldValue(0).toInt();
        const int32_t nutrient = rs->FieldValue(1).toInt();
        if (nutrient < 0) {
            leftOut << QStringLiteral("product %1: a NIP row of the nutrient id %2").arg(product).arg(nutrient);
            continue;
        }
        if (!current || product != currentProduct) {
            current = &rows[product];
            currentProduct = product;
        }
        const QVariant flag = rs->FieldValue(3);
        current->push_back({nutrient, GlobalDBFunctions::AmountValue(rs->FieldValue(2)), !flag.isNull() && flag.toInt() == 1});
    }
    rs->CloseRS();
    return rows;
}

QHash<int32_t, FoodGroup> LoadFoodGroups(MyDatabase& db)
{
    QHash<int32_t, FoodGroup> groups;
    const std::shared_ptr<MyRecordset> rs = db.OpenRecordset(
        QStringLiteral("SELECT ID, IsDrink, IsAddedSugar, NutrientProfileCategory FROM FoodGroups"),
        DAOConst::dbOpenSnapshot, false);
    for (; !rs->IsEOF(); rs->MoveNext())
        groups.insert(rs->FValueLng(QStringLiteral("ID"), -1),
                      {rs->FValueBool(QStringLiteral("IsDrink"), false), rs->FValueBool(QStringLiteral("IsAddedSugar"), false),
                       rs->FValue(QStringLiteral("NutrientProfileCategory"))});
    rs->CloseRS();
    return groups;
}

// A food group's averages as amounts (-32 for a group without).
struct Averages {
    float fibre;
    float concentrateFibre;
    float calcium;
};

// The two vectors of one product and which nutrients were declared "less than".
struct ProductVectors {
    Composition declared;
    Composition scoring;
    std::array<bool, kFirstIgnoredId> lessThan{};

    void Fill(const std::vector<NipRow>* rows)
    {
        declared.SetNutrients2Unknown(100.0f);
        scoring.SetNutrients2Unknown(100.0f);
        lessThan.fill(false);
        if (!rows)
            return;
        for (const NipRow& row : *rows) {
            if (row.nutrient >= kFirstIgnoredId)
                continue;
            lessThan[static_cast<size_t>(row.nutrient)] = row.lessThan;
            declared.SetNutrient(row.nutrient, row.value);
            scoring.SetNutrient(row.nutrient, row.lessThan ? 0.0f : row.value);
        }
    }
    float Declared(int32_t id) const { return declared.Nutrients()[static_cast<size_t>(id)]; }
};

// The product's row is written by its key in one statement, the fields in
// the order the update gives their values: the food group's flags and
// category (only for a product whose group is found), the score and
// points, the declared nutrients, salt, the rank, overall colour and
// lights, and the "less than" flags.
QString UpdateSql(bool withGroup)
{
    QStringList fields;
    if (withGroup)
        fields << QStringLiteral("IsDrink") << QStringLiteral("IsAddedSugar") << QStringLiteral("FSANZCategoryCode");
    fields << QStringLiteral("NutrientProfileScore") << QStringLiteral("BackgroundColour")
           << QStringLiteral("BaselinePoints") << QStringLiteral("VPoints");
    for (const DeclaredField& declared : kDeclaredFields)
        fields << QString::fromLatin1(declared.field);
    fields << QStringLiteral("Salt") << QStringLiteral("Rank") << QStringLiteral("Overall");
    for (const LightField& light : kLightFields)
        fields << QString::fromLatin1(light.field);
    for (const DeclaredField& declared : kDeclaredFields)
        if (declared.lessThanField)
            fields << QString::fromLatin1(declared.lessThanField);
    QStringList assignments;
    for (const QString& field : fields)
        assignments << QLatin1Char('[') + field + QStringLiteral("]=?");
    return QStringLiteral("UPDATE Products SET ") + assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE Id=?");
}

// Scores and points round the decimal they stand for, halves to even.
int32_t Whole(float value) { return Rounding::CLng(Rounding::RoundDecimalTo(Rounding::DecimalOf(value), 0)); }

QVariant WholeOrNull(float value) { return CalcFunctions::IsUnknown(value) ? QVariant() : QVariant(Whole(value)); }

// Salt in grams from sodium in milligrams, to a tenth of the decimal: 380 mg
// gives 1.0 (0.95 to the even tenth), 340 mg 0.8.
QVariant Salt(float sodium)
{
    if (sodium < 0.0f)
        return QVariant();
    return Rounding::RoundDecimalTo(Rounding::DecimalOf(sodium) / 400.0, 1);
}

}  // namespace

void ProductsManager::LoadAverageCalcium(TextDictionary& lookup)
{
    LoadLookup(lookup, AverageSql("Calcium", QString()));
}

void ProductsManager::LoadAverageFibre(TextDictionary& notConcentrates, TextDictionary& concentrates)
{
    LoadLookup(notConcentrates,
               AverageSql("Fibre", QStringLiteral(" AND Products.IsConcentrate=False AND Products.Fibre<100")));
    LoadLookup(concentrates, AverageSql("Fibre", QStringLiteral(" AND Products.IsConcentrate=True AND Products.Fibre<100")));
}

void ProductsManager::UpdateProductsShelfscanData()
{
    using namespace ProductsManagerBatch;
    MyDatabase& db = Db();
    const QString products = QStringLiteral("Products");
    m_leftOut.clear();
    for (const char* field : kAddedLessThanFields)
        AddMissingField(db, products, QString::fromLatin1(field), DaoType::Boolean);
    RequireField(db, QStringLiteral("ProductNIPs"), QStringLiteral("KalorvaneNutrientID"), DaoType::Long);

    TextDictionary calcium;
    TextDictionary fibre;
    TextDictionary concentrateFibre;
    LoadAverageCalcium(calcium);
    LoadAverageFibre(fibre, concentrateFibre);
    const QHash<int32_t, std::vector<NipRow>> nips = LoadNipRows(db, m_leftOut);
    const QHash<int32_t, FoodGroup> groups = LoadFoodGroups(db);
    FSANZNutrientProfile profile;
    profile.Init(m_db);
    const QString withGroup = UpdateSql(true);
    const QString withoutGroup = UpdateSql(false);
    {
        const std::shared_ptr<MyRecordset> rs = db.OpenRecordset(
            QStringLiteral("SELECT Id, FoodGroupId, IsConcentrate FROM Products"), DAOConst::dbOpenSnapshot, false);
        Progress progress(RowCount(*rs), QString(), false);
        Transaction transaction(db, kBatchSize);
        ProductVectors vectors;
        QHash<int32_t, Averages> averages;
        QVariantList values;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const int32_t id = rs->FieldValue(0).toInt();
            const QVariant groupValue = rs->FieldValue(1);
            const int32_t group = groupValue.isNull() ? -1 : groupValue.toInt();
            const auto rows = nips.constFind(id);
            vectors.Fill(rows == nips.cend() ? nullptr : &*rows);
            Composition& scoring = vectors.scoring;
            const bool concentrate = rs->FieldValue(2).toBool();
            auto groupAverages = averages.constFind(group);
            if (groupAverages == averages.cend()) {
                const QString key = QString::number(group);
                groupAverages = averages.insert(group, {CalcFunctions::VarToAmount(fibre.Item(key)),
                                                        CalcFunctions::VarToAmount(concentrateFibre.Item(key)),
                                                        CalcFunctions::VarToAmount(calcium.Item(key))});
            }
            if (CalcFunctions::IsUnknown(scoring.Nutrients()[kFibre]))
                scoring.SetNutrient(kFibre, concentrate ? groupAverages->concentrateFibre : groupAverages->fibre);
            scoring.SetNutrient(kCalcium, groupAverages->calcium);
            const auto groupRow = group == -1 ? groups.cend() : groups.constFind(group);
            const bool found = groupRow != groups.cend();

            const FSANZNutrientProfile::Profile scores = profile.Evaluate(group, scoring);
            const float score = scores.score;

            // A product without a known food group is no drink and has no
            // added sugar: its stored flags stay, the lights assume neither.
            const bool isDrink = found && groupRow->isDrink;
            const bool isAddedSugar = found && groupRow->isAddedSugar;
            values.clear();
            if (found)
                values << isDrink << isAddedSugar << groupRow->category;
            const bool scored = score != kNoScore;
            values << (scored ? QVariant(Whole(score)) : QVariant())
                   << (scored ? QVariant(scores.rating) : QVariant()) << WholeOrNull(scores.baselinePoints)
                   << StoredAmount(scores.vpoints);
            for (const DeclaredField& declared : kDeclaredFields)
                values << StoredAmount(vectors.Declared(declared.nutrient));
            values << Salt(vectors.Declared(kSodium));
            TrafficLights lights;
            lights.Init(scoring, isDrink, isAddedSugar, kNoPortion);
            const int32_t rank = lights.Rank();
            values << (rank == -1 ? QVariant() : QVariant(rank)) << lights.Overall();
            for (const LightField& light : kLightFields)
                values << lights.TrafficLight(light.nutrient);
            for (const DeclaredField& declared : kDeclaredFields)
                if (declared.lessThanField)
                    values << vectors.lessThan[static_cast<size_t>(declared.nutrient)];
            values << id;
            db.Execute(found ? withGroup : withoutGroup, values);
            progress.Step();
            transaction.RowDone();
        }
        transaction.Commit();
        rs->CloseRS();
    }
    m_leftOut = profile.LeftOut() + m_leftOut;
    if (!m_leftOut.isEmpty())
        GlobalX::ShowError(kLeftOutHeading + QLatin1Char('\n') + m_leftOut.join(QLatin1Char('\n')));
}
