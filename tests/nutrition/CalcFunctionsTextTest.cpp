/*
 * Checks how floats that double as amounts and codes are parsed, written, rounded and converted.
 * Amounts run from zero upwards and codes are negative: -32 is unknown, and a value below it is a
 * lower bound equal to -32 minus the value, so -37 reads as more than 5. ParseCodedValue and the
 * converters turn input into such a float, and the format functions turn it back into text. Tests
 * that change the switches or the default QLocale put them back before they end, because that
 * state is shared by the whole process.
 */
#include "nutrition/CalcFunctions.h"

#include "FakeCatalogue.h"
#include "core/Switches.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace CalcFunctions;

namespace {

struct ParseCase {
    const char* text;
    float expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the typed text in a
// failure instead of the raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseCodedValueTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCodedValueTest, ReadsWhatAUserTyped)
{
    EXPECT_FLOAT_EQ(ParseCodedValue(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

// Leading stars are skipped and the rest is read as usual, so "**7" gives 7 and "*Y" gives -1,
// while stars alone give 1. Text that can't be used gives -32, and so does a typed "-1": a user
// must not be able to enter a code as a number. The words "nan" and "inf" would pass many float
// parsers; here the first reads like "NA" and the second is unknown.
INSTANTIATE_TEST_SUITE_P(Cases, ParseCodedValueTest,
                         ::testing::Values(ParseCase{"yes", -1}, ParseCase{"Contains", -8}, ParseCase{"NA", -2},
                                           ParseCase{"Low", -10}, ParseCase{"SF", -32}, ParseCase{"Trace", -32},
                                           ParseCase{"High", -32}, ParseCase{"-1", -32}, ParseCase{"*", 1},
                                           ParseCase{"*Y", -1}, ParseCase{"12.5", 12.5f}, ParseCase{"", -32},
                                           ParseCase{"maybe", -8}, ParseCase{"F", -9}, ParseCase{"*7", 7},
                                           ParseCase{"nan", -2}, ParseCase{"inf", -32}, ParseCase{"***", 1},
                                           ParseCase{"**7", 7}));

// A parser that called itself once for each star would need a million stack frames here, so the
// stars have to be skipped in a loop. The two inputs cover both ends of that loop: text left after
// the stars, and nothing left.
TEST(CalcFunctionsParse, AMillionStarsAreReadWithoutRecursion)
{
    EXPECT_FLOAT_EQ(ParseCodedValue(QString(1000000, QLatin1Char('*')) + QLatin1Char('Y')), -1);
    EXPECT_FLOAT_EQ(ParseCodedValue(QString(1000000, QLatin1Char('*'))), 1);
}

// A sigDigits of -1 means no rounding to significant digits, and an empty pattern asks for the
// general text. The why field names the case in failure messages.
struct FormatCase {
    const char* why;
    float v;
    const char* pattern;
    int16_t sigDigits;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.why; }

class FormatValueTest : public ::testing::TestWithParam<FormatCase> {
protected:
    // The words for codes depend on the switches, so every case starts from the reset state.
    void SetUp() override { TestSupport::ResetRuntime(); }
};

TEST_P(FormatValueTest, WritesTheValue)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatValue(c.v, QStringLiteral("-"), QString::fromUtf8(c.pattern), c.sigDigits),
              QString::fromUtf8(c.expected))
        << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatValueTest,
    ::testing::Values(FormatCase{"lower bound with a pattern", -37, "0.0", -1, ">5.0"},
                      FormatCase{"unknown with rounding", -32, "", 3, "-"},
                      FormatCase{"a bound that rounds to nothing is unknown", -32.0004f, "", 1, "-"},
                      FormatCase{"a code without a word", -3, "", -1, "?-3?"},
                      FormatCase{"suitable Yes", -11, "", -1, "Yes"},
                      FormatCase{"Yes is not rounded", -1, "", 3, "Yes"},
                      FormatCase{"GI level", -17, "", -1, "Medium"},
                      FormatCase{"general text of a single", 0.1f, "", -1, "0.1"},
                      FormatCase{"general text keeps seven digits", 1.0f / 3.0f, "", -1, "0.3333333"},
                      FormatCase{"general text of a whole number", 257.5f, "", -1, "257.5"},
                      FormatCase{"large numbers use an exponent", 123456789.0f, "", -1, "1.234568E+08"},
                      FormatCase{"significant digits", 12345, "", 3, "12300"},
                      FormatCase{"pattern rounds half away from zero", 2.25f, "0.0", -1, "2.3"},
                      FormatCase{"pattern pads decimals", 5, "0.000", -1, "5.000"},
                      FormatCase{"optional digits", 5.5f, "#.##", -1, "5.5"},
                      FormatCase{"at least two digits with grouping", 5, "0,0", -1, "05"},
                      FormatCase{"grouping", 1234567, "#,##0", -1, "1,234,567"},
                      FormatCase{"percentage", 0.256f, "0%", -1, "26%"},
                      FormatCase{"thousands scaling", 12345, "0,", -1, "12"},
                      FormatCase{"zero with a pattern", 0, "0.00", -1, "0.00"}));

TEST(CalcFunctionsFormat, ALowerBoundWithAPatternAndNoUnknownText)
{
    EXPECT_EQ(FormatValue(-37, QString(), QStringLiteral("0.0"), -1), QStringLiteral(">5.0"));
}

TEST(CalcFunctionsFormat, YesAndNoOfSuitabilityShowTheirFamilyToDevelopers)
{
    TestSupport::ResetRuntime();
    SwitchSet switches;
    // With devEnv on, -11 and -12 gain a suffix that tells them from the plain Yes of -1, which
    // otherwise reads the same.
    switches.devEnv = true;
    SwitchFlags::Set(switches);
    EXPECT_EQ(FormatValue(-11, QString(), QString(), -1), QStringLiteral("Yes1"));
    EXPECT_EQ(FormatValue(-12, QString(), QString(), -1), QStringLiteral("No1"));
    EXPECT_EQ(FormatValue(-1, QString(), QString(), -1), QStringLiteral("Yes"));
    TestSupport::ResetRuntime();
}

TEST(CalcFunctionsFormat, FormatValueDPUsesTheDecimalsPattern)
{
    EXPECT_EQ(DecimalsFormat(0), QStringLiteral("0"));
    EXPECT_EQ(DecimalsFormat(3), QStringLiteral("0.000"));
    EXPECT_EQ(DecimalsFormat(6), QStringLiteral("0.00000"));  // any other count: five places
    EXPECT_EQ(FormatValueDP(2.5f, QString(), 2, -1), QStringLiteral("2.50"));
    EXPECT_EQ(FormatValueDP(2.5f, QString(), -1, -1), QStringLiteral("2.5"));
    // The decimals apply to the bound, not to the stored number: -32 minus -52.5 is 20.5.
    EXPECT_EQ(FormatValueDP(-52.5f, QString(), 1, -1), QStringLiteral(">20.5"));
}

struct OneRoundingCase {
    const char* name;
    float value;
    int16_t decimals;
    const char* text;
};

class FormatOnceTest : public ::testing::TestWithParam<OneRoundingCase> {};

// Three significant figures and the decimals round the value once, to the
// coarser of the two: never to three figures first and then to the places.
TEST_P(FormatOnceTest, RoundsTheValueOnceToTheCoarserPrecision)
{
    EXPECT_EQ(FormatValueDP(GetParam().value, QStringLiteral("?"), GetParam().decimals, 3),
              QString::fromLatin1(GetParam().text));
}

// The first two rows catch double rounding: 3.446 to three figures is 3.45, which one decimal
// would then turn into 3.5 instead of 3.4. For 1081 the figures are the coarser limit (1080), and
// for 258.24 the places are (258). The lambda makes each name part of the test name, so names must
// be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatOnceTest,
    ::testing::Values(OneRoundingCase{"FatOfThePorridge", 3.446f, 1, "3.4"},
                      OneRoundingCase{"SaturatedFatOfThePorridge", 1.647f, 1, "1.6"},
                      OneRoundingCase{"FiguresCoarserThanThePlaces", 1081.0f, 0, "1080"},
                      OneRoundingCase{"PlacesCoarserThanTheFigures", 258.24f, 0, "258"},
                      OneRoundingCase{"ASmallValue", 0.0567f, 2, "0.06"},
                      OneRoundingCase{"ALowerBound", -32.0f - 3.446f, 1, ">3.4"},
                      OneRoundingCase{"FiguresAloneWithoutPlaces", 3.446f, -1, "3.45"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalcFunctionsFormat, UsesTheUsersDecimalSeparator)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatValue(2.5f, QString(), QStringLiteral("0.00"), -1), QStringLiteral("2,50"));
    EXPECT_EQ(FormatValue(1234.5f, QString(), QString(), -1), QStringLiteral("1234,5"));
    EXPECT_FLOAT_EQ(ParseCodedValue(QStringLiteral("12,5")), 12.5f);
    // Only EXPECT checks come before this line, so a failed one still reaches it. An ASSERT would
    // return early and leave the German separator to later tests.
    QLocale::setDefault(QLocale::c());
}

struct RoundCase {
    float x;
    int16_t digits;
    float expected;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.x << " to " << c.digits; }

class RoundToSignificantTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToSignificantTest, RoundsOnTheStepOfTheLeadingDigit)
{
    EXPECT_FLOAT_EQ(RoundToSignificant(GetParam().x, GetParam().digits), GetParam().expected);
}

// For 12345 at 3 digits the step is 100, giving 12300. A tie goes to the even neighbour, so 2.5 at
// 1 digit is 2. At the extremes the digit count is not met exactly: 0.0001234 at 3 keeps two
// figures, and 123456789 at 2 keeps three.
INSTANTIATE_TEST_SUITE_P(Cases, RoundToSignificantTest,
                         ::testing::Values(RoundCase{12345, 3, 12300}, RoundCase{5.678f, 3, 5.68f},
                                           RoundCase{0.05678f, 3, 0.0568f}, RoundCase{100, 3, 100},
                                           RoundCase{0.0001234f, 3, 0.00012f}, RoundCase{10000, 2, 10000},
                                           RoundCase{1, 1, 1}, RoundCase{2.5f, 1, 2},
                                           RoundCase{123456789.0f, 2, 123000000.0f}));

// 2.25, 2.75 and 2.5 are exact in binary, so these are true ties and not products of float error.
// Rounding -37 or -32 as plain numbers could change their meaning, so both come back unchanged.
TEST(CalcFunctionsRound, RoundValueHalvesToEvenAndLeavesBoundsAlone)
{
    EXPECT_FLOAT_EQ(RoundValue(2.25f, 1), 2.2f);
    EXPECT_FLOAT_EQ(RoundValue(2.75f, 1), 2.8f);
    EXPECT_FLOAT_EQ(RoundValue(-37, 0), -37);
    EXPECT_FLOAT_EQ(RoundValue(-32, 2), -32);
    EXPECT_FLOAT_EQ(RoundValue(2.5f, 0), 2);
}

TEST(CalcFunctionsRound, FewerThanOneSignificantDigitIsAFatalAssertion)
{
    TestSupport::ResetRuntime();
    EXPECT_EQ(NutritionTest::FatalSignature([] { RoundToSignificant(5, 0); }), QStringLiteral("A-CA892738972"));
}

TEST(CalcFunctionsConvert, VariantsAndTextBecomeAmounts)
{
    EXPECT_FLOAT_EQ(VarToAmount(QVariant()), -32);
    EXPECT_FLOAT_EQ(VarToAmount(QVariant(QStringLiteral("5"))), 5);
    EXPECT_FLOAT_EQ(VarToAmount(QVariant(-3)), -32);
    EXPECT_FLOAT_EQ(VarToAmount(QVariant(QStringLiteral("abc"))), -32);
    // 1e300 fits a double but not a float, and the "1e40" below is too large for a float as well;
    // both become unknown instead of infinity.
    EXPECT_FLOAT_EQ(VarToAmount(QVariant(1e300)), -32);
    EXPECT_FLOAT_EQ(VarToAmount(QVariant(2.5)), 2.5f);
    // VarToSng goes by the stored type and doesn't convert, so it rejects the text "5" that
    // VarToAmount accepts.
    EXPECT_FLOAT_EQ(VarToSng(QVariant(5.0)), -32);  // a double is not a single
    EXPECT_FLOAT_EQ(VarToSng(QVariant(5.0f)), 5);
    EXPECT_FLOAT_EQ(VarToSng(QVariant(QStringLiteral("5"))), -32);
    EXPECT_FLOAT_EQ(StrToAmount(QStringLiteral("abc")), -32);
    EXPECT_FLOAT_EQ(StrToAmount(QStringLiteral(" 7.5 ")), 7.5f);
    EXPECT_FLOAT_EQ(StrToAmount(QStringLiteral("-2")), -32);
    EXPECT_FLOAT_EQ(StrToAmount(QStringLiteral("1e40")), -32);
}

}  // namespace
