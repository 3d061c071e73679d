#pragma once
// On an X server without a window manager Qt asks for the focus with the
// time of the program's last event, which loses to another program's later
// request: a test's window takes it at the server's current time instead,
// as a click of the user's would. Nothing happens on other platforms.

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

namespace TestSupport {

inline void TakeXFocus(QWidget& window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT, xcb_window_t(window.winId()), XCB_CURRENT_TIME);
    xcb_flush(x11->connection());
}

// The window loses its activation to another window and gets it back, as a
// user comes back to it from another program.
inline void ComeBackToTheWindow(QWidget& window)
{
    QWidget elsewhere;
    elsewhere.resize(200, 100);
    elsewhere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));
    TakeXFocus(elsewhere);
    elsewhere.activateWindow();
    QApplication::setActiveWindow(&elsewhere);
    EXPECT_TRUE(QTest::qWaitFor([&] { return elsewhere.isActiveWindow(); }, 2000)) << "the other window took the activation";
    elsewhere.close();
    TakeXFocus(window);
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::qWait(50);
}

}  // namespace TestSupport
