// Summing compositions into recipes, as the document calculation does, against
// a plain float loop over the same arrays.
//
//   BM_PlainFloatRecipes   100,000 vectors of 300 values summed with + into
//                          1,000 recipes of 100, each scaled to 100 g
//   BM_ComposeRecipes      the same with Composition, as a database calculates
//                          with its default options: a recipe starts as zeros
//                          (SetNutrients2Zero), each ingredient goes in with
//                          Composition::Add (coded sum, ratio nutrients, item
//                          list, ingredient list) and the recipe is scaled to
//                          100 g with ScaleToQuantity. Every ingredient has a
//                          declaration name of its own, so each Add files an
//                          entry of its own into the recipe's ingredient list
//                          (the entry's copy of the ingredient is made when
//                          the list is read).
//   BM_ComposeRecipesNoLabelData the same with the database's options for
//                          ingredient-statement and relationships data off:
//                          the calculation sets no labelling fields, so every
//                          Add still files the ingredient, into one merged
//                          entry per recipe (whose sum waits until something
//                          reads the list) and the item list stays empty.
//   BM_SumRecipeVectors    the sum alone: Composition::Add2 of each
//                          ingredient's vector (coded sum, enabled set, ratio
//                          nutrients), no lists, then the same scaling.
//
// Goals, as the median of the rounds' paired ratios in processor time
// against the plain loop: the vector sum within 3x, the recipes without
// labelling data within 2.5x, with an ingredient-list entry per ingredient
// within 3x. The plain loop is the least any sum of recipes does; the coded
// sum tests every value for an unknown or trace code and keeps the set of
// enabled nutrients and the ratio nutrients (up to about 2x), and the
// lists add their entries on top. A document calculation sums a recipe
// this way for each of its items, so the sum must stay within a small
// factor of plain arithmetic for a whole database's calculation to stay
// within its goal.

#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/IList.h"
#include "nutrition/NutrientCatalogue.h"
#include "nutrition/XList.h"

#include "support/GeneratedValues.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace TestSupport::GeneratedValues;

void InstallCatalogue()
{
    static bool installed = false;
    if (installed)
        return;
    InstallRecipeCatalogue();
    installed = true;
}

const std::vector<CompositionRef>& Ingredients(bool named)
{
    InstallCatalogue();
    static const std::vector<CompositionRef> withNames = MakeIngredients(true);
    static const std::vector<CompositionRef> withoutNames = MakeIngredients(false);
    return named ? withNames : withoutNames;
}

// One pass of each side over the 1,000 recipes, in processor seconds; each
// makes its recipes anew and frees them once its time is taken.
double PlainFloatRecipes()
{
    const std::vector<CompositionRef>& ingredients = Ingredients(true);
    std::vector<float> recipes(static_cast<size_t>(kRecipes) * kValues);
    const double start = BenchSupport::Now();
    for (int r = 0; r < kRecipes; ++r) {
        float* sum = recipes.data() + static_cast<size_t>(r) * kValues;
        std::fill(sum, sum + kValues, 0.0f);
        for (int i = 0; i < kPerRecipe; ++i) {
            const float* row = ingredients[static_cast<size_t>(r * kPerRecipe + i)]->Nutrients().data();
            for (int v = 0; v < kValues; ++v)
                sum[v] += row[v];
        }
        const float factor = 100.0f / sum[0];
        for (int v = 0; v < kValues; ++v)
            sum[v] *= factor;
    }
    benchmark::DoNotOptimize(recipes.data());
    benchmark::ClobberMemory();
    return BenchSupport::Now() - start;
}

double SumRecipeVectors()
{
    const std::vector<CompositionRef>& ingredients = Ingredients(true);
    std::vector<CompositionRef> recipes(kRecipes);
    const double start = BenchSupport::Now();
    for (int r = 0; r < kRecipes; ++r) {
        auto recipe = std::make_shared<Composition>();
        recipe->SetNutrients2Zero();
        for (int i = 0; i < kPerRecipe; ++i)
            recipe->Add2(ingredients[static_cast<size_t>(r * kPerRecipe + i)]->Nutrients());
        recipe->ScaleToQuantity(100.0f, CalcFunctions::kQtyGrams, QString(), CalcFunctions::kDaysPerMonth);
        recipes[static_cast<size_t>(r)] = std::move(recipe);
    }
    benchmark::DoNotOptimize(recipes.data());
    benchmark::ClobberMemory();
    return BenchSupport::Now() - start;
}

double ComposeRecipes(bool collect)
{
    const std::vector<CompositionRef>& ingredients = Ingredients(collect);
    IList::SetGenISDataOn(collect);
    XList::SetGenAnalyserDataOn(collect);
    std::vector<CompositionRef> recipes(kRecipes);
    const double start = BenchSupport::Now();
    for (int r = 0; r < kRecipes; ++r) {
        auto recipe = std::make_shared<Composition>();
        recipe->SetNutrients2Zero();
        for (int i = 0; i < kPerRecipe; ++i)
            recipe->Add(ingredients[static_cast<size_t>(r * kPerRecipe + i)]);
        recipe->ScaleToQuantity(100.0f, CalcFunctions::kQtyGrams, QString(), CalcFunctions::kDaysPerMonth);
        recipes[static_cast<size_t>(r)] = std::move(recipe);
    }
    benchmark::DoNotOptimize(recipes.data());
    benchmark::ClobberMemory();
    const double seconds = BenchSupport::Now() - start;
    IList::SetGenISDataOn(false);
    XList::SetGenAnalyserDataOn(false);
    return seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    using BenchSupport::Side;
    BenchSupport::RegisterRounds(
        "recipes", {Side{"BM_PlainFloatRecipes", PlainFloatRecipes, 3}, Side{"BM_SumRecipeVectors", SumRecipeVectors, 3},
                    Side{"BM_ComposeRecipesNoLabelData", [] { return ComposeRecipes(false); }, 3},
                    Side{"BM_ComposeRecipes", [] { return ComposeRecipes(true); }, 3}});
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const std::pair<const char*, double> goals[] = {
        {"BM_SumRecipeVectors", 3.0}, {"BM_ComposeRecipesNoLabelData", 2.5}, {"BM_ComposeRecipes", 3.0}};
    for (const auto& [name, goal] : goals) {
        BenchSupport::PrintSides(name, "BM_PlainFloatRecipes");
        BenchSupport::PrintPairedRatio(std::string(name) + " / BM_PlainFloatRecipes", name, "BM_PlainFloatRecipes",
                                       BenchSupport::Bound::AtMost, goal);
    }
    BenchSupport::PrintProcessor();
    benchmark::Shutdown();
    return 0;
}
