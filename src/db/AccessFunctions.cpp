#include "db/AccessFunctions.h"

#include "core/Rounding.h"
#include "core/VariantConvert.h"
#include "core/Win32API.h"
#include "db/AccessFormat.h"
#include "db/DaoTypes.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace AccessFunctions {
namespace {

// ---- Argument helpers --------------------------------------------------------

bool IsNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

QString Text(sqlite3_value* v)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return text ? QString::fromUtf8(text, sqlite3_value_bytes(v)) : QString();
}

void ResultText(sqlite3_context* ctx, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void ResultError(sqlite3_context* ctx, const char* message) { sqlite3_result_error(ctx, message, -1); }

// A date argument: stored date text, or a number of days since 1899-12-30.
bool DateArg(sqlite3_value* v, QDateTime& out)
{
    const int type = sqlite3_value_type(v);
    QVariant value;
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        value = QVariant(sqlite3_value_double(v));
    else
        value = QVariant(Text(v));
    try {
        const QVariant date = DaoType::Coerce(DaoType::Date, value);
        if (!date.isValid())
            return false;
        out = date.toDateTime();
        return true;
    } catch (...) {
        return false;
    }
}

void ResultDate(sqlite3_context* ctx, const QDateTime& dt)
{
    if (!dt.isValid())
        sqlite3_result_null(ctx);
    else
        ResultText(ctx, DaoType::DateText(dt));
}

bool NumberArg(sqlite3_value* v, double& out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        out = sqlite3_value_double(v);
        return true;
    case SQLITE_TEXT: {
        bool ok = false;
        out = Text(v).trimmed().toDouble(&ok);
        return ok;
    }
    default:
        return false;
    }
}

#define KV_NULL_IN_NULL_OUT(i)            \
    if (IsNull(argv[i])) {                \
        sqlite3_result_null(ctx);         \
        return;                           \
    }

// ---- Operators the translator uses -------------------------------------------

// An operand of arithmetic as Access sees it: Null, a number, a date (a
// day number) or a text that is neither.
struct Operand {
    enum Kind { Null, Whole, Real, Date, Text } kind = Null;
    qint64 whole = 0;
    double real = 0;
    QString text;

    double Number() const { return kind == Whole ? static_cast<double>(whole) : real; }
};

double RadixValue(const QString& text, int radix);

// Text that is a number in the user's form (grouping allowed, as "1,025"),
// the C form, or a "&H" or "&O" number with blanks around it (" &h1A ").
bool TextNumber(const QString& raw, double& out)
{
    const QString trimmed = raw.trimmed();
    const bool hex = trimmed.startsWith(QLatin1String("&H"), Qt::CaseInsensitive);
    if (hex || trimmed.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        const int radix = hex ? 16 : 8;
        const QString digits = trimmed.mid(2);
        for (const QChar c : digits)
            if (!(c.isDigit() && c.digitValue() < radix) &&
                !(hex && c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
                return false;
        if (digits.isEmpty())
            return false;
        out = RadixValue(digits, radix);
        return true;
    }
    return VariantConvert::ParseNumberOrCForm(raw, QLocale(), out);
}

Operand ReadOperand(sqlite3_value* v)
{
    Operand o;
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return o;
    case SQLITE_INTEGER:
        o.kind = Operand::Whole;
        o.whole = sqlite3_value_int64(v);
        return o;
    case SQLITE_FLOAT:
        o.kind = Operand::Real;
        o.real = sqlite3_value_double(v);
        return o;
    default: break;
    }
    o.text = Text(v);
    o.kind = Operand::Text;
    double number = 0;
    if (TextNumber(o.text, number)) {
        o.kind = Operand::Real;
        o.real = number;
        return o;
    }
    const QVariant date = DaoType::DateFromText(o.text);
    if (date.isValid()) {
        o.kind = Operand::Date;
        o.real = DaoType::DayNumber(date.toDateTime());
    }
    return o;
}

// Texts that stay texts after reading are a type mismatch in arithmetic.
bool Numeric(sqlite3_context* ctx, Operand& o)
{
    if (o.kind != Operand::Text)
        return true;
    ResultError(ctx, "Type mismatch");
    return false;
}

void ResultNumber(sqlite3_context* ctx, double value)
{
    if (!std::isfinite(value))
        return ResultError(ctx, "Overflow");
    sqlite3_result_double(ctx, value);
}

void ResultDayNumber(sqlite3_context* ctx, double days)
{
    if (!std::isfinite(days) || days < -657434.0 || days > 2958465.999999)
        return ResultError(ctx, "Overflow");
    ResultDate(ctx, DaoType::FromDayNumber(days));
}

// a + b: two texts join; with a date the day numbers add and give a date
// (a date plus a time of day is that moment, a date plus "37" 37 days
// later); otherwise the sum.
void Add(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1]))
        return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && sqlite3_value_type(argv[1]) == SQLITE_TEXT &&
        !IsDateValue(argv[0]) && !IsDateValue(argv[1]))
        return ResultText(ctx, Text(argv[0]) + Text(argv[1]));
    Operand a = ReadOperand(argv[0]);
    Operand b = ReadOperand(argv[1]);
    if (!Numeric(ctx, a) || !Numeric(ctx, b))
        return;
    if (a.kind == Operand::Whole && b.kind == Operand::Whole) {
        qint64 sum = 0;
        if (!__builtin_add_overflow(a.whole, b.whole, &sum))
            return sqlite3_result_int64(ctx, sum);
    }
    if (a.kind == Operand::Date || b.kind == Operand::Date)
        return ResultDayNumber(ctx, a.Number() + b.Number());
    ResultNumber(ctx, a.Number() + b.Number());
}

// A date that is a time of day alone: on day zero, 1899-12-30.
bool IsTimeOfDay(const Operand& o) { return o.kind == Operand::Date && o.real >= 0 && o.real < 1; }

// a - b: a date less a number, or less a time of day, is a date (the
// moment that much earlier); a date less another date is the days between.
void Subtract(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1]))
        return sqlite3_result_null(ctx);
    Operand a = ReadOperand(argv[0]);
    Operand b = ReadOperand(argv[1]);
    if (!Numeric(ctx, a) || !Numeric(ctx, b))
        return;
    if (a.kind == Operand::Whole && b.kind == Operand::Whole) {
        qint64 difference = 0;
        if (!__builtin_sub_overflow(a.whole, b.whole, &difference))
            return sqlite3_result_int64(ctx, difference);
    }
    if (a.kind == Operand::Date && (b.kind != Operand::Date || IsTimeOfDay(b)))
        return ResultDayNumber(ctx, a.Number() - b.Number());
    ResultNumber(ctx, a.Number() - b.Number());
}

void Multiply(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1]))
        return sqlite3_result_null(ctx);
    Operand a = ReadOperand(argv[0]);
    Operand b = ReadOperand(argv[1]);
    if (!Numeric(ctx, a) || !Numeric(ctx, b))
        return;
    if (a.kind == Operand::Whole && b.kind == Operand::Whole) {
        qint64 product = 0;
        if (!__builtin_mul_overflow(a.whole, b.whole, &product))
            return sqlite3_result_int64(ctx, product);
    }
    ResultNumber(ctx, a.Number() * b.Number());
}

// a / b always divides as floating point; by zero it is an error.
void Divide(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1]))
        return sqlite3_result_null(ctx);
    Operand a = ReadOperand(argv[0]);
    Operand b = ReadOperand(argv[1]);
    if (!Numeric(ctx, a) || !Numeric(ctx, b))
        return;
    if (b.Number() == 0)
        return ResultError(ctx, "Division by zero");
    ResultNumber(ctx, a.Number() / b.Number());
}

// The operands of \ and Mod are rounded to whole numbers (halves to even)
// first; false after reporting the error.
bool WholeOperands(sqlite3_context* ctx, sqlite3_value** argv, qint64& a, qint64& b)
{
    Operand x = ReadOperand(argv[0]);
    Operand y = ReadOperand(argv[1]);
    if (!Numeric(ctx, x) || !Numeric(ctx, y))
        return false;
    const double ra = Rounding::RoundHalfEven(x.Number());
    const double rb = Rounding::RoundHalfEven(y.Number());
    if (std::fabs(ra) > 9.2e18 || std::fabs(rb) > 9.2e18) {
        ResultError(ctx, "Overflow");
        return false;
    }
    a = static_cast<qint64>(ra);
    b = static_cast<qint64>(rb);
    if (b == 0) {
        ResultError(ctx, "Division by zero");
        return false;
    }
    return true;
}

void IntegerDivide(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1]))
        return sqlite3_result_null(ctx);
    qint64 a = 0;
    qint64 b = 0;
    if (WholeOperands(ctx, argv, a, b))
        sqlite3_result_int64(ctx, b == -1 ? -a : a / b);
}

// The remainder takes the sign of the dividend: -8 Mod 7 is -1.
void Modulo(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1]))
        return sqlite3_result_null(ctx);
    qint64 a = 0;
    qint64 b = 0;
    if (WholeOperands(ctx, argv, a, b))
        sqlite3_result_int64(ctx, b == -1 ? 0 : a % b);
}

void Power(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1]))
        return sqlite3_result_null(ctx);
    Operand a = ReadOperand(argv[0]);
    Operand b = ReadOperand(argv[1]);
    if (!Numeric(ctx, a) || !Numeric(ctx, b))
        return;
    const double base = a.Number();
    const double exponent = b.Number();
    if (base < 0 && exponent != std::floor(exponent))
        return ResultError(ctx, "Invalid procedure call or argument");
    if (base == 0 && exponent < 0)
        return ResultError(ctx, "Division by zero");
    ResultNumber(ctx, std::pow(base, exponent));
}

// Unary minus: a text that is a number is negated, any other text refused.
void Negate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]))
        return sqlite3_result_null(ctx);
    Operand a = ReadOperand(argv[0]);
    if (!Numeric(ctx, a))
        return;
    if (a.kind == Operand::Whole && a.whole != std::numeric_limits<qint64>::min())
        return sqlite3_result_int64(ctx, -a.whole);
    if (a.kind == Operand::Date)
        return ResultDayNumber(ctx, -a.real);
    ResultNumber(ctx, -a.Number());
}

// Or and And where their result is a value: Access's logic with Null (Null
// Or True is True, Null Or False is Null, Null And False is False, Null And
// True is Null) and, on whole numbers, bit by bit (True is -1, every bit
// set), so Null Or 37 is Null.
template <bool IsOr>
void Logic(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    qint64 bits = IsOr ? 0 : -1;
    bool null = false;
    for (int i = 0; i < argc; ++i) {
        if (IsNull(argv[i])) {
            null = true;
            continue;
        }
        Operand o = ReadOperand(argv[i]);
        if (!Numeric(ctx, o))
            return;
        const double whole = Rounding::RoundHalfEven(o.Number());
        if (std::fabs(whole) > 9.2e18)
            return ResultError(ctx, "Overflow");
        bits = IsOr ? bits | static_cast<qint64>(whole) : bits & static_cast<qint64>(whole);
    }
    if (null && bits != (IsOr ? -1 : 0))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, bits);
}

void Concat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    QByteArray out;
    bool any = false;
    for (int i = 0; i < argc; ++i) {
        if (IsNull(argv[i]))
            continue;
        any = true;
        if (sqlite3_value_type(argv[i]) == SQLITE_FLOAT) {
            out.append(AccessFormat::NumberText(sqlite3_value_double(argv[i])).toUtf8());
            continue;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[i]));
        out.append(text, sqlite3_value_bytes(argv[i]));
    }
    if (!any)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, out.constData(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

void IsNullFn(sqlite3_context* ctx, int, sqlite3_value** argv) { sqlite3_result_int(ctx, IsNull(argv[0]) ? -1 : 0); }

// X MATCH Y calls match(Y, X), as LIKE calls like(Y, X).
void Match(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, LikeMatches(Text(argv[0]), Text(argv[1])) ? 1 : 0);
}

// ---- Text functions ----------------------------------------------------------

void Left(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    KV_NULL_IN_NULL_OUT(0)
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0)
        return ResultError(ctx, "Invalid procedure call or argument");
    ResultText(ctx, Text(argv[0]).left(n));
}

void Right(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    KV_NULL_IN_NULL_OUT(0)
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0)
        return ResultError(ctx, "Invalid procedure call or argument");
    ResultText(ctx, Text(argv[0]).right(n));
}

void Mid(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    KV_NULL_IN_NULL_OUT(0)
    const qint64 start = sqlite3_value_int64(argv[1]);
    if (start < 1)
        return ResultError(ctx, "Invalid procedure call or argument");
    const QString text = Text(argv[0]);
    if (argc == 3) {
        const qint64 length = sqlite3_value_int64(argv[2]);
        if (length < 0)
            return ResultError(ctx, "Invalid procedure call or argument");
        return ResultText(ctx, text.mid(start - 1, length));
    }
    ResultText(ctx, text.mid(start - 1));
}

void Len(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    KV_NULL_IN_NULL_OUT(0)
    sqlite3_result_int64(ctx, Text(argv[0]).size());
}

void UCase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    KV_NULL_IN_NULL_OUT(0)
    ResultText(ctx, Text(argv[0]).toUpper());
}

void LCase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    KV_NULL_IN_NULL_OUT(0)
    ResultText(ctx, Text(argv[0]).toLower());
}

// InStr([start,] text, part): position from 1, 0 when absent; case ignored.
void InStr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    int first = 0;
    qint64 start = 1;
    if (argc >= 3) {
        KV_NULL_IN_NULL_OUT(0)
        start = sqlite3_value_int64(argv[0]);
        first = 1;
        if (start < 1)
            return ResultError(ctx, "Invalid procedure call or argument");
    }
    KV_NULL_IN_NULL_OUT(first)
    KV_NULL_IN_NULL_OUT(first + 1)
    const Qt::CaseSensitivity cs =
        (argc == 4 && sqlite3_value_int(argv[3]) == 0) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const qsizetype at = Text(argv[first]).indexOf(Text(argv[first + 1]), start - 1, cs);
    sqlite3_result_int64(ctx, at < 0 ? 0 : at + 1);
}

void Space(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    KV_NULL_IN_NULL_OUT(0)
    const qint64 n = sqlite3_value_int64(argv[0]);
    if (n < 0)
        return ResultError(ctx, "Invalid procedure call or argument");
    ResultText(ctx, QString(n, QLatin1Char(' ')));
}

void Chr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    KV_NULL_IN_NULL_OUT(0)
    ResultText(ctx, QString(QChar(static_cast<char16_t>(sqlite3_value_int(argv[0])))));
}

void Asc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    KV_NULL_IN_NULL_OUT(0)
    const QString text = Text(argv[0]);
    if (text.isEmpty())
        return ResultError(ctx, "Invalid procedure call or argument");
    sqlite3_result_int(ctx, text.at(0).unicode());
}

void Nz(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (!IsNull(argv[0]))
        return sqlite3_result_value(ctx, argv[0]);
    if (argc == 2)
        return sqlite3_result_value(ctx, argv[1]);
    sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

// The digits of a "&H" or "&O" number up to the first other character. Up
// to four hex (six octal) digits make a 16-bit whole number and up to eight
// (eleven) a 32-bit one, so "&HFFFF" is -1 and "&H10000" 65536.
double RadixValue(const QString& text, int radix)
{
    qint64 value = 0;
    int digits = 0;
    for (const QChar c : text) {
        const int digit = c.isDigit() ? c.digitValue()
                        : (radix == 16 && c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'))
                            ? c.toLower().unicode() - 'a' + 10 : -1;
        if (digit < 0 || digit >= radix)
            break;
        value = (value * radix + digit) & 0xFFFFFFFFLL;
        ++digits;
    }
    const int shortDigits = radix == 16 ? 4 : 6;
    if (digits <= shortDigits && value > 0x7FFF && value <= 0xFFFF)
        return static_cast<double>(value - 0x10000);
    if (value > 0x7FFFFFFFLL)
        return static_cast<double>(value - 0x100000000LL);
    return static_cast<double>(value);
}

// Val: the number at the start of the text; blanks inside are skipped.
void Val(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        return sqlite3_result_value(ctx, argv[0]);
    if (type == SQLITE_NULL)
        return ResultError(ctx, "Invalid use of Null");
    QString text = Text(argv[0]);
    text.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    if (text.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        return sqlite3_result_double(ctx, RadixValue(text.mid(2), 16));
    if (text.startsWith(QLatin1String("&O"), Qt::CaseInsensitive))
        return sqlite3_result_double(ctx, RadixValue(text.mid(2), 8));
    int end = 0;
    const int n = static_cast<int>(text.size());
    if (end < n && (text[end] == QLatin1Char('+') || text[end] == QLatin1Char('-')))
        ++end;
    while (end < n && text[end].isDigit())
        ++end;
    if (end < n && text[end] == QLatin1Char('.')) {
        ++end;
        while (end < n && text[end].isDigit())
            ++end;
    }
    if (end < n && (text[end] == QLatin1Char('e') || text[end] == QLatin1Char('E'))) {
        int k = end + 1;
        if (k < n && (text[k] == QLatin1Char('+') || text[k] == QLatin1Char('-')))
            ++k;
        if (k < n && text[k].isDigit()) {
            while (k < n && text[k].isDigit())
                ++k;
            end = k;
        }
    }
    bool ok = false;
    const double value = text.left(end).toDouble(&ok);
    sqlite3_result_double(ctx, ok ? value : 0.0);
}

// ---- Conversions ---------------------------------------------------------------

// CStr: numbers as the locale writes them, a whole number without ".0";
// dates as the locale writes them.
void ToText(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]))
        return ResultError(ctx, "Invalid use of Null");
    if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT)
        return ResultText(ctx, AccessFormat::NumberText(sqlite3_value_double(argv[0])));
    const QString text = Text(argv[0]);
    // A date in its stored form is written as the user's date and time.
    if (DaoType::IsDateText(text))
        return ResultText(ctx, AccessFormat::GeneralDateText(DaoType::DateFromText(text).toDateTime()));
    ResultText(ctx, text);
}

// Str: a leading blank stands for the sign of a positive number.
void Str(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    KV_NULL_IN_NULL_OUT(0)
    double number = 0;
    if (!NumberArg(argv[0], number))
        return ResultError(ctx, "Type mismatch");
    const QString text = Text(argv[0]).trimmed();
    ResultText(ctx, number >= 0 ? QLatin1Char(' ') + text : text);
}

// The bounds are whole numbers: every compiler the project builds with
// takes them as template arguments.
template <qint64 Low, qint64 High>
void WholeNumber(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]))
        return ResultError(ctx, "Invalid use of Null");
    double number = 0;
    if (!NumberArg(argv[0], number))
        return ResultError(ctx, "Type mismatch");
    const double rounded = Rounding::RoundHalfEven(number);
    if (rounded < static_cast<double>(Low) || rounded > static_cast<double>(High))
        return ResultError(ctx, "Overflow");
    sqlite3_result_int64(ctx, static_cast<qint64>(rounded));
}

void ToDouble(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]))
        return ResultError(ctx, "Invalid use of Null");
    double number = 0;
    if (!NumberArg(argv[0], number))
        return ResultError(ctx, "Type mismatch");
    sqlite3_result_double(ctx, number);
}

void ToSingle(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]))
        return ResultError(ctx, "Invalid use of Null");
    double number = 0;
    if (!NumberArg(argv[0], number))
        return ResultError(ctx, "Type mismatch");
    sqlite3_result_double(ctx, static_cast<double>(static_cast<float>(number)));
}

void ToCurrency(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]))
        return ResultError(ctx, "Invalid use of Null");
    double number = 0;
    if (!NumberArg(argv[0], number))
        return ResultError(ctx, "Type mismatch");
    sqlite3_result_double(ctx, Rounding::RoundTo(number, 4));
}

void ToBool(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]))
        return ResultError(ctx, "Invalid use of Null");
    try {
        const QVariant value = DaoType::Coerce(DaoType::Boolean, QVariant(Text(argv[0])));
        sqlite3_result_int(ctx, value.toBool() ? -1 : 0);
    } catch (...) {
        ResultError(ctx, "Type mismatch");
    }
}

void ToDate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]))
        return ResultError(ctx, "Invalid use of Null");
    QDateTime dt;
    if (!DateArg(argv[0], dt))
        return ResultError(ctx, "Type mismatch");
    ResultDate(ctx, dt);
}

void IntFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    KV_NULL_IN_NULL_OUT(0)
    double number = 0;
    if (!NumberArg(argv[0], number))
        return ResultError(ctx, "Type mismatch");
    sqlite3_result_double(ctx, std::floor(number));
}

void Fix(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    KV_NULL_IN_NULL_OUT(0)
    double number = 0;
    if (!NumberArg(argv[0], number))
        return ResultError(ctx, "Type mismatch");
    sqlite3_result_double(ctx, std::trunc(number));
}

// Round takes halves to the even neighbour, as Access does.
void Round(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    KV_NULL_IN_NULL_OUT(0)
    double number = 0;
    if (!NumberArg(argv[0], number))
        return ResultError(ctx, "Type mismatch");
    const int decimals = argc == 2 ? sqlite3_value_int(argv[1]) : 0;
    if (decimals < 0)
        return ResultError(ctx, "Invalid procedure call or argument");
    sqlite3_result_double(ctx, Rounding::RoundTo(number, decimals));
}

void Sgn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    KV_NULL_IN_NULL_OUT(0)
    const double number = sqlite3_value_double(argv[0]);
    sqlite3_result_int(ctx, number > 0 ? 1 : (number < 0 ? -1 : 0));
}

// ---- Dates -------------------------------------------------------------------

QDateTime NowSeconds()
{
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

void Now(sqlite3_context* ctx, int, sqlite3_value**) { ResultDate(ctx, NowSeconds()); }

// The access layer's own default for GUID fields: a new upper-case braced
// GUID for every row, as Jet's GenGUID() gives.
void GenGuid(sqlite3_context* ctx, int, sqlite3_value**) { ResultText(ctx, Win32API::NewGuid()); }

void Today(sqlite3_context* ctx, int, sqlite3_value**) { ResultDate(ctx, QDateTime(QDate::currentDate(), QTime(0, 0))); }

void TimeNow(sqlite3_context* ctx, int, sqlite3_value**)
{
    ResultDate(ctx, QDateTime(QDate(1899, 12, 30), NowSeconds().time()));
}

template <int Part>
void DatePart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    KV_NULL_IN_NULL_OUT(0)
    QDateTime dt;
    if (!DateArg(argv[0], dt))
        return ResultError(ctx, "Type mismatch");
    int value = 0;
    switch (Part) {
    case 0: value = dt.date().year(); break;
    case 1: value = dt.date().month(); break;
    case 2: value = dt.date().day(); break;
    case 3: value = dt.time().hour(); break;
    case 4: value = dt.time().minute(); break;
    case 5: value = dt.time().second(); break;
    }
    sqlite3_result_int(ctx, value);
}

// The first day of the week an argument names: 1 Sunday .. 7 Saturday, 0
// (the system's) Sunday; -1 for anything else.
int FirstDayArg(sqlite3_context* ctx, int argc, sqlite3_value** argv, int index)
{
    if (argc <= index || IsNull(argv[index]))
        return 1;
    const int day = sqlite3_value_int(argv[index]);
    if (day < 0 || day > 7) {
        ResultError(ctx, "Invalid procedure call or argument");
        return -1;
    }
    return day == 0 ? 1 : day;
}

// Weekday(date, firstday): 1 for the first day of the week.
void Weekday(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    KV_NULL_IN_NULL_OUT(0)
    QDateTime dt;
    if (!DateArg(argv[0], dt))
        return ResultError(ctx, "Type mismatch");
    const int first = FirstDayArg(ctx, argc, argv, 1);
    if (first < 0)
        return;
    const int sundayBased = dt.date().dayOfWeek() % 7 + 1;
    sqlite3_result_int(ctx, (sundayBased - first + 7) % 7 + 1);
}

QDateTime AddInterval(const QDateTime& dt, const QString& interval, qint64 n, bool& ok)
{
    ok = true;
    const QString i = interval.toLower();
    if (i == QLatin1String("yyyy"))
        return dt.addYears(static_cast<int>(n));
    if (i == QLatin1String("q"))
        return dt.addMonths(static_cast<int>(n * 3));
    if (i == QLatin1String("m"))
        return dt.addMonths(static_cast<int>(n));
    if (i == QLatin1String("y") || i == QLatin1String("d") || i == QLatin1String("w"))
        return dt.addDays(n);
    if (i == QLatin1String("ww"))
        return dt.addDays(n * 7);
    if (i == QLatin1String("h"))
        return dt.addSecs(n * 3600);
    if (i == QLatin1String("n"))
        return dt.addSecs(n * 60);
    if (i == QLatin1String("s"))
        return dt.addSecs(n);
    ok = false;
    return dt;
}

void DateAdd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    KV_NULL_IN_NULL_OUT(2)
    QDateTime dt;
    if (!DateArg(argv[2], dt))
        return ResultError(ctx, "Type mismatch");
    bool ok = false;
    const QDateTime result = AddInterval(dt, Text(argv[0]), sqlite3_value_int64(argv[1]), ok);
    if (!ok)
        return ResultError(ctx, "Invalid procedure call or argument");
    ResultDate(ctx, result);
}

// The day that starts the week holding the date.
QDate WeekStart(const QDate& date, int firstDay)
{
    const int sundayBased = date.dayOfWeek() % 7 + 1;
    return date.addDays(-((sundayBased - firstDay + 7) % 7));
}

void DateDiff(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    KV_NULL_IN_NULL_OUT(1)
    KV_NULL_IN_NULL_OUT(2)
    QDateTime a;
    QDateTime b;
    if (!DateArg(argv[1], a) || !DateArg(argv[2], b))
        return ResultError(ctx, "Type mismatch");
    const int firstDay = FirstDayArg(ctx, argc, argv, 3);
    if (firstDay < 0)
        return;
    const QString i = Text(argv[0]).toLower();
    qint64 value = 0;
    if (i == QLatin1String("yyyy"))
        value = b.date().year() - a.date().year();
    else if (i == QLatin1String("q"))
        value = (b.date().year() * 4 + (b.date().month() - 1) / 3) - (a.date().year() * 4 + (a.date().month() - 1) / 3);
    else if (i == QLatin1String("m"))
        value = (b.date().year() * 12 + b.date().month()) - (a.date().year() * 12 + a.date().month());
    else if (i == QLatin1String("y") || i == QLatin1String("d"))
        value = a.date().daysTo(b.date());
    else if (i == QLatin1String("w"))
        value = a.date().daysTo(b.date()) / 7;
    else if (i == QLatin1String("ww"))  // calendar weeks crossed
        value = WeekStart(a.date(), firstDay).daysTo(WeekStart(b.date(), firstDay)) / 7;
    else if (i == QLatin1String("h"))
        value = QDateTime(a.date(), QTime(a.time().hour(), 0)).secsTo(QDateTime(b.date(), QTime(b.time().hour(), 0))) / 3600;
    else if (i == QLatin1String("n"))
        value = QDateTime(a.date(), QTime(a.time().hour(), a.time().minute())).secsTo(
                    QDateTime(b.date(), QTime(b.time().hour(), b.time().minute()))) / 60;
    else if (i == QLatin1String("s"))
        value = a.secsTo(b);
    else
        return ResultError(ctx, "Invalid procedure call or argument");
    sqlite3_result_int64(ctx, value);
}

// Two-digit years: 0-29 are 2000-2029, 30-99 are 1930-1999.
int WindowedYear(int year)
{
    if (year >= 0 && year < 30)
        return year + 2000;
    if (year >= 30 && year < 100)
        return year + 1900;
    return year;
}

void DateSerial(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    for (int i = 0; i < 3; ++i)
        KV_NULL_IN_NULL_OUT(i)
    const QDate date = QDate(WindowedYear(sqlite3_value_int(argv[0])), 1, 1)
                           .addMonths(sqlite3_value_int(argv[1]) - 1)
                           .addDays(sqlite3_value_int(argv[2]) - 1);
    ResultDate(ctx, QDateTime(date, QTime(0, 0)));
}

// DateValue: the date alone, its time dropped.
void DateValue(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]))
        return ResultError(ctx, "Invalid use of Null");
    QDateTime dt;
    if (!DateArg(argv[0], dt))
        return ResultError(ctx, "Type mismatch");
    ResultDate(ctx, QDateTime(dt.date(), QTime(0, 0)));
}

// ---- Arithmetic ------------------------------------------------------------------

// Log is the natural logarithm; Sqr, Exp and the angles as their names say.
template <int Which>
void MathFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    KV_NULL_IN_NULL_OUT(0)
    double x = 0;
    if (!NumberArg(argv[0], x))
        return ResultError(ctx, "Type mismatch");
    double result = 0;
    switch (Which) {
    case 0:
        if (x <= 0)
            return ResultError(ctx, "Invalid procedure call or argument");
        result = std::log(x);
        break;
    case 1:
        if (x < 0)
            return ResultError(ctx, "Invalid procedure call or argument");
        result = std::sqrt(x);
        break;
    case 2: result = std::exp(x); break;
    case 3: result = std::atan(x); break;
    case 4: result = std::sin(x); break;
    case 5: result = std::cos(x); break;
    case 6: result = std::tan(x); break;
    }
    if (!std::isfinite(result))
        return ResultError(ctx, "Overflow");
    sqlite3_result_double(ctx, result);
}

// Abs keeps a whole number whole.
void Abs(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    KV_NULL_IN_NULL_OUT(0)
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        const qint64 value = sqlite3_value_int64(argv[0]);
        if (value == std::numeric_limits<qint64>::min())
            return ResultError(ctx, "Overflow");
        return sqlite3_result_int64(ctx, value < 0 ? -value : value);
    }
    double x = 0;
    if (!NumberArg(argv[0], x))
        return ResultError(ctx, "Type mismatch");
    sqlite3_result_double(ctx, std::fabs(x));
}

// Hex and Oct of the number rounded to a whole one: a negative number in
// the 16-bit range as 16 bits ("FFFF" for -1), others as 32 bits.
template <int Radix>
void RadixText(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    KV_NULL_IN_NULL_OUT(0)
    double x = 0;
    if (!NumberArg(argv[0], x))
        return ResultError(ctx, "Type mismatch");
    const double rounded = Rounding::RoundHalfEven(x);
    if (rounded < -2147483648.0 || rounded > 4294967295.0)
        return ResultError(ctx, "Overflow");
    qint64 value = static_cast<qint64>(rounded);
    if (value < 0)
        value += value >= -32768 ? 0x10000 : 0x100000000LL;
    ResultText(ctx, QString::number(value, Radix).toUpper());
}

// Replace(text, find, with[, start[, count[, compare]]]): the text from
// start on, with up to count finds replaced (all when -1). Letter case is
// ignored unless compare is 0 (binary).
void Replace(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    KV_NULL_IN_NULL_OUT(0)
    if (IsNull(argv[1]) || IsNull(argv[2]))
        return ResultError(ctx, "Invalid use of Null");
    const qint64 start = argc > 3 ? sqlite3_value_int64(argv[3]) : 1;
    const qint64 count = argc > 4 ? sqlite3_value_int64(argv[4]) : -1;
    const int compare = argc > 5 ? sqlite3_value_int(argv[5]) : 1;
    if (start < 1 || count < -1 || compare < -1 || compare > 2)
        return ResultError(ctx, "Invalid procedure call or argument");
    const QString text = Text(argv[0]);
    const QString find = Text(argv[1]);
    const QString with = Text(argv[2]);
    if (start > text.size())
        return ResultText(ctx, QString());
    QString rest = text.mid(start - 1);
    if (find.isEmpty() || count == 0)
        return ResultText(ctx, rest);
    const Qt::CaseSensitivity cs = compare == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QString out;
    qsizetype from = 0;
    qint64 done = 0;
    while (count < 0 || done < count) {
        const qsizetype at = rest.indexOf(find, from, cs);
        if (at < 0)
            break;
        out += rest.mid(from, at - from) + with;
        from = at + find.size();
        ++done;
    }
    out += rest.mid(from);
    ResultText(ctx, out);
}

// ---- BETWEEN bounds ------------------------------------------------------------

// Which of two bounds is the lesser: numbers by value, anything else as text
// without regard to case, as the engine compares text.
bool FirstIsLesser(sqlite3_value* a, sqlite3_value* b)
{
    const int ta = sqlite3_value_type(a);
    const int tb = sqlite3_value_type(b);
    const bool numbers = (ta == SQLITE_INTEGER || ta == SQLITE_FLOAT) && (tb == SQLITE_INTEGER || tb == SQLITE_FLOAT);
    if (numbers)
        return sqlite3_value_double(a) <= sqlite3_value_double(b);
    return Text(a).compare(Text(b), Qt::CaseInsensitive) <= 0;
}

template <bool Lesser>
void Bound(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1]))
        return sqlite3_result_null(ctx);
    const bool firstLesser = FirstIsLesser(argv[0], argv[1]);
    sqlite3_result_value(ctx, argv[(firstLesser == Lesser) ? 0 : 1]);
}

// ---- Functions of SQLite's own ----------------------------------------------------

// SQLite's own functions that have no namesake among the functions our SQL
// offers, or compute otherwise, are refused as undefined rather than answered
// with other semantics. The layer's own statements use none of them.
const char* const kRefusedFunctions[][2] = {
    {"lower", "1"}, {"upper", "1"}, {"ln", "1"}, {"log10", "1"}, {"log2", "1"}, {"log", "2"}, {"pow", "2"},
    {"power", "2"}, {"sqrt", "1"}, {"ceil", "1"}, {"ceiling", "1"}, {"floor", "1"}, {"trunc", "1"},
    {"pi", "0"}, {"sign", "1"}, {"degrees", "1"}, {"radians", "1"}, {"acos", "1"}, {"acosh", "1"},
    {"asin", "1"}, {"asinh", "1"}, {"atan", "1"}, {"atan2", "2"}, {"atanh", "1"}, {"cosh", "1"},
    {"sinh", "1"}, {"tanh", "1"}, {"mod", "2"}, {"printf", "-1"}, {"format", "-1"}, {"char", "-1"},
    {"unicode", "1"}, {"quote", "1"}, {"soundex", "1"}, {"random", "0"}, {"randomblob", "1"},
    {"zeroblob", "1"}, {"unhex", "-1"}, {"concat", "-1"}, {"concat_ws", "-1"}, {"octet_length", "1"},
    {"julianday", "-1"}, {"datetime", "-1"}, {"strftime", "-1"}, {"unixepoch", "-1"}, {"timediff", "2"},
    {"date", "-1"}, {"time", "-1"}, {"ifnull", "2"}, {"nullif", "2"}, {"likely", "1"}, {"unlikely", "1"},
    {"likelihood", "2"}, {"typeof", "1"}, {"glob", "2"}, {"changes", "0"}, {"last_insert_rowid", "0"},
    {"total_changes", "0"}, {"trim", "2"}, {"ltrim", "2"}, {"rtrim", "2"}, {"hex", "-1"}, {"substring", "-1"},
};

void Refused(sqlite3_context* ctx, int, sqlite3_value**)
{
    const auto* name = static_cast<const char*>(sqlite3_user_data(ctx));
    const QByteArray message = QByteArrayLiteral("no such function: ") + name;
    sqlite3_result_error(ctx, message.constData(), static_cast<int>(message.size()));
}

// ---- Format ------------------------------------------------------------------

QVariant VariantOf(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qlonglong>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_NULL: return QVariant();
    default: return QVariant(Text(v));
    }
}

void Format(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const QString format = argc >= 2 && !IsNull(argv[1]) ? Text(argv[1]) : QString();
    ResultText(ctx, AccessFormat::Format(VariantOf(argv[0]), format));
}

// ---- Aggregates -----------------------------------------------------------------

void FirstStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto** held = static_cast<sqlite3_value**>(sqlite3_aggregate_context(ctx, sizeof(sqlite3_value*)));
    if (held && !*held)
        *held = sqlite3_value_dup(argv[0]);
}

void LastStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto** held = static_cast<sqlite3_value**>(sqlite3_aggregate_context(ctx, sizeof(sqlite3_value*)));
    if (!held)
        return;
    sqlite3_value_free(*held);
    *held = sqlite3_value_dup(argv[0]);
}

// StDev, StDevP, Var and VarP over the rows' non-Null numbers (Welford's
// running sums, so large values lose no precision); the sample forms need
// two values and give Null otherwise.
struct Spread {
    qint64 count = 0;
    double mean = 0;
    double squares = 0;
};

void SpreadStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* spread = static_cast<Spread*>(sqlite3_aggregate_context(ctx, sizeof(Spread)));
    double x = 0;
    if (!spread || IsNull(argv[0]) || !NumberArg(argv[0], x))
        return;
    ++spread->count;
    const double delta = x - spread->mean;
    spread->mean += delta / static_cast<double>(spread->count);
    spread->squares += delta * (x - spread->mean);
}

template <bool Sample, bool Root>
void SpreadFinal(sqlite3_context* ctx)
{
    auto* spread = static_cast<Spread*>(sqlite3_aggregate_context(ctx, 0));
    const qint64 n = spread ? spread->count : 0;
    if (n < (Sample ? 2 : 1))
        return sqlite3_result_null(ctx);
    const double variance = spread->squares / static_cast<double>(Sample ? n - 1 : n);
    sqlite3_result_double(ctx, Root ? std::sqrt(variance) : variance);
}

void HeldFinal(sqlite3_context* ctx)
{
    auto** held = static_cast<sqlite3_value**>(sqlite3_aggregate_context(ctx, 0));
    if (held && *held) {
        sqlite3_result_value(ctx, *held);
        sqlite3_value_free(*held);
        *held = nullptr;
    } else {
        sqlite3_result_null(ctx);
    }
}

using ScalarFn = void (*)(sqlite3_context*, int, sqlite3_value**);

struct Scalar {
    const char* name;
    int args;
    ScalarFn fn;
    bool deterministic;
};

const Scalar kScalars[] = {
    {"kv_concat", -1, Concat, true},
    {"kv_add", 2, Add, true},
    {"kv_sub", 2, Subtract, true},
    {"kv_mul", 2, Multiply, true},
    {"kv_div", 2, Divide, true},
    {"kv_idiv", 2, IntegerDivide, true},
    {"kv_mod", 2, Modulo, true},
    {"kv_pow", 2, Power, true},
    {"kv_neg", 1, Negate, true},
    {"kv_or", -1, Logic<true>, true},
    {"kv_and", -1, Logic<false>, true},
    {"kv_lesser", 2, Bound<true>, true},
    {"kv_greater", 2, Bound<false>, true},
    {"kv_isnull", 1, IsNullFn, true},
    {"kv_left", 2, Left, true},
    {"kv_right", 2, Right, true},
    {"match", 2, Match, true},
    {"mid", 2, Mid, true},
    {"mid", 3, Mid, true},
    {"len", 1, Len, true},
    {"ucase", 1, UCase, true},
    {"lcase", 1, LCase, true},
    {"instr", 2, InStr, true},
    {"instr", 3, InStr, true},
    {"instr", 4, InStr, true},
    {"space", 1, Space, true},
    {"chr", 1, Chr, true},
    {"asc", 1, Asc, true},
    {"nz", 1, Nz, true},
    {"nz", 2, Nz, true},
    {"val", 1, Val, true},
    {"cstr", 1, ToText, true},
    {"str", 1, Str, true},
    {"cbyte", 1, WholeNumber<0, 255>, true},
    {"cint", 1, WholeNumber<-32768, 32767>, true},
    {"clng", 1, WholeNumber<-2147483648LL, 2147483647>, true},
    {"cdbl", 1, ToDouble, true},
    {"csng", 1, ToSingle, true},
    {"ccur", 1, ToCurrency, true},
    {"cbool", 1, ToBool, true},
    {"cdate", 1, ToDate, true},
    {"datevalue", 1, DateValue, true},
    {"int", 1, IntFn, true},
    {"fix", 1, Fix, true},
    {"round", 1, Round, true},
    {"round", 2, Round, true},
    {"sgn", 1, Sgn, true},
    {"now", 0, Now, false},
    {"genguid", 0, GenGuid, false},
    {"date", 0, Today, false},
    {"time", 0, TimeNow, false},
    {"year", 1, DatePart<0>, true},
    {"month", 1, DatePart<1>, true},
    {"day", 1, DatePart<2>, true},
    {"hour", 1, DatePart<3>, true},
    {"minute", 1, DatePart<4>, true},
    {"second", 1, DatePart<5>, true},
    {"weekday", 1, Weekday, true},
    {"weekday", 2, Weekday, true},
    {"dateadd", 3, DateAdd, true},
    {"datediff", 3, DateDiff, true},
    {"datediff", 4, DateDiff, true},
    {"datediff", 5, DateDiff, true},
    {"dateserial", 3, DateSerial, true},
    {"format", 1, Format, true},
    {"format", 2, Format, true},
    {"log", 1, MathFn<0>, true},
    {"sqr", 1, MathFn<1>, true},
    {"exp", 1, MathFn<2>, true},
    {"atn", 1, MathFn<3>, true},
    {"sin", 1, MathFn<4>, true},
    {"cos", 1, MathFn<5>, true},
    {"tan", 1, MathFn<6>, true},
    {"abs", 1, Abs, true},
    {"hex", 1, RadixText<16>, true},
    {"oct", 1, RadixText<8>, true},
    {"replace", 3, Replace, true},
    {"replace", 4, Replace, true},
    {"replace", 5, Replace, true},
    {"replace", 6, Replace, true},
};

// Case folding of one character for pattern matching: the same folding
// as the NOCASE collation and LIKE, so every comparison agrees.
inline char16_t Fold(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

enum class ElementMatch { No, Yes, UnclosedList };

// One element of a pattern (a character, "?", "#" or a list) against one
// character of the text; next is set past the element.
ElementMatch MatchElement(const QChar* p, const QChar* pEnd, QChar s, const QChar*& next)
{
    const char16_t pc = p->unicode();
    next = p + 1;
    if (pc == u'?')
        return ElementMatch::Yes;
    if (pc == u'#')
        return s.isDigit() ? ElementMatch::Yes : ElementMatch::No;
    if (pc != u'[')
        return Fold(pc) == Fold(s.unicode()) ? ElementMatch::Yes : ElementMatch::No;
    const QChar* close = p + 1;
    while (close < pEnd && close->unicode() != u']')
        ++close;
    if (close == pEnd)
        return ElementMatch::UnclosedList;
    const QChar* k = p + 1;
    bool negate = false;
    if (k < close && k->unicode() == u'!') {
        negate = true;
        ++k;
    }
    const char16_t folded = Fold(s.unicode());
    bool found = false;
    while (k < close) {
        const char16_t low = Fold(k->unicode());
        char16_t high = low;
        if (k + 2 < close && (k + 1)->unicode() == u'-') {
            high = Fold((k + 2)->unicode());
            k += 3;
        } else {
            ++k;
        }
        if (folded >= low && folded <= high)
            found = true;
    }
    next = close + 1;
    return found != negate ? ElementMatch::Yes : ElementMatch::No;
}

// Every element but "*" matches exactly one character, so on a mismatch it
// is enough to let the last "*" take one character more: the work is at
// most pattern length times text length, and nothing recurses, whatever
// pattern a user types.
bool MatchAt(const QChar* p, const QChar* pEnd, const QChar* s, const QChar* sEnd)
{
    const QChar* starP = nullptr;  // the pattern after the last "*" met
    const QChar* starS = nullptr;  // where the text stood after what that "*" took
    for (;;) {
        if (p < pEnd && p->unicode() == u'*') {
            while (p < pEnd && p->unicode() == u'*')
                ++p;
            if (p == pEnd)
                return true;
            starP = p;
            starS = s;
            continue;
        }
        if (p == pEnd && s == sEnd)
            return true;
        if (p < pEnd && s < sEnd) {
            const QChar* next = nullptr;
            const ElementMatch match = MatchElement(p, pEnd, *s, next);
            if (match == ElementMatch::UnclosedList)
                return false;  // an unclosed list matches nothing, as in Access
            if (match == ElementMatch::Yes) {
                p = next;
                ++s;
                continue;
            }
        }
        if (!starP || starS == sEnd)
            return false;
        p = starP;
        s = ++starS;
    }
}

}  // namespace

bool LikeMatches(const QString& pattern, const QString& text)
{
    return LikeMatches(QStringView(pattern), QStringView(text));
}

bool LikeMatches(QStringView pattern, QStringView text)
{
    return MatchAt(pattern.data(), pattern.data() + pattern.size(), text.data(), text.data() + text.size());
}

QString LikeLiteral(const QString& text)
{
    QString literal;
    for (const QChar c : text) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('['))
            literal += QLatin1Char('[') + c + QLatin1Char(']');
        else
            literal += c;
    }
    return literal;
}

bool IsDateValue(sqlite3_value* value)
{
    if (sqlite3_value_type(value) != SQLITE_TEXT || sqlite3_value_bytes(value) != 19)
        return false;
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return DaoType::IsDateText(QString::fromLatin1(text, 19));
}

bool Register(sqlite3* db)
{
    for (const Scalar& f : kScalars) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        if (sqlite3_create_function_v2(db, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    for (const auto& refused : kRefusedFunctions) {
        void* name = const_cast<char*>(refused[0]);
        if (sqlite3_create_function_v2(db, refused[0], std::atoi(refused[1]), SQLITE_UTF8, name, Refused, nullptr,
                                       nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    const struct {
        const char* name;
        void (*final)(sqlite3_context*);
    } spreads[] = {{"stdev", SpreadFinal<true, true>},
                   {"stdevp", SpreadFinal<false, true>},
                   {"var", SpreadFinal<true, false>},
                   {"varp", SpreadFinal<false, false>}};
    for (const auto& spread : spreads)
        if (sqlite3_create_function_v2(db, spread.name, 1, SQLITE_UTF8, nullptr, nullptr, SpreadStep, spread.final,
                                       nullptr) != SQLITE_OK)
            return false;
    if (sqlite3_create_function_v2(db, "first", 1, SQLITE_UTF8, nullptr, nullptr, FirstStep, HeldFinal, nullptr) != SQLITE_OK)
        return false;
    if (sqlite3_create_function_v2(db, "last", 1, SQLITE_UTF8, nullptr, nullptr, LastStep, HeldFinal, nullptr) != SQLITE_OK)
        return false;
    return true;
}

}  // namespace AccessFunctions
