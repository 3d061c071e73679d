/*
 * Turns a text such as "wedge 10 c 2" into a volume: it cleans the text up, splits it into a shape
 * word and up to three dimensions, and applies the formula of that shape. SetMeasure starts the
 * work, and Parse clears the earlier results, rewrites short forms that begin with a number or a
 * ring code, then reads the dimensions by position. The readers report a bad term through Fail and
 * hand back a coded unknown. The formulas go through MultiplyValues and DivideValues, so an
 * unknown dimension makes the volume unknown too.
 */
#include "nutrition/ShapeParser.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/VariantConvert.h"
#include "nutrition/CalcFunctions.h"

#include <array>
#include <utility>

namespace {

using CalcFunctions::DivideValues;
using CalcFunctions::MultiplyValues;

// The coded value for "not known". Test for it with CalcFunctions::IsUnknown and do no plain
// arithmetic on it, since -32 would pass for a size.
constexpr float kShapeUnknown = -32.0f;
// Volumes are worked in single precision, as the composition values are.
constexpr float kShapePi = 3.14159f;

// Plate and bowl diameters by letter, in cm.
constexpr std::array<std::pair<char, float>, 9> kDiameters{{{'a', 2.7f},
                                                            {'b', 5.2f},
                                                            {'c', 7.6f},
                                                            {'d', 10.2f},
                                                            {'e', 12.7f},
                                                            {'f', 15.3f},
                                                            {'g', 17.9f},
                                                            {'h', 20.4f},
                                                            {'i', 23.0f}}};

// Ring diameters by code, in cm: the rings go from r1 to r10 without an r8.
const std::array<std::pair<const char*, float>, 9> kRings{{{"r1", 2.5f},
                                                           {"r2", 5.0f},
                                                           {"r3", 7.3f},
                                                           {"r4", 9.9f},
                                                           {"r5", 12.4f},
                                                           {"r6", 15.0f},
                                                           {"r7", 17.7f},
                                                           {"r9", 20.1f},
                                                           {"r10", 22.6f}}};

// Wedge angles by letter, in degrees.
constexpr std::array<std::pair<char, float>, 8> kWedgeAngles{{{'a', 11.3f},
                                                              {'b', 21.9f},
                                                              {'c', 29.3f},
                                                              {'d', 34.7f},
                                                              {'e', 42.8f},
                                                              {'f', 47.8f},
                                                              {'g', 54.6f},
                                                              {'h', 90.0f}}};

// Looks a one-letter code up in either case. The table gives the letter its meaning: "c" is 7.6 cm
// among the diameters and 29.3 degrees among the wedge angles.
template <size_t N>
float LetterValue(const std::array<std::pair<char, float>, N>& table, const QString& text)
{
    // Empty text leaves here as well, which at(0) below relies on.
    if (text.size() != 1)
        return kShapeUnknown;
    const QChar letter = text.at(0).toLower();
    for (const auto& [code, value] : table)
        if (letter == QLatin1Char(code))
            return value;
    return kShapeUnknown;
}

// Compares the whole code, so "r" alone and "r8" are both unknown.
float RingDiameter(const QString& text)
{
    const QString code = text.toLower();
    for (const auto& [ring, value] : kRings)
        if (code == QLatin1String(ring))
            return value;
    return kShapeUnknown;
}

bool IsNumber(const QString& text)
{
    double ignored = 0.0;
    return VariantConvert::ParseNumber(text, ignored);
}

// Matches whole words without regard to case; a plural counts only when it is in the list.
bool IsWord(const QString& word, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// pi x R x R, the area of the circle of diameter d.
float CircleArea(float diameter)
{
    // A diameter of 10 gives radius 5 and an area of about 78.54.
    const float radius = DivideValues(diameter, 2.0f);
    return MultiplyValues(MultiplyValues(kShapePi, radius), radius);
}

const float kOneThird = static_cast<float>(1.0 / 3.0);
const float kFourThirds = static_cast<float>(4.0 / 3.0);

}  // namespace

// Looks at the first word only, so "5 4 1" gives false although Parse reads it as a grid. True
// does not promise a valid parse either: "cap" can pass here, but Parse refuses it.
bool ShapeParser::IsShape(const QString& text) const
{
    DebugMod::Proc trace(28102001);
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char(' '));
    t = t.trimmed();
    if (t.isEmpty())
        return false;
    const QString first = GlobalX::TextBeforeOrAll(t, QStringLiteral(" "));
    // The flag widens this test alone; Parse reads "slice", "can", "mound" and "piece" whether it
    // is set or not.
    const auto isShapeWord = [this](const QString& word) {
        return IsWord(word, {"grid", "square", "block", "ring", "cylinder", "sphere", "ball", "hemisphere", "cube",
                             "cone", "wedge"}) ||
               (m_isVollarnAdjust &&
                IsWord(word, {"slice", "can", "mound", "mounds", "cap", "slices", "piece", "pieces"}));
    };
    if (isShapeWord(first))
        return true;
    // Accepts a simple plural by dropping its last letter: "cubes" is tested again as "cube".
    return first.endsWith(QLatin1Char('s'), Qt::CaseInsensitive) && isShapeWord(first.chopped(1));
}

void ShapeParser::SetMeasure(const QString& text)
{
    DebugMod::Proc trace(28102002);
    m_measure = text;
    Parse();
}

// Does not parse again: new heights count from the next SetMeasure.
void ShapeParser::SetHeights(float height0, float thin, float thick)
{
    m_height0 = height0;
    m_thinHeight = thin;
    m_thickHeight = thick;
}

float ShapeParser::ParseLetterValue(const QString& text)
{
    if (text.compare(QLatin1String("a"), Qt::CaseInsensitive) == 0)
        return 4.4f;
    if (text.size() == 1 && text.at(0).toLower() >= QLatin1Char('b') && text.at(0).toLower() <= QLatin1Char('h'))
        return 5.0f;
    return kShapeUnknown;
}

// Sets exactly one of the missing and invalid flags and replaces a term recorded before.
// ParseLength therefore calls it only while the parse is still valid, so the first bad term is the
// one reported.
void ShapeParser::Fail(const QString& term, bool missing)
{
    m_isValid = false;
    m_lastTermParsed = term;
    m_isLastTermMissing = missing;
    m_isLastTermInValid = !missing;
}

void ShapeParser::Parse()
{
    DebugMod::Proc trace(28102003);
    m_shapeName.clear();
    m_lastTermParsed.clear();
    m_isValid = true;
    m_isLastTermInValid = false;
    m_isLastTermMissing = false;
    m_volume = kShapeUnknown;

    // Text after the first semicolon is not part of the shape. The clean-up then takes "5x4x1cm"
    // to "5 4 1", a grid of 20 ml. "cm" can go because it is the default unit; "mm" must stay for
    // ParseLength to scale by.
    QString t = GlobalX::TextBeforeOrAll(m_measure, QStringLiteral(";"));
    t.replace(QLatin1Char(','), QLatin1Char(' '));
    t = GlobalX::ReplaceText(t, QStringLiteral("x"), QStringLiteral(" "));
    t = GlobalX::ReplaceUntilStable(t, QStringLiteral("cm"), QStringLiteral(" "));
    // Runs of blanks collapse first: then one pass takes the blank before "mm",
    // where a long run would otherwise need a pass for each of its blanks.
    t = GlobalX::ReplaceUntilStable(t, QStringLiteral("  "), QStringLiteral(" "));
    // Joins the unit to its number, "50 mm" to "50mm"; as a word of its own it would push the
    // later dimensions one position along.
    t = GlobalX::ReplaceUntilStable(t, QStringLiteral(" mm"), QStringLiteral("mm"));
    t = t.trimmed();
    // With nothing left to read, the term counts as missing, but no term name is recorded.
    if (t.isEmpty()) {
        m_isValid = false;
        m_isLastTermMissing = true;
        return;
    }
    const QStringList words = t.split(QLatin1Char(' '));
    // A position past the end reads as empty text, which ParseLength reports as a missing term.
    const auto word = [&words](qsizetype i) { return i < words.size() ? words.at(i) : QString(); };
    QString s = word(0);
    QString d1 = word(1);
    QString d2 = word(2);
    QString d3 = word(3);
    m_shapeName = s;

    // "5 4 1" is a grid 5 by 4 by 1, "10 c 2" a wedge of radius 10, angle c
    // and height 2.
    if (IsNumber(s) && IsNumber(d2)) {
        const bool grid = IsNumber(d1);
        // The words move one place to the right, last one first so that none is overwritten before
        // it is copied. "10 c 2" becomes wedge, 10, c, 2.
        if (grid || QStringLiteral("abcdefgh").contains(d1.toLower())) {
            d3 = d2;
            d2 = d1;
            d1 = s;
            s = grid ? QStringLiteral("grid") : QStringLiteral("wedge");
        }
    }
    // "r3 2" is a ring of code r3, 2 high.
    if (QStringLiteral(";r1;r2;r3;r4;r5;r6;r7;r9;r10;").contains(QLatin1Char(';') + s.toLower() + QLatin1Char(';'))) {
        // The height moves before the code takes its place: "r3 2" becomes ring, r3, 2, with
        // diameter 7.3 and a volume of about 83.7.
        d2 = d1;
        d1 = s;
        s = QStringLiteral("ring");
    }
    // A slice with an angle letter in second place is a wedge, as in "slice 10 c 2"; "slice 10 5
    // 2" stays a rectangular piece of 100 ml.
    if (s.compare(QLatin1String("slice"), Qt::CaseInsensitive) == 0 && !IsNumber(d2) &&
        !CalcFunctions::IsUnknown(ParseWedgeAngle(d2)))
        s = QStringLiteral("wedge");

    float volume = kShapeUnknown;
    if (IsWord(s, {"grid", "grids", "slice", "slices", "piece", "pieces"})) {
        const float l = ParseLength(d1, QStringLiteral("length"));
        const float w = ParseLength(d2, QStringLiteral("width"));
        const float h = ParseHeight(d3, QStringLiteral("height"));
        volume = MultiplyValues(MultiplyValues(l, w), h);
    } else if (IsWord(s, {"block", "blocks"})) {
        // Unlike a grid, a block takes its height through ParseLength, which gives "thin" and
        // "thick" no special meaning.
        const float l = ParseLength(d1, QStringLiteral("length"));
        const float w = ParseLength(d2, QStringLiteral("width"));
        const float h = ParseLength(d3, QStringLiteral("height"));
        volume = MultiplyValues(MultiplyValues(l, w), h);
    } else if (IsWord(s, {"square", "squares"})) {
        // One length serves both sides, so the height is the second dimension: "square 5 2" is 50.
        const float l = ParseLength(d1, QStringLiteral("length"));
        const float h = ParseLength(d2, QStringLiteral("height"));
        volume = MultiplyValues(MultiplyValues(l, l), h);
    } else if (IsWord(s, {"ring", "rings", "cylinder", "cylinders", "can", "cans", "mound", "mounds"})) {
        // "cylinder 7 3" has radius 3.5 and comes to about 115.5.
        const float d = ParseDiameter(d1, QStringLiteral("diameter"));
        const float h = ParseHeight(d2, QStringLiteral("height"));
        volume = MultiplyValues(CircleArea(d), h);
        // The word "cone" after the height leaves a third of the cylinder: "mound 7 3 cone" is
        // about 38.5.
        if (d3.compare(QLatin1String("cone"), Qt::CaseInsensitive) == 0)
            volume = MultiplyValues(kOneThird, volume);
    } else if (IsWord(s, {"sphere", "spheres", "ball", "balls", "hemisphere", "hemispheres"})) {
        const float d = ParseDiameter(d1, QStringLiteral("diameter"));
        // The circle area holds the radius squared, so one more radius completes the cube. "ball
        // 6" gives about 113.1, and a hemisphere of that diameter half as much.
        volume = MultiplyValues(MultiplyValues(kFourThirds, CircleArea(d)), DivideValues(d, 2.0f));
        if (IsWord(s, {"hemisphere", "hemispheres"}))
            volume = MultiplyValues(volume, 0.5f);
    } else if (IsWord(s, {"cube", "cubes"})) {
        const float l = ParseLength(d1, QStringLiteral("length"));
        volume = MultiplyValues(MultiplyValues(l, l), l);
    } else if (IsWord(s, {"cone", "cones"})) {
        const float d = ParseDiameter(d1, QStringLiteral("diameter"));
        const float h = ParseLength(d2, QStringLiteral("height"));
        volume = MultiplyValues(MultiplyValues(kOneThird, CircleArea(d)), h);
    } else if (IsWord(s, {"wedge", "wedges"})) {
        const float r = ParseLength(d1, QStringLiteral("length (radius)"));
        // An unknown angle is no failure yet, because the second dimension may be a width instead.
        const float a = ParseWedgeAngle(d2);
        const float h = ParseHeight(d3, QStringLiteral("height"));
        if (!CalcFunctions::IsUnknown(a)) {
            // Takes the angle's share of a full disc: "wedge 10 c 2" is 314.159 x 29.3 / 360 x 2,
            // about 51.1.
            const float area = MultiplyValues(MultiplyValues(kShapePi, r), r);
            volume = MultiplyValues(MultiplyValues(area, DivideValues(a, 360.0f)), h);
        } else {
            // Without an angle the piece is a triangle, half of width x length x height: "wedge 10
            // 5 2" is 50. The height has been read by now, so it is the term reported when both
            // are bad.
            const float w = ParseLength(d2, QStringLiteral("width"));
            volume = DivideValues(MultiplyValues(MultiplyValues(w, r), h), 2.0f);
        }
    } else {
        // "cap" and every word that names no shape
        Fail(QStringLiteral("name"), false);
        volume = kShapeUnknown;
    }
    m_volume = volume;
}

// Reads a size in centimetres; "50mm" becomes 5. When the size is unknown and no text is left
// after removing "mm", the term is missing, otherwise it is invalid.
float ShapeParser::ParseLength(const QString& text, const QString& term)
{
    QString rest = text;
    float factor = 1.0f;
    if (rest.contains(QLatin1String("mm"), Qt::CaseInsensitive)) {
        rest = GlobalX::ReplaceText(rest, QStringLiteral("mm"), QString());
        factor = 0.1f;
    }
    const float value = MultiplyValues(factor, CalcFunctions::StrToAmount(rest));
    // "dk" (don't know) is an unknown size, not a wrong one.
    if (CalcFunctions::IsUnknown(value) && rest.compare(QLatin1String("dk"), Qt::CaseInsensitive) != 0 && m_isValid)
        Fail(term, rest.isEmpty());
    return value;
}

// Tries a ring code, then a plate letter, then a plain length. Text that starts with "r" never
// falls through to the length: "r" alone is a missing term and "r8" an invalid one.
float ShapeParser::ParseDiameter(const QString& text, const QString& term)
{
    if (text.startsWith(QLatin1Char('r'), Qt::CaseInsensitive)) {
        const float ring = RingDiameter(text);
        if (CalcFunctions::IsUnknown(ring))
            Fail(term, text.size() == 1);
        return ring;
    }
    const float letter = LetterValue(kDiameters, text);
    return CalcFunctions::IsUnknown(letter) ? ParseLength(text, term) : letter;
}

// Leaves the flags alone, so Parse can use it to test whether a word is an angle at all.
float ShapeParser::ParseWedgeAngle(const QString& text)
{
    return LetterValue(kWedgeAngles, text);
}

// The two height words return the stored heights as they stand, without a check.
float ShapeParser::ParseHeight(const QString& text, const QString& term)
{
    if (text.compare(QLatin1String("thin"), Qt::CaseInsensitive) == 0)
        return m_thinHeight;
    if (text.compare(QLatin1String("thick"), Qt::CaseInsensitive) == 0)
        return m_thickHeight;
    return ParseLength(text, term);
}
