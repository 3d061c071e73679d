#pragma once
// The width arithmetic of the food-items grid's column fitting, with no
// window: from the columns' widths, hidden flags and widest texts and the
// grid's client width (all in twips), the widths and hidden flags to set.
//
// The last column (the Note column, or the Quantity column while the Note
// column is hidden) fills what the others leave; the nutrient column widens
// to its figures and the text columns before the Note column to their texts,
// each only out of room the Note column can give while keeping a few words'
// width. A width the user just gave a column stays until its texts next
// change, and a column hidden or given no width is not the fitting's to show.
// The window measures the texts and applies what the fitting returns.

#include "grid/FoodItemsColumnWidths.h"

#include <QHash>

#include <cstdint>
#include <utility>
#include <vector>

class FoodItemsColumnFit
{
public:
    // Column -> the width it was given and the width the fitting left it.
    using FittedWidths = QHash<int32_t, std::pair<int32_t, int32_t>>;

    struct Column : FoodItemsColumnWidths::Column {
        Column(int32_t width = 0, bool hidden = false, int32_t widestText = 0)
            : FoodItemsColumnWidths::Column{width, hidden}, widestText(widestText)
        {
        }
        // The width the column's widest text needs, its heading included.
        int32_t widestText = 0;
    };

    // The text columns before the Note column that widen to their texts.
    static const std::vector<int32_t>& TextColumns();

    FoodItemsColumnFit(std::vector<Column> columns, int32_t clientWidth);

    // Gives fillCol what the shown columns up to lastFixedCol and the
    // nutrient column leave. With widenTexts the text columns are fitted
    // afresh from the widths they were given (taken into fitted); with
    // keepNutrientWidth the nutrient column keeps its width.
    void FitLastColumns(int32_t fillCol, int32_t lastFixedCol, bool keepNutrientWidth, bool widenTexts,
                        FittedWidths& fitted);
    // The column the user just resized keeps its width as far as the
    // nutrient column can give way, which hides when too narrow.
    void GiveWayToResizedColumn(int32_t resizedCol, int32_t lastFixedCol);

    const std::vector<Column>& Columns() const { return mColumns; }
    int32_t Width(int32_t col) const { return mColumns.at(static_cast<size_t>(col)).width; }
    bool Hidden(int32_t col) const { return mColumns.at(static_cast<size_t>(col)).hidden; }
    int32_t ShownWidthUpTo(int32_t lastCol) const;
    int32_t NutrientWidth() const;

    // The width the column was given, without what the fitting widened it
    // by; the Note column's with the room the text columns took from it.
    static int32_t GivenWidth(const std::vector<Column>& columns, const FittedWidths& fitted, int32_t col);

private:
    bool Shown(int32_t col) const;
    void WidenToWidestText(int32_t col, int32_t room);
    int32_t TakeGivenTextWidths(FittedWidths& fitted) const;
    void WidenCutTextColumns(int32_t spare, FittedWidths& fitted);

    std::vector<Column> mColumns;
    int32_t mClientWidth = 0;
};
