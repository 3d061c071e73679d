// Moving the cursor on after an entry to the cell FoodItemsMoveOn gives,
// with the cell's neighbours in view.

#include "grid/window/FooditemsArray.h"

#include "core/ScopedCount.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "platform/GridModel.h"

void FooditemsArray::AdvanceAfterEntry()
{
    GridModel& grid = Grid();
    const FoodItemsMoveOn::Cell to = MoveOn().AfterEntry(grid.Row(), grid.Col(), DevEnvSwitch());
    {
        const ScopedCount suppress(mSuppressCount);
        if (to.moveRow)
            grid.SetRow(to.row);
        if (to.moveCol)
            grid.SetCol(to.col);
    }
    if (to.editQuantity) {
        QString text = grid.TextMatrix(to.row, FoodItemsModel::kQuantityCol);
        bool fromInterview = false;
        BeginCellEdit(text, fromInterview);
    }

    WER::Assert(grid.Row() < grid.Rows(), QStringLiteral("FIA982938"));
    WER::Assert(grid.Col() < grid.Cols(), QStringLiteral("FIA982938"));
    FoodItemsMoveOn::ShowNeighbours(Grid(), grid.Row());
}
