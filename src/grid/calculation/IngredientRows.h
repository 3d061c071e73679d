#pragma once
// The rows of the food items whose food holds a chosen ingredient, with no
// window: what the grid highlights when an ingredient is picked in the
// ingredients pane. The name may carry its statement in brackets after its
// base name ("Flour [wheat]"); a row holds it where its ingredient list is
// declared under the name or its base name, names the base name in its
// listing, or files an entry under either. No name holds nothing.

#include <QString>

#include <cstdint>
#include <vector>

class FoodItemsModel;
class IList;

class IngredientRows
{
public:
    explicit IngredientRows(const QString& name);

    // The list holds the ingredient (its listing is sorted on the way).
    bool HeldBy(IList& list) const;
    // The used rows, from row 1, whose calculated composition holds it.
    std::vector<int32_t> In(const FoodItemsModel& rows) const;

private:
    QString mName;
    QString mBase;
};
