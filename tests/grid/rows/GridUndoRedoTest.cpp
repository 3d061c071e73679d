// The grid's undo and redo steps with no window: a step puts the rows back,
// the outline drawn again in between, the collapsed day and meal nodes
// collapsed again and the food pictures gone; and a step that brings back
// the rows last loaded or stored leaves nothing to save.

#include "grid/rows/GridUndoRedo.h"

#include "grid/rows/FoodItemsModel.h"
#include "platform/GridModel.h"

#include "TypedRows.h"

#include <gtest/gtest.h>

namespace {

using UndoM = FoodItemsModel;

class GridUndoRedoTest : public ::testing::Test
{
protected:
    GridUndoRedoTest()
    {
        cells.SetCols(UndoM::kColumnCount);
        TypedRows::Type(items, {UndoM::kDayCol, UndoM::kMealCol, UndoM::kFoodCol},
                        {"Monday||", "|Breakfast|", "||Toast", "|Lunch|", "||Soup"});
        DrawOutline();
        cells.SetRow(1);
    }
    // Every row shown, day rows at level 1 and meal rows at level 2, as the window's outline draws them.
    void DrawOutline()
    {
        ++outlines;
        for (int32_t row = 1; row < items.RowCount(); ++row) {
            const bool day = !items.Day(row).isEmpty();
            const bool meal = !items.Meal(row).isEmpty();
            cells.SetIsCollapsed(row, GridModel::Expanded);
            cells.SetIsSubtotal(row, day || meal);
            cells.SetRowOutlineLevel(row, static_cast<int16_t>(day ? 1 : meal ? 2 : 0));
        }
    }
    void Step(bool redo) { undo.Step(redo, [this] { DrawOutline(); }); }
    bool HasPicture(int32_t row) const
    {
        return cells.Cell(GridModel::CellProperty::Picture, row, UndoM::kFoodCol).isValid();
    }

    GridModel cells;
    UndoM items{cells};
    GridUndoRedo undo{items};
    int32_t outlines = 0;
};

TEST_F(GridUndoRedoTest, AStepPutsTheRowsBackAndKeepsTheCollapsedNodes)
{
    cells.SetIsCollapsed(4, GridModel::Collapsed);
    undo.SaveState(cells, QStringLiteral("Typing"), 5, -1);
    items.SetText(5, UndoM::kFoodCol, QStringLiteral("Stew"));
    cells.SetCell(GridModel::CellProperty::Picture, 3, UndoM::kFoodCol, -1, -1, 1);
    outlines = 0;

    Step(false);
    EXPECT_EQ(items.Food(5), QStringLiteral("Soup"));
    EXPECT_EQ(outlines, 1) << "the outline is drawn once for the step";
    EXPECT_EQ(cells.IsCollapsed(4), GridModel::Collapsed) << "the lunch stays collapsed";
    EXPECT_TRUE(cells.RowHidden(5));
    EXPECT_EQ(cells.IsCollapsed(2), GridModel::Expanded) << "the breakfast was open";
    EXPECT_FALSE(HasPicture(3)) << "a picture goes with the food it showed";
    EXPECT_EQ(undo.RedoCaption(), QStringLiteral("&Redo Typing"));
    EXPECT_FALSE(undo.IsUndo());

    Step(true);
    EXPECT_EQ(items.Food(5), QStringLiteral("Stew"));
    EXPECT_EQ(cells.IsCollapsed(4), GridModel::Collapsed);
    EXPECT_EQ(undo.UndoCaption(), QStringLiteral("&Undo Typing"));
    EXPECT_FALSE(undo.IsRedo());
}

TEST_F(GridUndoRedoTest, OnlyTheRowsLastMarkedAreUnchanged)
{
    EXPECT_FALSE(undo.IsUnchanged()) << "no rows marked yet";
    undo.MarkUnchanged();
    EXPECT_TRUE(undo.IsUnchanged());
    undo.SaveState(cells, QStringLiteral("Typing"), 3, -1);
    items.SetText(3, UndoM::kFoodCol, QStringLiteral("Porridge"));
    EXPECT_FALSE(undo.IsUnchanged()) << "a food typed";
    Step(false);
    EXPECT_TRUE(undo.IsUnchanged()) << "undone back to the marked rows";
    cells.SetColHidden(UndoM::kMealCol, true);
    EXPECT_FALSE(undo.IsUnchanged()) << "a column hidden is stored";
    cells.SetColHidden(UndoM::kMealCol, false);
    cells.SetTextMatrix(3, UndoM::kNutrientCol, QStringLiteral("41.5"));
    EXPECT_TRUE(undo.IsUnchanged()) << "a nutrient figure is no stored cell";
    undo.ForgetUnchanged();
    EXPECT_FALSE(undo.IsUnchanged()) << "a change no step holds";
}

}  // namespace
