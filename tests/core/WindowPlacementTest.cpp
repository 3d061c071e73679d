/*
 * Checks that window placements are saved, restored and kept on the screen. Settings hold
 * positions and sizes in twips while the widgets use pixels, so the fixture's Save converts before
 * storing. RestoreWindowPlacement reads those settings; its first flag lets the position change
 * and its last flag the size. KeepOnScreen is tested apart from the settings, on windows that are
 * really shown.
 */
#include "core/Win32API.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Win32API;

namespace {

class WindowPlacementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, so that the size, the screen and the twips factor are taken in a
        // fresh runtime.
        TestSupport::ResetRuntime();
        window.resize(400, 300);
        screen = QGuiApplication::primaryScreen()->geometry().size();
        tpp = TwipsPerPixel();
    }

    void Save(const QString& name, double pixels)
    {
        // At 15 twips per pixel, 100 pixels are stored as 1500.
        SaveSetting(QStringLiteral("TestWindow"), name, static_cast<float>(pixels * tpp));
    }

    TestSupport::TempSettings settings;
    QWidget window;
    QSize screen;
    double tpp = 15;
};

TEST_F(WindowPlacementTest, FirstOpeningKeepsTheDesignedSizeCentred)
{
    // Nothing is saved beforehand, and -1 in all four places gives no default, so the window's own
    // size is kept. On a screen 1920 wide, x becomes (1920 - 400) / 2 = 760.
    RestoreWindowPlacement(&window, QStringLiteral("TestWindow"), true, -1, -1, -1, -1, true);
    EXPECT_EQ(window.size(), QSize(400, 300));
    EXPECT_EQ(window.x(), (screen.width() - 400) / 2);
    EXPECT_EQ(window.y(), (screen.height() - 300) / 2);
}

TEST_F(WindowPlacementTest, SavedPlacementComesBack)
{
    QWidget first;
    first.resize(500, 350);
    first.move(30, 40);
    SaveWindowPlacement(&first, QStringLiteral("TestWindow"));
    // A second window does the reading, so the values can only have come through the settings.
    RestoreWindowPlacement(&window, QStringLiteral("TestWindow"), true, -1, -1, -1, -1, true);
    EXPECT_EQ(window.pos(), QPoint(30, 40));
    EXPECT_EQ(window.size(), QSize(500, 350));
}

TEST_F(WindowPlacementTest, OffScreenAndNegativePositionsAreBroughtBack)
{
    // On a 1920 by 1080 screen, a left of 1915 comes back as 1900 and a top of 1050 as 1025.
    struct Case {
        const char* name;
        double left, top;
        QPoint expected;
    } cases[] = {
        {"left 5 px from the right edge comes back 20 px from it", screen.width() - 5.0, 10, {screen.width() - 20, 10}},
        {"top 30 px from the bottom comes back 55 px from it", 10, screen.height() - 30.0, {10, screen.height() - 55}},
        {"negative values come back as 0", -120, -45, {0, 0}},
    };
    for (const auto& c : cases) {
        // Both keys are overwritten in each round, so no row sees the position saved by the one
        // before.
        Save(QStringLiteral("Left"), c.left);
        Save(QStringLiteral("Top"), c.top);
        RestoreWindowPlacement(&window, QStringLiteral("TestWindow"), true, -1, -1, -1, -1, false);
        EXPECT_EQ(window.pos(), c.expected) << c.name;
    }
}

TEST_F(WindowPlacementTest, FlagsChooseWhatChanges)
{
    Save(QStringLiteral("Left"), 100);
    Save(QStringLiteral("Top"), 100);
    Save(QStringLiteral("Width"), 640);
    Save(QStringLiteral("Height"), 480);
    // Differs from the saved 100, 100, so a restore that wrongly moved the window would show.
    window.move(7, 8);
    RestoreWindowPlacement(&window, QStringLiteral("TestWindow"), false, -1, -1, -1, -1, true);
    EXPECT_EQ(window.size(), QSize(640, 480));
    EXPECT_EQ(window.pos(), QPoint(7, 8));
    // Undoes the size just restored; otherwise the second call could apply 640 by 480 again
    // unnoticed.
    window.resize(400, 300);
    RestoreWindowPlacement(&window, QStringLiteral("TestWindow"), false, -1, -1, -1, -1, false);
    EXPECT_EQ(window.size(), QSize(400, 300));
    EXPECT_EQ(window.pos(), QPoint(7, 8));
}

TEST_F(WindowPlacementTest, NonNumericWidthGivesTheDefault)
{
    SaveSetting(QStringLiteral("TestWindow"), QStringLiteral("Width"), QStringLiteral("wide"));
    // The default is given in twips as well: 250 * tpp has to come out as 250 pixels.
    RestoreWindowPlacement(&window, QStringLiteral("TestWindow"), false, -1, -1, static_cast<int32_t>(250 * tpp), -1,
                           true);
    EXPECT_EQ(window.width(), 250);
}

// A window opened beside a control near the screen's edge is brought back
// onto the screen, the least way; one already on it stays where it is.
TEST_F(WindowPlacementTest, KeepOnScreenMovesAWindowOffTheScreenBackOntoIt)
{
    // The available area leaves out parts such as a taskbar, so it can be smaller than the
    // geometry the fixture uses.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* name;
        QPoint at;
    } cases[] = {
        {"half below the bottom", QPoint(100, area.bottom() - 100)},
        {"past the right edge", QPoint(area.right() - 50, 100)},
        {"above and left of the screen", QPoint(area.left() - 300, area.top() - 200)},
        {"already on the screen", QPoint(area.left() + 20, area.top() + 30)},
    };
    for (const auto& c : cases) {
        QWidget shown;
        shown.resize(300, 200);
        shown.move(c.at);
        shown.show();
        // Measured only after show, because the frame counts too and the window system may have
        // placed the window elsewhere than asked.
        const QRect before = shown.frameGeometry();
        KeepOnScreen(&shown);
        EXPECT_TRUE(area.contains(shown.frameGeometry())) << c.name;
        if (area.contains(before))
            EXPECT_EQ(shown.frameGeometry(), before) << c.name;
        // The window must be moved, not shrunk, to fit.
        EXPECT_EQ(shown.size(), QSize(300, 200)) << c.name;
    }
}

}  // namespace
