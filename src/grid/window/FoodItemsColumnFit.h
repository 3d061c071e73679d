#pragma once
// The food-items grid's columns fitted to their texts: FoodItemsColumnFit,
// the width arithmetic; FoodItemsColumnFitter, the texts measured on the
// grid and the widths set on it.
//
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

#include "grid/rows/FoodItemsModel.h"

#include <QHash>

#include <cstdint>
#include <utility>
#include <vector>

class GridModel;
class GridView;

class FoodItemsColumnFit
{
public:
    // Column -> the width it was given and the width the fitting left it.
    using FittedWidths = QHash<int32_t, std::pair<int32_t, int32_t>>;

    struct Column : FoodItemsModel::Column {
        Column(int32_t width = 0, bool hidden = false, int32_t widestText = 0)
            : FoodItemsModel::Column{width, hidden}, widestText(widestText)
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

// The food-items grid's columns fitted on the grid itself: the widest texts
// measured in the view (each cell in its own font, the day and meal totals
// bold), the width arithmetic of FoodItemsColumnFit run over them, and the
// widths and hidden flags it returns set on the grid. A column hidden, or
// given no width (as a document or the user hides one), is not the
// fitting's to show, nor to measure.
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
