/*
 * Checks how a food's composition fills in nutrient values from others it holds. A typical test
 * builds a composition, gives some ids a value and a derivation code that says where the value
 * came from, runs AttemptToDeriveMissingValues, and reads back the value, the code and sometimes
 * the list of ids it rests on. The code decides whether a value may be replaced, so setting a
 * value without the right code tests something else. The last group covers sums in which one value
 * was overridden: there a derived value moves by the difference and is not computed afresh.
 */
#include "nutrition/Composition.h"

#include "CompositionTestSupport.h"
#include "nutrition/Nutrients.h"

#include <gtest/gtest.h>

#include <set>

using namespace CalcFunctions;
using NutritionTest::CompositionFixture;
using NutritionTest::IdValue;

namespace {

// Sourced stamps the code after the value, with Reference as the default. Tests pass Sum, Base or
// Override where the origin changes the outcome.
class DeriveTest : public CompositionFixture
{
protected:
    // Values read from the food's source (reference values).
    static void Sourced(Composition& c, std::initializer_list<IdValue> values, int32_t code = Derivation::Reference)
    {
        for (const IdValue& v : values) {
            c.SetNutrient(v.first, v.second);
            c.SetNutrientDerivation(v.first, code);
        }
    }
};

TEST_F(DeriveTest, AnyGlutenMakesTheGlutenFlagYes)
{
    CompositionRef c = Make(100);
    Sourced(*c, {{193, 0.5f}, {251, Code::No}});
    c->AttemptToDeriveMissingValues();
    EXPECT_EQ(c->nutrient(251), Code::Yes);
    EXPECT_EQ(c->NutrientDerivation(251), 38);
    ASSERT_NE(c->NutList(251), nullptr);
    // The list records the inputs of the result, so gluten must appear in it.
    EXPECT_TRUE(c->NutList(251)->Exists(193));
}

// DeriveTest already has the GoogleTest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class GlutenUnchangedTest : public DeriveTest, public ::testing::WithParamInterface<float> {};

TEST_P(GlutenUnchangedTest, NoGlutenAmountLeavesTheFlag)
{
    CompositionRef c = Make(100);
    Sourced(*c, {{193, GetParam()}, {251, Code::No}});
    c->AttemptToDeriveMissingValues();
    EXPECT_EQ(c->nutrient(251), Code::No);
    EXPECT_EQ(c->NutrientDerivation(251), Derivation::Reference);
}

// None of these is a plain amount above zero: they are none, a trace, unknown, and -40, which
// encodes more than 8. The flag keeps both its No and its reference code.
INSTANTIATE_TEST_SUITE_P(Amounts, GlutenUnchangedTest, ::testing::Values(0.0f, Code::Trace, kUnknown, -40.0f));

// With both ends of the load range (161 and 162) unknown, the index range falls back to fixed
// limits.
TEST_F(DeriveTest, WithoutAKnownLoadTheGlycemicIndexRangeIsThirtyToEighty)
{
    CompositionRef c = Make(100, {{161, kUnknown}, {162, kUnknown}});
    c->AttemptToDeriveMissingValues();
    EXPECT_EQ(c->nutrient(163), 30.0f);
    EXPECT_EQ(c->NutrientDerivation(163), 45);
    EXPECT_EQ(c->nutrient(164), 80.0f);
    EXPECT_EQ(c->NutrientDerivation(164), 45);
    EXPECT_EQ(c->NutList(163), nullptr);  // the default rests on nothing
}

// A single index of 55 serves as both ends of the range, even though 161 is unknown, and here the
// list names 70 as the source.
TEST_F(DeriveTest, AnOverriddenGlycemicIndexIsItsOwnRange)
{
    CompositionRef c = Make(100, {{161, kUnknown}});
    Sourced(*c, {{70, 55}}, Derivation::Override);
    c->AttemptToDeriveMissingValues();
    EXPECT_EQ(c->nutrient(163), 55.0f);
    EXPECT_EQ(c->NutrientDerivation(163), 43);
    EXPECT_EQ(c->nutrient(164), 55.0f);
    EXPECT_EQ(c->NutrientDerivation(164), 43);
    ASSERT_NE(c->NutList(164), nullptr);
    EXPECT_TRUE(c->NutList(164)->Exists(70));
}

// 159 takes the 20 g of carbohydrate from 110, and 160 is that amount times the index over 100: 20
// x 50 / 100 = 10. Both replace the sourced 1, and the code drops to 0 with no list, so callers
// can't tell from the record that these were calculated.
TEST_F(DeriveTest, ASourcedGlycemicIndexSetsTheAssignedCarbohydrateWithoutARecord)
{
    CompositionRef c = Make(100);
    Sourced(*c, {{70, 50}, {110, 20}, {159, 1}, {160, 1}});
    c->AttemptToDeriveMissingValues();
    EXPECT_EQ(c->nutrient(159), 20.0f);
    EXPECT_EQ(c->nutrient(160), 10.0f);
    EXPECT_EQ(c->NutrientDerivation(159), 0);
    EXPECT_EQ(c->NutList(159), nullptr);
}

TEST_F(DeriveTest, AFoodOfSourcedValuesKeepsThemApartFromTheUnconditionalRules)
{
    CompositionRef c = Make(100);
    // The values run from 1 to 50, so no id holds zero or a code. Id 0 is left out of both loops.
    for (int32_t id = 1; id < Composition::kStoredCount; ++id)
        Sourced(*c, {{id, static_cast<float>(id % 50 + 1)}});
    // The snapshot has to be taken before the run, or the comparison below would set the results
    // against themselves.
    Composition::ValueArray before = c->Nutrients();
    c->AttemptToDeriveMissingValues();
    // These ids are written whatever their source, so the loop skips them. A rule that starts to
    // overwrite sourced values has to be added here.
    const std::set<int32_t> setAnyway = {251, 159, 160, 161, 162};
    for (int32_t id = 1; id < Composition::kStoredCount; ++id) {
        if (setAnyway.count(id))
            continue;
        ASSERT_EQ(c->nutrient(id), before[static_cast<size_t>(id)]) << "id " << id;
        ASSERT_EQ(c->NutrientDerivation(id), Derivation::Reference) << "id " << id;
    }
    EXPECT_EQ(c->nutrient(251), Code::Yes);  // gluten 193 holds an amount
    EXPECT_EQ(c->NutrientDerivation(161), 40);
}

// The weight is in grams and the addition in milligrams: 15 mg in 1000 g is 15 mg/kg, above the
// limit of 10, and 5 mg is below it.
struct SulphiteCase {
    const char* name;
    float weight;
    float addedMg;
    float present;  // 268
    float expected;  // 230
    int32_t expectedCode;
};

void PrintTo(const SulphiteCase& c, std::ostream* os) { *os << c.name; }

class SulphiteFlagTest : public DeriveTest, public ::testing::WithParamInterface<SulphiteCase> {};

TEST_P(SulphiteFlagTest, FollowsTheAmountPerKilogram)
{
    const SulphiteCase& p = GetParam();
    CompositionRef c = Make(p.weight, {{230, Code::Maybe}});
    Sourced(*c, {{267, p.addedMg}, {268, p.present}, {252, 0}});
    c->AttemptToDeriveMissingValues();
    EXPECT_EQ(c->nutrient(230), p.expected);
    EXPECT_EQ(c->NutrientDerivation(230), p.expectedCode);
}

// With an unknown addition the flag becomes unknown if 268 says sulphites are present; otherwise
// it keeps the Maybe it started with, and code 0. A weight of zero allows no amount per kilogram,
// so the result is unknown and not a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, SulphiteFlagTest,
    ::testing::Values(SulphiteCase{"Above10PerKilogram", 1000, 15, Code::No, Code::Yes, 45},
                      SulphiteCase{"Below10PerKilogram", 1000, 5, Code::No, Code::No, 45},
                      SulphiteCase{"UnknownAmountSulphitesPresent", 1000, kUnknown, Code::Yes, kUnknown, 45},
                      SulphiteCase{"UnknownAmountNotPresent", 1000, kUnknown, Code::No, Code::Maybe, 0},
                      SulphiteCase{"NoWeight", 0, 15, Code::Yes, kUnknown, 45}),
    [](const auto& info) { return std::string(info.param.name); });

// The total may include more than what was added, so 12 mg is stored as more than 12 (-44) and not
// as 12. The addition also sets the presence flag 268.
TEST_F(DeriveTest, AddedSulphitesAreALowerBoundOfTheTotal)
{
    CompositionRef c = Make(1000);
    Sourced(*c, {{267, 12}});
    c->AttemptToDeriveMissingValues();
    EXPECT_EQ(c->nutrient(252), ToLowerBound(12));
    EXPECT_EQ(c->NutrientDerivation(252), 38);
    EXPECT_EQ(c->nutrient(268), Code::Yes);
}

// Nitrogen times its factor would give 2 x 6.25 = 12.5, so a result of 10 shows that the sum was
// not recalculated.
TEST_F(DeriveTest, ProteinSummedFromIngredientsIsKept)
{
    CompositionRef c = Make(100);
    Sourced(*c, {{3, 10}, {53, 2}, {151, 6.25f}}, Derivation::Sum);
    c->AttemptToDeriveMissingValues();
    EXPECT_EQ(c->nutrient(3), 10.0f);
    EXPECT_EQ(c->NutrientDerivation(3), Derivation::Sum);
}

// The 4 that 264 starts with must not survive: a stale amount beside inputs that are all unknown
// would look like a real one.
TEST_F(DeriveTest, AKnownInputThatGivesUnknownStoresUnknownWithTheCode)
{
    CompositionRef c = Make(100, {{264, 4}});
    Sourced(*c, {{97, kUnknown}, {101, kUnknown}, {104, kUnknown}, {105, kUnknown}}, Derivation::Base);
    c->AttemptToDeriveMissingValues();
    EXPECT_EQ(c->nutrient(264), kUnknown);
    EXPECT_EQ(c->NutrientDerivation(264), 36);
}

// Reference values are applied before overridden ones, so an id in both lists ends up as an
// override.
struct RuleCase {
    const char* name;
    std::vector<IdValue> reference;  // code 1
    std::vector<IdValue> overridden;  // code 3
    int32_t target;
    float expected;
    int32_t expectedCode;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class RuleTest : public DeriveTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RuleTest, DerivesTheTarget)
{
    const RuleCase& p = GetParam();
    CompositionRef c = Make(100);
    for (const IdValue& v : p.reference)
        Sourced(*c, {v});
    for (const IdValue& v : p.overridden)
        Sourced(*c, {v}, Derivation::Override);
    c->AttemptToDeriveMissingValues();
    EXPECT_FLOAT_EQ(c->nutrient(p.target), p.expected);
    EXPECT_EQ(c->NutrientDerivation(p.target), p.expectedCode);
    // Codes above 19 are those of derived values; lower ones describe where a given value came
    // from.
    EXPECT_TRUE(c->IsDerived(p.target) == (p.expectedCode > 19));
}

// Niacin adds tryptophan over 60: 5 + 600 / 60 = 15. With protein overridden to 12 g, tryptophan
// is taken as 1 % of it, 120 mg, so the result is 5 + 2 = 7 although 176 still holds 600.
// Carbohydrate by difference is 100 - 50 - 10 - 5 - 3 - 2 = 30, and is used because sugars and
// starch are unknown. Fibre adds 8 kJ a gram: 1000 + 5 x 8 = 1040.
INSTANTIATE_TEST_SUITE_P(
    Rules, RuleTest,
    ::testing::Values(
        RuleCase{"ProteinFromNitrogen", {{53, 2}, {151, 6.25f}}, {}, 3, 12.5f, 38},
        RuleCase{"FibreFromItsParts", {{145, 1}, {146, 2}, {147, 3}}, {}, 26, 6, 34},
        RuleCase{"SugarAlcoholsFromTheirParts",
                 {{122, 1}, {123, 1}, {124, 1}, {125, 1}, {126, 1}, {127, 1}, {128, 1}, {129, 1}, {250, 1}},
                 {},
                 121,
                 9,
                 45},
        RuleCase{"NiacinFromTryptophan", {{16, 5}}, {{176, 600}}, 17, 15, 20},
        RuleCase{"NiacinFromOverriddenProtein", {{16, 5}, {176, 600}}, {{3, 12}}, 17, 7, 21},
        RuleCase{"CarbohydrateSEFromSugarsAndStarch", {{27, 4}, {28, 6}}, {}, 110, 10, 46},
        RuleCase{"CarbohydrateSEByDifference",
                 {{0, 100}, {7, 50}, {3, 10}, {4, 5}, {26, 3}, {54, 2}, {27, kUnknown}, {28, kUnknown}},
                 {},
                 110,
                 30,
                 31},
        RuleCase{"AvailableCarbohydrateFromCarbohydrateSE", {{110, 12}, {27, kUnknown}}, {}, 5, 12, 38},
        RuleCase{"EnergyDFFromEnergyNoDFAndFibre", {{1, 1000}, {26, 5}}, {}, 111, 1040, 35}),
    [](const auto& info) { return std::string(info.param.name); });

// The first run leaves a protein of 12.5 with a derived code. The second must not take that for a
// source value, or the new nitrogen would have no effect; it gives 4 x 6.25 = 25.
TEST_F(DeriveTest, ASecondRunDerivesAgainFromTheSameSources)
{
    CompositionRef c = Make(100);
    Sourced(*c, {{53, 2}, {151, 6.25f}});
    c->AttemptToDeriveMissingValues();
    c->SetNutrient(53, 4);
    c->AttemptToDeriveMissingValues();
    EXPECT_FLOAT_EQ(c->nutrient(3), 25.0f);
}

// Warnings belong to one run and are cleared when the next starts, while a message on a nutrient
// is kept until it is replaced or blanked.
TEST_F(DeriveTest, EachRunStartsNewRecordsButKeepsTheMessages)
{
    CompositionRef c = Make(100);
    c->AddWarning(QStringLiteral("Unknown water value"));
    c->SetNutrientMessage(3, QStringLiteral("from the label"));
    c->AttemptToDeriveMissingValues();
    Nutrients none;
    EXPECT_EQ(c->GetWarnings(&none, false).Count(), 0);
    EXPECT_EQ(c->NutrientMessage(3), QStringLiteral("from the label"));
}

TEST_F(DeriveTest, DerivedIdsAlwaysCountAsDerived)
{
    Composition c;
    EXPECT_TRUE(c.IsDerived(1001));
    EXPECT_FALSE(c.IsDerived(500));
    EXPECT_EQ(c.NutList(3), nullptr);
}

// A message is stored with its outer spaces; only one made up entirely of spaces counts as blank.
TEST_F(DeriveTest, ABlankMessageRemovesTheMessage)
{
    Composition c;
    c.SetNutrientMessage(3, QStringLiteral(" from the label "));
    EXPECT_EQ(c.NutrientMessage(3), QStringLiteral(" from the label "));
    c.SetNutrientMessage(3, QStringLiteral("  "));
    EXPECT_EQ(c.NutrientMessage(3), QString());
}

// The sourced 7 would normally block the rule. Disabling protein in the catalogue takes that
// protection away, so the value is derived from nitrogen as 2 x 6.25.
TEST_F(DeriveTest, ADisabledNutrientIsNeverASource)
{
    catalogue->SetEnabled(3, false);
    CompositionRef c = Make(100);
    Sourced(*c, {{3, 7}, {53, 2}, {151, 6.25f}});
    c->AttemptToDeriveMissingValues();
    EXPECT_EQ(c->Nutrients()[3], 12.5f);
    EXPECT_EQ(c->NutrientDerivation(3), 38);
}

}  // namespace

// ---- An override among a sum's values ----------------------------------------------------

class OverrideFollowDeriveTest : public DeriveTest
{
protected:
    // A recipe's sum: energy 1000 kJ in all three, protein 10 g, fat 5 g,
    // sugars 10 g, starch known only as more than 5 g (not every ingredient
    // gives it), every value a sum.
    static CompositionRef Summed()
    {
        // The energy of 1000 is deliberately not what the formula gives for these amounts, so a
        // test can tell a shifted sum from a recalculated one.
        CompositionRef c = Make(100, {{1, 1000}, {111, 1000}, {112, 1000}, {3, 10}, {4, 5}, {27, 10},
                                      {28, ToLowerBound(5)}, {110, 40}, {16, 2}, {176, 120}});
        c->SetDerivations(Derivation::Sum);
        return c;
    }
    // The override as the document calculation and the grid make it: the
    // code first, then the value.
    static void Override(Composition& c, int32_t id, float value)
    {
        // With the code set first, the sum's own value is still in place when the nutrient becomes
        // an override. That replaced value is what the shift is measured from.
        c.SetNutrientDerivation(id, Derivation::Override);
        c.SetNutrient(id, value);
    }
};

struct FollowRow {
    const char* name;
    int32_t id;
    float expected;  // the value after protein 10 g became 20 g
};

class OverrideFollowRule : public OverrideFollowDeriveTest, public ::testing::WithParamInterface<FollowRow> {};

// Each value derived from protein moves by protein's share of its formula:
// 17 kJ a gram of energy, a sixth of a milligram of niacin equivalents a
// gram (1 % tryptophan over 60). With its starch not known in full the
// label's carbohydrate is the carbohydrate by difference, which loses the
// 10 g protein gained, and the label's energy from it keeps its 1000 kJ.
// The sum stays where the override feeds nothing, and a second run moves
// nothing twice.
TEST_P(OverrideFollowRule, AKnownSumMovesByTheOverridesShareOfItsFormula)
{
    CompositionRef c = Summed();
    Override(*c, 3, 20);
    c->AttemptToDeriveMissingValues();
    EXPECT_NEAR(c->nutrient(GetParam().id), GetParam().expected, 0.001f);
    // Protein still differs from its replaced value by 10 g, so a run that added the shift to its
    // own result would reach 1340 kJ.
    c->AttemptToDeriveMissingValues();
    EXPECT_NEAR(c->nutrient(GetParam().id), GetParam().expected, 0.001f) << "derived again";
}

// Energy gains 10 x 17 = 170 kJ. For 112 the 170 kJ from protein is offset by 10 g less
// carbohydrate at 17 kJ. Summed gives no value for 17, so that row expects the shift alone: 10 / 6
// = 1.667.
INSTANTIATE_TEST_SUITE_P(Derived, OverrideFollowRule,
                         ::testing::Values(FollowRow{"EnergyNoDF", 1, 1170}, FollowRow{"EnergyDF", 111, 1170},
                                           FollowRow{"EnergySEByDifference", 112, 1000},
                                           FollowRow{"Sugars", 27, 10},
                                           FollowRow{"CarbohydrateSEByDifference", 110, 30},
                                           FollowRow{"NiacinEquivalents", 17, 0.0f + 10.0f / 6.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// No override is set here, which is the state after one is taken away. The energy keeps its value
// and its Sum code, although it doesn't match the formula.
TEST_F(OverrideFollowDeriveTest, ARemovedOverrideLeavesTheSumAsItWas)
{
    CompositionRef c = Summed();
    c->AttemptToDeriveMissingValues();
    EXPECT_EQ(c->nutrient(1), 1000.0f);
    EXPECT_EQ(c->NutrientDerivation(1), Derivation::Sum);
}

// No difference can be taken from an unknown protein, so keeping the old 1000 kJ would claim more
// than is known.
TEST_F(OverrideFollowDeriveTest, AnUnknownOverrideGivesTheFormulasValue)
{
    CompositionRef c = Summed();
    Override(*c, 3, kUnknown);
    c->AttemptToDeriveMissingValues();
    EXPECT_TRUE(IsUnknown(c->nutrient(1))) << "an unknown protein leaves the energy unknown";
}

// An unknown energy offers nothing to shift, so the whole formula is used. Starch is overridden
// too because the sum knows it only as a lower bound, and the formula needs an amount.
TEST_F(OverrideFollowDeriveTest, AValueUnknownBeforeTheOverrideIsTheFormulas)
{
    CompositionRef c = Summed();
    c->SetNutrient(1, kUnknown);
    Override(*c, 3, 20);
    Override(*c, 28, 20);
    c->AttemptToDeriveMissingValues();
    // 20 x 17 + 5 x 37 + 10 x 16 + 20 x 17
    EXPECT_NEAR(c->nutrient(1), 1025.0f, 0.001f);
    EXPECT_EQ(c->NutrientDerivation(1), 37);
}

// Mult has to scale the replaced protein along with the rest: 20 g becomes 40 g and the replaced
// 10 g becomes 20 g, so the shift is 20 x 17 = 340 on 2000. If the replaced value stayed at 10,
// the shift would be 510 and the energy 2510.
TEST_F(OverrideFollowDeriveTest, ScalingKeepsTheReplacedValuesInStep)
{
    CompositionRef c = Summed();
    Override(*c, 3, 20);
    c->Mult(2);
    c->AttemptToDeriveMissingValues();
    EXPECT_NEAR(c->nutrient(1), 2340.0f, 0.01f) << "2000 kJ and 20 g more protein";
}
