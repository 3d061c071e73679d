#pragma once
// A walk through the controls of an area of a real window by the keyboard
// alone, as a user without a mouse makes it: the focus put on the area's
// first control, then Tab pressed on whichever control has the focus until
// the focus leaves the area or comes back to the first one, then Shift+Tab
// from the last control reached back to the first. A control that keeps the
// focus through a Tab or Shift+Tab traps the keyboard; a control the user
// could reach by the mouse but the walk never reaches is missed.

#include <QApplication>
#include <QButtonGroup>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace TestSupport {

// What a user can put the keys into: shown, enabled and taking Tab's focus.
inline bool TakesTabFocus(const QWidget* w, const QWidget* window)
{
    return w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

inline QString ControlName(const QWidget* w)
{
    if (!w)
        return QStringLiteral("(nothing)");
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    return w->parentWidget() && w->objectName().isEmpty() ? ControlName(w->parentWidget()) + QLatin1Char('/') + name
                                                           : name;
}

// The area's controls a user can reach, in the order of the window's focus chain.
inline QList<QWidget*> ReachableControls(QWidget* area)
{
    QList<QWidget*> controls;
    QWidget* window = area->window();
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        if ((w == area || area->isAncestorOf(w)) && TakesTabFocus(w, window) && !controls.contains(w))
            controls.append(w);
    return controls;
}

// Tab stops once in a set of radio buttons, on the one chosen; the arrows
// move between them. A radio button is reached with its set.
inline bool RadioOfAVisitedSet(const QWidget* w, const QList<QWidget*>& visited)
{
    const auto* radio = qobject_cast<const QRadioButton*>(w);
    if (!radio)
        return false;
    for (const QWidget* v : visited) {
        const auto* other = qobject_cast<const QRadioButton*>(v);
        if (other && (radio->group() ? other->group() == radio->group()
                                     : radio->autoExclusive() && other->parentWidget() == radio->parentWidget()))
            return true;
    }
    return false;
}

struct TabWalkResult {
    QStringList forward;   // the controls Tab went through, first one first
    QStringList backward;  // those Shift+Tab went through, from the last one
    QStringList trapping;  // a control that kept the focus through its key
    QStringList missed;    // reachable by the mouse, never by Tab
};

inline QWidget* PressFocusKey(Qt::Key key)
{
    QWidget* from = QApplication::focusWidget();
    if (!from)
        return nullptr;
    QTest::keyClick(from, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::processEvents();
    return QApplication::focusWidget();
}

// Walks the area from its first reachable control (or first, when given).
inline TabWalkResult WalkByTab(QWidget* area, QWidget* first = nullptr)
{
    TabWalkResult result;
    const QList<QWidget*> reachable = ReachableControls(area);
    if (!first)
        first = reachable.value(0);
    if (!first)
        return result;
    const auto inside = [area](const QWidget* w) { return w && (w == area || area->isAncestorOf(w)); };
    first->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QList<QWidget*> visited{QApplication::focusWidget()};
    const qsizetype limit = 4 * reachable.size() + 8;
    for (qsizetype step = 0; step < limit; ++step) {
        QWidget* from = QApplication::focusWidget();
        QWidget* to = PressFocusKey(Qt::Key_Tab);
        if (to == from) {
            result.trapping << ControlName(from) + QStringLiteral(" (Tab)");
            break;
        }
        if (!inside(to) || to == first)
            break;
        visited.append(to);
    }
    for (QWidget* w : visited)
        result.forward << ControlName(w);
    for (QWidget* w : reachable)
        if (!visited.contains(w) && !RadioOfAVisitedSet(w, visited))
            result.missed << ControlName(w);

    visited.last()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    result.backward << ControlName(QApplication::focusWidget());
    for (qsizetype step = 0; step < limit && QApplication::focusWidget() != visited.first(); ++step) {
        QWidget* from = QApplication::focusWidget();
        QWidget* to = PressFocusKey(Qt::Key_Backtab);
        if (to == from) {
            result.trapping << ControlName(from) + QStringLiteral(" (Shift+Tab)");
            break;
        }
        if (!inside(to))
            break;
        result.backward << ControlName(to);
    }
    return result;
}

// Every reachable control is reached by Tab, none keeps the focus, and
// Shift+Tab goes back through them in the reverse order.
inline void ExpectWalkedWhole(const TabWalkResult& walk, const char* where)
{
    EXPECT_TRUE(walk.trapping.isEmpty()) << where << ": trapped in " << walk.trapping.join(QStringLiteral(", ")).toStdString()
                                         << " after " << walk.forward.join(QStringLiteral(" > ")).toStdString();
    EXPECT_TRUE(walk.missed.isEmpty()) << where << ": never reached " << walk.missed.join(QStringLiteral(", ")).toStdString();
    QStringList back = walk.backward;
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, walk.forward) << where << ": Tab " << walk.forward.join(QStringLiteral(" > ")).toStdString()
                                  << "; Shift+Tab " << walk.backward.join(QStringLiteral(" > ")).toStdString();
    EXPECT_GE(walk.forward.size(), 2) << where;
}

}  // namespace TestSupport
