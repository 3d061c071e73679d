#pragma once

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
