// An analysis's values on each basis with no window, against figures worked
// out by hand: an analysis of 400 g holding 20 g of protein, a density of
// 1.25 g per ml, serves of 80 g or five serves.

#include "grid/calculation/AnalysisBasisValues.h"

#include "nutrition/CalcFunctions.h"
#include "nutrition/FakeCatalogue.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace AnalysisBasisValuesTestCases {

using CalcFunctions::kUnknown;

constexpr int32_t kProtein = 3;

class AnalysisBasisValuesTest : public ::testing::Test {
protected:
    AnalysisBasisValuesTest()
    {
        TestSupport::ResetRuntime();
        catalogue->AddAllStored();
        // The zeroing comes first so that the protein set below is kept. It also leaves no energy,
        // on which the megajoule case relies.
        analysis->SetNutrients2Zero();
        analysis->SetWeight(400.0f);
        analysis->SetNutrient(kProtein, 20.0f);
    }
    // The figures are functions, so a value is fetched only when a basis needs it, and some of
    // them note their name in asked. They capture the fixture by pointer and read numberOfServes
    // and serves when called, so the fixture must outlive them.
    AnalysisBasisValues::Figures Figures()
    {
        AnalysisBasisValues::Figures f;
        f.gramsPerMl = [this] {
            asked.append(QStringLiteral("density"));
            return 1.25f;
        };
        f.isNumberOfServes = [this] {
            asked.append(QStringLiteral("serves"));
            return numberOfServes;
        };
        f.serveWeight = [] { return 80.0f; };
        f.numServes = [this] { return serves; };
        // The null pointer stands for having no catalogue.
        f.nutrients = [this] {
            asked.append(QStringLiteral("catalogue"));
            return std::shared_ptr<::Nutrients>();
        };
        return f;
    }

    // The catalogue is declared before the scope that is built from it, as members are initialised
    // in this order.
    std::shared_ptr<NutritionTest::FakeCatalogue> catalogue = std::make_shared<NutritionTest::FakeCatalogue>();
    NutritionTest::CurrentCatalogueScope scope{catalogue};
    CompositionRef analysis = std::make_shared<Composition>();
    bool numberOfServes = false;
    float serves = 5.0f;
    QStringList asked;
};

TEST_F(AnalysisBasisValuesTest, EachBasisOfTheAnalysis)
{
    struct Case {
        const char* why;
        const char* basis;
        bool numberOfServes;
        float serves;
        double protein;
    };
    // Worked from 20 g in 400 g: 100 g hold 20 * 100 / 400 = 5, the 125 g of 100 ml hold 6.25, and
    // a serve of 80 g holds 4. With a number of serves the weight is not used: 20 / 5 = 4, and an
    // unknown number makes the value unknown.
    const Case cases[] = {
        {"20 g in 400 g", "Per100g", false, 5.0f, 5.0},
        {"bases compare without case", "per100G", false, 5.0f, 5.0},
        {"100 ml weighs 125 g", "Per100ml", false, 5.0f, 6.25},
        {"a serve of 80 g", "PerServe", false, 5.0f, 4.0},
        {"a fifth of 400 g", "PerServe", true, 5.0f, 4.0},
        {"serves not known", "PerServe", true, kUnknown, kUnknown},
        {"the day as it stands", "PerDay", false, 5.0f, 20.0},
        {"the total", "Total", false, 5.0f, 20.0},
        {"no basis", "", false, 5.0f, 20.0},
        {"no energy to take a megajoule of", "1MJ", false, 5.0f, kUnknown},
        {"a basis of no other name", "PerFortnight", false, 5.0f, kUnknown},
    };
    for (const Case& c : cases) {
        numberOfServes = c.numberOfServes;
        serves = c.serves;
        // An unknown value is compared as an ordinary number, so kUnknown can stand in the same
        // column as the results.
        EXPECT_DOUBLE_EQ(AnalysisBasisValues(analysis, Figures()).Value(kProtein, QString::fromLatin1(c.basis)),
                         c.protein)
            << c.why;
    }
}

TEST_F(AnalysisBasisValuesTest, ABasisAsksOnlyForWhatItNeeds)
{
    // Building the values must ask for nothing as well, since the list is still empty after the
    // first basis.
    const AnalysisBasisValues values(analysis, Figures());
    values.Value(kProtein, QStringLiteral("Per100g"));
    EXPECT_TRUE(asked.isEmpty());
    values.Value(kProtein, QStringLiteral("Per100ml"));
    // The list holds the density alone, so neither the serves nor the catalogue was asked for.
    EXPECT_EQ(asked, QStringList{QStringLiteral("density")});
}

TEST_F(AnalysisBasisValuesTest, WithoutAnAnalysisOrACatalogueNothingIsKnown)
{
    // The total needs no density or serves, so only the missing analysis can make it unknown.
    EXPECT_EQ(AnalysisBasisValues(nullptr, Figures()).Value(kProtein, QStringLiteral("Total")), kUnknown);
    EXPECT_EQ(AnalysisBasisValues(analysis, Figures()).ReferencePercent(kProtein, QStringLiteral("Total"), true),
              kUnknown);
}

TEST_F(AnalysisBasisValuesTest, TheBasesEachStyleOffers)
{
    // Style 1 offers the value per 100 g and not the total, and style 0 the reverse.
    const std::tuple<const char*, int32_t, bool> cases[] = {
        {"Per100g", 1, true}, {"Per100g", 0, false}, {"PerDay", 0, true},
        {"PerServe", 0, true}, {"Total", 0, true},  {"Total", 1, false}};
    for (const auto& [basis, style, enabled] : cases)
        EXPECT_EQ(AnalysisBasisValues::IsEnabled(QString::fromLatin1(basis), style), enabled) << basis << style;
}

}  // namespace AnalysisBasisValuesTestCases
