#pragma once
// The colour depth of the surface being painted and the light fill shades
// the grids use, which fall back to strong colours on a low-colour surface
// where a pale shade would dither into noise.

#include <cstdint>

class QPainter;

namespace Monitor {

// Bits per pixel of the painter's surface, or the depth set for tests.
int BitsPerPixel(const QPainter* dc);
// Every surface reports this depth until reset (tests paint "8-bit" screens).
void SetColourDepth(int bitsPerPixel);
void ResetColourDepth();

// The fill shade of a kind (0 to 3) on the painter's surface; another kind
// is a fatal error (MON83787-<kind>).
int32_t ShadeColour(int kind, const QPainter* dc);

}  // namespace Monitor
