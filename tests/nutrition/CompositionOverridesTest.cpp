/*
 * Checks how ApplyOverride replaces a group of nutrient values in a composition, given a group and
 * a method. A test builds a target with Make, sometimes a second item to take values from, and
 * reads the target back after the call. What the second item's values are scaled by depends on the
 * group: weight for analyses, protein for amino acids, nothing for the glycemic index. Calls that
 * break the preconditions are checked by the signature of the fatal error.
 */
#include "CompositionTestSupport.h"
#include "nutrition/nutrient.h"

namespace NutritionTest {
namespace {

class CompositionOverridesTest : public CompositionFixture
{
protected:
    // Catalogue entries for ids 1 to 5 (category 6 for 5, amino acids), all
    // editable.
    static Composition::CatalogueEntries Entries()
    {
        Composition::CatalogueEntries entries;
        for (int32_t id = 1; id <= 5; ++id) {
            auto e = std::make_shared<nutrient>();
            e->ID = id;
            // Id 5 alone gets category 6, so the amino acid group has one entry to act on and ids
            // 1 to 4 fall outside it.
            e->CategoryID = id == 5 ? 6 : 1;
            e->IsEnabledForEdit = true;
            entries.push_back(e);
        }
        return entries;
    }
};

TEST_F(CompositionOverridesTest, MethodZeroChangesNothing)
{
    auto c = Make(100, {{3, 7}, {4, 2}});
    c->ApplyOverride(Entries(), Composition::kGroupFattyAcids, Composition::kMethodIngredients, nullptr, false);
    EXPECT_FLOAT_EQ(c->nutrient(3), 7.0f);
    EXPECT_FLOAT_EQ(c->nutrient(4), 2.0f);
}

TEST_F(CompositionOverridesTest, ZeroForAllKeepsOverriddenAndDerivedValuesWhenAsked)
{
    auto c = Make(100, {{1, 9}, {2, 9}, {3, 9}, {4, 9}});
    c->SetNutrientDerivation(1, Derivation::Reference);
    c->SetNutrientDerivation(2, Derivation::Sum);
    c->SetNutrientDerivation(3, Derivation::Override);
    c->SetNutrientDerivation(4, 25);
    // With the last argument true, the values coded Override and 25 keep their 9. Those coded
    // Reference and Sum are zeroed, and id 1 then reads Base because its old source no longer
    // applies.
    c->ApplyOverride(Entries(), Composition::kGroupAnalyses, Composition::kMethodZero, nullptr, true);
    EXPECT_FLOAT_EQ(c->nutrient(1), 0.0f);
    EXPECT_EQ(c->NutrientDerivation(1), Derivation::Base);
    EXPECT_FLOAT_EQ(c->nutrient(2), 0.0f);
    EXPECT_FLOAT_EQ(c->nutrient(3), 9.0f);
    EXPECT_FLOAT_EQ(c->nutrient(4), 9.0f);
}

TEST_F(CompositionOverridesTest, OtherItemOfHalfTheWeightIsDoubledFirst)
{
    auto c = Make(100, {{3, 1}});
    auto other = Make(50, {{3, 4}});
    // The factor is 100 g / 50 g = 2, so 4 becomes 8. The target's own 1 is replaced; adding to it
    // would give 9.
    c->ApplyOverride(Entries(), Composition::kGroupAnalyses, Composition::kMethodOtherItem, other, false);
    EXPECT_FLOAT_EQ(c->nutrient(3), 8.0f);
}

TEST_F(CompositionOverridesTest, GlycemicIndexIsCopiedUnscaled)
{
    auto c = Make(100);
    auto other = Make(50, {{70, 55}, {163, 50}, {164, 60}});
    // Ids 70 and 164 are not among the entries passed in, yet they are copied. Scaling by weight
    // would have turned 55 into 110.
    c->ApplyOverride(Entries(), Composition::kGroupGlycemicIndex, Composition::kMethodOtherItem, other, false);
    EXPECT_FLOAT_EQ(c->nutrient(70), 55.0f);
    EXPECT_FLOAT_EQ(c->nutrient(164), 60.0f);
}

TEST_F(CompositionOverridesTest, AminoAcidsScaleByProtein)
{
    auto c = Make(100, {{3, 20}});
    auto other = Make(100, {{3, 10}, {5, 1}});
    // The weights are equal, so the 2 can come only from protein, id 3: 20 / 10 = 2, and 1 becomes
    // 2.
    c->ApplyOverride(Entries(), Composition::kGroupAminoAcids, Composition::kMethodOtherItem, other, false);
    EXPECT_FLOAT_EQ(c->nutrient(5), 2.0f);
}

TEST_F(CompositionOverridesTest, CarotenoidsAreAFatalError)
{
    auto c = Make(100);
    EXPECT_EQ(FatalSignature([&] {
                  c->ApplyOverride(Entries(), Composition::kGroupCarotenoids, Composition::kMethodZero, nullptr,
                                   false);
              }),
              "F-COM837483274");
}

TEST_F(CompositionOverridesTest, OtherItemMustBeGivenExactlyForMethodOne)
{
    auto c = Make(100);
    EXPECT_EQ(FatalSignature([&] {
                  c->ApplyOverride(Entries(), Composition::kGroupAnalyses, Composition::kMethodOtherItem, nullptr,
                                   false);
              }),
              "A-FIA9283983");
    // The reverse case: an item passed with a method that takes none is refused with the same
    // signature as a missing one.
    EXPECT_EQ(FatalSignature([&] {
                  c->ApplyOverride(Entries(), Composition::kGroupAnalyses, Composition::kMethodZero, Make(100),
                                   false);
              }),
              "A-FIA9283983");
}

}  // namespace
}  // namespace NutritionTest
