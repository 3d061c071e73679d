// The traffic lights of a product: each nutrient's colour by the food and
// drink cut-offs, per portion, sugars without added sugar, and the rank and
// overall colour of the four lights.

#include "imaging/ProfileCodes.h"
#include "imaging/TrafficLights.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"

#include <gtest/gtest.h>

namespace {

using namespace ProfileCodes;
using CalcFunctions::kUnknown;

// Checks which colour each nutrient gets and how the four lights combine into one rank and one
// overall colour. Per100 builds a composition from a few nutrient values, TrafficLights::Init
// takes it with the drink flag, the added-sugar flag and the portion, and the results are read
// from the same object afterwards. One table drives single nutrients around their cut-offs. A
// second sets four nutrients together, and the last test pins the points that explain those ranks.
CompositionRef Per100(std::initializer_list<std::pair<int, float>> values)
{
    CompositionRef comp = Composition::New();
    // Runs before the loop so that the listed values are written last and stand. A nutrient
    // missing from the list is then unknown rather than a measured zero.
    comp->SetNutrients2Unknown(100);
    for (const auto& [id, value] : values)
        comp->SetNutrient(id, value);
    return comp;
}

struct LightCase {
    // Becomes part of the test's name through the generator below, so it has to be unique and hold
    // only letters, digits and underscores.
    const char* name;
    bool drink;
    bool addedSugar;
    // kUnknown where the case is to be decided by the per-100 value alone.
    float portion;
    int nutrient;
    float value;
    int colour;
};

class OneLight : public ::testing::TestWithParam<LightCase> {};

// Only the nutrient asked about has a value, so no other nutrient can account for the colour.
TEST_P(OneLight, TakesTheColourOfTheCutOffsItPasses)
{
    const LightCase& c = GetParam();
    const CompositionRef comp = Per100({{c.nutrient, c.value}});
    TrafficLights lights;
    lights.Init(*comp, c.drink, c.addedSugar, c.portion);
    EXPECT_EQ(lights.TrafficLight(c.nutrient), c.colour);
}

constexpr bool kFood = false;
constexpr bool kDrink = true;
constexpr bool kAdded = true;
constexpr bool kNoAdded = false;

// A cut-off has to be exceeded, not just reached: food fat of 20 is still amber and 20.1 is red, 3
// is green and 3.1 amber. The portion can raise a colour: fat of 18 is amber per 100, but a
// portion of 150 holds 18 * 150 / 100 = 27 and is red. Sugars over the red cut-off stay amber
// without added sugar, as 13 in food and 6.4 in a drink show.
INSTANTIATE_TEST_SUITE_P(
    CutOffs, OneLight,
    ::testing::Values(LightCase{"FoodFatAtTheRedCutOffIsAmber", kFood, kNoAdded, kUnknown, kFat, 20, kAmber},
                      LightCase{"FoodFatAboveItIsRed", kFood, kNoAdded, kUnknown, kFat, 20.1f, kRed},
                      LightCase{"FoodFatAtTheAmberCutOffIsGreen", kFood, kNoAdded, kUnknown, kFat, 3, kGreen},
                      LightCase{"FoodFatAboveItIsAmber", kFood, kNoAdded, kUnknown, kFat, 3.1f, kAmber},
                      LightCase{"ALargePortionMakesFatRed", kFood, kNoAdded, 150, kFat, 18, kRed},
                      LightCase{"AnUnknownPortionDecidesNothing", kFood, kNoAdded, kUnknown, kFat, 18, kAmber},
                      LightCase{"DrinkSugarsAtTheRedCutOff", kDrink, kAdded, kUnknown, kSugars, 6.3f, kAmber},
                      LightCase{"DrinkSugarsAboveItWithAddedSugar", kDrink, kAdded, kUnknown, kSugars, 6.4f, kRed},
                      LightCase{"DrinkSugarsAboveItWithoutAddedSugar", kDrink, kNoAdded, kUnknown, kSugars, 6.4f, kAmber},
                      LightCase{"FoodSugarsRedOnlyWithAddedSugar", kFood, kAdded, kUnknown, kSugars, 13, kRed},
                      LightCase{"FoodSugarsWithoutAddedSugarAmber", kFood, kNoAdded, kUnknown, kSugars, 13, kAmber},
                      LightCase{"FoodSodiumAtTheAmberCutOff", kFood, kNoAdded, kUnknown, kSodium, 120, kGreen},
                      LightCase{"FoodSodiumAboveIt", kFood, kNoAdded, kUnknown, kSodium, 121, kAmber},
                      LightCase{"FoodSodiumAboveTheRedCutOff", kFood, kNoAdded, kUnknown, kSodium, 601, kRed},
                      LightCase{"DrinkSodiumAtTheAmberCutOff", kDrink, kNoAdded, kUnknown, kSodium, 120, kGreen},
                      LightCase{"DrinkSodiumAboveIt", kDrink, kNoAdded, kUnknown, kSodium, 121, kAmber},
                      LightCase{"DrinkSodiumAboveTheRedCutOff", kDrink, kNoAdded, kUnknown, kSodium, 601, kRed},
                      LightCase{"DrinkSaturatedFatOverTheDrinksRedCutOff", kDrink, kNoAdded, kUnknown, kSaturatedFat,
                                2.6f, kRed},
                      LightCase{"ATraceIsGreen", kFood, kNoAdded, kUnknown, kSaturatedFat, CalcFunctions::Code::Trace,
                                kGreen},
                      LightCase{"AnUnknownValueHasNoColour", kFood, kNoAdded, kUnknown, kFat, kUnknown, kNoColour},
                      LightCase{"ProteinIsNotLit", kFood, kNoAdded, kUnknown, kProtein, 10, kNoColour}),
    [](const ::testing::TestParamInfo<LightCase>& info) { return std::string(info.param.name); });

// The ranks agree with the sum of the LightPoints values tested below: four ambers give 4 * 1 = 4,
// one red among greens gives 5 + 0 + 0 + 0 = 5. An unknown fat has no colour and also counts 5, so
// a product with a missing value comes out red overall instead of passing as green.
TEST(TrafficLights, TheRankAndOverallColourOfTheFourLights)
{
    const struct {
        const char* name;
        float fat, saturatedFat, sugars, sodium;
        int rank, overall;
    } cases[] = {
        {"FourGreen", 1, 1, 1, 100, 0, kGreen},
        {"OneAmber", 5, 1, 1, 100, 1, kAmber},
        {"FourAmber", 5, 2, 10, 200, 4, kAmber},
        {"OneRed", 25, 1, 1, 100, 5, kRed},
        {"OneUnknownThreeGreen", kUnknown, 1, 1, 100, 5, kRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CompositionRef comp =
            Per100({{kFat, c.fat}, {kSaturatedFat, c.saturatedFat}, {kSugars, c.sugars}, {kSodium, c.sodium}});
        TrafficLights lights;
        // With no portion known, the fat of 25 turns red by its per-100 value alone.
        lights.Init(*comp, false, true, kUnknown);
        EXPECT_EQ(lights.Rank(), c.rank);
        EXPECT_EQ(lights.Overall(), c.overall);
    }
}

// Red weighs 5 because four ambers reach only 4, so a rank of 5 or more cannot come from ambers
// alone.
TEST(TrafficLights, LightPointsWeighNoColourAsRed)
{
    EXPECT_EQ(TrafficLights::LightPoints(kGreen), 0);
    EXPECT_EQ(TrafficLights::LightPoints(kAmber), 1);
    EXPECT_EQ(TrafficLights::LightPoints(kRed), 5);
    EXPECT_EQ(TrafficLights::LightPoints(kNoColour), 5);
    // A code that is none of the four colours gives a large negative number, which cannot be
    // mistaken for the points of a light.
    EXPECT_EQ(TrafficLights::LightPoints(3), -999);
}

}  // namespace
