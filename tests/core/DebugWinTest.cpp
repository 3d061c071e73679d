/*
 * Checks the debug window's list and caption: a caption that grows with added lines and starts
 * over, and a list that empties itself at its limit. DebugMod creates and removes the shared
 * window.
 */
#include "core/DebugMod.h"
#include "core/DebugWin.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

TEST(DebugWinTest, CaptionDotsAndListLimit)
{
    DebugWin win;
    // 5 letters and 26 dots make 31 characters; the 27th line sets the caption back to "Debug".
    for (int i = 0; i < 26; ++i)  // "Debug" grows a dot a line up to 31 characters
        win.AddItem(QStringLiteral("line"));
    EXPECT_EQ(win.windowTitle(), QStringLiteral("Debug") + QString(26, QLatin1Char('.')));
    win.AddItem(QStringLiteral("line"));
    EXPECT_EQ(win.windowTitle(), QStringLiteral("Debug"));
    win.setWindowTitle(QString(30, QLatin1Char('x')));
    win.AddItem(QStringLiteral("one"));
    // 30 characters still get a dot, and at 31 the next line resets even a foreign caption.
    EXPECT_EQ(win.windowTitle().size(), 31);
    win.AddItem(QStringLiteral("two"));
    EXPECT_EQ(win.windowTitle(), QStringLiteral("Debug"));
    EXPECT_EQ(win.LastMsg(), QStringLiteral("two"));
    win.SetLastMsg(QStringLiteral("changed"));
    EXPECT_EQ(win.LastMsg(), QStringLiteral("changed"));

    win.Clear();
    EXPECT_EQ(win.LastMsg(), QString());
    // With no last line to replace, nothing is added.
    win.SetLastMsg(QStringLiteral("nothing to change"));
    EXPECT_EQ(win.Count(), 0);
    for (int i = 0; i < 1001; ++i)
        win.AddItem(QString::number(i));
    EXPECT_EQ(win.Count(), 1001);
    // The list may hold 1001 lines; the next one empties it first, leaving a count of 1.
    win.AddItem(QStringLiteral("after"));
    EXPECT_EQ(win.Count(), 1);
    TestSupport::SaveScreenshot(&win, QStringLiteral("DebugWin"));
}

TEST(DebugWinTest, ShowAndUnloadThroughDebugMod)
{
    DebugMod::ShowDebugWin(true, nullptr);
    ASSERT_NE(DebugMod::DebugWindow(), nullptr);
    EXPECT_EQ(DebugMod::DebugWindow()->windowTitle(), QStringLiteral("Debug"));
    DebugMod::ShowDebugWin(false, nullptr);
    EXPECT_EQ(DebugMod::DebugWindow(), nullptr);
}
