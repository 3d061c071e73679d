/*
 * Splits a keyed serving size into numbers and text by pattern matching. Split first has the text
 * cleaned, then separates what stands before the bracket from what stands inside it, cuts a
 * trailing description off, and puts the weight or volume part in front. Only then are the parts
 * matched against whole-text patterns and turned into numbers, so each step relies on the trimming
 * and cutting before it.
 */
#include "imaging/ServeSizeText.h"

#include "core/VariantConvert.h"
#include "db/AccessFunctions.h"
#include "nutrition/CalcFunctions.h"

#include <array>

namespace ServeSizeText {

namespace {

// The whole text matches the pattern: "[0-9]" one digit, "*" any run, the
// rest itself, letter case ignored.
bool Like(const QString& text, const char* pattern)
{
    return AccessFunctions::LikeMatches(QString::fromLatin1(pattern), text);
}

template <size_t N>
bool LikeAny(const QString& text, const std::array<const char*, N>& patterns)
{
    for (const char* pattern : patterns)
        if (Like(text, pattern))
            return true;
    return false;
}

// Like matches the whole text, so these forms set the limits: "30g" and "12.5g" fit, while "1000g"
// or "30 g" with a blank fits none and leaves the weight unknown.
const std::array<const char*, 8> kWeights = {"[0-9][0-9]g",          "[0-9]g",
                                             "[0-9].[0-9][0-9]g",    "[0-9].[0-9][0-9][0-9]g",
                                             "[0-9][0-9].[0-9]g",    "[0-9].[0-9]g",
                                             "[0-9][0-9].[0-9][0-9]g", "[0-9][0-9][0-9]g"};
const std::array<const char*, 6> kVolumes = {"[0-9][0-9]mL",       "[0-9]ml",
                                             "[0-9][0-9].[0-9]ml", "[0-9].[0-9]ml",
                                             "[0-9][0-9].[0-9][0-9]ml", "[0-9][0-9][0-9]ml"};

QString Cleaned(QString s)
{
    for (const char* removed : {"=", ":", "?"})
        s.remove(QLatin1String(removed));
    // The first two words carry their blank or full stop, so "approx " cannot cut into
    // "approximately ".
    for (const char* word : {"approx ", "approx.", "approximately ", "about "})
        s.replace(QLatin1String(word), QStringLiteral(" "), Qt::CaseInsensitive);
    // One pass: a run of three blanks leaves one, "bar  45g" becomes "bar45g".
    s.replace(QStringLiteral("  "), QString());
    return s.trimmed();
}

// Cuts text at the first unit followed by a blank: what follows is the
// description; text keeps what precedes, with the unit when keepUnit.
bool CutAfter(QString& text, const QString& unit, bool keepUnit, QString& description)
{
    const qsizetype at = text.indexOf(unit + QLatin1Char(' '), 0, Qt::CaseInsensitive);
    if (at < 0)
        return false;
    // The description must be taken before text is shortened, or there would be nothing left to
    // read. "30g biscuits" gives "biscuits" and leaves "30g".
    description = text.mid(at + unit.size() + 1);
    text = text.left(keepUnit ? at + unit.size() : at);
    return true;
}

float Number(const QString& text)
{
    return CalcFunctions::ParseCodedValue(text);
}

}  // namespace

Parts Split(const QString& servingSize)
{
    const QString s = Cleaned(servingSize);
    QString outer = s;
    QString inner;
    const qsizetype open = s.indexOf(QLatin1Char('('));
    if (open >= 0) {
        outer = s.left(open).trimmed();
        // Without a closing bracket, the inner part runs to the end of the text.
        const qsizetype close = s.indexOf(QLatin1Char(')'), open + 1);
        inner = close < 0 ? s.mid(open + 1) : s.mid(open + 1, close - open - 1);
        // A text that opens with its bracket takes what follows as the outer part: "(30g)
        // biscuits" gives outer "biscuits" and inner "30g", which the swap below then exchanges.
        if (outer.isEmpty()) {
            const QString after = close < 0 ? s : s.mid(close + 1).trimmed();
            if (!after.isEmpty())
                outer = after;
        }
    }

    QString description;
    const QString g = QStringLiteral("g");
    const QString ml = QStringLiteral("ml");
    if (Like(outer, "*[0-9]g *")) {
        CutAfter(outer, g, true, description);
    } else if (Like(outer, "*[0-9]ml *")) {
        CutAfter(outer, ml, true, description);
    } else if (Like(inner, "*g *") || Like(outer, "*ml *")) {
        if (!CutAfter(inner, g, true, description))
            CutAfter(inner, ml, false, description);
    }

    // The weight or volume belongs in outer. "1 cup (250ml)" becomes outer "250ml" and inner "1
    // cup"; "250ml (30g)" is swapped too, so the weight is read from outer and the volume from
    // inner.
    if (!Like(outer, "*g") && (Like(inner, "*ml") || Like(inner, "*g")))
        std::swap(outer, inner);
    outer = outer.trimmed();
    inner = inner.trimmed();

    Parts parts{CalcFunctions::kUnknown, CalcFunctions::kUnknown, CalcFunctions::kUnknown, QString(), description};
    if (LikeAny(outer, kWeights))
        parts.weightG = Number(outer.chopped(1));
    else if (LikeAny(outer, kVolumes))
        parts.volumeML = Number(outer.chopped(2));

    QString rest = inner;
    if (LikeAny(inner, kVolumes)) {
        parts.volumeML = Number(inner.chopped(2));
        rest.clear();
    }
    // What is left counts as a household measure only if its first word is a number: "1 cup" gives
    // amount 1 and measure "cup", while "biscuits" has no blank and gives neither.
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    if (blank >= 0 && VariantConvert::IsNumeric(QVariant(rest.left(blank + 1)))) {
        parts.amount = Number(rest.left(blank).trimmed());
        parts.measure = rest.mid(blank + 1);
    }
    return parts;
}

}  // namespace ServeSizeText
