// Product scores and traffic lights: every product's nutrient fields as its
// panel declares them, which were declared as "less than", its profiling
// category, score and points, and its four traffic lights.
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
#include "db/MyFields.h"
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
// one query per product. A row of a negative nutrient id is left out and
// named.
QHash<int32_t, std::vector<NipRow>> LoadNipRows(MyDatabase& db, QStringList& leftOut)
{
    QHash<int32_t, std::vector<NipRow>> rows;
    const std::shared_ptr<MyRecordset> rs = db.OpenRecordset(
        QStringLiteral("SELECT ProductId, KalorvaneNutrientID, [Value], Flag FROM ProductNIPs "
                       "WHERE NOT KalorvaneNutrientID IS NULL AND NOT [Value] IS NULL AND NOT ProductId IS NULL"),
        DAOConst::dbOpenSnapshot, false);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int32_t product = rs->FieldValue(0).toInt();
        const int32_t nutrient = rs->FieldValue(1).toInt();
        if (nutrient < 0) {
            leftOut << QStringLiteral("product %1: a NIP row of the nutrient id %2").arg(product).arg(nutrient);
            continue;
        }
        const QVariant flag = rs->FieldValue(3);
        rows[product].push_back({nutrient, GlobalDBFunctions::AmountValue(rs->FieldValue(2)),
                                 !flag.isNull() && flag.toInt() == 1});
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

QVariant WholeOrNull(float value)
{
    return CalcFunctions::IsUnknown(value) ? QVariant() : QVariant(Rounding::CLng(value));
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
    {
        const std::shared_ptr<MyRecordset> rs = db.OpenRecordset(products, DAOConst::dbOpenDynaset, false);
        Progress progress(RowCount(*rs), QString(), false);
        Transaction transaction(db, kBatchSize);
        ProductVectors vectors;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const int32_t id = rs->FValueLng(QStringLiteral("Id"), -1);
            const int32_t group = rs->FValueLng(QStringLiteral("FoodGroupId"), -1);
            const QString groupKey = QString::number(group);
            const auto rows = nips.constFind(id);
            vectors.Fill(rows == nips.cend() ? nullptr : &*rows);
            Composition& scoring = vectors.scoring;
            const bool concentrate = rs->FValueBool(QStringLiteral("IsConcentrate"), false);
            if (CalcFunctions::IsUnknown(scoring.Nutrients()[kFibre]))
                scoring.SetNutrient(kFibre,
                                    CalcFunctions::VarToAmount((concentrate ? concentrateFibre : fibre).Item(groupKey)));
            scoring.SetNutrient(kCalcium, CalcFunctions::VarToAmount(calcium.Item(groupKey)));
            const auto groupRow = group == -1 ? groups.cend() : groups.constFind(group);
            const bool found = groupRow != groups.cend();

            const float score = profile.Score(group, scoring);
            const int32_t rating = profile.Score2(group, scoring);
            const float baseline = profile.BaselinePoints(group, scoring);
            const float vpoints = profile.VPoints(group);

            rs->Edit();
            const MyFields fields = rs->Fields();
            const auto field = [&fields](const char* name) { return fields.Item(QString::fromLatin1(name)); };
            // A product without a known food group is no drink and has no
            // added sugar: its stored flags stay, the lights assume neither.
            const bool isDrink = found && groupRow->isDrink;
            const bool isAddedSugar = found && groupRow->isAddedSugar;
            if (found) {
                GlobalDBFunctions::SetBoolField(field("IsDrink"), isDrink);
                GlobalDBFunctions::SetBoolField(field("IsAddedSugar"), isAddedSugar);
                field("FSANZCategoryCode").SetValue(groupRow->category);
            }
            const bool scored = score != kNoScore;
            field("NutrientProfileScore").SetValue(scored ? QVariant(Rounding::CLng(score)) : QVariant());
            field("BackgroundColour").SetValue(scored ? QVariant(rating) : QVariant());
            field("BaselinePoints").SetValue(WholeOrNull(baseline));
            GlobalDBFunctions::SetAmountField(field("VPoints"), vpoints);
            for (const DeclaredField& declared : kDeclaredFields)
                GlobalDBFunctions::SetAmountField(field(declared.field), vectors.Declared(declared.nutrient));
            GlobalDBFunctions::SetAmountField(
                field("Salt"),
                CalcFunctions::RoundValue(CalcFunctions::DivideValues(vectors.Declared(kSodium), 400.0f), 1));

            TrafficLights lights;
            lights.Init(scoring, isDrink, isAddedSugar, kNoPortion);
            const int32_t rank = lights.Rank();
            field("Rank").SetValue(rank == -1 ? QVariant() : QVariant(rank));
            field("Overall").SetValue(lights.Overall());
            for (const LightField& light : kLightFields)
                field(light.field).SetValue(lights.TrafficLight(light.nutrient));
            for (const DeclaredField& declared : kDeclaredFields)
                if (declared.lessThanField)
                    GlobalDBFunctions::SetBoolField(field(declared.lessThanField),
                                                    vectors.lessThan[static_cast<size_t>(declared.nutrient)]);
            rs->Update();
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
