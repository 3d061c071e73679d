// The main window's File menu: opening a database binds the window's
// database control; installing takes component cabinets only.

#include "shell/MainWin.h"

#include "controls/DBCC.h"
#include "core/FileListClass.h"
#include "data/Server.h"
#include "dbtools/RecentDatabasesCommandList.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QFile>

namespace {

// The scripted messages and file dialogs answer in place of a person, so every test here runs
// without waiting for input.
class MainWinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
    }
    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so the window still exists and can let
        // go of its database before the server is refreshed.
        window.DB()->Setdatabasepath(QString());
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        TestSupport::ResetRuntime();
    }

    void Trigger(const char* action)
    {
        auto* item = window.findChild<QAction*>(QString::fromLatin1(action));
        // A failed ASSERT leaves this helper alone, not the calling test; it keeps the null action
        // from being triggered.
        ASSERT_NE(item, nullptr) << action;
        item->trigger();
    }
    static QString RecentFirst()
    {
        // A fresh list object is made on each call, so the test sees what is stored now; an empty
        // list gives an empty string.
        FileListClass recent;
        recent.SetSection(RecentDatabasesCommandList::kSection);
        return recent.FileName(1);
    }

    // Members are built in this order and destroyed in reverse, so the settings and both scripts
    // are in place before the window and outlast it.
    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    ScriptedFileDialogs dialogs;
    MainWin window;
};

TEST_F(MainWinTest, OpenDatabaseBindsTheWindowAndPutsTheDatabaseFirstInTheRecentList)
{
    const QString path = TestSupport::CopyFoodDatabaseTemplate(3, QStringLiteral("mainwin"));
    // The cancelled round comes first, while path and list are still empty, so the values checked
    // later can come from the second round alone.
    dialogs.Cancel();
    Trigger("OpenDBCmd");
    EXPECT_EQ(window.DB()->databasepath(), QString());
    EXPECT_EQ(RecentFirst(), QString());

    dialogs.Answer(path);
    Trigger("OpenDBCmd");
    EXPECT_EQ(dialogs.Last().title, QStringLiteral("Open Database"));
    EXPECT_EQ(window.DB()->databasepath(), path);
    EXPECT_FALSE(window.DB()->iserror());
    EXPECT_EQ(RecentFirst(), path);
    EXPECT_TRUE(window.windowTitle().startsWith(QLatin1String("Foods - ")));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(MainWinTest, InstallComponentRefusesAnythingButACabinet)
{
    const QString other = TestSupport::TempFolder() + QStringLiteral("/notes.txt");
    // The temporary QFile creates the file and closes it again at the end of the statement,
    // leaving an empty notes.txt.
    QFile(other).open(QIODevice::WriteOnly);
    dialogs.Answer(other);
    Trigger("mnuInstallComponent");
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Invalid file type."));
    EXPECT_EQ(dialogs.Last().title, QStringLiteral("Install Kalorvane Component"));

    dialogs.Cancel();
    Trigger("mnuInstallComponent");
    // Still the one message from the refusal above: a cancelled dialog adds none.
    EXPECT_EQ(messages.Count(), 1);
}

}  // namespace
