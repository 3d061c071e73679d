/*
 * Checks the conversions between twips and pixels, for single values and for a rectangle.
 */
#include "platform/Twips.h"

#include <gtest/gtest.h>

// The test screen has 96 dots per inch: 15 twips to the pixel.
TEST(TwipsTest, FifteenTwipsToThePixelAtNinetySixDpi)
{
    EXPECT_DOUBLE_EQ(Twips::PerPixel(), 15.0);
    EXPECT_EQ(Twips::PixelTwips(), 15);
    EXPECT_DOUBLE_EQ(Twips::FromPixels(5), 75.0);
}

// At 15 twips to the pixel, 37.5 is 2.5 pixels and goes to 2, while 52.5 is 3.5 and goes to 4.
TEST(TwipsTest, PixelsRoundHalvesToEvenAndSizesNeverNegative)
{
    struct Case {
        const char* why;
        double twips;
        int position;
        int size;
    };
    const Case cases[] = {
        {"exact", 1500, 100, 100},
        {"half to even, down", 37.5, 2, 2},
        {"half to even, up", 52.5, 4, 4},
        {"nearer the upper pixel", 1000, 67, 67},
        {"negative position kept", -22.5, -2, 0},
        {"negative size is none", -300, -20, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Twips::ToPixels(c.twips), c.position) << c.why;
        EXPECT_EQ(Twips::SizeToPixels(c.twips), c.size) << c.why;
    }
    // The corner rounds as a position and the extent as a size, so -15 gives a height of 0.
    EXPECT_EQ(Twips::ToPixels(QRectF(1000, 22.5, 75, -15)), QRect(67, 2, 5, 0));
}
