#include "CompositionTestSupport.h"
#include "FakeDocCalcSource.h"
#include "nutrition/DocCalc.h"
#include "nutrition/Nutrients.h"

namespace NutritionTest {
namespace {

constexpr int32_t kFlag = 200;  // a presence flag (Yes/No/Trace)

class DocCalcTest : public CompositionFixture
{
protected:
    void SetUp() override
    {
        CompositionFixture::SetUp();
        catalogue->Add(kFlag, 2);
        calc.Init(db);
    }

    // Calculates key for amount and measure; returns the error code.
    int16_t Calc(const QString& key, const QString& amount, const QString& measure = {},
                 const QString& name = {}, bool isTopLevel = false)
    {
        c = std::make_shared<Composition>();
        QString newName;
        QString newKey;
        QString newMeasure;
        int16_t mapStatus = 0;
        int16_t code = -1;
        calc.CalcAmt(c, name, key, amount, measure, QString(), QString(), newName, newKey, newMeasure, mapStatus,
                     code, nullptr, false, isTopLevel);
        return code;
    }
    // The whole of a stored document.
    int16_t CalcWhole(int32_t id) { return Calc(QString::number(id), "100", "%%"); }
    // As the document object calculates a whole document, or as a caller
    // asks for a food's top-level result.
    int16_t CalcTop(const QString& key, const QString& amount, const QString& measure)
    {
        return Calc(key, amount, measure, QString(), true);
    }

    FakeDocCalcSource db;
    DocCalc calc;
    CompositionRef c;
};

TEST_F(DocCalcTest, EmptyKeyAndNameGiveCode2AndEveryValueUnknown)
{
    EXPECT_EQ(Calc("", "100 G"), DocCalc::kNoFood);
    for (int32_t id : {0, 3, 4, 7, 299})
        EXPECT_EQ(c->nutrient(id), -32.0f) << id;
}

struct ServeCase {
    const char* why;
    QString serveType;
    float serveValue;
    float expectedWeight;
};

class DocCalcServeTest : public DocCalcTest, public ::testing::WithParamInterface<ServeCase>
{
};

TEST_P(DocCalcServeTest, ServesTurnIntoGramsOrPercent)
{
    const ServeCase& sc = GetParam();
    db.AddDocument(1, "Stew", {{"ServeType", sc.serveType}, {"ServeValue", sc.serveValue}});
    db.AddFood(1, 1, "1", "200 G", "FAKE");
    EXPECT_EQ(Calc("1", "2", "SERVES"), DocCalc::kOK);
    EXPECT_FLOAT_EQ(c->Weight(), sc.expectedWeight);
    EXPECT_FLOAT_EQ(c->nutrient(3), sc.expectedWeight / 10.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Serves, DocCalcServeTest,
    ::testing::Values(ServeCase{"TwoOfFourServesIsHalf", "NUMSERVES", 4, 100},
                      ServeCase{"EmptyServeTypeIsWeightPerServe", "", 150, 300},
                      ServeCase{"WeightServeType", "WEIGHT", 150, 300}),
    [](const auto& info) { return std::string(info.param.why); });

// A document with no serve weight cannot weigh its serves: the amount is
// unknown and the row says the unit has no weight, whichever way the serve
// is kept.
TEST_F(DocCalcTest, ServesOfADocumentWithNoServeWeightCannotBeWeighed)
{
    int32_t id = 0;
    for (const char* serveType : {"", "WEIGHT", "NUMSERVES"}) {
        SCOPED_TRACE(serveType);
        const QString key = QString::number(++id);
        db.AddDocument(id, "Omelette", {{"ServeType", QString::fromLatin1(serveType)}, {"ServeValue", QVariant()}});
        db.AddFood(id, 1, "1", "200 G", "FAKE");
        EXPECT_EQ(Calc(key, "1", "SERVE"), DocCalc::kUnknownUnit);
        EXPECT_TRUE(CalcFunctions::IsUnknown(c->Weight()));
        EXPECT_TRUE(CalcFunctions::IsUnknown(c->nutrient(3)));
        EXPECT_EQ(Calc(key, "100", "G"), DocCalc::kOK) << "grams weigh";
    }
}

TEST_F(DocCalcTest, GramsOfADocumentCountOnlyItsEdiblePortion)
{
    db.AddDocument(1, "Banana", {{"EdiblePortion", 80}});
    db.AddFood(1, 1, "1", "200 G", "FAKE");
    EXPECT_EQ(Calc("1", "100 G"), DocCalc::kOK);
    EXPECT_FLOAT_EQ(c->Weight(), 80.0f);
    EXPECT_FLOAT_EQ(c->nutrient(3), 8.0f);
}

// A read of the file costs the engine its locks and checks: a run's
// documents share one for a slice of them, and the run's end ends it.
TEST_F(DocCalcTest, ARunsDocumentsShareReadsOfTheFileAndTheRunsEndEndsThem)
{
    constexpr int32_t kFoods = 200;
    for (int32_t id = 1; id <= kFoods; ++id) {
        db.AddDocument(id, QStringLiteral("Food %1").arg(id));
        db.AddOverride(id, 3, 2.0f * id);
    }
    // Outside a run each calculation has a read of its own.
    EXPECT_EQ(CalcWhole(1), DocCalc::kOK);
    EXPECT_EQ(db.readsBegun, 1);
    EXPECT_EQ(db.readsOpen, 0);

    db.readsBegun = 0;
    calc.BeginRun();
    for (int32_t id = 1; id <= kFoods; ++id) {
        ASSERT_EQ(CalcWhole(id), DocCalc::kOK) << id;
        EXPECT_FLOAT_EQ(c->nutrient(3), 2.0f * id) << id;
        EXPECT_LE(db.readsOpen, 1) << id;
    }
    EXPECT_GE(db.readsBegun, 1);
    EXPECT_LE(db.readsBegun, kFoods / DocCalc::kRunReadDocuments + 1 + kFoods / 20);
    // A document that fails ends the read: its caller may tell the user.
    EXPECT_EQ(CalcWhole(kFoods + 1), DocCalc::kNoFood);
    EXPECT_EQ(db.readsOpen, 0);
    EXPECT_EQ(CalcWhole(1), DocCalc::kOK);
    EXPECT_EQ(db.readsOpen, 1);
    calc.EndRun();
    EXPECT_EQ(db.readsOpen, 0);

    // A calculation after the run has its own again.
    db.readsBegun = 0;
    EXPECT_EQ(CalcWhole(2), DocCalc::kOK);
    EXPECT_EQ(db.readsBegun, 1);
    EXPECT_EQ(db.readsOpen, 0);
}

TEST_F(DocCalcTest, RecipeContainingItselfGivesCode19AtTheTop)
{
    db.AddDocument(1, "Loop");
    db.AddFood(1, 1, "1", "100 G");
    EXPECT_EQ(CalcWhole(1), DocCalc::kCircular);
    EXPECT_EQ(calc.NestingDepth(), 0);
}

TEST_F(DocCalcTest, FailingNestedDocumentGives98)
{
    db.AddDocument(1, "Parent");
    db.AddFood(1, 1, "2", "100 G");
    db.AddDocument(2, "Child");
    db.AddFood(2, 1, "999", "100 G");  // no such document
    EXPECT_EQ(CalcWhole(1), DocCalc::kNestedFailed);
    EXPECT_EQ(c->nutrient(3), -32.0f);
    EXPECT_EQ(calc.NestingDepth(), 0);
}

// An ingredient brought in by an outside program's synchronisation takes
// its values from the food it is mapped to; mapped to none yet, its row and
// a recipe holding it say so (97), not that a nested recipe failed (98).
TEST_F(DocCalcTest, AnIngredientMappedToNoFoodGives97ItselfAndInARecipe)
{
    db.AddDocument(2, "Kitchen flour", {{"CalcMethod", 1}, {"MapTo", QString()}});
    db.AddDocument(1, "Bread");
    db.AddFood(1, 1, "2", "100 G");
    EXPECT_EQ(Calc("2", "100 G"), DocCalc::kNotMapped);
    EXPECT_EQ(CalcWhole(1), DocCalc::kNotMapped);
    EXPECT_EQ(calc.NestingDepth(), 0);
    // Mapped to a food, it has that food's values.
    db.AddDocument(3, "Mapped flour", {{"CalcMethod", 1}, {"MapTo", "1001"}});
    db.AddDocument(1001, "Flour");
    db.AddFood(1001, 1, "42", "100 G");
    EXPECT_NE(Calc("3", "100 G"), DocCalc::kNotMapped);
}

TEST_F(DocCalcTest, MissingDocumentGivesCode2)
{
    EXPECT_EQ(Calc("42", "100 G"), DocCalc::kNoFood);
}

// A food that cannot be found has no values, but the grams typed for it
// are its weight, which the document's totals and its serve count; a
// measure it cannot weigh leaves the weight unknown.
struct UnfoundWeightCase {
    const char* name;
    const char* qty;
    float weight;  // -32: unknown
};

class DocCalcUnfoundWeight : public DocCalcTest, public ::testing::WithParamInterface<UnfoundWeightCase> {};

TEST_P(DocCalcUnfoundWeight, TheTypedGramsAreTheRowsWeight)
{
    EXPECT_EQ(Calc("999", GetParam().qty, {}, QStringLiteral("jackfruit")), DocCalc::kNoFood);
    EXPECT_FLOAT_EQ(c->Weight(), GetParam().weight);
    EXPECT_EQ(c->nutrient(3), -32.0f) << "its values stay unknown";
    ASSERT_EQ(c->IList()->Count(), 1);
    EXPECT_EQ(c->IList()->iname(0), QStringLiteral("jackfruit"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DocCalcUnfoundWeight,
    ::testing::Values(UnfoundWeightCase{"Grams", "80 G", 80.0f}, UnfoundWeightCase{"GramsAsTyped", "80 g", 80.0f},
                      UnfoundWeightCase{"AMeasureCannotBeWeighed", "1 cup", -32.0f}),
    [](const ::testing::TestParamInfo<UnfoundWeightCase>& info) { return std::string(info.param.name); });

TEST_F(DocCalcTest, ItemsOnTwoDaysAreDividedByTwoDays)
{
    db.AddDocument(1, "Record");
    for (int seq = 1; seq <= 4; ++seq)
        db.AddFood(1, seq, "1", "100 G", "FAKE", seq <= 2 ? "1" : "2");
    EXPECT_EQ(CalcWhole(1), DocCalc::kOK);
    EXPECT_FLOAT_EQ(c->Weight(), 200.0f);
    EXPECT_FLOAT_EQ(c->nutrient(3), 20.0f);
}

TEST_F(DocCalcTest, ItemsWithoutDaysAreNotDivided)
{
    db.AddDocument(1, "Recipe");
    for (int seq = 1; seq <= 4; ++seq)
        db.AddFood(1, seq, "1", "100 G", "FAKE");
    EXPECT_EQ(CalcWhole(1), DocCalc::kOK);
    EXPECT_FLOAT_EQ(c->Weight(), 400.0f);
}

TEST_F(DocCalcTest, ProteinOverridePer100gScalesToTheRecipeWeight)
{
    db.AddDocument(1, "Recipe");
    db.AddFood(1, 1, "1", "100 G", "FAKE");
    db.AddFood(1, 2, "2", "150 G", "FAKE");
    db.AddOverride(1, 3, 5.0f);
    EXPECT_EQ(CalcWhole(1), DocCalc::kOK);
    EXPECT_FLOAT_EQ(c->Weight(), 250.0f);
    EXPECT_FLOAT_EQ(c->nutrient(3), 12.5f);
    EXPECT_EQ(c->NutrientDerivation(3), Derivation::Override);
}

// What the user typed for a whole document comes back as typed. Inside
// another recipe it is an ingredient like any other: taken whole it keeps
// its words, which the sum then combines by the addition table (Trace adds
// nothing to an amount, NA leaves the total a lower bound, here of 0:
// unknown); taken in part its Trace and NA are the amount 0.
TEST_F(DocCalcTest, WordCodeOverrideOfAnAmountStandsForTheWholeDocument)
{
    using CalcFunctions::Code::NA;
    using CalcFunctions::Code::Trace;
    db.AddDocument(1, "Recipe");
    db.AddFood(1, 1, "1", "200 G", "FAKE");
    db.AddOverride(1, 3, QVariant(), 4);   // protein Trace
    db.AddOverride(1, 4, QVariant(), 13);  // fat NA
    EXPECT_EQ(CalcWhole(1), DocCalc::kOK);
    EXPECT_FLOAT_EQ(c->Weight(), 200.0f);
    EXPECT_EQ(c->nutrient(3), Trace);
    EXPECT_EQ(c->nutrient(4), NA);
    EXPECT_EQ(c->NutrientDerivation(3), Derivation::Override);
    EXPECT_EQ(Calc("1", "200", "G"), DocCalc::kOK);
    EXPECT_EQ(c->nutrient(3), Trace);
    EXPECT_EQ(Calc("1", "100", "G"), DocCalc::kOK);
    EXPECT_EQ(c->nutrient(3), 0.0f);
    EXPECT_EQ(c->nutrient(4), 0.0f);

    db.AddDocument(2, "Recipe holding it whole");
    db.AddFood(2, 1, "1", "200 G");
    db.AddFood(2, 2, "2", "50 G", "FAKE");
    EXPECT_EQ(CalcWhole(2), DocCalc::kOK);
    EXPECT_FLOAT_EQ(c->nutrient(3), 5.0f);  // the other food's 10 %
    EXPECT_EQ(c->nutrient(4), CalcFunctions::kUnknown);
    db.AddDocument(3, "Recipe holding half of it");
    db.AddFood(3, 1, "1", "100 G");
    db.AddFood(3, 2, "2", "50 G", "FAKE");
    EXPECT_EQ(CalcWhole(3), DocCalc::kOK);
    EXPECT_FLOAT_EQ(c->nutrient(3), 5.0f);
    EXPECT_EQ(c->nutrient(4), 0.0f);
}

TEST_F(DocCalcTest, WeightOverrideMakesItTheBasis)
{
    db.AddDocument(1, "Recipe");
    db.AddFood(1, 1, "1", "250 G", "FAKE");
    db.AddOverride(1, 0, 50.0f);
    db.AddOverride(1, 3, 5.0f);
    EXPECT_EQ(CalcWhole(1), DocCalc::kOK);
    EXPECT_FLOAT_EQ(c->Weight(), 250.0f);
    EXPECT_FLOAT_EQ(c->nutrient(3), 25.0f);
}

TEST_F(DocCalcTest, GlycemicIndexOverrideIsNotScaled)
{
    db.AddDocument(1, "Recipe");
    db.AddFood(1, 1, "1", "250 G", "FAKE");
    db.AddOverride(1, 70, 55.0f);
    EXPECT_EQ(CalcWhole(1), DocCalc::kOK);
    EXPECT_FLOAT_EQ(c->nutrient(70), 55.0f);
}

TEST_F(DocCalcTest, DocumentOfOverridesOnlyIsA100gFood)
{
    db.AddDocument(1, "Salt");
    db.AddOverride(1, 18, 40000.0f);
    EXPECT_EQ(Calc("1", "10 G"), DocCalc::kOK);
    EXPECT_FLOAT_EQ(c->Weight(), 10.0f);
    EXPECT_FLOAT_EQ(c->nutrient(18), 4000.0f);
}

struct FlagCase {
    const char* why;
    int ingredientStatus;
    int overrideStatus;
    float expected;
};

class DocCalcFlagTest : public DocCalcTest, public ::testing::WithParamInterface<FlagCase>
{
};

TEST_P(DocCalcFlagTest, WordCodeOverrideMergesWithTheCalculatedCode)
{
    const FlagCase& fc = GetParam();
    db.flagOf.insert("FAKE:1", -static_cast<float>(fc.ingredientStatus));
    db.AddDocument(1, "Recipe");
    db.AddFood(1, 1, "1", "100 G", "FAKE");
    db.AddOverride(1, kFlag, QVariant(), fc.overrideStatus);
    EXPECT_EQ(CalcWhole(1), DocCalc::kOK);
    EXPECT_EQ(c->nutrient(kFlag), fc.expected);
}

INSTANTIATE_TEST_SUITE_P(Flags, DocCalcFlagTest,
                         ::testing::Values(FlagCase{"YesOverNoIsYes", 2, 1, -1.0f},
                                           FlagCase{"NoOverTraceIsUnknown", 4, 2, -32.0f},
                                           FlagCase{"NoOverMaybeIsNo", 8, 2, -2.0f}),
                         [](const auto& info) { return std::string(info.param.why); });

TEST_F(DocCalcTest, CalculationMethodUnknownGivesUnknownPer100g)
{
    db.AddDocument(1, "Mystery", {{"CalcMethod", 3}});
    db.AddFood(1, 1, "1", "250 G", "FAKE");
    EXPECT_EQ(CalcWhole(1), DocCalc::kOK);
    EXPECT_FLOAT_EQ(c->Weight(), 100.0f);
    EXPECT_EQ(c->nutrient(3), -32.0f);
}

TEST_F(DocCalcTest, DocumentMeasureWithUnderscoreGivesItsWeight)
{
    db.AddDocument(1, "Bread");
    db.AddFood(1, 1, "1", "500 G", "FAKE");
    db.measures.AddRow({{"Id", 1}, {"Measure", "_SLICE"}, {"EPWeight", 30}});
    EXPECT_EQ(Calc("1", "2", "SLICE"), DocCalc::kOK);
    EXPECT_FLOAT_EQ(c->Weight(), 60.0f);
}

TEST_F(DocCalcTest, PortionShapeIsMillilitresOfTheDocument)
{
    db.AddDocument(1, "Cheese", {{"VolumeG", 110}, {"VolumeML", 100}});
    db.AddFood(1, 1, "1", "500 G", "FAKE");
    EXPECT_EQ(Calc("1", "2", "cube 2"), DocCalc::kOK);  // 2 x 8 ml at 1.1 g/ml
    EXPECT_NEAR(c->Weight(), 17.6f, 1e-4);
}

TEST_F(DocCalcTest, MillilitresWithoutDensityGiveCode11)
{
    db.AddDocument(1, "Soup");
    db.AddFood(1, 1, "1", "500 G", "FAKE");
    EXPECT_EQ(Calc("1", "100", "ML"), DocCalc::kNoDensity);
}

// A household volume measure of the database takes the food's own weight
// of it (its "@" row, as foods imported with household weights have)
// before the density; a food without one keeps the density rule.
struct HouseholdCase {
    const char* why;
    float volumeG;  // per 100 ml; -32 none
    bool ownCup;    // an "@cup" row of 125 g
    const char* amount;
    const char* measure;
    int16_t code;
    float grams;
};

class DocCalcHouseholdTest : public DocCalcTest, public ::testing::WithParamInterface<HouseholdCase>
{
};

TEST_P(DocCalcHouseholdTest, AVolumeMeasureTakesTheFoodsOwnWeightBeforeItsDensity)
{
    const HouseholdCase& hc = GetParam();
    db.household.insert(QStringLiteral("CUP"), {250.0f, true});
    db.household.insert(QStringLiteral("OZ"), {28.35f, false});
    db.AddDocument(1, "Flour", {{"VolumeG", hc.volumeG}, {"VolumeML", 100.0f}});
    db.AddFood(1, 1, "1", "100 G", "FAKE");
    if (hc.ownCup)
        db.measures.AddRow({{"Id", 1}, {"Measure", "@cup"}, {"EPWeight", 125}});
    db.measures.AddRow({{"Id", 1}, {"Measure", "@oz"}, {"EPWeight", 99}});
    EXPECT_EQ(Calc("1", QString::fromLatin1(hc.amount), QString::fromLatin1(hc.measure)), hc.code);
    EXPECT_FLOAT_EQ(c->Weight(), hc.grams);
    if (hc.code == DocCalc::kOK) {
        const QString quantity = QString::fromLatin1(hc.amount) + QLatin1Char(' ') + QString::fromLatin1(hc.measure);
        EXPECT_FLOAT_EQ(calc.CalcNutrient(0, "1", quantity, QString()), hc.grams) << "the weight of the quantity";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Household, DocCalcHouseholdTest,
    ::testing::Values(HouseholdCase{"OwnCupWithoutDensity", -32, true, "1", "cup", DocCalc::kOK, 125},
                      HouseholdCase{"OwnCupBeforeTheDensity", 100, true, "1", "CUP", DocCalc::kOK, 125},
                      HouseholdCase{"HalfAnOwnCup", -32, true, "1/2", "cup", DocCalc::kOK, 62.5f},
                      HouseholdCase{"OneAndAHalfOwnCups", -32, true, "1 1/2", "cup", DocCalc::kOK, 187.5f},
                      HouseholdCase{"DensityWithoutAnOwnCup", 60, false, "1", "cup", DocCalc::kOK, 150},
                      HouseholdCase{"NeitherGivesCode11", -32, false, "1", "cup", DocCalc::kNoDensity, -32},
                      HouseholdCase{"AWeightMeasureIsItsGrams", -32, true, "2", "oz", DocCalc::kOK, 56.7f}),
    [](const auto& info) { return std::string(info.param.why); });

TEST_F(DocCalcTest, UnknownUnitGivesCode10)
{
    db.AddDocument(1, "Bread");
    db.AddFood(1, 1, "1", "500 G", "FAKE");
    EXPECT_EQ(Calc("1", "2", "BUCKETS"), DocCalc::kUnknownUnit);
    // Brackets that do not end the unit make no measure of it: an unknown
    // unit, never the measure reader's fatal assertion.
    EXPECT_EQ(Calc("1", "2", "cup (250 ml) heaped"), DocCalc::kUnknownUnit);
    EXPECT_EQ(Calc("1", "2", "slice (30 g)"), DocCalc::kOK);
    EXPECT_FLOAT_EQ(c->Weight(), 60);
}

TEST_F(DocCalcTest, ZeroFrequencyGivesZerosAndCode0)
{
    c = std::make_shared<Composition>();
    QString a, b, d;
    int16_t status = 0;
    int16_t code = -1;
    calc.CalcAmt(c, "", "1", "100", "G", "", "0D", a, b, d, status, code, nullptr, false, false);
    EXPECT_EQ(code, DocCalc::kOK);
    EXPECT_EQ(c->nutrient(3), 0.0f);
}

TEST_F(DocCalcTest, CalcNutrientOfAWeightNeedsNoCalculation)
{
    EXPECT_FLOAT_EQ(calc.CalcNutrient(0, "123", "40 G", ""), 40.0f);
    EXPECT_EQ(calc.CalcNutrient(3, "", "40 G", ""), -32.0f);
    db.AddDocument(1, "Recipe");
    db.AddFood(1, 1, "1", "200 G", "FAKE");
    EXPECT_FLOAT_EQ(calc.CalcNutrient(3, "1", "100 G", ""), 10.0f);
}

TEST_F(DocCalcTest, LabellingTypeOfADocumentWithIngredientsIsSubRecipe)
{
    db.AddDocument(2, "Flour, plain");
    db.AddOverride(2, 3, 10.0f);
    db.AddDocument(1, "Bread");
    db.AddFood(1, 1, "2", "100 G");
    EXPECT_EQ(CalcWhole(2), DocCalc::kOK);
    EXPECT_EQ(c->IList()->IngredientType(), IList::kSimpleIngredient);
    EXPECT_EQ(c->IList()->DeclarationName(), "Flour");
    EXPECT_EQ(CalcWhole(1), DocCalc::kOK);
    EXPECT_EQ(c->IList()->IngredientType(), IList::kSubRecipe);
}

// A soup of 10 g milk powder (reconstituted 1 to 8), 90 g water, 30 g carrot
// and 20 g pea, the vegetables declared in the group "Vegetables".
class DocCalcLabelTest : public DocCalcTest
{
protected:
    void SetUp() override
    {
        DocCalcTest::SetUp();
        db.AddDocument(2, "Milk powder", {{"IngredientType", IList::kReconstituted}, {"ReconstitutionRatio", 8}});
        db.AddOverride(2, 3, 30.0f);
        db.AddDocument(3, "Water");
        db.AddOverride(3, 7, 100.0f);
        db.AddDocument(4, "Carrot", {{"DeclarationGroup", "Vegetables"}});
        db.AddOverride(4, 3, 1.0f);
        db.AddDocument(5, "Pea", {{"DeclarationGroup", "Vegetables"}});
        db.AddOverride(5, 3, 5.0f);
        db.AddDocument(1, "Soup");
        db.AddFood(1, 1, "2", "10 G");
        db.AddFood(1, 2, "3", "90 G");
        db.AddFood(1, 3, "4", "30 G");
        db.AddFood(1, 4, "5", "20 G");
        db.ingredientGroups.insert(1, QStringLiteral("Vegetables"));
    }
    // Each entry as its name, type and weight.
    QStringList Entries() const
    {
        QStringList entries;
        const IList& list = *c->IList();
        for (int32_t i = 0; i < list.Count(); ++i)
            entries << QStringLiteral("%1 %2 %3")
                           .arg(list.iname(i))
                           .arg(list.ItemComposition(i)->IList()->IngredientType())
                           .arg(list.iNutVal(i, 0));
        return entries;
    }
};

TEST_F(DocCalcLabelTest, AWholeDocumentsListIsReconstitutedAndGrouped)
{
    ASSERT_EQ(CalcTop("1", "100", "%%"), DocCalc::kOK);
    EXPECT_EQ(Entries(), (QStringList{"Milk powder 8 80", "Water 4 20", "Vegetables 9 50"}));
    const IList& group = *c->IList()->ItemComposition(2)->IList();
    ASSERT_EQ(group.Count(), 2);
    EXPECT_EQ(group.iname(0), QStringLiteral("Carrot"));
    EXPECT_EQ(group.iname(1), QStringLiteral("Pea"));
    EXPECT_EQ(db.ingredientGroupQuestions, 1);
}

TEST_F(DocCalcLabelTest, AFoodItemsRowKeepsTheListAsFiled)
{
    ASSERT_EQ(Calc("1", "150 G"), DocCalc::kOK);
    EXPECT_EQ(Entries(), (QStringList{"Milk powder 8 10", "Water 4 90", "Carrot 4 30", "Pea 4 20"}));
    EXPECT_EQ(db.ingredientGroupQuestions, 0);
}

TEST_F(DocCalcLabelTest, TheStoredGroupsAreTrimmedAndComparedWithoutCase)
{
    db.ingredientGroups.insert(1, QStringLiteral(" ; vegetables ;"));
    ASSERT_EQ(CalcTop("1", "100", "%%"), DocCalc::kOK);
    EXPECT_EQ(Entries(), (QStringList{"Milk powder 8 80", "Water 4 20", "vegetables 9 50"}));
}

TEST_F(DocCalcLabelTest, ADataSourceFoodIsReconstitutedOnlyAndNeverAsksForGroups)
{
    ASSERT_EQ(CalcTop("FAKE:1", "100", "G"), DocCalc::kOK);
    EXPECT_EQ(db.ingredientGroupQuestions, 0);
}

// A damaged stored type never reaches the list's checks of its types.
TEST_F(DocCalcTest, AStoredTypeThatIsNoTypeIsReportedAndTakenAsNotSet)
{
    for (int32_t type : {12, -5, 9, 10}) {
        SCOPED_TRACE(type);
        const int32_t salt = 100 + type;
        const int32_t soup = 200 + type;
        db.AddDocument(salt, "Salt", {{"IngredientType", type}});
        db.AddOverride(salt, 3, 1.0f);
        db.AddDocument(soup, "Soup");
        db.AddFood(soup, 1, QString::number(salt), "10 G");
        ASSERT_EQ(Calc(QString::number(salt), "10 G"), DocCalc::kOK);
        EXPECT_EQ(c->IList()->IngredientType(), IList::kNotSet);
        Nutrients none;
        EXPECT_EQ(c->GetWarnings(&none, false).Item(QStringLiteral("K-1")),
                  QStringLiteral("Warning: The ingredient type %1 stored for \"Salt\" is not a type; it is taken "
                                 "as not set.")
                      .arg(type));
        ASSERT_EQ(CalcTop(QString::number(soup), "100", "%%"), DocCalc::kOK);
        ASSERT_EQ(c->IList()->Count(), 1);
        EXPECT_EQ(c->IList()->ItemComposition(0)->IList()->IngredientType(), IList::kSimpleIngredient);
    }
}

}  // namespace
}  // namespace NutritionTest
