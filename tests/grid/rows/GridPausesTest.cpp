// The grid's editing paused for a piece of work and given back as it was.

#include "grid/rows/GridPauses.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using vsFlexArrayFunctions::IsEditable;
using vsFlexArrayFunctions::SetEditable;

// The argument decides whether editing is turned off, while giving the old setting back happens
// either way.
TEST(GridEditingPause, EditingIsOffWhileItLivesAndAsItWasAfter)
{
    const struct {
        const char* what;
        bool editable;
        bool pause;
        bool during;
    } cases[] = {
        {"an editable grid is paused", true, true, false},
        {"a grid not editable stays so", false, true, false},
        {"kept only, editable", true, false, true},
        {"kept only, not editable", false, false, false},
    };
    for (const auto& c : cases) {
        GridModel grid;
        SetEditable(grid, c.editable);
        {
            // The pause needs a name and its own braces: it ends at the closing brace, before the
            // last check, while an unnamed one would end on this very line.
            const GridEditingPause paused(grid, c.pause);
            EXPECT_EQ(IsEditable(grid), c.during) << c.what;
            // What the work itself sets is undone too.
            SetEditable(grid, !c.during);
        }
        // "Kept only, editable" starts on, stays on, is set off by the work and must come back on
        // here.
        EXPECT_EQ(IsEditable(grid), c.editable) << c.what;
    }
}

TEST(GridEditingPause, AFailedPieceOfWorkStillGivesEditingBack)
{
    GridModel grid;
    SetEditable(grid, true);
    try {
        // The throw destroys the pause before the handler runs, so the check after the catch
        // already sees the setting given back.
        const GridEditingPause paused(grid);
        throw std::runtime_error("the work failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(IsEditable(grid));
}

}  // namespace
