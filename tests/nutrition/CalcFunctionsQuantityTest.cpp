/*
 * Checks the way from typed text to scaled nutrient values: a frequency becomes a factor per day,
 * amount, quantity type and frequency become one factor, and ScaleValues applies it to a vector.
 * Further tests cover splitting typed quantities into amount, unit and note, reading fractions,
 * and taking a weight from a bracketed measure. Input that cannot be read gives the unknown code
 * -32. A caller's mistake, such as vectors of different sizes or a measure without brackets, is a
 * fatal assertion.
 */
#include "nutrition/CalcFunctions.h"

#include "FakeCatalogue.h"
#include "core/Switches.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

using namespace CalcFunctions;
using NutritionTest::CurrentCatalogueScope;
using NutritionTest::FakeCatalogue;

namespace {

struct FrequencyCase {
    const char* text;
    float expected;
};

void PrintTo(const FrequencyCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseFrequencyTest : public ::testing::TestWithParam<FrequencyCase> {};

TEST_P(ParseFrequencyTest, GivesTheFactorPerDay)
{
    // The second argument is the number of days a month counts for: "2M" gives 2 / 28.
    EXPECT_FLOAT_EQ(ParseFrequency(QString::fromUtf8(GetParam().text), 28), GetParam().expected);
}

// A letter after a number divides by its period in days, so "3W" is 3 / 7, and a bare "W" is once
// a week. N before a number means once in so many days: "N7" is 1 / 7, "N0" is 0 instead of a
// division by zero, and "N" alone is unknown. Empty text counts as once a day. Upper and lower
// case are both accepted, as are blanks around the text, but "2 days" is not a known form.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseFrequencyTest,
    ::testing::Values(FrequencyCase{"2d", 2}, FrequencyCase{"3W", 3.0f / 7.0f}, FrequencyCase{"W", 1.0f / 7.0f},
                      FrequencyCase{"1F", 1.0f / 14.0f}, FrequencyCase{"2M", 2.0f / 28.0f},
                      FrequencyCase{"50%", 0.5f}, FrequencyCase{"Yes", 1}, FrequencyCase{"no", 0},
                      FrequencyCase{"N7", 1.0f / 7.0f}, FrequencyCase{"N0", 0}, FrequencyCase{"N", -32},
                      FrequencyCase{"2 days", -32}, FrequencyCase{"1.5", 1.5f}, FrequencyCase{"", 1},
                      FrequencyCase{" 12y ", 12.0f / 365.0f}, FrequencyCase{"often", -32},
                      // As dietitians write them.
                      FrequencyCase{"2 per day", 2}, FrequencyCase{"3 per week", 3.0f / 7.0f},
                      FrequencyCase{"3 x week", 3.0f / 7.0f}, FrequencyCase{"2 times a day", 2},
                      FrequencyCase{"1/month", 1.0f / 28.0f}, FrequencyCase{"4 per year", 4.0f / 365.0f},
                      FrequencyCase{"1 per fortnight", 1.0f / 14.0f}, FrequencyCase{"daily", 1},
                      FrequencyCase{"Weekly", 1.0f / 7.0f}, FrequencyCase{"fortnightly", 1.0f / 14.0f},
                      FrequencyCase{"monthly", 1.0f / 28.0f}, FrequencyCase{"annually", 1.0f / 365.0f},
                      FrequencyCase{"once a day", 1}, FrequencyCase{"twice a week", 2.0f / 7.0f},
                      // Any other word is no frequency: "rarely" ends in the year's letter but is not once a
                      // year; a period without a count is not a count of one.
                      FrequencyCase{"rarely", -32}, FrequencyCase{"nightly", -32}, FrequencyCase{"per day", -32},
                      FrequencyCase{"twice", -32}));

TEST(CalcFunctionsQuantity, FindFirstOfIsOneBased)
{
    // The position counts from 1, so 0 is free to mean that none of the characters occurs.
    EXPECT_EQ(FindFirstOf(QStringLiteral("12W"), QStringLiteral("DWFMY%")), 3);
    EXPECT_EQ(FindFirstOf(QStringLiteral("N7"), QStringLiteral("DWFMY%")), 0);
    // Beyond 16 bits the position overflows instead of wrapping.
    const QString longText = QString(70000, QLatin1Char('1')) + QLatin1Char('D');
    // The D stands at position 70001, which a 16-bit integer cannot hold; the call raises error 6
    // instead of returning a wrapped, wrong position.
    EXPECT_EQ(TestSupport::ErrorOf([&] { FindFirstOf(longText, QStringLiteral("D")); }), 6);
}

TEST(CalcFunctionsQuantity, FrequenciesBeyondTheSinglesRangeOrTooLongAreUnknown)
{
    // 1e39 lies beyond the largest float, about 3.4e38, so it is read as unknown and not as
    // infinity, with or without a period letter.
    EXPECT_FLOAT_EQ(ParseFrequency(QStringLiteral("1e39"), 28), -32);
    EXPECT_FLOAT_EQ(ParseFrequency(QStringLiteral("1e39D"), 28), -32);
    // The same kind of text makes FindFirstOf raise an error. Here the caller gets unknown
    // instead.
    EXPECT_FLOAT_EQ(ParseFrequency(QString(70000, QLatin1Char('1')) + QLatin1Char('D'), 28), -32);
}

// Makes a catalogue with the stored ids and the ratio 1016 current for each test. The vectors are
// left to the tests, since entry 0, the weight, is what differs between them.
class QuantityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        catalogue = std::make_shared<FakeCatalogue>();
        catalogue->AddAllStored();
        catalogue->Add(1016, 1, true);
        catalogue->SetDefaultEnergy(1);
        scope = std::make_unique<CurrentCatalogueScope>(catalogue, 1, 5);
    }
    void TearDown() override { scope.reset(); }

    std::shared_ptr<FakeCatalogue> catalogue;
    std::unique_ptr<CurrentCatalogueScope> scope;
};

TEST_F(QuantityTest, QuantityFactorByType)
{
    std::vector<float> v(301, kUnknown);
    v[0] = 200;
    v[1] = 500;
    // 50 g of a food of 200 g is 0.25, and twice a day doubles it. Per 100 g the stored weight
    // plays no part: 50 / 100 = 0.5. By reference nutrient, 1000 wanted against the 500 stored in
    // id 1 gives 2.
    EXPECT_FLOAT_EQ(QuantityFactor(v, 50, kQtyGrams, QString(), 28, 0), 0.25f);
    EXPECT_FLOAT_EQ(QuantityFactor(v, 50, kQtyGrams, QStringLiteral("2D"), 28, 0), 0.5f);
    EXPECT_FLOAT_EQ(QuantityFactor(v, 50, kQtyPer100g, QString(), 28, 0), 0.5f);
    EXPECT_FLOAT_EQ(QuantityFactor(v, 1000, kQtyRefNutrient, QString(), 28, 1), 2);
    // A quantity type outside the known ones gives unknown, not an error.
    EXPECT_FLOAT_EQ(QuantityFactor(v, 50, -2, QString(), 28, 0), -32);
    v[0] = kUnknown;
    // Grams can only be turned into a share of the food when its weight is known.
    EXPECT_FLOAT_EQ(QuantityFactor(v, 50, kQtyGrams, QString(), 28, 0), -32);
}

TEST_F(QuantityTest, QuantityFactorCrossCheckAgreesUnderDevEnv)
{
    SwitchSet switches;
    // With this switch on, the factor must still come out as 0.25 x 3 / 7, and the calculation
    // must run through without a fatal assertion.
    switches.devEnv = true;
    SwitchFlags::Set(switches);
    std::vector<float> v(301, kUnknown);
    v[0] = 200;
    EXPECT_EQ(NutritionTest::FatalSignature([&] {
                  EXPECT_FLOAT_EQ(QuantityFactor(v, 50, kQtyGrams, QStringLiteral("3W"), 28, 0),
                                  MultiplyValues(0.25f, 3.0f / 7.0f));
              }),
              QString());
}

TEST_F(QuantityTest, AReferenceOtherThanEnergyIsAFatalAssertion)
{
    std::vector<float> v(301, 1.0f);
    // The last argument asks for id 3, while energy is id 1. The stored 1 would allow the
    // division, but the call is refused before that counts.
    EXPECT_EQ(NutritionTest::FatalSignature([&] { QuantityFactor(v, 1000, kQtyRefNutrient, QString(), 28, 3); }),
              QStringLiteral("A-CF76767623"));
}

TEST_F(QuantityTest, ScaleValuesKeepsTheUnscaledIds)
{
    std::vector<float> v(301, 8.0f);
    v[0] = 200;
    // The factor is 50 / 200 x 2 = 0.5. Target and source are the same vector, so the factor has
    // to be worked out before entry 0, the weight it depends on, is itself scaled to 100.
    ScaleValues(v, v, 50, kQtyGrams, QStringLiteral("2D"), 28);
    EXPECT_FLOAT_EQ(v[0], 100);  // grams eaten per day
    EXPECT_FLOAT_EQ(v[3], 4);
    EXPECT_FLOAT_EQ(v[300], 4);
    // These ids keep their value at any factor that is known; 70, for one, is the glycemic index,
    // which does not grow with the portion.
    for (int32_t id : {70, 163, 164, 151})
        EXPECT_FLOAT_EQ(v[static_cast<size_t>(id)], 8) << id;

    // A word as the amount makes the factor unknown, and then the whole vector becomes unknown,
    // including the ids that are otherwise left unscaled.
    ScaleValues(v, v, -1, kQtyGrams, QString(), 28);
    for (float x : v)
        EXPECT_FLOAT_EQ(x, -32);
}

// A vector of 200 g holding every kind of value: each word code -1 to -31
// (those with a word and those without), unknown, lower bounds, amounts.
std::vector<float> EveryKindOfValue()
{
    std::vector<float> v(301, 8.0f);
    v[0] = 200;
    // Each code sits at the id of the same number, so id 4 holds -4; the expected table further
    // down relies on this.
    for (int32_t code = 1; code <= 31; ++code)
        v[static_cast<size_t>(code)] = -static_cast<float>(code);
    v[32] = kUnknown;
    v[33] = -37.0f;  // >5
    v[34] = 2.5f;
    v[35] = 0.0f;
    v[36] = 1e-3f;
    return v;
}

// Asking for a food whole (100 %, or its own weight in grams, or once a day)
// is scaling by 1: what was stored or typed comes back, a word code as its
// word, to the bit.
TEST_F(QuantityTest, ScalingByOneKeepsEveryValueWordCodesIncluded)
{
    const std::vector<float> stored = EveryKindOfValue();
    // Four ways to reach a factor of exactly 1, the last one as 0.5 per portion times twice a day.
    struct Whole {
        float amount;
        int16_t qtyType;
        const char* freq;
    };
    for (const Whole& w : {Whole{100, kQtyPer100g, ""}, Whole{200, kQtyGrams, ""}, Whole{200, kQtyGrams, "1D"},
                           Whole{50, kQtyPer100g, "2D"}}) {
        SCOPED_TRACE(testing::Message() << w.amount << " type " << w.qtyType << " " << w.freq);
        std::vector<float> inPlace = stored;
        ScaleValues(inPlace, inPlace, w.amount, w.qtyType, QString::fromLatin1(w.freq), 28);
        // Filled with -99, which the stored vector does not contain, so an element that
        // ScaleValues fails to write stands out.
        std::vector<float> apart(stored.size(), -99.0f);
        ScaleValues(apart, stored, w.amount, w.qtyType, QString::fromLatin1(w.freq), 28);
        for (size_t id = 0; id < stored.size(); ++id) {
            EXPECT_EQ(inPlace[id], stored[id]) << id;
            EXPECT_EQ(apart[id], stored[id]) << id;
        }
    }
    // The multiplication table would turn Trace times an amount into 0, so a factor of 1 must
    // bypass it and hand the value back.
    EXPECT_EQ(ScaleValue(Code::Trace, 1.0f), Code::Trace);
    EXPECT_EQ(ScaleValue(Code::NA, 1.0f), Code::NA);
}

// By any other factor a word code goes as the multiplication table says: a
// presence or suitability word stays, Trace and NA are the amount 0, a code
// the table does not list is unknown.
TEST_F(QuantityTest, ScalingByAnotherFactorMultipliesWordCodesByTheTable)
{
    std::vector<float> v = EveryKindOfValue();
    ScaleValues(v, v, 50, kQtyGrams, QString(), 28);  // a quarter of the food
    // The factor is 0.25. The bound at id 33 shrinks by its magnitude, 5 x 0.25 = 1.25, and is
    // coded again as -33.25; 2.5 becomes 0.625 and 8 becomes 2. A quarter is exact in binary, so
    // these can be compared without a margin.
    const std::pair<size_t, float> expected[] = {
        {0, 50.0f},         {1, Code::Yes},         {2, Code::No},      {4, 0.0f},
        {8, Code::Maybe},   {9, Code::SF},          {10, Code::SL},     {11, Code::Suitable},
        {12, Code::NotSuitable}, {13, 0.0f},        {16, kUnknown},     {3, kUnknown},
        {31, kUnknown},     {32, kUnknown},         {33, -33.25f},      {34, 0.625f},
        {35, 0.0f},         {40, 2.0f}};
    for (const auto& [id, value] : expected)
        EXPECT_EQ(v[id], value) << id;
    EXPECT_EQ(ScaleValue(Code::Trace, 3.0f), 0.0f);
    EXPECT_EQ(ScaleValue(Code::Yes, 0.5f), Code::Yes);
}

TEST_F(QuantityTest, ScaleValuesOfVectorsOfDifferentSizeIsAFatalAssertion)
{
    std::vector<float> a(301, 1.0f);
    std::vector<float> b(300, 1.0f);
    // The two numbers at the end of the signature are the last indexes of the vectors, 300 and 299
    // for sizes 301 and 300.
    EXPECT_EQ(NutritionTest::FatalSignature([&] { ScaleValues(a, b, 1, kQtyGrams, QString(), 28); }),
              QStringLiteral("A-CF81-300:299"));
}

TEST_F(QuantityTest, GetValueForQuantityLeavesRatiosUnscaled)
{
    std::vector<float> v(301, kUnknown);
    v[0] = 200;
    v[8] = 2;
    v[9] = 3;
    v[10] = 5;
    float r = 0;
    // Half of the food is asked for. The ratio 3 of 10 stays 30 %, while the amount in id 9 drops
    // from 3 to 1.5.
    GetValueForQuantity(v, 1016, r, 100, kQtyGrams, nullptr, 0);
    EXPECT_FLOAT_EQ(r, 30);
    GetValueForQuantity(v, 9, r, 100, kQtyGrams, nullptr, 0);
    EXPECT_FLOAT_EQ(r, 1.5f);
}

TEST(CalcFunctionsQuantity, EnergyConversions)
{
    // One kcal is 4.186 kJ. A bound is converted by its magnitude: 5 x 4.186 = 20.93, coded as
    // -52.93, while unknown stays unknown. Alcohol counts 29 kJ per gram.
    EXPECT_NEAR(KJToKcal(4186), 1000, 1e-3);
    EXPECT_FLOAT_EQ(KJToKcal(-32), -32);
    EXPECT_NEAR(KcalToKJ(-37), -52.93f, 1e-4);
    EXPECT_FLOAT_EQ(AlcoholKJ(2), 58);
}

struct SplitCase {
    const char* text;
    const char* amount;
    const char* unit;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class SplitQuantityTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitQuantityTest, SplitsAmountAndUnit)
{
    QString amount, unit;
    SplitQuantity(QString::fromUtf8(GetParam().text), amount, unit);
    EXPECT_EQ(amount, QString::fromUtf8(GetParam().amount));
    EXPECT_EQ(unit, QString::fromUtf8(GetParam().unit));
}

// The amount is the longest leading number, fraction or mixed fraction, and the rest is the unit.
// A second number joins only as a fraction after a whole number, so "1 2 cups" splits after the 1
// and "1/2 1/4 cup" after the 1/2. Blanks inside a mixed fraction are kept as typed. Lower-case
// "dk" counts as an amount, upper-case "DK" does not.
INSTANTIATE_TEST_SUITE_P(Cases, SplitQuantityTest,
                         ::testing::Values(SplitCase{"  250ml ", "250", "ml"}, SplitCase{"dk cup", "dk", "cup"},
                                           SplitCase{"cup", "", "cup"}, SplitCase{"", "", ""},
                                           SplitCase{"DK cup", "", "DK cup"}, SplitCase{"1/2 cup", "1/2", "cup"},
                                           SplitCase{"1 1/2 cup", "1 1/2", "cup"},
                                           SplitCase{" 2  3/4", "2  3/4", ""},
                                           SplitCase{"1 1/2cups", "1 1/2", "cups"},
                                           SplitCase{"1 2 cups", "1", "2 cups"},
                                           SplitCase{"1/2 1/4 cup", "1/2", "1/4 cup"},
                                           SplitCase{"3 cups 1/2", "3", "cups 1/2"},
                                           SplitCase{"1 /2 cup", "1", "/2 cup"}));

TEST(CalcFunctionsQuantity, ParseQuantityReadsFractions)
{
    float amount = 0;
    QString unit;
    // The split amount is turned into a number here: 1 1/2 becomes 1.5, and "dk" becomes unknown
    // while its unit is kept.
    ParseQuantity(QStringLiteral("1/2 cup"), amount, unit);
    EXPECT_FLOAT_EQ(amount, 0.5f);
    EXPECT_EQ(unit, QStringLiteral("cup"));
    ParseQuantity(QStringLiteral("dk cup"), amount, unit);
    EXPECT_FLOAT_EQ(amount, -32);
    EXPECT_EQ(unit, QStringLiteral("cup"));
    ParseQuantity(QStringLiteral("1 1/2 cups"), amount, unit);
    EXPECT_FLOAT_EQ(amount, 1.5f);
    EXPECT_EQ(unit, QStringLiteral("cups"));
}

struct RatioCase {
    const char* text;
    float value;
};

void PrintTo(const RatioCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseRatioValueTest : public ::testing::TestWithParam<RatioCase> {};

TEST_P(ParseRatioValueTest, ReadsNumbersFractionsAndMixedFractions)
{
    EXPECT_FLOAT_EQ(ParseRatioValue(QString::fromUtf8(GetParam().text)), GetParam().value);
}

// Unlike the split above, this reading accepts a blank before the slash. A mixed fraction needs a
// whole number without a sign and a fraction that can be worked out, so "1 -1/2" and "1 1/0" are
// unknown. Negative numbers are refused, which keeps typed text from being taken for a code. "Y/2"
// gives -1, as dividing Yes by an amount does.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseRatioValueTest,
    ::testing::Values(RatioCase{"2.5", 2.5f}, RatioCase{"1/2", 0.5f}, RatioCase{"2/3", 2.0f / 3.0f},
                      RatioCase{"1 1/2", 1.5f}, RatioCase{"2  3/4", 2.75f}, RatioCase{" 1 1/2 ", 1.5f},
                      RatioCase{"1/2 ", 0.5f}, RatioCase{"2 /3", 2.0f / 3.0f}, RatioCase{"-1 1/2", -32},
                      RatioCase{"1 -1/2", -32}, RatioCase{"1 2", -32}, RatioCase{"1 1/0", -32},
                      RatioCase{"Y/2", -1}, RatioCase{"1/2/3", -32}, RatioCase{"1/0", -32}, RatioCase{"", -32},
                      RatioCase{"-5", -32}, RatioCase{"cup", -32}));

struct SplitTextCase {
    const char* text;
    const char* amount;
    const char* unit;
    const char* note;
};

void PrintTo(const SplitTextCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class SplitQuantityTextTest : public ::testing::TestWithParam<SplitTextCase> {};

TEST_P(SplitQuantityTextTest, SplitsAmountUnitAndNote)
{
    QString amount, unit, note;
    SplitQuantityText(QString::fromUtf8(GetParam().text), amount, unit, note);
    EXPECT_EQ(amount, QString::fromUtf8(GetParam().amount));
    EXPECT_EQ(unit, QString::fromUtf8(GetParam().unit));
    EXPECT_EQ(note, QString::fromUtf8(GetParam().note));
}

// Text between angle brackets becomes the note, but only when the bracket is closed; otherwise it
// stays in the unit. "na" stands for 0 g. "dk" turns into the unit with an amount of 1, and a word
// after it is dropped. "2 /3" is joined into one fraction, which SplitQuantity does not do.
INSTANTIATE_TEST_SUITE_P(Cases, SplitQuantityTextTest,
                         ::testing::Values(SplitTextCase{"1 1/2 cups <heaped>", "1 1/2", "cups", "heaped"},
                                           SplitTextCase{"na", "0", "g", ""},
                                           SplitTextCase{"dk spoons", "1", "dk", ""},
                                           SplitTextCase{"dk", "1", "dk", ""},
                                           SplitTextCase{"2 /3 cup", "2/3", "cup", ""},
                                           SplitTextCase{"3 slices", "3", "slices", ""},
                                           SplitTextCase{"2 cups <", "2", "cups <", ""}));

TEST(CalcFunctionsQuantity, BracketedMeasuresEndWithTheBracket)
{
    // The text must end with the closing bracket and have an opening one before it. What stands
    // between them is not looked at, so "()" passes.
    EXPECT_TRUE(IsBracketedMeasure(QStringLiteral("cup (250 ml)")));
    EXPECT_TRUE(IsBracketedMeasure(QStringLiteral("()")));
    EXPECT_FALSE(IsBracketedMeasure(QStringLiteral("cup (250 ml) heaped")));
    EXPECT_FALSE(IsBracketedMeasure(QStringLiteral("cup 250 ml)")));
    EXPECT_FALSE(IsBracketedMeasure(QStringLiteral("cup")));
}

TEST(CalcFunctionsQuantity, MeasureWeightReadsTheBracketedQuantity)
{
    // Millilitres are multiplied by the second argument: 250 x 1.03 = 257.5. The unit is read in
    // either case and the amount may be a fraction, but a unit such as CUP has no known weight and
    // gives unknown.
    EXPECT_FLOAT_EQ(MeasureWeight(QStringLiteral("cup (250 ml)"), 1.03f), 257.5f);
    EXPECT_FLOAT_EQ(MeasureWeight(QStringLiteral("slice (30 g)"), 1), 30);
    EXPECT_FLOAT_EQ(MeasureWeight(QStringLiteral("cup (1 CUP)"), 1), -32);
    EXPECT_FLOAT_EQ(MeasureWeight(QStringLiteral("cup (1/2 ML)"), 1), 0.5f);
}

TEST(CalcFunctionsQuantity, AMeasureWithoutBracketsIsAFatalAssertion)
{
    // This test has no fixture, so it resets the runtime itself before it provokes the assertion.
    TestSupport::ResetRuntime();
    // Brackets are a precondition of MeasureWeight: a caller has to test the text, for instance
    // with IsBracketedMeasure, before asking for the weight.
    EXPECT_EQ(NutritionTest::FatalSignature([] { MeasureWeight(QStringLiteral("cup"), 1); }),
              QStringLiteral("A-CF7261376"));
}

}  // namespace
