// A unit weighs the same however it is spelled, on the sample's foods: the
// food's own measure of it first (olive oil's "tablespoon" for "1 tbsp" and
// "1 tablespoon", tea's only cup "cup (8 fl oz)" for "1 cup", cooked rice's
// "@cup"), else the household measure by the food's density, else a weight
// of a fixed size. Every weight is worked out by hand from what the sample
// stores (sqlite3): the measure's grams, or the density VolumeG / VolumeML
// times the household millilitres.

#include "FoodDatabaseTest.h"

#include "nutrition/CalcFunctions.h"
#include "support/SqliteCli.h"

#include <QDir>
#include <QFile>

namespace OneWeightPerUnit {

constexpr int32_t kOliveOil = 4053;
constexpr int32_t kTea = 14355;
constexpr int32_t kCookedRice = 20445;
constexpr int32_t kApples = 9003;

// How the case's grams come by hand: count times one of the food's own
// measures, count times millilitres at the food's density, or count times
// a fixed weight in grams.
struct WeighCase {
    const char* label;
    int32_t food;
    const char* quantity;
    double count;
    const char* ownMeasure;  // the DocMeasures row, or null
    double millilitres;      // a household volume weighed by density, or 0
    double grams;            // a weight of a fixed size, or 0
};

const WeighCase kWeighCases[] = {
    {"OliveOilTablespoonInWords", kOliveOil, "1 tablespoon", 1, "tablespoon", 0, 0},
    {"OliveOilTbsp", kOliveOil, "1 tbsp", 1, "tablespoon", 0, 0},
    {"OliveOilTablespoonsPlural", kOliveOil, "2 tablespoons", 2, "tablespoon", 0, 0},
    {"OliveOilTbs", kOliveOil, "1 tbs", 1, "tablespoon", 0, 0},
    {"OliveOilTsp", kOliveOil, "1 tsp", 1, "@tsp", 0, 0},
    {"OliveOilTeaspoonInWords", kOliveOil, "1 teaspoon", 1, "@tsp", 0, 0},
    {"OliveOilCups", kOliveOil, "2 cups", 2, "@cup", 0, 0},
    {"TeaCup", kTea, "1 cup", 1, "cup (8 fl oz)", 0, 0},
    {"TeaCupAsTheReleaseNamesIt", kTea, "1 cup (8 fl oz)", 1, "cup (8 fl oz)", 0, 0},
    {"TeaFluidOunce", kTea, "1 fl oz", 1, "@fl oz", 0, 0},
    {"TeaFluidOunceInWords", kTea, "1 fluid ounce", 1, "@fl oz", 0, 0},
    {"CookedRiceCup", kCookedRice, "1 cup", 1, "@cup", 0, 0},
    {"OliveOilLitre", kOliveOil, "1 l", 1, nullptr, 1000, 0},
    {"OliveOilLitres", kOliveOil, "1 Litres", 1, nullptr, 1000, 0},
    {"OliveOilLtr", kOliveOil, "1 ltr", 1, nullptr, 1000, 0},
    {"OliveOilMillilitres", kOliveOil, "250 millilitres", 250, nullptr, 1, 0},
    {"OliveOilMl", kOliveOil, "250 ml", 250, nullptr, 1, 0},
    {"TeaAustralianTablespoon", kTea, "1 tb20", 1, nullptr, 20, 0},
    {"ApplesKg", kApples, "1 kg", 1, nullptr, 0, 1000},
    {"ApplesKgs", kApples, "1 kgs", 1, nullptr, 0, 1000},
    {"ApplesKilo", kApples, "1 kilo", 1, nullptr, 0, 1000},
    {"ApplesKilograms", kApples, "2 kilograms", 2, nullptr, 0, 1000},
    {"ApplesPounds", kApples, "2 lbs", 2, nullptr, 0, 453.59237},
};

void PrintTo(const WeighCase& c, std::ostream* os) { *os << c.label; }

class OneWeightPerUnitTest : public FoodDatabaseTest, public ::testing::WithParamInterface<WeighCase>
{
protected:
    void SetUp() override
    {
        FoodDatabaseTest::SetUp();
        const QString folder = TestSupport::TempFolder() + QStringLiteral("/oneweight");
        QDir().mkpath(folder);
        path = folder + QStringLiteral("/Sample.kvb");
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(db.OpenDB2(path));
    }
    double Stored(const QString& sql) const { return TestSupport::SqliteCli(path, sql).toDouble(); }
    double ByHand(const WeighCase& c) const
    {
        if (c.ownMeasure)
            return c.count * Stored(QStringLiteral("SELECT EPWeight FROM DocMeasures WHERE Id = %1 AND Measure = '%2'")
                                        .arg(c.food)
                                        .arg(QString::fromLatin1(c.ownMeasure)));
        if (c.millilitres > 0)
            return c.count * c.millilitres *
                   Stored(QStringLiteral("SELECT VolumeG / VolumeML FROM Documents WHERE ID = %1").arg(c.food));
        return c.count * c.grams;
    }

    QString path;
};

TEST_P(OneWeightPerUnitTest, AUnitWeighsTheSameHoweverItIsSpelled)
{
    const WeighCase& c = GetParam();
    const double expected = ByHand(c);
    ASSERT_GT(expected, 0);
    float weight = CalcFunctions::kUnknown;
    db.CalcWeight(weight, QString::number(c.food), QString::fromLatin1(c.quantity), QString());
    EXPECT_NEAR(weight, expected, 1e-4 * expected) << c.quantity;
}

INSTANTIATE_TEST_SUITE_P(Sample, OneWeightPerUnitTest, ::testing::ValuesIn(kWeighCases),
                         [](const ::testing::TestParamInfo<WeighCase>& info) { return std::string(info.param.label); });

}  // namespace OneWeightPerUnit
