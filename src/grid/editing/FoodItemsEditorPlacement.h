#pragma once
// Where the food-items grid's editors lie over and beside the current cell,
// with no window: the edit box inside the cell, a list under it (or above
// it when the control has no room below), the calendar of a Day cell, and
// the date the calendar opens on. Positions are taken and worked out in
// twips of the control that holds the grid (the grid fills it from its
// top-left corner, so cell positions are control positions); the rectangles
// given back are in pixels, ready for setGeometry.

#include <QDate>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>

class FoodItemsEditorPlacement
{
public:
    // The current cell and the grid around it, in twips.
    struct Frame {
        int32_t cellLeft = 0;
        int32_t cellTop = 0;
        int32_t cellWidth = 0;
        int32_t cellHeight = 0;
        // The grid widget's left edge in the control, its outer size and the
        // height inside its border.
        int32_t gridLeft = 0;
        int32_t gridWidth = 0;
        int32_t gridHeight = 0;
        int32_t gridClientHeight = 0;
        // The control's height and the height of a line of its text.
        double controlHeight = 0;
        double textHeight = 0;
    };

    explicit FoodItemsEditorPlacement(const Frame& frame);

    // The edit box: the cell less one pixel (pixelTwips) on every side.
    QRect EditBox(int32_t pixelTwips) const;

    // A list of rows lines under the cell, from one cell height right of the
    // cell's left edge to short of the grid's right edge. width: the list's
    // width, -1 for all the room there is (set to that room); a list wider
    // than the room is narrowed to it down to minWidth, below which it moves
    // left to keep minWidth.
    QRect List(int32_t minWidth, int32_t rows, int32_t& width) const;

    // The calendar's top-left corner for a calendar calendarHeight twips high:
    // under the cell, or ten lines above it when even ten lines do not fit below.
    QPoint Calendar(double calendarHeight) const;

    // The date a Day cell's calendar opens on: the row's own day, else the
    // day after the day the rows above are on; none when neither reads as a date.
    static QDate CalendarDate(const QString& day, const QString& dayAbove);
    // A Day cell's text as a date: the user's short form, ISO, or day, month and year.
    static QDate ReadDate(const QString& text);

private:
    Frame mFrame;
};
