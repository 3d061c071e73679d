#include "platform/Twips.h"

#include "core/Rounding.h"
#include "core/Win32API.h"

#include <algorithm>

namespace Twips {

double PerPixel() { return Win32API::TwipsPerPixel(); }

int32_t PixelTwips() { return Rounding::CLng(PerPixel()); }

int ToPixels(double twips) { return static_cast<int>(Rounding::RoundHalfEven(twips / PerPixel())); }

int SizeToPixels(double twips) { return std::max(0, ToPixels(twips)); }

double FromPixels(double pixels) { return pixels * PerPixel(); }

QRect ToPixels(const QRectF& twips)
{
    return QRect(ToPixels(twips.left()), ToPixels(twips.top()), SizeToPixels(twips.width()),
                 SizeToPixels(twips.height()));
}

}  // namespace Twips
