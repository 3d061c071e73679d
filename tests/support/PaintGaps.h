#pragma once
// A widget asked to repaint every so often from another thread while a
// step runs on the window's thread, as the window system asks while
// another window moves over it or uncovers it: the longest time the widget
// went without a paint over the whole step, from its start to its end.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace TestSupport {

class PaintGaps : public QObject
{
public:
    explicit PaintGaps(QWidget* watched, std::chrono::milliseconds every = std::chrono::milliseconds(20))
        : m_watched(watched), m_every(every)
    {
        watched->installEventFilter(this);
    }

    // Runs the step and gives the longest gap in milliseconds: before the
    // first paint, between two, and after the last to the step's end.
    qint64 Longest(const std::function<void()>& step)
    {
        std::atomic<bool> over{false};
        QPointer<QWidget> watched = m_watched;
        std::thread asking([&over, watched, this] {
            while (!over) {
                QMetaObject::invokeMethod(
                    watched.data(), [watched] {
                        if (watched)
                            watched->update();
                    },
                    Qt::QueuedConnection);
                std::this_thread::sleep_for(m_every);
            }
        });
        m_clock.start();
        m_last = 0;
        m_longest = 0;
        paints = 0;
        m_running = true;
        step();
        m_running = false;
        const qint64 end = m_clock.elapsed();
        m_longest = std::max(m_longest, end - m_last);
        over = true;
        asking.join();
        QCoreApplication::sendPostedEvents(m_watched, QEvent::MetaCall);
        return m_longest;
    }

    // The paints the step's window made.
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (m_running && event->type() == QEvent::Paint) {
            const qint64 now = m_clock.elapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
            ++paints;
        }
        return false;
    }

private:
    QWidget* m_watched;
    std::chrono::milliseconds m_every;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    bool m_running = false;
};

}  // namespace TestSupport
