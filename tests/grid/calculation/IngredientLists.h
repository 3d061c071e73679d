#pragma once
// Calculated foods with ingredient lists, for the tests of what the grid
// finds and highlights in its rows' lists.

#include "nutrition/Composition.h"
#include "nutrition/IList.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace IngredientLists {

// A food whose ingredient list is declared under declaration and holds the
// ingredients named, each 10 g of nothing else.
inline CompositionRef Food(const QString& declaration, const QStringList& ingredients)
{
    auto food = std::make_shared<Composition>();
    food->IList()->SetDeclarationName(declaration);
    for (const QString& name : ingredients) {
        auto ingredient = std::make_shared<Composition>();
        for (int32_t id = 0; id < Composition::kStoredCount; ++id)
            ingredient->SetNutrient(id, 0.0f);
        ingredient->SetNutrient(0, 10.0f);
        ingredient->IList()->SetDeclarationName(name);
        ingredient->IList()->SetIngredientType(IList::kSimpleIngredient);
        food->IList()->AddIngredient(ingredient);
    }
    return food;
}

}  // namespace IngredientLists
