// The food-items columns fitted on a real grid view: the widest texts are
// measured in the view, and the widths and hidden flags the fitting works
// out land on the grid. The arithmetic itself is FoodItemsColumnFitTest's;
// here the figures are the view's own (its client width, its texts' widths).

#include "grid/window/FoodItemsColumnFit.h"

#include "grid/rows/FoodItemsModel.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace FoodItemsColumnFitterTestCases {

using M = FoodItemsModel;

class FoodItemsColumnFitterTest : public ::testing::Test {
protected:
    FoodItemsColumnFitterTest()
    {
        TestSupport::ResetRuntime();
        GridModel& g = grid();
        g.SetCols(M::kColumnCount);
        g.SetRows(4);
        // With these hidden the shown columns begin at Description, which is where ShownWidth
        // begins its sum.
        for (int32_t col = 0; col < M::kDescriptionCol; ++col)
            g.SetColHidden(col, true);
        // Widths in twips. The shown columns come to 1500 + 1500 + 1200 + 2000 + 750 = 6950, well
        // under a 900-pixel view (13500 at 15 twips to the pixel), so there is room for texts to
        // widen.
        for (const auto& [col, width] : {std::pair{M::kDescriptionCol, 1500}, {M::kFoodCol, 1500},
                                         {M::kQuantityCol, 1200}, {M::kFreqCol, 600}, {M::kNoteCol, 2000},
                                         {M::kNutrientCol, 750}})
            g.SetColWidth(col, width);
        // Hidden with a width of 600 still set, so a fitting that showed the column again would be
        // noticed.
        g.SetColHidden(M::kFreqCol, true);
        g.SetColHidden(M::kOldMeasureCol, true);
        // Longer than 1500 twips, a hundred pixels, can show, so the food column has a reason to
        // widen.
        g.SetTextMatrix(1, M::kFoodCol, QStringLiteral("Bread, wholemeal, toasted, with butter and jam"));
        g.SetTextMatrix(1, M::kNutrientCol, QStringLiteral("12345.67"));
        view.resize(900, 300);
        view.show();
    }
    GridModel& grid() { return view.Grid(); }
    // The shown columns' widths from Description to the nutrient column.
    int32_t ShownWidth()
    {
        int32_t sum = 0;
        // A hidden column keeps its width in the grid, so it has to be counted as 0 here or the
        // sum would not match the client width.
        for (int32_t col = M::kDescriptionCol; col <= M::kNutrientCol; ++col)
            sum += grid().ColHidden(col) ? 0 : grid().ColWidth(col);
        return sum;
    }

    GridView view;
    // Holds for each widened column the width it was given and the width it was fitted to. The
    // fitter takes it as an argument, since the fitters here are temporaries.
    FoodItemsColumnFit::FittedWidths fitted;
};

TEST_F(FoodItemsColumnFitterTest, TheNoteColumnFillsWhatTheTextsLeave)
{
    // The -1 says that no column has just been given its width, so the texts and the nutrient
    // column are free to widen.
    FoodItemsColumnFitter(grid(), view).FitWithNote(-1, fitted);
    TestSupport::SaveScreenshot(&view, QStringLiteral("FoodItemsColumnFitter"));
    EXPECT_GT(grid().ColWidth(M::kFoodCol), 1500) << "the food widened to its name";
    EXPECT_TRUE(fitted.contains(M::kFoodCol));
    EXPECT_EQ(fitted.value(M::kFoodCol).first, 1500) << "the width it was given is kept for the document";
    EXPECT_GE(grid().ColWidth(M::kNutrientCol), 750);
    // An exact match, since the Note is given what is left after the other columns.
    EXPECT_EQ(ShownWidth(), view.ClientWidth()) << "the Note column takes the rest";
    EXPECT_TRUE(grid().ColHidden(M::kFreqCol)) << "a hidden column is not the fitting's to show";
}

TEST_F(FoodItemsColumnFitterTest, ANutrientWidthJustGivenStays)
{
    grid().SetColWidth(M::kNutrientCol, 2400);
    // Naming the nutrient column keeps its 2400 twips as they are; the Note makes up the
    // difference, so the sum still meets the client width.
    FoodItemsColumnFitter(grid(), view).FitWithNote(M::kNutrientCol, fitted);
    EXPECT_EQ(grid().ColWidth(M::kNutrientCol), 2400);
    EXPECT_EQ(ShownWidth(), view.ClientWidth());
}

TEST_F(FoodItemsColumnFitterTest, WithoutTheNoteTheQuantityColumnFills)
{
    // The Note column is shown until this call, so the hidden flag checked next is the fitting's
    // own work. The Quantity column takes the Note's part as the one that fills.
    FoodItemsColumnFitter(grid(), view).FitWithoutNote(-1, fitted);
    EXPECT_TRUE(grid().ColHidden(M::kNoteCol));
    EXPECT_EQ(grid().ColWidth(M::kFoodCol), 1500) << "no text column widens";
    EXPECT_EQ(ShownWidth(), view.ClientWidth());
    // A new fitter reads its columns from the grid, so this shows that the flag and the widths
    // were written there and not just kept in the first fitter.
    const std::vector<FoodItemsColumnFit::Column> columns = FoodItemsColumnFitter(grid(), view).Columns();
    EXPECT_TRUE(columns.at(static_cast<size_t>(M::kNoteCol)).hidden);
    EXPECT_EQ(columns.at(static_cast<size_t>(M::kFoodCol)).width, 1500);
}

TEST_F(FoodItemsColumnFitterTest, FittingToContentsHoldsTheTextsToTheirLimitsAndWrapsNotesGivenRoom)
{
    // Row 2's food is longer than row 1's, long enough to pass the limit of 4320 twips, which is 3
    // inches of 1440.
    grid().SetTextMatrix(2, M::kFoodCol, QStringLiteral("Bread, wholemeal, toasted, with butter, honey, marmalade, "
                                                         "peanut butter and a generous spread of jam on top"));
    grid().SetTextMatrix(1, M::kQuantityCol, QStringLiteral("2 slices"));
    grid().SetTextMatrix(1, M::kNoteCol, QStringLiteral("toasted at home"));
    const struct {
        const char* what;
        int viewWidth;
        bool wraps;
    } cases[] = {
        {"a wide view leaves room for the notes", 1200, true},
        {"a narrow view leaves none", 300, false},
    };
    for (const auto& c : cases) {
        // Turned off before each case, or the narrow view would start with the wrapping left on by
        // the wide one.
        grid().SetWordWrap(false);
        // At 15 twips to the pixel, 1200 pixels are 18000 twips and 300 are 4500. The food's 4320
        // alone nearly fill the narrow view, so nothing is left for the notes.
        view.resize(c.viewWidth, 300);
        FoodItemsColumnFitter::FitToContents(grid(), view);
        EXPECT_EQ(grid().ColWidth(M::kFoodCol), 4320) << c.what << ": the longest food is held to three inches";
        EXPECT_LT(grid().ColWidth(M::kQuantityCol), 4320) << c.what << ": a short quantity needs less";
        EXPECT_GT(grid().ColWidth(M::kQuantityCol), grid().ColWidth(M::kDescriptionCol))
            << c.what << ": the quantity's text is wider than the empty description";
        EXPECT_EQ(grid().WordWrap(), c.wraps) << c.what;
    }
}

}  // namespace FoodItemsColumnFitterTestCases
