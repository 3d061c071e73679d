#pragma once
// A command chosen as a person chooses it: its menu opened with a click on
// the menu bar, then the command clicked in the menu.

#include "shell/MainWin.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace TestSupport {

inline void ChooseFromMenu(MainWin& window, const QString& menuName, const QString& key)
{
    QMenuBar* bar = window.menuBar();
    QMenu* menu = window.Menu(menuName);
    QAction* command = window.Command(key);
    ASSERT_NE(menu, nullptr) << menuName.toStdString();
    ASSERT_NE(command, nullptr) << key.toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); })) << menuName.toStdString();
    ASSERT_TRUE(command->isVisible() && command->isEnabled()) << key.toStdString() << " offered";
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(command).center());
}

inline void ChooseFromToolsMenu(MainWin& window, const QString& key)
{
    ChooseFromMenu(window, QStringLiteral("mnuTools"), key);
}

}  // namespace TestSupport
