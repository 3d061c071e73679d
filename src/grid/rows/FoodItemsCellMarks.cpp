/*
 * Writes each mark straight to the grid as a bold, colour or picture property of a single cell.
 * The nutrient figure and the quick codes' colours are compared with what the cell has and written
 * only when they differ; the other marks are written unconditionally.
 */
#include "grid/rows/FoodItemsCellMarks.h"

#include "core/GlobalX.h"
#include "grid/rows/FoodItemsModel.h"
#include "platform/GridModel.h"

using CellProperty = GridModel::CellProperty;

void FoodItemsCellMarks::SetFore(int32_t row, int32_t col, int32_t colour)
{
    mGrid.SetCell(CellProperty::ForeColor, row, col, row, col, colour);
}

void FoodItemsCellMarks::NutrientFigure(int32_t row)
{
    const bool bold = mGrid.RowOutlineLevel(row) != 0;
    if (mGrid.Cell(CellProperty::FontBold, row, FoodItemsModel::kNutrientCol).toBool() != bold)
        mGrid.SetCell(CellProperty::FontBold, row, FoodItemsModel::kNutrientCol, row, FoodItemsModel::kNutrientCol,
                      bold);
}

void FoodItemsCellMarks::CompoundFood(int32_t row, bool compound)
{
    mGrid.SetCell(CellProperty::FontBold, row, FoodItemsModel::kFoodCol, row, FoodItemsModel::kFoodCol, compound);
}

void FoodItemsCellMarks::CellWarning(int32_t row, int32_t col, bool hasWarning, bool resolved)
{
    // Three states share two properties: an open warning is bold on the darker grey, a resolved
    // one plain on the lighter grey, and no warning plain on white, which replaces whatever back
    // colour the cell had.
    const int32_t back = !hasWarning ? GlobalX::RGB(255, 255, 255)
                         : resolved  ? GlobalX::RGB(240, 240, 235)
                                     : GlobalX::RGB(222, 222, 222);
    mGrid.SetCell(CellProperty::FontBold, row, col, row, col, hasWarning && !resolved);
    mGrid.SetCell(CellProperty::BackColor, row, col, row, col, back);
}

void FoodItemsCellMarks::RowFollowUp(int32_t row, bool followUp)
{
    // The unmarked colour is read from the corner cell, so a row that leaves follow-up matches the
    // header again. A corner without a colour of its own falls back on the grid's fixed colour.
    QVariant back = mGrid.Cell(CellProperty::BackColor, 0, 0);
    if (!back.isValid())
        back = mGrid.BackColorFixed();
    mGrid.SetCell(CellProperty::BackColor, row, 0, row, 0, followUp ? QVariant(GlobalX::RGB(255, 255, 0)) : back);
}

void FoodItemsCellMarks::AdditionAndIngredientColours(const FoodItemsModel& items, int32_t rowCount)
{
    for (int32_t row = 1; row < rowCount; ++row) {
        const int32_t colour = items.IsAddition(row)     ? GlobalX::RGB(0, 150, 0)
                               : items.IsIngredient(row) ? GlobalX::RGB(100, 0, 0)
                                                         : GlobalX::RGB(0, 0, 0);
        // An unset colour must be caught by isValid, because toInt would read it as 0, which could
        // pass for black.
        const QVariant current = mGrid.Cell(CellProperty::ForeColor, row, FoodItemsModel::kDescriptionCol);
        if (!current.isValid() || current.toInt() != colour)
            SetFore(row, FoodItemsModel::kDescriptionCol, colour);
    }
}

void FoodItemsCellMarks::ClearFoodPicture(int32_t row)
{
    // An empty QVariant takes the picture away; a row or a grid without that cell is passed over.
    if (row >= 0 && row < mGrid.Rows() && FoodItemsModel::kFoodCol < mGrid.Cols())
        mGrid.SetCell(CellProperty::Picture, row, FoodItemsModel::kFoodCol, row, FoodItemsModel::kFoodCol, QVariant());
}
