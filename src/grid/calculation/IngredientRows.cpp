// The food items' rows that hold an ingredient.

#include "grid/calculation/IngredientRows.h"

#include "grid/rows/FoodItemsModel.h"
#include "nutrition/Composition.h"
#include "nutrition/IList.h"

// "Flour [wheat]" gives the base name "Flour"; a name without a bracket is its own base name, and
// one that opens with a bracket leaves the base empty.
IngredientRows::IngredientRows(const QString& name)
    : mName(name), mBase(name.isEmpty() ? QString() : name.section(QLatin1Char('['), 0, 0).trimmed())
{
}

bool IngredientRows::HeldBy(IList& list) const
{
    if (mName.isEmpty())
        return false;
    const QString declaration = list.DeclarationName();
    if (declaration.startsWith(mName, Qt::CaseInsensitive))
        return true;
    // An empty base name has to be kept out: each string starts with and contains the empty
    // string, so "[wheat]" would otherwise match whatever the list declares.
    if (!mBase.isEmpty() && (declaration.startsWith(mBase, Qt::CaseInsensitive) ||
                             list.listing(0, false, nullptr, 100.0f, QString()).contains(mBase, Qt::CaseInsensitive) ||
                             list.exists2(mBase)))
        return true;
    return list.exists2(mName);
}

std::vector<int32_t> IngredientRows::In(const FoodItemsModel& rows) const
{
    std::vector<int32_t> held;
    const int32_t used = rows.UsedRowCount();
    // The used row count is an exclusive bound here.
    for (int32_t row = 1; row < used; ++row) {
        const CompositionRef comp = rows.Composition(row);
        if (comp && comp->IList() && HeldBy(*comp->IList()))
            held.push_back(row);
    }
    return held;
}
