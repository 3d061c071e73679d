#include "core/WorkBeside.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

namespace WorkBeside {

namespace {

// How often tick runs while the work is under way.
constexpr auto kTickInterval = std::chrono::milliseconds(50);

}  // namespace

void Run(const std::function<void()>& work, Input input, const std::function<void()>& tick)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        work();
        return;
    }
    std::atomic<bool> finished{false};
    std::exception_ptr failure;
    // The event loop below sleeps until an event comes: the worker posts
    // one when it ends, the ticker one now and then.
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
        QMetaObject::invokeMethod(application, [] {}, Qt::QueuedConnection);
    });
    std::atomic<bool> ticking{true};
    std::thread ticker([&] {
        while (ticking) {
            if (tick)
                QMetaObject::invokeMethod(application, [&tick, &finished] {
                    if (!finished)
                        tick();
                }, Qt::QueuedConnection);
            std::this_thread::sleep_for(kTickInterval);
        }
    });
    QEventLoop::ProcessEventsFlags flags = QEventLoop::X11ExcludeTimers | QEventLoop::WaitForMoreEvents;
    if (input == Input::Held)
        flags |= QEventLoop::ExcludeUserInputEvents;
    while (!finished)
        QCoreApplication::processEvents(flags);
    worker.join();
    ticking = false;
    ticker.join();
    // A tick posted after the end must not outlive the tick it calls.
    QCoreApplication::sendPostedEvents(application, QEvent::MetaCall);
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace WorkBeside
