// The cell formats the rows' state gives, with no window: rows typed into a
// GridModel of the test's own and the formats read back from its cells.
// Colours are the grid's numbers, red + 256 * green + 65536 * blue, worked
// out by hand.

#include "grid/rows/FoodItemsCellMarks.h"

#include "grid/rows/FoodItemsModel.h"
#include "platform/GridModel.h"

#include "TypedRows.h"

#include <gtest/gtest.h>

namespace FoodItemsCellMarksTestCases {

using M = FoodItemsModel;
using P = GridModel::CellProperty;

constexpr int32_t kBlack = 0;
// Full blue is 65536 * 255 = 16711680. None of the marks tested here is expected to give it, so a
// cell painted with it beforehand shows whether a mark really wrote its colour.
constexpr int32_t kBlue = 16711680;

// The model and the marks are built on the same GridModel, so a test can type rows through one,
// mark them through the other and read the result from the grid itself. The grid has to be
// declared first, because members are built in the order of their declaration and both of the
// others take it.
class FoodItemsCellMarksTest : public ::testing::Test {
protected:
    FoodItemsCellMarksTest()
    {
        cells.SetCols(M::kColumnCount);
        TypedRows::Clear(items);
    }
    int32_t Fore(int32_t row, int32_t col) const { return cells.Cell(P::ForeColor, row, col).toInt(); }

    GridModel cells;
    FoodItemsModel items{cells};
    FoodItemsCellMarks marks{cells};
};

TEST_F(FoodItemsCellMarksTest, TheNutrientFigureIsBoldOnATotalsRowOnly)
{
    // Level 1 makes row 1 a totals row; row 2 is left as it was and serves as the plain row.
    cells.SetRowOutlineLevel(1, 1);
    marks.NutrientFigure(1);
    marks.NutrientFigure(2);
    EXPECT_TRUE(cells.Cell(P::FontBold, 1, M::kNutrientCol).toBool());
    EXPECT_FALSE(cells.Cell(P::FontBold, 2, M::kNutrientCol).toBool());
    // With the level back at 0 the same call has to take the bold away again, so the mark must
    // write both states and not just set one.
    cells.SetRowOutlineLevel(1, 0);
    marks.NutrientFigure(1);
    EXPECT_FALSE(cells.Cell(P::FontBold, 1, M::kNutrientCol).toBool());
}

TEST_F(FoodItemsCellMarksTest, AWarningIsBoldOnGreyUntilResolvedAndWhiteWithout)
{
    struct Case {
        bool warning;
        bool resolved;
        bool bold;
        int32_t back;
    };
    const Case cases[] = {
        {true, false, true, 14606046},   // 222 + 256 * 222 + 65536 * 222
        {true, true, false, 15462640},   // 240 + 256 * 240 + 65536 * 235
        {false, false, false, 16777215}, // white
        {false, true, false, 16777215},
    };
    // The cases share one cell, so each call also has to undo the format of the case before: white
    // in the third case replaces the grey that the second one left.
    for (const Case& c : cases) {
        marks.CellWarning(3, M::kNoteCol, c.warning, c.resolved);
        EXPECT_EQ(cells.Cell(P::FontBold, 3, M::kNoteCol).toBool(), c.bold) << c.warning << c.resolved;
        EXPECT_EQ(cells.Cell(P::BackColor, 3, M::kNoteCol).toInt(), c.back) << c.warning << c.resolved;
    }
}

TEST_F(FoodItemsCellMarksTest, ARowWaitingForFollowUpHasAYellowHeaderThatGoesBackToTheCornersColour)
{
    const QVariant before = cells.Cell(P::BackColor, 4, 1);
    // Cell 0, 0 is the corner whose colour an ordinary header cell takes. It is set to an unusual
    // value, 212 + 256 * 208 + 65536 * 200 = 13160660, so that a fixed default colour could not
    // pass for it below.
    cells.SetCell(P::BackColor, 0, 0, 0, 0, 13160660);
    marks.RowFollowUp(4, true);
    EXPECT_EQ(cells.Cell(P::BackColor, 4, 0).toInt(), 65535); // 255 + 256 * 255
    EXPECT_EQ(cells.Cell(P::BackColor, 4, 1), before) << "only the header cell";
    marks.RowFollowUp(4, false);
    EXPECT_EQ(cells.Cell(P::BackColor, 4, 0).toInt(), 13160660);
}

TEST_F(FoodItemsCellMarksTest, QuickCodesOfAdditionsAreGreenOfIngredientsDarkRedOfFoodsBlack)
{
    TypedRows::Fill(items, {M::kDescriptionCol}, {"toast", "+ jam", "- butter", ""});
    // All four cells start blue, so black for "toast" and for the empty code proves that the marks
    // repaint plain rows too, as is needed when a code loses its sign.
    cells.SetCell(P::ForeColor, 1, M::kDescriptionCol, 4, M::kDescriptionCol, kBlue);
    marks.AdditionAndIngredientColours(items, items.RowCount());
    EXPECT_EQ(Fore(1, M::kDescriptionCol), kBlack);
    EXPECT_EQ(Fore(2, M::kDescriptionCol), 38400); // 256 * 150
    EXPECT_EQ(Fore(3, M::kDescriptionCol), 100);
    EXPECT_EQ(Fore(4, M::kDescriptionCol), kBlack);
    EXPECT_EQ(items.Text(2, M::kDescriptionCol), QStringLiteral("+ jam")) << "no text changes";
}

TEST_F(FoodItemsCellMarksTest, TheFoodCellsPictureGoesAndARowOutsideTheGridIsLeftAlone)
{
    cells.SetCell(P::Picture, 2, M::kFoodCol, 2, M::kFoodCol, QStringLiteral("list"));
    marks.ClearFoodPicture(2);
    EXPECT_FALSE(cells.Cell(P::Picture, 2, M::kFoodCol).isValid());
    // One row below the first and one past the last, since the last valid row is Rows() - 1. The
    // count of 12 afterwards shows that neither call made the grid grow.
    marks.ClearFoodPicture(-1);
    marks.ClearFoodPicture(cells.Rows());
    EXPECT_EQ(cells.Rows(), 12);
}

}  // namespace FoodItemsCellMarksTestCases
