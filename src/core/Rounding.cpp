#include "core/Rounding.h"

#include "core/KvError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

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

// The double nearest the decimal text, whatever the C locale's decimal point.
double ReadDecimal(const char* begin, const char* end)
{
    double number = 0;
    std::from_chars(begin, end, number);
    return number;
}
}  // namespace

double DecimalOf(float value)
{
    if (!std::isfinite(value))
        return value;
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    return ReadDecimal(text, end);
}

// On the digits of the shortest scientific form d.ddd…e±x: the digits kept
// are those of the places down to 10^-decimals, the first one dropped and
// those after it decide, a tie going to the even last digit kept.
double RoundDecimalTo(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0.0)
        return value;
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific).ptr;
    const std::string form(text, end);
    const size_t e = form.find('e');
    std::string digits = form.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::stoi(form.substr(e + 1));
    const long kept = long(exponent) + decimals + 1;
    if (kept >= long(digits.size()))
        return value;
    if (kept < 0)
        return std::copysign(0.0, value);
    const std::string whole = digits.substr(0, size_t(kept));
    const char next = digits[size_t(kept)];
    const bool restNonZero = digits.find_first_not_of('0', size_t(kept) + 1) != std::string::npos;
    const bool lastOdd = !whole.empty() && (whole.back() - '0') % 2 == 1;
    const bool up = next > '5' || (next == '5' && (restNonZero || lastOdd));
    long long number = whole.empty() ? 0 : std::stoll(whole);
    if (up)
        ++number;
    const std::string rounded = std::to_string(number) + 'e' + std::to_string(-decimals);
    return std::copysign(ReadDecimal(rounded.data(), rounded.data() + rounded.size()), value);
}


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
