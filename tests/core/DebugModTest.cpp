/*
 * Traces the behaviour of DebugMod: a ring of line markers, a stack of entered routines, the last
 * captured error, a log file and an event pump that refuses to nest. This state outlives a single
 * call, so the fixture resets the runtime before and after each test. A fatal check shows up here
 * as a thrown ProcessEnded, after which WER::Signature() tells which check failed and with which
 * routine codes. Switches set through SwitchFlags turn some of those fatal ends into plain
 * returns.
 */
#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using TestSupport::ProcessEnded;

class DebugModTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override { TestSupport::ResetRuntime(); }

    static QStringList HistoryLines()
    {
        // The history holds one line per ring slot, used or not, and each ends in "\r\n". The
        // split therefore gives one piece more than there are slots.
        QStringList lines = DebugMod::MarkerHistoryText().split(QStringLiteral("\r\n"));
        lines.removeLast();  // text after the last line end
        return lines;
    }
};

TEST_F(DebugModTest, RingWrapsAfter501Markers)
{
    for (int i = 1; i <= 501; ++i)
        DebugMod::MarkLine(i);
    // The index is the next slot to write, and it goes back to 0 on the following call, not on
    // this one. After 501 markers it reads 501, one past the last slot, 500.
    EXPECT_EQ(DebugMod::MarkerIndex(), 501);
    DebugMod::MarkLine(502);  // the 502nd lands in slot 0
    EXPECT_EQ(DebugMod::MarkerIndex(), 1);
    EXPECT_EQ(DebugMod::LastMarker(), QStringLiteral("502"));
    const QStringList lines = HistoryLines();
    ASSERT_EQ(lines.size(), 501);
    EXPECT_EQ(lines.first(), QStringLiteral("2 "));  // oldest first: the 2nd marker
    EXPECT_EQ(lines.last(), QStringLiteral("502 "));
}

TEST_F(DebugModTest, LastMarkerIsEmptyBeforeAnyMarkerAndAfterMarkerZero)
{
    EXPECT_EQ(DebugMod::LastMarker(), QString());
    DebugMod::MarkLine(77);
    EXPECT_EQ(DebugMod::LastMarker(), QStringLiteral("77"));
    // Marker 0 takes a slot like any other number but reads back as an empty string, so it hides
    // the 77 before it.
    DebugMod::MarkLine(0);
    EXPECT_EQ(DebugMod::LastMarker(), QString());
}

TEST_F(DebugModTest, HistoryShowsTextsAndEmptyLinesForMarkerZero)
{
    DebugMod::MarkLineText(5, QStringLiteral("hello"));
    // A text given with marker 0 is not shown: its slot gives a wholly empty line, the same as a
    // slot never written.
    DebugMod::MarkLineText(0, QStringLiteral("ignored"));
    const QStringList lines = HistoryLines();
    ASSERT_EQ(lines.size(), 501);
    // Not wrapped yet: slot 2 (empty) comes first, slots 0 and 1 last.
    EXPECT_EQ(lines.at(499), QStringLiteral("5 [hello] "));
    EXPECT_EQ(lines.at(500), QString());
}

TEST_F(DebugModTest, CallStackTextLayout)
{
    // Codes before the slash are routines still entered, codes after it are leftovers of routines
    // already left. Both sides are empty here.
    EXPECT_EQ(DebugMod::CallStackText(), QStringLiteral(" / "));
    for (int code = 1; code <= 11; ++code)
        DebugMod::EnterProc(code);
    // Each code is followed by a space and ten codes fill a line, so the break falls between 10
    // and 11.
    EXPECT_EQ(DebugMod::CallStackText(),
              QStringLiteral("1 2 3 4 5 6 7 8 9 10 \r\n11  / "));
    // The exits run from 11 down to 1 because ExitProc compares its code with the top of the
    // stack; rising order would end the process at the first call.
    for (int code = 11; code >= 1; --code)
        DebugMod::ExitProc(code);

    // Leaving a routine keeps its code in the stack's memory, so the trace is reset here to keep
    // the eleven old codes from showing after the slash.
    DebugMod::ResetTrace();
    for (int code : {100, 200, 300, 400})
        DebugMod::EnterProc(code);
    DebugMod::ExitProc(400);  // 400 stays behind as a stale entry
    EXPECT_EQ(DebugMod::CallStackText(), QStringLiteral("100 200 300  / 400 "));
}

TEST_F(DebugModTest, GuardBalancesEvenWhenAnErrorLeavesTheRoutine)
{
    try {
        DebugMod::Proc outer(10);
        DebugMod::Proc inner(20);
        // Unwinding destroys inner before outer, so 20 is left before 10. That is the order the
        // exit check demands; a missed exit would leave the depth above 0.
        throw KvError(5, QStringLiteral("x"), QStringLiteral("y"));
    } catch (const KvError&) {
    }
    EXPECT_EQ(DebugMod::StackDepth(), 0);
}

TEST_F(DebugModTest, MismatchedExitIsFatal)
{
    DebugMod::EnterProc(111);
    try {
        DebugMod::ExitProc(222);
        FAIL() << "the process should have ended";
    } catch (const ProcessEnded& end) {
        EXPECT_EQ(end.code, 100);
    }
    // The signature ends with the code that tried to leave, 222, followed by the code found on top
    // of the stack, 111.
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("-SP0-F-DM34784837-222-111")));
}

TEST_F(DebugModTest, MismatchedExitUnderIdeOnlyBreaks)
{
    SwitchSet s;
    // With this switch on, the same mismatch returns to the caller and does not mark the program
    // as terminating.
    s.ide = true;
    SwitchFlags::Set(s);
    DebugMod::EnterProc(111);
    EXPECT_NO_THROW(DebugMod::ExitProc(222));
    EXPECT_FALSE(WER::Terminating());
}

TEST_F(DebugModTest, ExitOnEmptyStackIsFatalUnlessDevEnv)
{
    DebugMod::EnterProc(9);
    DebugMod::ExitProc(9);
    EXPECT_THROW(DebugMod::ExitProc(33), ProcessEnded);
    // The stack is empty, so the 9 is the leftover code of the routine that left last; 33 is the
    // one that had nothing to leave.
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("F-DM34784832-33-9")));

    // The fatal exit above left its signature and state behind, so the second half starts from a
    // fresh runtime and an empty stack.
    TestSupport::ResetRuntime();
    SwitchSet s;
    s.devEnv = true;
    SwitchFlags::Set(s);
    EXPECT_NO_THROW(DebugMod::ExitProc(33));
}

TEST_F(DebugModTest, ThousandthNestedEntryIsFatal)
{
    // The loop enters 999 routines, which still fit. The next entry is the thousandth, and the
    // signature names the refused code, 4242.
    for (int i = 1; i < 1000; ++i)
        DebugMod::EnterProc(i);
    EXPECT_THROW(DebugMod::EnterProc(4242), ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("-SP0-F-2121-4242")));
}

TEST_F(DebugModTest, ThreadsTracingAtOnceKeepStacksAndMarkersOfTheirOwn)
{
    // Routines running on several cores interleave their entries and exits;
    // one shared stack would pop another thread's routine and end the
    // program on the exit check.
    DebugMod::EnterProc(100);
    DebugMod::MarkLineText(5, QStringLiteral("main"));
    // The workers count failures here instead of using the test macros, and the main thread reads
    // the sum after the joins.
    std::atomic<int> mismatches{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([w, &mismatches] {
            for (int i = 0; i < 20000; ++i) {
                // The codes differ from thread to thread, so popping another thread's entry could
                // not pass the exit check by chance.
                DebugMod::Proc outer(1000 + w);
                DebugMod::Proc inner(2000 + w);
                // Four workers set 80000 markers in these loops. In a shared ring of 501 slots
                // they would push out the "5 [main]" that is looked for below.
                DebugMod::MarkLine(w);
                if (DebugMod::StackDepth() != 2)
                    ++mismatches;
            }
            // The number starts at 900 because marker 0, which worker 0 sets in the loop, would
            // read back as an empty string.
            DebugMod::MarkLineText(900 + w, QStringLiteral("worker"));
            if (DebugMod::LastMarker() != QString::number(900 + w))
                ++mismatches;
        });
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(mismatches.load(), 0);
    // Just the main thread's own 100 is still entered, whatever the workers did in between.
    EXPECT_EQ(DebugMod::StackDepth(), 1);
    EXPECT_EQ(DebugMod::LastMarker(), QStringLiteral("5"));
    EXPECT_TRUE(DebugMod::MarkerHistoryText().contains(QStringLiteral("5 [main] ")));
    EXPECT_FALSE(DebugMod::MarkerHistoryText().contains(QStringLiteral("worker")));
    DebugMod::ExitProc(100);
}

TEST_F(DebugModTest, AMarkerWithoutTextDropsTheTextItsSlotHeldBefore)
{
    DebugMod::MarkLineText(1, QStringLiteral("first"));
    // Marker 1 sits in slot 0. One full round fills the other slots first, and its last marker
    // comes back to slot 0, which must lose "first" although the new marker brings no text.
    for (int i = 0; i < DebugMod::kRingSlots; ++i)
        DebugMod::MarkLine(2);
    EXPECT_FALSE(DebugMod::MarkerHistoryText().contains(QStringLiteral("first")));
}

TEST_F(DebugModTest, SuspendedTraceRecordsNothingButResumeMarks)
{
    DebugMod::SuspendTrace(70);
    EXPECT_EQ(DebugMod::LastMarker(), QStringLiteral("70"));  // "**STOP**"
    // Taken after the suspend call, because that call sets a marker itself before recording stops.
    const int index = DebugMod::MarkerIndex();
    DebugMod::EnterProc(1);
    DebugMod::MarkLine(2);
    // No routine 3 was entered, so this exit would be fatal while tracing; suspended, it is
    // ignored like the entry and the marker before it.
    DebugMod::ExitProc(3);
    EXPECT_EQ(DebugMod::StackDepth(), 0);
    EXPECT_EQ(DebugMod::MarkerIndex(), index);
    DebugMod::ResumeTrace(71);
    EXPECT_EQ(DebugMod::LastMarker(), QStringLiteral("71"));
    EXPECT_TRUE(DebugMod::MarkerHistoryText().contains(QStringLiteral("71 [**RESUME**] ")));
}

TEST_F(DebugModTest, ErrorClassFromSource)
{
    struct Case {
        const char* source;
        int expected;
    };
    // Class 2 needs the name DAO in either case, alone or followed by a dot. A longer word that
    // merely starts with it, such as DAOX, falls into class 1, as does an empty source.
    for (const Case& c : {Case{"DAO", 2}, Case{"dao", 2}, Case{"DAO.Database", 2}, Case{"dao.recordset", 2},
                          Case{"DAOX", 1}, Case{"DAORecordset", 1}, Case{"", 1}, Case{"Kalorvane", 1}}) {
        EXPECT_EQ(DebugMod::ClassifySource(QString::fromUtf8(c.source)), c.expected) << c.source;
    }
    try {
        throw KvError(3024, QStringLiteral("DAO.Database"), QStringLiteral("Could not find file"));
    } catch (const KvError&) {
        // CaptureErr gets no argument, so it is called inside the handler, while the error is the
        // current one.
        DebugMod::CaptureErr();
    }
    EXPECT_EQ(DebugMod::ErrNumber(), 3024);
    EXPECT_EQ(DebugMod::ErrClass(), 2);
}

TEST_F(DebugModTest, LogWritesOnlyWhenForcedOrLogging)
{
    DebugMod::WriteLog(QStringLiteral("START"), true, true);
    const QString path = DebugMod::LogFilePath();
    ASSERT_FALSE(path.isEmpty());
    // Neither forced nor with the log switch on, so this line must be missing from the file; the
    // count of two below depends on it.
    DebugMod::WriteLog(QStringLiteral("not written"), false, false);
    SwitchSet s;
    s.log = true;
    SwitchFlags::Set(s);
    // Written because the log switch is on now. The blanks around the text are trimmed, so the
    // line ends in a tab and "written".
    DebugMod::WriteLog(QStringLiteral("  written  "), false, false);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("\tSTART")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\twritten")));
    EXPECT_EQ(lines[0].split(QLatin1Char('\t')).at(0).size(), 8);  // dd/mm/yy

    DebugMod::WriteLog(QStringLiteral("START"), true, true);  // a new start truncates
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // One line end is left of the earlier two lines, so the second START replaced the content
    // instead of adding to it.
    EXPECT_EQ(QString::fromUtf8(file.readAll()).count(QStringLiteral("\r\n")), 1);
}

namespace {

// Queues a call for the next round of event handling.
void Queue(const std::function<void()>& call)
{
    // The call is posted to the application object and waits there until events are processed.
    // Locals captured by reference must still exist then, so a test has to run its events before
    // it returns.
    QMetaObject::invokeMethod(QCoreApplication::instance(), call, Qt::QueuedConnection);
}

}  // namespace

TEST_F(DebugModTest, SafeDoEventsRaisesWhenAnErrorWasReportedMeanwhile)
{
    // An event handled inside reports an error: the caller hears 9999 once
    // the events have run.
    Queue([] { WER::SetTerminating(true); });
    EXPECT_EQ(TestSupport::ErrorOf([] { DebugMod::SafeDoEvents(); }), ErrNo::EventsInterrupted);

    // While the error is being reported, no event runs and nothing is raised.
    bool ran = false;
    Queue([&ran] { ran = true; });
    EXPECT_EQ(TestSupport::ErrorOf([] { DebugMod::SafeDoEvents(); }), 0);
    EXPECT_FALSE(ran);
    // The refused call left the event in the queue. It has to run before the test ends, since it
    // writes to the local variable ran.
    WER::SetTerminating(false);
    DebugMod::SafeDoEvents();
    EXPECT_TRUE(ran);
}

TEST_F(DebugModTest, SafeDoEventsRefusesToNest)
{
    // The first event lets events run again from inside: that inner call is
    // refused, so the second event runs only after the first has finished.
    bool second = false;
    bool secondRanInside = true;
    Queue([&] {
        DebugMod::SafeDoEvents();
        // Were the inner call to process events, the second one would have run by now and this
        // would store true.
        secondRanInside = second;
    });
    Queue([&second] { second = true; });
    DebugMod::SafeDoEvents();
    EXPECT_FALSE(secondRanInside);
    EXPECT_TRUE(second);
}

TEST_F(DebugModTest, AnEventThatThrowsDoesNotShutOutLaterEvents)
{
    Queue([] { throw KvError(ErrNo::InvalidCall, QStringLiteral("Test"), QStringLiteral("handler failed")); });
    EXPECT_EQ(TestSupport::ErrorOf([] { DebugMod::SafeDoEvents(); }), ErrNo::InvalidCall);
    bool ran = false;
    Queue([&ran] { ran = true; });
    // The nesting guard must be released when an event throws as well. If it stayed set, this call
    // would be refused as nested and ran would stay false.
    DebugMod::SafeDoEvents();
    EXPECT_TRUE(ran);
}
