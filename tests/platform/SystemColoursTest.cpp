/*
 * Checks how a 32-bit colour value becomes a colour to paint: a value marked in its high byte is
 * looked up as a role of the palette, and an unmarked one is taken as it is. The test palette
 * gives each role a colour of its own, so a mix-up of roles cannot pass.
 */
#include "core/GlobalX.h"
#include "platform/SystemColours.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(SystemColoursTest, SystemColoursPaintInTheirPaletteRoles)
{
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::Mid, QColor(4, 5, 6));
    palette.setColor(QPalette::Shadow, QColor(7, 8, 9));
    palette.setColor(QPalette::Base, QColor(10, 11, 12));
    palette.setColor(QPalette::Window, QColor(13, 14, 15));
    struct Case {
        const char* why;
        // Signed, so a marked value such as 0x80000001 needs a cast and is negative.
        int32_t colour;
        QColor painted;
    };
    const Case cases[] = {
        {"button face", SystemColours::ButtonFace, QColor(1, 2, 3)},
        {"button shadow", SystemColours::ButtonShadow, QColor(4, 5, 6)},
        {"3D dark shadow", SystemColours::DarkShadow3D, QColor(7, 8, 9)},
        {"window", SystemColours::WindowBackground, QColor(10, 11, 12)},
        {"an index without a role", static_cast<int32_t>(0x80000001u), QColor(13, 14, 15)},
        {"the high byte alone marks it", static_cast<int32_t>(0x0100000Fu), QColor(1, 2, 3)},
        {"a plain colour as it is", GlobalX::RGB(200, 100, 50), QColor(200, 100, 50)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemColours::Resolve(c.colour, palette), c.painted) << c.why;
        // The plain colour is the one case that must not count as a system colour.
        EXPECT_EQ(SystemColours::IsSystemColour(c.colour), c.colour != GlobalX::RGB(200, 100, 50)) << c.why;
    }
    // Without a palette, the application's own is used.
    EXPECT_EQ(SystemColours::Resolve(SystemColours::ButtonFace), QApplication::palette().color(QPalette::Button));
}
