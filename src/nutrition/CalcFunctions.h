#pragma once
// The arithmetic every nutrient value passes through.
//
// A nutrient value is one single-precision float that says one of four
// things, by its range:
//   v >= 0          an amount in the nutrient's unit
//   v == -32        unknown
//   -32 < v < 0     a word code (Yes, No, Trace, Maybe ...; see Code below)
//   v < -32         a lower bound: the amount is at least -v - 32
// Unknown is the lower bound of magnitude 0, so "unknown + 5" is ">5" (-37).
// Nothing else in the program does arithmetic on such values by itself.
//
// Value vectors are indexed by nutrient id from 0 (id 0 is the weight in
// grams); ids 0 to 299 are stored, ids from 1000 up are derived from the
// stored ones at every read and never stored.
//
// Definitions are split by topic: CalcFunctionsArithmetic.cpp (codes and the
// four operations), CalcFunctionsText.cpp (reading and writing values),
// CalcFunctionsDerived.cpp (the reader and the derived ids),
// CalcFunctionsQuantity.cpp (quantities, frequencies, scaling).

#include "nutrition/NutrientDeps.h"

#include <QString>
#include <QVariant>

#include <cfloat>
#include <cstdint>
#include <span>

namespace CalcFunctions {

using Values = std::span<float>;
using ConstValues = std::span<const float>;

constexpr float kUnknown = -32.0f;

// The word codes, as stored values.
namespace Code {
constexpr float Yes = -1.0f;          // presence family: any Yes makes a sum Yes
constexpr float No = -2.0f;
constexpr float Trace = -4.0f;
constexpr float Maybe = -8.0f;
constexpr float SF = -9.0f;
constexpr float SL = -10.0f;
constexpr float Suitable = -11.0f;    // suitability family: any No makes a sum No
constexpr float NotSuitable = -12.0f;
constexpr float NA = -13.0f;
constexpr float GILow = -16.0f;
constexpr float GIMedium = -17.0f;
constexpr float GIHigh = -18.0f;
}  // namespace Code

// The code of the decoded form for an amount and for a lower bound / unknown.
constexpr int32_t kAmountCode = 7;
constexpr int32_t kBoundCode = 32;

// ---- Classification and the decoded form ----------------------------------

// True for unknown and for lower bounds; false for amounts and word codes.
inline bool IsUnknown(float v) { return v <= kUnknown; }
// What a comparison sees: unknown counts 0, a lower bound its magnitude, a
// word code its own (negative) number.
inline float ComparableValue(float v) { return v > kUnknown ? v : -v - 32.0f; }
// The magnitude of a lower bound; anything above -32 is a caller's fault.
float LowerBoundMagnitude(float v);
// The lower bound of m; unknown when m is not above 0.
inline float ToLowerBound(float m) { return m > 0.0f ? -m - 32.0f : kUnknown; }

void DecodeValue(float v, float& magnitude, int32_t& code);
void EncodeValue(float& result, float magnitude, int32_t code);

// ---- The four operations ---------------------------------------------------
// Two amounts take the plain path, inline and without table work; anything
// else goes through the result-code tables. Overflow and division by zero
// give unknown, never an error.

namespace detail {
float AddCoded(float a, float b);
float MultiplyCoded(float a, float b);
float DivideCoded(float a, float b);
// The portable forms of AddVectors and MultiplyVector, which they use where
// the processor has no wider lanes.
void AddVectorsFourLanes(Values dst, ConstValues src);
void MultiplyVectorFourLanes(Values dst, ConstValues src, float factor);
// The general decimal text of a value: at most seven significant digits, in
// the user's number format.
QString GeneralNumberText(float v);

}  // namespace detail

inline float AddValues(float a, float b)
{
    if (a >= 0.0f && b >= 0.0f) {
        const float r = a + b;
        return r <= FLT_MAX ? r : kUnknown;
    }
    return detail::AddCoded(a, b);
}

// dst(i) = AddValues(dst(i), src(i)) over the index range of dst, with the
// same results to the bit, several values at a time. Summing compositions
// is the program's hottest loop.
void AddVectors(Values dst, ConstValues src);

float SubtractValues(float a, float b);

inline float MultiplyValues(float a, float b)
{
    if (a >= 0.0f && b >= 0.0f) {
        const float r = a * b;
        return r <= FLT_MAX ? r : kUnknown;  // NaN (0 x inf) fails the test too
    }
    return detail::MultiplyCoded(a, b);
}

inline float DivideValues(float a, float b)
{
    if (a >= 0.0f && b >= 0.0f) {
        if (b == 0.0f)
            return kUnknown;
        const float r = a / b;
        return r <= FLT_MAX ? r : kUnknown;
    }
    return detail::DivideCoded(a, b);
}

// dst(i) = MultiplyValues(src(i), factor) over the index range of dst, with
// the same results to the bit; dst and src may be one vector.
void MultiplyVector(Values dst, ConstValues src, float factor);

// Scaling a quantity by a factor. By exactly 1 every value stays as it is:
// a word code keeps its word (MultiplyValues makes Trace and NA times any
// amount the amount 0, and an unlisted code unknown), so a whole document
// taken whole shows what was typed. By any other factor, MultiplyValues and
// MultiplyVector. dst and src may be one vector.
inline float ScaleValue(float v, float factor) { return factor == 1.0f ? v : MultiplyValues(v, factor); }
void ScaleVector(Values dst, ConstValues src, float factor);

// MultiplyValues(v, f1), then by each of f2, f3, f4 that is not exactly 1.
float MultiplyByFactors(float v, float f1, float f2, float f3, float f4);
// a as a percentage of b; a lower-bound a gives a lower-bound percentage,
// anything else that is not two amounts gives unknown.
float PercentOf(float a, float b);

bool IsLess(float a, float b);
bool IsGreater(float a, float b);
bool IsGreaterOrEqual(float a, float b);

// One flag value from two (label flags merged across sources).
float MergeFlagValues(float a, float b);
// Ends the program unless v is one of the flag codes a label may hold.
void AssertValidCode(float v, const QString& context);

// ---- Whole vectors ----------------------------------------------------------

// Elements 0 to 299 become unknown.
void SetAllUnknown(Values values);
// dst(i) = src(i) over the index range of dst.
void CopyValues(Values dst, ConstValues src);
void SetValue(Values values, int32_t id, float v);

// ---- Reading and writing values (text and variants) -------------------------

// An amount from a variant: Empty, Null, non-numeric or negative give unknown.
float VarToAmount(const QVariant& x);
// The variant's value when it holds a 32-bit float; unknown for anything else.
float VarToSng(const QVariant& x);
// An amount from text: non-numeric, negative or unconvertible give unknown.
float StrToAmount(const QString& text);
// A number read from text as an amount: negative or beyond a single's range
// gives unknown.
float NumberToAmount(double number);
// A coded value from what a user typed: numbers, and words by first letter.
float ParseCodedValue(const QString& text);

// The text of a coded value: amounts by the pattern ("0.0" ...; general
// decimal text when empty), unknown as unknownText, word codes as words,
// lower bounds as ">" and the magnitude. sigDigits -1: no rounding.
QString FormatValue(float v, const QString& unknownText, const QString& pattern, int16_t sigDigits);
// FormatValue with the pattern for a number of decimals (-1: none).
QString FormatValueDP(float v, const QString& unknownText, int16_t decimals, int16_t sigDigits);
QString DecimalsFormat(int16_t decimals);
float RoundToSignificant(float x, int16_t sigDigits);
// Rounded to decimals places, halves to even; unknown and lower bounds as
// they are.
float RoundValue(float v, int16_t decimals);

// ---- Reading nutrients from a vector, derived nutrients ------------------------

// The value of nutrient id: stored ids read from the vector (unknown when the
// current catalogue disables them), derived ids computed, 300 to 999 unknown.
float GetNutrientValue(ConstValues values, int32_t id);
// The same for a vector held in a variant (a QList<float>).
float GetNutrientValueV(const QVariant& values, int32_t id);
// The same, adding every stored id read to deps (when given).
float GetNutrientValueDeps(ConstValues values, int32_t id, NutrientDeps* deps);
// The value of a derived nutrient (id 1000 and up).
float DerivedValue(ConstValues values, int32_t id, NutrientDeps* deps);
// result = 0 + V(firstId) + ... + V(lastId), coded.
void SumRange(float& result, ConstValues values, int32_t firstId, int32_t lastId, NutrientDeps* deps);
// The coded sum of a list of flag or amount nutrients, starting from the
// neutral value of the first one's kind; unknown when one is not enabled.
void SumList(float& result, ConstValues values, std::span<const int32_t> ids, NutrientDeps* deps);
// Whether the energy of the components is at most 110 % of the total energy.
bool EnergyRatiosValid(ConstValues values);
// Whether the nutrient is a ratio, which a quantity does not scale.
bool IsRatioNutrient(int32_t id);

// ---- Quantities, frequencies and scaling --------------------------------------

// Quantity types.
constexpr int16_t kQtyGrams = -1;        // grams of the food whose vector is scaled
constexpr int16_t kQtyPer100g = -3;      // grams of a food held per 100 g
constexpr int16_t kQtyRefNutrient = -4;  // an amount of a reference energy nutrient

constexpr float kKJPerKcal = 4.186f;
constexpr int16_t kDaysPerMonth = 28;

// Factor per day of a frequency text ("2D", "3W", "N7", "50%", "YES" ...,
// and the phrases "2 per day", "3 x week", "daily"); any other word is
// unknown (-32).
float ParseFrequency(const QString& text, int16_t daysPerMonth);
// The code of a frequency as people write it ("2 PER DAY" gives "2D",
// "3 TIMES A WEEK" "3W", "TWICE A DAY" "2D", "WEEKLY" "1W"); any other
// upper-case text as it is.
QString FrequencyCodeOfPhrase(const QString& upperText);
// 1-based position of the first character of text found in chars; 0 if none.
int16_t FindFirstOf(const QString& text, const QString& chars);
float QuantityFactor(ConstValues values, float amount, int16_t qtyType, const QString& freqText,
                     int16_t daysPerMonth, int32_t refNutId);
float ScaleFactorFromValues(float weight, float amount, int16_t qtyType, const QString& freqText,
                            int16_t daysPerMonth, float refValue);
// Grams eaten per day: the amount for type -1 (else unknown) times the
// frequency factor.
float QuantityWeight(float amount, int16_t qtyType, const QString& freqText, int16_t daysPerMonth);
// dst becomes src scaled to the quantity (by ScaleVector, so a quantity of
// factor 1 changes no value); dst and src may be one vector.
void ScaleValues(Values dst, ConstValues src, float amount, int16_t qtyType, const QString& freqText,
                 int16_t daysPerMonth);
void GetValueForQuantity(ConstValues values, int32_t id, float& result, float amount, int16_t qtyType,
                         NutrientDeps* deps, int32_t refNutId);

float KJToKcal(float kj);
float KcalToKJ(float kcal);
float AlcoholKJ(float grams);

// The amount and the unit of a quantity typed as users write it: "2 cups",
// "1/2 cup", and a whole number and a fraction, "1 1/2 cup", as one amount.
void SplitQuantity(const QString& text, QString& amountText, QString& unitText);
void ParseQuantity(const QString& text, float& amount, QString& unit);
// An amount from text: a number, a fraction "a/b" or a whole number and a
// fraction "1 1/2" (1.5).
float ParseRatioValue(const QString& text);
// The interview's split: amount (fractions and mixed fractions joined), unit,
// and the note written in "<...>" after the unit.
void SplitQuantityText(const QString& text, QString& amountText, QString& unitText, QString& note);
// Whether the text is a measure written as a name and a bracketed quantity:
// it holds a "(" and ends with ")". MeasureWeight takes only such texts.
bool IsBracketedMeasure(const QString& text);
// Grams of a measure written as a name and a bracketed quantity,
// "cup (250 ml)" or "slice (30 g)".
float MeasureWeight(const QString& measureText, float density);

}  // namespace CalcFunctions
