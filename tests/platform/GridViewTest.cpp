/*
 * Drives a Qt item view with mouse, key and focus events and compares its GridModel, the view's
 * own state and grabbed pictures with what is expected. Two numberings meet throughout: GridModel
 * counts the header row and the fixed column as 0, while the Qt model holds the data cells alone,
 * so grid cell (r, c) is index(r - 1, c - 1). Widths and heights set on the GridModel are in
 * twips, 15 to a pixel here, while the view answers in pixels. Owners hear of events through Qt
 * signals on the view and through callable members on the GridModel, and many of these carry a
 * cancel flag or a value the handler may change. Most tests start from the fixture's filled grid,
 * and a parameterized suite replays selection gestures on it.
 */
#include "core/GlobalX.h"
#include "platform/GridView.h"
#include "platform/Twips.h"
#include "support/RecordingLauncher.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>

namespace {

// Takes the button that changed and the buttons held afterwards separately, as Qt reports them: a
// press names the button in both, a move has NoButton but keeps the held one, and a release names
// the button while it is no longer held. Drags depend on the held set in the move.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    // The event carries the position twice, local to the widget and on the screen, and the two
    // must agree, so the second is mapped from the first.
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Gives each test a fresh 5 by 50 grid: header row 0, fixed column 0 and data rows 1 to 49. Tests
// that change texts, widths or outline levels need not undo it.
class GridViewTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the grid already exists when the runtime is reset and
    // is filled afterwards.
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        grid.resize(520, 360);
        GridModel& g = grid.Grid();
        g.SetCols(5);
        // Leaves the header row alone; the AddItem calls below append behind it, so that item r
        // lands on row r.
        g.SetRows(1);
        const QStringList headers{QStringLiteral(""), QStringLiteral("Food"), QStringLiteral("Quantity"),
                                  QStringLiteral("Energy"), QStringLiteral("Note")};
        for (int32_t col = 0; col < 5; ++col)
            g.SetTextMatrix(0, col, headers[col]);
        // 2400 twips are 160 pixels, a width the first test relies on.
        g.SetColWidth(1, 2400);
        // Tabs part the columns, starting at the fixed one: r = 7 gives "7", "Food 7", "70 g",
        // "49" and, after the last tab, an empty note.
        for (int32_t r = 1; r < 50; ++r)
            g.AddItem(QStringLiteral("%1\tFood %1\t%2 g\t%3\t").arg(r).arg(r * 10).arg(r * 7));
        grid.show();
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    // Gives the middle of a data cell in viewport coordinates. Both numbers must be at least 1, as
    // row 0 and column 0 are headers with no index in the Qt model. The cell must also be scrolled
    // into view for a click there to hit it.
    QPoint CellCentre(int32_t row, int32_t col) const
    {
        return grid.visualRect(grid.model()->index(row - 1, col - 1)).center();
    }

    // Declared ahead of the grid, so it is constructed first and destroyed last.
    TestSupport::RecordingLauncher launcher;
    GridView grid;
};

}  // namespace

TEST_F(GridViewTest, FiftyRowsWithAnOutlineAndACollapsedNode)
{
    GridModel& g = grid.Grid();
    // The nodes split the rows into a tree: Day 1 (row 1) holds Breakfast (2, foods 3 to 7) and
    // Lunch (8, foods 9 to 19), and Day 2 (row 20) holds Dinner (21, foods from 22). A node's rows
    // end at the next node of the same or a higher rank.
    const struct {
        int32_t row;
        int16_t level;
        const char* caption;
    } nodes[] = {{1, 1, "Day 1"}, {2, 2, "Breakfast"}, {8, 2, "Lunch"}, {20, 1, "Day 2"}, {21, 2, "Dinner"}};
    for (const auto& node : nodes) {
        g.SetIsSubtotal(node.row, true);
        g.SetRowOutlineLevel(node.row, node.level);
        g.SetTextMatrix(node.row, 1, QString::fromLatin1(node.caption));
        // The range runs from column 1 to column 4, so the whole data part of the node's row turns
        // bold.
        g.SetCell(GridModel::CellProperty::FontBold, node.row, 1, node.row, 4, true);
    }
    g.SetOutlineCol(1);
    g.SetOutlineBar(1);
    // Collapsed by program before BeforeCollapse is set further down, so this does not count among
    // the rows asked about.
    g.SetIsCollapsed(2, GridModel::Collapsed);
    g.SetBackColorFixed(GlobalX::RGB(240, 240, 250));
    g.Select(9, 2, 9, 2);
    TestSupport::SaveScreenshot(&grid, QStringLiteral("GridView"));

    EXPECT_EQ(grid.model()->rowCount(), 49);
    EXPECT_EQ(grid.model()->columnCount(), 4);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Quantity"));
    // Row header texts come from the fixed column: section 4 is grid row 5, whose column 0 holds
    // "5".
    EXPECT_EQ(grid.model()->headerData(4, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("5"));
    // Breakfast's foods are hidden, and Lunch, a node of the same level, ends the hidden stretch
    // at row 8.
    for (int32_t row = 3; row <= 7; ++row)
        EXPECT_TRUE(grid.isRowHidden(row - 1)) << row;
    EXPECT_FALSE(grid.isRowHidden(8 - 1));
    EXPECT_EQ(grid.columnWidth(0), 160);
    // Select(9, 2, ...) above becomes index(8, 1), the same cell counted without the headers.
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(8, 1));
    EXPECT_TRUE(grid.model()->data(grid.model()->index(0, 0), Qt::FontRole).value<QFont>().bold());
    // A struck-through cell is drawn in a struck-out font, its neighbour not.
    g.SetCell(GridModel::CellProperty::FontStrikethru, 9, 2, -1, -1, true);
    // The -1, -1 in place of a second corner confines the write to cell (9, 2), which is why its
    // neighbour in column 3 must stay plain.
    EXPECT_TRUE(grid.model()->data(grid.model()->index(9 - 1, 2 - 1), Qt::FontRole).value<QFont>().strikeOut());
    EXPECT_FALSE(grid.model()->data(grid.model()->index(9 - 1, 3 - 1), Qt::FontRole).value<QFont>().strikeOut());
    g.SetCell(GridModel::CellProperty::FontStrikethru, 9, 2, -1, -1, false);

    g.SetIsCollapsed(2, GridModel::Expanded);
    EXPECT_FALSE(grid.isRowHidden(3 - 1));

    // The button of "Lunch" collapses its foods; the text beside it does not.
    std::vector<int32_t> asked;
    // Records the row of each collapse the grid asks about. The cancel flag is left alone, so the
    // collapse goes ahead.
    g.BeforeCollapse = [&](int32_t row, int16_t, bool&) { asked.push_back(row); };
    const QRect lunch = grid.visualRect(grid.model()->index(8 - 1, 0));
    // A button needs both a node row and the outline column: row 9 is a food, and column 2 is not
    // the outline column.
    EXPECT_TRUE(grid.HasOutlineButton(8, 1));
    EXPECT_FALSE(grid.HasOutlineButton(9, 1));
    EXPECT_FALSE(grid.HasOutlineButton(8, 2));
    // The button's place depends on the row's level as well as on the cell, so the row is passed
    // too; for level 2 it starts 15 pixels in from the cell's left edge.
    const QRect button = grid.OutlineButton(lunch, 8);
    EXPECT_EQ(button.left(), lunch.left() + 3 + 12);
    // Five pixels inside the right edge is still in the Lunch cell but well away from the button.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, lunch.topRight() + QPoint(-5, 5));
    EXPECT_TRUE(asked.empty());
    // A press the owner refuses does not reach the button.
    const auto refuse =
        QObject::connect(&grid, &GridView::BeforeMouseDown, [](MouseArgs&, bool& cancel) { cancel = true; });
    // The same click as the one that succeeds below, so the refusing handler alone makes the
    // difference.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, button.center());
    EXPECT_TRUE(asked.empty());
    // Without this the handler would go on cancelling, and the next click could not collapse
    // anything.
    QObject::disconnect(refuse);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, button.center());
    // One entry shows that the refused press and the click on the text left nothing behind, and
    // that the accepted click asked just once.
    EXPECT_EQ(asked, std::vector<int32_t>{8});
    EXPECT_EQ(g.IsCollapsed(8), GridModel::Collapsed);
    EXPECT_TRUE(grid.isRowHidden(9 - 1));
    // Row 19 is Lunch's last food; row 20 is a level 1 node and so lies outside Lunch.
    EXPECT_TRUE(grid.isRowHidden(19 - 1));
    EXPECT_FALSE(grid.isRowHidden(20 - 1));
    TestSupport::SaveScreenshot(&grid, QStringLiteral("GridViewLunchCollapsed"));
}

TEST_F(GridViewTest, TheLastColumnTakesTheRestAndResizingCanBeBarred)
{
    GridModel& g = grid.Grid();
    g.SetExtendLastCol(true);
    // The four data columns must fill the viewport exactly. The fixed column is left out of the
    // sum because it is drawn in the vertical header, outside the viewport.
    const int used = grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2) + grid.columnWidth(3);
    EXPECT_EQ(used, grid.viewport()->width());
    // The setting shows up as the headers' resize mode: 0 fixes the column edges, 3 frees the
    // edges of both columns and rows.
    g.SetAllowUserResizing(0);
    EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    g.SetAllowUserResizing(3);
    EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    EXPECT_EQ(grid.verticalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
}

TEST_F(GridViewTest, AKeySwallowedByKeyDownNeverReachesTheGrid)
{
    GridModel& g = grid.Grid();
    g.Select(5, 2, 5, 2);
    grid.setFocus();
    bool swallow = true;
    std::vector<int16_t> codes;
    // The handler gets the arguments by reference, and setting KeyCode to 0 tells the grid to drop
    // the key. The code is noted first, so that a swallowed key is recorded too.
    QObject::connect(&grid, &GridView::KeyDown, [&](KeyArgs& args) {
        codes.push_back(args.KeyCode);
        if (swallow)
            args.KeyCode = 0;
    });
    QTest::keyClick(&grid, Qt::Key_Down);
    // The first Down was swallowed, so the cursor is still on row 5; the second one passes and
    // moves it to row 6.
    EXPECT_EQ(g.Row(), 5);
    swallow = false;
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(g.Row(), 6);
    // Down arrives as code 40 both times, so swallowing a key does not stop the next one from
    // being announced.
    EXPECT_EQ(codes, (std::vector<int16_t>{40, 40}));
}

TEST_F(GridViewTest, ARefusedCursorMoveKeepsRowAndColInGridAndView)
{
    GridModel& g = grid.Grid();
    g.Select(3, 1, 3, 1);
    bool refuse = true;
    // Captures refuse by reference, so the one handler first bars and later allows the moves.
    g.BeforeRowColChange = [&](int32_t, int32_t, int32_t, int32_t, bool& cancel) { cancel = refuse; };
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(6, 3));
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 1);
    // Qt's view would make the clicked cell current by itself; the refusal has to hold there too,
    // or the view and the GridModel would point at different cells.
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(2, 0));
    // A refused key move leaves the grid's cell the one selected.
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Down);
    // Lets queued events run first, so that the selection checked is the one that settles after
    // the refused key.
    QCoreApplication::processEvents();
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(grid.selectionModel()->selectedIndexes(), QModelIndexList({grid.model()->index(2, 0)}));
    refuse = false;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(6, 3));
    EXPECT_EQ(g.Row(), 6);
    EXPECT_EQ(g.Col(), 3);
    // MouseRow and MouseCol follow the last press, in grid numbering.
    EXPECT_EQ(grid.MouseRow(), 6);
    EXPECT_EQ(grid.MouseCol(), 3);
}

TEST_F(GridViewTest, ACancelledMousePressDoesNothing)
{
    GridModel& g = grid.Grid();
    g.Select(3, 1, 3, 1);
    int presses = 0;
    // Cancels the left button alone, so the right press below serves as the counter-check on the
    // same cell.
    QObject::connect(&grid, &GridView::BeforeMouseDown, [](MouseArgs& args, bool& cancel) {
        cancel = args.Button == MouseButtons::Left;
    });
    QObject::connect(&grid, &GridView::MouseDown, [&](MouseArgs&) { ++presses; });
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, CellCentre(7, 2));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, CellCentre(7, 2));
    // A cancelled press must neither move the cursor nor be announced as MouseDown.
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(presses, 0);
    QTest::mousePress(grid.viewport(), Qt::RightButton, {}, CellCentre(7, 2));
    EXPECT_EQ(presses, 1);
}

TEST_F(GridViewTest, DraggingAColumnEdgeUnlessRefused)
{
    GridModel& g = grid.Grid();
    g.SetAllowUserResizing(1);
    QHeaderView* header = grid.horizontalHeader();
    // Drags the right edge of a grid column sideways by a number of pixels. The edge is worked out
    // anew at each call, so a drag still finds it after an earlier one has moved it.
    const auto drag = [&](int32_t col, int by) {
        // The last pixel of the section: its start plus its size, less one. It lies within the
        // strip where a header takes a press as a resize.
        const int edge = header->sectionViewportPosition(col - 1) + header->sectionSize(col - 1) - 1;
        const QPoint at(edge, header->height() / 2);
        SendMouse(header->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        // The move has to carry the held left button, or the header would take it for mere
        // hovering.
        SendMouse(header->viewport(), QEvent::MouseMove, at + QPoint(by, 0), Qt::NoButton, Qt::LeftButton);
        SendMouse(header->viewport(), QEvent::MouseButtonRelease, at + QPoint(by, 0), Qt::LeftButton, Qt::NoButton);
    };
    bool refuse = true;
    std::vector<int32_t> resized;
    QObject::connect(&grid, &GridView::BeforeUserResize, [&](int32_t, int32_t, bool& cancel) { cancel = refuse; });
    QObject::connect(&grid, &GridView::AfterUserResize, [&](int32_t, int32_t col) { resized.push_back(col); });

    const int before = grid.columnWidth(1);
    drag(2, 30);
    // A refused drag leaves both widths alone: the header's in pixels and the GridModel's in
    // twips, which is still the default because column 2 was never given a width.
    EXPECT_EQ(grid.columnWidth(1), before);
    EXPECT_EQ(g.ColWidth(2), GridModel::kDefaultColWidth);
    EXPECT_TRUE(resized.empty());

    refuse = false;
    drag(2, 30);
    EXPECT_EQ(grid.columnWidth(1), before + 30);
    // The new width is written back to the GridModel in twips: a column of 64 pixels dragged by 30
    // would hold 94 * 15 = 1410.
    EXPECT_EQ(g.ColWidth(2), (before + 30) * 15);
    // One entry shows that the refused drag raised no AfterUserResize.
    EXPECT_EQ(resized, std::vector<int32_t>{2});
}

TEST_F(GridViewTest, CellsArePaintedThenHandedToTheOwner)
{
    GridModel& g = grid.Grid();
    grid.SetOwnerDraw(true);
    // A set, because a cell may be painted more than once before the check.
    std::set<int32_t> fixedColumns;
    // The handler paints a 4 by 4 red square in the corner of cell (2, 3) and leaves the last
    // argument untouched, so the cell keeps its normal painting as well.
    QObject::connect(&grid, &GridView::DrawCell,
                     [&](QPainter* painter, int32_t row, int32_t col, int32_t left, int32_t top, int32_t, int32_t,
                         bool&) {
                         if (row == 0)
                             fixedColumns.insert(col);
                         if (row == 2 && col == 3)
                             painter->fillRect(left, top, 4, 4, Qt::red);
                     });
    g.SetTextMatrix(2, 3, QStringLiteral("shown"));
    // Grabbing renders the grid at once, which calls the handler. The picture is of the whole
    // widget, headers included, so CellRect must count in those coordinates as well.
    const QImage picture = grid.grab().toImage();
    const QRect cell = grid.CellRect(2, 3);
    // The first point lies within the 4 by 4 square, the second one just to the right of it, so
    // the red must cover the square and no more.
    EXPECT_EQ(picture.pixelColor(cell.topLeft() + QPoint(1, 1)), QColor(Qt::red));
    EXPECT_NE(picture.pixelColor(cell.topLeft() + QPoint(6, 1)), QColor(Qt::red));
    EXPECT_EQ(grid.model()->data(grid.model()->index(1, 2)).toString(), QStringLiteral("shown"));
    // The header row's cells are handed over as well, the top-left one too.
    EXPECT_EQ(fixedColumns, (std::set<int32_t>{0, 1, 2, 3, 4}));
}

TEST_F(GridViewTest, ScrollingBringsCellsIntoView)
{
    GridModel& g = grid.Grid();
    EXPECT_EQ(grid.TopRow(), 1);
    // Row 45 of 49 is out of view at this window height, so the scrolling checked below has
    // somewhere to go.
    EXPECT_FALSE(grid.RowIsVisible(45));
    std::vector<std::pair<int32_t, int32_t>> scrolls;
    QObject::connect(&grid, &GridView::AfterScroll, [&](int32_t oldTop, int32_t, int32_t newTop, int32_t) {
        scrolls.emplace_back(oldTop, newTop);
    });
    g.Select(45, 2, 45, 2);
    // The returned position is dropped; what counts is that after Select and this call row 45 is
    // in view.
    grid.CellTop();
    EXPECT_TRUE(grid.RowIsVisible(45));
    EXPECT_GT(grid.TopRow(), 1);
    EXPECT_GE(grid.BottomRow(), 45);
    // Must stop the test when nothing was recorded, as front() on an empty vector is undefined.
    ASSERT_FALSE(scrolls.empty());
    EXPECT_EQ(scrolls.front().first, 1);

    bool refuse = true;
    // Connected after the first scroll, so that one goes through unhindered.
    QObject::connect(&grid, &GridView::BeforeScroll,
                     [&](int32_t, int32_t, int32_t, int32_t, bool& cancel) { cancel = refuse; });
    const int32_t top = grid.TopRow();
    grid.SetTopRow(1);
    EXPECT_EQ(grid.TopRow(), top);
    refuse = false;
    grid.SetTopRow(1);
    EXPECT_EQ(grid.TopRow(), 1);
    // The client width includes the fixed column, which the view draws as its vertical header, and
    // is given in twips.
    EXPECT_EQ(grid.ClientWidth(), (grid.viewport()->width() + grid.verticalHeader()->width()) * 15);
}


TEST_F(GridViewTest, NumbersAlignRightAndTextLeftUnlessTheColumnSays)
{
    GridModel& g = grid.Grid();
    // A text counts as a number when the whole of it reads as one: "1e3" does, while a lone sign,
    // "1.2.3" and an empty text do not and stay left.
    const std::pair<const char*, Qt::Alignment> cases[] = {
        {"12.5", Qt::AlignRight}, {"-3", Qt::AlignRight},  {"1e3", Qt::AlignRight}, {"Food", Qt::AlignLeft},
        {"-", Qt::AlignLeft},     {"1.2.3", Qt::AlignLeft}, {"", Qt::AlignLeft},
    };
    for (const auto& [text, horizontal] : cases) {
        g.SetTextMatrix(1, 4, QString::fromLatin1(text));
        const auto alignment =
            grid.model()->data(grid.model()->index(0, 3), Qt::TextAlignmentRole).value<Qt::Alignment>();
        EXPECT_EQ(alignment, horizontal | Qt::AlignVCenter) << text;
    }
    // The last case left the cell empty, which aligns left by default, so the centring can come
    // only from the column. Value 4 maps to the centre both ways.
    g.SetColAlignment(4, 4);
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 3), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignHCenter | Qt::AlignVCenter);
    // A cell's own alignment goes before its column's: 6 gives right and top although column 4
    // still says 4.
    g.SetCell(GridModel::CellProperty::Alignment, 1, 4, -1, -1, 6);
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 3), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignTop);
}

TEST_F(GridViewTest, EventsComeInThePlatformsOrder)
{
    GridModel& g = grid.Grid();
    g.Select(3, 1, 3, 1);
    g.SetEditable(1);
    grid.setFocus();
    // The handlers are attached after the Select above, so the list starts with the click.
    std::vector<std::string> heard;
    const auto hear = [&](const char* name) { heard.emplace_back(name); };
    QObject::connect(&grid, &GridView::BeforeMouseDown, [&](MouseArgs&, bool&) { hear("BeforeMouseDown"); });
    QObject::connect(&grid, &GridView::MouseDown, [&](MouseArgs&) { hear("MouseDown"); });
    QObject::connect(&grid, &GridView::MouseUp, [&](MouseArgs&) { hear("MouseUp"); });
    QObject::connect(&grid, &GridView::Click, [&] { hear("Click"); });
    QObject::connect(&grid, &GridView::DblClick, [&] { hear("DblClick"); });
    QObject::connect(&grid, &GridView::KeyDown, [&](KeyArgs&) { hear("KeyDown"); });
    // The character comes by reference, and 0 drops it; since every character is dropped here, no
    // typing in this test can open an editor.
    QObject::connect(&grid, &GridView::KeyPress, [&](int16_t& keyAscii) {
        hear("KeyPress");
        keyAscii = 0;
    });
    QObject::connect(&grid, &GridView::KeyUp, [&](KeyArgs&) { hear("KeyUp"); });
    QObject::connect(&grid, &GridView::BeforeScroll, [&](int32_t, int32_t, int32_t, int32_t, bool&) {
        hear("BeforeScroll");
    });
    QObject::connect(&grid, &GridView::AfterScroll, [&](int32_t, int32_t, int32_t, int32_t) { hear("AfterScroll"); });
    QObject::connect(&grid, &GridView::Scroll, [&] { hear("Scroll"); });
    g.BeforeRowColChange = [&](int32_t, int32_t, int32_t, int32_t, bool&) { hear("BeforeRowColChange"); };
    g.BeforeSelChange = [&](int32_t, int32_t, int32_t, int32_t, bool&) { hear("BeforeSelChange"); };
    g.RowColChange = [&] { hear("RowColChange"); };
    g.SelChange = [&] { hear("SelChange"); };

    // MouseDown comes once the press has moved the cursor: its handler sees the cell pressed as the current one.
    int32_t currentAtMouseDown = -1;
    QObject::connect(&grid, &GridView::MouseDown, [&](MouseArgs&) { currentAtMouseDown = g.Row(); });
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(5, 2));
    // Both Before events precede both change events, as either may still cancel the move.
    // MouseDown follows them, then MouseUp and, last, Click.
    EXPECT_EQ(heard, (std::vector<std::string>{"BeforeMouseDown", "BeforeRowColChange", "BeforeSelChange",
                                               "RowColChange", "SelChange", "MouseDown", "MouseUp", "Click"}));
    EXPECT_EQ(currentAtMouseDown, 5);
    // As the desktop sends a double click: press, release, double click, release.
    heard.clear();
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease}) {
        // A release is sent with no button held, while the press and the double click carry the
        // left one.
        const bool down = type != QEvent::MouseButtonRelease;
        SendMouse(grid.viewport(), type, CellCentre(5, 2), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton);
    }
    // The cell is already current, so no cursor or selection events come. The second press arrives
    // as DblClick alone: no BeforeMouseDown, no MouseDown and no second Click, just its MouseUp.
    EXPECT_EQ(heard, (std::vector<std::string>{"BeforeMouseDown", "MouseDown", "MouseUp", "Click", "DblClick",
                                               "MouseUp"}));
    EXPECT_FALSE(grid.IsEditing()) << "editing by mouse needs Editable 2";

    // A character swallowed by KeyPress starts no edit.
    heard.clear();
    // With Editable at 1 a typed letter would open an editor, so it is the zeroed character that
    // prevents it. KeyUp still arrives.
    QTest::keyClick(&grid, Qt::Key_A);
    EXPECT_EQ(heard, (std::vector<std::string>{"KeyDown", "KeyPress", "KeyUp"}));
    EXPECT_FALSE(grid.IsEditing());

    heard.clear();
    // A scroll by program raises the same events as one by the user, once each.
    grid.SetTopRow(20);
    EXPECT_EQ(heard, (std::vector<std::string>{"BeforeScroll", "AfterScroll", "Scroll"}));
}

TEST_F(GridViewTest, TheMouseOnTheHeaderRowIsRowZero)
{
    GridModel& g = grid.Grid();
    g.Select(3, 1, 3, 1);
    std::vector<std::pair<int32_t, int32_t>> pressed;
    bool refuse = true;
    // The handler reads MouseRow and MouseCol, so these must be up to date before BeforeMouseDown
    // is raised. It refuses presses on the header row except in the corner cell, whose column is
    // 0.
    QObject::connect(&grid, &GridView::BeforeMouseDown, [&](MouseArgs&, bool& cancel) {
        pressed.emplace_back(grid.MouseRow(), grid.MouseCol());
        cancel = refuse && grid.MouseRow() == 0 && grid.MouseCol() > 0;
    });
    int rightUps = 0;
    QObject::connect(&grid, &GridView::MouseUp, [&](MouseArgs& args) {
        rightUps += args.Button == MouseButtons::Right && grid.MouseRow() == 0 ? 1 : 0;
    });
    QHeaderView* header = grid.horizontalHeader();
    // Ten pixels into section 2, which is grid column 3, and half way down the header: clear of
    // the edges where a press would start a resize.
    const QPoint energy(header->sectionViewportPosition(2) + 10, header->height() / 2);

    // Refused: nothing is selected.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, energy);
    EXPECT_EQ(pressed, (std::vector<std::pair<int32_t, int32_t>>{{0, 3}}));
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.ColSel(), 1);
    QTest::mouseClick(header->viewport(), Qt::RightButton, {}, energy);
    // The right press is refused as well, since the handler does not look at the button, yet its
    // release is still announced as MouseUp.
    EXPECT_EQ(rightUps, 1);

    // Allowed: the column is selected, below its header.
    refuse = false;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, energy);
    // Reads as Row, Col, RowSel, ColSel: the cursor goes to the first data row of column 3 and the
    // selection reaches down to the last row, 49. Row 0 stays out.
    EXPECT_EQ((std::vector<int32_t>{g.Row(), g.Col(), g.RowSel(), g.ColSel()}), (std::vector<int32_t>{1, 3, 49, 3}));
    // Section 6 of the vertical header is grid row 7. The mouse is then on column 0, but the
    // cursor goes to column 1 and the selection spans the data columns 1 to 4.
    QTest::mouseClick(grid.verticalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(5, grid.verticalHeader()->sectionViewportPosition(6) + 3));
    EXPECT_EQ(grid.MouseCol(), 0);
    EXPECT_EQ((std::vector<int32_t>{g.Row(), g.Col(), g.RowSel(), g.ColSel()}), (std::vector<int32_t>{7, 1, 7, 4}));
}

TEST_F(GridViewTest, HeaderCellsAreEditedLikeCells)
{
    GridModel& g = grid.Grid();
    QHeaderView* header = grid.horizontalHeader();
    const QPoint quantity(header->sectionViewportPosition(1) + 10, header->height() / 2);

    // Not editable: a double click edits nothing.
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, quantity);
    EXPECT_FALSE(grid.IsEditing());

    // 2 lets the mouse open an editor, so the same double click as before now works.
    g.SetEditable(2);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, quantity);
    ASSERT_TRUE(grid.IsEditing());
    // A header cell has no index in the Qt model, so the cursor on row 0 is kept by the GridModel
    // alone.
    EXPECT_EQ(g.Row(), 0);
    EXPECT_EQ(g.Col(), 2);
    // No data cell has been edited yet, so the header's editor is the line edit found. The pointer
    // is used again for the later edits, which requires the grid to keep this editor after closing
    // it.
    QLineEdit* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("Quantity"));
    EXPECT_EQ(editor->geometry(), grid.CellRect(0, 2));
    editor->setText(QStringLiteral("Amount"));
    // Return keeps the text and closes the editor; Escape, further down, closes it and leaves the
    // cell as it was.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(g.TextMatrix(0, 2), QStringLiteral("Amount"));

    // By program and keyboard: the cursor on row 0, F2, then Escape keeps the text.
    g.SetEditable(1);
    g.Select(0, 4, 0, 4);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_F2);
    ASSERT_TRUE(grid.IsEditing());
    editor->setText(QStringLiteral("Remark"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(g.TextMatrix(0, 4), QStringLiteral("Note"));
    // Typing starts the edit with the character; Down leaves the header row.
    QTest::keyClick(&grid, Qt::Key_R);
    ASSERT_TRUE(grid.IsEditing());
    // The typed character replaces the old text "Note" instead of being added to it; without Shift
    // the key gives a small letter.
    EXPECT_EQ(editor->text(), QStringLiteral("r"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(0, 4), QStringLiteral("r"));
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 4);
}

TEST_F(GridViewTest, GridLinesHighlightAndSpilledTexts)
{
    GridModel& g = grid.Grid();
    g.SetBackColor(GlobalX::RGB(255, 255, 255));
    g.SetBackColorSel(GlobalX::RGB(0, 0, 200));
    g.Select(2, 2, 2, 2);
    const QRect cell = grid.CellRect(6, 3);
    // Grabs a new picture at each call, so that a setting changed just before is seen.
    const auto pixel = [&](QPoint at) { return grid.grab().toImage().pixelColor(at); };
    const QColor white(255, 255, 255);
    // Style 0 draws no lines, 1 draws both, 4 those between rows and 8 those between columns.
    const struct {
        int32_t style;
        bool rowLine;
        bool colLine;
    } lines[] = {{0, false, false}, {1, true, true}, {4, true, false}, {8, false, true}};
    for (const auto& c : lines) {
        g.SetGridLines(c.style);
        // The row line lies on the cell's bottom pixel row and the column line on its rightmost
        // pixel column. Each is probed half way along, where the other line cannot be mistaken for
        // it; on a white background anything else is ink.
        EXPECT_EQ(pixel(QPoint(cell.center().x(), cell.bottom())) != white, c.rowLine) << c.style;
        EXPECT_EQ(pixel(QPoint(cell.right(), cell.center().y())) != white, c.colLine) << c.style;
    }

    const QRect selected = grid.CellRect(2, 2);
    // Two pixels in from the corner, to read the cell's background and not a line or its text.
    const QPoint inside = selected.topLeft() + QPoint(2, 2);
    const std::pair<int32_t, bool> highlights[] = {{0, false}, {1, true}};
    for (const auto& [highLight, shown] : highlights) {
        g.SetHighLight(highLight);
        EXPECT_EQ(pixel(inside) == QColor(0, 0, 200), shown) << highLight;
    }

    // A day name runs on over the empty cells of its row, in outline merging
    // only on subtotal rows.
    g.SetGridLines(0);
    // 300 twips are 20 pixels, far too narrow for the day name, and the two cells to its right are
    // emptied to give it room. The grid lines are off because they would count as ink.
    g.SetColWidth(2, 300);
    g.SetTextMatrix(10, 2, QStringLiteral("Wednesday 14 March"));
    g.SetTextMatrix(10, 3, QString());
    g.SetTextMatrix(10, 4, QString());
    const QRect covered = grid.CellRect(10, 3);
    // Tells whether any pixel of cell (10, 3) differs from white. The cell is empty itself, so ink
    // there must have run over from column 2. right() and bottom() are the last pixels inside the
    // rectangle, hence the <=.
    const auto inked = [&] {
        const QImage picture = grid.grab().toImage();
        for (int x = covered.left(); x <= covered.right(); ++x) {
            for (int y = covered.top(); y <= covered.bottom(); ++y) {
                if (picture.pixelColor(x, y) != white)
                    return true;
            }
        }
        return false;
    };
    // Three steps of which only the last spills: no merging, outline merging on a plain row, and
    // the same row made a subtotal.
    EXPECT_FALSE(inked());
    g.SetMergeCells(GridModel::MergeOutline);
    EXPECT_FALSE(inked());
    g.SetIsSubtotal(10, true);
    EXPECT_TRUE(inked());
}

TEST_F(GridViewTest, AFoodRecordInTheProgramsLook)
{
    GridModel& g = grid.Grid();
    g.SetCols(6);
    const QStringList headers{QString(), QStringLiteral("Day"), QStringLiteral("Meal"), QStringLiteral("Food"),
                              QStringLiteral("Quantity"), QStringLiteral("Note")};
    for (int32_t col = 0; col < 6; ++col)
        g.SetTextMatrix(0, col, headers[col]);
    for (int32_t col = 1; col < 6; ++col)
        g.SetColWidth(col, col == 3 ? 2400 : 700);
    g.SetColWidth(0, 255);
    g.SetBackColorBkg(GlobalX::RGB(245, 245, 245));
    g.SetBackColorFixed(GlobalX::RGB(240, 240, 250));
    g.SetGridLines(1);
    g.SetGridLinesFixed(2);
    const struct {
        int32_t row;
        int32_t col;
        int16_t level;
        const char* name;
    } nodes[] = {{1, 1, 1, "Monday 12 March"}, {2, 2, 2, "Breakfast"}, {7, 2, 2, "Lunch"},
                 {12, 1, 1, "Tuesday 13 March"}, {13, 2, 2, "Dinner"}};
    // Writes over the fixture's texts in each data row, so the old food names in column 1 are
    // gone. It has to come before the nodes, whose captions it would otherwise wipe out.
    for (int32_t row = 1; row < g.Rows(); ++row) {
        const QStringList cells{QString(), QString(), QStringLiteral("Food %1").arg(row),
                                QStringLiteral("%1 g").arg(row * 10), QString()};
        for (int32_t col = 1; col < 6; ++col)
            g.SetTextMatrix(row, col, cells[col - 1]);
    }
    for (const auto& node : nodes) {
        // The food and quantity are cleared from node rows, which leaves the cells beside the
        // caption empty for it to run into.
        g.SetTextMatrix(node.row, 3, QString());
        g.SetTextMatrix(node.row, 4, QString());
        g.SetTextMatrix(node.row, node.col, QString::fromLatin1(node.name));
        g.SetIsSubtotal(node.row, true);
        g.SetRowOutlineLevel(node.row, node.level);
        g.SetRowHeight(node.row, node.level == 1 ? 383 : 357);
        // Covers columns 1 and 2, so the caption is reached whether it stands in the day or in the
        // meal column.
        g.SetCell(GridModel::CellProperty::FontBold, node.row, 1, node.row, 2, true);
        g.SetCell(GridModel::CellProperty::ForeColor, node.row, 1, node.row, 2, GlobalX::RGB(0, 128, 255));
    }
    g.SetMergeCol(1, true);
    g.SetMergeCol(2, true);
    g.SetMergeCells(GridModel::MergeOutline);
    g.SetOutlineCol(1);
    g.SetOutlineBar(1);
    g.SetIsCollapsed(7, GridModel::Collapsed);
    g.SetCell(GridModel::CellProperty::FontBold, 0, 3, -1, -1, true);
    g.Select(3, 3, 3, 3);
    TestSupport::SaveScreenshot(&grid, QStringLiteral("GridViewFoodRecord"));

    // Rows 8 to 11 are Lunch's foods; row 12 starts the next day.
    for (int32_t row = 8; row <= 11; ++row)
        EXPECT_TRUE(g.RowHidden(row)) << row;
    // Gives the last column a text may run to. On row 1 columns 2 to 5 are empty, so the day runs
    // to 5; on food row 3 the neighbour holds "30 g", so the text stays in column 3.
    EXPECT_EQ(g.SpillLimit(1, 1), 5);
    EXPECT_EQ(g.SpillLimit(3, 3), 3);
}

TEST_F(GridViewTest, TheKeyboardEditsFromOneTheMouseFromTwo)
{
    GridModel& g = grid.Grid();
    // 0 bars editing, 1 opens an editor by F2 but not by double click, and 2 allows both.
    const struct {
        int32_t editable;
        bool byKey;
        bool byMouse;
    } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
    for (const auto& c : cases) {
        g.SetEditable(c.editable);
        g.Select(4, 2, 4, 2);
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_F2);
        EXPECT_EQ(grid.IsEditing(), c.byKey) << c.editable;
        // Sent to the widget that has the focus, so that it reaches an open editor and not the
        // grid beneath it.
        QTest::keyClick(grid.focusWidget(), Qt::Key_Escape);
        // Stops here if an editor stayed open, as the mouse check below would then see the old
        // one.
        ASSERT_FALSE(grid.IsEditing()) << c.editable;
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                QEvent::MouseButtonRelease}) {
            const bool down = type != QEvent::MouseButtonRelease;
            SendMouse(grid.viewport(), type, CellCentre(6, 3), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton);
        }
        EXPECT_EQ(grid.IsEditing(), c.byMouse) << c.editable;
        QTest::keyClick(grid.focusWidget(), Qt::Key_Escape);
    }
}

TEST_F(GridViewTest, AHostWithEditorsOfItsOwnTurnsTheGridsOff)
{
    GridModel& g = grid.Grid();
    g.SetEditable(2);
    // Editable stays at 2, which would allow both ways of editing, so this switch has to win over
    // it.
    grid.SetOwnEditors(false);
    // Row 0 and row 4 stand for a header cell and a data cell, which must both stay closed to F2
    // and to typing.
    for (int32_t row : {0, 4}) {
        g.Select(row, 2, row, 2);
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_F2);
        QTest::keyClick(&grid, Qt::Key_R);
        EXPECT_FALSE(grid.IsEditing()) << row;
    }
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease}) {
        const bool down = type != QEvent::MouseButtonRelease;
        SendMouse(grid.viewport(), type, CellCentre(6, 3), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton);
    }
    EXPECT_FALSE(grid.IsEditing());
}

TEST_F(GridViewTest, TheCursorOnAFixedCellLeavesNoCellCurrentAndFocusIsAnnounced)
{
    GridModel& g = grid.Grid();
    int gotFocus = 0;
    QObject::connect(&grid, &GridView::GotFocus, [&] { ++gotFocus; });
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    // Sent straight to the grid, so the check does not depend on the window being activated.
    QApplication::sendEvent(&grid, &focusIn);
    EXPECT_EQ(gotFocus, 1);
    g.Select(5, 2, 5, 2);
    EXPECT_TRUE(grid.currentIndex().isValid());
    g.Select(0, 2, 0, 2);
    // Grid cell (0, 2) has no index in the Qt model, so the view must let go of its former current
    // cell and selection, or it would go on showing (5, 2).
    EXPECT_FALSE(grid.currentIndex().isValid());
    EXPECT_TRUE(grid.selectionModel()->selection().isEmpty());
    EXPECT_EQ(grid.CellRect(0, 2).top(), grid.horizontalHeader()->geometry().top());
}

// ---- Choosing cells with the keyboard and the mouse ------------------------------------------

namespace {

// The grid's cursor and the selection's far corner.
struct Choice {
    int32_t row, col, rowSel, colSel;
    // Compares all four numbers member by member; EXPECT_EQ needs it.
    bool operator==(const Choice&) const = default;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of Choice; a failure
// then shows the four numbers by name.
void PrintTo(const Choice& c, std::ostream* os)
{
    *os << "Row " << c.row << " Col " << c.col << " RowSel " << c.rowSel << " ColSel " << c.colSel;
}

// One gesture and the cursor and selection it must leave. The name becomes part of the test's
// name, so it has to be unique and fit for an identifier.
struct ChoosingCase {
    const char* name;
    // Gets the view alone, which is why the helpers below are free functions and not members of
    // the fixture.
    std::function<void(GridView&)> user;
    Choice expected;
};

void PrintTo(const ChoosingCase& c, std::ostream* os) { *os << c.name; }

QPoint CentreOf(GridView& grid, int32_t row, int32_t col)
{
    return grid.visualRect(grid.model()->index(row - 1, col - 1)).center();
}

void Click(GridView& grid, int32_t row, int32_t col, Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, keys, CentreOf(grid, row, col));
}

void ShiftKey(GridView& grid, Qt::Key key, int times)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(&grid, key, Qt::ShiftModifier);
}

// Pressed at the first place, dragged through the others, released at the last.
void Drag(QWidget* surface, const std::vector<QPoint>& through)
{
    // The list must not be empty, as its front and back are read without a check.
    SendMouse(surface, QEvent::MouseButtonPress, through.front(), Qt::LeftButton, Qt::LeftButton);
    // Starts with the pressed point again, so the first move covers no distance; the later ones
    // carry the drag on.
    for (const QPoint& at : through)
        SendMouse(surface, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    SendMouse(surface, QEvent::MouseButtonRelease, through.back(), Qt::LeftButton, Qt::NoButton);
}

// A point just inside a row's header cell, in the coordinates of the header's viewport; rows count
// from 1.
QPoint RowHeaderPoint(GridView& grid, int32_t row)
{
    return QPoint(5, grid.verticalHeader()->sectionViewportPosition(row - 1) + 3);
}

// Adds the case parameter to the ordinary fixture, so each gesture starts on a newly filled grid
// with nothing left from the one before.
class GridViewChoosingTest : public GridViewTest, public ::testing::WithParamInterface<ChoosingCase> {};


// The host hears of each edit: before its editor opens (and may refuse it)
// and after the user kept its text or ticked a check box.
TEST_F(GridViewTest, TheHostMayRefuseAnEditAndHearsOfEveryKeptOne)
{
    GridModel& g = grid.Grid();
    g.SetEditable(2);
    std::vector<std::pair<int32_t, int32_t>> edited;
    // Refuses column 2 alone, so the same grid shows both a refused and an accepted edit.
    QObject::connect(&grid, &GridView::BeforeEdit, [](int32_t, int32_t col, bool& cancel) { cancel = col == 2; });
    QObject::connect(&grid, &GridView::AfterEdit, [&](int32_t row, int32_t col) { edited.emplace_back(row, col); });

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(3, 2));
    QTest::keyClick(&grid, Qt::Key_F2);
    EXPECT_FALSE(grid.IsEditing()) << "the quantity column is refused";

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(3, 4));
    QTest::keyClick(&grid, Qt::Key_X);
    ASSERT_TRUE(grid.IsEditing());
    QLineEdit* editor = nullptr;
    // Looks for the visible box, since the viewport may also hold line edits that are not in use.
    for (QLineEdit* box : grid.viewport()->findChildren<QLineEdit*>())
        if (box->isVisible())
            editor = box;
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    // Delivers what closing the editor has queued before the text and the report are checked.
    QApplication::sendPostedEvents();
    EXPECT_EQ(g.TextMatrix(3, 4), QStringLiteral("x"));
    // The refused edit in column 2 has left no entry.
    EXPECT_EQ(edited, (std::vector<std::pair<int32_t, int32_t>>{{3, 4}}));

    // Giving the cell a checked state is what puts a box in it; the click ten pixels from its left
    // edge then ticks it and counts as an edit.
    g.SetCell(GridModel::CellProperty::Checked, 5, 3, -1, -1, GridModel::Unchecked);
    const QRect box = grid.visualRect(grid.model()->index(4, 2));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(box.left() + 10, box.center().y()));
    EXPECT_EQ(g.Cell(GridModel::CellProperty::Checked, 5, 3).toInt(), GridModel::Checked);
    EXPECT_EQ(edited.back(), (std::pair<int32_t, int32_t>{5, 3}));
    g.SetCell(GridModel::CellProperty::Checked, 5, 3, -1, -1, GridModel::Unchecked);
    // Two entries, (3, 4) from typing and (5, 3) from the tick; the two SetCell calls around the
    // click add none.
    EXPECT_EQ(edited.size(), 2u) << "the program's own writes are not edits";
}

}  // namespace

// Compares each gesture's result twice: the four numbers in the GridModel and the cells
// highlighted in the view. This catches a selection that is right in one and wrong in the other.
TEST_P(GridViewChoosingTest, TheGridHoldsTheCellsTheViewShows)
{
    GridModel& g = grid.Grid();
    grid.setFocus();
    GetParam().user(grid);
    QCoreApplication::processEvents();
    const Choice expected = GetParam().expected;
    EXPECT_EQ((Choice{g.Row(), g.Col(), g.RowSel(), g.ColSel()}), expected);
    // The view highlights exactly the grid's range.
    std::set<std::pair<int, int>> shown;
    for (const QModelIndex& index : grid.selectionModel()->selectedIndexes())
        shown.emplace(index.row() + 1, index.column() + 1);
    std::set<std::pair<int, int>> range;
    // The far corner may lie above the cursor, hence min and max: Row 6 with RowSel 2 and columns
    // 1 to 4 gives rows 2 to 6, 20 cells.
    for (int32_t r = std::min(expected.row, expected.rowSel); r <= std::max(expected.row, expected.rowSel); ++r)
        for (int32_t c = std::min(expected.col, expected.colSel); c <= std::max(expected.col, expected.colSel); ++c)
            range.emplace(r, c);
    EXPECT_EQ(shown, range);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridViewChoosingTest,
    ::testing::Values(
        ChoosingCase{"ShiftDownTwiceFromAClickExtendsTwoRows",
                     [](GridView& grid) {
                         Click(grid, 2, 2);
                         ShiftKey(grid, Qt::Key_Down, 2);
                     },
                     {2, 2, 4, 2}},
        ChoosingCase{"ShiftUpTakesBackWhatShiftDownAdded",
                     [](GridView& grid) {
                         // Three rows down and one back leave the far corner on 2 + 3 - 1 = 4, and
                         // Right moves it to column 3; the cursor stays on (2, 2) throughout.
                         Click(grid, 2, 2);
                         ShiftKey(grid, Qt::Key_Down, 3);
                         ShiftKey(grid, Qt::Key_Up, 1);
                         ShiftKey(grid, Qt::Key_Right, 1);
                     },
                     {2, 2, 4, 3}},
        ChoosingCase{"APlainKeyAfterARangeMovesTheCursorAlone",
                     [](GridView& grid) {
                         Click(grid, 2, 2);
                         ShiftKey(grid, Qt::Key_Down, 2);
                         // The plain key counts from the cursor at (2, 2), not from the far corner
                         // at (4, 2), so it lands on (2, 3).
                         QTest::keyClick(&grid, Qt::Key_Right);
                     },
                     {2, 3, 2, 3}},
        ChoosingCase{"AShiftClickExtendsFromTheClickedCell",
                     [](GridView& grid) {
                         Click(grid, 2, 2);
                         Click(grid, 5, 4, Qt::ShiftModifier);
                     },
                     {2, 2, 5, 4}},
        ChoosingCase{"AShiftClickOnTheCursorsCellNarrowsTheRangeToIt",
                     [](GridView& grid) {
                         Click(grid, 2, 2);
                         ShiftKey(grid, Qt::Key_Down, 2);
                         Click(grid, 2, 2, Qt::ShiftModifier);
                     },
                     {2, 2, 2, 2}},
        ChoosingCase{"ADragSelectsFromThePressedCell",
                     [](GridView& grid) {
                         Drag(grid.viewport(), {CentreOf(grid, 3, 1), CentreOf(grid, 5, 2), CentreOf(grid, 6, 3)});
                     },
                     {3, 1, 6, 3}},
        ChoosingCase{"APlainClickAfterADragIsTheCursorAndTheWholeSelection",
                     [](GridView& grid) {
                         Drag(grid.viewport(), {CentreOf(grid, 3, 1), CentreOf(grid, 6, 3)});
                         // The click falls on the far corner of the range, a cell already
                         // selected; it must still become the cursor.
                         Click(grid, 6, 3);
                     },
                     {6, 3, 6, 3}},
        ChoosingCase{"APlainClickOnTheCursorOfARangeCollapsesIt",
                     [](GridView& grid) {
                         Drag(grid.viewport(), {CentreOf(grid, 3, 1), CentreOf(grid, 6, 3)});
                         // The cursor is on this cell already, so the range has to collapse
                         // without any cursor move to trigger it.
                         Click(grid, 3, 1);
                     },
                     {3, 1, 3, 1}},
        ChoosingCase{"ARightPressInsideTheRangeKeepsIt",
                     [](GridView& grid) {
                         Click(grid, 2, 2);
                         Click(grid, 5, 4, Qt::ShiftModifier);
                         // Cell (4, 3) lies within rows 2 to 5 and columns 2 to 4, so a command on
                         // the right button would still find the whole range.
                         QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, CentreOf(grid, 4, 3));
                     },
                     {2, 2, 5, 4}},
        ChoosingCase{"ARightPressOutsideTheRangeMovesThere",
                     [](GridView& grid) {
                         Click(grid, 2, 2);
                         Click(grid, 5, 4, Qt::ShiftModifier);
                         QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, CentreOf(grid, 8, 1));
                     },
                     {8, 1, 8, 1}},
        ChoosingCase{"ADragDownTheRowHeadersSelectsTheRowsDraggedOver",
                     [](GridView& grid) {
                         Drag(grid.verticalHeader()->viewport(),
                              {RowHeaderPoint(grid, 3), RowHeaderPoint(grid, 4), RowHeaderPoint(grid, 6)});
                     },
                     {3, 1, 6, 4}},
        ChoosingCase{"ADragBackUpTheRowHeadersSelectsUpwards",
                     [](GridView& grid) {
                         // The cursor stays on the row first pressed, so RowSel ends up smaller
                         // than Row.
                         Drag(grid.verticalHeader()->viewport(),
                              {RowHeaderPoint(grid, 6), RowHeaderPoint(grid, 2)});
                     },
                     {6, 1, 2, 4}},
        ChoosingCase{"AShiftClickOnARowHeaderSelectsTheRowsFromTheCursors",
                     [](GridView& grid) {
                         // The click puts the cursor in column 2; the header click keeps its row,
                         // 3, but moves it to column 1, so that whole rows are selected.
                         Click(grid, 3, 2);
                         QTest::mouseClick(grid.verticalHeader()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                                           RowHeaderPoint(grid, 5));
                     },
                     {3, 1, 5, 4}}),
    [](const ::testing::TestParamInfo<ChoosingCase>& info) { return std::string(info.param.name); });

TEST_F(GridViewTest, ShiftOnARowHeadersCursorExtendsWholeRows)
{
    GridModel& g = grid.Grid();
    grid.setFocus();
    // Whole rows with the cursor on the row header, as a host selects them.
    g.Select(2, 0, 2, 4);
    ShiftKey(grid, Qt::Key_Down, 2);
    EXPECT_EQ((Choice{g.Row(), g.Col(), g.RowSel(), g.ColSel()}), (Choice{2, 0, 4, 4}));
    // Three rows of four data columns: the fixed column is part of the GridModel's range but has
    // no index in the view.
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 3 * 4) << "the data cells of rows 2 to 4";
}

// Whole rows selected leave the cursor on the rows' fixed cell, where the
// view has no current cell of its own: the focus coming back (from a
// context menu, another window) keeps the rows selected instead of the
// view choosing its first cell.
TEST_F(GridViewTest, WholeRowsStaySelectedWhenTheFocusComesBack)
{
    GridModel& g = grid.Grid();
    // A window of its own, to take the focus away from the grid.
    QLineEdit elsewhere;
    elsewhere.show();
    g.Select(2, 0, 3, g.Cols() - 1);
    grid.setFocus();
    QApplication::processEvents();
    elsewhere.setFocus();
    QApplication::processEvents();
    // Sent by hand with the reason a closing menu gives, so the grid's handling runs even if the
    // focus did not really pass between the two windows.
    QFocusEvent back(QEvent::FocusIn, Qt::PopupFocusReason);
    QApplication::sendEvent(&grid, &back);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.RowSel(), 3);
    EXPECT_EQ(g.Col(), 0);
    EXPECT_EQ(g.ColSel(), g.Cols() - 1);
}

// A wrapping grid breaks a word wider than its cell within the word, over
// as many lines as WrappedLineCount says, where the style would cut it to
// one line with an ellipsis.
TEST_F(GridViewTest, AWrappingCellBreaksAWordWiderThanItsLine)
{
    GridModel& g = grid.Grid();
    const QString text = QStringLiteral("Polyunsaturated fat");
    g.SetTextMatrix(2, 1, text);
    g.SetColWidth(1, 600);
    // The width left for text: the column's 40 pixels (600 twips) less the text margin a Qt style
    // keeps on both sides. With a margin metric of 2 this is 40 - 2 * 3 = 34.
    const int room = g.ColPixelWidth(1) - 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
    const QFontMetrics metrics(grid.font());
    ASSERT_GT(metrics.horizontalAdvance(QStringLiteral("Polyunsaturated")), room) << "the word is wider than its line";
    const int lines = GridView::WrappedLineCount(text, grid.font(), room);
    EXPECT_GE(lines, 3) << "the word over two lines or more, \"fat\" on its own";
    // Each line the word is carried from ends in a hyphen; the pieces make the word.
    const QStringList shown = GridView::WrappedLines(text, grid.font(), room);
    ASSERT_EQ(shown.size(), lines);
    EXPECT_EQ(shown.last(), QStringLiteral("fat"));
    QString word;
    // Stops before the last line, "fat". Of the word's lines, those with i + 2 < size are carried
    // on and end in a hyphen, and the one after them is its last piece. With three lines, i = 0
    // has the hyphen and i = 1 does not.
    for (qsizetype i = 0; i + 1 < shown.size(); ++i) {
        SCOPED_TRACE(shown.join(QLatin1Char('|')).toStdString());
        if (i + 2 < shown.size()) {
            EXPECT_TRUE(shown[i].endsWith(QLatin1Char('-')));
            EXPECT_LE(metrics.horizontalAdvance(shown[i]), room) << "the piece and its hyphen fit the line";
            // The hyphen belongs to the display and not to the text, so it is taken off before the
            // pieces are joined.
            word += shown[i].chopped(1);
        } else {
            EXPECT_FALSE(shown[i].endsWith(QLatin1Char('-'))) << "the word's last piece";
            word += shown[i];
        }
    }
    EXPECT_EQ(word, QStringLiteral("Polyunsaturated"));
    EXPECT_EQ(GridView::WrappedLineCount(QStringLiteral("fat"), grid.font(), room), 1);
    // Makes the row tall enough for the wrapped lines before either measurement, so the two
    // pictures differ by wrapping alone.
    g.SetRowHeight(2, static_cast<int32_t>(Twips::FromPixels(lines * metrics.lineSpacing() + 4)));

    // The rows of the cell's pixels that hold ink, top and bottom.
    const auto inked = [&] {
        const QImage picture = grid.viewport()->grab().toImage();
        const QRect cell = grid.visualRect(grid.model()->index(1, 0));
        int top = -1;
        int bottom = -1;
        // Leaves out the outermost pixels of the cell, where grid lines would count as ink.
        for (int y = cell.top() + 1; y < cell.bottom(); ++y)
            for (int x = cell.left() + 1; x < cell.right(); ++x)
                if (qGray(picture.pixel(x, y)) < 128) {
                    // Keeps the first inked row as the top while the bottom moves along; one dark
                    // pixel settles a row, so the scan goes on to the next.
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
        // The distance between the first and last inked rows, 0 when there is no ink.
        return bottom - top;
    };
    const int single = inked();
    EXPECT_LT(single, metrics.lineSpacing()) << "without wrapping, one line";
    g.SetWordWrap(true);
    QApplication::processEvents();
    // The first and last of n lines lie n - 1 line spacings apart, so with three lines at a
    // spacing of 15 the ink must span at least 30 pixels.
    EXPECT_GE(inked(), (lines - 1) * metrics.lineSpacing()) << "every line painted";
    TestSupport::SaveScreenshot(&grid, QStringLiteral("GridView-WrappedWord"));
}

// A grid among other controls: Tab goes from cell to cell, and on from the
// last cell to the control after the grid; Shift+Tab from the first cell
// back to the one before it. The grid never keeps the keyboard.
TEST(GridViewTabStops, TabLeavesTheGridAfterItsLastCellAndShiftTabBeforeItsFirst)
{
    // Does not use the fixture, so it resets the runtime itself at both ends.
    TestSupport::ResetRuntime();
    QWidget form;
    // The order of creation is the tab order: before, view, after. The form owns the three widgets
    // and deletes them with itself.
    auto* before = new QLineEdit(&form);
    before->setObjectName(QStringLiteral("before"));
    auto* view = new GridView(&form);
    auto* after = new QLineEdit(&form);
    after->setObjectName(QStringLiteral("after"));
    before->setGeometry(0, 0, 200, 24);
    view->setGeometry(0, 30, 400, 200);
    after->setGeometry(0, 240, 200, 24);
    GridModel& g = view->Grid();
    g.SetCols(3);
    g.SetRows(1);
    g.AddItem(QStringLiteral("1\ta\tb"));
    g.AddItem(QStringLiteral("2\tc\td"));
    // The cursor is set to the first data cell, from which the Tab round below is counted.
    g.SetRow(1);
    g.SetCol(1);
    form.show();
    form.activateWindow();
    // Keys sent to a window reach its focus widget only while it is active, so nothing below would
    // mean anything without this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Sends the key to the window and not to a widget, so it goes to whichever control has the
    // focus at that moment. Backtab is Tab with Shift, so it carries the modifier.
    const auto press = [&form](Qt::Key key) {
        QTest::keyClick(form.windowHandle(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
    };
    before->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), view);
    QStringList cells;
    // The grid has four data cells; the limit of 6 ends the loop if the grid never lets go of the
    // focus, and the surplus entries then fail the comparison.
    for (int i = 0; i < 6 && QApplication::focusWidget() == view; ++i) {
        cells << QStringLiteral("%1,%2").arg(g.Row()).arg(g.Col());
        press(Qt::Key_Tab);
    }
    EXPECT_EQ(cells, (QStringList{"1,1", "1,2", "2,1", "2,2"})) << "each cell once, in reading order";
    EXPECT_EQ(QApplication::focusWidget(), after);
    press(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), view);
    // Coming back from the control after it, the grid still has its cursor on the last cell, and
    // the way back starts there.
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 2);
    cells.clear();
    for (int i = 0; i < 6 && QApplication::focusWidget() == view; ++i) {
        cells << QStringLiteral("%1,%2").arg(g.Row()).arg(g.Col());
        press(Qt::Key_Backtab);
    }
    EXPECT_EQ(cells, (QStringList{"2,2", "2,1", "1,2", "1,1"}));
    EXPECT_EQ(QApplication::focusWidget(), before);
    TestSupport::ResetRuntime();
}
