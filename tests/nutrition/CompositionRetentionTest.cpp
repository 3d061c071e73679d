/*
 * Checks three operations on a composition: applying a retention profile, turning unknowns into
 * plain numbers, and walking the ingredient tree for debugging. The retention tests build a
 * profile of id and percentage pairs, apply it and compare values, weight and derivation codes.
 * The other tests use the common fixture directly, as they need no profile. Two tests copy the
 * value array beforehand, so that a change to any id would show.
 */
#include "nutrition/Composition.h"

#include "CompositionTestSupport.h"
#include "nutrition/RetentionFactorProfile.h"

#include <gtest/gtest.h>

using namespace CalcFunctions;
using NutritionTest::CompositionFixture;
using NutritionTest::FatalSignature;

namespace {

class RetentionTest : public CompositionFixture
{
protected:
    // Takes pairs of nutrient id and percentage. The number and names given to the constructor
    // play no part in the results checked here.
    static RetentionFactorProfile Profile(std::initializer_list<std::pair<int32_t, float>> factors)
    {
        RetentionFactorProfile profile(7, QStringLiteral("Vegetables, boiled"), QStringLiteral("Vegetables"),
                                       QStringLiteral("boiled"));
        for (const auto& f : factors)
            profile.AddRetentionFactor(f.first, f.second);
        return profile;
    }
};

TEST_F(RetentionTest, EachFactorIsThePercentageThatRemains)
{
    CompositionRef c = Make(100, {{15, 8}, {16, 8}, {17, 8}, {18, kUnknown}, {19, ToLowerBound(10)}});
    c->SetNutrientDerivation(15, Derivation::Reference);
    // Factors above 100 are allowed: 8 at 150 % gives 12. An unknown stays unknown, and a lower
    // bound stays one while its number is scaled, from 10 to 5. The weight stays at 100 g, since a
    // factor acts on its own nutrient and not on the quantity.
    const RetentionFactorProfile profile = Profile({{15, 50}, {16, 150}, {17, 100}, {18, 50}, {19, 50}});
    c->ApplyRetentionFactors(&profile);
    EXPECT_EQ(c->nutrient(15), 4.0f);
    EXPECT_EQ(c->nutrient(16), 12.0f);
    EXPECT_EQ(c->nutrient(17), 8.0f);
    EXPECT_EQ(c->nutrient(18), kUnknown);
    EXPECT_EQ(c->nutrient(19), ToLowerBound(5));
    EXPECT_EQ(c->NutrientDerivation(15), Derivation::Reference);
    EXPECT_EQ(c->Weight(), 100.0f);
}

TEST_F(RetentionTest, NoProfileOrOnlyHundredsChangeNothing)
{
    CompositionRef c = Make(100, {{15, 8}, {16, 3}});
    const Composition::ValueArray before = c->Nutrients();
    c->ApplyRetentionFactors(nullptr);
    const RetentionFactorProfile hundreds = Profile({{15, 100}, {16, 100}});
    c->ApplyRetentionFactors(&hundreds);
    EXPECT_EQ(c->Nutrients(), before);
}

TEST_F(RetentionTest, AFactorForAnIdOutsideTheVectorIsAnInternalError)
{
    CompositionRef c = Make(100);
    // Id 301 is the first past the end of the vector, which runs from 0 to 300.
    const RetentionFactorProfile profile = Profile({{301, 50}});
    EXPECT_EQ(FatalSignature([&] { c->ApplyRetentionFactors(&profile); }), QStringLiteral("A-CO3232323"));
}

TEST_F(CompositionFixture, AbsoluteValuesTurnUnknownsIntoPlainNumbers)
{
    CompositionRef c = Make(kUnknown, {{3, kUnknown}, {4, ToLowerBound(5)}, {204, Code::Yes}, {5, 2.5f}});
    c->SetNutrientDerivation(3, Derivation::Missing);
    // An unknown becomes 0 and a lower bound becomes its number, while the word code of a flag is
    // left alone. The unknown weight and the code Missing also stay, so a reader can still tell
    // that the 0 was not measured.
    c->SetAbsoluteValuesForUnknowns();
    EXPECT_EQ(c->nutrient(3), 0.0f);
    EXPECT_EQ(c->nutrient(4), 5.0f);
    EXPECT_EQ(c->nutrient(204), Code::Yes);
    EXPECT_EQ(c->nutrient(5), 2.5f);
    EXPECT_EQ(c->Weight(), kUnknown);
    EXPECT_EQ(c->NutrientDerivation(3), Derivation::Missing);
}

TEST_F(CompositionFixture, DebugIListWalksTheTreeWithoutChangingIt)
{
    CompositionRef inner = Ingredient(QStringLiteral("Sauce"), 40, {}, IList::kCompoundFromIngredients);
    inner->Add(Ingredient(QStringLiteral("Tomato"), 40));
    CompositionRef total = Make(0);
    total->Add(inner);
    // This is a copy of the values, taken before the walk, so the comparison at the end does not
    // look at the same array twice.
    const Composition::ValueArray before = total->IList()->ItemComposition(0)->Nutrients();
    total->DebugIList(0);
    EXPECT_EQ(total->IList()->Count(), 1);
    EXPECT_EQ(total->IList()->ItemComposition(0)->IList()->Count(), 1);
    EXPECT_EQ(total->IList()->ItemComposition(0)->Nutrients(), before);
}

}  // namespace
