#pragma once

#include "controls/vsFlexArrayFunctions.h"
#include "platform/GridModel.h"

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
