#pragma once
// What the tip over a cell of the food-items grid says, with no window: on
// the cell a row's error marks, the error in words; on a text or figure
// too wide for its column (from the Description to the nutrient's), the
// whole of what the cell shows elided; elsewhere, and over the header row
// and the marker column, nothing. Only the window knows the font and the
// widths, so it tells which cells are elided.

#include <QString>

#include <cstdint>
#include <functional>

class FoodItemsModel;
class FoodItemsRowErrors;

namespace FoodItemsCellTip {

// True when the cell's content is wider than the cell.
using Elided = std::function<bool(int32_t row, int32_t col)>;

QString For(const FoodItemsModel& rows, const FoodItemsRowErrors& errors, int32_t row, int32_t col,
            const Elided& elided);

}  // namespace FoodItemsCellTip
