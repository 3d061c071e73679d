// Reading coded values from variants and typed text, writing them as text,
// and rounding them to significant digits or decimal places.

#include "nutrition/CalcFunctions.h"

#include "core/DebugMod.h"
#include "core/Rounding.h"
#include "core/Switches.h"
#include "core/VariantConvert.h"
#include "core/WER.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace CalcFunctions {

namespace {

// A non-negative number as decimal digits: value = 0.digits x 10^pointPos,
// i.e. the first pointPos digits stand before the decimal point. Digits
// carry no leading or trailing zeros; zero is the empty string.
struct DecimalDigits {
    std::string digits;
    int pointPos = 0;
};

// A single holds seven significant digits; reading it with more would show
// the binary noise (0.1 as 0.100000001).
constexpr int kSingleDigits = 7;

DecimalDigits ToDecimalDigits(double magnitude)
{
    DecimalDigits d;
    if (magnitude == 0.0)
        return d;
    // The digits printf's "%.6e" gives, without its locale and format parsing:
    // every quantity a calculation reads passes through here.
    char buf[32];
    const std::to_chars_result written =
        std::to_chars(buf, buf + sizeof buf - 1, magnitude, std::chars_format::scientific, kSingleDigits - 1);
    *written.ptr = '\0';
    // buf is "d.dddddde[+-]xx"
    std::string mantissa;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            mantissa.push_back(*p);
    }
    const int exponent = (*p == 'e') ? std::atoi(p + 1) : 0;
    while (!mantissa.empty() && mantissa.back() == '0')
        mantissa.pop_back();
    d.digits = mantissa;
    d.pointPos = exponent + 1;
    return d;
}

// Keeps `decimals` places, rounding the first dropped digit half away from
// zero, as number patterns always have.
DecimalDigits RoundDigits(DecimalDigits d, int decimals)
{
    const int keep = d.pointPos + decimals;
    if (keep >= static_cast<int>(d.digits.size()))
        return d;
    if (keep < 0)
        return {};
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.pointPos = 0;
    return d;
}

QString IntegerDigits(const DecimalDigits& d)
{
    QString s;
    for (int i = 0; i < d.pointPos; ++i)
        s.append(i < static_cast<int>(d.digits.size()) ? QChar::fromLatin1(d.digits[static_cast<size_t>(i)])
                                                       : QLatin1Char('0'));
    return s;
}

QString FractionDigits(const DecimalDigits& d, int count)
{
    QString s;
    for (int i = 0; i < count; ++i) {
        const int index = d.pointPos + i;
        s.append(index >= 0 && index < static_cast<int>(d.digits.size())
                     ? QChar::fromLatin1(d.digits[static_cast<size_t>(index)])
                     : QLatin1Char('0'));
    }
    return s;
}

QString GroupThousands(const QString& digits, const QString& separator)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out.append(separator);
        out.append(digits.at(i));
    }
    return out;
}

// One section of a number pattern, as the program's patterns use them:
// "0" a digit always shown, "#" a digit shown when significant, "." the
// decimal separator, "," digit grouping (or, just before the point or at the
// end of the digits, thousands scaling), "%" a percentage, "\x" and "..."
// literal text.
QString FormatWithPattern(double value, const QString& pattern)
{
    struct Piece {
        enum Kind { Literal, IntegerDigits, Point } kind;
        QString text;
    };
    QList<Piece> pieces;
    int minInt = 0;
    int minDec = 0;
    int maxDec = 0;
    bool seenPoint = false;
    bool grouping = false;
    bool integerEmitted = false;
    int pendingCommas = 0;  // commas after the last integer digit so far
    int scaleThousands = 0;
    bool percent = false;

    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char(';'))
            break;  // further sections are for negative and zero values
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (seenPoint) {
                ++maxDec;
                if (c == QLatin1Char('0'))
                    minDec = maxDec;
            } else {
                if (pendingCommas > 0)
                    grouping = true;
                pendingCommas = 0;
                if (c == QLatin1Char('0'))
                    ++minInt;
                if (!integerEmitted) {
                    pieces.append({Piece::IntegerDigits, QString()});
                    integerEmitted = true;
                }
            }
        } else if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
            scaleThousands += pendingCommas;
            pendingCommas = 0;
            if (!integerEmitted) {
                pieces.append({Piece::IntegerDigits, QString()});
                integerEmitted = true;
            }
            pieces.append({Piece::Point, QString()});
        } else if (c == QLatin1Char(',') && !seenPoint && integerEmitted) {
            ++pendingCommas;
        } else if (c == QLatin1Char('\\') && i + 1 < n) {
            pieces.append({Piece::Literal, QString(pattern.at(++i))});
        } else if (c == QLatin1Char('"')) {
            const qsizetype end = pattern.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? n : end;
            pieces.append({Piece::Literal, pattern.mid(i + 1, stop - i - 1)});
            i = stop;
        } else {
            if (c == QLatin1Char('%'))
                percent = true;
            pieces.append({Piece::Literal, QString(c)});
        }
    }
    scaleThousands += pendingCommas;

    double scaled = value;
    if (percent)
        scaled *= 100.0;
    for (int k = 0; k < scaleThousands; ++k)
        scaled /= 1000.0;

    const bool negative = scaled < 0.0;
    const DecimalDigits d = RoundDigits(ToDecimalDigits(std::fabs(scaled)), maxDec);

    const QLocale locale;
    QString integer = IntegerDigits(d);
    while (integer.size() < minInt)
        integer.prepend(QLatin1Char('0'));
    if (grouping)
        integer = GroupThousands(integer, locale.groupSeparator());
    QString fraction = FractionDigits(d, maxDec);
    while (fraction.size() > minDec && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);

    QString out;
    if (negative && !d.digits.empty())
        out.append(QLatin1Char('-'));
    for (const Piece& piece : pieces) {
        switch (piece.kind) {
        case Piece::Literal:
            out.append(piece.text);
            break;
        case Piece::IntegerDigits:
            out.append(integer);
            break;
        case Piece::Point:
            out.append(locale.decimalPoint());
            out.append(fraction);
            break;
        }
    }
    return out;
}

QString WordOfCode(float r)
{
    // Only whole codes have words; -3 or -1.5 fall through to "?-3?".
    const int code = static_cast<int>(r);
    if (static_cast<float>(code) != r)
        return QString();
    switch (code) {
    case -1:
        return QStringLiteral("Yes");
    case -2:
        return QStringLiteral("No");
    case -4:
        return QStringLiteral("Trace");
    case -8:
        return QStringLiteral("Maybe");
    case -9:
        return QStringLiteral("SF");
    case -10:
        return QStringLiteral("SL");
    case -11:
        // Developers see which family a Yes came from.
        return DevEnvSwitch() ? QStringLiteral("Yes1") : QStringLiteral("Yes");
    case -12:
        return DevEnvSwitch() ? QStringLiteral("No1") : QStringLiteral("No");
    case -13:
        return QStringLiteral("NA");
    case -16:
        return QStringLiteral("Low");
    case -17:
        return QStringLiteral("Medium");
    case -18:
        return QStringLiteral("High");
    default:
        return QString();
    }
}

// The places after the decimal point a pattern shows; -1 for no pattern.
int PatternDecimals(const QString& pattern)
{
    if (pattern.isEmpty())
        return -1;
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    int places = 0;
    const auto isDigitPlace = [&pattern](qsizetype i) {
        return pattern[i] == QLatin1Char('0') || pattern[i] == QLatin1Char('#');
    };
    for (qsizetype i = point + 1; i < pattern.size() && isDigitPlace(i); ++i)
        ++places;
    return places;
}

// The places after the decimal point that sigDigits significant figures of
// x keep (negative for tens and more), by the steps RoundToSignificant takes.
int SignificantPlaces(float x, int16_t sigDigits)
{
    const double xd = x;
    int leading = 0;  // the power of ten of the leading digit
    if (xd > 10000.0)
        leading = xd > 10000000.0 ? 7 : xd > 1000000.0 ? 6 : xd > 100000.0 ? 5 : 4;
    else if (xd > 100.0)
        leading = xd > 1000.0 ? 3 : 2;
    else if (xd > 1.0)
        leading = xd > 10.0 ? 1 : 0;
    else
        leading = xd > 0.1 ? -1 : xd > 0.01 ? -2 : -3;
    return sigDigits - 1 - leading;
}

QString AmountText(float amount, const QString& pattern)
{
    return pattern.isEmpty() ? detail::GeneralNumberText(amount) : FormatWithPattern(amount, pattern);
}

}  // namespace

namespace detail {

QString GeneralNumberText(float v)
{
    // A whole number of a few digits is its digits, in every locale: most
    // amounts a calculation formats (100 g, 250 g) need no more.
    if (std::fabs(v) < 1e6f && v == std::trunc(v))
        return QString::number(static_cast<int>(v));
    const QLocale locale;
    const bool negative = v < 0.0f;
    const DecimalDigits d = ToDecimalDigits(std::fabs(static_cast<double>(v)));
    QString out;
    if (negative)
        out.append(QLatin1Char('-'));
    if (d.digits.empty())
        return QStringLiteral("0");
    const int exponent = d.pointPos - 1;
    if (exponent < -4 || exponent >= kSingleDigits) {
        // Too large or too small for plain digits within seven places.
        out.append(QChar::fromLatin1(d.digits[0]));
        if (d.digits.size() > 1) {
            out.append(locale.decimalPoint());
            out.append(QString::fromLatin1(d.digits.substr(1)));
        }
        out.append(exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+"));
        out.append(QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0')));
        return out;
    }
    const QString integer = IntegerDigits(d);
    out.append(integer.isEmpty() ? QStringLiteral("0") : integer);
    const int fractionCount = static_cast<int>(d.digits.size()) - d.pointPos;
    if (fractionCount > 0) {
        out.append(locale.decimalPoint());
        out.append(FractionDigits(d, fractionCount));
    }
    return out;
}

}  // namespace detail

float VarToAmount(const QVariant& x)
{
    DebugMod::Proc trace(4104001);
    if (!VariantConvert::IsNumeric(x))
        return kUnknown;
    const double number = VariantConvert::ToDouble(x);
    // A number too large for a single is not an amount we can hold.
    if (std::fabs(number) > FLT_MAX)
        return kUnknown;
    const float v = static_cast<float>(number);
    return v < 0.0f ? kUnknown : v;
}

float VarToSng(const QVariant& x)
{
    DebugMod::Proc trace(4104002);
    if (x.typeId() == QMetaType::Float)
        return x.value<float>();
    return kUnknown;
}

float StrToAmount(const QString& text)
{
    DebugMod::Proc trace(4104003);
    double number = 0.0;
    if (!VariantConvert::ParseNumber(text, number))
        return kUnknown;
    return NumberToAmount(number);
}

float NumberToAmount(double number)
{
    if (std::fabs(number) > FLT_MAX)
        return kUnknown;
    const float v = static_cast<float>(number);
    return v < 0.0f ? kUnknown : v;
}

float ParseCodedValue(const QString& text)
{
    DebugMod::Proc trace(4104004);
    if (text.isEmpty())
        return kUnknown;
    double ignored = 0.0;
    if (VariantConvert::ParseNumber(text, ignored))
        return StrToAmount(text);
    // A leading "*" marks a value as estimated: the value is what follows
    // it, and "*" alone (or only stars) is 1. Read in a loop, not by
    // recursion, so a text of many stars cannot exhaust the stack.
    if (text.at(0) == QLatin1Char('*')) {
        qsizetype stars = 0;
        while (stars < text.size() && text.at(stars) == QLatin1Char('*'))
            ++stars;
        return stars == text.size() ? 1.0f : ParseCodedValue(text.mid(stars));
    }
    switch (text.at(0).toUpper().unicode()) {
    case 'Y':
        return Code::Yes;
    case 'N':
        return Code::No;
    case 'M':
    case 'C':  // "Contains", "Can contain"
        return Code::Maybe;
    case 'F':
        return Code::SF;
    case 'L':
        return Code::SL;
    default:
        return kUnknown;
    }
}

QString FormatValue(float v, const QString& unknownText, const QString& pattern, int16_t sigDigits)
{
    DebugMod::Proc trace(4104005);
    float r = v;
    if (sigDigits != -1) {
        const int decimals = PatternDecimals(pattern);
        // One rounding of the value as it is: the significant figures only
        // where they keep fewer places than the pattern, which otherwise
        // rounds alone (3.446 to one place is 3.4, never 3.45 and then 3.5).
        const auto coarser = [&](float x) {
            return decimals < 0 || SignificantPlaces(x, sigDigits) < decimals ? RoundToSignificant(x, sigDigits) : x;
        };
        if (v >= 0.0f)
            r = coarser(v);
        else if (v <= kUnknown)
            r = ToLowerBound(coarser(-v - 32.0f));
    }
    if (r >= 0.0f)
        return AmountText(r, pattern);
    if (r == kUnknown)
        return unknownText;
    if (r > kUnknown) {
        const QString word = WordOfCode(r);
        if (!word.isEmpty())
            return word;
        return QStringLiteral("?") + detail::GeneralNumberText(r) + QStringLiteral("?");
    }
    return QStringLiteral(">") + AmountText(-r - 32.0f, pattern);
}

QString FormatValueDP(float v, const QString& unknownText, int16_t decimals, int16_t sigDigits)
{
    DebugMod::Proc trace(4104006);
    return FormatValue(v, unknownText, decimals == -1 ? QString() : DecimalsFormat(decimals), sigDigits);
}

QString DecimalsFormat(int16_t decimals)
{
    DebugMod::Proc trace(4104007);
    switch (decimals) {
    case 0:
        return QStringLiteral("0");
    case 1:
        return QStringLiteral("0.0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("0.000");
    default:
        return QStringLiteral("0.00000");
    }
}

float RoundToSignificant(float x, int16_t sigDigits)
{
    DebugMod::Proc trace(4104008);
    if (sigDigits < 1)
        WER::Assert(false, QStringLiteral("CA892738972"));
    // The step is the power of ten of the leading digit, found by strict
    // comparisons: an exact power of ten takes the step below it.
    const double xd = x;
    double step;
    if (xd > 10000.0)
        step = xd > 10000000.0 ? 10000000.0 : xd > 1000000.0 ? 1000000.0 : xd > 100000.0 ? 100000.0 : 10000.0;
    else if (xd > 100.0)
        step = xd > 1000.0 ? 1000.0 : 100.0;
    else if (xd > 1.0)
        step = xd > 10.0 ? 10.0 : 1.0;
    else
        step = xd > 0.1 ? 0.1 : xd > 0.01 ? 0.01 : 0.001;
    const float q = static_cast<float>(x / step);
    return static_cast<float>(Rounding::RoundTo(q, sigDigits - 1) * step);
}

float RoundValue(float v, int16_t decimals)
{
    if (v <= kUnknown)
        return v;
    return static_cast<float>(Rounding::RoundTo(v, decimals));
}

}  // namespace CalcFunctions
