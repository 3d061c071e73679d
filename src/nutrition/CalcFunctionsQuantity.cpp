// Quantities and frequencies: one scale factor from an amount, its type and
// how often it is eaten; scaling of vectors and single values; the readers
// of frequency, quantity and household-measure texts; kJ and kcal.

#include "nutrition/CalcFunctions.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/VariantConvert.h"
#include "core/WER.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace CalcFunctions {

namespace {

const QString& AmountChars()
{
    static const QString chars = QStringLiteral("1234567890.-,/");
    return chars;
}

// The longest leading run of text made of characters from chars.
qsizetype LeadingRunLength(const QString& text, const QString& chars)
{
    qsizetype n = 0;
    while (n < text.size() && chars.contains(text.at(n)))
        ++n;
    return n;
}

bool ReadNumber(const QString& text, double& value)
{
    return VariantConvert::ParseNumber(text, value);
}

// Blanks off both ends, as VariantConvert::Trim takes them.
QStringView TrimBlanks(QStringView text)
{
    while (!text.isEmpty() && text.front() == QLatin1Char(' '))
        text = text.mid(1);
    while (!text.isEmpty() && text.back() == QLatin1Char(' '))
        text.chop(1);
    return text;
}

// A fraction "a/b": one "/" with something on both sides.
bool IsFractionText(QStringView text)
{
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    return slash > 0 && slash < text.size() - 1 && text.count(QLatin1Char('/')) == 1;
}

// The amount and the unit of a quantity text, as views of it: a leading
// "dk " is the amount "dk" ("don't know"); otherwise the leading run of
// amount characters is the amount, the trimmed rest the unit. A whole
// number followed by blanks and a fraction ("1 1/2 cup") is one amount.
void SplitQuantityView(QStringView text, QStringView& amountText, QStringView& unitText)
{
    const QStringView s = TrimBlanks(text);
    if (s.startsWith(QLatin1String("dk "))) {
        amountText = u"dk";
        unitText = TrimBlanks(s.mid(2));
        return;
    }
    const QString& chars = AmountChars();
    qsizetype n = 0;
    while (n < s.size() && chars.contains(s[n]))
        ++n;
    if (n > 0 && !s.left(n).contains(QLatin1Char('/'))) {
        qsizetype start = n;
        while (start < s.size() && s[start] == QLatin1Char(' '))
            ++start;
        qsizetype end = start;
        while (end < s.size() && chars.contains(s[end]))
            ++end;
        if (start > n && IsFractionText(s.mid(start, end - start)))
            n = end;
    }
    amountText = s.left(n);
    unitText = TrimBlanks(s.mid(n));
}

// A fraction's value, each part read as a coded value; unknown when the
// text is no fraction.
float FractionValue(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 2)
        return kUnknown;
    return DivideValues(ParseCodedValue(parts.at(0)), ParseCodedValue(parts.at(1)));
}

// "1 1/2": a whole number, blanks and a fraction; unknown for any other text.
float MixedFractionValue(const QString& text)
{
    const QString s = text.trimmed();
    const qsizetype blank = s.indexOf(QLatin1Char(' '));
    if (blank <= 0)
        return kUnknown;
    const QString fraction = s.mid(blank).trimmed();
    double whole = 0.0;
    if (!IsFractionText(fraction) || !ReadNumber(s.left(blank), whole) || whole < 0.0)
        return kUnknown;
    const float part = FractionValue(fraction);
    if (part < 0.0f)
        return kUnknown;
    return NumberToAmount(whole + part);
}

// The amount an amount text gives; a plain whole number is read without
// the locale's parser.
float AmountOfText(QStringView amountText)
{
    double number = 0.0;
    if (VariantConvert::ParseDigits(amountText, number))
        return NumberToAmount(number);
    return ParseRatioValue(amountText.toString());
}

// A number read from text as a single; unknown when it lies beyond the
// single's range, as an overflowing operation gives.
float SingleOrUnknown(double number)
{
    return std::fabs(number) <= FLT_MAX ? static_cast<float>(number) : kUnknown;
}

float ReadVectorValue(ConstValues values, int32_t id)
{
    if (id < 0 || static_cast<size_t>(id) >= values.size())
        throw KvError(ErrNo::SubscriptOutOfRange, QStringLiteral("CalcFunctions"),
                      QStringLiteral("Subscript out of range: nutrient %1 of a value vector of %2 elements.")
                          .arg(id)
                          .arg(values.size()));
    return values[static_cast<size_t>(id)];
}

// The factor of an amount of a given type, before frequency.
float AmountFactor(float weight, float amount, int16_t qtyType, float refValue)
{
    switch (qtyType) {
    case kQtyGrams:
        return DivideValues(amount, weight);
    case kQtyPer100g:
        return DivideValues(amount, 100.0f);
    case kQtyRefNutrient:
        return DivideValues(amount, refValue);
    default:
        return kUnknown;
    }
}

}  // namespace

QString FrequencyCodeOfPhrase(const QString& upperText)
{
    // "DAILY", "WEEKLY" ... "ANNUALLY": once in the period.
    static const QHash<QString, QString> once{
        {QStringLiteral("DAILY"), QStringLiteral("1D")},     {QStringLiteral("WEEKLY"), QStringLiteral("1W")},
        {QStringLiteral("FORTNIGHTLY"), QStringLiteral("1F")}, {QStringLiteral("MONTHLY"), QStringLiteral("1M")},
        {QStringLiteral("YEARLY"), QStringLiteral("1Y")},    {QStringLiteral("ANNUALLY"), QStringLiteral("1Y")}};
    if (const auto word = once.constFind(upperText); word != once.constEnd())
        return *word;
    // "2 PER DAY", "3 X WEEK", "2 TIMES A DAY", "1/MONTH", "TWICE A WEEK":
    // the count and the period's letter. A count and a period alone
    // ("2 DAYS") stay unknown.
    static const QRegularExpression phrase(QStringLiteral(
        "^(\\d+(?:\\.\\d+)?|ONCE|TWICE)\\s*(?:(?:X|TIMES?)\\s*(?:PER|A|AN|EACH|EVERY|/)?|PER|A|AN|EACH|EVERY|/)\\s*"
        "(DAY|WEEK|FORTNIGHT|MONTH|YEAR)S?$"));
    const QRegularExpressionMatch match = phrase.match(upperText);
    if (!match.hasMatch())
        return upperText;
    QString count = match.captured(1);
    if (count == QLatin1String("ONCE"))
        count = QStringLiteral("1");
    else if (count == QLatin1String("TWICE"))
        count = QStringLiteral("2");
    return count + match.captured(2).left(1);
}

float ParseFrequency(const QString& text, int16_t daysPerMonth)
{
    DebugMod::Proc trace(4103001);
    QString t = VariantConvert::Trim(text).toUpper();
    if (t == QLatin1String("YES"))
        t = QStringLiteral("100%");
    else if (t == QLatin1String("NO"))
        t = QStringLiteral("0");
    if (t.isEmpty())
        return 1.0f;
    // No frequency is written this long; positions in it pass 16 bits.
    if (t.size() > INT16_MAX)
        return kUnknown;

    t = FrequencyCodeOfPhrase(t);
    double number = 0.0;
    const int16_t p = FindFirstOf(t, QStringLiteral("DWFMY%"));
    if (p > 0) {
        // "W" alone is once a week; a count that is a word ("RARELY" ends in
        // the year's letter) is no count, never a guess of one.
        const QString count = t.left(p - 1).trimmed();
        if (!count.isEmpty() && !ReadNumber(count, number))
            return kUnknown;
        const float n = count.isEmpty() ? 1.0f : SingleOrUnknown(number);
        const QString unit = t.mid(p - 1);
        if (unit == QLatin1String("D"))
            return n;
        if (unit == QLatin1String("W"))
            return n / 7.0f;
        if (unit == QLatin1String("F"))
            return n / 14.0f;
        if (unit == QLatin1String("M"))
            return daysPerMonth == 0 ? kUnknown : n / static_cast<float>(daysPerMonth);
        if (unit == QLatin1String("Y"))
            return n / 365.0f;
        if (unit == QLatin1String("%"))
            return n / 100.0f;
        return kUnknown;  // "2 DAYS": the rest must be the unit alone
    }
    if (t.at(0) == QLatin1Char('N')) {
        // "N7": once in seven days.
        if (!ReadNumber(t.mid(1), number))
            return kUnknown;
        const float k = SingleOrUnknown(number);
        return k != 0.0f ? DivideValues(1.0f, k) : 0.0f;
    }
    return ReadNumber(t, number) ? SingleOrUnknown(number) : kUnknown;
}

int16_t FindFirstOf(const QString& text, const QString& chars)
{
    DebugMod::Proc trace(4103002);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!chars.contains(text.at(i)))
            continue;
        // The position is a 16-bit number: one beyond it overflows rather
        // than wrapping to a wrong position.
        if (i + 1 > INT16_MAX)
            VariantConvert::RaiseRuntimeError(ErrNo::Overflow);
        return static_cast<int16_t>(i + 1);
    }
    return 0;
}

float QuantityFactor(ConstValues values, float amount, int16_t qtyType, const QString& freqText,
                     int16_t daysPerMonth, int32_t refNutId)
{
    float refValue = kUnknown;
    if (qtyType == kQtyRefNutrient) {
        // Only an energy total makes sense as the reference (values per MJ).
        if (refNutId != 111 && refNutId != 112 && refNutId != 1)
            WER::Assert(false, QStringLiteral("CF76767623"));
        refValue = ReadVectorValue(values, refNutId);
    }
    const float weight = qtyType == kQtyGrams ? ReadVectorValue(values, 0) : kUnknown;
    float factor = AmountFactor(weight, amount, qtyType, refValue);
    if (!freqText.isEmpty())
        factor = MultiplyValues(factor, ParseFrequency(freqText, daysPerMonth));
    if (DevEnvSwitch()) {
        const float check = ScaleFactorFromValues(ReadVectorValue(values, 0), amount, qtyType, freqText,
                                                  daysPerMonth, ReadVectorValue(values, refNutId));
        if (!(check == factor))
            WER::Assert(false, QStringLiteral("CF92398243"));
    }
    return factor;
}

float ScaleFactorFromValues(float weight, float amount, int16_t qtyType, const QString& freqText,
                            int16_t daysPerMonth, float refValue)
{
    float factor = AmountFactor(weight, amount, qtyType, refValue);
    if (!freqText.isEmpty())
        factor = MultiplyValues(factor, ParseFrequency(freqText, daysPerMonth));
    return factor;
}

float QuantityWeight(float amount, int16_t qtyType, const QString& freqText, int16_t daysPerMonth)
{
    DebugMod::Proc trace(4103003);
    const float grams = qtyType == kQtyGrams ? amount : kUnknown;
    return MultiplyValues(grams, ParseFrequency(freqText, daysPerMonth));
}

void ScaleValues(Values dst, ConstValues src, float amount, int16_t qtyType, const QString& freqText,
                 int16_t daysPerMonth)
{
    DebugMod::Proc trace(4103004);
    if (dst.size() != src.size())
        WER::Assert(false, QStringLiteral("CF81-%1:%2")
                               .arg(static_cast<qsizetype>(dst.size()) - 1)
                               .arg(static_cast<qsizetype>(src.size()) - 1));
    if (amount < 0.0f) {
        std::fill(dst.begin(), dst.end(), kUnknown);
        return;
    }
    const float factor = QuantityFactor(src, amount, qtyType, freqText, daysPerMonth, 0);

    // A quantity does not scale the glycemic index of the assigned
    // carbohydrate, its estimates or the nitrogen conversion factor. Kept
    // before the loop because dst may be src itself.
    const float gi = ReadVectorValue(src, 70);
    const float giMin = ReadVectorValue(src, 163);
    const float giMax = ReadVectorValue(src, 164);
    const float nitrogenFactor = GetNutrientValue(src, 151);

    const size_t n = std::min(dst.size(), src.size());
    ScaleVector(dst.first(n), src.first(n), factor);

    SetValue(dst, 70, gi);
    SetValue(dst, 163, giMin);
    SetValue(dst, 164, giMax);
    SetValue(dst, 151, nitrogenFactor);
    if (qtyType == kQtyGrams)
        dst[0] = QuantityWeight(amount, qtyType, freqText, daysPerMonth);
}

void GetValueForQuantity(ConstValues values, int32_t id, float& result, float amount, int16_t qtyType,
                         NutrientDeps* deps, int32_t refNutId)
{
    if (IsRatioNutrient(id)) {
        result = GetNutrientValueDeps(values, id, deps);
        return;
    }
    const float value = GetNutrientValueDeps(values, id, deps);
    result = MultiplyValues(value, QuantityFactor(values, amount, qtyType, QString(), kDaysPerMonth, refNutId));
}

float KJToKcal(float kj)
{
    DebugMod::Proc trace(4103005);
    return DivideValues(kj, kKJPerKcal);
}

float KcalToKJ(float kcal)
{
    DebugMod::Proc trace(4103006);
    return MultiplyValues(kcal, kKJPerKcal);
}

float AlcoholKJ(float grams)
{
    DebugMod::Proc trace(4103007);
    return MultiplyValues(grams, 29.0f);
}

void SplitQuantity(const QString& text, QString& amountText, QString& unitText)
{
    DebugMod::Proc trace(4103008);
    QStringView amount, unit;
    SplitQuantityView(text, amount, unit);
    amountText = amount.toString();
    unitText = unit.toString();
}

void ParseQuantity(const QString& text, float& amount, QString& unit)
{
    DebugMod::Proc trace(4103009);
    QStringView amountText, unitText;
    SplitQuantityView(text, amountText, unitText);
    unit = unitText.toString();
    amount = AmountOfText(amountText);
}

float ParseRatioValue(const QString& text)
{
    DebugMod::Proc trace(4103010);
    if (text.isEmpty())
        return kUnknown;
    double number = 0.0;
    if (ReadNumber(text, number))
        return NumberToAmount(number);
    if (!text.contains(QLatin1Char('/')))
        return kUnknown;
    const float mixed = MixedFractionValue(text);
    return IsUnknown(mixed) ? FractionValue(text) : mixed;
}

void SplitQuantityText(const QString& text, QString& amountText, QString& unitText, QString& note)
{
    DebugMod::Proc trace(4103011);
    const QString s = VariantConvert::Trim(text);
    QString amount;
    QString unit;
    note.clear();
    if (s == QLatin1String("dk") || s.startsWith(QLatin1String("dk "))) {
        amount = QStringLiteral("1");
        unit = QStringLiteral("dk");
    } else if (s == QLatin1String("na")) {
        amount = QStringLiteral("0");
        unit = QStringLiteral("g");
    } else {
        const qsizetype n = LeadingRunLength(s, AmountChars());
        amount = s.left(n);
        unit = VariantConvert::Trim(s.mid(n));
        if (unit.startsWith(QLatin1Char('/'))) {
            // "2 /3 cup": the fraction was split off by the blank.
            const qsizetype m = LeadingRunLength(unit, AmountChars());
            amount += unit.left(m);
            unit = unit.mid(m);
        } else if (unit.contains(QLatin1Char('/'))) {
            // "1 1/2 cups": the first split gave "1" and "1/2 cups".
            const qsizetype m = LeadingRunLength(unit, AmountChars());
            if (m > 0) {
                amount += QLatin1Char(' ') + unit.left(m);
                unit = unit.mid(m);
            }
        }
        // "cups <heaped>": the recipe portion is a note, not the unit.
        if (unit.contains(QLatin1Char('>')) && unit.contains(QLatin1Char('<'))) {
            const qsizetype lt = unit.indexOf(QLatin1Char('<'));
            note = unit.mid(lt + 1);
            note.remove(QLatin1Char('>'));
            unit = unit.left(lt);
        }
    }
    amountText = VariantConvert::Trim(amount);
    unitText = VariantConvert::Trim(unit);
    note = VariantConvert::Trim(note);
}

bool IsBracketedMeasure(const QString& text)
{
    return text.contains(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'));
}

float MeasureWeight(const QString& measureText, float density)
{
    DebugMod::Proc trace(4103012);
    // A measure is written "name (quantity unit)"; callers check the form.
    if (!IsBracketedMeasure(measureText))
        WER::Assert(false, QStringLiteral("CF7261376"));
    const qsizetype open = measureText.indexOf(QLatin1Char('('));
    const qsizetype close = measureText.indexOf(QLatin1Char(')'), open + 1);
    const QStringView inner = QStringView(measureText).mid(open + 1, close < 0 ? -1 : close - open - 1);

    QStringView amountText, unit;
    SplitQuantityView(inner, amountText, unit);
    // Only G, M and L fold to g, m and l: this is the unit's lower case
    // compared with "g" and "ml".
    if (unit.compare(QLatin1String("g"), Qt::CaseInsensitive) == 0)
        return AmountOfText(amountText);
    if (unit.compare(QLatin1String("ml"), Qt::CaseInsensitive) == 0)
        return MultiplyValues(AmountOfText(amountText), density);
    return kUnknown;
}

}  // namespace CalcFunctions
