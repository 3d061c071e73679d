#pragma once
// Drives modal windows from inside their own event loop, so tests of
// windows shown with exec() never block: WhenShown waits for a visible
// top-level window of the type, asks for it to be made the active window
// and waits for that, runs the step on it, and closes it (as a failure) if
// the step left it open. A window is shown before it is activated: the activation
// comes as an event of its own, which a busy machine may deliver after the
// step's timer. Until then the window takes no focus, so a key that moves
// the focus (Tab) would not reach the control that was left.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace TestSupport {

template <typename Window>
void WhenShown(std::function<void(Window&)> step, int attemptsLeft = 500)
{
    QTimer::singleShot(10, [step, attemptsLeft] {
        // A window that the window system has not activated after a second
        // of asking never will be (the offscreen platform activates a
        // window shown again only once another has taken the focus): the
        // step then runs on it as it is, rather than the test hanging in
        // its exec().
        constexpr int askedLongEnough = 400;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<Window*>(widget);
            if (!window || !window->isVisible())
                continue;
            if (!window->isActiveWindow() && attemptsLeft > askedLongEnough) {
                window->activateWindow();
                break;
            }
            step(*window);
            if (window->isVisible()) {
                ADD_FAILURE() << "the step left " << window->metaObject()->className() << " open";
                window->done(QDialog::Rejected);
            }
            return;
        }
        if (attemptsLeft > 0)
            WhenShown<Window>(step, attemptsLeft - 1);
        else
            ADD_FAILURE() << "no " << Window::staticMetaObject.className() << " was shown";
    });
}

}  // namespace TestSupport
