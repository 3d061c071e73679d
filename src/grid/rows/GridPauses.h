#pragma once
// The grid's two pauses, each a guard that gives the grid's setting back
// however the work between ends: GridRedrawPause keeps the widget from
// hearing of each change, GridEditingPause keeps the user from starting an
// edit.

#include "controls/vsFlexArrayFunctions.h"
#include "platform/GridModel.h"

// While one lives, the grid's widget hears nothing of the changes made to
// the grid; it hears of them once, at the end, when the grid's former
// redraw setting comes back. For changes over many rows.
class GridRedrawPause
{
public:
    explicit GridRedrawPause(GridModel& grid) : mGrid(grid), mRedraw(grid.Redraw()) { grid.SetRedraw(false); }
    ~GridRedrawPause() { mGrid.SetRedraw(mRedraw); }
    GridRedrawPause(const GridRedrawPause&) = delete;
    GridRedrawPause& operator=(const GridRedrawPause&) = delete;

private:
    GridModel& mGrid;
    bool mRedraw;
};

// While one lives, the user cannot start editing the grid's cells; the
// grid's former editing setting comes back at the end, however the work in
// between ends. For work on the cells that an edit starting in the middle
// of would see half done.
class GridEditingPause
{
public:
    // With pause false the setting is only kept and given back.
    explicit GridEditingPause(GridModel& grid, bool pause = true)
        : mGrid(grid), mWasEditable(vsFlexArrayFunctions::IsEditable(grid))
    {
        if (pause)
            vsFlexArrayFunctions::SetEditable(grid, false);
    }
    ~GridEditingPause() { vsFlexArrayFunctions::SetEditable(mGrid, mWasEditable); }
    GridEditingPause(const GridEditingPause&) = delete;
    GridEditingPause& operator=(const GridEditingPause&) = delete;

private:
    GridModel& mGrid;
    bool mWasEditable;
};
