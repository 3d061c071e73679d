/*
 * Answers analysed-value queries from the bound grid, held by a QPointer so that a destroyed grid
 * counts as unbound and raises the error.
 */
#include "panes/AnalysesClass.h"

#include "core/KvError.h"
#include "grid/window/FooditemsArray.h"

void AnalysesClass::SetFoodItems(FooditemsArray* grid) { mGrid = grid; }

FooditemsArray* AnalysesClass::FoodItems() const { return mGrid.data(); }

float AnalysesClass::NutrientValue(int32_t nutid, const QString& basis) const
{
    if (mGrid.isNull())
        Err::Raise(ErrNo::ObjectNotSet, QStringLiteral("AnalysesClass"), QStringLiteral("Object variable not set"));
    return static_cast<float>(mGrid->NutrientValue(nutid, basis));
}
