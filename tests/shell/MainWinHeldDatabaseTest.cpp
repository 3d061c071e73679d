// Another program on the open database, as users meet one on a share: the
// sqlite3 program holding a write transaction ("BEGIN IMMEDIATE"), or a
// program committing a row every 3 ms. Each command a user reaches in the
// main window is tried beside each: the open, Ctrl+S after an edit, switching
// documents and Quit with Yes to save, Compact Database and the XML
// Publisher. None ends the program; a refusal names the file and the hold;
// every edit stays in the open document, and Retry (or the command again)
// after the hold ends saves it; nothing reaches the file while it is held.

#include "shell/MainWinSampleFixture.h"

#include "core/WER.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "support/OtherProgram.h"
#include "support/SqliteCli.h"

#include <QAction>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>

// A namespace of its own: the shell's tests build in unity batches.
namespace MainWinHeldDatabaseTests {

using GlobalX::MsgResult::Cancel;
using GlobalX::MsgResult::No;
using GlobalX::MsgResult::Retry;
using GlobalX::MsgResult::Yes;

enum class Command { Open, CtrlS, SwitchDocument, Quit, Compact, XmlPublisher };
enum class Other { Holding, Writing };

struct HeldCase {
    const char* name;
    Command command;
    Other other;
};

QByteArray Md5(const QString& path)
{
    return QCryptographicHash::hash(TestSupport::FileBytes(path), QCryptographicHash::Md5).toHex();
}

class MainWinHeldDatabaseTest : public MainWinSampleFixture, public ::testing::WithParamInterface<HeldCase> {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
            GTEST_SKIP() << "the sqlite3 program is not installed";
        MainWinSampleFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        Show();
        messages.Clear();
    }
    void TearDown() override
    {
        writer.reset();
        holder.reset();
        MainWinSampleFixture::TearDown();
    }

    void Show()
    {
        window->resize(1200, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // The other program starts on the file.
    void Start(Other other)
    {
        if (other == Other::Holding) {
            holder = std::make_unique<TestSupport::OtherProgram>(sample);
            ASSERT_TRUE(holder->Started());
            ASSERT_TRUE(holder->Hold());
            held = Md5(sample);
        } else {
            // The window's own read of the documents it shows holds the
            // file against a writer's commit: the writer waits while the
            // window shows them, as it would for any reader.
            writer = std::make_unique<TestSupport::CommittingWriter>(sample);
            if (!window)
                ASSERT_TRUE(QTest::qWaitFor([this] { return writer->Commits() > 5; }, 5000));
        }
    }
    void EndHold()
    {
        if (holder) {
            EXPECT_EQ(Md5(sample), held) << "the file was written while it was held";
            ASSERT_TRUE(holder->Release());
        }
    }
    // Apple pie open, " crumble" typed at the end of its name.
    void Edit()
    {
        ASSERT_NO_FATAL_FAILURE(Open(applePie));
        QLineEdit* name = Doc().ui().NameBox;
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClick(name, Qt::Key_End);
        QTest::keyClicks(name, QStringLiteral(" crumble"));
        ASSERT_TRUE(Doc().Dirty());
    }
    void ExpectEditKept()
    {
        EXPECT_FALSE(window->IsUnloaded());
        EXPECT_TRUE(Doc().Dirty());
        EXPECT_EQ(Doc().ui().NameBox->text(), QStringLiteral("Apple pie crumble"));
        EXPECT_EQ(Doc().docid(), applePie);
    }
    // Read once the writer has stopped: a writer waiting for the window's
    // read keeps new readers out meanwhile.
    QString StoredName()
    {
        if (writer)
            writer->Stop();
        return TestSupport::SqliteCli(sample, QStringLiteral("SELECT Name FROM Documents WHERE ID = %1").arg(applePie));
    }
    QString Held() const { return MyDatabase::HeldRefusal(sample); }
    // The save's question while the file is held: which document, which
    // file and the hold.
    void ExpectAskedToRetry(size_t at)
    {
        ASSERT_GT(messages.Messages().size(), at);
        const ScriptedMessages::Shown& asked = messages.Messages()[at];
        EXPECT_EQ(TestSupport::Unwrapped(asked.mainInstruction).simplified(),
                  QStringLiteral("The changes to Apple pie crumble cannot be saved now."));
        EXPECT_TRUE(TestSupport::Unwrapped(asked.explanation).simplified().startsWith(Held()))
            << asked.explanation.toStdString();
        EXPECT_EQ(asked.buttons(), GlobalX::MsgStyle::RetryCancel);
    }
    void Key(Qt::Key key)
    {
        window->activateWindow();
        QTest::keyClick(window.get(), key, Qt::ControlModifier);
        QApplication::processEvents();
    }
    void ExpectNothingCorruptOrFatal()
    {
        EXPECT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
        EXPECT_EQ(WER::CrashLogPath(), QString());
        for (const ScriptedMessages::Shown& shown : messages.Messages()) {
            EXPECT_FALSE(shown.text.contains(QStringLiteral("corrupt"))) << shown.text.toStdString();
            EXPECT_FALSE(shown.text.contains(QStringLiteral("close Kalorvane"))) << shown.text.toStdString();
        }
        if (writer) {
            writer->Stop();
            EXPECT_FALSE(writer->Failures().contains(QStringLiteral("disk I/O"))) << writer->Failures().toStdString();
        }
        EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    }

    std::unique_ptr<TestSupport::OtherProgram> holder;
    std::unique_ptr<TestSupport::CommittingWriter> writer;
    QByteArray held;
};

TEST_P(MainWinHeldDatabaseTest, TheCommandKeepsEveryEditAndNamesTheFileAndTheHold)
{
    const HeldCase& c = GetParam();
    const bool holding = c.other == Other::Holding;
    switch (c.command) {
    case Command::Open: {
        window.reset();
        ASSERT_NO_FATAL_FAILURE(Start(c.other));
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        ASSERT_NO_FATAL_FAILURE(Show());
        EXPECT_FALSE(window->DB()->iserror());
        EXPECT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
        ASSERT_NO_FATAL_FAILURE(Open(applePie));
        EXPECT_EQ(Doc().DocName(), QStringLiteral("Apple pie"));
        if (holding)
            EXPECT_TRUE(window->windowTitle().contains(MainWin::kInUseMark)) << window->windowTitle().toStdString();
        ASSERT_NO_FATAL_FAILURE(EndHold());
        break;
    }
    case Command::CtrlS: {
        ASSERT_NO_FATAL_FAILURE(Edit());
        ASSERT_NO_FATAL_FAILURE(Start(c.other));
        messages.Clear();
        messages.Answer(Cancel);
        Key(Qt::Key_S);
        if (holding) {
            ASSERT_NO_FATAL_FAILURE(ExpectAskedToRetry(0));
            ExpectEditKept();
            ASSERT_NO_FATAL_FAILURE(EndHold());
            Key(Qt::Key_S);
        }
        EXPECT_FALSE(Doc().Dirty());
        EXPECT_EQ(StoredName(), QStringLiteral("Apple pie crumble"));
        break;
    }
    case Command::SwitchDocument: {
        // Fruit salad asked for from the database's list, Apple pie's edit
        // unsaved: Yes to "Save Changes", then the hold's question.
        ASSERT_NO_FATAL_FAILURE(Edit());
        ASSERT_NO_FATAL_FAILURE(Start(c.other));
        messages.Clear();
        messages.Answer(Yes);
        messages.Answer(Cancel);
        window->DBView_RequestOpenDocument(fruitSalad);
        if (holding) {
            ASSERT_NO_FATAL_FAILURE(ExpectAskedToRetry(1));
            ExpectEditKept();
            // Retry while it is still held asks again; once the hold has
            // ended, the save goes through and the switch goes on.
            messages.Clear();
            messages.Answer(Yes);
            messages.Answer(Retry);
            messages.Answer(Cancel);
            window->DBView_RequestOpenDocument(fruitSalad);
            ASSERT_NO_FATAL_FAILURE(ExpectAskedToRetry(2));
            ExpectEditKept();
            ASSERT_NO_FATAL_FAILURE(EndHold());
            messages.Clear();
            messages.Answer(Yes);
            window->DBView_RequestOpenDocument(fruitSalad);
        }
        EXPECT_EQ(Doc().docid(), fruitSalad);
        EXPECT_EQ(StoredName(), QStringLiteral("Apple pie crumble"));
        break;
    }
    case Command::Quit: {
        ASSERT_NO_FATAL_FAILURE(Edit());
        ASSERT_NO_FATAL_FAILURE(Start(c.other));
        messages.Clear();
        messages.Answer(Yes);
        messages.Answer(Cancel);
        Key(Qt::Key_Q);
        if (holding) {
            ASSERT_NO_FATAL_FAILURE(ExpectAskedToRetry(1));
            ExpectEditKept();
            ASSERT_NO_FATAL_FAILURE(EndHold());
            messages.Clear();
            messages.Answer(Yes);
            Key(Qt::Key_Q);
        }
        EXPECT_TRUE(window->IsUnloaded());
        EXPECT_EQ(StoredName(), QStringLiteral("Apple pie crumble"));
        break;
    }
    case Command::Compact: {
        ASSERT_NO_FATAL_FAILURE(Start(c.other));
        messages.Clear();
        messages.Answer(No);
        window->Command(QStringLiteral("ToolsCompactDatabase"))->trigger();
        ASSERT_GE(messages.Count(), 1);
        const QString refusal =
            TestSupport::Unwrapped(DBClass::RefusalMessage(QStringLiteral("Compacting the database"), Held()))
                .simplified();
        const QString told = TestSupport::Unwrapped(messages.Messages()[0].text).simplified();
        // A writer that waits for the window's read holds the file as long:
        // then the compaction is refused the same way, else asked for.
        if (holding)
            EXPECT_EQ(told, refusal);
        else
            EXPECT_TRUE(told == refusal || messages.PendingAnswers() == 0) << told.toStdString();
        EXPECT_FALSE(window->DB()->iserror());
        ASSERT_NO_FATAL_FAILURE(EndHold());
        break;
    }
    case Command::XmlPublisher: {
        ASSERT_NO_FATAL_FAILURE(Start(c.other));
        messages.Clear();
        window->Command(QStringLiteral("XMLPublisherCmd"))->trigger();
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text).simplified(),
                  TestSupport::Unwrapped(DBClass::RefusalMessage(QStringLiteral("Publishing documents as XML"), Held()))
                      .simplified());
        ASSERT_NO_FATAL_FAILURE(EndHold());
        break;
    }
    }
    ExpectNothingCorruptOrFatal();
}

INSTANTIATE_TEST_SUITE_P(
    CommandsBesideAnotherProgram, MainWinHeldDatabaseTest,
    ::testing::Values(HeldCase{"OpenWhileHeld", Command::Open, Other::Holding},
                      HeldCase{"OpenWhileWritten", Command::Open, Other::Writing},
                      HeldCase{"CtrlSWhileHeld", Command::CtrlS, Other::Holding},
                      HeldCase{"SwitchWithYesWhileHeld", Command::SwitchDocument, Other::Holding},
                      HeldCase{"QuitWithYesWhileHeld", Command::Quit, Other::Holding},
                      HeldCase{"CompactWhileHeld", Command::Compact, Other::Holding},
                      HeldCase{"XmlPublisherWhileHeld", Command::XmlPublisher, Other::Holding}),
    [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

// Forty opens of the sample beside a program committing every 3 ms: each
// opens, none is told the file is corrupt, and the other program meets no
// error.
TEST_F(MainWinHeldDatabaseTest, FortyOpensBesideAWriterAreNeverCorrupt)
{
    window.reset();
    ASSERT_NO_FATAL_FAILURE(Start(Other::Writing));
    int opened = 0;
    for (int i = 0; i < 40; ++i) {
        DBClass db;
        if (db.OpenDB2(sample))
            ++opened;
        db.CloseDB();
    }
    EXPECT_EQ(opened, 40);
    EXPECT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
    ExpectNothingCorruptOrFatal();
}

}  // namespace MainWinHeldDatabaseTests
