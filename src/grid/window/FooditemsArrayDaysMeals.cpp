// Days and meals: a day or a meal is text in a row's Day or Meal cell; that
// row becomes a node of the grid's outline and the rows below it, up to the
// next node, belong to it. Here are the accessors of both cells, the
// outline (FoodItemsOutline makes it), the time sort (FoodItemsTimeSort)
// and a spoken phrase put on the cursor row (FoodItemsSpokenPhrase says
// what it is); the rows' model finds the meals.

#include "grid/window/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/Monitor.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/GlobalX.h"
#include "core/ScopedCount.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "grid/rows/FoodItemsSpokenPhrase.h"
#include "grid/rows/FoodItemsTimeSort.h"
#include "grid/rows/GridUndoRedo.h"
#include "platform/GridModel.h"

#include <QCalendarWidget>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

using GlobalX::SameText;

}  // namespace

// ---- Day and meal cells ------------------------------------------------------------------

void FooditemsArray::Setdayname(int32_t row, const QString& text)
{
    if (!SameText(Cell(row, FoodItemsModel::kDayCol), text))
        SetItemText(row, FoodItemsModel::kDayCol, text);
}

void FooditemsArray::SetMealName(int32_t row, const QString& text)
{
    if (!SameText(Cell(row, FoodItemsModel::kMealCol), text))
        SetItemText(row, FoodItemsModel::kMealCol, text);
}

// ---- The outline ---------------------------------------------------------------------------

FoodItemsOutline FooditemsArray::Outline()
{
    return {*mItems, [this](int32_t row) { Insert(row); }};
}

void FooditemsArray::UpdateTree(int32_t, int32_t) { Outline().Update(InInterviewMode()); }

// ---- Time sort ---------------------------------------------------------------------------------

void FooditemsArray::SortRowsIntoTimeOrder()
{
    GridModel& grid = Grid();
    const int32_t current = grid.Row();
    if (!DevEnvSwitch())
        SetGridEditable(false);
    Outline().Clear();
    FoodItemsTimeSort(*mItems).Sort([&grid] { grid.Select(1, 1, 1, 1); });
    UpdateTree(1, -1);

    SetGridEditable(true);
    grid.SetRow(current < grid.Rows() && current > 0 ? current : 1);
    FocusGrid();
}

void FooditemsArray::RemoveEmptyRows()
{
    const int32_t current = mItems->RemoveBlankRows(Grid().Row());
    {
        const ScopedCount suppress(mSuppressCount);
        Grid().SetRow(std::clamp(current, 0, Grid().Rows() - 1));
    }
}

void FooditemsArray::ShadeNutrientColumn(int32_t)
{
    GridModel& grid = Grid();
    if (grid.Rows() <= 1 || grid.Cols() <= FoodItemsModel::kNutrientCol)
        return;
    // A pixmap has the screen's colour depth, which decides the shade.
    QPixmap screenSample(1, 1);
    QPainter dc(&screenSample);
    grid.SetCell(GridModel::CellProperty::BackColor, 1, FoodItemsModel::kNutrientCol, grid.Rows() - 1, FoodItemsModel::kNutrientCol,
                 Monitor::ShadeColour(3, &dc));
}

void FooditemsArray::HideCalendar() { mCalendar->hide(); }

void FooditemsArray::InsertSpokenPhrase(const QString& phrase)
{
    GridModel& grid = Grid();
    if (grid.Row() == 0)
        return;
    UndoRedo().SaveState(grid, QStringLiteral("Typing"), grid.Row(), -1);
    const FoodItemsSpokenPhrase spoken(phrase);
    if (spoken.IsHeading())
        UndoRedo().SaveState(grid, spoken.UndoCaption(), -1, -1);
    int32_t row = grid.Row();
    spoken.PutOn(*mItems, row, [this](int32_t at) { Insert(at); });
    if (spoken.IsHeading()) {
        Outline().UpdateRow(row);
        vsFlexArrayFunctions::MoveDown(grid);
    }
    SetDirty(true);
    WER::Assert(mDocHost != nullptr, QStringLiteral("FIA090"));
    ResolveRowFood(HostDatabase(), grid.Row(), false, false);
    RefreshRowNutrientCell(grid.Row());
    vsFlexArrayFunctions::MoveDown(grid);
}
