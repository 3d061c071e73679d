/*
 * Drives the handler's success() the way a database call does: an engine error is put in place as
 * the captured one, success() is called, and false tells the caller to try again. A scripted
 * message box gives the answers, and a fake clock records the waits and moves on with them, so
 * seconds of retrying take no real time. The tests cover four outcomes: a quiet wait, a question,
 * an error handed back to the caller, and the end of the program under the caller's tag. The last
 * test runs a real statement against a file that a second connection has locked.
 */
#include "db/DAOErrHandler.h"

#include "AccessTestSupport.h"
#include "core/ConsoleMessages.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "db/DaoErrors.h"
#include "db/MyRecordset.h"
#include "support/FakeClock.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

namespace {

using GlobalX::MsgResult::Cancel;
using GlobalX::MsgResult::No;
using GlobalX::MsgResult::Retry;
using GlobalX::MsgResult::Yes;

// The box breaks this longer text into lines, so tests pass the shown text through Flat before
// comparing. The shorter kDisk is compared as it stands.
const QString kLocked = QStringLiteral("The Kalorvane database appears to be locked by another user.");
const QString kDisk = QStringLiteral("A disk or network error has occurred.");

// A message as written, before the box wrapped it.
std::string Flat(const QString& text) { return QString(text).replace(QLatin1Char('\r'), QLatin1Char(' ')).toStdString(); }

class DAOErrHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override { TestSupport::ResetRuntime(); }

    // Stands in for a database call that has just ended: success() reads the captured error, and
    // number 0 means that the call went through.
    static void Captured(int number) { DebugMod::SetCapturedError(number, QStringLiteral("engine says"), DaoErr::SourceDatabase); }

    TestSupport::FakeClock clock;
    ScriptedMessages messages;
    DAOErrHandler handler;
};

// The captured error decides alone: with 0 there is neither a wait nor a question.
TEST_F(DAOErrHandlerTest, SuccessAnswersTrueAndShowsNothing)
{
    Captured(0);
    EXPECT_TRUE(handler.success(QStringLiteral("T1")));
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_TRUE(clock.sleeps.empty());
}

TEST_F(DAOErrHandlerTest, FileInUseFor49SecondsIsRetriedSilentlyEvery200ms)
{
    const double start = clock.Now();
    int attempts = 0;
    bool done = false;
    while (!done) {
        ++attempts;
        // The time moves only by the handler's own waits. Attempts at 0.0, 0.2 and so on up to 4.8
        // seconds fail, which makes 25, and the one at 5.0 succeeds.
        Captured(clock.Now() - start < 4.9 ? DaoErr::FileInUse : 0);
        done = handler.success(QStringLiteral("T2"));
    }
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(attempts, 26) << "25 waits of 200 ms, then the attempt that succeeds";
    for (int32_t ms : clock.sleeps)
        EXPECT_EQ(ms, 200);
}

TEST_F(DAOErrHandlerTest, FileInUseFrom5SecondsAsksAndRetryGivesAnotherQuietSpell)
{
    messages.Answer(Retry);
    messages.Answer(Retry);
    const double start = clock.Now();
    std::vector<double> askedAt;
    // Each question comes on the 26th failure of its spell, after 25 waits, so two questions need
    // 52 calls; the limit of 60 ends the loop if they never come.
    for (int i = 0; i < 60 && messages.Count() < 2; ++i) {
        const int before = messages.Count();
        Captured(DaoErr::FileInUse);
        EXPECT_FALSE(handler.success(QStringLiteral("T3")));
        // A higher message count means that this very call asked. The question itself takes no
        // time on the fake clock, so the moment noted is the one at which it was shown.
        if (messages.Count() > before)
            askedAt.push_back(clock.Now() - start);
    }
    ASSERT_EQ(messages.Count(), 2);
    EXPECT_EQ(Flat(messages.Messages()[0].mainInstruction), kLocked.toStdString());
    EXPECT_EQ(messages.Messages()[0].explanation.simplified(),
              QStringLiteral("engine says. Fix problem then click Retry. Click Cancel to give up this change: nothing "
                             "of it is written, and the program stays open."))
        << "the engine's text names the file";
    EXPECT_EQ(messages.Messages()[0].buttons(), GlobalX::MsgStyle::RetryCancel);
    EXPECT_EQ(Flat(messages.Messages()[1].mainInstruction), kLocked.toStdString());
    ASSERT_EQ(askedAt.size(), 2u);
    EXPECT_NEAR(askedAt[0], 5.0, 0.001) << "asked on the first failure at 5 seconds";
    EXPECT_NEAR(askedAt[1], 10.0, 0.001) << "Retry gave five more quiet seconds";
    // One more failure after the second Retry must add exactly one wait and no message, which
    // shows that the quiet spell starts afresh each time.
    const size_t sleeps = clock.sleeps.size();
    Captured(DaoErr::FileInUse);
    EXPECT_FALSE(handler.success(QStringLiteral("T3")));
    EXPECT_EQ(messages.Count(), 2) << "quiet again after Retry";
    EXPECT_EQ(clock.sleeps.size(), sleeps + 1);
}

// Cancel to a locked file gives the change up: the engine's error goes back
// to the caller (whose save rolls back), nothing asks to close the program
// and no report is written.
TEST_F(DAOErrHandlerTest, LockedFileCancelledGoesBackToTheCallerAndTheProgramStays)
{
    messages.Answer(Cancel);
    int raised = 0;
    QString description;
    try {
        // The quiet retries run first, so the one scripted Cancel is used at about the 26th call,
        // and the error thrown there leaves the loop.
        for (int i = 0; i < 60; ++i) {
            Captured(DaoErr::FileInUse);
            handler.success(QStringLiteral("T6"));
        }
    } catch (const KvError& error) {
        raised = error.Number();
        description = error.Description();
    }
    EXPECT_EQ(raised, DaoErr::FileInUse);
    EXPECT_EQ(description, QStringLiteral("engine says"));
    EXPECT_EQ(messages.Count(), 1) << "no close question";
    EXPECT_FALSE(WER::Terminating());
    EXPECT_EQ(WER::Signature(), QString());
}

// A disk error gets a second question after Cancel, unlike a locked file, and only Yes to it ends
// the program. The end arrives here as the exception ProcessEnded.
TEST_F(DAOErrHandlerTest, CancelConfirmedEndsTheProgramWithTheCallersTag)
{
    TestSupport::RecordingLauncher launcher;
    messages.Answer(Cancel);
    messages.Answer(Yes);
    Captured(DaoErr::DiskOrNetwork);
    EXPECT_THROW(handler.success(QStringLiteral("DM7268123")), TestSupport::ProcessEnded);
    EXPECT_EQ(messages.Messages()[0].mainInstruction, kDisk);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("F-DM7268123")));
    // The marker history keeps the engine's number and text, so the report tells which error led
    // to the end.
    EXPECT_TRUE(DebugMod::MarkerHistoryText().contains(QStringLiteral("3043 [engine says-1]")));
}

TEST_F(DAOErrHandlerTest, DiskErrorCancelledThenNoAsksAgainAtOnce)
{
    // The first call uses up Cancel and the No that follows it, then returns false. The second
    // call asks the disk question again and gets Retry: three messages in two calls.
    messages.Answer(Cancel);
    messages.Answer(No);
    messages.Answer(Retry);
    Captured(DaoErr::DiskOrNetwork);
    EXPECT_FALSE(handler.success(QStringLiteral("T4")));
    Captured(DaoErr::DiskOrNetwork);
    EXPECT_FALSE(handler.success(QStringLiteral("T4")));
    EXPECT_EQ(messages.Count(), 3);
    EXPECT_EQ(messages.Messages()[2].mainInstruction, kDisk);
    // A disk error has no quiet spell: it is asked about on the first failure, without a wait.
    EXPECT_TRUE(clock.sleeps.empty());
}

// A batch run answers every question itself: Cancel to Retry, and "No"
// would have kept it asking for ever. A disk that stays full or a table that
// stays missing end the run under the caller's tag, and the console tells
// the question asked.
TEST_F(DAOErrHandlerTest, WithNobodyToAnswerCancelEndsTheRunInsteadOfAskingForEver)
{
    for (const int number : {DaoErr::DiskOrNetwork, DaoErr::NoSuchTable}) {
        SCOPED_TRACE(number);
        // The first number ends in a fatal report, so its signature must be gone before the second
        // number is checked.
        TestSupport::ResetRuntime();
        TestSupport::RecordingLauncher launcher;
        std::FILE* console = std::tmpfile();
        ASSERT_NE(console, nullptr);
        {
            // While this scope lasts, questions go to the given stream and not to the scripted
            // box, which is why the message count is still 0 at the end.
            const ConsoleMessagesScope unattended(console);
            DAOErrHandler batch;
            int attempts = 0;
            // The limit of 1000 turns an endless retry into a failed check instead of a test that
            // hangs.
            EXPECT_THROW(
                while (attempts < 1000) {
                    ++attempts;
                    Captured(number);
                    batch.success(QStringLiteral("DM7268123"));
                },
                TestSupport::ProcessEnded);
            EXPECT_LT(attempts, 1000);
        }
        EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("F-DM7268123")));
        // The stream was written to and is read next, so it has to be repositioned in between.
        std::rewind(console);
        char text[512] = {};
        const size_t read = std::fread(text, 1, sizeof text - 1, console);
        std::fclose(console);
        const QString told = QString::fromLocal8Bit(text, static_cast<qsizetype>(read)).simplified();
        // For a missing table the handler shows the same words as for a disk error.
        EXPECT_TRUE(told.contains(number == DaoErr::FileInUse ? kLocked : kDisk)) << told.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("Are you sure"))) << told.toStdString();
    }
    EXPECT_EQ(messages.Count(), 0);
}

// A file that stays locked in a batch run, past the quiet retries, goes back
// to the run as the engine's error: nobody is there to free it, and the run
// says the database is in use instead of ending on a fatal report.
TEST_F(DAOErrHandlerTest, WithNobodyToAnswerALockedFileGoesBackToTheRunAfterTheQuietRetries)
{
    TestSupport::ResetRuntime();
    TestSupport::RecordingLauncher launcher;
    std::FILE* console = std::tmpfile();
    ASSERT_NE(console, nullptr);
    int attempts = 0;
    int raised = 0;
    {
        const ConsoleMessagesScope unattended(console);
        DAOErrHandler batch;
        // The error must leave success() as a KvError; a ProcessEnded would not be caught here and
        // would fail the test.
        try {
            while (attempts < 1000) {
                ++attempts;
                Captured(DaoErr::FileInUse);
                batch.success(QStringLiteral("DM7268124"));
            }
        } catch (const KvError& error) {
            raised = error.Number();
        }
    }
    EXPECT_EQ(raised, DaoErr::FileInUse);
    EXPECT_GT(attempts, 1) << "the quiet retries come first";
    EXPECT_LT(attempts, 1000);
    EXPECT_FALSE(WER::Terminating());
    EXPECT_EQ(WER::Signature(), QString());
    std::rewind(console);
    char text[512] = {};
    const size_t read = std::fread(text, 1, sizeof text - 1, console);
    std::fclose(console);
    // Unlike the disk error above, the lock leaves the console empty: the error goes back without
    // any question being printed.
    EXPECT_EQ(QString::fromLocal8Bit(text, static_cast<qsizetype>(read)).trimmed(), QString()) << "nothing asked";
    EXPECT_EQ(messages.Count(), 0);
}

// An error that waiting or the user can't cure is neither retried nor asked about: the first call
// ends the program.
TEST_F(DAOErrHandlerTest, UnexpectedErrorIsFatalWithTheCallersTag)
{
    TestSupport::RecordingLauncher launcher;
    Captured(DaoErr::DuplicateKey);
    EXPECT_THROW(handler.success(QStringLiteral("DM7268123")), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("F-DM7268123")));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(DAOErrHandlerTest, UnderTheIdeTheCallerNeverRepeats)
{
    SwitchSet switches;
    switches.ide = true;
    SwitchFlags::Set(switches);
    Captured(DaoErr::FileInUse);
    // True normally means success. Here it only stops the caller's loop, although the file is
    // still in use.
    EXPECT_TRUE(handler.success(QStringLiteral("T5")));
    EXPECT_EQ(clock.sleeps.size(), 1u) << "it still waits";
}

// A second connection of "another program" holds the file while the
// clock runs; the action query waits quietly and goes through.
TEST_F(DAOErrHandlerTest, LockedFileWaitsQuietlyUntilReleased)
{
    QString path;
    auto db = AccessTest::NewDatabase(&path);
    db->Execute(QStringLiteral("CREATE TABLE T (A LONG)"));
    db->CloseDB();
    db = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    // An exclusive transaction keeps the other connection's insert out until it is committed.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const double start = clock.Now();
    // Everything runs on one thread, so the lock can only be released from inside a wait. The 24th
    // wait of 200 ms brings the clock to 4.8 seconds, just short of the 5 at which a question
    // would come.
    clock.onSleep = [&] {
        if (clock.Now() - start >= 4.8 && other) {
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(other);
            // Clearing the pointer keeps a later wait from committing on a closed connection.
            other = nullptr;
        }
    };
    db->Execute(QStringLiteral("INSERT INTO T (A) VALUES (1)"));
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(clock.sleeps.size(), 24u);
    // A separate connection reads the row, so the insert did reach the file, and only once despite
    // the repeated attempts.
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT count(*) FROM T")), QStringLiteral("1"));
}

}  // namespace
