/*
 * Checks how CalcAmount turns a food, an amount and a measure into a filled composition, and which
 * codes and corrected names it hands back. Except for the test of the nameless food, each test
 * works on a one-food file built by MilkFood, opens it through Init and passes CalcAmount a
 * composition on which Init has been called. Tables of rows drive the calls, and a scoped trace
 * tells which row failed. The brand-sodium switch is state shared with the program, so the fixture
 * puts it back after each test.
 */
#include "data/kvsdrv.h"

#include "core/Switches.h"
#include "data/KvsTestFiles.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/FakeCatalogue.h"
#include "nutrition/IList.h"
#include "nutrition/NutrientIds.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace KvsTestFiles;
using CalcFunctions::kUnknown;
using NutrientIds::kProtein;
constexpr int32_t kSodium = 18;

class KvsCalcAmountTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        m_folder = TestSupport::TempFolder() + QStringLiteral("/kvscalcamount");
        // Emptying the folder matters to the brand-sodium test, which skips writing a file that
        // already exists and would otherwise read one left by an earlier run.
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
        auto catalogue = std::make_shared<NutritionTest::FakeCatalogue>();
        catalogue->AddAllStored();
        m_scope = std::make_unique<NutritionTest::CurrentCatalogueScope>(catalogue, 112);
    }
    void TearDown() override
    {
        // The last row of the brand-sodium test leaves the switch on; without this line later
        // tests would run with it set.
        SetIsFlagNaBrands(false);
        m_scope.reset();
    }
    // Held by pointer so that SetUp can create it after ResetRuntime and TearDown can end it at a
    // fixed moment, after the switch is off.
    std::unique_ptr<NutritionTest::CurrentCatalogueScope> m_scope;
    QString PathOf(const QString& title) const { return m_folder + QLatin1Char('/') + title + QStringLiteral(".kvs"); }

    QString m_folder;
};

// Milk: 100 ml weigh 103 g, values for 100 g; a measure "glass" of 250 g.
void MilkFood(kvsdrv& drv, int32_t i)
{
    PutFood(drv, i, QStringLiteral("Milk, whole"), 123);
    FoodRecordV6& rec = drv.Contents().recsV6[size_t(i)];
    // The pair gives the density used for volumes: 200 ml weigh 200 * 103 / 100 = 206 g, and a cup
    // of 250 ml weighs 257.5 g.
    rec.VolumeML = 100.0f;
    rec.VolumeG = 103.0f;
    // With no serving weight, an amount of 1 "serve" is still accepted with code 0, but the values
    // come out unknown.
    rec.servewt = kUnknown;
    // Ids and values pair up by position. The entry for id 0 is the weight the others refer to, so
    // 4 protein and 120 sodium belong to 100 g.
    rec.Nutrients = TaggedValue::FromItems({TaggedValue::FromInts({0, kProtein, kSodium}),
                                            TaggedValue::FromSingles({100.0f, 4.0f, 120.0f})});
    PutMeasures(drv, i, {QStringLiteral("glass")}, {250.0f});
}

// Each row gives the weight expected in nutrient 0 together with the error code. An unknown weight
// usually comes with a code, but "serve" shows that code 0 alone does not promise known values.
TEST_F(KvsCalcAmountTest, QuantitiesBecomeGramsOrAnErrorCode)
{
    ASSERT_TRUE(WriteFoods(PathOf(QStringLiteral("milk")), false, 300, 1, MilkFood));
    kvsdrv drv;
    drv.Init(PathOf(QStringLiteral("milk")), false);
    struct Row {
        const char* amount;
        const char* measure;
        float grams;  // -32: every value unknown
        int16_t code;
    };
    // The unit may stand in the amount or in the measure, not in both: "150g" alone is 150 g,
    // "150" alone gives code 4, and "150g" with "g" gives code 8. A size in brackets is used when
    // it is in ml or g, while the one in oz ends in code 9. "Glass" matches the stored "glass"
    // despite the capital, so 2 of them are 2 * 250 = 500 g.
    const Row rows[] = {
        {"150g", "", 150.0f, 0},
        {"150", "", kUnknown, 4},
        {"200", "ml", 206.0f, 0},
        {"1", "cup (250ml)", 257.5f, 0},
        {"1", "slice (30 g)", 30.0f, 0},
        {"2", "Glass", 500.0f, 0},
        {"1", "piece (2 oz)", kUnknown, 9},
        {"1", "large", kUnknown, 9},
        {"dk", "", kUnknown, 8},
        {"-1 g", "", kUnknown, 8},
        {"150g", "g", kUnknown, 8},
        {"1", "serve", kUnknown, 0},
        {"0 g", "", 0.0f, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.amount << " / " << row.measure);
        auto c = Composition::New();
        c->Init();
        // The id starts as "x" so that the check for an empty string below proves that CalcAmount
        // cleared it.
        QString newName, newIid = QStringLiteral("x"), newMeasureG = QStringLiteral("x");
        int16_t status = 0, code = -1;
        drv.CalcAmount(nullptr, c, QStringLiteral("Milk, whole"), QStringLiteral("123"),
                       QLatin1String(row.amount), QLatin1String(row.measure), QString(), QString(), newName,
                       newIid, newMeasureG, status, code);
        EXPECT_EQ(code, row.code);
        EXPECT_EQ(status, 3);
        EXPECT_EQ(newName, QStringLiteral("Milk, whole"));
        EXPECT_EQ(newIid, QString());
        EXPECT_FLOAT_EQ(c->nutrient(0), row.grams);
        // Three outcomes are kept apart: a positive weight scales the protein (150 g give 4 * 150
        // / 100 = 6), a weight of 0 gives a known 0, and an unknown weight, being negative, makes
        // the protein unknown too.
        if (row.grams > 0)
            EXPECT_FLOAT_EQ(c->nutrient(kProtein), 4.0f * row.grams / 100.0f);
        else if (row.grams == 0.0f)
            EXPECT_EQ(c->nutrient(kProtein), 0.0f);
        else
            EXPECT_EQ(c->nutrient(kProtein), kUnknown);
    }
}

TEST_F(KvsCalcAmountTest, TheFoodIsFoundByIdElseByName)
{
    ASSERT_TRUE(WriteFoods(PathOf(QStringLiteral("milk")), false, 300, 1, MilkFood));
    kvsdrv drv;
    drv.Init(PathOf(QStringLiteral("milk")), false);
    struct Row {
        const char* name;
        const char* id;
        int16_t status;
        int16_t code;
        const char* newName;
        const char* newIid;
    };
    // Status 3 means nothing to correct, also when the food is not found. Status 2 comes with a
    // corrected name: id 123 matches but the capitals differ. Status 1 comes with a new id: the
    // food was found by name because the id was empty or unusable. An id that fails along with the
    // name gives code 1, and giving neither gives code 2.
    const Row rows[] = {
        {"milk, whole", "123", 2, 0, "Milk, whole", ""},
        {"Milk, whole", "123", 3, 0, "Milk, whole", ""},
        {"milk, whole", "", 1, 0, "Milk, whole", "123"},
        {"milk, whole", "abc", 1, 0, "Milk, whole", "123"},
        {"", "abc", 3, 1, "", ""},
        {"Cheese", "99", 3, 1, "", ""},
        {"", "", 3, 2, "kept", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.name << " / " << row.id);
        auto c = Composition::New();
        c->Init();
        // The preset name tells a cleared result from an untouched one: code 1 empties it, while
        // code 2 leaves "kept" in place.
        QString newName = QStringLiteral("kept"), newIid, newMeasureG;
        int16_t status = 0, code = -1;
        drv.CalcAmount(nullptr, c, QLatin1String(row.name), QString::fromLatin1(row.id), QStringLiteral("100g"),
                       QString(), QString(), QString(), newName, newIid, newMeasureG, status, code);
        EXPECT_EQ(status, row.status);
        EXPECT_EQ(code, row.code);
        EXPECT_EQ(newName, QLatin1String(row.newName));
        EXPECT_EQ(newIid, QLatin1String(row.newIid));
    }
}

// The brand-sodium switch acts on source 8 only: 120 mg becomes "more than
// 120", the lower bound -152.
TEST_F(KvsCalcAmountTest, BrandSodiumBecomesALowerBound)
{
    struct Row {
        int32_t source;
        bool on;
        float sodium;
        const char* shown;
    };
    // The stored 120 turns into -(120 + 32) = -152, which FormatValue shows as ">120". Source 9
    // with the switch on proves that the source matters as well as the switch.
    const Row rows[] = {
        {8, true, -152.0f, ">120"},
        {8, false, 120.0f, "120"},
        {9, true, 120.0f, "120"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "source " << row.source << (row.on ? " on" : " off"));
        const QString path = PathOf(QStringLiteral("brands%1").arg(row.source));
        // Source 8 occurs in two rows, and the second one reads the file written for the first.
        if (!QFile::exists(path))
            ASSERT_TRUE(WriteFoods(path, false, row.source, 1, MilkFood));
        kvsdrv drv;
        drv.Init(path, false);
        // Set after Init on purpose to the row's value: the second row opens its file while the
        // switch is still on from the first, yet must give the plain 120.
        SetIsFlagNaBrands(row.on);
        auto c = Composition::New();
        c->Init();
        QString newName, newIid, newMeasureG;
        int16_t status = 0, code = -1;
        drv.CalcAmount(nullptr, c, QString(), QStringLiteral("123"), QStringLiteral("100g"), QString(), QString(),
                       QString(), newName, newIid, newMeasureG, status, code);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(c->nutrient(kSodium), row.sodium);
        EXPECT_EQ(CalcFunctions::FormatValue(c->nutrient(kSodium), QString(), QString(), -1), QLatin1String(row.shown));
    }
}

// Labelling fields: the declaration name, else the base name of the food.
TEST_F(KvsCalcAmountTest, LabellingFieldsComeWithTheValues)
{
    ASSERT_TRUE(WriteFoods(PathOf(QStringLiteral("milk")), false, 300, 1, MilkFood));
    kvsdrv drv;
    drv.Init(PathOf(QStringLiteral("milk")), false);
    auto c = Composition::New();
    c->Init();
    QString newName, newIid, newMeasureG;
    int16_t status = 0, code = -1;
    drv.CalcAmount(nullptr, c, QString(), QStringLiteral("123"), QStringLiteral("100g"), QString(), QString(),
                   QString(), newName, newIid, newMeasureG, status, code);
    // MilkFood sets no declaration name, so the base name is taken: "Milk, whole" gives "Milk".
    EXPECT_EQ(c->IList()->DeclarationName(), QStringLiteral("Milk"));
    EXPECT_EQ(c->IList()->IngredientType(), 4);
    EXPECT_FLOAT_EQ(c->Density(), 1.03f);
}

// A food stored without a name (a damaged file: the program never writes
// one) cannot be labelled. Asked for by its id it is not found, a row that
// names another food finds that one by name, and the program goes on.
TEST_F(KvsCalcAmountTest, AFoodWithoutANameIsNotFound)
{
    for (const bool version7 : {false, true}) {
        SCOPED_TRACE(version7 ? "version 7" : "version 6");
        const QString path = PathOf(version7 ? QStringLiteral("noname7") : QStringLiteral("noname6"));
        ASSERT_TRUE(WriteFoods(path, version7, 300, 2, [](kvsdrv& d, int32_t i) {
            PutFood(d, i, i == 0 ? QStringLiteral("Zq") : QStringLiteral("Milk"), 10 + i);
        }));
        // The name's text, its length first, becomes an empty text.
        QByteArray bytes = ReadAll(path);
        // The explicit size of 4 is needed because the literal holds a zero byte; without it the
        // array would end after the first byte and match in the wrong places.
        const QByteArray named("\x02\x00Zq", 4);
        const qsizetype at = bytes.indexOf(named);
        ASSERT_GE(at, 0);
        // Four bytes become two, a length of 0 with no text after it, so everything behind the
        // name moves up by two bytes.
        bytes.replace(at, named.size(), QByteArray(2, '\0'));
        WriteAll(path, bytes);
        kvsdrv drv;
        drv.Init(path, false);
        ASSERT_EQ(drv.Count(), 2) << "the file reads";
        ASSERT_EQ(drv.FoodName(11), QStringLiteral("Milk"));
        ASSERT_EQ(drv.FoodName(10), QString()) << "the food without its name";

        struct Row {
            const char* name;
            int16_t code;
            int16_t mapStatus;
            const char* newName;
        };
        // Both rows ask for id 10, the nameless food. Without a name the result is code 1; with
        // "Milk" the search falls back to the name and reports status 1, as for any id that leads
        // nowhere.
        for (const Row& row : {Row{"", 1, 3, ""}, Row{"Milk", 0, 1, "Milk"}}) {
            auto c = Composition::New();
            c->Init();
            QString newName, newId, newMeasureG;
            int16_t mapStatus = 0, errorCode = -1;
            drv.CalcAmount(nullptr, c, QString::fromLatin1(row.name), u"10", QStringLiteral("100g"), QString(),
                           QString(), QString(), newName, newId, newMeasureG, mapStatus, errorCode);
            EXPECT_EQ(errorCode, row.code) << row.name;
            EXPECT_EQ(mapStatus, row.mapStatus) << row.name;
            EXPECT_EQ(newName, QString::fromLatin1(row.newName)) << row.name;
        }
    }
}

}  // namespace
