#pragma once
// Positions and sizes of windows and controls are kept in twips (1/1440
// inch); the screen works in pixels. These conversions are the one place the
// two meet, so that every control rounds the same way: halves to the even
// pixel, and a size never below zero.

#include <QRect>
#include <QRectF>
#include <cstdint>

namespace Twips {

// Twips of one screen pixel (15 at 96 dots per inch).
double PerPixel();
// The same, rounded to a whole number of twips, as layouts step by it.
int32_t PixelTwips();

// A position in twips as pixels, rounded halves to even.
int ToPixels(double twips);
// A size in twips as pixels; a negative size is no size.
int SizeToPixels(double twips);
// Pixels as twips.
double FromPixels(double pixels);
// A rectangle of twips (left, top, width, height) as pixels.
QRect ToPixels(const QRectF& twips);

}  // namespace Twips
