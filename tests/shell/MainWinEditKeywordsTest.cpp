// Tools > "Edit Keywords": offered with the extended features, it shows the
// keyword editor on the open database, owned by the main window.

#include "MainWinFixture.h"

#include "core/Switches.h"
#include "fooddescriptions/EditKeywordsFrm.h"
#include "fooddescriptions/KeyWordList.h"

#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace MainWinTestSupport;

namespace {

// Checks that "Edit Keywords" follows the extended-features switch and that its editor works on
// the main window's own database object. The menu takes up a changed switch at RefreshMenus, so
// the test refreshes after setting it and only then chooses the command. The switches outlive the
// window, so TearDown puts them back for the tests that follow.
class MainWinEditKeywordsTest : public MainWinFixture {
protected:
    void TearDown() override
    {
        SwitchFlags::Set(SwitchSet());
        MainWinFixture::TearDown();
    }
};

TEST_F(MainWinEditKeywordsTest, OfferedWithTheExtendedFeaturesItOpensTheEditorOnTheOpenDatabase)
{
    // Refreshed with the switches as they start, so the command is seen hidden before it is seen
    // offered.
    window->RefreshMenus();
    QAction* command = window->Command(QStringLiteral("EditKeywordsCmd"));
    ASSERT_NE(command, nullptr);
    EXPECT_FALSE(command->isVisible());
    SwitchSet switches;
    switches.extendedFeatures = true;
    SwitchFlags::Set(switches);
    window->RefreshMenus();
    ASSERT_TRUE(command->isVisible());
    EXPECT_EQ(command->text(), QStringLiteral("Edit Keywords"));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_NO_FATAL_FAILURE(TestSupport::ChooseFromToolsMenu(*window, QStringLiteral("EditKeywordsCmd")));
    // Searching the window's children finds the editor only if the main window is its parent, so
    // this checks the ownership too.
    const QList<EditKeywordsFrm*> editors = window->findChildren<EditKeywordsFrm*>();
    ASSERT_EQ(editors.size(), 1);
    EXPECT_TRUE(editors.first()->isVisible());
    EXPECT_FALSE(editors.first()->isModal());
    EXPECT_EQ(editors.first()->DB(), window->DB()->DBClass());
    // The keywords of the open database: "Apple pie" gives "Apple pie".
    const QListWidget* list = editors.first()->KeyWords()->List();
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Apple pie"));
    TestSupport::SaveScreenshot(editors.first(), QStringLiteral("MainWin-EditKeywords"));
    // With the editor still open, the command must not make a second one: the count stays at 1.
    command->trigger();
    EXPECT_EQ(window->findChildren<EditKeywordsFrm*>().size(), 1);
}

}  // namespace
