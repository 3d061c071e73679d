// Opening documents from the navigation pane, and the save question that
// stands before an open and before the main window closes.

#include "shell/MainWin.h"

#include "controls/DBCC.h"
#include "core/AppEvents.h"
#include "core/GlobalX.h"
#include "data/Server.h"
#include "documents/KalorvaneCC1.h"
#include "nutrition/NutrientDefinitions.h"
#include "shell/DBView.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTreeWidget>

namespace {

class MainWinOpeningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        const QString folder = TestSupport::TempFolder() + QStringLiteral("/opening");
        QDir().mkpath(folder);
        sample = folder + QStringLiteral("/Sample.kvb");
        QFile::remove(sample);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), sample));
        QFile(sample).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        window = std::make_unique<MainWin>();
        window->Init(sample);
        ASSERT_FALSE(window->DB()->iserror());
        applePie = window->DB()->docid(QStringLiteral("Apple pie"));
        fruitSalad = window->DB()->docid(QStringLiteral("Fruit salad"));
        ASSERT_GT(applePie, 0);
        ASSERT_GT(fruitSalad, 0);
    }
    void TearDown() override
    {
        window.reset();
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        TestSupport::ResetRuntime();
    }

    KalorvaneCC1& Doc() { return *window->DocWindow(); }
    void Open(int32_t id)
    {
        bool success = false;
        window->OpenDocument(id, success);
        ASSERT_TRUE(success);
    }
    // The user clicks the document in the navigation pane.
    void Click(int32_t id)
    {
        window->NavigationPane()->Setdocid(id);
        ASSERT_EQ(window->NavigationPane()->docid(), id);
        Q_EMIT window->NavigationPane()->Click();
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    QString sample;
    std::unique_ptr<MainWin> window;
    int32_t applePie = -1;
    int32_t fruitSalad = -1;
};

TEST_F(MainWinOpeningTest, AClickOnTheOpenSavedDocumentAsksNothingAndReloadsNothing)
{
    Open(applePie);
    // A name in the box that no reload would keep.
    Doc().SetDocName(QStringLiteral("Apple pie (draft)"));
    ASSERT_FALSE(Doc().Dirty());
    Click(applePie);
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(Doc().DocName(), QStringLiteral("Apple pie (draft)"));
}

TEST_F(MainWinOpeningTest, AnotherDocumentAsksAboutTheChangesFirstAndCancelKeepsBoth)
{
    Open(applePie);
    Doc().SetDirty(true);
    messages.Answer(GlobalX::MsgResult::Cancel);
    Click(fruitSalad);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Save Changes to Apple pie?"));
    EXPECT_EQ(Doc().docid(), applePie);
    EXPECT_TRUE(Doc().Dirty());
    EXPECT_EQ(window->NavigationPane()->docid(), fruitSalad) << "the pane keeps the user's choice";

    messages.Answer(GlobalX::MsgResult::No);
    Click(fruitSalad);
    EXPECT_EQ(Doc().docid(), fruitSalad);
    EXPECT_FALSE(Doc().Dirty());
}

TEST_F(MainWinOpeningTest, TheOpenDocumentWhileNewIsAskedAboutThenOpenedAgainById)
{
    Open(applePie);
    Doc().Setisnew(true);
    Doc().SetDirty(true);
    messages.Answer(GlobalX::MsgResult::No);
    Click(applePie);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Save Changes to Apple pie?"));
    EXPECT_EQ(Doc().docid(), applePie);
    EXPECT_FALSE(Doc().isnew());
    EXPECT_FALSE(Doc().Dirty());
}

TEST_F(MainWinOpeningTest, CancelAtTheSaveQuestionKeepsTheWindowAndTheDatabaseOpen)
{
    int unloaded = 0;
    QObject listener;
    QObject::connect(&AppEvents::Instance(), &AppEvents::MainWindowUnloaded, &listener, [&] { ++unloaded; });
    Open(applePie);
    Doc().SetDirty(true);
    window->show();
    messages.Answer(GlobalX::MsgResult::Cancel);
    EXPECT_FALSE(window->close());
    ASSERT_EQ(messages.Count(), 1) << "a recipe with rows is no interview";
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Save Changes to Apple pie?"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->DB()->databasepath(), sample);
    EXPECT_TRUE(Doc().Dirty());
    EXPECT_EQ(unloaded, 0);

    messages.Answer(GlobalX::MsgResult::No);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(window->DB()->databasepath(), QString());
    EXPECT_EQ(unloaded, 1);
}

}  // namespace
