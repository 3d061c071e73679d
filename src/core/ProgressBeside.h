#pragma once
// The progress of work that runs beside the window (WorkBeside::Run): the
// work reports to this one from its own thread, and the window's thread
// shows what it holds on a real bar from the tick it gives WorkBeside::Run.
// A widget is touched only on the window's thread; the bar shows the last
// maximum, value and action the work reported, at most a tick late.

#include "core/ProgressReporter.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <mutex>

class ProgressBeside : public ProgressReporter {
public:
    // Takes the maximum and value the bar shows now.
    explicit ProgressBeside(const ProgressReporter& shown);

    int32_t Max() const override { return m_max; }
    void SetMax(int32_t maximum) override;
    int32_t value() const override { return m_value; }
    void SetValue(int32_t value) override;
    void Increment() override;
    void Start() override;
    void BeginPart(int32_t end) override;
    QString ActionName() const override;
    void SetActionName(const QString& name) override;
    // The work does not run the bar by the second, nor change its lines.
    bool AutoIncrement() const override { return false; }
    void SetAutoIncrement(bool) override {}
    bool ShowStatusMessage() const override { return true; }
    void SetShowStatusMessage(bool) override {}

    // On the window's thread: what the work reported since the last call,
    // shown on the bar.
    void ShowOn(ProgressReporter& shown);

private:
    std::atomic<int32_t> m_max;
    std::atomic<int32_t> m_value;
    // Each SetMax and Start counts once, so that the bar takes each.
    std::atomic<int32_t> m_maxSets{0};
    std::atomic<int32_t> m_starts{0};
    int32_t m_maxSetsShown = 0;
    int32_t m_startsShown = 0;
    // The last part begun: where it began and ends; each counts once.
    std::atomic<int32_t> m_partBegins{0};
    int32_t m_partBeginsShown = 0;
    std::atomic<int32_t> m_partFrom{0};
    std::atomic<int32_t> m_partEnd{0};
    mutable std::mutex m_actionLock;
    QString m_action;
    bool m_actionChanged = false;
};
