#include "core/Rounding.h"

#include "core/KvError.h"

#include <cmath>
#include <limits>

namespace Rounding {

double RoundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    return std::nearbyint(value);  // the default rounding mode rounds halves to even
}

double RoundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return RoundHalfEven(value * scale) / scale;
}

namespace {
[[noreturn]] void RaiseOverflow()
{
    throw KvError(ErrNo::Overflow, QStringLiteral("Kalorvane"), QStringLiteral("Overflow"));
}
}  // namespace

int16_t CInt(double value)
{
    const double r = RoundHalfEven(value);
    if (!(r >= std::numeric_limits<int16_t>::min() && r <= std::numeric_limits<int16_t>::max()))
        RaiseOverflow();
    return static_cast<int16_t>(r);
}

int32_t CLng(double value)
{
    const double r = RoundHalfEven(value);
    if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
        RaiseOverflow();
    return static_cast<int32_t>(r);
}

}  // namespace Rounding
