// The nutrient profiling score: points by threshold, the score from the
// points, the profiling category of a food group, the rating, and food
// groups whose reference data breaks its rules.

#include "imaging/FSANZNutrientProfile.h"
#include "imaging/PointsTable.h"
#include "imaging/ProfileCodes.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "ProductsProjectFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace ProfileCodes;
using CalcFunctions::kUnknown;

// ---- Points of a value --------------------------------------------------------------------

enum class List { Energy, SaturatedFat, Sugars, Sodium, Protein, Fibre };

// The name becomes the last part of the test's name, so it has to be unique in its list and made
// of letters, digits or underscores. Protein and fibre have the same thresholds for every food, so
// their cases carry category 0.
struct PointsCase {
    const char* name;
    List list;
    int category;  // for the baseline lists
    float value;
    float points;
};

// Protein and fibre have point functions of their own. The four baseline nutrients go the longer
// way: the threshold list of the category is fetched as text, loaded into a PointsTable and asked
// for the points.
float PointsOf(const PointsCase& c)
{
    switch (c.list) {
    case List::Protein: return FSANZNutrientProfile::ProteinPoints(c.value);
    case List::Fibre: return FSANZNutrientProfile::FibrePoints(c.value);
    default: break;
    }
    PointsTable table;
    // The enum value is used as the index of the list, so Energy, SaturatedFat, Sugars and Sodium
    // must stay the first four, as 0 to 3.
    table.Init2(FSANZNutrientProfile::BaselineThresholds(static_cast<int>(c.list), c.category));
    return table.GetPoints(c.value);
}

class PointsOfAValue : public ::testing::TestWithParam<PointsCase> {};

// A value equal to a threshold does not earn its point: energy 335 gives 0 and 335.1 gives 1.
TEST_P(PointsOfAValue, ScoresTheThresholdsItIsStrictlyAbove)
{
    EXPECT_EQ(PointsOf(GetParam()), GetParam().points);
}

// The cases sit on both sides of the thresholds. Energy 3350 is the tenth one, so it gives 9
// points and 3351 gives 10; category 3 goes on to 11. Sodium shows the longer list as well, with
// 30 points at 2701. Trace is a code and not an amount, and it scores 0, while a negative lower
// bound such as -40 is unknown and must not pass for a small value.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, PointsOfAValue,
    ::testing::Values(PointsCase{"EnergyAtTheFirstThreshold", List::Energy, 1, 335.0f, 0},
                      PointsCase{"EnergyJustAboveIt", List::Energy, 1, 335.1f, 1},
                      PointsCase{"EnergyAtTheLastThresholdCategory1", List::Energy, 1, 3350, 9},
                      PointsCase{"EnergyAboveItCategory1", List::Energy, 1, 3351, 10},
                      PointsCase{"EnergyAtTheLastThresholdCategory2", List::Energy, 2, 3350, 9},
                      PointsCase{"EnergyAboveItCategory2", List::Energy, 2, 3351, 10},
                      PointsCase{"EnergyAt3350Category3", List::Energy, 3, 3350, 9},
                      PointsCase{"Energy3351Category3", List::Energy, 3, 3351, 10},
                      PointsCase{"Energy3686IsElevenInCategory3", List::Energy, 3, 3686, 11},
                      PointsCase{"SugarsAtAHalfThreshold", List::Sugars, 1, 13.5f, 2},
                      PointsCase{"SugarsJustAboveIt", List::Sugars, 1, 13.6f, 3},
                      PointsCase{"Sodium901Category2", List::Sodium, 2, 901, 10},
                      PointsCase{"Sodium901Category3", List::Sodium, 3, 901, 10},
                      PointsCase{"Sodium2701Category3", List::Sodium, 3, 2701, 30},
                      PointsCase{"SaturatedFatBeyondCategory3sList", List::SaturatedFat, 3, 31, 30},
                      PointsCase{"ProteinAtTheLastThreshold", List::Protein, 0, 8, 4},
                      PointsCase{"ProteinAboveIt", List::Protein, 0, 8.1f, 5},
                      PointsCase{"FibreAtTheFirstThreshold", List::Fibre, 0, 0.9f, 0},
                      PointsCase{"FibreAboveIt", List::Fibre, 0, 0.95f, 1},
                      PointsCase{"SugarsTraceIsBelowEveryThreshold", List::Sugars, 1, CalcFunctions::Code::Trace, 0},
                      PointsCase{"UnknownEnergy", List::Energy, 1, kUnknown, kUnknown},
                      PointsCase{"ALowerBoundIsUnknown", List::Energy, 1, -40.0f, kUnknown},
                      PointsCase{"UnknownFibre", List::Fibre, 0, kUnknown, kUnknown}),
    [](const ::testing::TestParamInfo<PointsCase>& info) { return std::string(info.param.name); });

TEST(PointsTable, TheBaselineListsOfTheCategories)
{
    // The number of thresholds is also the highest score a list can give, which ties these counts
    // to the points above: 11 for energy in category 3, and 30 for saturated fat.
    const auto count = [](int index, int category) {
        PointsTable table;
        table.Init2(FSANZNutrientProfile::BaselineThresholds(index, category));
        return table.Count();
    };
    EXPECT_EQ(count(0, 1), 10);
    EXPECT_EQ(count(0, 3), 11);
    EXPECT_EQ(count(1, 2), 10);
    EXPECT_EQ(count(1, 3), 30);
    EXPECT_EQ(count(2, 3), 10);
    EXPECT_EQ(count(3, 3), 30);
    // Categories outside 1 to 3 get an empty list and not that of a neighbouring category.
    EXPECT_EQ(FSANZNutrientProfile::BaselineThresholds(0, 0), QString());
    EXPECT_EQ(FSANZNutrientProfile::BaselineThresholds(0, 4), QString());
}

// ---- The score from the points ------------------------------------------------------------------

struct ScoreCase {
    const char* name;
    float baseline;
    float vpoints;
    float protein;
    float fibre;
    float score;
};

class ScoreOfThePoints : public ::testing::TestWithParam<ScoreCase> {};

// The points go in the order baseline, V points, protein, fibre; all four are floats, so a swapped
// pair would compile.
TEST_P(ScoreOfThePoints, SubtractsTheModifyingPoints)
{
    const ScoreCase& c = GetParam();
    EXPECT_EQ(FSANZNutrientProfile::ScoreOfPoints(c.baseline, c.vpoints, c.protein, c.fibre), c.score);
}

// The score is the baseline less the other points: 12 - 2 - 3 - 1 = 6. From a baseline of 13 on,
// protein counts only with at least 5 V points: 13 - 4 - 2 = 7 leaves it out, 13 - 5 - 5 - 2 = 1
// takes it in. An unknown value matters only where it is needed: unknown fibre counts as 0, and
// unknown protein is ignored in 14 - 2 - 1 = 11 but prevents a score at a baseline of 10.
INSTANTIATE_TEST_SUITE_P(
    Points, ScoreOfThePoints,
    ::testing::Values(ScoreCase{"BelowThirteenCountsEverything", 12, 2, 3, 1, 6},
                      ScoreCase{"ThirteenWithFewVPointsLeavesProteinOut", 13, 4, 5, 2, 7},
                      ScoreCase{"ThirteenWithFiveVPointsCountsProtein", 13, 5, 5, 2, 1},
                      ScoreCase{"UnknownFibreCountsNothing", 10, 0, 2, kUnknown, 8},
                      ScoreCase{"AnUnknownBaselineCannotBeScored", kUnknown, 0, 2, 1, kNoScore},
                      ScoreCase{"ABaselineLowerBoundCannotBeScored", -35, 0, 2, 1, kNoScore},
                      ScoreCase{"AGroupWithoutVPointsCannotBeScored", 10, kUnknown, 2, 1, kNoScore},
                      ScoreCase{"UnknownProteinBelowThirteenCannotBeScored", 10, 0, kUnknown, 1, kNoScore},
                      ScoreCase{"UnknownProteinLeftOutFromThirteen", 14, 2, kUnknown, 1, 11}),
    [](const ::testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

// The score is a float because cut-offs are tested just below a whole number, such as 3.9 in
// category 2.
struct RatingCase {
    const char* name;
    int category;
    float score;
    int rating;
};

class RatingOfAScore : public ::testing::TestWithParam<RatingCase> {};

TEST_P(RatingOfAScore, ByTheCategorysCutOffs)
{
    EXPECT_EQ(FSANZNutrientProfile::RatingOfScore(GetParam().category, GetParam().score), GetParam().rating);
}

// A cut-off belongs to the higher rating: in category 1 a score of 1 is already medium and 6
// already high. kNoScore and category 0 give kNoColour, so a food that cannot be scored does not
// appear as green.
INSTANTIATE_TEST_SUITE_P(
    Ratings, RatingOfAScore,
    ::testing::Values(RatingCase{"Category1BelowOneIsLow", 1, 0.5f, kGreen},
                      RatingCase{"Category1OneIsMedium", 1, 1, kAmber},
                      RatingCase{"Category1SixIsHigh", 1, 6, kRed},
                      RatingCase{"Category2JustBelowFourIsLow", 2, 3.9f, kGreen},
                      RatingCase{"Category2FifteenIsHigh", 2, 15, kRed},
                      RatingCase{"Category3TwentyEightIsMedium", 3, 28, kAmber},
                      RatingCase{"Category3FortyThreeIsHigh", 3, 43, kRed},
                      RatingCase{"NoScoreHasNoRating", 1, kNoScore, kNoColour},
                      RatingCase{"NoCategoryHasNoRating", 0, 2, kNoColour}),
    [](const ::testing::TestParamInfo<RatingCase>& info) { return std::string(info.param.name); });

// ---- Scores of compositions against the project's food groups ---------------------------------------

class NutrientProfileTest : public ImagingTest::ProductsProjectFixture {
protected:
    // Group 1 is the plain case and group 2 the cheese group whose category depends on calcium.
    // Groups 3 and 4 each break one rule, with category 4 and 120 V points, and group 5 has a Null
    // category. They are all stored before Init hands the database to the profile.
    void SetUp() override
    {
        ProductsProjectFixture::SetUp();
        Group(1, QStringLiteral("1001"), 1, 0);
        Group(2, QStringLiteral("050101"), 1, 2);
        Group(3, QStringLiteral("0502"), 4, 1);
        Group(4, QStringLiteral("0503"), 2, 120);
        Group(5, QStringLiteral("0504"), QVariant(), 3);
        profile.Init(db);
    }
    // A composition per 100 g with the values given and the rest unknown.
    static CompositionRef Food(std::initializer_list<std::pair<int, float>> values)
    {
        CompositionRef comp = Composition::New();
        // Nutrients that a test does not list must be unknown and not 0: a 0 would score no points
        // and hide that the value is missing.
        comp->SetNutrients2Unknown(100);
        for (const auto& [id, value] : values)
            comp->SetNutrient(id, value);
        return comp;
    }

    FSANZNutrientProfile profile;
};

TEST_F(NutrientProfileTest, AFoodIsScoredAndRatedFromItsPanel)
{
    // 2 + 2 + 2 + 2 baseline points, less 3 for protein and 2 for fibre.
    const CompositionRef food = Food({{kEnergy, 1000}, {kSaturatedFat, 2.5f}, {kSugars, 10}, {kSodium, 200},
                                      {kProtein, 5}, {kFibre, 2}});
    EXPECT_EQ(profile.BaselinePoints(1, *food), 8);
    EXPECT_EQ(profile.VPoints(1), 0);
    // 8 baseline points less 0 V points, 3 for protein and 2 for fibre leave 3, which lies between
    // the category 1 cut-offs 1 and 6 and is therefore medium.
    EXPECT_EQ(profile.Score(1, *food), 3);
    EXPECT_EQ(profile.Score2(1, *food), kAmber);
}

TEST_F(NutrientProfileTest, ACheeseGroupsCategoryRestsOnCalcium)
{
    // The stored category of group 2 is 1, but calcium decides: up to and including 320, or
    // unknown, it is 2, and above that 3. Group 1 keeps its stored category whatever the calcium,
    // and an id without a group gives 0.
    EXPECT_EQ(profile.ProfileCategory(2, 320), 2);
    EXPECT_EQ(profile.ProfileCategory(2, kUnknown), 2);
    EXPECT_EQ(profile.ProfileCategory(2, 320.5f), 3);
    EXPECT_EQ(profile.ProfileCategory(1, 900), 1);
    EXPECT_EQ(profile.ProfileCategory(99, 900), 0);
}

TEST_F(NutrientProfileTest, AProductWithoutAFoodGroupCannotBeScored)
{
    const CompositionRef food = Food({{kEnergy, 1000}, {kSaturatedFat, 1}, {kSugars, 1}, {kSodium, 10}, {kProtein, 1}});
    // Each stage has its own value for "not available": kUnknown for points, kNoScore for the
    // score and kNoColour for the rating. They are passed on in that order, so callers need to
    // test for the one of their stage.
    EXPECT_EQ(profile.BaselinePoints(-1, *food), kUnknown);
    EXPECT_EQ(profile.VPoints(-1), kUnknown);
    EXPECT_EQ(profile.Score(-1, *food), kNoScore);
    EXPECT_EQ(profile.Score2(-1, *food), kNoColour);
}

TEST_F(NutrientProfileTest, GroupsThatBreakTheRulesAreNamedAndGetNoScore)
{
    const CompositionRef food = Food({{kEnergy, 1000}, {kSaturatedFat, 1}, {kSugars, 1}, {kSodium, 10}, {kProtein, 1},
                                      {kFibre, 1}});
    // A category out of range is reported as 0, the same as for a group that does not exist.
    EXPECT_EQ(profile.ProfileCategory(3, kUnknown), 0);
    EXPECT_EQ(profile.Score(3, *food), kNoScore);
    EXPECT_EQ(profile.Score2(3, *food), kNoColour);
    // 120 V points are dropped as unknown and not cut to 99, and without V points there is no
    // score.
    EXPECT_EQ(profile.VPoints(4), kUnknown);
    EXPECT_EQ(profile.Score(4, *food), kNoScore);
    // The messages name the group by id and code and give the offending value, in the order of the
    // ids. Group 5, with its Null category, is not among them.
    EXPECT_EQ(profile.LeftOut(),
              (QStringList{QStringLiteral("food group 3 0502: the profiling category 4 is not 1, 2 or 3"),
                           QStringLiteral("food group 4 0503: the V points 120 are not 0 to 99")}));
    // The other groups score as ever.
    EXPECT_EQ(profile.Score(1, *food), 1);
}

TEST_F(NutrientProfileTest, AGroupWithoutACategoryHasNoBaseline)
{
    const CompositionRef food = Food({{kEnergy, 1000}, {kSaturatedFat, 1}, {kSugars, 1}, {kSodium, 10}});
    EXPECT_EQ(profile.BaselinePoints(5, *food), kUnknown);
    // The V points do not depend on the category, so they are still there; it is the missing
    // baseline that prevents the score.
    EXPECT_EQ(profile.VPoints(5), 3);
    EXPECT_EQ(profile.Score(5, *food), kNoScore);
}

TEST_F(NutrientProfileTest, OneUnknownBaselineNutrientLeavesTheScoreOut)
{
    // Saturated fat is the one baseline nutrient left out. The other three must not be added up as
    // if it were 0, since that would rate the food too well.
    const CompositionRef food = Food({{kEnergy, 1000}, {kSugars, 1}, {kSodium, 10}, {kProtein, 1}, {kFibre, 1}});
    EXPECT_TRUE(CalcFunctions::IsUnknown(profile.BaselinePoints(1, *food)));
    EXPECT_EQ(profile.Score(1, *food), kNoScore);
}

TEST_F(NutrientProfileTest, TheLevelsOfTheScore)
{
    // Sugars, sodium, protein and fibre are 0 and group 1 has no V points, so energy and saturated
    // fat alone make the score: 10 + 6 = 16, 4 + 1 = 5 and 4 + 0 = 4. Energy 1675 gives 4 because
    // it equals the fifth threshold. These levels have cut-offs of their own: 4 is low here, while
    // RatingOfScore calls a score of 1 in category 1 medium already.
    const struct {
        const char* name;
        int group;
        float energy;
        float saturatedFat;
        const char* level;
    } cases[] = {
        {"SixteenIsHigh", 1, 3351, 6.5f, "-18"},
        {"FiveIsMedium", 1, 1675, 1.5f, "-17"},
        {"FourIsLow", 1, 1675, 0, "-16"},
        {"NoCategoryHasNoLevel", 5, 1675, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CompositionRef food = Food({{kEnergy, c.energy}, {kSaturatedFat, c.saturatedFat}, {kSugars, 0},
                                          {kSodium, 0}, {kProtein, 0}, {kFibre, 0}});
        EXPECT_EQ(profile.Score2Quellmark(c.group, *food), QString::fromLatin1(c.level));
    }
    // A product that cannot be scored is given no level, not the lowest one.
    const CompositionRef unknown = Food({{kEnergy, 1675}});
    // With energy alone known there is no score, and the level is an empty text.
    EXPECT_EQ(profile.Score2Quellmark(1, *unknown), QString());
}

}  // namespace
