// Where the food-items editors go, with no window: a cell and a grid given
// in twips, and the places worked out by hand from them.

#include "grid/editing/FoodItemsEditorPlacement.h"
#include "platform/Twips.h"

#include <gtest/gtest.h>

namespace {

using Frame = FoodItemsEditorPlacement::Frame;

// A cell 1,500 by 300 twips at (1,000, 600) in a grid 9,100 twips wide
// with a 15-twip border, in a control 6,000 twips high; lines 240 twips high.
Frame ACell()
{
    // Each call gives a new Frame, so a test can change one field and leave the rest as worked
    // out. The grid's height less its client height is 30, twice the 15-twip border.
    return {.cellLeft = 1000,
            .cellTop = 600,
            .cellWidth = 1500,
            .cellHeight = 300,
            .gridLeft = 150,
            .gridWidth = 9100,
            .gridHeight = 6030,
            .gridClientHeight = 6000,
            .controlHeight = 6000,
            .textHeight = 240};
}

QRect Pixels(int32_t left, int32_t top, int32_t width, int32_t height)
{
    // The expected places can so be written in twips, as in the sums beside them. Positions and
    // sizes go through different conversions, so a width must not be passed as a position.
    return {Twips::ToPixels(left), Twips::ToPixels(top), Twips::SizeToPixels(width), Twips::SizeToPixels(height)};
}

TEST(FoodItemsEditorPlacementTest, TheBoxLiesInsideTheCellByOnePixel)
{
    Frame frame = ACell();
    // 150 + 1,000 + 15 across, 600 + 15 down, 1,500 - 30 by 300 - 30.
    EXPECT_EQ(FoodItemsEditorPlacement(frame).EditBox(15), Pixels(1165, 615, 1470, 270));
    // 30 less 15 on both sides is exactly 0.
    frame.cellWidth = 30;
    EXPECT_EQ(FoodItemsEditorPlacement(frame).EditBox(15).width(), 0) << "a cell two pixels wide leaves no box";
}

TEST(FoodItemsEditorPlacementTest, AListGoesUnderTheCellOrAboveItWhenThereIsNoRoom)
{
    // The list starts one cell height right of the cell: 1,000 + 300; the
    // grid's right edge less 100 is 9,000, so all the room is 7,700.
    const struct {
        // Room below is the control's height less the cell's bottom edge. In the third case it is
        // 3,500 - 3,300 = 200, so the list goes up to 3,000 - 2,400 = 600. In the fourth, twelve
        // lines need 2,880 but only 2,000 lie above, so the list starts at 0 and ends at the cell.
        // In the last, the cell's top at 200 is above the middle, 300, and the list takes the
        // whole 600 - 500 = 100 below, without the 280 margin.
        const char* what;
        int32_t cellTop;
        double controlHeight;
        int32_t rows;
        QRect expected;
    } cases[] = {
        {"under the cell, ten lines of 240", 600, 6000, 10, Pixels(1300, 900, 7700, 2400)},
        {"shortened to end 280 above the bottom: 2,000 - 900 - 280", 600, 2000, 10, Pixels(1300, 900, 7700, 820)},
        {"above the cell when 280 or less is left below", 3000, 3500, 10, Pixels(1300, 600, 7700, 2400)},
        {"from the top down to the cell when ten lines do not fit above", 2000, 2400, 12, Pixels(1300, 0, 7700, 2000)},
        {"below after all, in what is left, when the cell is in the top half", 200, 600, 10,
         Pixels(1300, 500, 7700, 100)},
    };
    for (const auto& c : cases) {
        Frame frame = ACell();
        frame.cellTop = c.cellTop;
        frame.controlHeight = c.controlHeight;
        // List takes the width by reference, and -1 asks it to choose: it writes back all the room
        // there is, 7,700, whichever side of the cell the list ends up on.
        int32_t width = -1;
        EXPECT_EQ(FoodItemsEditorPlacement(frame).List(500, c.rows, width), c.expected) << c.what;
        EXPECT_EQ(width, 7700) << c.what;
    }
}

TEST(FoodItemsEditorPlacementTest, AListKeepsWithinTheGridsRightEdge)
{
    // Only the left edge and the width vary; the top stays 900 and the height ten lines. The least
    // width wins over the starting place: for 10,000 the left edge would be 9,000 - 10,000 =
    // -1,000, so it is held at 0 and the width cut to 9,000, below the least width.
    const struct {
        const char* what;
        int32_t minWidth;
        int32_t width;
        int32_t left;
        int32_t shownWidth;
    } cases[] = {
        {"a width that fits is kept", 500, 2000, 1300, 2000},
        {"narrowed to the room of 7,700", 500, 9000, 1300, 7700},
        {"keeps its least width of 8,000, moved left to 9,000 - 8,000", 8000, 9000, 1000, 8000},
        {"never left of the control, and no wider than its right edge", 10000, 12000, 0, 9000},
    };
    for (const auto& c : cases) {
        // A copy, because List can write to its width argument and the case is const; the case's
        // own value is then there to compare with.
        int32_t width = c.width;
        const QRect place = FoodItemsEditorPlacement(ACell()).List(c.minWidth, 10, width);
        EXPECT_EQ(place, Pixels(c.left, 900, c.shownWidth, 2400)) << c.what;
        // Narrowing shows only in the rectangle: 9,000 asked for is shown as 7,700, yet the
        // variable still holds 9,000. Only a width of -1 was filled in by the test above.
        EXPECT_EQ(width, c.width) << c.what << ": a width given stays as it was";
    }
}

TEST(FoodItemsEditorPlacementTest, TheCalendarOpensUnderTheCellUnlessNotEvenTenLinesFit)
{
    // Under the cell: 600 + 15 (half the border) + 300 = 915, two cell heights right of it: 1,600.
    const struct {
        // The calendar is 3,000 high in each case, so under the cell it would end at 915 + 3,000 =
        // 3,915. In a control of 3,500 it stays there though its end is cut off, since ten lines
        // still fit. Going above, it is moved up by the ten lines, not by its own height, and its
        // top may be negative.
        const char* what;
        double controlHeight;
        QPoint expected;
    } cases[] = {
        {"room for the whole calendar", 6000, {Twips::ToPixels(1600), Twips::ToPixels(915)}},
        {"room for ten lines (915 + 2,400 = 3,315) stays under", 3500, {Twips::ToPixels(1600), Twips::ToPixels(915)}},
        {"less than ten lines: above, 600 - 2,400 - 15", 3000, {Twips::ToPixels(1600), Twips::ToPixels(-1815)}},
    };
    for (const auto& c : cases) {
        Frame frame = ACell();
        frame.controlHeight = c.controlHeight;
        EXPECT_EQ(FoodItemsEditorPlacement(frame).Calendar(3000), c.expected) << c.what;
    }
}

TEST(FoodItemsEditorPlacementTest, TheCalendarsDateIsTheRowsDayOrTheDayAfterTheOneAbove)
{
    // The row's own day comes first, and the one above counts only when that day is empty. A day
    // that can't be read gives no date and does not fall back: "Monday" under 2026-03-04 is a null
    // QDate, not 5 March. In the dotted form the day stands before the month.
    const struct {
        const char* day;
        const char* above;
        QDate expected;
    } cases[] = {
        {"2026-03-04", "", QDate(2026, 3, 4)},
        {"2026-03-04", "2026-01-01", QDate(2026, 3, 4)},
        {"", "2026-03-04", QDate(2026, 3, 5)},
        {"", "2026-12-31", QDate(2027, 1, 1)},
        {"4 March 2026", "", QDate(2026, 3, 4)},
        {"4.3.2026", "", QDate(2026, 3, 4)},
        {"", "", QDate()},
        {"Monday", "2026-03-04", QDate()},
        {"", "Monday", QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FoodItemsEditorPlacement::CalendarDate(QString::fromLatin1(c.day), QString::fromLatin1(c.above)),
                  c.expected)
            << c.day << " / " << c.above;
}

}  // namespace
