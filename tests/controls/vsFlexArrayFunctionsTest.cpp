/*
 * Checks the helpers that move the cursor, select ranges, style a grid and switch its editing, all
 * run on a GridModel without a window. Each test puts the grid into a known state, calls a helper
 * and reads the result back from the grid. Row 0 is the header and column 0 the fixed column, so
 * cell moves normally stay within rows and columns from 1 up. Fatal errors surface as a
 * ProcessEnded exception and leave a signature in WER, and 16-bit overflows are read through
 * ErrorOf.
 */
#include "controls/vsFlexArrayFunctions.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "platform/GridModel.h"
#include "support/RecordingLauncher.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using GlobalX::RGB;
namespace fa = vsFlexArrayFunctions;

namespace {

// Five columns and four rows give data cells from (1, 1) to (3, 4), the limits that the expected
// positions rely on. The runtime is reset before and after each test, because the WER state is
// global and a fatal error in one test would otherwise show in the next.
class vsFlexArrayFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        grid.SetCols(5);
        grid.SetRows(4);
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    std::pair<int32_t, int32_t> Cursor() const { return {grid.Row(), grid.Col()}; }

    TestSupport::RecordingLauncher launcher;
    GridModel grid;
};

}  // namespace

TEST_F(vsFlexArrayFunctionsTest, NextAndPreviousCellWrapAtTheEdges)
{
    using Move = void (*)(GridModel&);
    struct Case {
        const char* why;
        Move move;
        std::pair<int32_t, int32_t> from;
        std::pair<int32_t, int32_t> to;
    };
    // Wrapping stops at the ends of the grid. Next goes from (2, 4) to (3, 1), but from (3, 4) it
    // returns to (3, 1) in the same row. Previous from (1, 1) likewise ends on (1, 4) and not in
    // the header. From row 0 both moves only step to row 1 and keep the column.
    const Case cases[] = {
        {"next within the row", fa::MoveNextCell, {2, 1}, {2, 2}},
        {"next wraps to the next row", fa::MoveNextCell, {2, 4}, {3, 1}},
        {"next on the last cell of the last row: its first column", fa::MoveNextCell, {3, 4}, {3, 1}},
        {"next from the header row: row 1, same column", fa::MoveNextCell, {0, 3}, {1, 3}},
        {"previous within the row", fa::MovePrevCell, {2, 3}, {2, 2}},
        {"previous wraps to the row above", fa::MovePrevCell, {2, 1}, {1, 4}},
        {"previous on the first data cell of row 1: its last column", fa::MovePrevCell, {1, 1}, {1, 4}},
        {"previous from the header row: row 1, same column", fa::MovePrevCell, {0, 2}, {1, 2}},
        {"down", fa::MoveDown, {1, 2}, {2, 2}},
        {"down on the last row", fa::MoveDown, {3, 2}, {3, 2}},
    };
    for (const Case& c : cases) {
        // Start and end of the selection are the same cell, which places the cursor there and
        // drops whatever the case before left selected.
        grid.Select(c.from.first, c.from.second, c.from.first, c.from.second);
        c.move(grid);
        EXPECT_EQ(Cursor(), c.to) << c.why;
    }
}

TEST_F(vsFlexArrayFunctionsTest, AGridOfOneRowKeepsItsCursor)
{
    // Only the header row is left, so there is no data row to move to and the three moves must
    // leave (0, 2) alone.
    grid.SetRows(1);
    grid.Select(0, 2, 0, 2);
    for (auto move : {fa::MoveNextCell, fa::MovePrevCell, fa::MoveDown}) {
        move(grid);
        EXPECT_EQ(Cursor(), std::make_pair(0, 2));
    }
}

TEST_F(vsFlexArrayFunctionsTest, ColumnsWithoutWidthOrHiddenAreSkippedBothWays)
{
    // There are two ways for a column to be invisible, and both must be skipped: column 2 has no
    // width, while column 3 is hidden but keeps its width. From 1 the next visible column is
    // therefore 4, and from 4 the previous one is 1.
    grid.SetColWidth(2, 0);
    grid.SetColHidden(3, true);
    EXPECT_EQ(fa::NextVisibleCol(grid, 1), 4);
    // A hidden column that keeps its width is skipped moving left as well.
    EXPECT_EQ(fa::PrevVisibleCol(grid, 4), 1);
    grid.Select(2, 4, 2, 4);
    fa::MovePrevCell(grid);
    EXPECT_EQ(Cursor(), std::make_pair(2, 1));
    fa::MoveNextCell(grid);
    EXPECT_EQ(Cursor(), std::make_pair(2, 4));

    // The search to the right never answers the fixed column: a start of -1 gives column 1, just
    // as a start of 0 does.
    EXPECT_EQ(fa::NextVisibleCol(grid, -1), 1);
    EXPECT_EQ(fa::NextVisibleCol(grid, -1), fa::NextVisibleCol(grid, 0));
    EXPECT_EQ(fa::FirstVisibleCol(grid), 1);
    fa::MoveToCol(grid, 2);
    EXPECT_EQ(grid.Col(), 4);
}

TEST_F(vsFlexArrayFunctionsTest, EveryDataColumnWithoutWidth)
{
    for (int32_t col = 1; col < grid.Cols(); ++col)
        grid.SetColWidth(col, 0);
    grid.Select(1, 2, 1, 2);
    fa::MoveNextCell(grid);
    // No data column can be shown, so the move from (1, 2) finds nothing to its right, goes on to
    // row 2 and falls back to column 0. The move back finds nothing either and stays there.
    EXPECT_EQ(Cursor(), std::make_pair(2, 0));
    fa::MovePrevCell(grid);
    EXPECT_EQ(Cursor(), std::make_pair(2, 0));
    fa::MoveToCol(grid, 3);
    EXPECT_EQ(grid.Col(), 0);
}

TEST_F(vsFlexArrayFunctionsTest, ColumnSearchesBringTheCurrentCellIntoView)
{
    std::vector<std::pair<int32_t, int32_t>> shown;
    grid.OnShowCell = [&](int32_t row, int32_t col) { shown.emplace_back(row, col); };
    grid.Select(2, 1, 2, 1);
    fa::MoveNextCell(grid);
    // The cell shown is (2, 1), where the cursor stood before the move, and not the target (2, 2).
    // It is reported once.
    EXPECT_EQ(shown, (std::vector<std::pair<int32_t, int32_t>>{{2, 1}}));
    // Column numbers are held to 16 bits: one step right of 32767 or one step left of -32768
    // leaves the range and raises Overflow instead of wrapping round.
    EXPECT_EQ(TestSupport::ErrorOf([&] { fa::NextVisibleCol(grid, 32767); }), ErrNo::Overflow);
    EXPECT_EQ(TestSupport::ErrorOf([&] { fa::PrevVisibleCol(grid, -32768); }), ErrNo::Overflow);
}

TEST_F(vsFlexArrayFunctionsTest, RangesAreSelectedWithinTheGrid)
{
    grid.SetRows(10);
    fa::SelectRange(grid, 2, 1, 5, 3);
    EXPECT_EQ(Cursor(), std::make_pair(2, 1));
    EXPECT_EQ(grid.RowSel(), 5);
    EXPECT_EQ(grid.ColSel(), 3);
    EXPECT_FALSE(fa::IsSingleCellSelected(grid));
    fa::SelectRange(grid, 4, 2, 4, 2);
    EXPECT_TRUE(fa::IsSingleCellSelected(grid));

    // Row 12 does not exist in a grid of 10 rows. The signature ends in the bad row and the row
    // count, 12-10, and the cursor is still at (4, 2), so the range is checked before anything is
    // selected.
    EXPECT_THROW(fa::SelectRange(grid, 1, 1, 12, 1), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("A-FA8723827236-12-10"))) << WER::Signature().toStdString();
    EXPECT_EQ(Cursor(), std::make_pair(4, 2));
}

TEST_F(vsFlexArrayFunctionsTest, AGridWithoutRowsOrColumnsSelectsNothing)
{
    for (auto empty : {std::make_pair(0, 5), std::make_pair(4, 0)}) {
        TestSupport::ResetRuntime();
        grid.SetRows(empty.first);
        grid.SetCols(empty.second);
        // These positions lie outside any of the grids, yet an empty grid must ignore the request
        // and raise no assertion, so the test for emptiness comes before the range check.
        fa::SelectRange(grid, 12, 3, -1, 40);
        EXPECT_FALSE(WER::AssertionFailed());
        EXPECT_FALSE(WER::Terminating());
    }
}

TEST_F(vsFlexArrayFunctionsTest, TheCommonLook)
{
    grid.SetColHidden(0, true);
    grid.SetBackColorAlternate(RGB(1, 1, 1));
    // Passing true shows column 0 again and gives it a width of 255. The alternate colour was set
    // beforehand and must survive the styling.
    fa::ApplyGridStyle(grid, 0, true);
    EXPECT_FALSE(grid.ColHidden(0));
    EXPECT_EQ(grid.ColWidth(0), 255);
    EXPECT_EQ(grid.Appearance(), 0);
    EXPECT_EQ(grid.BorderStyle(), 0);
    EXPECT_EQ(grid.BackColorBkg(), RGB(245, 245, 245));
    EXPECT_EQ(grid.GridLines(), 1);
    EXPECT_EQ(grid.GridLineWidth(), 1);
    EXPECT_EQ(grid.GridLinesFixed(), 2);
    EXPECT_EQ(grid.BackColorFixed(), RGB(240, 240, 250));
    EXPECT_EQ(grid.BackColorAlternate(), RGB(1, 1, 1));

    GridModel other;
    other.SetCols(2);
    other.SetGridLinesFixed(0);
    // Passing false hides column 0. No alternate colour was set on this grid, so it gets the
    // default one. Preset 3 leaves the fixed lines and the fixed colour as they were.
    fa::ApplyGridStyle(other, 3, false);
    EXPECT_TRUE(other.ColHidden(0));
    EXPECT_EQ(other.BackColorAlternate(), RGB(247, 247, 255));
    EXPECT_EQ(other.GridLines(), 8);
    EXPECT_EQ(other.GridLinesFixed(), 0);
    EXPECT_EQ(other.BackColorFixed(), GridModel::kNoColour);
}

TEST_F(vsFlexArrayFunctionsTest, AnUnknownPresetIsFatalAfterTheCommonSettings)
{
    EXPECT_THROW(fa::ApplyGridStyle(grid, 4, false), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("F-FIA989812898"))) << WER::Signature().toStdString();
    // The background is already set when the preset is refused, so a caller that survives the
    // error holds a partly styled grid.
    EXPECT_EQ(grid.BackColorBkg(), RGB(245, 245, 245));
}

TEST_F(vsFlexArrayFunctionsTest, EditingIsWrittenOnlyWhenItChanges)
{
    int writes = 0;
    // The callback counts the writes that reach the grid, which shows that a repeated SetEditable
    // leaves it untouched.
    grid.OnLookChanged = [&] { ++writes; };
    fa::SetEditable(grid, true);
    EXPECT_EQ(grid.Editable(), 2);
    EXPECT_EQ(writes, 1);
    fa::SetEditable(grid, true);
    EXPECT_EQ(writes, 1);
    fa::SetEditable(grid, false);
    EXPECT_EQ(grid.Editable(), 0);
    EXPECT_EQ(writes, 2);

    const std::pair<int32_t, bool> cases[] = {{0, false}, {1, true}, {2, true}};
    for (const auto& [editable, expected] : cases) {
        grid.SetEditable(editable);
        EXPECT_EQ(fa::IsEditable(grid), expected) << editable;
    }
    // Mode 1 counts as editable, yet SetEditable still writes 2. The comparison is with the exact
    // stored value and not with the answer of IsEditable.
    grid.SetEditable(1);
    writes = 0;
    fa::SetEditable(grid, true);
    EXPECT_EQ(grid.Editable(), 2);
    EXPECT_EQ(writes, 1);
}

TEST_F(vsFlexArrayFunctionsTest, RowTextAndSixteenBitConversion)
{
    grid.SetTextMatrix(2, 0, QStringLiteral("a"));
    grid.SetTextMatrix(2, 4, QStringLiteral("e"));
    // Empty cells keep their place: five columns always give four tabs, here with three empty
    // cells between "a" and "e".
    EXPECT_EQ(fa::RowText(grid, 2), QStringLiteral("a\t\t\t\te"));
    const std::pair<int32_t, int16_t> cases[] = {{0, 0}, {-32768, -32768}, {32767, 32767}};
    for (const auto& [value, integer] : cases)
        EXPECT_EQ(fa::LongToInteger(value), integer);
    // 32768 and -32769 are the first values beyond each end of the 16-bit range, and they raise an
    // error instead of being cut off.
    EXPECT_EQ(TestSupport::ErrorOf([] { fa::LongToInteger(32768); }), ErrNo::Overflow);
    EXPECT_EQ(TestSupport::ErrorOf([] { fa::LongToInteger(-32769); }), ErrNo::Overflow);
}
