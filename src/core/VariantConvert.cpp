#include "core/VariantConvert.h"

#include "core/KvError.h"
#include "core/Rounding.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace VariantConvert {

namespace {

QString RuntimeErrorText(int number)
{
    switch (number) {
    case ErrNo::InvalidCall:
        return QStringLiteral("Invalid procedure call or argument");
    case ErrNo::Overflow:
        return QStringLiteral("Overflow");
    case ErrNo::SubscriptOutOfRange:
        return QStringLiteral("Subscript out of range");
    case ErrNo::TypeMismatch:
        return QStringLiteral("Type mismatch");
    case ErrNo::InvalidUseOfNull:
        return QStringLiteral("Invalid use of Null");
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

// Bool counts as a number here, so a caller that needs -1 for True has to test for Bool before
// asking this.
bool IsNumberType(int typeId)
{
    switch (typeId) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

bool IsTextType(int typeId) { return typeId == QMetaType::QString || typeId == QMetaType::QChar; }

}  // namespace

void RaiseRuntimeError(int number)
{
    throw KvError(number, QStringLiteral("Kalorvane"), RuntimeErrorText(number));
}

// Only the space character is cut, so tabs and line ends stay. Text of blanks alone gives an empty
// string: first runs up to last, the second loop never starts and mid takes zero characters.
QString Trim(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    if (first == 0 && last == text.size())
        return text;
    return text.mid(first, last - first);
}

bool ParseDigits(QStringView text, double& value)
{
    // Fifteen digits reach at most 999999999999999, which is below 2^53, so neither the int64_t
    // sum nor the double loses anything.
    constexpr qsizetype kMostDigits = 15;
    if (text.isEmpty() || text.size() > kMostDigits)
        return false;
    int64_t number = 0;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < u'0' || unit > u'9')
            return false;
        // "407" builds up as 4, 40, 407. A sign, a separator or a non-ASCII digit has already
        // returned false above.
        number = number * 10 + (unit - u'0');
    }
    value = static_cast<double>(number);
    return true;
}

bool ParseNumber(const QString& text, double& value)
{
    // The common case, a plain whole number, without the locale's parser.
    if (ParseDigits(QStringView(text).trimmed(), value))
        return true;
    bool ok = false;
    const double parsed = QLocale().toDouble(text.trimmed(), &ok);
    // The locale's parser can accept words for infinity and NaN, so success alone is not enough.
    if (!ok || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool ParseNumberOrCForm(const QString& text, const QLocale& locale, double& value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    double parsed = locale.toDouble(t, &ok);
    // The C format is tried only after the locale has refused the text, so the locale's reading
    // wins where both would accept it.
    if (!ok)
        parsed = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool IsNumeric(const QVariant& value)
{
    if (value.isNull())
        return false;
    const int typeId = value.typeId();
    if (IsNumberType(typeId))
        return true;
    if (!IsTextType(typeId))
        return false;
    double ignored = 0;
    return ParseNumber(value.toString(), ignored);
}

double ToDouble(const QVariant& value)
{
    if (value.isNull())
        RaiseRuntimeError(ErrNo::InvalidUseOfNull);
    const int typeId = value.typeId();
    if (typeId == QMetaType::Bool)
        return value.toBool() ? -1.0 : 0.0;
    if (IsNumberType(typeId))
        return value.toDouble();
    if (IsTextType(typeId)) {
        double parsed = 0;
        if (ParseNumber(value.toString(), parsed))
            return parsed;
    }
    RaiseRuntimeError(ErrNo::TypeMismatch);
}

float ToSingle(const QVariant& value)
{
    const double number = ToDouble(value);
    // Compared while still a double, because casting a value beyond float's range is undefined.
    // 1e39 raises 6 here.
    if (std::fabs(number) > std::numeric_limits<float>::max())
        RaiseRuntimeError(ErrNo::Overflow);
    return static_cast<float>(number);
}

int32_t ToLong(const QVariant& value) { return Rounding::CLng(ToDouble(value)); }

int16_t ToInteger(const QVariant& value) { return Rounding::CInt(ToDouble(value)); }

bool ToBoolean(const QVariant& value)
{
    if (value.isNull())
        RaiseRuntimeError(ErrNo::InvalidUseOfNull);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (IsTextType(value.typeId())) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return ToDouble(value) != 0.0;
}

}  // namespace VariantConvert
