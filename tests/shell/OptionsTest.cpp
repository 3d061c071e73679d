// The options dialog from the main window's Tools menu: the database prompt
// at start and the default folder stored on OK only; the reset of the
// recent databases at once.

#include "shell/Options.h"

#include "controls/FolderCtl.h"
#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "dbtools/RecentDatabasesCommandList.h"
#include "support/ModalWindows.h"
#include "support/ScriptedFileDialogs.h"
#include "shell/MainWin.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Every test opens the dialog through the main window's menu item and reads the results from the
// stored settings, so the path from menu to setting is covered as a whole.
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override { TestSupport::ResetRuntime(); }

    void OpenOptions(std::function<void(Options&)> step)
    {
        // Armed before the item is triggered, because the trigger returns only once the dialog has
        // closed. The step therefore has to close it, with OK or with reject.
        TestSupport::WhenShown<Options>(step);
        auto* item = window.findChild<QAction*>(QStringLiteral("ToolsOptionsCmd"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QStringLiteral("&Options..."));
        item->trigger();
    }

    // Members are built in this order and destroyed in reverse, so the settings and messages exist
    // before the window is made and until it is gone.
    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    MainWin window;
};

TEST_F(OptionsTest, PromptAndFolderAreStoredOnOkOnly)
{
    // The setting says "do not show" while the check box says "prompt", so one is the opposite of
    // the other both when shown and when stored.
    struct Case {
        bool storedDoNotShow;
        bool prompt;
        bool ok;
        const char* storedDoNotShowText;
        const char* expectedFolder;
    };
    // In row 1 the box opens ticked, is cleared, and OK stores "True". In row 2 it opens clear, is
    // ticked, and OK stores "False". Row 3 makes the same changes as row 1 but rejects them, so
    // "False" and the empty folder stay.
    const Case cases[] = {
        {false, false, true, "True", "/data/foods"},
        {true, true, true, "False", "/data/foods"},
        {false, false, false, "False", ""},
    };
    int row = 0;
    for (const Case& c : cases) {
        ++row;
        GlobalX::SetDoNotShowOpenDBDlgAtStart(c.storedDoNotShow);
        GlobalX::SetDefaultFolderPath(QString());
        // Starts with the value that the check below refuses, so a row whose dialog never opened
        // fails and does not pass unnoticed.
        bool shownChecked = c.storedDoNotShow;
        OpenOptions([&](Options& options) {
            shownChecked = options.PromptForDatabaseCheck()->isChecked();
            options.DefaultDBFolder()->Setpath(QStringLiteral("/data/foods"));
            options.PromptForDatabaseCheck()->setChecked(c.prompt);
            if (row == 1)
                TestSupport::SaveScreenshot(&options, QStringLiteral("Options"));
            if (c.ok)
                options.OKCmd_Click();
            else
                options.reject();
        });
        EXPECT_EQ(shownChecked, !c.storedDoNotShow) << "row " << row;
        EXPECT_EQ(Win32API::GetSetting(QStringLiteral("General"), QStringLiteral("DoNotShowOpenDBDlgAtStart"), false,
                                       Win32API::VarType::Boolean),
                  QString::fromLatin1(c.storedDoNotShowText))
            << "row " << row;
        EXPECT_EQ(GlobalX::GetDefaultFolderPath(), QString::fromLatin1(c.expectedFolder)) << "row " << row;
    }
}

// With no folder of the user's the box shows the installation's, where the
// database dialogs start; "..." opens the folder browser on the folder shown
// and the folder picked is stored on OK. OK on the folder shown for none
// stores none.
TEST_F(OptionsTest, TheFolderShownIsTheOneDatabasesStartInAndDotsChooseAnother)
{
    ScriptedFileDialogs dialogs;
    const QString documents = Win32API::GetDefaultFolder(nullptr);
    const QString chosen = TestSupport::TempFolder() + QStringLiteral("/options-foods");
    QDir().mkpath(chosen);
    GlobalX::SetDefaultFolderPath(QString());
    OpenOptions([&](Options& options) {
        EXPECT_EQ(options.DefaultDBFolder()->PathBox()->text(), documents);
        // Asks whether the button would show within the dialog, whatever the state of the dialog
        // itself.
        EXPECT_TRUE(options.DefaultDBFolder()->BrowseCmd()->isVisibleTo(&options));
        options.OKCmd_Click();
    });
    // The box held a path when OK was clicked, yet the setting stays empty. Storing that path
    // would turn the default into a folder of the user's own.
    EXPECT_EQ(GlobalX::GetDefaultFolderPath(), QString()) << "nothing chosen, nothing stored";

    OpenOptions([&](Options& options) {
        // The answer is queued before the click, because the click opens the browser and takes its
        // answer before it returns.
        dialogs.Answer(chosen);
        QTest::mouseClick(options.DefaultDBFolder()->BrowseCmd(), Qt::LeftButton);
        EXPECT_EQ(options.DefaultDBFolder()->PathBox()->text(), chosen);
        options.OKCmd_Click();
    });
    // Counts both openings so far: the first, which only clicked OK, must not have asked for a
    // folder.
    ASSERT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(dialogs.Last().kind, FileDialogRequest::Kind::PickFolder);
    EXPECT_EQ(dialogs.Last().startFolder, documents) << "the browser opens on the folder shown";
    EXPECT_EQ(GlobalX::GetDefaultFolderPath(), chosen);

    // Opened again to show that the stored folder now takes the place of the default in the box.
    OpenOptions([&](Options& options) {
        EXPECT_EQ(options.DefaultDBFolder()->PathBox()->text(), chosen);
        options.reject();
    });
}

TEST_F(OptionsTest, ResetEmptiesTheRecentDatabasesAtOnce)
{
    // Numbers are padded to two digits, as in "File03" and "File20", so the keys written and those
    // read back are the same 21.
    const auto name = [](int i) { return QStringLiteral("File%1").arg(i, 2, 10, QLatin1Char('0')); };
    for (int i = 0; i <= 20; ++i)
        Win32API::SaveSetting(RecentDatabasesCommandList::kSection, name(i), QStringLiteral("/data/db%1.kvb").arg(i));
    OpenOptions([](Options& options) {
        options.ResetRecentlyUsedFilesCmd()->click();
        // The dialog is rejected on purpose: the entries must be gone although OK was never
        // clicked.
        options.reject();
    });
    for (int i = 0; i <= 20; ++i)
        EXPECT_EQ(Win32API::GetSetting(RecentDatabasesCommandList::kSection, name(i), QString()), QString()) << i;
}

}  // namespace
