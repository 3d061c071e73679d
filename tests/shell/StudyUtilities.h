#pragma once
// The post-processing window as a survey team reaches it: the main window on
// a study database with the extended features on, Tools > DBUtils, and a
// step of its list clicked.

#include "core/Switches.h"
#include "postprocessing/DBUtilsFrm.h"
#include "shell/MainWin.h"

#include <QAction>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace StudyUtilities {

inline void TurnOnTheExtendedFeatures()
{
    SwitchSet switches = SwitchFlags::Current();
    switches.extendedFeatures = true;
    SwitchFlags::Set(switches);
}

// Tools > DBUtils in the window, with the extended features on: its
// utilities window, shown; null (with the failure recorded) when it does not
// show.
inline DBUtilsFrm* ShowUtilities(MainWin& window)
{
    TurnOnTheExtendedFeatures();
    window.RefreshMenus();
    window.Command(QStringLiteral("Utilities"))->trigger();
    auto* utilities = window.findChild<DBUtilsFrm*>();
    EXPECT_NE(utilities, nullptr);
    if (!utilities || !QTest::qWaitForWindowExposed(utilities))
        return nullptr;
    return utilities;
}

// The window made on the study and shown, and its utilities window; null
// (with the failure recorded) when either does not show.
inline DBUtilsFrm* ShowOn(std::unique_ptr<MainWin>& window, const QString& study)
{
    TurnOnTheExtendedFeatures();
    window = std::make_unique<MainWin>();
    window->Init(study);
    EXPECT_FALSE(window->DB()->iserror()) << study.toStdString();
    window->resize(1100, 700);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return ShowUtilities(*window);
}

// A click on the step of that caption in the utilities' list.
inline void ClickStep(DBUtilsFrm& utilities, const QString& caption)
{
    QListWidget* list = utilities.List();
    const QList<QListWidgetItem*> found = list->findItems(caption, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << caption.toStdString();
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

}  // namespace StudyUtilities
