#pragma once
// How the food-items grid follows a recall interview's passes, with no
// window: the cell each pass starts on (the quick list below the rows, the
// first open time, the first food), the entry columns each pass shows (the
// quick list always, the meal from the times on, the food and quantity from
// the detail pass on, no other entry column), and where the prompt bar
// stands beside the cursor cell without leaving the window. The window
// sizes, hides and moves what these say.

#include "grid/rows/FoodItemsModel.h"

#include <cstdint>
#include <functional>
#include <vector>

class InterviewRows;
class GridModel;

class InterviewPasses
{
public:
    struct Cell {
        int32_t row = 1;
        int32_t col = 0;
    };
    // An entry column as the grid has it now.
    struct ColumnNow : FoodItemsModel::Column {
        ColumnNow(bool hidden = false, int32_t width = 0) : FoodItemsModel::Column{width, hidden} {}
    };
    // A column the pass shows or hides; a width of -1 keeps the column's own.
    struct ColumnChange {
        int32_t col = 0;
        bool hidden = false;
        int32_t width = -1;
    };
    // The prompt bar's measures and the grid's, in twips.
    struct PromptGeometry {
        double barWidth = 0;
        double barHeight = 0;
        // The height of the window that holds the grid and the bar.
        double windowHeight = 0;
        int32_t gridLeft = 0;
        int32_t gridTop = 0;
        int32_t gridWidth = 0;
        // The cursor cell's top and height within the grid.
        int32_t cellTop = 0;
        int32_t cellHeight = 0;
        // The left and width of the cell the bar stands beside, within the grid.
        double besideLeft = 0;
        double besideWidth = 0;
    };
    struct PromptPlace {
        double left = 0;
        double top = 0;
    };

    // The cell the interview's current pass starts on.
    static Cell StartCell(const FoodItemsModel& rows, const InterviewRows& interview);
    // The entry columns to change for the pass; cursorCol stays shown until the cursor leaves it.
    static std::vector<ColumnChange> Columns(int32_t pass, int32_t cursorCol,
                                             const std::function<ColumnNow(int32_t col)>& now);
    // Shows and hides the grid's entry columns for the pass, the cursor's
    // column kept; false when none changed.
    static bool ShowColumns(GridModel& grid, int32_t pass);
    // The column the bar stands beside: the cursor's, the quick list's when left of it.
    static int32_t PromptBesideCol(int32_t cursorCol);
    // The bar beside the cursor cell, or in the window's lower right corner
    // (above the cell when the cell lies below that place).
    static PromptPlace PlacePrompt(const PromptGeometry& g, bool corner);
};
