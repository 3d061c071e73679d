#pragma once
// Small painting routines for owner-drawn cells and panes: the bars, bands
// and ticks of the analysis summary, corner markers and grey labels of the
// food-items grid, tree lines and expand arrows, a title gradient.
//
// Coordinates are device pixels; a rectangle's right and bottom are
// exclusive. Colours are colour values (system colours paint in their
// palette role). Fractions are of the cell's width, 1.0 the full width,
// placed at the nearest pixel, halves to even. A coordinate beyond the 32-bit
// range raises the overflow error. The routines keep no state; what they
// change on the painter they restore, except where a routine says it leaves
// the background colour set.

#include <QString>

#include <array>
#include <cstdint>

class QPainter;

namespace DrawFunctions {

// Pen styles of DrawLine.
namespace PenStyle {
constexpr int32_t Solid = 0;
constexpr int32_t Dash = 1;
constexpr int32_t Dot = 2;
constexpr int32_t DashDot = 3;
constexpr int32_t DashDotDot = 4;
constexpr int32_t Null = 5;
}  // namespace PenStyle

// RGB(n, n, n), parts above 255 counting as 255; n beyond the 16-bit range
// raises the overflow error.
int32_t Grey(int32_t n);

// A scale of count + 1 ticks on a white left line, in the shade of kind 1
// darkened by 40; the tick numbered current is 2 pixels wide. The colour
// argument plays no part. Leaves the background colour at the tick colour.
void DrawScaleTicks(QPainter* dc, int32_t row, int32_t col, int32_t left, int32_t top, int32_t right,
                    int32_t bottom, int32_t colour, int32_t count, int32_t current, bool done);
// The target bands: darkened shade 1 up to mark (when mark is not 0), shade 1
// from mark to lower and from upper to the right edge, shade 0 from lower to
// upper. Leaves the background colour at shade 0.
void DrawRangeBands(QPainter* dc, int32_t row, int32_t col, int32_t left, int32_t top, int32_t right,
                    int32_t bottom, bool done, float lower, float upper, float mark);
// A 4-pixel bar ending one pixel above the bottom, as long as the coded
// value's comparable amount (no value: nothing); not limited to the cell.
void DrawValueBar(QPainter* dc, int32_t row, int32_t col, int32_t left, int32_t top, int32_t right,
                  int32_t bottom, bool done, float value, int32_t colour);
// A right-angled triangle with 8-pixel legs in a bottom corner.
void DrawCornerMarker(QPainter* dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour,
                      bool atRight);
// Fills [left, left + width) x [top, bottom).
void FillBox(QPainter* dc, int32_t left, int32_t top, int32_t bottom, int32_t width, int32_t colour);
// Fills [left, right) x [top, bottom).
void FillRectangle(QPainter* dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour);
// A filled triangle pointing right, 6 pixels deep, centred in the height.
void DrawExpandArrow(QPainter* dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour);
// A horizontal line from (x1, y) to (x2, y), both end points drawn.
void DrawLine(QPainter* dc, int32_t x1, int32_t y, int32_t x2, int32_t width, int32_t colour, int32_t penStyle);

// One corner of a gradient: 16-bit channels (a part times 255) kept in
// signed 16-bit fields, as the drawing layer takes them.
struct GradientVertex {
    int32_t x = 0;
    int32_t y = 0;
    int16_t Red = 0;
    int16_t Green = 0;
    int16_t Blue = 0;
    int16_t Alpha = 0;
};
// The two corners of GradientRect: (left, top) with the left colour first.
std::array<GradientVertex, 2> GradientVertices(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                               int32_t rightRed, int32_t rightGreen, int32_t rightBlue,
                                               int32_t leftRed, int32_t leftGreen, int32_t leftBlue);
// A horizontal gradient from the left colour to the right one; note the
// right-hand colour comes first.
void GradientRect(QPainter* dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t rightRed,
                  int32_t rightGreen, int32_t rightBlue, int32_t leftRed, int32_t leftGreen, int32_t leftBlue);
// The text in RGB(100,100,100) on RGB(240,240,240) with its top left at
// (x, y); right, bottom and colour play no part.
void DrawGreyText(QPainter* dc, int32_t x, int32_t y, int32_t right, int32_t bottom, const QString& text,
                  int32_t colour);
// The signed 16-bit integer with the same bits as a value of 0 to 65535.
int16_t UShortToInteger(int32_t value);

}  // namespace DrawFunctions
