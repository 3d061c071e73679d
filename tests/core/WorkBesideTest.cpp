// Work done beside the window: on a thread of its own while the window's
// thread goes on painting, its timers held, its progress shown on the
// window's thread, its failure raised on the caller's thread.

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "core/WorkBeside.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using TestSupport::ErrorOf;

// Work that lasts until the window's thread has done what the case waits
// for (or a long while, which fails the case).
void WaitFor(const std::atomic<bool>& done)
{
    for (int i = 0; i < 2000 && !done; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

TEST(WorkBesideTest, TheWorkRunsOnAThreadOfItsOwnWhileTheWindowPaints)
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    struct Painted : QObject {
        std::atomic<bool> painted{false};
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                painted = true;
            return false;
        }
    } watch;
    window.installEventFilter(&watch);
    QThread* worker = nullptr;
    WorkBeside::Run([&] {
        worker = QThread::currentThread();
        // Asked from outside, as the window system asks; painted while the
        // work is still under way.
        QMetaObject::invokeMethod(&window, [&window] { window.repaint(); }, Qt::QueuedConnection);
        WaitFor(watch.painted);
    });
    EXPECT_TRUE(watch.painted);
    EXPECT_NE(worker, QThread::currentThread());
    EXPECT_NE(worker, nullptr);
}

TEST(WorkBesideTest, NoTimerFiresWhileTheWorkRunsButTicksDo)
{
    bool fired = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&fired] { fired = true; });
    timer.start();
    std::atomic<int> ticks{0};
    std::atomic<bool> enough{false};
    QThread* tickThread = nullptr;
    WorkBeside::Run([&enough] { WaitFor(enough); }, WorkBeside::Input::Held, [&] {
        tickThread = QThread::currentThread();
        enough = ++ticks >= 2;
    });
    EXPECT_GE(ticks.load(), 2);
    EXPECT_EQ(tickThread, QThread::currentThread()) << "ticks show progress on the window's thread";
    EXPECT_FALSE(fired) << "the timer waits for the end of the work";
    QCoreApplication::processEvents();
    EXPECT_TRUE(fired);
}

TEST(WorkBesideTest, AFailureOfTheWorkIsRaisedOnTheCallersThread)
{
    EXPECT_EQ(ErrorOf([] { WorkBeside::Run([] { Err::Raise(70, QStringLiteral("Test"), QStringLiteral("refused")); }); }),
              70);
}

// An engine error the work captured and would end the program on comes
// back to the caller as that error: the program goes on, and the error the
// window's thread captured meanwhile is its own, untouched by the work's.
TEST(WorkBesideTest, AFatalErrorOfTheWorkIsRaisedOnTheCallersThreadAsTheErrorItCaptured)
{
    DebugMod::SetCapturedError(0, QString(), QString());
    KvError raised(0, QString(), QString());
    try {
        WorkBeside::Run([] {
            Err::Trap([] { Err::Raise(3078, QStringLiteral("DAO.Database"), QStringLiteral("no table 'kv_nowhere'")); });
            DebugMod::CaptureErr();
            EXPECT_TRUE(WorkBeside::IsBeside());
            WER::FatalError(QStringLiteral("TEST-1"), true);
        });
    } catch (const KvError& error) {
        raised = error;
    }
    EXPECT_EQ(raised.Number(), 3078);
    EXPECT_EQ(raised.Description(), QStringLiteral("no table 'kv_nowhere'"));
    EXPECT_FALSE(WER::Terminating());
    EXPECT_FALSE(WorkBeside::IsBeside());
    EXPECT_EQ(DebugMod::ErrNumber(), 0);
    EXPECT_TRUE(DebugMod::ErrDescription().isEmpty());
}

TEST(WorkBesideTest, CalledOnAnotherThreadTheWorkRunsWhereItIsCalled)
{
    std::thread caller([] {
        const std::thread::id here = std::this_thread::get_id();
        std::thread::id ran;
        WorkBeside::Run([&ran] { ran = std::this_thread::get_id(); });
        EXPECT_EQ(ran, here);
    });
    caller.join();
}

}  // namespace
