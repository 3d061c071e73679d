// Products compared with each other, from the fields the score update
// writes: a dense ranking by salt and saturated fat, and how many products
// of each product's food group are healthier under three models.

#include "imaging/ProductsManager.h"

#include "core/KvError.h"
#include "db/DaoTypes.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "imaging/ProductsManagerBatch.h"

namespace {

const QString kProducts = QStringLiteral("Products");

// The products with both sodium and saturated fat, with their salt in grams
// to one decimal place as the engine rounds it (halves to even), in order
// of salt and then saturated fat; products that tie on both keep the order
// of their ids.
const QString kSodaraSql = QStringLiteral(
    "SELECT Products.ID, Products.ProductName,SodaraScore, CLng([Sodium]/400*10)/10 AS SALT, SaturatedFat, Sodium"
    " From Products"
    " Where ((Not (Products.SaturatedFat) Is Null) And (Not (Products.sodium) Is Null))"
    " ORDER BY CLng([Sodium]/400*10)/10, Products.SaturatedFat, Products.ID;");

// "Products" is the product and "Products_1" a product of its food group;
// the product's id is the one parameter.
const QString kCountHealthierSql =
    QStringLiteral(" SELECT Count(Products_1.ID) AS CountOfID"
                   " FROM Products INNER JOIN Products AS Products_1 ON Products.FoodGroupId = Products_1.FoodGroupId");
const QString kHealthierConditions[] = {
    // A lower profiling score.
    QStringLiteral(" WHERE (((Products.ID)=?) AND ((Products_1.NutrientProfileScore)<[products]![NutrientProfileScore]));"),
    // A lower score and no traffic light higher.
    QStringLiteral(" WHERE (((Products.ID)=?) AND ((Products_1.NutrientProfileScore)<[products]![NutrientProfileScore])"
                   " AND ((Products_1.FatTL)<=[products]![fattl]) AND ((Products_1.SatFatTL)<=[products]![satfattl])"
                   " AND ((Products_1.SugarsTL)<=[products]![sugarstl]) AND ((Products_1.SodiumTL)<=[products]![sodiumtl]));"),
    // Less saturated fat and sodium, a rank no higher and no light higher.
    QStringLiteral(" WHERE (((Products_1.SaturatedFat)<[products]![SaturatedFat]) AND ((Products_1.Sodium)<[products]![Sodium])"
                   " AND ((Products.ID)=?) AND ((Products_1.Rank)<=[products]![rank])"
                   " AND ((Products_1.FatTL)<=[products]![fattl]) AND ((Products_1.SatFatTL)<=[products]![satfattl])"
                   " AND ((Products_1.SugarsTL)<=[products]![sugarstl]) AND ((Products_1.SodiumTL)<=[products]![sodiumtl]));"),
};
constexpr const char* kHealthierCountFields[] = {"Model1HealthierChoicesCnt", "Model2HealthierChoicesCnt",
                                                 "Model3HealthierChoicesCnt"};

// Fields other tools of the project fill; the count adds them when missing.
constexpr const char* kAddedLongFields[] = {"FatError", "E", "Model3HealthierChoicesCnt"};
constexpr const char* kAddedFlagFields[] = {"EnergyProblem", "ProteinProblem", "FatProblem", "SatFatProblem",
                                            "SugarsProblem", "SodiumProblem", "ExcludeFromHealthierChoicess"};

}  // namespace

void ProductsManager::UpdateSodaraScores()
{
    using namespace ProductsManagerBatch;
    MyDatabase& db = Db();
    AddMissingField(db, kProducts, QStringLiteral("SodaraScore"), DaoType::Long);
    db.Execute(QStringLiteral("UPDATE Products SET SodaraScore=NULL"));
    const std::shared_ptr<MyRecordset> rs = db.OpenRecordset(kSodaraSql, DAOConst::dbOpenDynaset, false);
    {
        Progress progress(RowCount(*rs), QString(), false);
        int32_t score = 0;
        float previousSalt = 0.0f;
        float previousSaturatedFat = 0.0f;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const float salt = GlobalDBFunctions::AmountValue(rs->FValue(QStringLiteral("SALT")));
            const float saturatedFat = GlobalDBFunctions::AmountValue(rs->FValue(QStringLiteral("SaturatedFat")));
            if (saturatedFat != previousSaturatedFat || salt != previousSalt) {
                ++score;
                previousSalt = salt;
                previousSaturatedFat = saturatedFat;
            }
            rs->Edit();
            GlobalDBFunctions::SetLngField2(rs->Fields().Item(QStringLiteral("SodaraScore")), score);
            rs->Update();
            progress.Step();
        }
    }
    rs->CloseRS();
}

int32_t ProductsManager::CountHealthierChoices(int32_t productId, int model)
{
    if (model < 1 || model > 3)
        Err::Raise(ErrNo::InvalidCall, ProductsManagerBatch::kManagerSource,
                   QStringLiteral("There is no healthier-choices model %1.").arg(model));
    const std::shared_ptr<MyRecordset> rs =
        Db().OpenRecordset(kCountHealthierSql + kHealthierConditions[model - 1], DAOConst::dbOpenSnapshot, false,
                           {productId});
    const int32_t count = rs->IsEOF() ? 0 : rs->FValueLng(QStringLiteral("CountOfID"), 0);
    rs->CloseRS();
    return count;
}

void ProductsManager::UpdateNumberHealthyAlternativesPerProduct()
{
    using namespace ProductsManagerBatch;
    MyDatabase& db = Db();
    for (const char* field : kAddedLongFields)
        AddMissingField(db, kProducts, QString::fromLatin1(field), DaoType::Long);
    for (const char* field : kAddedFlagFields)
        AddMissingField(db, kProducts, QString::fromLatin1(field), DaoType::Boolean);
    for (const char* field : kHealthierCountFields)
        RequireField(db, kProducts, QString::fromLatin1(field), DaoType::Long);
    const std::shared_ptr<MyRecordset> rs = db.OpenRecordset(kProducts, DAOConst::dbOpenDynaset, false);
    {
        Progress progress(RowCount(*rs), QString(), false);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const int32_t id = rs->FValueLng(QStringLiteral("Id"), -1);
            int32_t counts[3];
            for (int model = 1; model <= 3; ++model)
                counts[model - 1] = CountHealthierChoices(id, model);
            rs->Edit();
            const MyFields fields = rs->Fields();
            for (int model = 0; model < 3; ++model)
                GlobalDBFunctions::SetLngField2(fields.Item(QString::fromLatin1(kHealthierCountFields[model])), counts[model]);
            rs->Update();
            progress.Step();
        }
    }
    rs->CloseRS();
}
