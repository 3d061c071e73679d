/*
 * Pins down arithmetic on coded nutrient floats: zero and up is an amount, -32 is unknown,
 * anything below -32 is a lower bound whose magnitude is what lies beyond 32, and -1 to -31 are
 * word codes. Tables of single cases fix the scalar results first. The vector tests then take
 * AddValues and MultiplyValues as their reference and demand the same bits from the whole-vector
 * functions and their four-lane forms. A change to a scalar rule therefore shows up in the tables,
 * and the vector code has to follow it exactly. Misuse is checked in two forms, as a KvError for
 * wrong lengths or ids and as a fatal assertion for wrong codes.
 */
#include "nutrition/CalcFunctions.h"

#include "FakeCatalogue.h"
#include "core/Switches.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

using namespace CalcFunctions;

namespace {

// One row of the sum table. The text doubles as the parameter's printed name and as the message of
// a failing check, so it should state the rule that the numbers show.
struct BinaryCase {
    const char* why;
    float a;
    float b;
    float expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct; without it a failing parameter is printed as raw bytes.
void PrintTo(const BinaryCase& c, std::ostream* os) { *os << c.why; }

class AddValuesTest : public ::testing::TestWithParam<BinaryCase> {};

TEST_P(AddValuesTest, GivesTheCodedSum)
{
    const BinaryCase& c = GetParam();
    EXPECT_FLOAT_EQ(AddValues(c.a, c.b), c.expected) << c.why;
    // The table is symmetric: the order of the operands never matters.
    EXPECT_FLOAT_EQ(AddValues(c.b, c.a), c.expected) << c.why << " (swapped)";
}

// A bound is coded as -(32 + magnitude). So -35 and -36 carry 3 and 4, their sum 7 comes back as
// -39, and unknown behaves as a bound of 0: -32 plus 5 is -37. Maybe plus 25 keeps the 25 as a
// bound, -57. The code -16 is treated like unknown beside an amount, and a sum that leaves the
// float range becomes -32 instead of infinity.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddValuesTest,
    ::testing::Values(BinaryCase{"unknown plus 5 is at least 5", -32, 5, -37},
                      BinaryCase{"unknown plus unknown stays unknown", -32, -32, -32},
                      BinaryCase{"two lower bounds add their magnitudes", -35, -36, -39},
                      BinaryCase{"Yes beats an amount", -1, 25, -1},
                      BinaryCase{"No is neutral to an amount", -2, 25, 25},
                      BinaryCase{"Trace plus an amount is the amount", -4, 25, 25},
                      BinaryCase{"Maybe plus an amount is a lower bound", -8, 25, -57},
                      BinaryCase{"suitable plus not suitable is not suitable", -11, -12, -12},
                      BinaryCase{"not suitable survives unknown", -12, -32, -12},
                      BinaryCase{"suitable plus unknown is unknown", -11, -32, -32},
                      BinaryCase{"SL plus Maybe is Maybe", -10, -8, -8},
                      BinaryCase{"SF plus Maybe is unknown", -9, -8, -32},
                      BinaryCase{"SF plus SL is SL", -9, -10, -10},
                      BinaryCase{"lower bound plus amount", -35, 4, -39},
                      BinaryCase{"Trace plus Trace is unknown", -4, -4, -32},
                      BinaryCase{"Yes plus unknown is Yes", -1, -32, -1},
                      BinaryCase{"a word without a row gives unknown", -16, 5, -37},
                      BinaryCase{"two amounts", 2.5f, 4, 6.5f},
                      BinaryCase{"overflow gives unknown", FLT_MAX, FLT_MAX, -32}));

// A row for operations where the order of operands counts. The plain function pointer lets one
// table serve every function that takes two floats and returns one; a is the minuend, the dividend
// or the value merged into, and b is the other operand.
struct OperationCase {
    const char* why;
    float (*op)(float, float);
    float a;
    float b;
    float expected;
};

void PrintTo(const OperationCase& c, std::ostream* os) { *os << c.why; }

class CodedOperationTest : public ::testing::TestWithParam<OperationCase> {};

TEST_P(CodedOperationTest, GivesTheCodedResult)
{
    const OperationCase& c = GetParam();
    EXPECT_FLOAT_EQ(c.op(c.a, c.b), c.expected) << c.why;
}

// Bounds are worked on their magnitudes and coded again: -42 minus 3 is 10 - 3 = 7, so -39; 2
// times -37 is 2 x 5 = 10, so -42; -82 as a percentage of 200 is 50 / 200 = 25 %, so -57. A
// divisor that is zero, unknown, a bound or a word gives unknown. Multiplying by zero gives 0 even
// for unknown. Merging depends on the order: No then Yes is Yes, but Yes then No is unknown.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodedOperationTest,
    ::testing::Values(
        OperationCase{"subtract: negative difference of amounts is unknown", SubtractValues, 3, 5, -32},
        OperationCase{"subtract: lower bound minus amount", SubtractValues, -42, 3, -39},
        OperationCase{"subtract: amount minus lower bound", SubtractValues, 10, -35, -39},
        OperationCase{"subtract: amount minus unknown is a lower bound", SubtractValues, 3, -32, -35},
        OperationCase{"subtract: Yes minus No", SubtractValues, -1, -2, -32},
        OperationCase{"subtract: two amounts", SubtractValues, 10, 4, 6},
        OperationCase{"multiply: 0 times unknown is 0", MultiplyValues, 0, -32, 0},
        OperationCase{"multiply: 0 times a lower bound is 0", MultiplyValues, 0, -37, 0},
        OperationCase{"multiply: amount times lower bound", MultiplyValues, 2, -37, -42},
        OperationCase{"multiply: amount times unknown", MultiplyValues, 2, -32, -32},
        OperationCase{"multiply: Trace times an amount is 0", MultiplyValues, -4, 3, 0},
        OperationCase{"multiply: Yes times an amount stays Yes", MultiplyValues, -1, 100, -1},
        OperationCase{"multiply: Yes times Yes", MultiplyValues, -1, -1, -32},
        OperationCase{"multiply: overflow", MultiplyValues, FLT_MAX, 2, -32},
        OperationCase{"divide: by zero", DivideValues, 5, 0, -32},
        OperationCase{"divide: zero by zero", DivideValues, 0, 0, -32},
        OperationCase{"divide: lower bound by amount", DivideValues, -42, 2, -37},
        OperationCase{"divide: by a lower bound", DivideValues, 10, -34, -32},
        OperationCase{"divide: by unknown", DivideValues, 10, -32, -32},
        OperationCase{"divide: by a word", DivideValues, 10, -1, -32},
        OperationCase{"divide: Yes by an amount stays Yes", DivideValues, -1, 4, -1},
        OperationCase{"divide: Trace by an amount is 0", DivideValues, -4, 2, 0},
        OperationCase{"percent: two amounts", PercentOf, 50, 200, 25},
        OperationCase{"percent: of a lower bound", PercentOf, -82, 200, -57},
        OperationCase{"percent: unknown of an amount", PercentOf, -32, 200, -32},
        OperationCase{"percent: of zero", PercentOf, 5, 0, -32},
        OperationCase{"percent: of a word", PercentOf, -1, 10, -32},
        OperationCase{"percent: of a negative reference", PercentOf, 5, -37, -32},
        OperationCase{"merge: No then Yes", MergeFlagValues, -2, -1, -1},
        OperationCase{"merge: Yes then No", MergeFlagValues, -1, -2, -32},
        OperationCase{"merge: Trace then Maybe", MergeFlagValues, -4, -8, -32},
        OperationCase{"merge: Maybe then Trace", MergeFlagValues, -8, -4, -4},
        OperationCase{"merge: equal values", MergeFlagValues, -10, -10, -10},
        OperationCase{"merge: suitable takes the other", MergeFlagValues, -11, -12, -12}));

// Comparisons work on a plain number derived from each code: a bound counts as its magnitude,
// unknown as 0, and a word keeps its negative code, which puts it below zero.
TEST(CalcFunctionsCompare, ComparesComparableValues)
{
    EXPECT_TRUE(IsGreater(-37, 4));     // >5 counts as 5
    EXPECT_TRUE(IsLess(-32, 0.1f));     // unknown counts as 0
    EXPECT_TRUE(IsLess(-1, 0));         // a word is below every amount
    // Both sides come to 5, so greater-or-equal holds and strictly greater does not: a bound of
    // "at least 5" is not taken to be more than 5.
    EXPECT_TRUE(IsGreaterOrEqual(-37, 5));
    EXPECT_FALSE(IsGreater(-37, 5));
}

TEST(CalcFunctionsCodes, DecodeAndEncodeRoundTrip)
{
    // An amount decodes to itself with code 7, a bound to its magnitude with code 32, and a word
    // to magnitude 0 with its own code. The value -2.5 lies halfway between two codes and is
    // expected to give 2.
    struct Case {
        float v;
        float magnitude;
        int32_t code;
    };
    for (const Case& c : {Case{12.5f, 12.5f, 7}, Case{-32, 0, 32}, Case{-37, 5, 32}, Case{-1, 0, 1},
                          Case{-12, 0, 12}, Case{-2.5f, 0, 2}}) {
        // Both outputs start at -1, which no row expects, so an output that DecodeValue leaves
        // unwritten fails the check.
        float m = -1;
        int32_t code = -1;
        DecodeValue(c.v, m, code);
        EXPECT_FLOAT_EQ(m, c.magnitude) << c.v;
        EXPECT_EQ(code, c.code) << c.v;
    }
    float r = 0;
    // Code 32 adds the magnitude to the offset: 32 + 5 gives -37. With magnitude 0 the result is
    // -32, so unknown and "at least 0" are one and the same value.
    EncodeValue(r, 5, 32);
    EXPECT_FLOAT_EQ(r, -37);
    EncodeValue(r, 0, 32);
    EXPECT_FLOAT_EQ(r, -32);
    EncodeValue(r, 99, 8);  // a word drops the magnitude
    EXPECT_FLOAT_EQ(r, -8);
    EXPECT_FLOAT_EQ(ToLowerBound(5), -37);
    EXPECT_FLOAT_EQ(ToLowerBound(0), -32);
    // Unknown compares as 0, while the word -4 passes through unchanged.
    EXPECT_FLOAT_EQ(ComparableValue(-32), 0);
    EXPECT_FLOAT_EQ(ComparableValue(-4), -4);
    EXPECT_TRUE(IsUnknown(-32));
    // Bounds count as unknown too: -40 means at least 8, which is still not a full amount. Words
    // and amounts, zero included, do not.
    EXPECT_TRUE(IsUnknown(-40));
    EXPECT_FALSE(IsUnknown(-1));
    EXPECT_FALSE(IsUnknown(0));
}

TEST(CalcFunctionsCodes, MultiplyByFactorsSkipsFactorsOfOne)
{
    // 10 x 2 x 0.5 returns to 10. In the next line the bound of 5 doubles to a bound of 10, so -37
    // becomes -42.
    EXPECT_FLOAT_EQ(MultiplyByFactors(10, 2, 1, 0.5f, 1), 10);
    EXPECT_FLOAT_EQ(MultiplyByFactors(-37, 2, 1, 1, 1), -42);
}

// The tests on this fixture provoke fatal assertions, so the runtime is reset both before and
// after each one, to keep its state from reaching a neighbouring test.
class CalcFunctionsFatalTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override { TestSupport::ResetRuntime(); }
};

TEST_F(CalcFunctionsFatalTest, LowerBoundMagnitudeOfAWordIsAFatalAssertion)
{
    // A word has no magnitude to read, so asking for one is a caller's error and ends in a fatal
    // assertion, not in an unknown result.
    EXPECT_EQ(NutritionTest::FatalSignature([] { LowerBoundMagnitude(-1); }), QStringLiteral("A-CF6565615652"));
    EXPECT_EQ(NutritionTest::FatalSignature([] { EXPECT_FLOAT_EQ(LowerBoundMagnitude(-37), 5); }), QString());
}

TEST_F(CalcFunctionsFatalTest, AssertValidCodeAcceptsOnlyFlagCodes)
{
    // These ten codes are the full set the check has to let through; -32 is among them, so unknown
    // is a legal flag.
    for (float ok : {-32.0f, -13.0f, -12.0f, -11.0f, -10.0f, -9.0f, -8.0f, -4.0f, -2.0f, -1.0f})
        EXPECT_EQ(NutritionTest::FatalSignature([ok] { AssertValidCode(ok, QStringLiteral("label")); }), QString())
            << ok;
    // An amount is refused, and the message carries the caller's label with the value in brackets,
    // which is how the failing nutrient can be found.
    const QString amount = NutritionTest::FatalSignature([] { AssertValidCode(5, QStringLiteral("Allergen")); });
    EXPECT_TRUE(amount.contains(QStringLiteral("Allergen [5]"))) << amount.toStdString();
    // Lying between -1 and -31 is not enough: -3 is in that range but is not one of the accepted
    // codes.
    const QString noWord = NutritionTest::FatalSignature([] { AssertValidCode(-3, QStringLiteral("Allergen")); });
    EXPECT_TRUE(noWord.contains(QStringLiteral("Allergen [-3]"))) << noWord.toStdString();
    // A fraction between two codes fails under a signature of its own that holds neither label nor
    // value, unlike the two cases above.
    EXPECT_EQ(NutritionTest::FatalSignature([] { AssertValidCode(-2.5f, QStringLiteral("x")); }),
              QStringLiteral("A-CF87382783"));
}

TEST(CalcFunctionsVectors, SetCopyAndStore)
{
    std::vector<float> a(301, 7.0f);
    // The vector has 301 elements, and only indexes 0 to 299 are reset. Index 300 keeps its 7, so
    // a caller that needs it cleared must do that separately.
    SetAllUnknown(a);
    EXPECT_FLOAT_EQ(a[0], -32);
    EXPECT_FLOAT_EQ(a[299], -32);
    EXPECT_FLOAT_EQ(a[300], 7);  // only the stored ids
    std::vector<float> b(301, 1.0f);
    CopyValues(b, a);
    // The whole vectors compare equal, index 300 included: copying covers one element more than
    // SetAllUnknown does.
    EXPECT_EQ(a, b);
    SetValue(b, 12, 3.5f);
    EXPECT_FLOAT_EQ(b[12], 3.5f);
    // A vector too short to hold the stored ids is refused with an error instead of being filled
    // as far as it goes.
    std::vector<float> shortVector(10);
    EXPECT_THROW(SetAllUnknown(shortVector), KvError);
    // The last valid index is 300, so 301 is the first id past the end.
    EXPECT_THROW(SetValue(b, 301, 1), KvError);
}

}  // namespace

namespace {

// Every kind of value next to every other, in every lane position:
// amounts, unknown, bounds, each word, and the values that only overflow or
// bad input produce.
const std::vector<float>& AllKindsOfValue()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The order matters only in that tests index into the list with a shift.
    static const std::vector<float> kinds = {
        0.0f,   -0.0f,  2.5f,   1e-3f,  400.0f, FLT_MAX, -32.0f, -32.5f, -37.0f, -1e30f,
        -1.0f,  -2.0f,  -4.0f,  -8.0f,  -9.0f,  -10.0f,  -11.0f, -12.0f, -13.0f, -16.0f,
        -3.0f,  -31.7f, -0.3f,  std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
        // The edges of the word range as the vector kernels test it on the
        // bits: the word nearest -32, the least negative float, a NaN with
        // its sign bit set, and the bound just below -32.
        std::nextafter(-32.0f, 0.0f), -std::numeric_limits<float>::denorm_min(),
        -std::numeric_limits<float>::quiet_NaN(), std::nextafter(-32.0f, -33.0f)};
    return kinds;
}

// Compares bit patterns because float equality is wrong here in both directions: NaN differs from
// itself, and -0 equals +0. The size check returns from this function at once, so the loop cannot
// read past the shorter vector.
void ExpectSameBits(const std::vector<float>& actual, const std::vector<float>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(std::bit_cast<uint32_t>(actual[i]), std::bit_cast<uint32_t>(expected[i]))
            << "element " << i << ": " << actual[i] << " against " << expected[i];
    }
}

// Every value of the list beside every other, a after a and b after b.
void AppendEveryPair(const std::vector<float>& values, std::vector<float>& dst, std::vector<float>& src)
{
    // A list of n values appends n x n pairs. The target value is held while the source runs
    // through the list, so neighbouring lanes share a target and differ in their source.
    for (float a : values) {
        for (float b : values) {
            dst.push_back(a);
            src.push_back(b);
        }
    }
}

// AddVectors, and its portable form, give AddValues of each pair to the bit.
void ExpectSumsOfAddValues(const std::vector<float>& dst, const std::vector<float>& src)
{
    std::vector<float> expected(dst.size());
    // The reference is worked out first and element by element; both vector functions add into
    // their target, so each gets its own fresh copy of dst.
    for (size_t i = 0; i < dst.size(); ++i)
        expected[i] = AddValues(dst[i], src[i]);
    std::vector<float> widest = dst;
    AddVectors(widest, src);
    ExpectSameBits(widest, expected);
    std::vector<float> portable = dst;
    detail::AddVectorsFourLanes(portable, src);
    ExpectSameBits(portable, expected);
}

TEST(CalcFunctionsVectors, WholeVectorSumsGiveExactlyWhatAddValuesGives)
{
    // The 30 kinds make 900 pairs, and the extra pair makes 901, which leaves 1 element over after
    // groups of four and 5 after groups of eight.
    std::vector<float> dst, src;
    AppendEveryPair(AllKindsOfValue(), dst, src);
    dst.push_back(1.0f);  // a tail shorter than a group of lanes
    src.push_back(-32.0f);
    ExpectSumsOfAddValues(dst, src);
}

// The values after the last whole group of lanes are summed as a group of
// their own: every length up to two groups and one more, each position
// holding each kind of pair in turn.
TEST(CalcFunctionsVectors, SumsOfEveryLengthGiveExactlyWhatAddValuesGives)
{
    const std::vector<float>& kinds = AllKindsOfValue();
    // Length 0 is included, so empty vectors must be accepted and stay empty.
    for (size_t length = 0; length <= 17; ++length) {
        SCOPED_TRACE(length);
        for (size_t shift = 0; shift < kinds.size(); ++shift) {
            std::vector<float> dst(length), src(length), expected(length);
            // Stepping the source by 7 and the target by 1 pairs different kinds: with shift 0,
            // position 1 holds kinds 1 and 7. As the shift runs through the whole list, each
            // position sees each kind on both sides.
            for (size_t i = 0; i < length; ++i) {
                dst[i] = kinds[(i + shift) % kinds.size()];
                src[i] = kinds[(i * 7 + shift) % kinds.size()];
                expected[i] = AddValues(dst[i], src[i]);
            }
            // The copy has to be taken before AddVectors overwrites dst with the sums.
            std::vector<float> portable = dst;
            AddVectors(dst, src);
            ExpectSameBits(dst, expected);
            detail::AddVectorsFourLanes(portable, src);
            ExpectSameBits(portable, expected);
        }
    }
}

struct LanePool {
    const char* why;
    std::vector<float> values;
};

void PrintTo(const LanePool& pool, std::ostream* os) { *os << pool.why; }

class WholeVectorSumPoolTest : public ::testing::TestWithParam<LanePool> {};

// Every pair of the pool's values side by side, so that whole groups of
// lanes hold nothing else: the kernels pick their path by the group.
TEST_P(WholeVectorSumPoolTest, GivesExactlyWhatAddValuesGives)
{
    std::vector<float> dst, src;
    AppendEveryPair(GetParam().values, dst, src);
    ExpectSumsOfAddValues(dst, src);
}

std::vector<float> EveryWholeWord()
{
    std::vector<float> words;
    // Stops at -31 because -32 is unknown, not a word. Codes without a meaning of their own, such
    // as -3, are included on purpose of the pool: the sums must agree for them too.
    for (int code = 1; code < 32; ++code)
        words.push_back(static_cast<float>(-code));
    return words;
}

std::vector<float> Joined(std::vector<float> a, std::initializer_list<float> b)
{
    // The vector arrives by value, so the caller's own list stays as it was.
    a.insert(a.end(), b);
    return a;
}

// From 2^28 up, neighbouring floats are 32 apart, so the offset of 32 that marks a bound is a
// single step. From 2^29 they are 64 apart, and adding the offset can be lost to rounding.
constexpr float kTwoTo28 = 268435456.0f;

INSTANTIATE_TEST_SUITE_P(
    Pools, WholeVectorSumPoolTest,
    ::testing::Values(
        LanePool{"flags: every word, words that round to a code, unknown and +0",
                 Joined(EveryWholeWord(), {-0.6f, std::nextafter(-0.5f, -1.0f), -6.6f, -31.4f, -31.5f,
                                           std::nextafter(-32.0f, 0.0f), -32.0f, 0.0f})},
        LanePool{"the edges of the flags: words that round to 0, -0, tiny amounts",
                 {-0.5f, -0.3f, -std::numeric_limits<float>::denorm_min(), -0.0f, 0.0f,
                  std::numeric_limits<float>::denorm_min(), -32.0f, -1.0f, -2.0f, -12.0f}},
        // -(2^29 + 64) - -32 rounds to -2^29 (a tie, to even), and back.
        LanePool{"unknown beside bounds and amounts from 2^28, where a bound's magnitude starts to round",
                 {-32.0f, ToLowerBound(kTwoTo28), ToLowerBound(std::nextafter(kTwoTo28, 0.0f)),
                  ToLowerBound(kTwoTo28 + 64.0f), -(2.0f * kTwoTo28 + 64.0f),
                  ToLowerBound(3.0f * kTwoTo28), -33.0f, 1.0f, kTwoTo28}},
        // Yes and No keep their word for some codes: b rounds to a code from
        // just below -0.5 down to -32.5, and past either end it does not.
        LanePool{"a sum at Yes or No beside what rounds to the ends of the codes it keeps",
                 {-1.0f, -2.0f, -0.5f, std::nextafter(-0.5f, -1.0f), -1.5f, -2.5f, -12.5f, -13.5f, -7.0f,
                  -31.5f, -32.5f, std::nextafter(-32.5f, 0.0f), std::nextafter(-32.5f, -33.0f), -40.0f,
                  std::nextafter(-1.0f, 0.0f), std::nextafter(-1.0f, -2.0f), 0.0f, -0.0f, 5.0f,
                  -std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()}},
        LanePool{"sums beyond the largest float",
                 {-32.0f, -1e30f, -FLT_MAX, -std::numeric_limits<float>::infinity(), FLT_MAX / 2, FLT_MAX,
                  -33.0f, 1.0f}}));

// A sum's label nutrients settle at Yes or No beside its amounts and bounds:
// groups that mix those words, each beside a code it keeps, with amounts,
// bounds and unknown, at every length from one group to two and a half, so
// that the last group overlaps the one before it by every amount.
TEST(CalcFunctionsVectors, SettledWordsBesideAmountsGiveExactlyWhatAddValuesGives)
{
    // Nine targets against groups of eight move the pattern on by one lane with each group, so the
    // words do not stay in fixed lanes.
    const std::vector<float> sums = {-1.0f, 3.0f, -2.0f, -40.0f, -1.0f, -32.0f, -1.0f, 0.0f, -2.0f};
    const std::vector<float> keptByYes = {-2.0f, -13.0f, -32.0f, -1.0f, -4.0f, -8.0f, -10.0f, -32.5f, -7.0f};
    const std::vector<float> keptByNo = {-2.0f, -13.0f};
    const std::vector<float> ordinary = {4.5f, -33.0f, -32.0f, 0.0f, 7.0f, -1e6f};
    for (size_t length = 8; length <= 20; ++length) {
        SCOPED_TRACE(length);
        for (size_t shift = 0; shift < keptByYes.size(); ++shift) {
            std::vector<float> dst(length), src(length);
            for (size_t i = 0; i < length; ++i) {
                dst[i] = sums[i % sums.size()];
                // The source list is chosen by the target's word, so that a Yes or No meets only
                // codes from its own list. The exact comparison is sound because the targets are
                // copied unchanged from the literals above.
                const std::vector<float>& parts =
                    dst[i] == -1.0f ? keptByYes : (dst[i] == -2.0f ? keptByNo : ordinary);
                src[i] = parts[(i + shift) % parts.size()];
            }
            ExpectSumsOfAddValues(dst, src);
        }
    }
}

TEST(CalcFunctionsVectors, WholeVectorScalingGivesExactlyWhatMultiplyValuesGives)
{
    // One more value makes 31 elements, which leaves 3 over after groups of four and 7 after
    // groups of eight, so the tail is covered along with the whole groups.
    std::vector<float> src = AllKindsOfValue();
    src.push_back(3.0f);
    // The factor runs through every kind as well, so words, bounds, infinities and NaN must also
    // work as a factor, with the element as the first operand.
    for (float factor : AllKindsOfValue()) {
        std::vector<float> expected(src.size());
        for (size_t i = 0; i < src.size(); ++i)
            expected[i] = MultiplyValues(src[i], factor);
        std::vector<float> widest(src.size());
        MultiplyVector(widest, src, factor);
        ExpectSameBits(widest, expected);
        std::vector<float> portable = src;  // in place
        // Source and target are one vector here, so the function must read its elements before it
        // writes over them.
        detail::MultiplyVectorFourLanes(portable, portable, factor);
        ExpectSameBits(portable, expected);
    }
}

TEST(CalcFunctionsVectors, AddVectorsNeedsASourceAsLongAsTheTarget)
{
    // The source is one element short of the target. The call must throw instead of reading past
    // the end of the source.
    std::vector<float> dst(10, 1.0f);
    std::vector<float> src(9, 1.0f);
    EXPECT_THROW(AddVectors(dst, src), KvError);
}

}  // namespace
