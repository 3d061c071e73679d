/*
 * Drives the grid's model without a widget: cells, formats, row data, selection, sorting, outline
 * and merging, all through direct calls. Each test builds its own GridModel, sizes it, fills it
 * and reads the result back, so the tests share no state. In many of them a cell's text names the
 * place where it was first written, and a row that moves can be followed by its text. Callbacks
 * set as members of the grid let a test watch a change or refuse it before it happens. Rows and
 * columns count from 0, and an index outside the grid raises kInvalidIndex.
 */
#include "core/GlobalX.h"
#include "platform/GridModel.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using Prop = GridModel::CellProperty;

namespace {

// A grid of rows x cols whose cells read "r<row>c<col>".
void Fill(GridModel& grid, int32_t rows, int32_t cols)
{
    // The size is set first, since the cells have to exist before the loop can write them.
    grid.SetCols(cols);
    grid.SetRows(rows);
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < cols; ++c)
            grid.SetTextMatrix(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
    }
}

// Row 0 is included. Tests that treat it as a header drop it with mid(1).
QStringList Column(const GridModel& grid, int32_t col)
{
    QStringList texts;
    for (int32_t r = 0; r < grid.Rows(); ++r)
        texts << grid.TextMatrix(r, col);
    return texts;
}

}  // namespace

TEST(GridModelTest, ClipFillsFromTheCursorAndReadsTheSelectionBack)
{
    GridModel grid;
    Fill(grid, 5, 5);
    // The arguments are the row and column of the cursor, then the row and column of the other end
    // of the selection.
    grid.Select(1, 2, 1, 2);
    // A tab parts the cells and a carriage return the rows. With one cell selected the text runs
    // on beyond it, here over a block of two by two; a larger selection limits it, as a later test
    // shows.
    grid.SetClip(QStringLiteral("a\tb\rc\td"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("a"));
    EXPECT_EQ(grid.TextMatrix(1, 3), QStringLiteral("b"));
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("c"));
    EXPECT_EQ(grid.TextMatrix(2, 3), QStringLiteral("d"));
    EXPECT_EQ(grid.TextMatrix(1, 4), QStringLiteral("r1c4"));
    grid.Select(1, 2, 2, 3);
    EXPECT_EQ(grid.Clip(), QStringLiteral("a\tb\rc\td"));
    // Reading the Text property over a range gives the same block as Clip, without touching the
    // selection.
    EXPECT_EQ(grid.Cell(Prop::Text, 1, 2, 2, 3).toString(), QStringLiteral("a\tb\rc\td"));

    // Text past the grid's edges is dropped.
    grid.Select(4, 4, 4, 4);
    // The cursor is in the last cell. "y" would go to column 5 and "z" to row 5, and neither
    // exists; they are dropped without an error.
    grid.SetClip(QStringLiteral("x\ty\rz"));
    EXPECT_EQ(grid.TextMatrix(4, 4), QStringLiteral("x"));
}

TEST(GridModelTest, AnInsertedRowMovesTheRowsBelowWithAllTheyCarry)
{
    GridModel grid;
    Fill(grid, 8, 3);
    const int32_t red = GlobalX::RGB(200, 0, 0);
    grid.SetCell(Prop::FontBold, 5, 0, 5, 2, true);
    // An end of -1, -1 means the one cell named before it. The checks on column 2 below show that
    // its neighbour stays as it was.
    grid.SetCell(Prop::FontStrikethru, 5, 1, -1, -1, true);
    grid.SetCell(Prop::ForeColor, 6, 1, -1, -1, red);
    grid.SetCell(Prop::BackColor, 5, 2, -1, -1, red);
    grid.SetRowData(5, 55);
    grid.SetRowData(7, 77);
    grid.SetRowOutlineLevel(6, 2);
    grid.SetIsSubtotal(6, true);

    // Old row 5 moves to 6, 6 to 7 and 7 to 8. The new row must start bare, with no format, row
    // data or outline level taken from the row that stood there.
    grid.AddItem(QString(), 5);
    ASSERT_EQ(grid.Rows(), 9);
    EXPECT_EQ(grid.TextMatrix(5, 1), QString());
    EXPECT_FALSE(grid.Cell(Prop::FontBold, 5, 0).toBool());
    EXPECT_FALSE(grid.RowData(5).isValid());
    EXPECT_EQ(grid.RowOutlineLevel(5), 0);
    EXPECT_EQ(grid.TextMatrix(6, 1), QStringLiteral("r5c1"));
    EXPECT_TRUE(grid.Cell(Prop::FontBold, 6, 2).toBool());
    EXPECT_FALSE(grid.Cell(Prop::FontStrikethru, 5, 1).toBool());
    EXPECT_TRUE(grid.Cell(Prop::FontStrikethru, 6, 1).toBool());
    EXPECT_FALSE(grid.Cell(Prop::FontStrikethru, 6, 2).toBool());
    EXPECT_EQ(grid.Cell(Prop::BackColor, 6, 2).toInt(), red);
    EXPECT_EQ(grid.RowData(6).toInt(), 55);
    EXPECT_EQ(grid.Cell(Prop::ForeColor, 7, 1).toInt(), red);
    EXPECT_EQ(grid.RowOutlineLevel(7), 2);
    EXPECT_TRUE(grid.IsSubtotal(7));
    EXPECT_EQ(grid.RowData(8).toInt(), 77);
    EXPECT_EQ(grid.TextMatrix(4, 0), QStringLiteral("r4c0"));

    // Without a row number the item goes to the end, here row 9. The fourth text has no column in
    // a grid of three and is dropped.
    grid.AddItem(QStringLiteral("a\tb\tc\td"));
    EXPECT_EQ(grid.TextMatrix(9, 0), QStringLiteral("a"));
    EXPECT_EQ(grid.TextMatrix(9, 2), QStringLiteral("c"));
    // Takes the inserted row out again, so the row with the data 55 is back at its first place.
    grid.RemoveItem(5);
    EXPECT_EQ(grid.RowData(5).toInt(), 55);
    // Removing a row that is not there raises an error, unlike pasted text that runs past the
    // edge.
    EXPECT_EQ(TestSupport::ErrorOf([&] { grid.RemoveItem(20); }), GridModel::kInvalidIndex);
    EXPECT_EQ(TestSupport::ErrorOf([&] { grid.TextMatrix(0, 3); }), GridModel::kInvalidIndex);
}

// Rows another model has put in a new order: the texts, formats and row
// data move with their rows, the rows outside the range stay.
TEST(GridModelTest, RowsReorderedFromOutsideTakeTheirLooksWithThem)
{
    GridModel grid;
    grid.SetCols(2);
    grid.SetRows(1);
    // The tab at the start leaves column 0 empty and puts the name into column 1. Row 0 stays as
    // the header, so the names begin at row 1.
    for (const char* name : {"pear", "apple", "fig", "kiwi"})
        grid.AddItem(QStringLiteral("\t") + QString::fromLatin1(name));
    // Each row remembers its first number, which tells later where it came from.
    for (int32_t r = 1; r < grid.Rows(); ++r)
        grid.SetRowData(r, r);
    grid.SetCell(GridModel::CellProperty::FontBold, 2, 1, 2, 1, true);
    // The list holds old row numbers, and its first entry lands in row 2. Row 2 takes kiwi from 4,
    // row 3 takes apple from 2 and row 4 takes fig from 3; the bold of apple moves to row 3.
    grid.ReorderRows(2, {4, 2, 3});
    EXPECT_EQ(Column(grid, 1).mid(1), (QStringList{"pear", "kiwi", "apple", "fig"}));
    EXPECT_EQ(grid.RowData(2).toInt(), 4);
    EXPECT_TRUE(grid.Cell(GridModel::CellProperty::FontBold, 3, 1).toBool());
    EXPECT_FALSE(grid.Cell(GridModel::CellProperty::FontBold, 2, 1).toBool());
    // Three rows from row 3 on would need a row 5, but the last is 4.
    EXPECT_EQ(TestSupport::ErrorOf([&] { grid.ReorderRows(3, {3, 4, 5}); }), GridModel::kInvalidIndex);
}

TEST(GridModelTest, SortingKeepsEqualRowsInTheirOrder)
{
    GridModel grid;
    grid.SetCols(2);
    grid.SetRows(1);
    for (const char* name : {"pear", "apple", "Fig", "apple", "banana"})
        grid.AddItem(QStringLiteral("\t") + QString::fromLatin1(name));
    for (int32_t r = 1; r < grid.Rows(); ++r)
        grid.SetRowData(r, r);
    // The cursor stands in the column of names, which is the one sorted by. One selected cell is
    // enough for the rows below the header to be sorted.
    grid.Select(1, 1, 1, 1);

    int asked = 0;
    // Calls every pair equal, so any change of order would come from the sort itself.
    grid.Compare = [&](int32_t, int32_t, int32_t& cmp) {
        ++asked;
        cmp = 0;
    };
    grid.Sort(GridModel::SortOrder::Custom);
    EXPECT_GT(asked, 0);
    EXPECT_EQ(Column(grid, 1).mid(1), (QStringList{"pear", "apple", "Fig", "apple", "banana"}));

    grid.Sort(GridModel::SortOrder::Ascending);
    // "Fig" stands between banana and pear because case is ignored; by character code its capital
    // would put it first.
    EXPECT_EQ(Column(grid, 1).mid(1), (QStringList{"apple", "apple", "banana", "Fig", "pear"}));
    // The two apples were rows 2 and 4 and keep that order.
    EXPECT_EQ(grid.RowData(1).toInt(), 2);
    EXPECT_EQ(grid.RowData(2).toInt(), 4);

    // Custom: the longer name first, by row number asked of the grid.
    grid.Compare = [&](int32_t a, int32_t b, int32_t& cmp) {
        // A negative result puts row a first. For banana against Fig it is 3 - 6 = -3, so the
        // longer name leads. The callback gets row numbers and reads the texts from the grid, so
        // the rows must not move before the comparing is done.
        cmp = static_cast<int32_t>(grid.TextMatrix(b, 1).size() - grid.TextMatrix(a, 1).size());
    };
    grid.Sort(GridModel::SortOrder::Custom);
    EXPECT_EQ(Column(grid, 1).mid(1), (QStringList{"banana", "apple", "apple", "pear", "Fig"}));
    // Every sort starts from the order the last one left, but this result does not show it, since
    // the two apples look alike.
    grid.Sort(GridModel::SortOrder::Descending);
    EXPECT_EQ(Column(grid, 1).mid(1), (QStringList{"pear", "Fig", "banana", "apple", "apple"}));
}

TEST(GridModelTest, WidthsAreTwipsAndHidingKeepsThem)
{
    GridModel grid;
    Fill(grid, 3, 4);
    // Fifteen twips make a pixel in these checks: 1440 give 96, and the row height of 300 below
    // gives 20.
    grid.SetColWidth(2, 1440);
    EXPECT_EQ(grid.ColPixelWidth(2), 96);
    grid.SetColHidden(2, true);
    // A hidden column measures 0 pixels but keeps its width in twips, so showing it again needs no
    // other store.
    EXPECT_EQ(grid.ColPixelWidth(2), 0);
    EXPECT_EQ(grid.ColWidth(2), 1440);
    grid.SetColHidden(2, false);
    EXPECT_EQ(grid.ColPixelWidth(2), 96);
    EXPECT_EQ(grid.ColWidth(2), 1440);
    // A width of -1 asks for the default, and reading it back gives the default's value and not
    // -1.
    grid.SetColWidth(2, -1);
    EXPECT_EQ(grid.ColWidth(2), GridModel::kDefaultColWidth);

    grid.SetRowHeight(1, 300);
    EXPECT_EQ(grid.RowPixelHeight(1), 20);
    grid.SetRowHidden(1, true);
    EXPECT_EQ(grid.RowPixelHeight(1), 0);
    EXPECT_EQ(grid.RowHeight(1), 300);
}

TEST(GridModelTest, ACancelledCursorMoveLeavesRowAndCol)
{
    GridModel grid;
    Fill(grid, 6, 6);
    grid.Select(2, 3, 2, 3);
    std::vector<std::string> heard;
    bool refuse = true;
    // The callback runs before the move and receives both the old and the new place. Setting
    // cancel to true stops the move.
    grid.BeforeRowColChange = [&](int32_t oldRow, int32_t oldCol, int32_t newRow, int32_t newCol, bool& cancel) {
        heard.push_back(QStringLiteral("before %1,%2>%3,%4").arg(oldRow).arg(oldCol).arg(newRow).arg(newCol)
                            .toStdString());
        cancel = refuse;
    };
    grid.RowColChange = [&] { heard.push_back("after"); };
    grid.SelChange = [&] { heard.push_back("sel"); };
    grid.SetRow(4);
    grid.SetCol(1);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 3);
    // The second entry still starts from 2,3, which shows that the first refusal left the cursor
    // alone. Neither "after" nor "sel" is heard for a refused move.
    EXPECT_EQ(heard, (std::vector<std::string>{"before 2,3>4,3", "before 2,3>2,1"}));

    refuse = false;
    heard.clear();
    // A move by SetRow takes the end of the selection along, so RowSel is 4 as well and the
    // selection is one cell.
    grid.SetRow(4);
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.RowSel(), 4);
    EXPECT_EQ(heard, (std::vector<std::string>{"before 2,3>4,3", "after", "sel"}));
    // Setting the end column widens the selection and leaves the cursor where it is.
    grid.SetColSel(5);
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.ColSel(), 5);

    // A refused selection change keeps the cursor where it was as well.
    grid.BeforeSelChange = [&](int32_t, int32_t, int32_t, int32_t, bool& cancel) { cancel = true; };
    // The cursor's own callback now allows the move, so it is the selection's refusal that stops
    // it. Had the cursor moved before that question was asked, Row and Col would read 1, 1 here.
    grid.Select(1, 1, 2, 2);
    EXPECT_EQ((std::vector<int32_t>{grid.Row(), grid.Col(), grid.RowSel(), grid.ColSel()}),
              (std::vector<int32_t>{4, 3, 4, 5}));
    // With six rows the last is 5, so 6 is the first number refused.
    EXPECT_EQ(TestSupport::ErrorOf([&] { grid.SetRow(6); }), GridModel::kInvalidIndex);
}

TEST(GridModelTest, CollapsingADayHidesItsMealsAndFoodsUntilTheNextDay)
{
    // Day (level 1) > meal (level 2) > foods.
    GridModel grid;
    Fill(grid, 10, 2);
    // Rows 1 and 7 are days and rows 2, 5 and 8 are meals. The rows left over (3, 4, 6 and 9) are
    // foods, which need no level of their own.
    const struct {
        int32_t row;
        int16_t level;
    } nodes[] = {{1, 1}, {2, 2}, {5, 2}, {7, 1}, {8, 2}};
    for (const auto& node : nodes) {
        grid.SetIsSubtotal(node.row, true);
        grid.SetRowOutlineLevel(node.row, node.level);
    }
    // A height that is not the default, to see at the end that hiding and showing the row has kept
    // it: 450 twips are 30 pixels.
    grid.SetRowHeight(3, 450);

    const auto hidden = [&] {
        std::vector<int32_t> rows;
        for (int32_t r = 0; r < grid.Rows(); ++r) {
            if (grid.RowHidden(r))
                rows.push_back(r);
        }
        return rows;
    };
    // The meal closes over its foods in rows 3 and 4, up to the next node in row 5.
    grid.SetIsCollapsed(2, GridModel::Collapsed);
    EXPECT_EQ(hidden(), (std::vector<int32_t>{3, 4}));
    // The day closes over everything down to the next node of its own level, row 7, including the
    // meal already closed.
    grid.SetIsCollapsed(1, GridModel::Collapsed);
    EXPECT_EQ(hidden(), (std::vector<int32_t>{2, 3, 4, 5, 6}));
    // Opening the day brings its meals back, but the meal in row 2 was closed by itself and stays
    // so. A node's state must therefore outlive the closing of the node above it.
    grid.SetIsCollapsed(1, GridModel::Expanded);
    EXPECT_EQ(hidden(), (std::vector<int32_t>{3, 4}));
    grid.SetIsCollapsed(2, GridModel::Expanded);
    EXPECT_TRUE(hidden().empty());
    EXPECT_EQ(grid.RowPixelHeight(3), 30);

    bool cancel = true;
    // Set only now, because its checks expect row 7 and would fail on the calls above.
    grid.BeforeCollapse = [&](int32_t row, int16_t state, bool& refuse) {
        EXPECT_EQ(row, 7);
        EXPECT_EQ(state, GridModel::Collapsed);
        refuse = cancel;
    };
    // Refused by the callback, so no row may be hidden.
    grid.SetIsCollapsed(7, GridModel::Collapsed);
    EXPECT_TRUE(hidden().empty());
    cancel = false;
    grid.SetIsCollapsed(7, GridModel::Collapsed);
    // No further day follows, so the last day closes down to the end of the grid.
    EXPECT_EQ(hidden(), (std::vector<int32_t>{8, 9}));
    EXPECT_EQ(grid.IsCollapsed(7), GridModel::Collapsed);
}

TEST(GridModelTest, ShrinkingKeepsTheCursorInsideAndShowCellAsksTheWidget)
{
    GridModel grid;
    Fill(grid, 10, 5);
    grid.Select(8, 4, 9, 4);
    // The cursor at row 8, column 4 and the selection's end at row 9 all lie outside the smaller
    // grid. They are moved to its last row and column, 2 and 1, or the next read at the cursor
    // would name a missing cell.
    grid.SetRows(3);
    grid.SetCols(2);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.RowSel(), 2);
    // Starts with a place no cell has, so a call that never came cannot pass for the right one.
    std::pair<int32_t, int32_t> shown{-1, -1};
    // The model knows nothing of scrolling; it hands the row and column to whoever has set this
    // callback.
    grid.OnShowCell = [&](int32_t row, int32_t col) { shown = {row, col}; };
    grid.ShowCell(1, 1);
    EXPECT_EQ(shown, std::make_pair(1, 1));
    // With no rows there is no cell under the cursor, and Clip gives an empty text and not an
    // error.
    grid.SetRows(0);
    EXPECT_EQ(grid.Clip(), QString());
}

TEST(GridModelTest, TheCursorCellsTextAndClearingEverything)
{
    GridModel grid;
    Fill(grid, 4, 3);
    grid.Select(0, 2, 0, 2);
    EXPECT_EQ(grid.Text(), QStringLiteral("r0c2"));
    grid.SetText(QStringLiteral("Renamed"));
    EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("Renamed"));

    grid.SetCell(Prop::FontBold, 1, 1, 2, 2, true);
    // The Data property belongs to a cell and goes with Clear, while the row data set below
    // belongs to the row and stays.
    grid.SetCell(Prop::Data, 3, 1, -1, -1, 42);
    grid.SetRowData(2, 7);
    grid.SetColWidth(1, 1440);
    // Empties the texts, formats and cell data. The row data, the column width and the number of
    // rows remain, so a grid can be refilled without being set up again.
    grid.Clear();
    for (int32_t r = 0; r < 4; ++r) {
        for (int32_t c = 0; c < 3; ++c) {
            EXPECT_EQ(grid.TextMatrix(r, c), QString()) << r << "," << c;
            EXPECT_FALSE(grid.HasFormat(r, c)) << r << "," << c;
        }
    }
    EXPECT_FALSE(grid.Cell(Prop::Data, 3, 1).isValid());
    EXPECT_EQ(grid.RowData(2).toInt(), 7);
    EXPECT_EQ(grid.ColWidth(1), 1440);
    EXPECT_EQ(grid.Rows(), 4);
}

TEST(GridModelTest, OutlineShowsTheNodesDownToALevel)
{
    // Day (level 1) > meal (level 2) > foods.
    GridModel grid;
    Fill(grid, 8, 2);
    // Rows 1 and 6 are days, and rows 2 and 4 are meals. Row 7 is a food directly under its day,
    // with no meal between.
    for (const auto& [row, level] : {std::pair<int32_t, int16_t>{1, 1}, {2, 2}, {4, 2}, {6, 1}}) {
        grid.SetIsSubtotal(row, true);
        grid.SetRowOutlineLevel(row, level);
    }
    int asked = 0;
    // Counts the questions asked. Outline must close and open nodes without asking, so the count
    // is still 0 at the end.
    grid.BeforeCollapse = [&](int32_t, int16_t, bool&) { ++asked; };
    const auto hidden = [&] {
        std::vector<int32_t> rows;
        for (int32_t r = 0; r < grid.Rows(); ++r) {
            if (grid.RowHidden(r))
                rows.push_back(r);
        }
        return rows;
    };
    // At level 2 row 7 is shown, because the day above it is open; rows 3 and 5 are hidden,
    // because their meals are closed. Level 0 hides the same rows as level 1, for the days
    // themselves always remain.
    const struct {
        int16_t level;
        std::vector<int32_t> hidden;
    } cases[] = {
        {1, {2, 3, 4, 5, 7}},  // days only
        {2, {3, 5}},           // days and meals
        {-1, {}},              // everything
        {0, {2, 3, 4, 5, 7}},  // level 0: every node closed
    };
    // The cases run one after another on the same grid, so each call must set the open and closed
    // state of all nodes anew, whatever the last one left.
    for (const auto& c : cases) {
        grid.Outline(c.level);
        EXPECT_EQ(hidden(), c.hidden) << c.level;
    }
    EXPECT_EQ(asked, 0);
}

TEST(GridModelTest, EqualTextsMergeWhereTheSettingsAllow)
{
    //      c0   c1     c2       c3
    // r0   ""   Day    Meal     Meal
    // r1   1    Mon    Lunch    x
    // r2   1    Mon    Lunch    x
    // r3   3    Tue    Lunch    y
    GridModel grid;
    grid.SetCols(4);
    grid.SetRows(4);
    const char* texts[4][4] = {
        {"", "Day", "Meal", "Meal"},
        {"1", "Mon", "Lunch", "x"},
        {"1", "Mon", "Lunch", "x"},
        {"3", "Tue", "Lunch", "y"},
    };
    for (int32_t r = 0; r < 4; ++r) {
        for (int32_t c = 0; c < 4; ++c)
            grid.SetTextMatrix(r, c, QString::fromLatin1(texts[r][c]));
    }
    // Column 0 is left out on purpose: its two equal texts "1" must stay apart.
    for (int32_t c = 1; c < 4; ++c)
        grid.SetMergeCol(c, true);
    // Merging across is allowed in the header row alone.
    grid.SetMergeRow(0, true);
    using R = GridModel::Range;
    // A range reads first row, first column, last row, last column, and it is the same whichever
    // of its cells is asked for. Free merging joins Lunch over rows 1 to 3; with restricted
    // columns it stops at row 2, because the day to its left changes from Mon to Tue in row 3.
    const struct {
        const char* why;
        int32_t setting;
        int32_t row, col;
        R range;
    } cases[] = {
        {"never: the cell alone", GridModel::MergeNever, 1, 1, {1, 1, 1, 1}},
        {"free: equal days merge down", GridModel::MergeFree, 2, 1, {1, 1, 2, 1}},
        {"free: the meal merges down over a new day", GridModel::MergeFree, 1, 2, {1, 2, 3, 2}},
        {"free: equal headers merge across", GridModel::MergeFree, 0, 3, {0, 2, 0, 3}},
        {"free: a column without MergeCol keeps apart", GridModel::MergeFree, 1, 0, {1, 0, 1, 0}},
        {"restrict columns: the meal stops where the day does", GridModel::MergeRestrictColumns, 1, 2, {1, 2, 2, 2}},
        {"restrict columns: deeper still", GridModel::MergeRestrictColumns, 2, 3, {1, 3, 2, 3}},
        {"restrict all: the same down", GridModel::MergeRestrictAll, 3, 2, {3, 2, 3, 2}},
        {"fixed only: data cells keep apart", GridModel::MergeFixedOnly, 1, 1, {1, 1, 1, 1}},
        {"fixed only: the header merges", GridModel::MergeFixedOnly, 0, 2, {0, 2, 0, 3}},
        {"spill merges no equal texts", GridModel::MergeSpill, 1, 1, {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        grid.SetMergeCells(c.setting);
        EXPECT_EQ(grid.MergedRange(c.row, c.col), c.range) << c.why;
    }
    // The setting of the column is needed as well as that of the grid: without it Lunch stands
    // alone again.
    grid.SetMergeCol(2, false);
    grid.SetMergeCells(GridModel::MergeFree);
    EXPECT_EQ(grid.MergedRange(2, 2), (R{2, 2, 2, 2}));
}

TEST(GridModelTest, LongTextsSpillOverEmptyCellsOfTheirRow)
{
    // A day row: its name in column 1 may run over the empty 2 and 3, not 4.
    GridModel grid;
    grid.SetCols(6);
    grid.SetRows(3);
    grid.SetTextMatrix(1, 1, QStringLiteral("Monday 12 March"));
    grid.SetTextMatrix(1, 4, QStringLiteral("Note"));
    grid.SetTextMatrix(2, 1, QStringLiteral("Toast"));
    // Makes row 1 a node, which is what lets it spill under MergeOutline while row 2 does not.
    grid.SetIsSubtotal(1, true);
    grid.SetRowOutlineLevel(1, 1);
    // The limit is the last column the text may cover, so a limit equal to the cell's own column
    // means no spill. "Monday 12 March" stops at 3, before "Note" in 4; "Toast" has nothing to its
    // right and reaches the last column, 5.
    const struct {
        const char* why;
        int32_t setting;
        int32_t row, col;
        int32_t limit;
    } cases[] = {
        {"no merging: no spill", GridModel::MergeNever, 1, 1, 1},
        {"spill: up to the next text", GridModel::MergeSpill, 1, 1, 3},
        {"spill: to the last column", GridModel::MergeSpill, 1, 4, 5},
        {"spill: any row", GridModel::MergeSpill, 2, 1, 5},
        {"spill: an empty cell has nothing to spill", GridModel::MergeSpill, 1, 2, 2},
        {"outline: a subtotal row spills", GridModel::MergeOutline, 1, 1, 3},
        {"outline: other rows do not", GridModel::MergeOutline, 2, 1, 1},
        {"free merging does not spill", GridModel::MergeFree, 1, 1, 1},
    };
    for (const auto& c : cases) {
        grid.SetMergeCells(c.setting);
        EXPECT_EQ(grid.SpillLimit(c.row, c.col), c.limit) << c.why;
    }
}

TEST(GridModelTest, ClipOverARangeFillsOnlyTheRange)
{
    // As the food grid loads its rows: the header element and two rows, each
    // followed by CR, pasted from (0, 2) into the block down to row 2.
    GridModel grid;
    Fill(grid, 6, 5);
    grid.Select(0, 2, 2, 4);
    // The first row brings two texts for three columns, so the cell at 0,4 keeps its own. The
    // second brings four, and "y" is dropped at the edge of the range. In the third the empty text
    // before the tab clears its cell, so an empty element overwrites where a missing one does not.
    // The carriage return at the end starts no further row: row 3 is untouched.
    grid.SetClip(QStringLiteral("Day\tMeal\rMon\tLunch\tx\ty\r\tTea\r"));
    EXPECT_EQ(Column(grid, 2), (QStringList{"Day", "Mon", "", "r3c2", "r4c2", "r5c2"}));
    EXPECT_EQ(Column(grid, 3), (QStringList{"Meal", "Lunch", "Tea", "r3c3", "r4c3", "r5c3"}));
    EXPECT_EQ(Column(grid, 4), (QStringList{"r0c4", "x", "r2c4", "r3c4", "r4c4", "r5c4"}));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("r1c1"));

    // The whole grid read and written back in one block, as a snapshot does.
    grid.Select(0, 0, grid.Rows() - 1, grid.Cols() - 1);
    // The block now holds an empty cell too, so the copy shows that empty texts keep their place
    // on the way out and in.
    const QString block = grid.Clip();
    GridModel copy;
    copy.SetCols(grid.Cols());
    copy.SetRows(grid.Rows());
    copy.Select(0, 0, copy.Rows() - 1, copy.Cols() - 1);
    copy.SetClip(block);
    for (int32_t c = 0; c < grid.Cols(); ++c)
        EXPECT_EQ(Column(copy, c), Column(grid, c)) << c;
}

TEST(GridModelTest, TheTextBlockAndABlockOfInsertedRows)
{
    GridModel grid;
    Fill(grid, 4, 3);
    // The texts run row by row, so a cell's index is its row times the number of columns plus its
    // column: row 1, column 2 gives 1 * 3 + 2 = 5.
    const std::vector<QString> block = grid.TextBlock();
    // Asserted, because the next line reads an element by its index.
    ASSERT_EQ(block.size(), 12u);
    EXPECT_EQ(block[5], QStringLiteral("r1c2"));

    // Two empty rows go in before row 1, and the old rows 1 to 3 become 3 to 5.
    grid.InsertRows(1, 2);
    EXPECT_EQ(Column(grid, 0), (QStringList{"r0c0", "", "", "r1c0", "r2c0", "r3c0"}));

    // The block has twelve texts and the grid now eighteen cells. The first four rows are
    // overwritten, and rows 4 and 5 keep what they had, which is why r2c2 and r3c2 appear twice.
    grid.SetTextBlock(block);
    EXPECT_EQ(Column(grid, 2), (QStringList{"r0c2", "r1c2", "r2c2", "r3c2", "r2c2", "r3c2"}));
}

// What was worked out from the grid (the fitted column widths) stands while
// the revision stays: every text, format, layout and look change raises it,
// a cursor move does not.
TEST(GridModelTest, TheRevisionRisesWithWhatTheGridShowsAndNotWithTheCursor)
{
    GridModel grid;
    grid.SetCols(4);
    grid.SetRows(5);
    uint64_t seen = grid.Revision();
    // Compares with the revision last seen and then takes the new one as seen. Each call answers
    // for what happened since the call before, so it must be made once after every step.
    const auto rose = [&] {
        const bool up = grid.Revision() > seen;
        seen = grid.Revision();
        return up;
    };
    grid.Select(2, 1, 3, 2);
    // The cursor really moves here, from row 2 to row 1, and still the revision must stand.
    grid.SetRow(1);
    EXPECT_FALSE(rose()) << "the cursor and the selection";
    grid.SetTextMatrix(1, 1, QStringLiteral("Bread"));
    EXPECT_TRUE(rose()) << "a text";
    grid.SetCell(GridModel::CellProperty::FontBold, 1, 1, -1, -1, true);
    EXPECT_TRUE(rose()) << "a format";
    grid.SetColWidth(2, 1500);
    EXPECT_TRUE(rose()) << "a width";
    grid.SetColHidden(3, true);
    EXPECT_TRUE(rose()) << "a hidden column";
    grid.InsertRows(1, 2);
    EXPECT_TRUE(rose()) << "rows";
    grid.SetWordWrap(true);
    EXPECT_TRUE(rose()) << "a look setting";
    // Turning redraw off silences the widget but must not stop the counting, or widths worked out
    // earlier would be kept for a text that has changed.
    grid.SetRedraw(false);
    grid.SetTextMatrix(2, 1, QStringLiteral("Tea"));
    grid.SetRedraw(true);
    EXPECT_TRUE(rose()) << "a text written while the widget hears nothing";
    // Asking alone does not raise the revision, and turning redraw back on has left nothing to be
    // counted later.
    EXPECT_FALSE(rose()) << "nothing since";
}
