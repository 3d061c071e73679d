/*
 * Fits the food-items grid's columns by copying their widths and hidden flags, computing on the
 * copy and writing back only what differs. FitWithNote and FitWithoutNote pick a path from the
 * changed column: refilling the last column, after measuring the texts that needs, or making room
 * for a resized column, with nothing measured. Both paths start from Columns and end in Apply.
 * FitToContents stands apart: the view sizes the columns and the code then caps them. No fitting
 * state is kept here, so the caller holds the fitted map between calls.
 */
#include "grid/window/FoodItemsColumnFitter.h"

#include "grid/rows/FoodItemsModel.h"
#include "grid/window/FoodItemsColumnLayout.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/Twips.h"

#include <algorithm>
#include <cmath>

using ColumnFit = FoodItemsColumnFit;

FoodItemsColumnFitter::FoodItemsColumnFitter(GridModel& grid, const GridView& view) : mGrid(grid), mView(view) {}

void FoodItemsColumnFitter::FitWithNote(int32_t col, ColumnFit::FittedWidths& fitted)
{
    // True for -1 and for a column before the description; a resize of the description or a later
    // column leaves the text columns unfitted, so the width just set is not undone.
    const bool widenTexts = col < FoodItemsModel::kDescriptionCol;
    if (col <= FoodItemsModel::kFreqCol || col == FoodItemsModel::kNutrientCol)
        FitLastColumns(fitted, FoodItemsModel::kNoteCol, FoodItemsModel::kFreqCol, col == FoodItemsModel::kNutrientCol,
                       widenTexts);
    else if (col == FoodItemsModel::kNoteCol)
        GiveWayToResizedColumn(FoodItemsModel::kNoteCol, FoodItemsModel::kFreqCol);
}

void FoodItemsColumnFitter::FitWithoutNote(int32_t col, ColumnFit::FittedWidths& fitted)
{
    // Hidden before the fitting, so that the copy Columns takes already shows it hidden; this
    // happens even when col matches neither branch below.
    mGrid.SetColHidden(FoodItemsModel::kNoteCol, true);
    if (col <= FoodItemsModel::kFoodCol || col == FoodItemsModel::kNutrientCol)
        FitLastColumns(fitted, FoodItemsModel::kQuantityCol, FoodItemsModel::kFoodCol,
                       col == FoodItemsModel::kNutrientCol, false);
    else if (col == FoodItemsModel::kQuantityCol)
        GiveWayToResizedColumn(FoodItemsModel::kQuantityCol, FoodItemsModel::kFoodCol);
}

std::vector<ColumnFit::Column> FoodItemsColumnFitter::Columns() const
{
    // A negative count is raised to 0, as the cast to size_t would turn it into a huge size.
    std::vector<ColumnFit::Column> columns(static_cast<size_t>(std::max(mGrid.Cols(), 0)));
    for (int32_t col = 0; col < mGrid.Cols(); ++col)
        columns[static_cast<size_t>(col)] = {mGrid.ColWidth(col), mGrid.ColHidden(col), 0};
    return columns;
}

void FoodItemsColumnFitter::FitToContents(GridModel& grid, GridView& view)
{
    view.AutoSize(FoodItemsModel::kDescriptionCol, FoodItemsModel::kQuantityCol);
    // A column listed here needs a nonzero ContentWidthLimit, or min would set its width to 0. A
    // food column sized to 5000 comes down to 4320; one at 2100 stays.
    for (int32_t col : {FoodItemsModel::kDescriptionCol, FoodItemsModel::kFoodCol, FoodItemsModel::kQuantityCol})
        grid.SetColWidth(col, std::min(grid.ColWidth(col), FoodItemsColumnLayout::ContentWidthLimit(col)));
    const ColumnFit fit(FoodItemsColumnFitter(grid, view).Columns(), view.ClientWidth());
    const int32_t shown = fit.ShownWidthUpTo(FoodItemsModel::kFreqCol) + fit.NutrientWidth();
    if (FoodItemsColumnLayout::NotesWrap(shown, view.ClientWidth())) {
        // Wrapping goes on first, so that it is in force when AutoSize sizes the Note column.
        grid.SetWordWrap(true);
        view.AutoSize(FoodItemsModel::kNoteCol, FoodItemsModel::kNoteCol);
    }
}

void FoodItemsColumnFitter::FitLastColumns(ColumnFit::FittedWidths& fitted, int32_t fillCol, int32_t lastFixedCol,
                                           bool keepNutrientWidth, bool widenTexts)
{
    std::vector<ColumnFit::Column> columns = Columns();
    if (!keepNutrientWidth)
        MeasureWidestText(columns, FoodItemsModel::kNutrientCol);
    if (widenTexts)
        for (const int32_t col : ColumnFit::TextColumns())
            MeasureWidestText(columns, col);
    ColumnFit fit(std::move(columns), mView.ClientWidth());
    fit.FitLastColumns(fillCol, lastFixedCol, keepNutrientWidth, widenTexts, fitted);
    Apply(fit);
}

void FoodItemsColumnFitter::GiveWayToResizedColumn(int32_t resizedCol, int32_t lastFixedCol)
{
    ColumnFit fit(Columns(), mView.ClientWidth());
    fit.GiveWayToResizedColumn(resizedCol, lastFixedCol);
    Apply(fit);
}

int32_t FoodItemsColumnFitter::WidestTextWidth(int32_t col) const
{
    int widest = 0;
    for (int32_t row = 0; row < mGrid.Rows(); ++row)
        widest = std::max(widest, mView.ContentWidth(row, col));
    // Rounded up, since a dropped fraction could leave the column narrower than its text.
    return static_cast<int32_t>(std::ceil(Twips::FromPixels(widest)));
}

void FoodItemsColumnFitter::MeasureWidestText(std::vector<ColumnFit::Column>& columns, int32_t col) const
{
    ColumnFit::Column& c = columns.at(static_cast<size_t>(col));
    // A skipped column keeps the widestText of 0 that Columns gave it.
    if (!c.hidden && c.width > 0)
        c.widestText = WidestTextWidth(col);
}

// The fit must cover the grid's present column count, since Width and Hidden throw for an index it
// lacks.
void FoodItemsColumnFitter::Apply(const ColumnFit& fit)
{
    for (int32_t col = 0; col < mGrid.Cols(); ++col)
        if (fit.Hidden(col) && !mGrid.ColHidden(col))
            mGrid.SetColHidden(col, true);
    for (int32_t col = 0; col < mGrid.Cols(); ++col)
        if (fit.Width(col) != mGrid.ColWidth(col))
            mGrid.SetColWidth(col, fit.Width(col));
    for (int32_t col = 0; col < mGrid.Cols(); ++col)
        if (!fit.Hidden(col) && mGrid.ColHidden(col))
            mGrid.SetColHidden(col, false);
}
