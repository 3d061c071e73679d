/*
 * Checks how an error is trapped, copied, raised again and written as a code text. An error thrown
 * inside Err::Trap stays behind as the current error of the calling thread, and a KvErrObj built
 * afterwards copies it, so the failing call has to come first. The copy then supplies the number
 * and source, the location text that Raise sends on, and the two forms of the code. The crash log
 * test follows a raised error through WER::ReportError to the file. Because the current error
 * outlives the call that met it, the fixture resets the runtime on both sides of a test.
 */
#include "core/DebugMod.h"
#include "core/KvErrObj.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "support/QStringPrinting.h"
#include "support/RecordingLauncher.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

#include <thread>

namespace {

// Trap swallows the exception, so the caller carries on at its next line with the error merely
// recorded.
void FailInLine(int number, const char* source, const char* description)
{
    Err::Trap([&] { throw KvError(number, QString::fromLatin1(source), QString::fromLatin1(description)); });
}

KvErrObj ErrorWithNumber(int number)
{
    // Has to run before the return line, since the constructor there is what picks up the recorded
    // error.
    FailInLine(number, "DAO.Database", "Could not open");
    return KvErrObj();
}

}  // namespace

class KvErrObjTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override { TestSupport::ResetRuntime(); }
};

TEST_F(KvErrObjTest, CreatingCapturesTheCurrentError)
{
    FailInLine(3021, "DAO.Recordset", "No current record.");
    const KvErrObj error;
    EXPECT_EQ(error.Number(), 3021);
    EXPECT_EQ(error.Source(), QStringLiteral("DAO.Recordset"));
    EXPECT_EQ(error.Description(), QStringLiteral("No current record."));
    EXPECT_EQ(DebugMod::StackDepth(), 0);  // every traced operation left the stack as it found it
}

TEST_F(KvErrObjTest, CapturesTheErrorInFlightInsideAHandler)
{
    try {
        // Thrown without Trap, so after the reset nothing is recorded and 3265 can only come from
        // the exception being handled.
        throw KvError(3265, QStringLiteral("DAO.Fields"), QStringLiteral("Item not found"));
    } catch (...) {
        const KvErrObj error;
        EXPECT_EQ(error.Number(), 3265);
    }
}

TEST_F(KvErrObjTest, RaiseCarriesTheLocationNotTheStoredDescription)
{
    FailInLine(3021, "DAO.Recordset", "No current record.");
    const KvErrObj error;
    try {
        error.Raise(QStringLiteral("ABC"));
    } catch (const KvError& e) {
        EXPECT_EQ(e.Number(), 3021);
        EXPECT_EQ(e.Source(), QStringLiteral("DAO.Recordset"));
        // Number and source pass through unchanged, but "No current record." is replaced by the
        // location and the number: ABC and 3021 give "L=ABC E=3021".
        EXPECT_EQ(e.Description(), QStringLiteral("L=ABC E=3021"));
        return;
    }
    FAIL() << "Raise returned";
}

TEST_F(KvErrObjTest, ClearForgetsTheCurrentErrorButNotTheCopy)
{
    KvErrObj error = ErrorWithNumber(3024);
    error.Clear();
    EXPECT_EQ(Err::Current().number, 0);
    EXPECT_EQ(error.Number(), 3024);
    // Capture reads the current error afresh; after Clear there is none, so 3024 gives way to 0.
    error.Capture();
    EXPECT_EQ(error.Number(), 0);
}

// A worker thread (the USDA import's reader) that meets an error while the
// window's handlers run on the main thread: each thread's trapped calls see
// their own error only, and a handler that cleared its error and trapped a
// call that succeeded finds no error it did not meet.
TEST_F(KvErrObjTest, AnErrorMetOnAnotherThreadIsNotThisThreadsCurrentError)
{
    FailInLine(3021, "DAO.Recordset", "No current record.");
    Err::Info seenByTheWorker;
    Err::Info leftByTheWorker;
    std::thread worker([&] {
        // Read before the worker fails itself: 0 here, while the main thread holds 3021, shows
        // that a new thread starts without an error.
        seenByTheWorker = Err::Current();
        FailInLine(75, "Sr28", "NUT_DATA.txt is empty: the release is not whole.");
        leftByTheWorker = Err::Current();
    });
    // The join has to precede the checks, as the worker writes both Info variables without a lock.
    worker.join();
    EXPECT_EQ(seenByTheWorker.number, 0);
    EXPECT_EQ(leftByTheWorker.number, 75);
    EXPECT_EQ(Err::Current().number, 3021);
    EXPECT_EQ(Err::Current().description, QStringLiteral("No current record."));

    Err::Clear();
    std::thread raising([] { FailInLine(75, "Sr28", "NUT_DATA.txt is empty: the release is not whole."); });
    raising.join();
    // Trap returns true for a call that throws nothing. Were the record shared between threads,
    // the 75 of the joined thread would still show in the next line.
    EXPECT_TRUE(Err::Trap([] {}));
    EXPECT_EQ(Err::Current().number, 0);
}

TEST_F(KvErrObjTest, CodeTexts)
{
    struct Case {
        const char* name;
        int number;
        const char* area;
        const char* place;
        const char* errCode;
        const char* fullCode;
    };
    // The area is cut to four characters, DBClass to DBCl. ErrCode shortens itself to the bare
    // number when both arguments are empty and drops the dot of a missing place, while
    // FullErrorCode keeps both dots. Numbers strictly between -2147221504 and -2147155968 are
    // written as x and their distance from the lower end: -2147221503 gives x1 and -2147155969
    // gives x65535. Both ends stay plain numbers.
    const Case cases[] = {
        {"area and place", 3024, "DBClass", "Open", "7.0.3016.DBCl.Open:3024", "7.0.3016.DBCl.Open:3024"},
        {"no arguments: number alone", 3024, "", "", "3024", "7.0.3016..:3024"},
        {"area only", 3024, "DBClass", "", "7.0.3016.DBCl:3024", "7.0.3016.DBCl.:3024"},
        {"place only", 3024, "", "Open", "7.0.3016..Open:3024", "7.0.3016..Open:3024"},
        {"first application error", -2147221503, "DBClass", "Open", "7.0.3016.DBCl.Open:x1",
         "7.0.3016.DBCl.Open:x1"},
        {"last application error", -2147155969, "", "", "x65535", "7.0.3016..:x65535"},
        {"range base itself", -2147221504, "", "", "-2147221504", "7.0.3016..:-2147221504"},
        {"range end itself", -2147155968, "", "", "-2147155968", "7.0.3016..:-2147155968"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KvErrObj error = ErrorWithNumber(c.number);
        const QString area = QString::fromLatin1(c.area);
        const QString place = QString::fromLatin1(c.place);
        EXPECT_EQ(error.ErrCode(area, place), QString::fromLatin1(c.errCode));
        EXPECT_EQ(error.FullErrorCode(area, place), QString::fromLatin1(c.fullCode));
    }
}

TEST_F(KvErrObjTest, RaisedErrorShowsItsLocationInTheCrashLog)
{
    TestSupport::RecordingLauncher launcher;
    try {
        try {
            FailInLine(3163, "DAO.Field", "The field is too small");
            KvErrObj().Raise(QStringLiteral("DBH12 Description"));
        } catch (...) {
            // Called inside the handler, while the error thrown by Raise is still in flight. The
            // end of the process reaches the test as a ProcessEnded exception, which lets it go on
            // and read the log.
            WER::ReportError(QStringLiteral("DBHelpers"), QStringLiteral("SetField"));
        }
        FAIL() << "the error was not fatal";
    } catch (const TestSupport::ProcessEnded& end) {
        EXPECT_EQ(end.code, 3263);
    }
    QFile log(WER::CrashLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Description: L=DBH12 Description E=3163")));
}
