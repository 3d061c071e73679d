// The scaling commands' numbers with no window, checked by hand.

#include "grid/calculation/ServesYield.h"

#include "nutrition/CalcFunctions.h"

#include <gtest/gtest.h>

namespace {

using Scaling = FoodItemsScaling;

// Dividing is multiplying by the reciprocal, so 4 with the divide flag gives 0.25. The undo
// caption keeps the number as entered: 10 reads "Divide By 10", not "Multiply By 0.1".
TEST(FoodItemsScaling, MultiplyAndDivideByTheirFactorAndNameTheirUndoStep)
{
    EXPECT_FLOAT_EQ(Scaling::Multiplier(3.0f, false), 3.0f);
    EXPECT_FLOAT_EQ(Scaling::Multiplier(4.0f, true), 0.25f);
    EXPECT_FLOAT_EQ(Scaling::Multiplier(50.0f, true), 0.02f);
    EXPECT_EQ(Scaling::UndoCaption(3.0f, false), QStringLiteral("Multiply By 3"));
    EXPECT_EQ(Scaling::UndoCaption(10.0f, true), QStringLiteral("Divide By 10"));
    EXPECT_EQ(Scaling::UndoCaption(2.5f, true), QStringLiteral("Divide By 2.5"));
}

// The factor is wanted serves over current serves, and the same factor then scales the yield text.
// A yield of "?" comes back as it was, whatever the factor.
TEST(FoodItemsScaling, ScaleToTakesTheFinalWeightWithTheServes)
{
    const struct {
        const char* what;
        float current, wanted;
        const char* yield;
        const char* scaled;
    } cases[] = {
        // 4 serves to 6: 1.5 times; 500 g x 1.5 = 750 g.
        {"four serves to six", 4.0f, 6.0f, "500", "750.000"},
        // 6 serves to 4: 2/3; 750 g x 2/3 = 500 g.
        {"six serves to four", 6.0f, 4.0f, "750", "500.000"},
        // 3 serves to 1: 1/3; 1000 g / 3 = 333.333 g to three decimals.
        {"three serves to one", 3.0f, 1.0f, "1000", "333.333"},
        {"a weight not known stays unknown", 4.0f, 6.0f, "?", "?"},
    };
    for (const auto& c : cases) {
        const float factor = Scaling::ServesFactor(c.current, c.wanted);
        EXPECT_FLOAT_EQ(factor, c.wanted / c.current) << c.what;
        EXPECT_EQ(Scaling::ScaledYieldText(QString::fromLatin1(c.yield), factor), QString::fromLatin1(c.scaled)) << c.what;
    }
    // Unknown current serves must give an unknown factor, as a plain division by the marker value
    // would yield an ordinary-looking number. The serves text drops trailing zeros, unlike the
    // yield with its three decimals.
    EXPECT_TRUE(CalcFunctions::IsUnknown(Scaling::ServesFactor(CalcFunctions::kUnknown, 6.0f)));
    EXPECT_EQ(Scaling::ServesText(6.0f), QStringLiteral("6"));
    EXPECT_EQ(Scaling::ServesText(2.5f), QStringLiteral("2.5"));
}

}  // namespace
