#include "nutrition/ShapeParser.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

TEST(ShapeParserTest, FirstWordDecidesWhetherTextIsAShape)
{
    EXPECT_TRUE(ShapeParser::IsShape("cube 2"));
    EXPECT_TRUE(ShapeParser::IsShape("Sphere,3"));
    EXPECT_TRUE(ShapeParser::IsShape(",block 1 x 2 x 3"));
    EXPECT_FALSE(ShapeParser::IsShape("cup"));
    EXPECT_FALSE(ShapeParser::IsShape(""));
    EXPECT_FALSE(ShapeParser::IsShape("big cube"));
}

struct VolumeCase {
    const char* text;
    double volume;
};

TEST(ShapeParserTest, VolumeInMillilitresFromCentimetres)
{
    const VolumeCase cases[] = {
        {"cube 2", 8},
        {"block 1 x 2 x 3", 6},
        {"cylinder 2 x 10", std::numbers::pi * 10},
        {"sphere 2cm", 4.0 / 3.0 * std::numbers::pi},
        {"cube", -32},           // no size
        {"cube 2 x 3", -32},     // a cube has one dimension
        {"cube two", -32},
        {"cube 1e200", -32},     // beyond the single's range
        {"ring 1e300 x 1 x 1e300", -32},
        {"ring inf x inf x 1", -32},
    };
    for (const VolumeCase& vc : cases) {
        ShapeParser p;
        p.SetMeasure(vc.text);
        EXPECT_NEAR(p.Volume(), vc.volume, 1e-4) << vc.text;
        EXPECT_EQ(p.measure(), vc.text);
    }
}

}  // namespace
