/*
 * Paints cell decorations on a caller's QPainter. Fractions of a cell become pixel columns through
 * At, while coordinate sums are widened to 64 bits and brought back by Fit, so an extreme
 * coordinate raises an error instead of wrapping. Most rectangles go through
 * FillThroughBackground, which changes the painter's background as a side effect; the triangles go
 * through DrawFilledPolygon, which restores what it sets. Gradients are first expressed as signed
 * 16-bit vertices and then turned back into colours.
 */
#include "controls/DrawFunctions.h"

#include "controls/Monitor.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Rounding.h"
#include "nutrition/CalcFunctions.h"
#include "platform/SystemColours.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <limits>

namespace DrawFunctions {

namespace {

const QString kModule = QStringLiteral("DrawFunctions");

[[noreturn]] void Overflow() { Err::Raise(ErrNo::Overflow, kModule, QStringLiteral("Overflow")); }

// A coordinate computed in 64 bits, checked back into 32.
int32_t Fit(int64_t value)
{
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        Overflow();
    return static_cast<int32_t>(value);
}

// Rounds to a whole pixel, a tie going to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The
// range test is written negated so that NaN, which fails both comparisons, also raises the error
// before the cast.
int32_t Nearest(double value)
{
    const double rounded = Rounding::RoundHalfEven(value);
    if (!(rounded >= std::numeric_limits<int32_t>::min() && rounded <= std::numeric_limits<int32_t>::max()))
        Overflow();
    return static_cast<int32_t>(rounded);
}

// Where a fraction of the cell's width falls.
int32_t At(float fraction, int32_t left, int32_t right)
{
    // In a cell from 100 to 300, a fraction of 0.25 gives 0.25 * 200 + 100 = 150. Fractions below
    // 0 or above 1 land outside the cell; nothing here limits them.
    return Nearest(static_cast<double>(fraction) * Fit(int64_t{right} - left) + left);
}

QColor Paint(int32_t colour) { return SystemColours::Resolve(colour); }

// Sets the background colour and fills the rectangle with it; an empty or
// reversed rectangle fills nothing.
void FillThroughBackground(QPainter* dc, int32_t left, int32_t top, int32_t right, int32_t bottom,
                           const QColor& colour)
{
    // The background is set even when the rectangle turns out empty, so the colour a routine
    // leaves behind does not depend on its sizes.
    dc->setBackground(colour);
    // QRect built from two points includes both corners, hence the 1 taken off the exclusive right
    // and bottom.
    if (right > left && bottom > top)
        dc->fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), colour);
}

// A polygon outlined and filled in one colour.
void DrawFilledPolygon(QPainter* dc, const QPolygon& polygon, const QColor& colour)
{
    dc->save();
    dc->setRenderHint(QPainter::Antialiasing, false);
    dc->setPen(QPen(colour, 1));
    dc->setBrush(colour);
    dc->drawPolygon(polygon);
    dc->restore();
}

Qt::PenStyle QtPenStyle(int32_t penStyle)
{
    switch (penStyle) {
    case PenStyle::Dash:
        return Qt::DashLine;
    case PenStyle::Dot:
        return Qt::DotLine;
    case PenStyle::DashDot:
        return Qt::DashDotLine;
    case PenStyle::DashDotDot:
        return Qt::DashDotDotLine;
    case PenStyle::Null:
        return Qt::NoPen;
    // Solid and any unknown style draw a solid line.
    default:
        return Qt::SolidLine;
    }
}

// The darker shade of kind 1: ticks and the band below the mark.
QColor DarkShade(const QPainter* dc) { return Paint(GlobalX::AdjustColor(Monitor::ShadeColour(1, dc), -40)); }

}  // namespace

int32_t Grey(int32_t n)
{
    if (n < std::numeric_limits<int16_t>::min() || n > std::numeric_limits<int16_t>::max())
        Overflow();
    return GlobalX::ClampedRGB(n, n, n);
}

void DrawScaleTicks(QPainter* dc, int32_t, int32_t, int32_t left, int32_t top, int32_t right, int32_t bottom,
                    int32_t, int32_t count, int32_t current, bool)
{
    FillThroughBackground(dc, left, top, Fit(int64_t{left} + 1), bottom, Qt::white);
    const QColor tick = DarkShade(dc);
    dc->setBackground(tick);
    const double width = Fit(int64_t{right} - left);
    // The counter is 64-bit so that the loop still ends when count is the largest 32-bit value.
    // Dividing by count + 1 leaves the right edge without a tick: a width of 100 with count 4 puts
    // ticks at 0, 20, 40, 60 and 80 from the left. A negative count draws no ticks and never
    // reaches the division.
    for (int64_t i = 0; i <= count; ++i) {
        const int32_t x = Nearest(width * static_cast<double>(i) / (static_cast<double>(count) + 1.0) + left);
        FillThroughBackground(dc, x, top, Fit(int64_t{x} + (i == current ? 2 : 1)), bottom, tick);
    }
}

void DrawRangeBands(QPainter* dc, int32_t, int32_t, int32_t left, int32_t top, int32_t right, int32_t bottom,
                    bool, float lower, float upper, float mark)
{
    const int32_t markX = At(mark, left, right);
    const int32_t lowerX = At(lower, left, right);
    const int32_t upperX = At(upper, left, right);
    const QColor outside = Paint(Monitor::ShadeColour(1, dc));
    if (mark != 0.0f)
        FillThroughBackground(dc, left, top, markX, bottom, DarkShade(dc));
    FillThroughBackground(dc, markX, top, lowerX, bottom, outside);
    FillThroughBackground(dc, upperX, top, right, bottom, outside);
    // Painted last, so the target band wins where bands overlap. In a cell from 0 to 100 with
    // lower 0.3, upper 0.8 and mark 0.5, the dark band fills 0 to 50, the band from 50 to 30 is
    // reversed and paints nothing, and this one then covers 30 to 80.
    FillThroughBackground(dc, lowerX, top, upperX, bottom, Paint(Monitor::ShadeColour(0, dc)));
}

void DrawValueBar(QPainter* dc, int32_t, int32_t, int32_t left, int32_t, int32_t right, int32_t bottom, bool,
                  float value, int32_t colour)
{
    const int32_t x = At(CalcFunctions::ComparableValue(value), left, right);
    // With bottom at 20 the bar covers rows 15 to 18. It is filled directly, so the painter's
    // background stays as it was.
    const int32_t barTop = Fit(int64_t{bottom} - 5);
    const int32_t barBottom = Fit(int64_t{bottom} - 1);
    if (x > left)
        dc->fillRect(QRect(QPoint(left, barTop), QPoint(x - 1, barBottom - 1)), Paint(colour));
}

void DrawCornerMarker(QPainter* dc, int32_t left, int32_t, int32_t right, int32_t bottom, int32_t colour,
                      bool atRight)
{
    // With left 0 and bottom 20, the left-hand triangle has its corners at (0, 12), (0, 20) and
    // (8, 20).
    const int32_t up = Fit(int64_t{bottom} - 8);
    QPolygon triangle;
    if (atRight)
        triangle << QPoint(Fit(int64_t{right} - 8), bottom) << QPoint(right, bottom) << QPoint(right, up);
    else
        triangle << QPoint(left, up) << QPoint(left, bottom) << QPoint(Fit(int64_t{left} + 8), bottom);
    DrawFilledPolygon(dc, triangle, Paint(colour));
}

void FillBox(QPainter* dc, int32_t left, int32_t top, int32_t bottom, int32_t width, int32_t colour)
{
    FillRectangle(dc, left, top, Fit(int64_t{left} + width), bottom, colour);
}

void FillRectangle(QPainter* dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour)
{
    // Saved because the fill below changes the background, which this routine must hand back
    // unchanged.
    const QBrush previous = dc->background();
    FillThroughBackground(dc, left, top, right, bottom, Paint(colour));
    dc->setBackground(previous);
}

void DrawExpandArrow(QPainter* dc, int32_t left, int32_t top, int32_t, int32_t bottom, int32_t colour)
{
    // The margin above and below a 6-pixel arrow: a height of 20 gives 7, so the base runs from 7
    // to 13 and the tip sits at 10. In a cell lower than 6 pixels the margin is 0 and the arrow
    // takes the full height.
    const int32_t d = std::max(0, Nearest(static_cast<double>(int64_t{bottom} - top - 6) / 2.0));
    const int32_t y1 = Fit(int64_t{top} + d);
    const int32_t y2 = Fit(int64_t{bottom} - d);
    // Only the base is held at the surface's left edge; the tip still follows left. With left at
    // -2 the base is at 0 and the tip at 4, a shallower arrow.
    const int32_t x = std::max(0, left);
    const int32_t tipY = Fit(int64_t{y1} + Nearest(static_cast<double>(int64_t{y2} - y1) / 2.0));
    QPolygon triangle;
    triangle << QPoint(x, y1) << QPoint(x, y2) << QPoint(Fit(int64_t{left} + 6), tipY);
    DrawFilledPolygon(dc, triangle, Paint(colour));
}

void DrawLine(QPainter* dc, int32_t x1, int32_t y, int32_t x2, int32_t width, int32_t colour, int32_t penStyle)
{
    const QColor painted = Paint(colour);
    dc->save();
    dc->setRenderHint(QPainter::Antialiasing, false);
    // Zero and negative widths draw as 1 pixel.
    dc->setPen(QPen(QBrush(painted), std::max(1, width), QtPenStyle(penStyle)));
    dc->setBrush(painted);
    // Out and back: both end points are drawn.
    dc->drawPolygon(QPolygon{QPoint(x1, y), QPoint(x2, y)});
    dc->restore();
}

std::array<GradientVertex, 2> GradientVertices(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                               int32_t rightRed, int32_t rightGreen, int32_t rightBlue,
                                               int32_t leftRed, int32_t leftGreen, int32_t leftBlue)
{
    // A part above 128 passes 32767 and is stored negative: 200 * 255 = 51000 becomes -14536,
    // while 128 * 255 = 32640 stays as it is.
    const auto channel = [](int32_t part) { return UShortToInteger(part * 255); };
    return {GradientVertex{left, top, channel(leftRed), channel(leftGreen), channel(leftBlue), 0},
            GradientVertex{right, bottom, channel(rightRed), channel(rightGreen), channel(rightBlue), 0}};
}

void GradientRect(QPainter* dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t rightRed,
                  int32_t rightGreen, int32_t rightBlue, int32_t leftRed, int32_t leftGreen, int32_t leftBlue)
{
    const auto vertices =
        GradientVertices(left, top, right, bottom, rightRed, rightGreen, rightBlue, leftRed, leftGreen, leftBlue);
    // The surface takes the high byte of each 16-bit channel.
    const auto colour = [](const GradientVertex& v) {
        // The unsigned cast undoes the negative storage before the shift; without it the sign
        // would be carried into the colour. A part of 255 is 65025 here and paints as 254.
        return QColor(static_cast<uint16_t>(v.Red) >> 8, static_cast<uint16_t>(v.Green) >> 8,
                      static_cast<uint16_t>(v.Blue) >> 8);
    };
    if (right <= left || bottom <= top)
        return;
    // Both end points share the same y, so the colour changes only from left to right.
    QLinearGradient gradient(QPointF(left, 0), QPointF(right, 0));
    gradient.setColorAt(0.0, colour(vertices[0]));
    gradient.setColorAt(1.0, colour(vertices[1]));
    dc->fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), gradient);
}

void DrawGreyText(QPainter* dc, int32_t x, int32_t y, int32_t, int32_t, const QString& text, int32_t)
{
    dc->save();
    dc->setBackgroundMode(Qt::OpaqueMode);
    dc->setBackground(QColor(240, 240, 240));
    dc->setPen(QColor(100, 100, 100));
    // The rectangle only anchors the text at its top left; its size is generous because the
    // caller's right and bottom are not used.
    const QRect at(x, y, std::numeric_limits<int16_t>::max(), std::numeric_limits<int16_t>::max());
    dc->drawText(at, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
    dc->restore();
}

int16_t UShortToInteger(int32_t value)
{
    // 32767 stays as it is, and 32768 becomes -32768.
    return static_cast<int16_t>(value >= 32768 ? value - 65536 : value);
}

}  // namespace DrawFunctions
