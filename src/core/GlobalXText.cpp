#include "core/GlobalX.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/Rounding.h"
#include "core/VariantConvert.h"
#include "core/WER.h"

#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QSequentialIterable>
#include <QStringList>

#include <limits>
#include <utility>

namespace GlobalX {

// ---- Cutting and repeating text -------------------------------------------

QString TextBefore(const QString& text, const QString& separator)
{
    DebugMod::Proc trace(1130100);
    const qsizetype at = text.indexOf(separator, 0, Qt::CaseInsensitive);
    return at < 0 ? QString() : text.left(at);
}

QString TextBeforeOrAll(const QString& text, const QString& separator)
{
    DebugMod::Proc trace(1130200);
    const qsizetype at = text.indexOf(separator, 0, Qt::CaseInsensitive);
    return at < 0 ? text : text.left(at);
}

QString PopToken(QString& text, const QString& separator)
{
    DebugMod::Proc trace(1130300);
    const qsizetype at = text.indexOf(separator, 0, Qt::CaseInsensitive);
    if (at < 0 || separator.isEmpty()) {
        QString whole;
        whole.swap(text);
        return whole;
    }
    const QString token = text.left(at);
    text.remove(0, at + separator.size());
    return token;
}

QString NewLines(int16_t count)
{
    DebugMod::Proc trace(1130400);
    return count > 0 ? kCrLf.repeated(count) : QString();
}

QString RepeatText(const QString& text, int16_t count)
{
    DebugMod::Proc trace(1130500);
    return count > 0 ? text.repeated(count) : QString();
}

void AppendRepeat(QString& variable, const QString& text, int16_t count)
{
    DebugMod::Proc trace(1130600);
    for (int16_t i = 0; i < count; ++i)
        variable += text;
}

QString RemoveBlanks(const QString& text)
{
    DebugMod::Proc trace(1130700);
    QString result = text;
    result.remove(QLatin1Char(' '));
    return result;
}

QString StripLeadingZeros(const QString& text)
{
    DebugMod::Proc trace(1130800);
    const QString trimmed = VariantConvert::Trim(text);
    qsizetype first = 0;
    while (first < trimmed.size() && trimmed.at(first) == QLatin1Char('0'))
        ++first;
    return trimmed.mid(first);
}

QString PadToWidth(const QString& text, int16_t width, const QFont& font)
{
    DebugMod::Proc trace(1130900);
    const QFontMetricsF metrics(font);
    const double target = Rounding::RoundHalfEven(metrics.horizontalAdvance(QStringLiteral("0123456789")) / 10.0 * width);
    QString padded = text;
    while (metrics.horizontalAdvance(padded + QLatin1Char(' ')) < target)
        padded.prepend(QLatin1Char(' '));
    return padded;
}

// ---- Case -----------------------------------------------------------------

QString CapitaliseFirst(QString& text)
{
    DebugMod::Proc trace(1131000);
    text = text.toLower();
    const int position = FirstWordCharPos(text);
    if (position > 0)
        text.replace(position - 1, 1, text.at(position - 1).toUpper());
    return text;
}

int FirstWordCharPos(const QString& text)
{
    DebugMod::Proc trace(1131100);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsWordBreakChar(QString(text.at(i))))
            return static_cast<int>(i + 1);
    }
    return -1;
}

QString TitleCase(const QString& text)
{
    DebugMod::Proc trace(1131200);
    QString result = text.toLower();
    if (result.isEmpty())
        return result;
    result[0] = result.at(0).toUpper();
    for (qsizetype i = 1; i < result.size(); ++i) {
        const QChar before = result.at(i - 1);
        if (before == QLatin1Char('\r') || before == QLatin1Char('\n') || IsWordBreakChar(QString(before)))
            result[i] = result.at(i).toUpper();
    }
    return result;
}

// ---- Search and replace ---------------------------------------------------

QString ReplaceUntilStable(const QString& text, const QString& search, const QString& replacement)
{
    DebugMod::Proc trace(1131300);
    // A replacement that holds its own search text never settles on any text
    // that has it: that is the caller's fault, whatever the text.
    if (!search.isEmpty() && search.compare(replacement, Qt::CaseInsensitive) != 0
        && replacement.contains(search, Qt::CaseInsensitive)) {
        WER::Assert(false, QStringLiteral("GX93849384"));
        return ReplaceText(text, search, replacement);  // only the development environment gets here
    }
    // Each pass that changes a text replaces at least one search text, so with
    // a shorter replacement the text shrinks and the loop ends within as many
    // passes as the text has characters; any other pair is bounded the same way
    // and stops quietly, since a user's text must never end the program.
    QString current = text;
    for (qsizetype passes = 0; passes <= text.size(); ++passes) {
        QString next = ReplaceText(current, search, replacement);
        if (next.compare(current, Qt::CaseInsensitive) == 0)
            break;
        current = std::move(next);
    }
    return current;
}

QString ReplaceChar(const QString& text, const QString& character, const QString& newCharacter)
{
    DebugMod::Proc trace(1131400);
    WER::Assert(character.compare(newCharacter, Qt::CaseInsensitive) != 0, QStringLiteral("GLB8787"));
    WER::Assert(!character.isEmpty(), QStringLiteral("GLB874"));
    // One left-to-right pass: a replacement is never searched again, so the
    // loop ends even for a new character that contains the old one.
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(character, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        result += QStringView(text).mid(from, at - from);
        result += newCharacter;
        from = at + character.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

QString ReplaceChars(const QString& text, const QString& allowed, const QString& replacement)
{
    DebugMod::Proc trace(1131500);
    QString working = text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i >= working.size())
            break;
        const QString character(working.at(i));
        if (!allowed.contains(character, Qt::CaseInsensitive))
            working = ReplaceText(working, character, replacement);
    }
    return working;
}

// ---- Null, blank and typed values -----------------------------------------

QString NullToEmpty(const QVariant& value)
{
    DebugMod::Proc trace(1131600);
    if (value.isNull())
        return QString();
    return ValueText(value);
}

int32_t NullToLong(const QVariant& value, int32_t defaultValue)
{
    DebugMod::Proc trace(1131700);
    if (value.isNull() || ValueText(value).isEmpty())
        return defaultValue;
    return VariantConvert::ToLong(value);
}

int16_t NullToInteger(const QVariant& value, int16_t defaultValue)
{
    DebugMod::Proc trace(1131800);
    if (value.isNull())
        return defaultValue;
    return VariantConvert::ToInteger(value);
}

float NumericOrSingle(const QVariant& value, float defaultValue)
{
    DebugMod::Proc trace(1131900);
    if (!VariantConvert::IsNumeric(value))
        return defaultValue;
    return VariantConvert::ToSingle(value);
}

QVariant BlankToNull(const QVariant& value)
{
    DebugMod::Proc trace(1132000);
    if (value.isNull())
        return QVariant();
    const QString trimmed = VariantConvert::Trim(ValueText(value));
    if (trimmed.isEmpty())
        return QVariant();
    return trimmed;
}

bool IfError(const QVariant& value, bool defaultValue)
{
    DebugMod::Proc trace(1132100);
    try {
        return VariantConvert::ToBoolean(value);
    } catch (const KvError&) {
        return defaultValue;
    }
}

int16_t BoolToInt(bool value)
{
    DebugMod::Proc trace(1132200);
    return value ? 1 : 0;
}

bool ToVbBoolean(int16_t value)
{
    DebugMod::Proc trace(1132300);
    return value == 1;
}

QString BoolToYesNo(bool value)
{
    DebugMod::Proc trace(1132400);
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

int32_t ClampToZero(int32_t value)
{
    DebugMod::Proc trace(1132500);
    return value < 0 ? 0 : value;
}

// ---- Arrays ---------------------------------------------------------------

namespace {
// The element count of an array held in a variant; -1 when it holds none.
qsizetype ElementCount(const QVariant& array)
{
    if (array.isNull())
        return -1;
    if (array.typeId() == QMetaType::QByteArray)
        return array.toByteArray().size();
    if (array.typeId() == QMetaType::QString || !array.canView<QSequentialIterable>())
        return -1;
    return array.value<QSequentialIterable>().size();
}
}  // namespace

int ArrayCount(const QVariant& array)
{
    DebugMod::Proc trace(1132600);
    const qsizetype count = ElementCount(array);
    if (count <= 0)
        return 0;
    return count > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(count);
}

int16_t SafeUBound(const QVariant& array)
{
    DebugMod::Proc trace(1132700);
    const qsizetype upper = ElementCount(array) - 1;
    if (upper < 0 || upper > std::numeric_limits<int16_t>::max())
        return -1;
    return static_cast<int16_t>(upper);
}

}  // namespace GlobalX
