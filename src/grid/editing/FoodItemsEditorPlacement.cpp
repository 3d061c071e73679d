/*
 * Computes editor rectangles from one Frame captured at construction, so a grid that has scrolled
 * or been resized needs a new object. Sizes are compared and clamped in twips, and converted to
 * pixels as each result is returned. The two date functions are static and use no Frame:
 * CalendarDate picks which text counts and ReadDate parses it.
 */
#include "grid/editing/FoodItemsEditorPlacement.h"

#include "platform/Twips.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// A list editor stops this far short of the grid's right edge.
constexpr int32_t kListRightMargin = 100;
// A list shortened to fit below its cell ends this far above the control's bottom.
constexpr int32_t kListBottomGap = 280;

int32_t Round(double twips) { return static_cast<int32_t>(std::lround(twips)); }

}  // namespace

FoodItemsEditorPlacement::FoodItemsEditorPlacement(const Frame& frame) : mFrame(frame) {}

QRect FoodItemsEditorPlacement::EditBox(int32_t pixelTwips) const
{
    const int32_t top = mFrame.cellTop + pixelTwips;
    const int32_t left = mFrame.gridLeft + mFrame.cellLeft + pixelTwips;
    // A cell narrower than two pixels gives an empty box, not a negative width.
    const int32_t width = std::max(0, mFrame.cellWidth - 2 * pixelTwips);
    const int32_t height = std::max(0, mFrame.cellHeight - 2 * pixelTwips);
    return {Twips::ToPixels(left), Twips::ToPixels(top), Twips::SizeToPixels(width), Twips::SizeToPixels(height)};
}

QRect FoodItemsEditorPlacement::List(int32_t minWidth, int32_t rows, int32_t& width) const
{
    const double textHeight = mFrame.textHeight;
    const int32_t cellTop = mFrame.cellTop;
    const int32_t cellHeight = mFrame.cellHeight;
    const int32_t controlHeight = Round(mFrame.controlHeight);

    int32_t top = cellTop + cellHeight;
    int32_t h = Round(rows * textHeight);
    // With the cell's bottom at 1300, a control 3000 high and a list of 2400, the room is 1700 and
    // the list is cut to 1420, ending 280 above the bottom.
    if (controlHeight < top + h) {
        const int32_t room = controlHeight - top;
        if (room > kListBottomGap) {
            h = room - kListBottomGap;
        } else {
            // Too little room below the cell (or the cell lies below the
            // control's bottom): the list opens above the cell.
            h = Round(rows * textHeight);
            top = cellTop - h;
            // The full list would start above the control, so ten lines are tried before settling
            // for whatever space is left.
            if (top < 0) {
                h = Round(10 * textHeight);
                top = cellTop - h;
            }
            if (top < 0) {
                // Neither height fits above: a cell in the upper half gets all the space below it,
                // any other cell all the space above it.
                if (controlHeight / 2 > cellTop) {
                    h = controlHeight - (cellTop + cellHeight);
                    top = cellTop + cellHeight;
                } else {
                    h = cellTop;
                    top = 0;
                }
            }
        }
    }

    int32_t left = mFrame.cellLeft + cellHeight;
    const int32_t right = mFrame.gridWidth - kListRightMargin;
    // Only this case writes width back; later narrowing goes into w, so the caller keeps the width
    // it asked for.
    if (width == -1)
        width = std::max(0, right - left);
    int32_t w = width;
    if (left + width > right) {
        const int32_t room = std::max(0, right - left);
        // With left 2300 and right 5900 the room is 3600. A minWidth of 3000 gives a list 3600
        // wide; a minWidth of 4000 moves left to 1900. If minWidth exceeds right itself, the list
        // starts at 0 and is cut to right.
        if (room >= minWidth) {
            w = room;
        } else {
            left = std::max(0, right - minWidth);
            w = minWidth;
            if (left + minWidth > right)
                w = std::max(0, right - left);
        }
    }
    return {Twips::ToPixels(left), Twips::ToPixels(top), Twips::SizeToPixels(w), Twips::SizeToPixels(std::max(0, h))};
}

QPoint FoodItemsEditorPlacement::Calendar(double calendarHeight) const
{
    const int32_t border = (mFrame.gridHeight - mFrame.gridClientHeight) / 2;
    double top = mFrame.cellTop + border + mFrame.cellHeight;
    // A calendar that does not fit whole still stays below the cell while ten lines of it do.
    if (mFrame.controlHeight < top + calendarHeight) {
        const double ten = 10 * mFrame.textHeight;
        if (mFrame.controlHeight < top + ten)
            top = mFrame.cellTop - ten - border;
    }
    const double left = mFrame.cellLeft + 2.0 * mFrame.cellHeight;
    return {Twips::ToPixels(left), Twips::ToPixels(top)};
}

QDate FoodItemsEditorPlacement::CalendarDate(const QString& day, const QString& dayAbove)
{
    // Text in the row's own cell settles the matter: if it does not read as a date the result is
    // invalid, and dayAbove is not tried.
    if (!day.isEmpty())
        return ReadDate(day);
    const QDate above = ReadDate(dayAbove);
    return above.isValid() ? above.addDays(1) : QDate();
}

QDate FoodItemsEditorPlacement::ReadDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    // The locale goes first because 3/4/2024 is a different day in different countries; the fixed
    // formats, day before month where slashes are used, see only what it rejects.
    QDate date = QLocale().toDate(trimmed, QLocale::ShortFormat);
    if (date.isValid())
        return date;
    for (const char* format : {"yyyy-MM-dd", "d/M/yyyy", "d/M/yy", "d.M.yyyy", "d MMM yyyy", "d MMMM yyyy"}) {
        date = QDate::fromString(trimmed, QString::fromLatin1(format));
        if (date.isValid())
            return date;
    }
    return {};
}
