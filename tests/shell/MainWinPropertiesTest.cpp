// File > Database Properties in the main window opens the properties dialog
// on the open database, with its six pages.

#include "MainWinFixture.h"

#include "data/DatabaseDialogs.h"
#include "dbtools/DBPropertiesDlg.h"
#include "support/MenuChoice.h"
#include "support/ModalWindows.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace MainWinTestSupport;

namespace {

// Runs the real menu command against a registered dialog and checks what the dialog showed.
// Registration follows the base set-up, and tear-down clears the opener before the base takes the
// window away.
class MainWinPropertiesTest : public MainWinFixture
{
protected:
    void SetUp() override
    {
        MainWinFixture::SetUp();
        DBPropertiesDlg::Register();
    }
    void TearDown() override
    {
        // The opener is static and would outlast this test, so an empty one replaces it.
        DatabaseDialogs::SetPropertiesDialogOpener({});
        MainWinFixture::TearDown();
    }
};

TEST_F(MainWinPropertiesTest, TheFileMenuOpensTheSixPageDialogOnTheOpenDatabase)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    int tabs = 0;
    QString caption;
    QString fileName;
    // Armed before the menu choice, because the handler acts while the dialog is up. It copies the
    // values out and then cancels; if no dialog appears, tabs stays 0 and the check for 6 fails.
    TestSupport::WhenShown<DBPropertiesDlg>([&](DBPropertiesDlg& dialog) {
        tabs = dialog.Tabs()->count();
        caption = dialog.windowTitle();
        fileName = dialog.FileNameBox()->text();
        TestSupport::SaveScreenshot(&dialog, QStringLiteral("MainWin-DBPropertiesDlg"));
        QTest::mouseClick(dialog.CancelCmd(), Qt::LeftButton);
    });
    ASSERT_NO_FATAL_FAILURE(
        TestSupport::ChooseFromMenu(*window, QStringLiteral("mnuFile"), QStringLiteral("FileDatabasePropertiesCmd")));

    const QString name = window->DB()->DBClass()->DatabaseName();
    EXPECT_EQ(tabs, 6);
    EXPECT_EQ(caption, name + QStringLiteral(" Properties"));
    EXPECT_EQ(fileName, name);
    EXPECT_EQ(messages.Count(), 0);
}

}  // namespace
