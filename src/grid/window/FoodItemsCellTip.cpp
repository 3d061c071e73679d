/*
 * Picks a cell's tip by tests in a fixed order, so a marked error wins over elided text.
 */
#include "grid/window/FoodItemsCellTip.h"

#include "grid/calculation/FoodItemsRowErrors.h"
#include "grid/rows/FoodItemsModel.h"
#include "platform/GridModel.h"

QString FoodItemsCellTip::For(const FoodItemsModel& rows, const FoodItemsRowErrors& errors, int32_t row, int32_t col,
                              const Elided& elided)
{
    if (row < 1 || row >= rows.RowCount() || col < 1)
        return QString();
    if (errors.MarksColumn(row, col))
        return errors.Message(row);
    // The elided callback runs last, only for cells in these columns that carry no error mark.
    if (col >= FoodItemsModel::kDescriptionCol && col <= FoodItemsModel::kNutrientCol && elided(row, col))
        return rows.Cells().TextMatrix(row, col);
    return QString();
}
