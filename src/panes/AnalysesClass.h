#pragma once
// The read-only view of a document's analysed values that reports and the
// Word publisher read through the document window. The window makes one and
// binds it to its food-items grid, whose totals it answers from.

#include <QPointer>
#include <QString>

#include <cstdint>

class FooditemsArray;

class AnalysesClass
{
public:
    void SetFoodItems(FooditemsArray* grid);
    // The bound grid; null until bound or once the grid is gone.
    FooditemsArray* FoodItems() const;

    // The analysed value on the basis ("PerDay", "Per100g"..., case
    // ignored); -32 for a basis the grid does not know. Unbound, the
    // missing-object error reaches the caller.
    float NutrientValue(int32_t nutid, const QString& basis) const;

private:
    QPointer<FooditemsArray> mGrid;
};
