/*
 * Maps declared column types to the engine's types and back, and converts values to a field's
 * type. Parse reads a declaration and DeclaredType writes one; Coerce passes null through and
 * otherwise gives the value in the form of the type asked for, or raises a conversion or overflow
 * error. Besides QDateTime, a date can be a fixed text or a day number counted from 1899-12-30,
 * and the functions at the end translate between these. CommonDate reads the frequent text forms
 * by position before DateFromText tries its slower patterns. Nothing is kept between calls but
 * constant tables and patterns.
 */
#include "db/DaoTypes.h"

#include "core/Clock.h"
#include "core/Rounding.h"
#include "db/DaoErrors.h"

#include <QByteArray>
#include <QDateTime>
#include <QRegularExpression>
#include <QUuid>

#include <cmath>
#include <cstdio>
#include <limits>

namespace DaoType {
namespace {

// The same layout that FormatDate writes and that CommonDate and IsDateText read by fixed
// positions, so a change to one has to be made in all of them.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// The base of the name and the number in parentheses: "TEXT(50)" gives
// "TEXT" and 50.
void SplitDeclared(const QString& declared, QString& base, int& size)
{
    // Upper case and single spaces let Parse compare names exactly: "double   precision" becomes
    // "DOUBLE PRECISION".
    const QString text = declared.trimmed().toUpper();
    const qsizetype open = text.indexOf(QLatin1Char('('));
    size = 0;
    if (open < 0) {
        base = text.simplified();
        return;
    }
    base = text.left(open).simplified();
    const qsizetype close = text.indexOf(QLatin1Char(')'), open);
    // A missing closing parenthesis takes the rest of the text (-1 means up to the end).
    const QString inner = text.mid(open + 1, close < 0 ? -1 : close - open - 1);
    // Only the first number counts: "DECIMAL(10,2)" gives 10. Text that is no number gives 0, the
    // same as no size at all.
    size = inner.section(QLatin1Char(','), 0, 0).trimmed().toInt();
}

// These two never return, which is why the callers below need no return or break after them.
[[noreturn]] void ConversionFailed() { DaoErr::Raise(DaoErr::ConversionError, DaoErr::SourceField); }
[[noreturn]] void Overflow() { DaoErr::Raise(DaoErr::NumericOverflow, DaoErr::SourceField); }

// The common reading of a value as a number. False means it has none, and the caller decides which
// error to raise; dates and bytes are refused rather than converted.
bool ToNumber(const QVariant& value, double& number)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        // True is -1 here, not 1, so a Boolean written to a number field is stored as -1.
        number = value.toBool() ? -1.0 : 0.0;
        return true;
    case QMetaType::QString: {
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok);
        return ok && std::isfinite(number);
    }
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QByteArray:
        return false;
    default: {
        bool ok = false;
        number = value.toDouble(&ok);
        return ok;
    }
    }
}

QVariant WholeNumber(const QVariant& value, double low, double high)
{
    double number = 0;
    if (!ToNumber(value, number))
        ConversionFailed();
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range is tested after
    // rounding, so for a Byte 255.4 is stored as 255 while 255.5 becomes 256 and overflows.
    const double rounded = Rounding::RoundHalfEven(number);
    if (rounded < low || rounded > high)
        Overflow();
    // Byte and Integer values are also held as int; only the limits given by Coerce tell the types
    // apart.
    return QVariant(static_cast<int>(rounded));
}

QVariant ToBoolean(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value;
    if (value.typeId() == QMetaType::QString) {
        // The words are tried before the number, since ToNumber would refuse them. Other text must
        // be numeric: "0" is false, "-1" and "2" are true, and "abc" is a conversion error.
        const QString text = value.toString().trimmed();
        static const QStringList yes = {QStringLiteral("True"), QStringLiteral("Yes"), QStringLiteral("On")};
        static const QStringList no = {QStringLiteral("False"), QStringLiteral("No"), QStringLiteral("Off")};
        if (yes.contains(text, Qt::CaseInsensitive))
            return QVariant(true);
        if (no.contains(text, Qt::CaseInsensitive))
            return QVariant(false);
    }
    double number = 0;
    if (!ToNumber(value, number))
        ConversionFailed();
    return QVariant(number != 0.0);
}


QVariant ToDate(const QVariant& value)
{
    // An invalid QDateTime becomes null, but text or a number that gives no date is an error.
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // Seconds are the engine's resolution.
        return dt.isValid() ? QVariant(QDateTime(dt.date(), QTime(dt.time().hour(), dt.time().minute(), dt.time().second())))
                            : QVariant();
    }
    case QMetaType::QDate:
        return QVariant(QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QString: {
        const QVariant parsed = DateFromText(value.toString());
        if (!parsed.isValid())
            ConversionFailed();
        return parsed;
    }
    default: {
        // Any other type is read as a day number: 1.5 is 1899-12-31 12:00.
        double number = 0;
        if (!ToNumber(value, number))
            ConversionFailed();
        const QDateTime date = FromDayNumber(number);
        if (!date.isValid())
            ConversionFailed();
        return QVariant(date);
    }
    }
}

QVariant ToGuid(const QVariant& value)
{
    QUuid uuid;
    if (value.typeId() == QMetaType::QUuid)
        uuid = value.toUuid();
    else if (value.typeId() == QMetaType::QString)
        uuid = QUuid::fromString(value.toString().trimmed());
    // A null QUuid results both from text that could not be read and from the GUID of all zeros.
    // Comparing with the zero GUID's own text lets that one through and rejects the rest.
    if (uuid.isNull() && value.toString().trimmed() != QStringLiteral("{00000000-0000-0000-0000-000000000000}"))
        ConversionFailed();
    // One spelling for all GUIDs, braces and upper case, so that equal GUIDs are also equal as
    // text.
    return QVariant(uuid.toString(QUuid::WithBraces).toUpper());
}

QVariant ToText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value;
    case QMetaType::Bool:
        return QVariant(value.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        // Going through ToDate drops the milliseconds and gives a plain date the time 00:00:00, so
        // both kinds end in the stored form.
        return QVariant(DateText(ToDate(value).toDateTime()));
    case QMetaType::QByteArray:
        // Bytes are read as UTF-8, the reverse of what Coerce does when text goes into a binary
        // field.
        return QVariant(QString::fromUtf8(value.toByteArray()));
    case QMetaType::QUuid:
        return QVariant(value.toUuid().toString(QUuid::WithBraces).toUpper());
    default:
        if (!value.canConvert<QString>())
            ConversionFailed();
        return QVariant(value.toString());
    }
}

}  // namespace

// An empty or unknown name gives a default Declared instead of an error. The names are matched
// whole, after SplitDeclared has taken off the size.
Declared Parse(const QString& declaredType)
{
    QString base;
    int size = 0;
    SplitDeclared(declaredType, base, size);
    Declared d;
    if (base.isEmpty())
        return d;
    auto is = [&base](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (base == QLatin1String(name))
                return true;
        return false;
    };
    if (is({"TEXT", "VARCHAR", "CHAR", "NVARCHAR", "NCHAR", "CHARACTER", "STRING", "ALPHANUMERIC"})) {
        // Only a size makes it a Text field; a bare SQLite TEXT is unbounded.
        if (size > 0 || base != QLatin1String("TEXT"))
            return {Text, size > 0 ? size : DefaultTextSize, false};
        return {Memo, 0, false};
    }
    if (is({"LONGTEXT", "MEMO", "LONGCHAR", "NOTE", "NTEXT", "CLOB"}))
        return {Memo, 0, false};
    if (is({"BOOLEAN", "BIT", "YESNO", "LOGICAL", "LOGICAL1", "BOOL"}))
        return {Boolean, 0, false};
    if (is({"BYTE", "TINYINT", "INTEGER1"}))
        return {Byte, 0, false};
    if (is({"SHORT", "SMALLINT", "INTEGER2"}))
        return {Integer, 0, false};
    // All of these become Long, which Coerce limits to 32 bits, even when the column is declared
    // BIGINT.
    if (is({"LONG", "INT", "INTEGER", "INTEGER4", "BIGINT"}))
        return {Long, 0, false};
    // The same type as above; only the flag sets a counter apart, and DeclaredType turns it back
    // into COUNTER.
    if (is({"COUNTER", "AUTOINCREMENT", "AUTONUMBER", "IDENTITY"}))
        return {Long, 0, true};
    if (is({"CURRENCY", "MONEY"}))
        return {Currency, 0, false};
    if (is({"SINGLE", "FLOAT4", "IEEESINGLE"}))
        return {Single, 0, false};
    if (is({"DOUBLE", "REAL", "FLOAT", "FLOAT8", "IEEEDOUBLE", "NUMBER", "NUMERIC", "DECIMAL", "DOUBLE PRECISION"}))
        return {Double, 0, false};
    if (is({"DATETIME", "DATE", "TIME", "TIMESTAMP"}))
        return {Date, 0, false};
    if (is({"GUID", "UNIQUEIDENTIFIER"}))
        return {GUID, 0, false};
    if (is({"BINARY", "VARBINARY"}))
        return {Binary, size > 0 ? size : DefaultTextSize, false};
    if (is({"LONGBINARY", "OLEOBJECT", "GENERAL", "IMAGE", "BLOB"}))
        return {LongBinary, 0, false};
    return d;
}

// The counterpart of Parse: each name written here is one that Parse maps back to the same type.
// An unknown type gives an empty string.
QString DeclaredType(int type, int size, bool autoIncrement)
{
    switch (type) {
    case Boolean: return QStringLiteral("BOOLEAN");
    case Byte: return QStringLiteral("BYTE");
    case Integer: return QStringLiteral("SHORT");
    case Long: return autoIncrement ? QStringLiteral("COUNTER") : QStringLiteral("LONG");
    case Currency: return QStringLiteral("CURRENCY");
    case Single: return QStringLiteral("SINGLE");
    case Double: return QStringLiteral("DOUBLE");
    case Date: return QStringLiteral("DATETIME");
    case Binary: return QStringLiteral("BINARY(%1)").arg(size > 0 ? size : DefaultTextSize);
    // A size is always written, because Parse would read a bare TEXT as Memo and the field would
    // lose its limit.
    case Text: return QStringLiteral("TEXT(%1)").arg(size > 0 ? size : DefaultTextSize);
    case LongBinary: return QStringLiteral("LONGBINARY");
    case Memo: return QStringLiteral("LONGTEXT");
    case GUID: return QStringLiteral("GUID");
    default: return QString();
    }
}

// The size in bytes for types of fixed width, and the given size for Text and Binary. Memo,
// LongBinary and unknown types give 0, as they have no declared limit.
int FieldSize(int type, int size)
{
    switch (type) {
    case Boolean:
    case Byte: return 1;
    case Integer: return 2;
    case Long:
    case Single: return 4;
    case Currency:
    case Double:
    case Date: return 8;
    case GUID: return 16;
    case Text:
    case Binary: return size;
    default: return 0;
    }
}

bool IsTextType(int type) { return type == Text || type == Memo; }

// Tests a range, so every number between Boolean and Memo passes; GUID is named because the range
// does not take it in.
bool IsValidType(int type) { return (type >= Boolean && type <= Memo) || type == GUID; }

int Attributes(int type, bool autoIncrement, bool updatable)
{
    // Either AttrVariable or AttrFixed is set, never both; the other flags are added to it.
    int attributes = (type == Text || type == Memo || type == Binary || type == LongBinary) ? AttrVariable : AttrFixed;
    if (autoIncrement)
        attributes |= AttrAutoIncrement;
    if (updatable)
        attributes |= AttrUpdatable;
    return attributes;
}

QVariant Coerce(int type, const QVariant& value)
{
    // Null is let through for every type, before any conversion could reject it. Whether a field
    // may be null is not decided here.
    if (value.isNull() || !value.isValid())
        return QVariant();
    switch (type) {
    case Boolean: return ToBoolean(value);
    case Byte: return WholeNumber(value, 0, 255);
    case Integer: return WholeNumber(value, -32768, 32767);
    case Long: return WholeNumber(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    case Currency: {
        double number = 0;
        if (!ToNumber(value, number))
            ConversionFailed();
        // Currency keeps four decimals.
        return QVariant(Rounding::RoundTo(number, 4));
    }
    case Single: {
        double number = 0;
        if (!ToNumber(value, number))
            ConversionFailed();
        // Tested before the cast, since a double beyond the range of float has no defined result
        // when narrowed.
        if (std::fabs(number) > std::numeric_limits<float>::max())
            Overflow();
        return QVariant(static_cast<float>(number));
    }
    case Double: {
        double number = 0;
        if (!ToNumber(value, number))
            ConversionFailed();
        return QVariant(number);
    }
    case Date: return ToDate(value);
    case Text:
    case Memo: return ToText(value);
    case GUID: return ToGuid(value);
    case Binary:
    case LongBinary:
        if (value.typeId() == QMetaType::QByteArray)
            return value;
        if (value.typeId() == QMetaType::QString)
            return QVariant(value.toString().toUtf8());
        // Does not fall into the default: ConversionFailed never returns.
        ConversionFailed();
    default:
        // A type this switch does not know leaves the value unchanged.
        return value;
    }
}

namespace {

// The stored form of a date and time.
QString FormatDate(int year, int month, int day, int hour, int minute, int second)
{
    // Room for the 19 characters of "2024-03-05 07:08:09" and the closing zero. The parts must fit
    // their columns: DateText keeps years outside 0 to 9999 away from here.
    char text[20];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return QString::fromLatin1(text, 19);
}

struct DateParts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Checks the calendar as well as the ranges, so 2024-02-30 fails. The zero defaults make a
    // date without a time valid at midnight.
    bool Valid() const { return QDate::isValid(year, month, day) && QTime::isValid(hour, minute, second); }
};

// The digits of s from position at, count of them; -1 when one is not a digit.
int Digits(QStringView s, qsizetype at, qsizetype count)
{
    // Does not check the length of s: the caller must know that the positions exist. With the four
    // digits at most that are read here the value cannot overflow.
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The stored form ("yyyy-MM-dd hh:mm:ss" or "yyyy-MM-dd") and Jet's
// "M/d/yyyy", read by hand: every date read from a file and most #date#
// literals pass here. False when the text has another form (which the
// general reading then tries).
bool CommonDate(QStringView s, DateParts& d)
{
    // The length is tested first, which makes the fixed positions below valid to read.
    if ((s.size() == 10 || s.size() == 19) && s[4] == u'-' && s[7] == u'-') {
        d.year = Digits(s, 0, 4);
        d.month = Digits(s, 5, 2);
        d.day = Digits(s, 8, 2);
        if (s.size() == 19) {
            if (s[10] != u' ' || s[13] != u':' || s[16] != u':')
                return false;
            d.hour = Digits(s, 11, 2);
            d.minute = Digits(s, 14, 2);
            d.second = Digits(s, 17, 2);
        }
        // True speaks for the form only. The parts may still make no real date, so callers have to
        // ask Valid() before they use them.
        return true;
    }
    const qsizetype first = s.indexOf(u'/');
    const qsizetype second = first < 0 ? -1 : s.indexOf(u'/', first + 1);
    // The distances between the slashes stand for digit counts: one or two for the month and the
    // day, two to four for the year. Without a second slash the difference is negative and fails
    // too. A time after the date makes the last part too long and leaves the text to the general
    // reading.
    if (first < 1 || first > 2 || second - first < 2 || second - first > 3 || s.size() - second < 3 ||
        s.size() - second > 5)
        return false;
    d.month = Digits(s, 0, first);
    d.day = Digits(s, first + 1, second - first - 1);
    d.year = Digits(s, second + 1, s.size() - second - 1);
    if (d.month < 0 || d.day < 0 || d.year < 0)
        return false;
    // Two-digit years turn at 30: "3/5/29" is 2029 and "3/5/30" is 1930. DateFromText has the same
    // rule for dates with a time, and the two must agree.
    if (s.size() - second - 1 <= 2)
        d.year += d.year < 30 ? 2000 : 1900;
    return true;
}

}  // namespace

QString DateText(const QDateTime& value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    // FormatDate has room for four-digit years only, so Qt writes the others. An invalid date
    // comes out as an empty string.
    if (!date.isValid() || date.year() < 0 || date.year() > 9999)
        return value.toString(kDateFormat);
    return FormatDate(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
}

bool IsDateText(QStringView text)
{
    // Only the full form with its time counts as stored text; "2024-03-05" alone is false.
    if (text.size() != 19 || text[4] != u'-' || text[7] != u'-')
        return false;
    DateParts d;
    // A part with a character that is no digit holds -1. Each is tested, because QDate accepts
    // negative years and Valid() alone would not catch one.
    return CommonDate(text, d) && d.year >= 0 && d.month >= 0 && d.day >= 0 && d.hour >= 0 && d.minute >= 0 &&
           d.second >= 0 && d.Valid();
}

// Brings any readable date text to the stored form, or gives an empty string: "3/5/24" becomes
// "2024-03-05 00:00:00". The common forms skip the QDateTime that the other path has to build.
QString StoredDateText(const QString& text)
{
    DateParts d;
    // Once the form matches, its answer is final: "2/30/2024" gives an empty string and is not
    // tried in other ways.
    if (CommonDate(QStringView(text).trimmed(), d))
        return d.Valid() ? FormatDate(d.year, d.month, d.day, d.hour, d.minute, d.second) : QString();
    const QVariant date = DateFromText(text);
    return date.isValid() ? DateText(date.toDateTime()) : QString();
}

// Tries the forms from the most to the least specific and gives an invalid QVariant when none
// fits; raising an error is left to the caller.
QVariant DateFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (DateParts d; CommonDate(trimmed, d))
        return d.Valid() ? QVariant(QDateTime(QDate(d.year, d.month, d.day), QTime(d.hour, d.minute, d.second)))
                         : QVariant();
    for (const QString& format : {kDateFormat, QStringLiteral("yyyy-MM-ddThh:mm:ss"), QStringLiteral("yyyy-MM-dd hh:mm"),
                                  QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")}) {
        const QDateTime dt = QDateTime::fromString(trimmed, format);
        if (dt.isValid())
            return QVariant(dt);
    }
    const QDate date = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
    if (date.isValid())
        return QVariant(QDateTime(date, QTime(0, 0)));
    // Jet's own literal forms: month first, optional time with AM/PM.
    static const QRegularExpression us(
        QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{2,4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*(AM|PM)?)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression timeOnly(QStringLiteral(R"(^(\d{1,2}):(\d{2})(?::(\d{2}))?\s*(AM|PM)?$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Missing parts count as 0, so a date without a time gets midnight. ok is only ever turned to
    // false, which lets the date's own check, passed in by the caller, survive a good time.
    auto makeTime = [](const QString& h, const QString& m, const QString& s, const QString& ampm, bool& ok) {
        int hour = h.isEmpty() ? 0 : h.toInt();
        const int minute = m.isEmpty() ? 0 : m.toInt();
        const int second = s.isEmpty() ? 0 : s.toInt();
        if (!ampm.isEmpty()) {
            if (hour < 1 || hour > 12)
                ok = false;
            // 12 is the hour 0 of its half day: 12 AM gives 0, 12 PM gives 12 and 7 PM gives 19.
            // Without the remainder 12 PM would be 24.
            hour = (hour % 12) + (ampm.compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0 ? 12 : 0);
        }
        const QTime time(hour, minute, second);
        ok = ok && time.isValid();
        return time;
    };
    // Reached for dates with a time, such as "3/5/24 7:30 PM", since CommonDate has already taken
    // the plain ones.
    QRegularExpressionMatch match = us.match(trimmed);
    if (match.hasMatch()) {
        int year = match.captured(3).toInt();
        if (match.captured(3).size() <= 2)
            year += year < 30 ? 2000 : 1900;
        const QDate d(year, match.captured(1).toInt(), match.captured(2).toInt());
        bool ok = d.isValid();
        const QTime t = makeTime(match.captured(4), match.captured(5), match.captured(6), match.captured(7), ok);
        return ok ? QVariant(QDateTime(d, t)) : QVariant();
    }
    // A month and day without a year: the day of the current year.
    static const QRegularExpression monthDay(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})$)"));
    match = monthDay.match(trimmed);
    if (match.hasMatch()) {
        // The year comes from the Clock, so the result depends on the day of the call, and "2/29"
        // is a date only in a leap year.
        const QDate d(Clock::Today().year(), match.captured(1).toInt(), match.captured(2).toInt());
        return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
    }
    match = timeOnly.match(trimmed);
    if (match.hasMatch()) {
        bool ok = true;
        const QTime t = makeTime(match.captured(1), match.captured(2), match.captured(3), match.captured(4), ok);
        // A time alone is placed on day 0, which makes its day number the bare fraction: "6:00"
        // gives 0.25.
        return ok ? QVariant(QDateTime(QDate(1899, 12, 30), t)) : QVariant();
    }
    return QVariant();
}

// The inverse of FromDayNumber: whole days since 1899-12-30, with the time as a fraction.
double DayNumber(const QDateTime& value)
{
    static const QDate dayZero(1899, 12, 30);
    // Before day 0 the time counts away from zero, as in the engine's own
    // numbers: 1899-12-29 06:00 is -1.25.
    const double day = static_cast<double>(dayZero.daysTo(value.date()));
    // The divisor is the number of milliseconds in a day, so 18:00 gives 0.75.
    const double time = value.time().msecsSinceStartOfDay() / 86400000.0;
    // Day 0 itself takes the plus sign, so its times are positive fractions.
    return day < 0 ? day - time : day + time;
}

QDateTime FromDayNumber(double days)
{
    // Days of the years 100 to 9999, the dates the engine holds; anything
    // else is no date.
    if (!std::isfinite(days) || days < -657434.0 || days >= 2958466.0)
        return QDateTime();
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    // The whole part is the day and the fraction, whatever the sign, the
    // time since that day's start: -1.25 is 1899-12-29 06:00, not 18:00 of
    // the day before.
    const double whole = std::trunc(days);
    // Rounding rather than cutting off keeps a fraction that a double holds slightly too small
    // from losing a millisecond. 1.75 has the whole part 1 and 0.75 * 86400000 = 64800000 ms,
    // which is 1899-12-31 18:00. Because the sign is dropped, -0.25 and 0.25 both give 06:00 on
    // day 0.
    const qint64 msecs = static_cast<qint64>(std::llround(std::fabs(days - whole) * 86400000.0));
    return epoch.addDays(static_cast<qint64>(whole)).addMSecs(msecs);
}

}  // namespace DaoType
