/*
 * Picks a fill colour from a table by kind and by the depth of the painted surface; a depth set by
 * hand is shared by all callers and goes before the painter's own.
 */
#include "controls/Monitor.h"

#include "core/GlobalX.h"
#include "core/WER.h"

#include <QPaintDevice>
#include <QPainter>

#include <optional>

namespace Monitor {

namespace {

std::optional<int> g_depth;

struct Shade {
    int32_t normal;
    int32_t lowColour;
};

// Indexed by kind, so the order of the rows matters: kind 1 gives (255, 220, 220) at 32 bits and
// (200, 200, 0) at 8.
const Shade kShades[] = {
    {GlobalX::RGB(235, 235, 255), GlobalX::RGB(0, 255, 0)},
    {GlobalX::RGB(255, 220, 220), GlobalX::RGB(200, 200, 0)},
    {GlobalX::RGB(200, 200, 255), GlobalX::RGB(100, 100, 0)},
    {GlobalX::RGB(247, 247, 247), GlobalX::RGB(255, 255, 255)},
};

// Depth 0, which BitsPerPixel gives for a null painter, counts as low colour too.
bool IsLowColour(int bits) { return bits == 8 || bits == 4 || bits == 0; }

}  // namespace

int BitsPerPixel(const QPainter* dc)
{
    if (g_depth)
        return *g_depth;
    return dc && dc->device() ? dc->device()->depth() : 0;
}

void SetColourDepth(int bitsPerPixel) { g_depth = bitsPerPixel; }

void ResetColourDepth() { g_depth.reset(); }

int32_t ShadeColour(int kind, const QPainter* dc)
{
    if (kind < 0 || kind > 3) {
        WER::FatalError(QStringLiteral("MON83787-") + QString::number(kind), true);
        return 0;
    }
    const Shade& shade = kShades[kind];
    return IsLowColour(BitsPerPixel(dc)) ? shade.lowColour : shade.normal;
}

}  // namespace Monitor
