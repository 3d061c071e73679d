#pragma once
// How the food-items grid shows its rows, apart from what they hold: the
// bold header of the cursor's column, the diagnostic columns a developer
// switches on, the rows of a food looked for, the shape of the selection
// and its highlight. Works on the grid's cells and flags alone, no window.

#include <QString>

#include <cstdint>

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
    // The selection shrinks to the cursor cell, moved right off a hidden column.
    void CancelSelection();
    bool IsMultiCellSelection() const;
    void SelectWholeRows();
    // A range is highlighted always, one cell only while the grid has the focus.
    void FitHighlight();

private:
    GridModel& mGrid;
};
