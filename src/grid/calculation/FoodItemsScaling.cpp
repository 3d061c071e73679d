// The scaling commands' numbers.

#include "grid/calculation/FoodItemsScaling.h"

#include "nutrition/CalcFunctions.h"

float FoodItemsScaling::Multiplier(float factor, bool divide)
{
    // The result is multiplied in either case: dividing by 2.5 gives 0.4.
    return divide ? CalcFunctions::DivideValues(1.0f, factor) : factor;
}

QString FoodItemsScaling::UndoCaption(float factor, bool divide)
{
    // QString::number keeps six significant digits, so 0.1f widened to double still reads "0.1".
    return (divide ? QStringLiteral("Divide By ") : QStringLiteral("Multiply By ")) +
           QString::number(static_cast<double>(factor));
}

// The wanted serves are the dividend: going from 4 serves to 6 gives 1.5.
float FoodItemsScaling::ServesFactor(float current, float wanted) { return CalcFunctions::DivideValues(wanted, current); }

QString FoodItemsScaling::ServesText(float serves) { return CalcFunctions::FormatValue(serves, QString(), QString(), -1); }

QString FoodItemsScaling::ScaledYieldText(const QString& yieldText, float factor)
{
    // The typed text is parsed before scaling: "200" by 1.5 gives 300.
    const float yield = CalcFunctions::MultiplyValues(CalcFunctions::ParseCodedValue(yieldText), factor);
    return CalcFunctions::FormatValueDP(yield, QStringLiteral("?"), 3, -1);
}
