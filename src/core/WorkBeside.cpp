#include "core/WorkBeside.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMetaObject>
#include <QThread>
#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace WorkBeside {

namespace {

// How often tick runs while the work is under way, and how long work in
// steps goes between two pauses.
constexpr auto kTickInterval = std::chrono::milliseconds(50);

QEventLoop::ProcessEventsFlags BesideFlags(Input input)
{
    QEventLoop::ProcessEventsFlags flags = QEventLoop::X11ExcludeTimers;
    if (input == Input::Held)
        flags |= QEventLoop::ExcludeUserInputEvents;
    return flags;
}

qint64 Milliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Runs under way, counted on the application's thread alone.
std::atomic<int> g_running{0};

// Counts a run from its start to its end, however it ends.
struct RunCounted {
    RunCounted() { ++g_running; }
    ~RunCounted() { --g_running; }
    RunCounted(const RunCounted&) = delete;
    RunCounted& operator=(const RunCounted&) = delete;
};

}  // namespace

bool Running() { return g_running > 0; }

bool IsBeside()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() != application->thread();
}

void PaintRequested()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return;
    static bool painting = false;
    if (painting)
        return;
    painting = true;
    // A window asks for its paint through a timer, which would bring every
    // other timer with it: the request is handed to each shown window at
    // once instead, and paints what its widgets marked for painting.
    if (qobject_cast<QGuiApplication*>(application))
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->isExposed()) {
                QEvent request(QEvent::UpdateRequest);
                QCoreApplication::sendEvent(window, &request);
            }
    painting = false;
}

struct Notice::Shown {
    QPointer<QStatusBar> line;
    QString before;
};

Notice::Notice(const QString& text)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || IsBeside())
        return;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<QMainWindow*>(widget);
        if (!window || !window->isVisible())
            continue;
        auto* line = window->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
        if (!line || !line->isVisible())
            continue;
        m_shown.push_back({line, line->currentMessage()});
        line->showMessage(text);
        line->repaint();
    }
}

Notice::~Notice()
{
    for (const Shown& shown : m_shown)
        if (shown.line) {
            if (shown.before.isEmpty())
                shown.line->clearMessage();
            else
                shown.line->showMessage(shown.before);
        }
}

Steps::Steps() : m_lastPause(Milliseconds()) {}

void Steps::Done()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return;
    if (Milliseconds() - m_lastPause < kTickInterval.count())
        return;
    QCoreApplication::processEvents(BesideFlags(Input::Held));
    m_lastPause = Milliseconds();
}

void Run(const std::function<void()>& work, Input input, const std::function<void()>& tick)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        work();
        return;
    }
    std::atomic<bool> finished{false};
    std::exception_ptr failure;
    const RunCounted counted;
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
    // Told to stop, the ticker stops at once rather than at its next tick.
    std::mutex stopping;
    std::condition_variable stop;
    bool stopped = false;
    std::thread ticker;
    if (tick)
        ticker = std::thread([&] {
            std::unique_lock<std::mutex> lock(stopping);
            while (!stop.wait_for(lock, kTickInterval, [&stopped] { return stopped; }))
                QMetaObject::invokeMethod(application, [&tick, &finished] {
                    if (!finished)
                        tick();
                }, Qt::QueuedConnection);
        });
    while (!finished)
        QCoreApplication::processEvents(BesideFlags(input) | QEventLoop::WaitForMoreEvents);
    worker.join();
    if (ticker.joinable()) {
        {
            const std::lock_guard<std::mutex> lock(stopping);
            stopped = true;
        }
        stop.notify_one();
        ticker.join();
    }
    // A tick posted after the end must not outlive the tick it calls.
    QCoreApplication::sendPostedEvents(application, QEvent::MetaCall);
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace WorkBeside
