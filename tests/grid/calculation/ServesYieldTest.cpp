// The serves and yield figures and the questions a value out of the
// ordinary raises, with no window: a table of cases each, figures by hand
// (the sample's apple pie weighs 200 + 100 + 80 + 600 = 980 g).

#include "grid/calculation/ServesYield.h"

#include "docmodel/DocumentClass.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/FakeCatalogue.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace {

using CalcFunctions::kUnknown;
using ServesYield::Box;

constexpr float kPie = 980.0f;
const ServesYield::Weights kPieWeights{true, kPie, kPie};
// Default weights stand for a recipe without an analysis; the cases using them expect kUnknown
// wherever a figure has to be worked out from a weight.
const ServesYield::Weights kNoAnalysis{};

// The first value of serves says how the second is read: true makes 8 a number of serves, false
// makes 196 the grams of one serve. The third is the serves per pack.
struct FigureCase {
    const char* name;
    OpenDocument::Serves serves;
    ServesYield::Weights weights;
    float numServes;
    float serveWeight;
};

class ServesFigures : public ::testing::TestWithParam<FigureCase>
{
};

TEST_P(ServesFigures, GiveTheNumberOfServesAndTheServeWeight)
{
    const FigureCase& c = GetParam();
    // The comparison allows four units in the last place, and it needs kUnknown to be an ordinary
    // number, because a NaN never equals itself.
    EXPECT_FLOAT_EQ(ServesYield::NumServes(c.serves, c.weights), c.numServes);
    EXPECT_FLOAT_EQ(ServesYield::ServeWeight(c.serves, c.weights), c.serveWeight);
}

// The figure typed comes back as typed, and the other is worked out from the 980 g: 980 / 8 =
// 122.5 g a serve, 980 / 196 = 5 serves. The names become part of the tests' names, so they have
// to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    ServesYield, ServesFigures,
    ::testing::Values(FigureCase{"EightServesOfThePie", {true, 8.0f, 8.0f}, kPieWeights, 8.0f, 122.5f},
                      FigureCase{"AServeOf196GramsMakesFive", {false, 196.0f, kUnknown}, kPieWeights, 5.0f, 196.0f},
                      FigureCase{"ServesTypedNeedNoAnalysis", {true, 4.0f, kUnknown}, kNoAnalysis, 4.0f, kUnknown},
                      FigureCase{"AServeWeightWithoutAnalysisGivesNoServes", {false, 150.0f, kUnknown}, kNoAnalysis,
                                 kUnknown, 150.0f},
                      FigureCase{"NoServesTypedGiveNone", {true, kUnknown, kUnknown}, kPieWeights, kUnknown, kUnknown}),
    [](const auto& info) { return std::string(info.param.name); });

// The first value of yield is true for a percentage and false for a final weight in grams; the
// third is the amount itself.
struct YieldCase {
    const char* name;
    OpenDocument::Yield yield;
    ServesYield::Weights weights;
    float finalWeight;
    float percent;
    // The yield's percentage shown once the button switched its form.
    float switched;
};

class YieldFigures : public ::testing::TestWithParam<YieldCase>
{
};

TEST_P(YieldFigures, GiveTheFinalWeightThePercentageAndTheOtherForm)
{
    const YieldCase& c = GetParam();
    // In the first case the yield is 85 % and the final weight expected is the 200 g of the
    // weights, not 170 g; the 170 g appears only in the switched form.
    EXPECT_FLOAT_EQ(ServesYield::YieldWeight(c.yield, c.weights), c.finalWeight);
    EXPECT_FLOAT_EQ(ServesYield::YieldPercent(c.yield, c.weights), c.percent);
    // The switch starts from the percentage, whichever form was typed. A yield typed in per cent
    // asks for grams, 200 * 0.85 = 170; one typed in grams asks for per cent and gets its 80 back.
    // kUnknown stays kUnknown instead of being scaled.
    EXPECT_FLOAT_EQ(ServesYield::YieldInForm(c.percent, !c.yield.isPercent, c.weights), c.switched);
}

// 85 % of the flour's 200 g is 170 g; 784 g of the 980 g pie is 80 %.
INSTANTIATE_TEST_SUITE_P(
    ServesYield, YieldFigures,
    ::testing::Values(
        YieldCase{"EightyFivePercentOfTheFlourIs170Grams", {true, false, 85.0f}, {true, 200.0f, 200.0f}, 200.0f, 85.0f,
                  170.0f},
        YieldCase{"AFinalWeightOf784GramsIsEightyPercent", {false, false, 784.0f}, kPieWeights, 784.0f, 80.0f, 80.0f},
        YieldCase{"AFinalWeightWithoutAWeightBeforeHasNoPercentage", {false, false, 500.0f}, kNoAnalysis, 500.0f,
                  kUnknown, kUnknown}),
    [](const auto& info) { return std::string(info.param.name); });

// The pie's 980 g as its analysis gives them, read with the open document's serves and yield.
class ServesYieldDocumentFigures : public ::testing::Test
{
protected:
    ServesYieldDocumentFigures()
    {
        pie->SetNutrients2Zero();
        pie->SetWeight(kPie);
    }
    static std::shared_ptr<NutritionTest::FakeCatalogue> StoredAmounts()
    {
        auto catalogue = std::make_shared<NutritionTest::FakeCatalogue>();
        catalogue->AddAllStored();
        return catalogue;
    }

    // Members are built in this order and destroyed in reverse: the catalogue is current before
    // the document and the pie exist and until both are gone.
    NutritionTest::CurrentCatalogueScope catalogue{StoredAmounts()};
    DocumentClass doc;
    OpenDocument& open = doc.Open();
    CompositionRef pie = std::make_shared<Composition>();
};

TEST_F(ServesYieldDocumentFigures, EightServesOfThePieAndAnEightyPercentYield)
{
    open.SetServes({true, 8.0f, 2.0f});
    open.SetYield({false, false, 784.0f});
    const ServesYield::DocumentFigures figures(&open, pie, kPie);
    EXPECT_TRUE(figures.RecipeWeights().analysed);
    EXPECT_FLOAT_EQ(figures.RecipeWeights().total, kPie);
    EXPECT_FLOAT_EQ(figures.RecipeWeights().beforeYield, kPie);
    EXPECT_FLOAT_EQ(figures.NumServes(), 8.0f);
    EXPECT_FLOAT_EQ(figures.ServeWeight(), 122.5f) << "980 g / 8";
    EXPECT_FLOAT_EQ(figures.Serves().perPack, 2.0f);
    EXPECT_FLOAT_EQ(figures.ServeVolume(1.2f), 147.0f) << "122.5 g at 1.2 ml per gram";
    EXPECT_FLOAT_EQ(figures.YieldWeight(), 784.0f);
    EXPECT_FLOAT_EQ(figures.YieldPercent(), 80.0f) << "784 g of 980 g";
    EXPECT_FALSE(figures.Yield().isPercent);
}

TEST_F(ServesYieldDocumentFigures, WithoutAnAnalysisOrADocumentWhatIsTypedIsAllThereIs)
{
    open.SetServes({false, 196.0f, kUnknown});
    // With a null composition the 500 g passed still gives the weight before the yield, but the
    // total stays kUnknown, and with it the number of serves of 196 g.
    const ServesYield::DocumentFigures unanalysed(&open, nullptr, 500.0f);
    EXPECT_FALSE(unanalysed.RecipeWeights().analysed);
    EXPECT_FLOAT_EQ(unanalysed.RecipeWeights().total, kUnknown);
    EXPECT_FLOAT_EQ(unanalysed.RecipeWeights().beforeYield, 500.0f);
    EXPECT_FLOAT_EQ(unanalysed.NumServes(), kUnknown);
    EXPECT_FLOAT_EQ(unanalysed.ServeWeight(), 196.0f);
    // A known serve weight of 196 g is not enough: without an analysis the volume is kUnknown, not
    // 196 ml.
    EXPECT_FLOAT_EQ(unanalysed.ServeVolume(1.0f), kUnknown);

    // A null document gives default serves and yield, while the weights still come from the
    // composition.
    const ServesYield::DocumentFigures unbound(nullptr, pie, kPie);
    EXPECT_EQ(unbound.Serves(), OpenDocument::Serves());
    EXPECT_EQ(unbound.Yield(), OpenDocument::Yield());
    EXPECT_FLOAT_EQ(unbound.RecipeWeights().total, kPie);
    EXPECT_FLOAT_EQ(ServesYield::TotalWeight(nullptr), kUnknown);
}

// At most one of the two flags bears on a case: numberOfServes on the Serves box, yieldPercent on
// the Yield box. The first decides whether "0" means no serves or a serve of 0 g.
struct DoubtCase {
    const char* name;
    Box box;
    const char* text;
    bool numberOfServes;
    bool yieldPercent;
    // Empty when the value makes sense.
    const char* question;
};

class ServesYieldDoubts : public ::testing::TestWithParam<DoubtCase>
{
};

TEST_P(ServesYieldDoubts, AskAboutValuesOutOfTheOrdinary)
{
    const DoubtCase& c = GetParam();
    // Both amounts are left kUnknown, so the question can only come from the text of the box, the
    // two flags and the pie's weights.
    const OpenDocument::Serves serves{c.numberOfServes, kUnknown, kUnknown};
    const OpenDocument::Yield yield{c.yieldPercent, false, kUnknown};
    EXPECT_EQ(ServesYield::Doubt(c.box, QString::fromLatin1(c.text), serves, yield, kPieWeights),
              QString::fromLatin1(c.question));
}

// Values right at a limit raise nothing: a serve of 980 g, a yield of 1000 % and a final weight of
// 9800 g (10 * 980) pass, while 981 g and 9801 g are asked about. Blank text and text that is no
// number raise nothing either.
INSTANTIATE_TEST_SUITE_P(
    ServesYield, ServesYieldDoubts,
    ::testing::Values(
        DoubtCase{"EmptyBox", Box::Serves, "  ", true, true, ""},
        DoubtCase{"NotANumber", Box::Yield, "abc", true, true, ""},
        DoubtCase{"EightServes", Box::Serves, "8", true, true, ""},
        DoubtCase{"NoServes", Box::Serves, "0", true, true, "0 serves is out of the ordinary. Is it right?"},
        DoubtCase{"MoreServesThanAKitchenMakes", Box::Serves, "1001", true, true,
                  "1001 serves is out of the ordinary. Is it right?"},
        DoubtCase{"AServeOfNothing", Box::Serves, "0", false, true, "A serve of 0 g weighs nothing. Is it right?"},
        DoubtCase{"AServeOfTheWholePie", Box::Serves, "980", false, true, ""},
        DoubtCase{"AServeHeavierThanThePie", Box::Serves, "981", false, true,
                  "A serve of 981 g weighs more than the whole recipe (980 g). Is it right?"},
        DoubtCase{"TwoServesPerPack", Box::ServesPerPack, "2", true, true, ""},
        DoubtCase{"FiveThousandServesPerPack", Box::ServesPerPack, "5000", true, true,
                  "5000 serves per pack is out of the ordinary. Is it right?"},
        DoubtCase{"AYieldOfNothing", Box::Yield, "0", true, true,
                  "A yield of 0 % leaves nothing of the recipe. Is it right?"},
        DoubtCase{"AYieldOfTenTimes", Box::Yield, "1000", true, true, ""},
        DoubtCase{"AYieldOfMoreThanTenTimes", Box::Yield, "8585", true, true,
                  "A yield of 8585 % makes the recipe more than ten times its weight. Is it right?"},
        DoubtCase{"AFinalWeightOfNothing", Box::Yield, "0", true, false,
                  "A final weight of 0 g leaves nothing of the recipe. Is it right?"},
        DoubtCase{"AFinalWeightOfTenPies", Box::Yield, "9800", true, false, ""},
        DoubtCase{"AFinalWeightOfMoreThanTenPies", Box::Yield, "9801", true, false,
                  "A final weight of 9801 g is more than ten times the recipe's weight (980 g). Is it right?"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
