/*
 * Turns the serves and yield a document states, together with its analysed weights, into the
 * figures derived from them, and words a question when an entry looks out of the ordinary. Each
 * conversion returns the stated value when it already has the wanted form and otherwise derives it
 * from the Weights that DocumentFigures gathers once. Doubt reads a box's text and hands the
 * number to that box's check, whose empty answer means there is nothing to ask. The scaling
 * functions at the end supply factors and texts for multiplying, dividing and changing the serves.
 */
#include "grid/calculation/ServesYield.h"

#include "core/GlobalX.h"
#include "nutrition/CalcFunctions.h"

namespace ServesYield {

namespace {

using CalcFunctions::IsUnknown;
using CalcFunctions::kUnknown;

// A value beyond these is asked about: more serves or serves per pack than
// a kitchen makes, a yield of more than ten times the recipe's weight.
constexpr float kMostServes = 1000.0f;
constexpr float kMostYieldPercent = 1000.0f;
// The same limit as 1000 %, for a yield given as a weight; a change to one needs the same change
// to the other.
constexpr float kMostYieldFactor = 10.0f;

QString Number(float value) { return CalcFunctions::FormatValue(value, QStringLiteral("?"), QString(), -1); }

QString ServesPerPackDoubt(float value)
{
    // Exactly 1000 still passes, while 0 is asked about.
    if (value <= 0.0f || value > kMostServes)
        return GlobalX::FormatAt(QStringLiteral("@ serves per pack is out of the ordinary. Is it right?"), Number(value));
    return QString();
}

// The same number is judged as a count or as grams per serve, depending on the form chosen.
QString ServesDoubt(float value, bool isNumberOfServes, float total)
{
    if (isNumberOfServes) {
        if (value <= 0.0f || value > kMostServes)
            return GlobalX::FormatAt(QStringLiteral("@ serves is out of the ordinary. Is it right?"), Number(value));
        return QString();
    }
    if (value <= 0.0f)
        return GlobalX::FormatAt(QStringLiteral("A serve of @ g weighs nothing. Is it right?"), Number(value));
    // Without a known, positive total there is nothing to compare with. In a recipe of 250 g, a
    // serve of 250 g passes and one of 300 g is asked about.
    if (!IsUnknown(total) && total > 0.0f && value > total)
        return GlobalX::FormatAt(QStringLiteral("A serve of @ g weighs more than the whole recipe (@ g). Is it right?"),
                                 Number(value), Number(total));
    return QString();
}

QString YieldDoubt(float value, bool isPercent, float beforeYield)
{
    if (isPercent) {
        if (value <= 0.0f)
            return GlobalX::FormatAt(QStringLiteral("A yield of @ % leaves nothing of the recipe. Is it right?"),
                                     Number(value));
        if (value > kMostYieldPercent)
            return GlobalX::FormatAt(
                QStringLiteral("A yield of @ % makes the recipe more than ten times its weight. Is it right?"),
                Number(value));
        return QString();
    }
    if (value <= 0.0f)
        return GlobalX::FormatAt(QStringLiteral("A final weight of @ g leaves nothing of the recipe. Is it right?"),
                                 Number(value));
    // For a recipe of 200 g before its yield, a final weight of 2000 g passes and 2001 g is asked
    // about.
    if (beforeYield > 0.0f && !IsUnknown(beforeYield) && value > kMostYieldFactor * beforeYield)
        return GlobalX::FormatAt(
            QStringLiteral("A final weight of @ g is more than ten times the recipe's weight (@ g). Is it right?"),
            Number(value), Number(beforeYield));
    return QString();
}

}  // namespace

float TotalWeight(const CompositionRef& analysis)
{
    // A missing analysis weighs unknown rather than 0, so figures derived from it are not mistaken
    // for those of an empty recipe.
    return analysis ? analysis->NutrientVal(0, 100.0f, CalcFunctions::kQtyPer100g) : kUnknown;
}

// Members are initialised in the order the class declares them: mAnalysis has to stay ahead of
// mWeights, which reads it because the parameter has been moved from by then. A null document
// gives default serves and yield.
DocumentFigures::DocumentFigures(const OpenDocument* open, CompositionRef analysis, float beforeYield)
    : mServes(open ? open->ServesValue() : OpenDocument::Serves()),
      mYield(open ? open->YieldValue() : OpenDocument::Yield()),
      mAnalysis(std::move(analysis)),
      mWeights{mAnalysis != nullptr, TotalWeight(mAnalysis), beforeYield}
{
}

float DocumentFigures::ServeVolume(float mlPerGram) const
{
    const float volume = CalcFunctions::MultiplyValues(ServeWeight(), mlPerGram);
    return mAnalysis ? mAnalysis->NutrientVal(0, volume, CalcFunctions::kQtyGrams) : kUnknown;
}

float NumServes(const OpenDocument::Serves& serves, const Weights& weights)
{
    if (serves.isNumberOfServes)
        return serves.value;
    // A stated count is answered without an analysis; only a serve weight needs the total. Serves
    // of 50 g in 400 g make 8.
    if (!weights.analysed)
        return kUnknown;
    return CalcFunctions::DivideValues(weights.total, serves.value);
}

float ServeWeight(const OpenDocument::Serves& serves, const Weights& weights)
{
    // The reverse of NumServes: 8 serves of 400 g weigh 50 g each.
    if (serves.isNumberOfServes)
        return CalcFunctions::DivideValues(weights.total, serves.value);
    return serves.value;
}

float YieldWeight(const OpenDocument::Yield& yield, const Weights& weights)
{
    // For a percentage the analysed total is the answer as it stands; the percentage is not
    // applied here.
    return yield.isPercent ? weights.total : yield.value;
}

float YieldPercent(const OpenDocument::Yield& yield, const Weights& weights)
{
    if (yield.isPercent)
        return yield.value;
    // A final weight of 450 g from 500 g before the yield is 90 %.
    return CalcFunctions::MultiplyValues(CalcFunctions::DivideValues(yield.value, weights.beforeYield), 100.0f);
}

float YieldInForm(float percent, bool isPercent, const Weights& weights)
{
    if (isPercent)
        return percent;
    // Undoes YieldPercent: 90 % of 500 g before the yield is 450 g.
    return CalcFunctions::DivideValues(CalcFunctions::MultiplyValues(percent, weights.beforeYield), 100.0f);
}

QString Doubt(Box box, const QString& text, const OpenDocument::Serves& serves, const OpenDocument::Yield& yield,
              const Weights& weights)
{
    const float value = CalcFunctions::VarToAmount(text);
    // A blank box, or text that gives no amount, raises no question.
    if (text.trimmed().isEmpty() || IsUnknown(value))
        return QString();
    switch (box) {
    case Box::ServesPerPack:
        return ServesPerPackDoubt(value);
    // Serves are held against the analysed total, a yield against the weight before it.
    case Box::Serves:
        return ServesDoubt(value, serves.isNumberOfServes, weights.total);
    case Box::Yield:
        return YieldDoubt(value, yield.isPercent, weights.beforeYield);
    }
    return QString();
}

}  // namespace ServesYield

// The scaling commands' numbers.
float FoodItemsScaling::Multiplier(float factor, bool divide)
{
    // Dividing by 4 becomes multiplying by 0.25, so one multiplication covers both commands.
    return divide ? CalcFunctions::DivideValues(1.0f, factor) : factor;
}

QString FoodItemsScaling::UndoCaption(float factor, bool divide)
{
    // Names the factor itself, not the multiplier made from it: 4 reads "Divide By 4", not 0.25.
    return (divide ? QStringLiteral("Divide By ") : QStringLiteral("Multiply By ")) +
           QString::number(static_cast<double>(factor));
}

// Going from 4 serves to 6 gives 1.5.
float FoodItemsScaling::ServesFactor(float current, float wanted) { return CalcFunctions::DivideValues(wanted, current); }

QString FoodItemsScaling::ServesText(float serves) { return CalcFunctions::FormatValue(serves, QString(), QString(), -1); }

QString FoodItemsScaling::ScaledYieldText(const QString& yieldText, float factor)
{
    // A yield text of "500" scaled by 1.5 becomes 750; an unknown result is written "?".
    const float yield = CalcFunctions::MultiplyValues(CalcFunctions::ParseCodedValue(yieldText), factor);
    return CalcFunctions::FormatValueDP(yield, QStringLiteral("?"), 3, -1);
}
