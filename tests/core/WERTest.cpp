#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

using TestSupport::ProcessEnded;

namespace {

// Raises the error inside a routine and reports it as its handler would;
// returns the code the process would have ended with, or -1 if it goes on.
int FailIn(const QString& module, const QString& routine, int number, const QString& source, int mask = 0)
{
    try {
        try {
            throw KvError(number, source, QStringLiteral("Could not find file"));
        } catch (...) {
            WER::ReportError(module, routine, mask);
        }
    } catch (const ProcessEnded& end) {
        return end.code;
    }
    return -1;
}

QStringList ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
}

}  // namespace

class WERTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override { TestSupport::ResetRuntime(); }
    TestSupport::RecordingLauncher launcher;

    // The error was told in one message with this text, and the program
    // goes on: no end, no report, no report program started.
    void ExpectToldAndGoingOn(const ScriptedMessages& messages, const std::string& told)
    {
        EXPECT_FALSE(WER::Terminating());
        EXPECT_FALSE(DebugMod::TraceSuspended());
        EXPECT_TRUE(launcher.started.isEmpty());
        EXPECT_EQ(WER::CrashLogPath(), QString());
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text).simplified().toStdString(), told);
    }
};

TEST_F(WERTest, FatalErrorSignatureCrashLogAndReportProgram)
{
    DebugMod::EnterProc(500);
    DebugMod::MarkLine(4527);
    EXPECT_EQ(FailIn(QStringLiteral("DBClass"), QStringLiteral("OpenDB2"), 3024, QStringLiteral("DAO.Database")), 3124);
    EXPECT_EQ(WER::Signature(), QStringLiteral("KALORVANE7~0~3016-SP0-R-DAO.DATABASE-F-DBClass.OpenDB2-E3024-T4527"));
    EXPECT_TRUE(WER::Terminating());

    const QString log = WER::CrashLogPath();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(QFileInfo(log).fileName().startsWith(QStringLiteral("kalorv")));
    EXPECT_TRUE(log.endsWith(QStringLiteral(".LOG")));
    const QStringList lines = ReadLines(log);
    ASSERT_EQ(lines.size(), 517);  // the last line end leaves an empty tail
    EXPECT_EQ(lines[0], QStringLiteral("Application: kalorvane"));
    EXPECT_EQ(lines[1], QStringLiteral("Version: 7.0.3016"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Report ID: ")));
    const int reportId = lines[2].mid(11).toInt();
    EXPECT_TRUE(reportId >= 0 && reportId <= 10000);
    EXPECT_EQ(lines[3], QStringLiteral("Signature: ") + WER::Signature());
    EXPECT_EQ(lines[4], QStringLiteral("Description: Could not find file"));
    EXPECT_EQ(lines[5], QStringLiteral("InstanceId: "));
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("Date Created: ")));
    EXPECT_EQ(lines[7], QString());
    EXPECT_EQ(lines[8], QString(69, QLatin1Char('*')));
    EXPECT_EQ(lines[9], QStringLiteral("500  / "));
    EXPECT_EQ(lines[10], QString(69, QLatin1Char('*')));
    // 501 marker lines and one more line end, then the closing rule.
    EXPECT_EQ(lines[11 + 501], QString());
    EXPECT_EQ(lines[11 + 502], QString(69, QLatin1Char('*')));
    EXPECT_EQ(lines[11 + 503], QString());
    EXPECT_EQ(lines[11 + 504], QStringLiteral("<>"));

    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_TRUE(launcher.started[0].program.endsWith(QStringLiteral("/reporterror")));
    EXPECT_EQ(launcher.started[0].arguments, QStringList({log, WER::Signature()}));
    EXPECT_TRUE(launcher.opened.isEmpty());

    QSettings store(QSettings::IniFormat, QSettings::UserScope, ExecutableName(), ExecutableName());
    EXPECT_EQ(store.value(QStringLiteral("WER/LastErrorReport")).toString(), log);
}

TEST_F(WERTest, ExpectedClassReturnsToTheCaller)
{
    DebugMod::MarkLine(9);
    EXPECT_EQ(FailIn(QStringLiteral("DBClass"), QStringLiteral("Open"), 3024, QStringLiteral("DAO.Database"),
                     WER::ExpectEngine),
              -1);
    EXPECT_FALSE(WER::Terminating());
    EXPECT_FALSE(DebugMod::TraceSuspended());
    EXPECT_TRUE(launcher.started.isEmpty());
    // The same error with only ordinary errors expected is fatal.
    EXPECT_EQ(FailIn(QStringLiteral("DBClass"), QStringLiteral("Open"), 3024, QStringLiteral("DAO.Database"),
                     WER::ExpectOrdinary),
              3124);
}

// A write that reaches a database that may not be written, past the
// commands' own refusals, is told to the user as a change not saved: the
// program goes on, and no report is written. The same number from the
// program's own code (not the engine's) is a fault like any other.
TEST_F(WERTest, AWriteToAReadOnlyDatabaseIsToldAndTheProgramGoesOn)
{
    ScriptedMessages messages;
    EXPECT_EQ(FailIn(QStringLiteral("KVPrinter"), QStringLiteral("UpdateTimer_Timer"), WER::ReadOnlyNumber,
                     QStringLiteral("DAO.Recordset")),
              -1);
    ExpectToldAndGoingOn(messages, "A change was not saved: the database may not be written. Could not find file.");
    EXPECT_EQ(FailIn(QStringLiteral("KVPrinter"), QStringLiteral("UpdateTimer_Timer"), WER::ReadOnlyNumber,
                     QStringLiteral("Kalorvane")),
              WER::ReadOnlyNumber + 100);
}

// The engine's answer that another program holds the file (in use, or a
// table locked), met past the commands' own look for a hold, is told as a
// step not done: the program goes on, and no report is written, whether
// or not the caller expected an engine error. The same numbers from the
// program's own code are a fault like any other.
TEST_F(WERTest, AFileAnotherProgramHoldsIsToldAndTheProgramGoesOn)
{
    for (const int number : {WER::FileInUseNumber, WER::TableLockedNumber}) {
        SCOPED_TRACE(number);
        ScriptedMessages messages;
        EXPECT_EQ(FailIn(QStringLiteral("MeasuresListBox2"), QStringLiteral("RefreshTimer_Timer"), number,
                         QStringLiteral("DAO.Recordset")),
                  -1);
        ExpectToldAndGoingOn(messages,
                             "Another program was using the database at that moment, so this was not done. Try "
                             "again once it is free. Could not find file.");
    }
    EXPECT_EQ(FailIn(QStringLiteral("MeasuresListBox2"), QStringLiteral("RefreshTimer_Timer"), WER::FileInUseNumber,
                     QStringLiteral("Kalorvane")),
              WER::FileInUseNumber + 100);
}

TEST_F(WERTest, SignatureParts)
{
    struct Case {
        const char* module;
        const char* source;
        int marker;
        const char* expected;
    };
    const Case cases[] = {
        {"Mod", "", 7, "R--F-Mod.Routine-E5-T7"},  // empty source
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", "Src", 7, "R-SRC-F-ABCDEFGHIJKLMNOPQRST.Routine-E5-T7"},
        {"Mod", "my source name is long enough", 0, "R-MY-SOURCE-NAME-IS-LO-F-Mod.Routine-E5-T"},
    };
    for (const Case& c : cases) {
        TestSupport::ResetRuntime();
        DebugMod::MarkLine(c.marker);
        FailIn(QString::fromUtf8(c.module), QStringLiteral("Routine"), 5, QString::fromUtf8(c.source));
        EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("-SP0-") + QString::fromUtf8(c.expected)))
            << qPrintable(WER::Signature());
    }
}

TEST_F(WERTest, AssertionsAndFatalErrors)
{
    WER::Assert(true, QStringLiteral("NEVER"));
    EXPECT_TRUE(WER::Signature().isEmpty());
    EXPECT_TRUE(launcher.started.isEmpty());

    try {
        WER::Assert(false, QStringLiteral("DBC9823981111"));
        FAIL();
    } catch (const ProcessEnded& end) {
        EXPECT_EQ(end.code, 99);
    }
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("-SP0-A-DBC9823981111")));
    EXPECT_TRUE(WER::AssertionFailed());

    TestSupport::ResetRuntime();
    try {
        WER::FatalError(QStringLiteral("XY1"), true);
        FAIL();
    } catch (const ProcessEnded& end) {
        EXPECT_EQ(end.code, 100);  // no error captured before
    }
    // A fatal error during another fatal report does nothing.
    const QString signature = WER::Signature();
    EXPECT_NO_THROW(WER::FatalError(QStringLiteral("SECOND"), true));
    EXPECT_EQ(WER::Signature(), signature);

    TestSupport::ResetRuntime();
    try {
        WER::FatalError(QStringLiteral("XY2"), false);  // ends the program with exit code 1
        FAIL();
    } catch (const ProcessEnded& end) {
        EXPECT_EQ(end.code, 1);
    }
}

TEST_F(WERTest, TestModeOpensTheLogAndIdeMarksTheSignature)
{
    SwitchSet s;
    s.testMode = true;
    SwitchFlags::Set(s);
    EXPECT_THROW(WER::FatalError(QStringLiteral("T1"), true), ProcessEnded);
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_EQ(launcher.opened[0], WER::CrashLogPath());

    TestSupport::ResetRuntime();
    launcher.started.clear();
    s = SwitchSet();
    s.ide = true;
    SwitchFlags::Set(s);
    // Under the development environment the program goes on after the report.
    EXPECT_EQ(FailIn(QStringLiteral("M"), QStringLiteral("R"), 5, QStringLiteral("S")), -1);
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_TRUE(launcher.started[0].arguments.at(1).endsWith(QStringLiteral("-E5-TTEST")));
    EXPECT_FALSE(WER::Terminating());
}

TEST_F(WERTest, ShortExecutableNameNamesTheWholeLog)
{
    SetExecutableName(QStringLiteral("kv"));
    EXPECT_THROW(WER::FatalError(QStringLiteral("T2"), true), ProcessEnded);
    EXPECT_TRUE(QFileInfo(WER::CrashLogPath()).fileName().startsWith(QStringLiteral("kv2")));
    EXPECT_TRUE(WER::Signature().startsWith(QStringLiteral("KV7~0~3016-SP0-F-T2")));
}

TEST_F(WERTest, CrashLogsNeverReplaceEachOther)
{
    EXPECT_THROW(WER::FatalError(QStringLiteral("ONE"), true), ProcessEnded);
    const QString first = WER::CrashLogPath();
    TestSupport::ResetRuntime();
    EXPECT_THROW(WER::FatalError(QStringLiteral("TWO"), true), ProcessEnded);
    const QString second = WER::CrashLogPath();
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(ReadLines(first).at(3).endsWith(QStringLiteral("F-ONE")));
}
