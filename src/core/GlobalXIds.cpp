#include "core/GlobalX.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/Rounding.h"
#include "core/Switches.h"
#include "core/VariantConvert.h"
#include "core/WER.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QHash>
#include <QStringList>

namespace GlobalX {

namespace {

const QString kServerPrefix = QStringLiteral("kvserver::");

// New document ids start above the ids that the program reserves.
constexpr int32_t kFirstRandomId = 1024;
constexpr double kRandomIdSpan = 2142998975.0;

constexpr int16_t kBackspace = 8;
constexpr int16_t kEnter = 13;
constexpr int16_t kEscape = 27;

constexpr qsizetype kByteArrayStep = 1000;

bool IsNumericText(const QString& text) { return VariantConvert::IsNumeric(QVariant(text)); }

// One generator for the process, seeded once: reseeding from the clock
// before every draw gave the same ids to draws within one clock tick.
QRandomGenerator& Generator()
{
    static QRandomGenerator generator(QRandomGenerator::system()->generate());
    return generator;
}

// The next number r with 0 <= r < 1.
double NextRandom() { return Generator().generateDouble(); }

}  // namespace

void SeedRandom(quint32 seed) { Generator().seed(seed); }

// ---- Food keys ------------------------------------------------------------

QString MakeDataSourceFoodId(int32_t dataSourceId, int32_t foodId)
{
    DebugMod::Proc trace(1170100);
    return QString::number(dataSourceId) + QLatin1Char(':') + QString::number(foodId);
}

void SplitDataSourceFoodId(const QString& key, QString& dataSourcePart, QString& foodPart)
{
    DebugMod::Proc trace(1170200);
    const qsizetype at = key.indexOf(QLatin1Char(':'));
    if (at < 0) {
        dataSourcePart.clear();
        foodPart = key;
        return;
    }
    dataSourcePart = key.left(at);
    foodPart = key.mid(at + 1);
}

int32_t GetDataSourceIdPart(const QString& key)
{
    DebugMod::Proc trace(1170300);
    QString dataSourcePart;
    QString foodPart;
    SplitDataSourceFoodId(key, dataSourcePart, foodPart);
    WER::Assert(!dataSourcePart.isEmpty() && IsNumericText(dataSourcePart), QStringLiteral("GX8382"));
    WER::Assert(!foodPart.isEmpty() && IsNumericText(foodPart), QStringLiteral("GX823281"));
    return VariantConvert::ToLong(dataSourcePart);
}

int32_t GetFoodIdPart(const QString& key)
{
    DebugMod::Proc trace(1170400);
    WER::Assert(!VariantConvert::Trim(key).isEmpty(), QStringLiteral("GX7263726"));
    QString dataSourcePart;
    QString foodPart;
    SplitDataSourceFoodId(key, dataSourcePart, foodPart);
    WER::Assert(!foodPart.isEmpty() && IsNumericText(foodPart), QStringLiteral("GX823289"));
    return VariantConvert::ToLong(foodPart);
}

bool IsDataSourceFoodId(const QString& key)
{
    DebugMod::Proc trace(1170500);
    QString dataSourcePart;
    QString foodPart;
    SplitDataSourceFoodId(key, dataSourcePart, foodPart);
    return !dataSourcePart.isEmpty();
}

bool IsPlainNumericId(const QString& key)
{
    DebugMod::Proc trace(1170600);
    return !key.contains(QLatin1Char(':')) && IsNumericText(key);
}

// ---- Server paths ---------------------------------------------------------

bool IsServerPath(const QString& path)
{
    DebugMod::Proc trace(1170700);
    return path.startsWith(kServerPrefix, Qt::CaseInsensitive);
}

namespace {
// Element index of the path after the prefix, split at every ".".
QString ServerPathElement(const QString& path, int index)
{
    WER::Assert(IsServerPath(path), QStringLiteral("GX328378"));
    const QStringList parts = path.mid(kServerPrefix.size()).split(QLatin1Char('.'));
    if (index >= parts.size())
        VariantConvert::RaiseRuntimeError(ErrNo::SubscriptOutOfRange);
    return parts.at(index);
}
}  // namespace

QString ParseServerPath(const QString& path)
{
    DebugMod::Proc trace(1170800);
    return ServerPathElement(path, 0);
}

QString GetServerPathDatabase(const QString& path)
{
    DebugMod::Proc trace(1170900);
    return ServerPathElement(path, 1);
}

// ---- Random values --------------------------------------------------------

int32_t RandomLong()
{
    DebugMod::Proc trace(1171000);
    const double r = NextRandom();
    WER::Assert(r >= 0.0, QStringLiteral("GX878723"));
    WER::Assert(r <= 1.0, QStringLiteral("GX878723"));
    return Rounding::CLng(r * 2147483647.0);
}

int32_t RandomInt(int32_t n)
{
    DebugMod::Proc trace(1171100);
    return Rounding::CLng(NextRandom() * n);
}

QString RandomString(int32_t length)
{
    DebugMod::Proc trace(1171200);
    if (length < 0)
        length = RandomInt(20);
    QString text;
    text.reserve(length + 1);
    for (int32_t i = 0; i <= length; ++i)
        text += QChar(u'a' + RandomInt(25));
    return text;
}

int32_t NewRandomId()
{
    DebugMod::Proc trace(1171300);
    const int32_t product = Rounding::CLng(NextRandom() * kRandomIdSpan);
    const int32_t id = product + kFirstRandomId;
    if (IDESwitch()) {
        WER::Assert(id < 2143000000 && product < 2147482624, QStringLiteral("DC76276"));
        for (int draw = 0; draw < 2; ++draw) {
            const double r = NextRandom();
            WER::Assert(r >= 0.0 && r <= 1.0, QStringLiteral("DC3242"));
        }
    }
    return id;
}

// ---- Keystroke filters ----------------------------------------------------

bool IsValidValueKey(int16_t keyCode, const QString& textSoFar, bool allowWords, bool allowTraceWords)
{
    DebugMod::Proc trace(1171400);
    const QChar typed(static_cast<char16_t>(keyCode));
    if (allowWords) {
        const QString candidate = (textSoFar + typed).toUpper();
        QStringList words{QStringLiteral("YES"), QStringLiteral("NO")};
        if (allowTraceWords)
            words << QStringLiteral("TRACE") << QStringLiteral("MOE") << QStringLiteral("Contaminant");
        for (const QString& word : words) {
            if (word.startsWith(candidate, Qt::CaseInsensitive))
                return true;
        }
        return false;
    }
    if (keyCode == kEscape || keyCode == kEnter)
        return true;
    if (typed == QLatin1Char('.') || typed == QLatin1Char(',')) {
        return !textSoFar.contains(typed) || VariantConvert::Trim(textSoFar) == QString(typed);
    }
    return QStringLiteral("1234567890").contains(typed) || keyCode == kBackspace;
}

bool IsDigitOrBackspace(int16_t keyCode)
{
    DebugMod::Proc trace(1171500);
    return (keyCode >= '0' && keyCode <= '9') || keyCode == kBackspace;
}

// ---- One-line value routines ----------------------------------------------

bool StartsWith(const QString& text, const QString& prefix)
{
    return !text.isEmpty() && text.startsWith(prefix, Qt::CaseInsensitive);
}

bool Contains(const QString& text, const QString& part)
{
    return !text.isEmpty() && text.contains(part, Qt::CaseInsensitive);
}

int32_t MinLong(int32_t a, int32_t b) { return a < b ? a : b; }

int32_t MaxLong(int32_t a, int32_t b) { return a > b ? a : b; }

int16_t MinInt(int16_t a, int16_t b)
{
    DebugMod::Proc trace(1171600);
    return a < b ? a : b;
}

int16_t MaxInt(int16_t a, int16_t b)
{
    DebugMod::Proc trace(1171700);
    return a > b ? a : b;
}

int32_t NonNegative(int32_t n)
{
    DebugMod::Proc trace(1171800);
    return n < 0 ? 0 : n;
}

// ---- Byte arrays (8-bit ANSI text) ----------------------------------------

namespace {
QString AnsiBytesToString(const QByteArray& bytes, qsizetype limit)
{
    qsizetype end = 0;
    while (end < bytes.size() && end < limit && bytes.at(end) != '\0')
        ++end;
    QStringDecoder decoder("windows-1252");
    return decoder.decode(QByteArrayView(bytes.constData(), end));
}
// The byte of the 8-bit code page for a character; "?" for one it cannot
// hold, so a text always gives one byte per character.
char AnsiCode(QChar ch)
{
    const char16_t unit = ch.unicode();
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    static const QHash<char16_t, char> upperControls = [] {
        QHash<char16_t, char> table;
        QStringDecoder decoder("windows-1252");
        for (int byte = 0x80; byte <= 0x9F; ++byte) {
            const char raw = static_cast<char>(byte);
            const QString decoded = decoder.decode(QByteArrayView(&raw, 1));
            if (decoded.size() == 1 && decoded.at(0) != QChar::ReplacementCharacter)
                table.insert(decoded.at(0).unicode(), raw);
        }
        return table;
    }();
    return upperControls.value(unit, '?');
}
}  // namespace

void BytesToString(const QByteArray& bytes, QString& text)
{
    DebugMod::Proc trace(1171900);
    text = AnsiBytesToString(bytes, bytes.size());
}

void BytesToStringN(const QByteArray& bytes, int32_t count, QString& text)
{
    DebugMod::Proc trace(1172000);
    text = AnsiBytesToString(bytes, count < 0 ? 0 : count);
}

void StringToBytes(const QString& text, QByteArray& bytes)
{
    DebugMod::Proc trace(1172100);
    // Indexes 0 to 1000, then 1000 more whenever a character reaches the upper
    // bound, and always one 0 byte after the last character.
    qsizetype size = kByteArrayStep + 1;
    while (text.size() >= size - 1)
        size += kByteArrayStep;
    bytes = QByteArray(size, '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = AnsiCode(text.at(i));
}

}  // namespace GlobalX
