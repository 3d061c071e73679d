// Messages and transactions: while a transaction of ours is open every other
// user of the file waits, so nothing is shown until it has ended, and what a
// message says of the file is already true when it shows.

#include "AccessTestSupport.h"
#include "core/DeferredMessages.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "db/DAOWorkspace.h"
#include "db/DaoErrors.h"
#include "db/MyDatabase.h"
#include "support/FakeClock.h"
#include "support/ModalWindows.h"
#include "support/OtherProgram.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using AccessTest::ErrorOf;
using AccessTest::RawValue;

class TransactionMessagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        db = AccessTest::NewDatabase(&path);
        db->Execute(QStringLiteral("CREATE TABLE Foods (ID LONG PRIMARY KEY, Name TEXT(50))"));
        db->Execute(QStringLiteral("INSERT INTO Foods VALUES (1, 'apple')"));
    }
    void TearDown() override
    {
        while (DAOWorkspace::Depth() > 0)
            DAOWorkspace::RollbackLevel();
        if (db && !closed)
            db->CloseDB();
        TestSupport::ResetRuntime();
    }

    QString Names() const { return RawValue(path, QStringLiteral("SELECT group_concat(Name, '|') FROM Foods")); }

    QString path;
    std::shared_ptr<MyDatabase> db;
    bool closed = false;
};

// Each way a transaction ends, with the message shown inside it: the box
// waits for the end and the file then holds what it says.
TEST_F(TransactionMessagesTest, AMessageShownInsideATransactionShowsOnceItHasEnded)
{
    struct Case {
        const char* name;
        const char* message;
        std::function<void(MyDatabase&)> end;
        const char* namesAfter;
    };
    const Case cases[] = {
        {"rolled back", "The document pear could not be saved. The database is unchanged.",
         [](MyDatabase& d) { d.Rollback(); }, "apple"},
        {"committed", "The document pear was saved.", [](MyDatabase& d) { d.CommitTrans(); }, "apple|pear"},
        {"closed with the database", "The document pear could not be saved. The database is unchanged.",
         [this](MyDatabase& d) {
             d.CloseDB();
             closed = true;
         },
         "apple"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (closed)
            db = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
        closed = false;
        ScriptedMessages messages;
        db->BeginTrans();
        db->Execute(QStringLiteral("INSERT INTO Foods VALUES (2, 'pear')"));
        GlobalX::ShowError(QString::fromLatin1(c.message));
        EXPECT_EQ(messages.Count(), 0) << "nothing shows while the transaction is open";
        EXPECT_EQ(DeferredMessages::HeldCount(), 1);
        c.end(*db);
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), QString::fromLatin1(c.message));
        EXPECT_EQ(DeferredMessages::HeldCount(), 0);
        EXPECT_EQ(Names(), QString::fromLatin1(c.namesAfter));
        if (!closed)
            db->Execute(QStringLiteral("DELETE FROM Foods WHERE ID = 2"));
    }
}

// An inner level's end is still inside the outer one: the messages of both
// wait for the outermost end and show in the order they came.
TEST_F(TransactionMessagesTest, MessagesOfNestedLevelsShowInTheirOrderAfterTheOutermostEnd)
{
    ScriptedMessages messages;
    db->BeginTrans();
    GlobalX::ShowInfo(QStringLiteral("first"));
    db->BeginTrans();
    db->Execute(QStringLiteral("INSERT INTO Foods VALUES (2, 'pear')"));
    GlobalX::ShowWarning(QStringLiteral("second"));
    db->Rollback();
    EXPECT_EQ(messages.Count(), 0);
    db->Execute(QStringLiteral("INSERT INTO Foods VALUES (3, 'plum')"));
    db->CommitTrans();
    ASSERT_EQ(messages.Count(), 2);
    EXPECT_EQ(messages.Messages()[0].text, QStringLiteral("first."));
    EXPECT_EQ(messages.Messages()[1].text, QStringLiteral("second."));
    EXPECT_EQ(messages.Messages()[1].icon(), GlobalX::MsgStyle::Exclamation);
    EXPECT_EQ(Names(), QStringLiteral("apple|plum"));
}

// Outside a transaction a message shows at once, as it always did.
TEST_F(TransactionMessagesTest, AMessageOutsideATransactionShowsAtOnce)
{
    ScriptedMessages messages;
    GlobalX::ShowError(QStringLiteral("Folder does not exist: /nowhere"));
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_EQ(DeferredMessages::HeldCount(), 0);
}

// The program's own box, as a window test without scripted answers meets
// it: a question asked inside a transaction reaches the test programs'
// watch (which fails the test), a message that asks nothing waits for the
// rollback and is no case for the watch.
int g_watched = 0;

TEST_F(TransactionMessagesTest, TheProgramsOwnBoxTellsTheWatchOfAQuestionInsideATransaction)
{
    g_watched = 0;
    const auto harness = MessageService::SetInsideTransactionWatch([](const MessageRequest&) { ++g_watched; });
    db->BeginTrans();
    db->Execute(QStringLiteral("INSERT INTO Foods VALUES (2, 'pear')"));
    TestSupport::WhenShown<QMessageBox>([](QMessageBox& box) {
        QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton);
    });
    EXPECT_FALSE(GlobalX::AskQuestion(QStringLiteral("Keep the pear?")));
    EXPECT_EQ(g_watched, 1);

    GlobalX::ShowError(QStringLiteral("The pear could not be kept. The database is unchanged."));
    QString shownText;
    QString namesWhenShown;
    TestSupport::WhenShown<QMessageBox>([&](QMessageBox& box) {
        shownText = box.text();
        namesWhenShown = Names();
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
    });
    db->Rollback();
    MessageService::SetInsideTransactionWatch(harness);
    EXPECT_EQ(TestSupport::Unwrapped(shownText), QStringLiteral("The pear could not be kept. The database is unchanged."));
    EXPECT_EQ(namesWhenShown, QStringLiteral("apple"));
    EXPECT_EQ(g_watched, 1);
}

// Answers the locked file's question and notes whether the other file was
// free while it was asked.
class FreeWhileAsked : public ScriptedMessages {
public:
    explicit FreeWhileAsked(QString otherFile) : m_otherFile(std::move(otherFile)) {}
    int Show(const MessageRequest& request) override
    {
        otherFileFreeWhenAsked = !DAODBEngine::IsFileInUse(m_otherFile);
        return ScriptedMessages::Show(request);
    }
    bool otherFileFreeWhenAsked = false;

private:
    QString m_otherFile;
};

// A transaction that cannot start because another program holds one of the
// files asks to retry with nothing held: the files whose lock it already had
// are free while the user reads the question, and Cancel leaves no level
// open and every file as it was.
TEST_F(TransactionMessagesTest, ATransactionThatCannotStartHoldsNothingWhileItAsks)
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        GTEST_SKIP() << "the sqlite3 program is not installed";
    QString heldPath;
    auto held = AccessTest::NewDatabase(&heldPath);
    held->Execute(QStringLiteral("CREATE TABLE T (ID LONG)"));
    TestSupport::OtherProgram other(heldPath);
    ASSERT_TRUE(other.Started());
    ASSERT_TRUE(other.Hold());

    TestSupport::FakeClock clock;
    FreeWhileAsked messages(path);
    messages.Answer(GlobalX::MsgResult::Cancel);
    EXPECT_EQ(ErrorOf([&] { db->BeginTrans(); }), DaoErr::FileInUse);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text)
                    .startsWith(QStringLiteral("The Kalorvane database appears to be locked by another user.")));
    EXPECT_TRUE(messages.otherFileFreeWhenAsked) << "the file this program had begun on was let go first";
    EXPECT_EQ(DAOWorkspace::Depth(), 0);
    // The caller's rollback after the failed start has nothing to end.
    EXPECT_EQ(ErrorOf([&] { db->Rollback(); }), 0);

    // Once the other program lets go the next transaction starts and writes.
    ASSERT_TRUE(other.Release());
    db->BeginTrans();
    db->Execute(QStringLiteral("INSERT INTO Foods VALUES (2, 'pear')"));
    db->CommitTrans();
    EXPECT_EQ(Names(), QStringLiteral("apple|pear"));
    held->CloseDB();
}

}  // namespace
