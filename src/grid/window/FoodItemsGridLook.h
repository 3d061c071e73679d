#pragma once
// How the food-items grid shows its rows, apart from what they hold: the
// bold header of the cursor's column, the diagnostic columns a developer
// switches on, the rows of a food looked for, the shape of the selection
// and its highlight. Works on the grid's cells and flags alone, no window.

#include <QString>

#include <cstdint>
#include <vector>

class FoodItemsModel;
class GridModel;

class FoodItemsGridLook
{
public:
    // The diagnostic columns: the interview status, the food key and the compound mark.
    static constexpr int32_t kDiagnosticCol = 1;
    static constexpr int32_t kDiagnosticWidth = 250;
    static constexpr int32_t kInfoColumnWidth = 750;
    // The grid's highlight: always, or only while the grid has the focus.
    static constexpr int32_t kHighlightAlways = 1;
    static constexpr int32_t kHighlightWithFocus = 2;

    explicit FoodItemsGridLook(GridModel& grid) : mGrid(grid) {}

    // Shows the diagnostic columns with their captions, or hides them again.
    void ToggleDiagnosticColumns();
    // Only the header of the cursor's column is bold.
    void MarkCursorColumnHeader();
    // Colours the rows (of the first `usedRows`) whose food is `name`, any
    // case, and brings the first into view; false when none is.
    bool MarkFoodRows(const FoodItemsModel& rows, const QString& name, int32_t usedRows);
    // Of the used rows with a calculated composition, those held (sorted)
    // are coloured across to the nutrient column; the others go back to
    // their band's colour (evenColour on even rows, oddColour on odd) across
    // to the Note column.
    void MarkIngredientRows(const FoodItemsModel& rows, const std::vector<int32_t>& held, int32_t evenColour,
                            int32_t oddColour);
    // Every data cell in the font, as the header row has it from the grid's own.
    void SetCellsFont(const QString& name, double size);
    // A single space is a cell's place kept while the cursor is in it: the
    // row's blanks go when the cursor leaves one of the columns that keep them.
    static void ClearBlanksLeaving(FoodItemsModel& rows, int32_t row, int32_t leftCol);
    // The selection shrinks to the cursor cell, moved right off a hidden column.
    void CancelSelection();
    bool IsMultiCellSelection() const;
    void SelectWholeRows();
    // A range is highlighted always, one cell only while the grid has the focus.
    void FitHighlight();

private:
    GridModel& mGrid;
};
