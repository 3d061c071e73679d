#include "core/GlobalX.h"
#include "platform/GridView.h"
#include "support/RecordingLauncher.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

class GridViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        grid.resize(520, 360);
        GridModel& g = grid.Grid();
        g.SetCols(5);
        g.SetRows(1);
        const QStringList headers{QStringLiteral(""), QStringLiteral("Food"), QStringLiteral("Quantity"),
                                  QStringLiteral("Energy"), QStringLiteral("Note")};
        for (int32_t col = 0; col < 5; ++col)
            g.SetTextMatrix(0, col, headers[col]);
        g.SetColWidth(1, 2400);
        for (int32_t r = 1; r < 50; ++r)
            g.AddItem(QStringLiteral("%1\tFood %1\t%2 g\t%3\t").arg(r).arg(r * 10).arg(r * 7));
        grid.show();
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    QPoint CellCentre(int32_t row, int32_t col) const
    {
        return grid.visualRect(grid.model()->index(row - 1, col - 1)).center();
    }

    TestSupport::RecordingLauncher launcher;
    GridView grid;
};

}  // namespace

TEST_F(GridViewTest, FiftyRowsWithAnOutlineAndACollapsedNode)
{
    GridModel& g = grid.Grid();
    const struct {
        int32_t row;
        int16_t level;
        const char* caption;
    } nodes[] = {{1, 1, "Day 1"}, {2, 2, "Breakfast"}, {8, 2, "Lunch"}, {20, 1, "Day 2"}, {21, 2, "Dinner"}};
    for (const auto& node : nodes) {
        g.SetIsSubtotal(node.row, true);
        g.SetRowOutlineLevel(node.row, node.level);
        g.SetTextMatrix(node.row, 1, QString::fromLatin1(node.caption));
        g.SetCell(GridModel::CellProperty::FontBold, node.row, 1, node.row, 4, true);
    }
    g.SetOutlineCol(1);
    g.SetOutlineBar(1);
    g.SetIsCollapsed(2, GridModel::Collapsed);
    g.SetBackColorFixed(GlobalX::RGB(240, 240, 250));
    g.Select(9, 2, 9, 2);
    TestSupport::SaveScreenshot(&grid, QStringLiteral("GridView"));

    EXPECT_EQ(grid.model()->rowCount(), 49);
    EXPECT_EQ(grid.model()->columnCount(), 4);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Quantity"));
    EXPECT_EQ(grid.model()->headerData(4, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("5"));
    for (int32_t row = 3; row <= 7; ++row)
        EXPECT_TRUE(grid.isRowHidden(row - 1)) << row;
    EXPECT_FALSE(grid.isRowHidden(8 - 1));
    EXPECT_EQ(grid.columnWidth(0), 160);
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(8, 1));
    EXPECT_TRUE(grid.model()->data(grid.model()->index(0, 0), Qt::FontRole).value<QFont>().bold());

    g.SetIsCollapsed(2, GridModel::Expanded);
    EXPECT_FALSE(grid.isRowHidden(3 - 1));

    // The button of "Lunch" collapses its foods; the text beside it does not.
    std::vector<int32_t> asked;
    g.BeforeCollapse = [&](int32_t row, int16_t, bool&) { asked.push_back(row); };
    const QRect lunch = grid.visualRect(grid.model()->index(8 - 1, 0));
    EXPECT_TRUE(grid.HasOutlineButton(8, 1));
    EXPECT_FALSE(grid.HasOutlineButton(9, 1));
    EXPECT_FALSE(grid.HasOutlineButton(8, 2));
    const QRect button = grid.OutlineButton(lunch, 8);
    EXPECT_EQ(button.left(), lunch.left() + 3 + 12);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, lunch.topRight() + QPoint(-5, 5));
    EXPECT_TRUE(asked.empty());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, button.center());
    EXPECT_EQ(asked, std::vector<int32_t>{8});
    EXPECT_EQ(g.IsCollapsed(8), GridModel::Collapsed);
    EXPECT_TRUE(grid.isRowHidden(9 - 1));
    EXPECT_TRUE(grid.isRowHidden(19 - 1));
    EXPECT_FALSE(grid.isRowHidden(20 - 1));
    TestSupport::SaveScreenshot(&grid, QStringLiteral("GridViewLunchCollapsed"));
}

TEST_F(GridViewTest, TheLastColumnTakesTheRestAndResizingCanBeBarred)
{
    GridModel& g = grid.Grid();
    g.SetExtendLastCol(true);
    const int used = grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2) + grid.columnWidth(3);
    EXPECT_EQ(used, grid.viewport()->width());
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
    QObject::connect(&grid, &GridView::KeyDown, [&](KeyArgs& args) {
        codes.push_back(args.KeyCode);
        if (swallow)
            args.KeyCode = 0;
    });
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(g.Row(), 5);
    swallow = false;
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(g.Row(), 6);
    EXPECT_EQ(codes, (std::vector<int16_t>{40, 40}));
}

TEST_F(GridViewTest, ARefusedCursorMoveKeepsRowAndColInGridAndView)
{
    GridModel& g = grid.Grid();
    g.Select(3, 1, 3, 1);
    bool refuse = true;
    g.BeforeRowColChange = [&](int32_t, int32_t, int32_t, int32_t, bool& cancel) { cancel = refuse; };
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(6, 3));
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(2, 0));
    refuse = false;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(6, 3));
    EXPECT_EQ(g.Row(), 6);
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(grid.MouseRow(), 6);
    EXPECT_EQ(grid.MouseCol(), 3);
}

TEST_F(GridViewTest, ACancelledMousePressDoesNothing)
{
    GridModel& g = grid.Grid();
    g.Select(3, 1, 3, 1);
    int presses = 0;
    QObject::connect(&grid, &GridView::BeforeMouseDown, [](MouseArgs& args, bool& cancel) {
        cancel = args.Button == MouseButtons::Left;
    });
    QObject::connect(&grid, &GridView::MouseDown, [&](MouseArgs&) { ++presses; });
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, CellCentre(7, 2));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, CellCentre(7, 2));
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
    const auto drag = [&](int32_t col, int by) {
        const int edge = header->sectionViewportPosition(col - 1) + header->sectionSize(col - 1) - 1;
        const QPoint at(edge, header->height() / 2);
        SendMouse(header->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        SendMouse(header->viewport(), QEvent::MouseMove, at + QPoint(by, 0), Qt::NoButton, Qt::LeftButton);
        SendMouse(header->viewport(), QEvent::MouseButtonRelease, at + QPoint(by, 0), Qt::LeftButton, Qt::NoButton);
    };
    bool refuse = true;
    std::vector<int32_t> resized;
    QObject::connect(&grid, &GridView::BeforeUserResize, [&](int32_t, int32_t, bool& cancel) { cancel = refuse; });
    QObject::connect(&grid, &GridView::AfterUserResize, [&](int32_t, int32_t col) { resized.push_back(col); });

    const int before = grid.columnWidth(1);
    drag(2, 30);
    EXPECT_EQ(grid.columnWidth(1), before);
    EXPECT_EQ(g.ColWidth(2), GridModel::kDefaultColWidth);
    EXPECT_TRUE(resized.empty());

    refuse = false;
    drag(2, 30);
    EXPECT_EQ(grid.columnWidth(1), before + 30);
    EXPECT_EQ(g.ColWidth(2), (before + 30) * 15);
    EXPECT_EQ(resized, std::vector<int32_t>{2});
}

TEST_F(GridViewTest, CellsArePaintedThenHandedToTheOwner)
{
    GridModel& g = grid.Grid();
    grid.SetOwnerDraw(true);
    QObject::connect(&grid, &GridView::DrawCell,
                     [](QPainter* painter, int32_t row, int32_t col, int32_t left, int32_t top, int32_t, int32_t,
                        bool&) {
                         if (row == 2 && col == 3)
                             painter->fillRect(left, top, 4, 4, Qt::red);
                     });
    g.SetTextMatrix(2, 3, QStringLiteral("shown"));
    const QImage picture = grid.grab().toImage();
    const QRect cell = grid.CellRect(2, 3);
    EXPECT_EQ(picture.pixelColor(cell.topLeft() + QPoint(1, 1)), QColor(Qt::red));
    EXPECT_NE(picture.pixelColor(cell.topLeft() + QPoint(6, 1)), QColor(Qt::red));
    EXPECT_EQ(grid.model()->data(grid.model()->index(1, 2)).toString(), QStringLiteral("shown"));
}

TEST_F(GridViewTest, ScrollingBringsCellsIntoView)
{
    GridModel& g = grid.Grid();
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_FALSE(grid.RowIsVisible(45));
    std::vector<std::pair<int32_t, int32_t>> scrolls;
    QObject::connect(&grid, &GridView::AfterScroll, [&](int32_t oldTop, int32_t, int32_t newTop, int32_t) {
        scrolls.emplace_back(oldTop, newTop);
    });
    g.Select(45, 2, 45, 2);
    grid.CellTop();
    EXPECT_TRUE(grid.RowIsVisible(45));
    EXPECT_GT(grid.TopRow(), 1);
    EXPECT_GE(grid.BottomRow(), 45);
    ASSERT_FALSE(scrolls.empty());
    EXPECT_EQ(scrolls.front().first, 1);

    bool refuse = true;
    QObject::connect(&grid, &GridView::BeforeScroll,
                     [&](int32_t, int32_t, int32_t, int32_t, bool& cancel) { cancel = refuse; });
    const int32_t top = grid.TopRow();
    grid.SetTopRow(1);
    EXPECT_EQ(grid.TopRow(), top);
    refuse = false;
    grid.SetTopRow(1);
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(grid.ClientWidth(), (grid.viewport()->width() + grid.verticalHeader()->width()) * 15);
}


TEST_F(GridViewTest, NumbersAlignRightAndTextLeftUnlessTheColumnSays)
{
    GridModel& g = grid.Grid();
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
    g.SetColAlignment(4, 4);
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 3), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignHCenter | Qt::AlignVCenter);
    g.SetCell(GridModel::CellProperty::Alignment, 1, 4, -1, -1, 6);
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 3), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignTop);
}
