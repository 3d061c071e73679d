/*
 * Pins down the behaviour of Composition: setup, scaling by quantity, the conversion to other
 * bases, derivation texts, copying, summing and the lists of items. Most tests fill a vector with
 * Make, Ingredient or Numbered, make one call and compare the values with hand-worked numbers or
 * with the coded arithmetic of CalcFunctions. Results depend on the current catalogue, which the
 * fixture installs and a test can alter or drop through scope. Reading through nutrient() hides
 * the stored value of a disabled id, so tests that need the stored value read Nutrients() instead.
 * A sum owes its ratio nutrients until it is next read or written, which the SumRatioTest cases
 * cover.
 */
#include "nutrition/Composition.h"

#include "CompositionTestSupport.h"
#include "core/Switches.h"
#include "nutrition/IList.h"
#include "nutrition/XList.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace CalcFunctions;
using NutritionTest::CompositionFixture;
using NutritionTest::FatalSignature;

namespace {

// These ids hold quotients of other nutrients, so changing the quantity of a food leaves them as
// they are: half a portion has half the protein but the same glycemic index.
constexpr int32_t kRatioIds[] = {70, 163, 164, 151};

bool IsRatioId(int32_t id)
{
    for (int32_t r : kRatioIds) {
        if (r == id)
            return true;
    }
    return false;
}

// Values 1, 2, 3 ... by id, weight given.
CompositionRef Numbered(float weight)
{
    // A value equal to its id shows at once when a result was taken from the wrong place. Id 0 is
    // the weight, so it is set apart from the loop; id 300 lies in the vector but past the stored
    // ids and is not filled.
    auto c = std::make_shared<Composition>();
    for (int32_t id = 1; id < Composition::kStoredCount; ++id)
        c->SetNutrient(id, static_cast<float>(id));
    c->SetNutrient(0, weight);
    return c;
}

class CompositionTest : public CompositionFixture {};

TEST_F(CompositionTest, InitLeavesEveryValueUnknownAndOneDay)
{
    Composition c;
    for (int32_t id = 0; id < Composition::kStoredCount; ++id) {
        // ASSERT stops at the first wrong id instead of reporting the same failure for hundreds of
        // them.
        ASSERT_EQ(c.nutrient(id), kUnknown) << "id " << id;
        ASSERT_EQ(c.NutrientDerivation(id), Derivation::NotSet) << "id " << id;
    }
    EXPECT_EQ(c.Weight(), kUnknown);
    EXPECT_EQ(c.Density(), kUnknown);
    EXPECT_EQ(c.servewt(), kUnknown);
    EXPECT_EQ(c.MoistureCorrection(), kUnknown);
    EXPECT_EQ(c.numdays(), 1.0f);
    EXPECT_EQ(c.MaxNutrients(), 300);
    // Until ResetXList is called, the second list is the same object as the first.
    EXPECT_EQ(c.XList(), c.xlist2(0));
    EXPECT_EQ(c.IList()->Count(), 0);
    EXPECT_EQ(c.IList()->IngredientType(), IList::kNotSet);
}

TEST_F(CompositionTest, InitEmptiesTheListsOthersStillHold)
{
    CompositionRef total = Make(0);
    total->Add(Ingredient(QStringLiteral("Sugar"), 10));
    // Holding these references keeps the old lists alive past Init. Init empties them in place as
    // well as replacing them, so whoever still holds one loses its entries too.
    const IListRef oldIngredients = total->IList();
    const XListRef oldItems = total->XList();
    ASSERT_EQ(oldIngredients->Count(), 1);
    ASSERT_EQ(oldItems->Count(), 1);

    total->Init();

    EXPECT_EQ(oldIngredients->Count(), 0);
    EXPECT_EQ(oldItems->Count(), 0);
    EXPECT_NE(total->IList(), oldIngredients);
    EXPECT_NE(total->XList(), oldItems);
}

TEST_F(CompositionTest, SetNutInGramsScalesEveryAmountButTheRatios)
{
    CompositionRef c = Numbered(200);
    c->SetNut(nullptr, 50, QStringLiteral("g"), QString());
    EXPECT_EQ(c->Weight(), 50.0f);
    for (int32_t id = 1; id < Composition::kStoredCount; ++id) {
        // The factor is 50 g / 200 g = 0.25, so id 8 goes from 8 to 2 while the ratio in id 70
        // stays 70.
        const float expected = IsRatioId(id) ? static_cast<float>(id) : MultiplyValues(static_cast<float>(id), 0.25f);
        ASSERT_FLOAT_EQ(c->nutrient(id), expected) << "id " << id;
    }
}

TEST_F(CompositionTest, SetNutInPercentHalvesEverythingWithTheWeight)
{
    CompositionRef c = Numbered(200);
    // A percentage is taken of the present weight: 50 % of 200 g is 100 g, so id 8 goes from 8 to
    // 4.
    c->SetNut(nullptr, 50, QStringLiteral("%"), QString());
    EXPECT_EQ(c->Weight(), 100.0f);
    for (int32_t id = 1; id < Composition::kStoredCount; ++id) {
        const float expected = IsRatioId(id) ? static_cast<float>(id) : static_cast<float>(id) * 0.5f;
        ASSERT_FLOAT_EQ(c->nutrient(id), expected) << "id " << id;
    }
}

// One quantity that cannot be turned into grams, either because the measure is not understood or
// because the amount is itself a code. The name labels the generated test, so it may hold only
// letters, digits and underscores.
struct UnknownQuantityCase {
    const char* name;
    float amount;
    const char* measure;
};

class SetNutUnknownTest : public CompositionFixture, public ::testing::WithParamInterface<UnknownQuantityCase> {};

TEST_P(SetNutUnknownTest, MakesEveryValueUnknown)
{
    CompositionRef c = Numbered(200);
    c->SetNut(nullptr, GetParam().amount, QString::fromUtf8(GetParam().measure), QString());
    // The loop starts at 0, so the weight must become unknown along with the nutrients.
    for (int32_t id = 0; id < Composition::kStoredCount; ++id) {
        if (IsRatioId(id))
            continue;  // a quantity never scales them, unknown or not
        ASSERT_EQ(c->nutrient(id), kUnknown) << GetParam().name << ", id " << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SetNutUnknownTest,
                         ::testing::Values(UnknownQuantityCase{"OtherMeasure", 50, "cup"},
                                           UnknownQuantityCase{"UnknownAmount", -32, "g"},
                                           UnknownQuantityCase{"LowerBoundAmount", -40, "g"},
                                           UnknownQuantityCase{"BlankMeasure", 50, "  "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompositionTest, SetNutWithABlankMeasureMakesTheRatiosUnknownToo)
{
    CompositionRef c = Numbered(200);
    // A blank measure goes further than an unknown amount: it clears the ratios as well. The
    // parameterised test above skips these ids, so they are checked here.
    c->SetNut(nullptr, 50, QStringLiteral(" "), QString());
    for (int32_t id : kRatioIds)
        EXPECT_EQ(c->nutrient(id), kUnknown) << id;
}

TEST_F(CompositionTest, SetNutTakesTheFrequency)
{
    CompositionRef c = Numbered(200);
    // 100 g taken 2d makes 200 g, the weight the composition already had, so the factor is 1 and
    // id 3 keeps its 3. The capital G and the spaces around the frequency must not matter.
    c->SetNut(nullptr, 100, QStringLiteral("G"), QStringLiteral(" 2d "));
    EXPECT_FLOAT_EQ(c->Weight(), 200.0f);
    EXPECT_FLOAT_EQ(c->nutrient(3), 3.0f);
}

TEST_F(CompositionTest, SetNutrients2UnknownKeepsOnlyTheGivenWeight)
{
    CompositionRef c = Numbered(100);
    c->SetNutrientDerivation(3, Derivation::Override);
    // The derivation codes are cleared with the values, so an unknown does not keep the code
    // Override. The weight is taken as given, even when it is unknown itself.
    c->SetNutrients2Unknown(250);
    EXPECT_EQ(c->Weight(), 250.0f);
    EXPECT_EQ(c->nutrient(3), kUnknown);
    EXPECT_EQ(c->NutrientDerivation(3), Derivation::NotSet);
    c->SetNutrients2Unknown(kUnknown);
    EXPECT_EQ(c->Weight(), kUnknown);
}

TEST_F(CompositionTest, SetNutrients2ZeroGivesTheZeroOfEachKind)
{
    catalogue->Add(204, 2);   // presence flag
    catalogue->Add(205, 3);   // presence flag
    catalogue->Add(240, 4);   // suitability flag
    CompositionRef c = Numbered(100);
    // What counts as zero comes from the kind in the catalogue entry: 0 for an amount, No for a
    // presence flag, Suitable for a suitability flag. The ratios held numbers such as 70 before
    // the call, so their unknown was written by it.
    c->SetNutrients2Zero();
    EXPECT_EQ(c->nutrient(0), 0.0f);
    EXPECT_EQ(c->nutrient(3), 0.0f);
    EXPECT_EQ(c->nutrient(204), Code::No);
    EXPECT_EQ(c->nutrient(205), Code::No);
    EXPECT_EQ(c->nutrient(240), Code::Suitable);
    for (int32_t id : kRatioIds)
        EXPECT_EQ(c->nutrient(id), kUnknown) << id;
}

TEST_F(CompositionTest, SetNutrients2ZeroLeavesIdsWithoutAnEntryUnknown)
{
    auto partial = std::make_shared<NutritionTest::FakeCatalogue>();
    partial->Add(0);
    partial->Add(3);
    NutritionTest::CurrentCatalogueScope only(partial);
    CompositionRef c = Numbered(100);
    c->SetNutrients2Zero();
    // The stored vector is read here because nutrient() could answer unknown for id 4 whatever was
    // stored. Numbered had put 4 there, so the unknown shows that the call overwrote it.
    EXPECT_EQ(c->Nutrients()[3], 0.0f);
    EXPECT_EQ(c->Nutrients()[4], kUnknown);
}

TEST_F(CompositionTest, SetNutrients2ZeroNeedsACatalogue)
{
    // Dropping the scope leaves no current catalogue, and without entries the kind of each zero
    // cannot be told.
    scope.reset();
    Composition c;
    EXPECT_EQ(FatalSignature([&] { c.SetNutrients2Zero(); }), QStringLiteral("A-CO394873874"));
}

TEST_F(CompositionTest, ScaleToQuantityOfZeroZeroesByKind)
{
    catalogue->Add(204, 2);
    CompositionRef c = Numbered(100);
    // A quantity of zero gives the same result as SetNutrients2Zero, not a product with 0: the
    // ratio in id 70 becomes unknown, whereas scaling by another quantity would have left it.
    c->ScaleToQuantity(0, kQtyGrams, QString(), 28);
    EXPECT_EQ(c->Weight(), 0.0f);
    EXPECT_EQ(c->nutrient(204), Code::No);
    EXPECT_EQ(c->nutrient(70), kUnknown);
}

TEST_F(CompositionTest, MultLeavesIdsAboveTheHighestEnabledOneAlone)
{
    // With 251 to 299 disabled, 250 is the highest enabled id and the last one Mult touches. A
    // disabled id below it, such as 10, is made unknown, while those above keep their old numbers.
    for (int32_t id = 251; id < 300; ++id)
        catalogue->SetEnabled(id, false);
    catalogue->SetEnabled(10, false);
    CompositionRef c = Numbered(100);
    c->Mult(2);
    EXPECT_EQ(c->Weight(), 200.0f);
    EXPECT_EQ(c->Nutrients()[250], 500.0f);
    EXPECT_EQ(c->Nutrients()[10], kUnknown);
    EXPECT_EQ(c->Nutrients()[251], 251.0f);
    EXPECT_EQ(c->Nutrients()[299], 299.0f);
}

// A step reads every stored value in one pass: what each id reads alone,
// a disabled one and the ids past the stored ones unknown, with the
// catalogue and without one.
TEST_F(CompositionTest, AllStoredValuesInOnePassAreWhatEachIdReads)
{
    catalogue->SetEnabled(10, false);
    catalogue->SetEnabled(251, false);
    for (const bool withCatalogue : {true, false}) {
        SCOPED_TRACE(withCatalogue ? "with the catalogue" : "without one");
        // The catalogue is not put back, so the pass without it has to come second.
        if (!withCatalogue)
            scope.reset();
        CompositionRef c = Numbered(100);
        c->SetNutrient(3, Code::Trace);
        c->SetNutrient(300, 7);
        // The output is longer than the vector and filled with -1, so a place that NutrientsInto
        // skipped would show.
        std::vector<float> out(Composition::kUpperBound + 2, -1.0f);
        c->NutrientsInto(out);
        for (int32_t id = 0; id < static_cast<int32_t>(out.size()); ++id)
            EXPECT_EQ(out[static_cast<size_t>(id)], c->nutrient(id)) << id;
        EXPECT_EQ(out[3], Code::Trace);
        EXPECT_EQ(out[10], withCatalogue ? kUnknown : 10.0f);
        EXPECT_EQ(out[250], 250.0f);
        // Id 300 was given 7 above, but reading treats ids past the stored ones as unknown
        // whatever the vector holds.
        EXPECT_EQ(out[300], kUnknown);
        EXPECT_EQ(out[301], kUnknown);
    }
}

TEST_F(CompositionTest, MultWithoutACatalogueMultipliesAllStoredValues)
{
    scope.reset();
    CompositionRef c = Numbered(100);
    // Id 300 can be written but is not a stored id, so Mult leaves its 7 alone while id 299
    // doubles to 598.
    c->SetNutrient(300, 7);
    c->Mult(2);
    EXPECT_EQ(c->Nutrients()[299], 598.0f);
    EXPECT_EQ(c->Nutrients()[300], 7.0f);
}

TEST_F(CompositionTest, MultByOneKeepsWordCodesAndAnotherFactorMultipliesThem)
{
    CompositionRef c = Make(100, {{3, Code::Trace}, {4, Code::NA}, {5, 12.5f}, {204, Code::Yes}, {6, -37.0f}});
    // A factor of 1 must not go through the multiplication, which would lose the codes: with 2,
    // Trace and NA both become 0.
    c->Mult(1);
    EXPECT_EQ(c->Weight(), 100.0f);
    EXPECT_EQ(c->nutrient(3), Code::Trace);
    EXPECT_EQ(c->nutrient(4), Code::NA);
    EXPECT_EQ(c->nutrient(5), 12.5f);
    EXPECT_EQ(c->nutrient(6), -37.0f);
    EXPECT_EQ(c->nutrient(204), Code::Yes);
    c->Mult(2);
    EXPECT_EQ(c->Weight(), 200.0f);
    EXPECT_EQ(c->nutrient(3), 0.0f);
    EXPECT_EQ(c->nutrient(4), 0.0f);
    EXPECT_EQ(c->nutrient(5), 25.0f);
    // The code -37 stands 5 below -32. Doubling acts on that 5 and gives 10 below -32, which is
    // -42; a plain product would be -74.
    EXPECT_EQ(c->nutrient(6), -42.0f);
    EXPECT_EQ(c->nutrient(204), Code::Yes);
}

TEST_F(CompositionTest, DivByZeroFollowsTheCodedDivision)
{
    CompositionRef c = Make(100, {{3, 5}, {204, Code::Yes}, {5, kUnknown}});
    // The expected results come from DivideValues, so this checks that Div applies the coded
    // division to the weight, amounts, flags and unknowns alike, with no special case of its own
    // for a divisor of 0.
    c->Div(0);
    EXPECT_EQ(c->Weight(), DivideValues(100, 0));
    EXPECT_EQ(c->nutrient(3), DivideValues(5, 0));
    EXPECT_EQ(c->nutrient(204), DivideValues(Code::Yes, 0));
    EXPECT_EQ(c->nutrient(5), DivideValues(kUnknown, 0));
}

TEST_F(CompositionTest, DerivationCodesOutsideTheStoredIds)
{
    Composition c;
    // Ids from outside the vector differ: 1001 reads as calculated and 500 as code 0. Writing a
    // code for id 400 is ignored without an error, but a negative id throws.
    EXPECT_EQ(c.NutrientDerivation(1001), Derivation::CalculatedId);
    EXPECT_EQ(c.NutrientDerivationAbbrev(1001, false), QStringLiteral("Calculated"));
    EXPECT_EQ(c.NutrientDerivationAbbrev(1001, true), QStringLiteral("C"));
    EXPECT_EQ(c.NutrientDerivation(500), 0);
    c.SetNutrientDerivation(400, 3);
    EXPECT_EQ(c.NutrientDerivation(400), 0);
    EXPECT_THROW(c.NutrientDerivation(-1), KvError);
}

struct AbbrevCase {
    int32_t code;
    const char* text;
    const char* abbreviation;
};

class DerivationTextTest : public CompositionFixture, public ::testing::WithParamInterface<AbbrevCase> {};

TEST_P(DerivationTextTest, GivesTheTextAndAbbreviation)
{
    Composition c;
    c.SetSourceName(QStringLiteral("NUTTAB"));
    c.SetNutrientDerivation(3, GetParam().code);
    EXPECT_EQ(c.NutrientDerivationAbbrev(3, false), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(c.NutrientDerivationAbbrev(3, true), QString::fromUtf8(GetParam().abbreviation));
}

// Codes 0, 7 and 8 have no text. Code 1 is the one whose text includes the source name, and 45,
// which has no name of its own, falls back to Calculated.
INSTANTIATE_TEST_SUITE_P(
    Codes, DerivationTextTest,
    ::testing::Values(AbbrevCase{0, "", ""}, AbbrevCase{1, "Ref=NUTTAB", "R"}, AbbrevCase{2, "Base", "B"},
                      AbbrevCase{3, "Override", "O"}, AbbrevCase{4, "Missing", "?"}, AbbrevCase{5, "Sum", "S"},
                      AbbrevCase{6, "Mapped", "M"}, AbbrevCase{7, "", ""}, AbbrevCase{8, "", ""},
                      AbbrevCase{9, "Calculated", "C"}, AbbrevCase{20, "NEFROMTRYPT", "C"},
                      AbbrevCase{21, "NEFROMPROTEIN", "C"}, AbbrevCase{30, "AVAILCHO", "C"},
                      AbbrevCase{31, "CHOBYDIFF", "C"}, AbbrevCase{32, "SUMSUGSTARCH", "C"},
                      AbbrevCase{45, "Calculated", "C"}));

TEST_F(CompositionTest, TheLongTextCarriesTheNutrientMessage)
{
    Composition c;
    c.SetSourceName(QStringLiteral("AUSNUT"));
    c.SetNutrientDerivation(3, Derivation::Reference);
    // The message is appended to the long text after a colon and leaves the abbreviation alone.
    c.SetNutrientMessage(3, QStringLiteral("from the label"));
    EXPECT_EQ(c.NutrientDerivationAbbrev(3, false), QStringLiteral("Ref=AUSNUT: from the label"));
    EXPECT_EQ(c.NutrientDerivationAbbrev(3, true), QStringLiteral("R"));
}

TEST_F(CompositionTest, ValuesPerBasis)
{
    CompositionRef c = Make(200, {{3, 10}, {112, 2000}, {70, 55}});
    c->SetDensity(1.25f);
    c->SetServewt(50);
    // The food weighs 200 g and holds 10 of id 3. Per 100 g that is 10 × 100 / 200 = 5. With
    // density 1.25, 100 ml weighs 125 g and gives 6.25; a serve of 50 g gives 2.5. For 1 MJ the
    // energy in id 112 counts as kilojoules: 10 × 1000 / 2000 = 5.
    EXPECT_FLOAT_EQ(c->NutrientPer100G(3), 5.0f);
    EXPECT_FLOAT_EQ(c->NutrientPer100ML(3), 6.25f);
    EXPECT_FLOAT_EQ(c->NutrientPerServe(3), 2.5f);
    EXPECT_FLOAT_EQ(c->NutrientPer1MJ(3, 112), 5.0f);
    EXPECT_FLOAT_EQ(c->NutrientPer100G(70), 55.0f);  // a ratio is not scaled
    // The basis is per 100 g, so the result equals NutrientPer100G and the 50 does not enter into
    // it.
    EXPECT_FLOAT_EQ(c->NutrientVal(3, 50, kQtyPer100g), 5.0f);
}

TEST_F(CompositionTest, AnUnknownDensityOrServeLeavesOnlyZeroKnown)
{
    CompositionRef c = Make(200, {{3, 10}, {4, 0}, {70, 55}});
    EXPECT_EQ(c->NutrientPer100ML(0), kUnknown);
    EXPECT_EQ(c->NutrientPer100ML(3), kUnknown);
    EXPECT_EQ(c->NutrientPerServe(3), kUnknown);
    // None of something is none in any quantity, so 0 stays known even when the factor is unknown,
    // while the 10 of id 3 does not.
    EXPECT_EQ(c->NutrientPer100ML(4), 0.0f);
    EXPECT_EQ(c->NutrientPerServe(4), 0.0f);
    EXPECT_EQ(c->NutrientPer100ML(70), 55.0f);  // a ratio is not scaled at all
}

TEST_F(CompositionTest, SetNutrientRefusesIdsOutsideTheVector)
{
    Composition c;
    // Id 300 is the last place in the vector, so it can be written although it reads as unknown
    // through nutrient().
    c.SetNutrient(300, 4);
    EXPECT_EQ(c.Nutrients()[300], 4.0f);
    EXPECT_EQ(FatalSignature([&] { c.SetNutrient(301, 1); }), QStringLiteral("A-CO3232323"));
    EXPECT_EQ(FatalSignature([&] { c.SetNutrient(-1, 1); }), QStringLiteral("A-CO3232323"));
}

TEST_F(CompositionTest, OnADeveloperMachineAWriteOutsideTheVectorIsIgnored)
{
    SwitchSet switches;
    // With devEnv set, the kind of write that is fatal in the test above raises no fatal error.
    switches.devEnv = true;
    SwitchFlags::Set(switches);
    Composition c;
    EXPECT_EQ(FatalSignature([&] { c.SetNutrient(1001, 1); }), QString());
}

TEST_F(CompositionTest, Copy2AndAdd2NeedWholeVectors)
{
    Composition c;
    // 300 values are one short of the vector, whose ids run from 0 to 300.
    std::vector<float> shortVector(300, 1.0f);
    EXPECT_EQ(FatalSignature([&] { c.Copy2(shortVector); }), QStringLiteral("A-CF8722179"));
    EXPECT_EQ(FatalSignature([&] { c.Add2(shortVector); }), QStringLiteral("A-CF8722179"));
    Composition::ValueArray whole{};
    whole.fill(2.0f);
    c.Copy2(whole);
    EXPECT_EQ(c.Nutrients()[300], 2.0f);
}

TEST_F(CompositionTest, CopyTakesTheVectorAndListsButNotTheCodesOrProperties)
{
    CompositionRef source = Ingredient(QStringLiteral("Milk"), 100, {{3, 3.5f}});
    source->IList()->Add(QStringLiteral("Skim milk"), QString(), Make(100)->Nutrients(), 100);
    source->SetDensity(1.03f);
    source->SetNutrientDerivation(3, Derivation::Reference);

    Composition c;
    c.SetNutrientDerivation(3, Derivation::Override);
    c.SetServewt(30);
    // Copy brings the values, both lists and the declaration name. The derivation code stays
    // Override and the serve weight 30, so a caller who wants the codes and properties of the
    // source must carry them over separately.
    c.Copy(source);

    EXPECT_EQ(c.nutrient(3), 3.5f);
    EXPECT_EQ(c.NutrientDerivation(3), Derivation::Override);
    EXPECT_EQ(c.Density(), kUnknown);
    EXPECT_EQ(c.servewt(), 30.0f);
    ASSERT_EQ(c.XList()->Count(), 1);
    // The item list shares the source object itself, whereas the ingredient entries are
    // duplicated, so editing an ingredient of the copy does not reach the source.
    EXPECT_EQ(c.XList()->ItemComposition(0), source);
    EXPECT_EQ(c.IList()->DeclarationName(), QStringLiteral("Milk"));
    ASSERT_EQ(c.IList()->Count(), 1);
    EXPECT_NE(c.IList()->ItemComposition(0), source->IList()->ItemComposition(0));  // a deep copy
}

TEST_F(CompositionTest, AddSumsTheVectorsAndFilesTheIngredient)
{
    CompositionRef total = Make(0);
    CompositionRef flour = Ingredient(QStringLiteral("Flour"), 300, {{3, 30}, {4, 3}});
    CompositionRef milk = Ingredient(QStringLiteral("Milk"), 200, {{3, 7}, {4, kUnknown}});
    total->Add(flour);
    total->Add(milk);
    EXPECT_EQ(total->Weight(), 500.0f);
    EXPECT_EQ(total->nutrient(3), 37.0f);
    // The expected value comes from AddValues, since a known 3 plus an unknown follows the coded
    // addition. The vectors are summed by that rule id by id, the weight included.
    EXPECT_EQ(total->nutrient(4), AddValues(3, kUnknown));
    ASSERT_EQ(total->XList()->Count(), 2);
    // The total holds the very object that was added, not a copy, and both lists keep the order of
    // the additions.
    EXPECT_EQ(total->XList()->ItemComposition(1), milk);
    ASSERT_EQ(total->IList()->Count(), 2);
    EXPECT_EQ(total->IList()->iname(0), QStringLiteral("Flour"));
}

TEST_F(CompositionTest, AddRefusesAnUnknownDocumentType)
{
    CompositionRef total = Make(0);
    CompositionRef item = Make(10);
    item->SetDoctype(5);
    EXPECT_EQ(FatalSignature([&] { total->Add(item); }), QStringLiteral("A-COMP98729838"));
}

TEST_F(CompositionTest, SummingNeedsACatalogue)
{
    CompositionRef total = Make(0);
    CompositionRef item = Make(10);
    // Both compositions are built before the catalogue goes, so the error comes from Add2. Mult,
    // by contrast, works without a catalogue.
    scope.reset();
    EXPECT_EQ(FatalSignature([&] { total->Add2(item->Nutrients()); }), QStringLiteral("A-CO9849834"));
}

TEST_F(CompositionTest, ASumDropsNutrientsTheCatalogueDisables)
{
    catalogue->SetEnabled(9, false);
    CompositionRef total = Make(100, {{9, 2}});
    total->Add2(Make(100, {{9, 3}})->Nutrients());
    // The sum 2 + 3 = 5 is not stored for a disabled id. The vector is read directly, since
    // nutrient() would answer unknown even if the 5 were there.
    EXPECT_EQ(total->Nutrients()[9], kUnknown);
}

TEST_F(CompositionTest, TheAddedSulphiteFlagCarriesIntoAnEmptyTotalOnly)
{
    CompositionRef total = Make(0, {{230, 0}});
    total->Add(Make(100, {{230, Code::Yes}}));
    EXPECT_EQ(total->nutrient(230), Code::Yes);
    // The total now weighs 100 g and already says Yes. Even so, adding a second Yes gives unknown,
    // because the flag is carried over only into an empty total.
    total->Add(Make(50, {{230, Code::Yes}}));
    EXPECT_EQ(total->nutrient(230), kUnknown);

    CompositionRef other = Make(0, {{230, 0}});
    other->Add(Make(100, {{230, Code::No}}));
    EXPECT_EQ(other->nutrient(230), Code::No);
}

TEST_F(CompositionTest, ASumRecomputesTheRatioNutrients)
{
    // Glycemic load 160 and assigned carbohydrate 159; load minimum 161 and
    // maximum 162 over carbohydrate 110; protein 3 over nitrogen 53.
    CompositionRef total = Make(0);
    total->Add(Make(100, {{3, 6.25f}, {53, 1}, {159, 20}, {160, 10}, {110, 20}, {161, 6}, {162, 12}, {70, 50}}));
    total->Add(Make(100, {{3, 12}, {53, 2}, {159, 20}, {160, 4}, {110, 20}, {161, 2}, {162, 4}, {70, 20}}));
    // Protein is 6.25 + 12 = 18.25 and nitrogen 1 + 2 = 3. The three ratios below are percentages,
    // such as 100 × 14 / 40 = 35, where adding the stored indexes 50 and 20 would give 70.
    EXPECT_FLOAT_EQ(total->nutrient(151), 18.25f / 3.0f);
    EXPECT_FLOAT_EQ(total->nutrient(70), 35.0f);   // 14 over 40
    EXPECT_FLOAT_EQ(total->nutrient(163), 20.0f);  // 8 over 40
    EXPECT_FLOAT_EQ(total->nutrient(164), 40.0f);  // 16 over 40
}

// The ratio nutrients of a sum are worked out from the total once, when it is
// next read or written: whatever reads it between additions sees those of
// the sum so far, and a value written after the additions stays.
class SumRatioTest : public CompositionFixture
{
protected:
    // Glycemic index 50 and 20 (load 10 and 4 over 20 g each), so the sum of
    // the two is 35 and the plain sum of the stored indexes 70.
    static CompositionRef First() { return Make(100, {{159, 20}, {160, 10}, {110, 20}, {161, 6}, {70, 50}}); }
    // The load of 4 over 20 g gives an index of 20, and the range minimum is 2 over 20 g. Both
    // items state the same carbohydrate, so the index of the sum is the mean of 50 and 20.
    static CompositionRef Second() { return Make(100, {{159, 20}, {160, 4}, {110, 20}, {161, 2}, {70, 20}}); }
};

TEST_F(SumRatioTest, EveryWayOfReadingBetweenAdditionsSeesTheSumSoFar)
{
    const std::vector<std::pair<const char*, std::function<float(const CompositionRef&)>>> reads = {
        {"nutrient", [](const CompositionRef& c) { return c->nutrient(70); }},
        {"Nutrients", [](const CompositionRef& c) { return c->Nutrients()[70]; }},
        {"SharedNutrients", [](const CompositionRef& c) { return (*c->SharedNutrients())[70]; }},
        {"NutrientPer100G", [](const CompositionRef& c) { return c->NutrientPer100G(70); }},
        {"a copy", [](const CompositionRef& c) {
             auto copy = std::make_shared<Composition>();
             copy->Copy(c);
             return copy->nutrient(70);
         }},
        {"an entry it is filed as", [](const CompositionRef& c) {
             IList list;
             list.AddIngredient(c);
             return list.ItemComposition(0)->Nutrients()[70];
         }},
    };
    for (const auto& [name, read] : reads) {
        SCOPED_TRACE(name);
        CompositionRef total = Make(0);
        total->Add(First());
        // This first read settles the ratios of the total, at 10 over 20 g. The next Add has to
        // mark them as owing again, or the second read would not give 35.
        EXPECT_FLOAT_EQ(read(total), 50.0f);
        total->Add(Second());
        EXPECT_FLOAT_EQ(read(total), 35.0f);
    }
}

TEST_F(SumRatioTest, AValueWrittenAfterTheAdditionsStays)
{
    CompositionRef total = Make(0);
    total->Add(First());
    total->Add(Second());
    // The write has to settle the ratios first and then store 99. If the ratios were still owing
    // afterwards, the next read would replace the 99 with 35.
    total->SetNutrient(70, 99);
    EXPECT_EQ(total->nutrient(70), 99.0f);
    // Scaling acts on the index of the sum, not on the sum of the indexes.
    CompositionRef scaled = Make(0);
    scaled->Add(First());
    scaled->Add2(Second()->Nutrients());
    // Mult multiplies the ratios too, unlike SetNut. The ratios must be settled first: 35 × 2 =
    // 70, whereas doubling the plain sum of 70 would give 140.
    scaled->Mult(2);
    EXPECT_FLOAT_EQ(scaled->Nutrients()[70], 70.0f);
}

// A change of catalogue or defaults first works out every sum still owing
// its ratio nutrients, under what they were summed under; a sum dropped
// before that is no longer reached.
TEST_F(SumRatioTest, TheRatiosOfASumFollowTheCatalogueItWasSummedUnder)
{
    CompositionRef total = Make(0);
    total->Add(First());
    total->Add(Second());
    {
        // This sum still owes its ratios when it goes out of scope, so the change of default below
        // must not try to work it out.
        CompositionRef dropped = Make(0);
        dropped->Add(First());
    }
    // Carbohydrate 5 is 0 in both: the range minimum over it would be unknown.
    SetDefaultCHONutrientID(5);
    EXPECT_FLOAT_EQ(total->nutrient(163), 20.0f);  // 8 over 40 g of carbohydrate 110
    SetDefaultCHONutrientID(110);

    CompositionRef again = Make(0);
    again->Add(First());
    again->Add(Second());
    auto withoutLoad = std::make_shared<NutritionTest::FakeCatalogue>();
    withoutLoad->AddAllStored();
    // With the load disabled, an index worked out after the switch could not use 10 + 4. The 35
    // therefore shows that it was settled before the new catalogue took effect.
    withoutLoad->SetEnabled(160, false);
    withoutLoad->SetDefaultEnergy(112);
    SetCurrentNutrients(withoutLoad);
    EXPECT_FLOAT_EQ(again->Nutrients()[70], 35.0f);
    SetCurrentNutrients(catalogue);
}

TEST_F(CompositionTest, ResetXListKeepsTheSecondListSearchable)
{
    CompositionRef total = Make(0);
    CompositionRef bread = Make(30);
    bread->SetFoodid(QStringLiteral("1234"));
    CompositionRef meal = Make(0);
    meal->Add(bread);
    total->Add(meal);
    const XListRef before = total->XList();

    // The old list is not emptied, as it is by Init, but moves to the second place. The search
    // still finds the bread there, one level down inside the meal.
    total->ResetXList();

    EXPECT_EQ(total->XList()->Count(), 0);
    EXPECT_NE(total->XList(), before);
    EXPECT_EQ(total->xlist2(7), before);
    EXPECT_TRUE(total->IsFoodInCalcList(QStringLiteral("1234")));
    EXPECT_FALSE(total->IsFoodInCalcList(QStringLiteral("99")));
}

TEST_F(CompositionTest, IsFoodInCalcListComparesWithoutCase)
{
    Composition c;
    c.SetFoodid(QStringLiteral("NUTTAB:ABC"));
    // The list is empty here, so the match is with the composition's own food id.
    EXPECT_TRUE(c.IsFoodInCalcList(QStringLiteral("nuttab:abc")));
}

TEST_F(CompositionTest, NothingIsCollectedWhileBothSwitchesAreOff)
{
    XList::SetGenAnalyserDataOn(false);
    CompositionRef total = Make(0);
    total->Add(Make(10));
    EXPECT_EQ(total->XList()->Count(), 0);
    // Either switch is enough to start collecting. The item added while both were off is not filed
    // later, so the count is 1 and not 2.
    XList::SetAnalyserWindowShown(true);
    total->Add(Make(10));
    EXPECT_EQ(total->XList()->Count(), 1);
    // The switch is static and would otherwise stay on for the tests that follow.
    XList::SetAnalyserWindowShown(false);
}

TEST_F(CompositionTest, DaysOtherThanOneAreAnInternalError)
{
    CompositionRef c = Make(100, {{3, 8}});
    c->SetNumdays(1);
    EXPECT_EQ(c->nutrient(3), 8.0f);
    // One day is accepted and changes nothing; another number is refused instead of being used to
    // scale the values.
    EXPECT_EQ(FatalSignature([&] { c->SetNumdays(2); }), QStringLiteral("A-COMP83747"));
}

TEST_F(CompositionTest, GetNutrientRecordsTheInputs)
{
    CompositionRef c = Make(100, {{53, 2}, {151, 6.25f}});
    NutrientDeps deps;
    float v = 0;
    // Id 1065 is worked out and not stored: nitrogen 2 times the factor 6.25 in id 151 gives 12.5.
    // The two ids it was read from are recorded in deps, so a caller can tell what the result
    // depends on.
    c->GetNutrient(1065, v, deps, QString());
    EXPECT_FLOAT_EQ(v, 12.5f);
    EXPECT_EQ(deps.Count(), 2);
    EXPECT_TRUE(deps.Exists(53));
    EXPECT_TRUE(deps.Exists(151));
}

}  // namespace
