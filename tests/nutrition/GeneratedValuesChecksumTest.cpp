// The coded arithmetic and the sums of compositions over the generated data
// of their benchmarks stay the same to the bit: each result summed into a
// checksum that was recorded from the calculation as it was first written.
// A faster sum must give exactly these numbers.

#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/IList.h"
#include "nutrition/XList.h"
#include "support/GeneratedValues.h"
#include "support/TestEnvironment.h"
#include "support/ValueChecksum.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace GeneratedValues = TestSupport::GeneratedValues;
using TestSupport::ValueChecksum;

class GeneratedValuesChecksumTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override
    {
        IList::SetGenISDataOn(false);
        XList::SetGenAnalyserDataOn(false);
        SetCurrentNutrients(nullptr);
        SetDefaultEnergyNutrientID(0);
        SetDefaultCHONutrientID(0);
    }

    static const std::vector<float>& Vectors()
    {
        static const std::vector<float> data = GeneratedValues::MakeVectors(GeneratedValues::kVectors);
        return data;
    }
};

TEST_F(GeneratedValuesChecksumTest, CodedSumsAndScalingGiveTheRecordedValues)
{
    const std::vector<float>& data = Vectors();
    std::vector<float> byValue(GeneratedValues::kValues, 0.0f);
    std::vector<float> byVector(GeneratedValues::kValues, 0.0f);
    ValueChecksum sums;
    for (int v = 0; v < GeneratedValues::kVectors; ++v) {
        const float* row = data.data() + static_cast<size_t>(v) * GeneratedValues::kValues;
        for (int i = 0; i < GeneratedValues::kValues; ++i)
            byValue[static_cast<size_t>(i)] = CalcFunctions::AddValues(byValue[static_cast<size_t>(i)], row[i]);
        CalcFunctions::AddVectors(byVector, CalcFunctions::ConstValues(row, GeneratedValues::kValues));
        if (v % 100 == 99) {
            sums.Add(byValue);
            sums.Add(byVector);
        }
    }
    EXPECT_EQ(byValue, byVector);

    ValueChecksum scaled;
    std::vector<float> out(GeneratedValues::kValues);
    for (float factor : {0.37f, 0.0f, 1e30f, CalcFunctions::Code::Yes, CalcFunctions::kUnknown}) {
        for (int v = 0; v < GeneratedValues::kVectors; v += 7) {
            const float* row = data.data() + static_cast<size_t>(v) * GeneratedValues::kValues;
            for (int i = 0; i < GeneratedValues::kValues; ++i)
                scaled.Add(CalcFunctions::MultiplyValues(row[i], factor));
            CalcFunctions::MultiplyVector(out, CalcFunctions::ConstValues(row, GeneratedValues::kValues), factor);
            scaled.Add(out);
        }
    }
    EXPECT_EQ(sums.Text(), "d97d1bd7feb09811");
    EXPECT_EQ(scaled.Text(), "3f8336bb800c2d3d");
}

TEST_F(GeneratedValuesChecksumTest, DerivedNutrientsGiveTheRecordedValues)
{
    SetCurrentNutrients(std::make_shared<TestSupport::GeneratedCatalogue>(1));
    SetDefaultEnergyNutrientID(1);
    SetDefaultCHONutrientID(5);
    const std::vector<float>& data = Vectors();
    std::vector<float> values(Composition::kUpperBound + 1, CalcFunctions::kUnknown);
    ValueChecksum derived;
    for (int v = 0; v < 1000; ++v) {
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(v) * GeneratedValues::kValues,
                    GeneratedValues::kValues, values.begin());
        for (int32_t id = 1000; id <= 1128; ++id)
            derived.Add(CalcFunctions::GetNutrientValue(values, id));
    }
    // Recorded again once the energy from carbohydrate took the available
    // carbohydrate where starch is not known in full, and once the formulas
    // that read dietary fibre took USDA's total (60) where 26 holds none.
    EXPECT_EQ(derived.Text(), "c57ecdbc5d23ef5b");
}

// The recipes of the composition benchmark, each summed from its 100
// ingredients and scaled to 100 g: with the database's labelling options on
// (a named entry per ingredient) and off (one merged entry), the entries of
// their ingredient lists read back, and as bare vectors.
TEST_F(GeneratedValuesChecksumTest, ComposedRecipesGiveTheRecordedValues)
{
    GeneratedValues::InstallRecipeCatalogue();
    const std::vector<CompositionRef> named = GeneratedValues::MakeIngredients(true);
    const std::vector<CompositionRef> plain = GeneratedValues::MakeIngredients(false);
    ValueChecksum withLists;
    ValueChecksum entries;
    ValueChecksum withoutLists;
    ValueChecksum vectors;
    for (int r = 0; r < GeneratedValues::kRecipes; ++r) {
        const size_t first = static_cast<size_t>(r) * GeneratedValues::kPerRecipe;
        for (bool collect : {true, false}) {
            IList::SetGenISDataOn(collect);
            XList::SetGenAnalyserDataOn(collect);
            const std::vector<CompositionRef>& ingredients = collect ? named : plain;
            auto recipe = std::make_shared<Composition>();
            recipe->SetNutrients2Zero();
            for (int i = 0; i < GeneratedValues::kPerRecipe; ++i)
                recipe->Add(ingredients[first + static_cast<size_t>(i)]);
            recipe->ScaleToQuantity(100.0f, CalcFunctions::kQtyGrams, QString(), CalcFunctions::kDaysPerMonth);
            (collect ? withLists : withoutLists).Add(recipe->Nutrients());
            entries.Add(recipe->IList()->Count());
            for (int32_t e = 0; e < recipe->IList()->Count(); ++e)
                entries.Add(recipe->IList()->ItemComposition(e)->Nutrients());
        }
        auto recipe = std::make_shared<Composition>();
        recipe->SetNutrients2Zero();
        for (int i = 0; i < GeneratedValues::kPerRecipe; ++i)
            recipe->Add2(named[first + static_cast<size_t>(i)]->Nutrients());
        recipe->ScaleToQuantity(100.0f, CalcFunctions::kQtyGrams, QString(), CalcFunctions::kDaysPerMonth);
        vectors.Add(recipe->Nutrients());
    }
    EXPECT_EQ(withLists.Text(), "878da81e9e534764");
    EXPECT_EQ(entries.Text(), "9a7970872bc80015");
    EXPECT_EQ(withoutLists.Text(), "878da81e9e534764");
    EXPECT_EQ(vectors.Text(), "878da81e9e534764");
}

}  // namespace
