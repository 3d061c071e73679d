#pragma once
// The food-items grid's columns fitted on the grid itself: the widest texts
// measured in the view (each cell in its own font, the day and meal totals
// bold), the width arithmetic of FoodItemsColumnFit run over them, and the
// widths and hidden flags it returns set on the grid. A column hidden, or
// given no width (as a document or the user hides one), is not the
// fitting's to show, nor to measure.

#include "grid/window/FoodItemsColumnFit.h"

#include <cstdint>
#include <vector>

class GridModel;
class GridView;

class FoodItemsColumnFitter
{
public:
    FoodItemsColumnFitter(GridModel& grid, const GridView& view);

    // The columns fitted after col changed (-1: the texts changed) while the
    // Note column shows: the Note column fills what the others leave. A
    // text column the user just resized or showed keeps its width until its
    // texts next change, and the nutrient column the width just given it.
    void FitWithNote(int32_t col, FoodItemsColumnFit::FittedWidths& fitted);
    // The same with the Note column hidden: the Quantity column fills.
    void FitWithoutNote(int32_t col, FoodItemsColumnFit::FittedWidths& fitted);
    // The columns as the grid has them, no text measured.
    std::vector<FoodItemsColumnFit::Column> Columns() const;
    // A post-interview document's columns fitted to their contents: the
    // description, food and quantity to their widest texts, each up to its
    // limit (FoodItemsColumnLayout::ContentWidthLimit); when the shown
    // columns then leave the view room, the notes wrap and their column
    // widens to them. The view measures the texts.
    static void FitToContents(GridModel& grid, GridView& view);

private:
    void FitLastColumns(FoodItemsColumnFit::FittedWidths& fitted, int32_t fillCol, int32_t lastFixedCol,
                        bool keepNutrientWidth, bool widenTexts);
    void GiveWayToResizedColumn(int32_t resizedCol, int32_t lastFixedCol);
    // The twips the column's widest text needs, its heading included.
    int32_t WidestTextWidth(int32_t col) const;
    void MeasureWidestText(std::vector<FoodItemsColumnFit::Column>& columns, int32_t col) const;
    // Sets what the fitting changed; a column hides before the others take
    // its room and shows once they have given it.
    void Apply(const FoodItemsColumnFit& fit);

    GridModel& mGrid;
    const GridView& mView;
};
