// Rounding the decimal a number stands for, not its binary neighbour.

#include "core/Rounding.h"

#include <gtest/gtest.h>

namespace {

TEST(RoundDecimalTo, HalvesOfTheDecimalGoToTheEvenDigit)
{
    const struct {
        const char* why;
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {"0.95 is held as 0.9499…", 380.0 / 400.0, 1, 1.0},
        {"0.85 is held as 0.8499…", 340.0 / 400.0, 1, 0.8},
        {"just over the half goes up", 0.8500001, 1, 0.9},
        {"below the half goes down", 0.8499, 1, 0.8},
        {"a whole half to the even whole", 2.5, 0, 2.0},
        {"three and a half to four", 3.5, 0, 4.0},
        {"a carry into a new digit", 9.96, 1, 10.0},
        {"a value with fewer places stays", 1.1, 1, 1.1},
        {"a negative half to the even digit", -0.25, 1, -0.2},
        {"too small for the places", 0.004, 1, 0.0},
        {"the first dropped digit a tie", 0.05, 1, 0.0},
        {"large numbers keep their digits", 123456.75, 1, 123456.8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rounding::RoundDecimalTo(c.value, c.decimals), c.expected) << c.why;
}

TEST(DecimalOf, ASingleReadsAsTheDecimalItWasMadeFrom)
{
    EXPECT_EQ(Rounding::DecimalOf(1.1f), 1.1);
    EXPECT_EQ(Rounding::DecimalOf(0.95f), 0.95);
    EXPECT_EQ(Rounding::DecimalOf(380.0f), 380.0);
    EXPECT_EQ(Rounding::DecimalOf(-32.0f), -32.0);
}

}  // namespace
