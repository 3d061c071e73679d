#pragma once
// A progress sink for tests: records every call as a line of text and
// presses Cancel after a chosen number of refreshes. Constructing one
// installs it; destroying it restores the default window.
//
//   RecordingProgress progress;
//   progress.CancelAfterRefreshes(1);
//   ... run the task ...
//   EXPECT_EQ(progress.calls.first(), "show 5 Deleting... cancellable");

#include "core/ProgressMod.h"

#include <QStringList>

#include <functional>

class RecordingProgress : public ProgressMod::Sink {
public:
    RecordingProgress() { ProgressMod::SetSink(this); }
    ~RecordingProgress() override { ProgressMod::SetSink(nullptr); }
    RecordingProgress(const RecordingProgress&) = delete;
    RecordingProgress& operator=(const RecordingProgress&) = delete;

    // Cancelled answers True from the count-th refresh on; -1 never.
    void CancelAfterRefreshes(int count) { m_cancelAfter = count; }

    void Show(int32_t maximum, const QString& text, QWidget* owner, bool autoIncrement, bool cancellable) override
    {
        m_refreshes = 0;
        m_shown = true;
        calls << QStringLiteral("show %1 %2%3%4%5")
                     .arg(maximum)
                     .arg(text, owner ? QStringLiteral(" owner") : QString(),
                          autoIncrement ? QStringLiteral(" auto") : QString(),
                          cancellable ? QStringLiteral(" cancellable") : QString());
    }
    void Step(int32_t value, const QString& text) override
    {
        calls << QStringLiteral("step %1 %2").arg(value).arg(text);
    }
    void Hide() override
    {
        m_shown = false;
        calls << QStringLiteral("hide");
    }
    void SetText(const QString& text) override { calls << QStringLiteral("text ") + text; }
    void SetMaximum(int32_t maximum) override { calls << QStringLiteral("max %1").arg(maximum); }
    void SetValue(int32_t value) override { calls << QStringLiteral("value %1").arg(value); }
    void Start() override { calls << QStringLiteral("start"); }
    void Refresh() override
    {
        ++m_refreshes;
        calls << QStringLiteral("refresh");
        if (onRefresh)
            onRefresh();
    }
    bool Cancelled() const override { return m_shown && m_cancelAfter >= 0 && m_refreshes >= m_cancelAfter; }
    bool Loaded() const override { return m_shown; }

    // Only the calls that begin with prefix.
    QStringList Calls(const QString& prefix) const
    {
        QStringList found;
        for (const QString& call : calls)
            if (call.startsWith(prefix))
                found << call;
        return found;
    }

    QStringList calls;
    // Runs at every refresh, as the user's input would while the window is up.
    std::function<void()> onRefresh;

private:
    int m_cancelAfter = -1;
    int m_refreshes = 0;
    bool m_shown = false;
};
