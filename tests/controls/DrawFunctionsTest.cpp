/*
 * Paints with DrawFunctions on small in-memory images and compares single pixels with the expected
 * colour values. A test builds a Canvas, hands its painter to a drawing function and reads the
 * result through At, which ends and restarts the painter around the read. The later tests check
 * the shades Monitor gives for a colour depth, and that coordinates or greys out of range raise an
 * overflow error. The forced colour depth outlives a single test, so the fixture drops it in
 * TearDown along with the rest of the runtime state.
 */
#include "controls/DrawFunctions.h"
#include "controls/Monitor.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "support/RecordingLauncher.h"
#include "support/TestEnvironment.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using GlobalX::RGB;

namespace {

// A white 32-bit surface to paint on.
class Canvas {
public:
    // A new QImage of a given size has undefined pixels, so the fill is what lets an untouched
    // pixel compare equal to kWhite.
    Canvas(int width, int height) : image(width, height, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        painter.begin(&image);
    }
    ~Canvas() { painter.end(); }
    // The colour value of a pixel, read after painting.
    int32_t At(int x, int y)
    {
        // Restarting the painter puts its pen, brush and background back to their defaults. A test
        // that checks those settings must do so before its first call of At, and anything set on
        // the painter earlier is gone afterwards.
        painter.end();
        const int32_t colour = GlobalX::FromQColor(image.pixelColor(x, y));
        painter.begin(&image);
        return colour;
    }

    // The image stands before the painter so that it is destroyed after it; a painter must not
    // outlive the surface it paints on.
    QImage image;
    QPainter painter;
};

const int32_t kWhite = RGB(255, 255, 255);
// kShade0 and kShade1 are the values Monitor::ShadeColour gives for kinds 0 and 1 at 16 and 32
// bits per pixel. kTick lies 40 below kShade1 in each channel: 255 - 40 = 215 and 220 - 40 = 180.
const int32_t kShade0 = RGB(235, 235, 255);
const int32_t kShade1 = RGB(255, 220, 220);
const int32_t kTick = RGB(215, 180, 180);

class DrawFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override
    {
        Monitor::ResetColourDepth();
        TestSupport::ResetRuntime();
    }
    TestSupport::RecordingLauncher launcher;
};

}  // namespace

TEST_F(DrawFunctionsTest, RangeBandsWithoutAMarkShadeBelowAndInsideTheTarget)
{
    Canvas canvas(90, 10);
    // The target runs from 1/3 to 1.0 of the width. On 90 pixels the first bound falls at 90 / 3 =
    // 30, so columns 0 to 29 lie below the target and 30 to 89 inside it. The last argument, 0.0,
    // is the mark and here darkens nothing.
    DrawFunctions::DrawRangeBands(&canvas.painter, 1, 2, 0, 0, 90, 10, false, 1.0f / 3.0f, 1.0f, 0.0f);
    // The bands leave their colour behind as the painter's background. This is read before At,
    // which would reset it.
    EXPECT_EQ(canvas.painter.background().color(), GlobalX::ToQColor(kShade0));
    for (int x : {0, 29})
        EXPECT_EQ(canvas.At(x, 5), kShade1) << x;
    for (int x : {30, 89})
        EXPECT_EQ(canvas.At(x, 5), kShade0) << x;
}

TEST_F(DrawFunctionsTest, RangeBandsWithAMarkDarkenTheStart)
{
    Canvas canvas(100, 4);
    // On 100 pixels the bounds 0.5 and 0.8 fall at columns 50 and 80 and the mark 0.2 at column
    // 20. The mark covers 0 to 19, and the part above the target takes the same shade as the part
    // below it.
    DrawFunctions::DrawRangeBands(&canvas.painter, 0, 0, 0, 0, 100, 4, false, 0.5f, 0.8f, 0.2f);
    // The columns come in pairs that enclose each edge, so a band that is off by one pixel fails.
    const std::pair<int, int32_t> cases[] = {{0, kTick}, {19, kTick}, {20, kShade1}, {49, kShade1},
                                             {50, kShade0}, {79, kShade0}, {80, kShade1}, {99, kShade1}};
    for (const auto& [x, colour] : cases)
        EXPECT_EQ(canvas.At(x, 1), colour) << x;
}

TEST_F(DrawFunctionsTest, ValueBarsAlongTheBottom)
{
    const int32_t blue = RGB(150, 150, 255);
    {
        // A lower bound of 0.5 reaches half the width, in the four rows above the last.
        Canvas canvas(100, 20);
        // The bound is carried as the distance past -32: -32.5 stands for 0.5, and 0.5 * 100 = 50
        // fills columns 0 to 49. Rows 14 and 19 stay white, which fixes the bar at four rows.
        DrawFunctions::DrawValueBar(&canvas.painter, 0, 0, 0, 0, 100, 20, false, -32.5f, blue);
        for (int y = 15; y <= 18; ++y) {
            EXPECT_EQ(canvas.At(0, y), blue) << y;
            EXPECT_EQ(canvas.At(49, y), blue) << y;
            EXPECT_EQ(canvas.At(50, y), kWhite) << y;
        }
        EXPECT_EQ(canvas.At(0, 14), kWhite);
        EXPECT_EQ(canvas.At(0, 19), kWhite);
    }
    {
        Canvas canvas(100, 20);
        // Exactly -32 is a bound of 0, which has no width. The whole image is compared, so a stray
        // pixel in any place fails.
        DrawFunctions::DrawValueBar(&canvas.painter, 0, 0, 0, 0, 100, 20, false, -32.0f, blue);
        EXPECT_EQ(canvas.image.copy(), [] {
            QImage white(100, 20, QImage::Format_RGB32);
            white.fill(Qt::white);
            return white;
        }());
    }
    {
        Canvas canvas(100, 20);
        // A value above 1 is not cut at the cell's right edge: 1.5 * 60 = 90, so the bar runs to
        // column 89 although the cell ends at 60.
        DrawFunctions::DrawValueBar(&canvas.painter, 0, 0, 0, 0, 60, 20, false, 1.5f, blue);
        EXPECT_EQ(canvas.At(89, 16), blue);
        EXPECT_EQ(canvas.At(90, 16), kWhite);
    }
}

TEST_F(DrawFunctionsTest, ScaleTicksOnAWhiteLine)
{
    const int32_t black = RGB(0, 0, 0);
    struct Case {
        const char* why;
        int32_t count;
        int32_t current;
        std::vector<std::pair<int, int32_t>> pixels;
    };
    // The count is the number of the last tick, counted from 0, and the spacing is the width
    // divided by count + 1. With 4 on 100 pixels that gives a tick every 20 pixels, and the
    // current tick 2 covers columns 40 and 41. A current tick beyond the count, as 5 with a count
    // of 0, widens nothing.
    const Case cases[] = {
        {"count -1: only the white line", -1, 0, {{0, kWhite}, {1, black}}},
        {"count 0: one tick on the left edge", 0, 5, {{0, kTick}, {1, black}}},
        {"the current tick is 2 pixels wide", 4, 2,
         {{0, kTick}, {1, black}, {20, kTick}, {21, black}, {40, kTick}, {41, kTick}, {42, black}, {80, kTick}}},
    };
    for (const Case& c : cases) {
        Canvas canvas(100, 6);
        // On the white canvas the white line could not be told from untouched pixels, so the
        // surface is made black first.
        canvas.painter.fillRect(0, 0, 100, 6, Qt::black);
        DrawFunctions::DrawScaleTicks(&canvas.painter, 0, 0, 0, 0, 100, 6, RGB(1, 2, 3), c.count, c.current, false);
        for (const auto& [x, colour] : c.pixels)
            EXPECT_EQ(canvas.At(x, 3), colour) << c.why << " at " << x;
    }
}

TEST_F(DrawFunctionsTest, ExpandArrowInATenPixelCell)
{
    const int32_t black = RGB(0, 0, 0);
    Canvas canvas(20, 10);
    DrawFunctions::DrawExpandArrow(&canvas.painter, 3, 0, 20, 10, black);
    // d = 2: the triangle spans rows 2 to 8 with its tip at left + 6.
    EXPECT_EQ(canvas.At(3, 1), kWhite);
    // The checks sit on the triangle's outermost pixels and one pixel outside them: rows 2 and 8
    // against 1 and 9 on the left edge, and the tip at 3 + 6 = 9 against column 10.
    EXPECT_EQ(canvas.At(3, 2), black);
    EXPECT_EQ(canvas.At(3, 8), black);
    EXPECT_EQ(canvas.At(3, 9), kWhite);
    EXPECT_EQ(canvas.At(9, 5), black);
    EXPECT_EQ(canvas.At(10, 5), kWhite);
    EXPECT_EQ(canvas.At(2, 5), kWhite);
}

TEST_F(DrawFunctionsTest, CornerMarkersLinesAndBoxes)
{
    const int32_t red = RGB(150, 0, 0);
    Canvas canvas(40, 20);
    // Each marker reaches 8 pixels from its corner along both edges, here up to row 11 and in to
    // column 8 or 31. The right-hand one paints on the right coordinate itself, so it gets 39, the
    // last column of the canvas.
    DrawFunctions::DrawCornerMarker(&canvas.painter, 0, 0, 40, 19, red, false);
    DrawFunctions::DrawCornerMarker(&canvas.painter, 0, 0, 39, 19, red, true);
    EXPECT_EQ(canvas.At(0, 11), red);
    EXPECT_EQ(canvas.At(8, 19), red);
    EXPECT_EQ(canvas.At(0, 10), kWhite);
    EXPECT_EQ(canvas.At(39, 11), red);
    EXPECT_EQ(canvas.At(31, 19), red);
    EXPECT_EQ(canvas.At(20, 19), kWhite);

    // The end column belongs to the line: 15 is painted and 16 is not.
    DrawFunctions::DrawLine(&canvas.painter, 5, 2, 15, 1, DrawFunctions::Grey(245), DrawFunctions::PenStyle::Solid);
    EXPECT_EQ(canvas.At(5, 2), RGB(245, 245, 245));
    EXPECT_EQ(canvas.At(15, 2), RGB(245, 245, 245));
    EXPECT_EQ(canvas.At(16, 2), kWhite);

    // Green is a colour none of the calls below uses, so a fill that left its own colour as the
    // background would show. The check stands before At, which resets it.
    canvas.painter.setBackground(Qt::green);
    DrawFunctions::FillBox(&canvas.painter, 20, 4, 8, 1, DrawFunctions::Grey(100));
    // Right and bottom lie outside the filled area: with a right edge of 25 the last painted
    // column is 24.
    DrawFunctions::FillRectangle(&canvas.painter, 22, 4, 25, 6, red);
    EXPECT_EQ(canvas.painter.background().color(), QColor(Qt::green));
    EXPECT_EQ(canvas.At(20, 7), RGB(100, 100, 100));
    EXPECT_EQ(canvas.At(21, 7), kWhite);
    EXPECT_EQ(canvas.At(24, 5), red);
    EXPECT_EQ(canvas.At(25, 5), kWhite);
}

TEST_F(DrawFunctionsTest, GreyTextKeepsThePaintersColours)
{
    Canvas canvas(120, 30);
    canvas.painter.setPen(Qt::red);
    canvas.painter.setBackground(Qt::blue);
    DrawFunctions::DrawGreyText(&canvas.painter, 4, 4, 0, 0, QStringLiteral("mg"), RGB(1, 2, 3));
    EXPECT_EQ(canvas.painter.pen().color(), QColor(Qt::red));
    EXPECT_EQ(canvas.painter.background().color(), QColor(Qt::blue));
    // Where the strokes fall depends on the font, so the area is searched for one pixel of the
    // pure text grey. Smoothed edges mix with the ground and would not match.
    bool grey = false;
    for (int y = 4; y < 30 && !grey; ++y) {
        for (int x = 4; x < 60 && !grey; ++x)
            grey = canvas.At(x, y) == RGB(100, 100, 100);
    }
    EXPECT_TRUE(grey);
    EXPECT_EQ(canvas.At(4, 4), RGB(240, 240, 240));
}

TEST_F(DrawFunctionsTest, GradientStoresSixteenBitChannels)
{
    // Vertex 0 takes the second colour and vertex 1 the first. A channel is stored as the value
    // times 255 in a signed 16-bit field: 255 * 255 = 65025 is held as -511, so the tests cast
    // back to unsigned before comparing.
    const auto vertices = DrawFunctions::GradientVertices(0, 0, 50, 10, 255, 255, 255, 180, 190, 210);
    EXPECT_EQ(vertices[1].x, 50);
    for (int16_t channel : {vertices[1].Red, vertices[1].Green, vertices[1].Blue})
        EXPECT_EQ(static_cast<uint16_t>(channel), 65025);
    EXPECT_EQ(static_cast<uint16_t>(vertices[0].Red), 180 * 255);
    EXPECT_EQ(vertices[0].Alpha, 0);

    Canvas canvas(50, 10);
    DrawFunctions::GradientRect(&canvas.painter, 0, 0, 50, 10, 230, 240, 255, 180, 190, 210);
    EXPECT_LT(GlobalX::GetRed(canvas.At(0, 5)), GlobalX::GetRed(canvas.At(49, 5)));
    // The stored 180 * 255 = 45900 is read as a 16-bit channel, and 45900 / 256 is about 179,
    // hence not exactly 180.
    EXPECT_NEAR(GlobalX::GetRed(canvas.At(0, 5)), 179, 2);
}

TEST_F(DrawFunctionsTest, GreysAndSixteenBitConversions)
{
    // A grey above 255 is held at 255, but a value that does not fit a signed 16-bit integer, such
    // as 40000, raises an overflow instead.
    EXPECT_EQ(DrawFunctions::Grey(300), RGB(255, 255, 255));
    EXPECT_EQ(DrawFunctions::Grey(150), RGB(150, 150, 150));
    EXPECT_EQ(TestSupport::ErrorOf([] { DrawFunctions::Grey(40000); }), ErrNo::Overflow);
    EXPECT_EQ(TestSupport::ErrorOf([] { DrawFunctions::Grey(-40000); }), ErrNo::Overflow);
    // From 32768 on the value wraps by 65536, for example 65025 - 65536 = -511.
    const std::pair<int32_t, int16_t> cases[] = {{0, 0}, {32767, 32767}, {32768, -32768}, {65025, -511}, {65535, -1}};
    for (const auto& [value, integer] : cases)
        EXPECT_EQ(DrawFunctions::UShortToInteger(value), integer) << value;
}

TEST_F(DrawFunctionsTest, CoordinatesBeyondThirtyTwoBitsOverflow)
{
    Canvas canvas(10, 10);
    EXPECT_EQ(TestSupport::ErrorOf([&] {
                  // The left edge fits 32 bits but left plus width does not: 2147483600 + 100 is
                  // above 2147483647.
                  DrawFunctions::FillBox(&canvas.painter, 2147483600, 0, 5, 100, RGB(0, 0, 0));
              }),
              ErrNo::Overflow);
    EXPECT_EQ(TestSupport::ErrorOf([&] {
                  // Both edges fit 32 bits, yet the width between them, 4294967200, does not.
                  DrawFunctions::DrawValueBar(&canvas.painter, 0, 0, -2147483600, 0, 2147483600, 10, false, 0.5f, 0);
              }),
              ErrNo::Overflow);
}

TEST_F(DrawFunctionsTest, ShadesFollowTheColourDepth)
{
    Canvas canvas(2, 2);
    struct Case {
        int depth;
        int32_t shades[4];
    };
    // The pale shades hold at 16 and 32 bits; at 8 bits and below, 0 included, the strong ones
    // replace them. The four entries stand in the order of the kinds 0 to 3.
    const Case cases[] = {
        {32, {RGB(235, 235, 255), RGB(255, 220, 220), RGB(200, 200, 255), RGB(247, 247, 247)}},
        {16, {RGB(235, 235, 255), RGB(255, 220, 220), RGB(200, 200, 255), RGB(247, 247, 247)}},
        {8, {RGB(0, 255, 0), RGB(200, 200, 0), RGB(100, 100, 0), RGB(255, 255, 255)}},
        {4, {RGB(0, 255, 0), RGB(200, 200, 0), RGB(100, 100, 0), RGB(255, 255, 255)}},
        {0, {RGB(0, 255, 0), RGB(200, 200, 0), RGB(100, 100, 0), RGB(255, 255, 255)}},
    };
    for (const Case& c : cases) {
        Monitor::SetColourDepth(c.depth);
        EXPECT_EQ(Monitor::BitsPerPixel(&canvas.painter), c.depth);
        for (int kind = 0; kind < 4; ++kind)
            EXPECT_EQ(Monitor::ShadeColour(kind, &canvas.painter), c.shades[kind]) << c.depth << " " << kind;
    }
    // Without a forced depth the value comes from the surface again, which is a 32-bit image.
    Monitor::ResetColourDepth();
    EXPECT_EQ(Monitor::BitsPerPixel(&canvas.painter), 32);

    // On an 8-bit surface the range bands take the strong colours.
    Monitor::SetColourDepth(8);
    // Half of two pixels puts the edge at column 1, so column 0 shows the shade below the target
    // and column 1 the one inside it.
    DrawFunctions::DrawRangeBands(&canvas.painter, 0, 0, 0, 0, 2, 2, false, 0.5f, 1.0f, 0.0f);
    EXPECT_EQ(canvas.At(0, 0), RGB(200, 200, 0));
    EXPECT_EQ(canvas.At(1, 0), RGB(0, 255, 0));
}

TEST_F(DrawFunctionsTest, AnUnknownShadeIsFatal)
{
    // Kinds end at 3. A fatal error reaches the test as a ProcessEnded exception, after which the
    // recorded signature can still be read.
    EXPECT_THROW(Monitor::ShadeColour(4, nullptr), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("F-MON83787-4"))) << WER::Signature().toStdString();
}
