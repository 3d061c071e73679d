#pragma once
// Coded nutrient values laid out as real compositions are, for the
// benchmarks of the coded arithmetic and of summing compositions, and for
// the tests that keep their results: amounts with about one value in ten
// unknown and a few lower bounds, and the flag nutrients holding words.
// Header-only.

#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/IList.h"
#include "support/GeneratedCatalogue.h"

#include <memory>
#include <random>
#include <vector>

namespace TestSupport::GeneratedValues {

// Vectors of the coded arithmetic's benchmark.
constexpr int kValues = 300;
constexpr int kVectors = 10000;

// The recipes of the composition benchmark: 100,000 ingredients summed into
// 1,000 recipes of 100.
constexpr int kIngredients = 100000;
constexpr int kRecipes = 1000;
constexpr int kPerRecipe = kIngredients / kRecipes;

// vectors of kValues values one after another; the flag nutrients (ids 200
// to 259) hold words, the amounts run from 0 to 500.
inline std::vector<float> MakeVectors(int vectors)
{
    std::mt19937 random(20240601);
    std::uniform_real_distribution<float> amount(0.0f, 500.0f);
    std::uniform_int_distribution<int> kind(0, 99);
    const float words[] = {CalcFunctions::Code::Yes, CalcFunctions::Code::No, CalcFunctions::Code::No,
                           CalcFunctions::Code::Trace, CalcFunctions::Code::Maybe};
    std::vector<float> data(static_cast<size_t>(vectors) * kValues);
    for (size_t i = 0; i < data.size(); ++i) {
        const int id = static_cast<int>(i % kValues);
        const int k = kind(random);
        if (id >= 200 && id < 260)
            data[i] = k < 90 ? words[k % 5] : CalcFunctions::kUnknown;
        else if (k < 90)
            data[i] = amount(random);
        else if (k < 98)
            data[i] = CalcFunctions::kUnknown;
        else
            data[i] = CalcFunctions::ToLowerBound(amount(random));
    }
    return data;
}

// The catalogue the recipes are summed under: energy 112, carbohydrate 110.
inline void InstallRecipeCatalogue()
{
    SetCurrentNutrients(std::make_shared<GeneratedCatalogue>(112));
    SetDefaultEnergyNutrientID(112);
    SetDefaultCHONutrientID(110);
}

// The ingredients of the recipes, weights from 20 to 220 g, the flags
// (ids 204 to 230) holding words, the amounts from 0 to 50. named: the
// labelling fields a calculation with ingredient data sets, a declaration
// name per ingredient of a recipe. Needs the recipe catalogue installed.
inline std::vector<CompositionRef> MakeIngredients(bool named)
{
    std::mt19937 random(20240601);
    std::uniform_real_distribution<float> amount(0.0f, 50.0f);
    std::uniform_int_distribution<int> kind(0, 99);
    const float words[] = {CalcFunctions::Code::Yes, CalcFunctions::Code::No, CalcFunctions::Code::No,
                           CalcFunctions::Code::Trace, CalcFunctions::Code::Maybe};
    std::vector<CompositionRef> list;
    list.reserve(kIngredients);
    for (int i = 0; i < kIngredients; ++i) {
        auto c = std::make_shared<Composition>();
        for (int32_t id = 1; id < kValues; ++id) {
            const int k = kind(random);
            float v = 0.0f;
            if (id >= 204 && id <= 230)
                v = k < 90 ? words[k % 5] : CalcFunctions::kUnknown;
            else if (k < 90)
                v = amount(random);
            else if (k < 98)
                v = CalcFunctions::kUnknown;
            else
                v = CalcFunctions::ToLowerBound(amount(random));
            c->SetNutrient(id, v);
        }
        c->SetNutrient(0, 20.0f + static_cast<float>(i % 200));
        if (named) {
            c->IList()->SetDeclarationName(QStringLiteral("Ingredient %1").arg(i % kPerRecipe));
            c->IList()->SetIngredientType(IList::kSimpleIngredient);
        }
        list.push_back(std::move(c));
    }
    return list;
}

}  // namespace TestSupport::GeneratedValues
