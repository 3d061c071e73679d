/*
 * Forwards the free progress functions to one current sink, which is the installed one or else a
 * static dialog-backed sink. The dialog sink creates its window in Show, changes it only while it
 * is visible, and deletes it in Hide. Bar changes rebuild the label, which adds an estimate of the
 * time left once Start has run. All of this is plain shared state without locks, and the dialog is
 * a widget, so the calls belong on the user-interface thread.
 */
#include "core/ProgressMod.h"

#include "core/DebugMod.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>

namespace ProgressMod {
namespace {

class DialogSink : public Sink {
public:
    void Show(int32_t maximum, const QString& text, QWidget* owner, bool autoIncrement, bool cancellable) override
    {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        if (!owner)
            owner = QApplication::activeWindow();
        // A dialog is kept between showings only for the same owner; another owner gets a new one
        // with the right parent. The QPointer also turns null when a destroyed owner takes the
        // dialog with it.
        if (!m_dialog || m_dialog->parentWidget() != owner) {
            delete m_dialog;
            m_dialog = new QProgressDialog(owner);
            m_dialog->setMinimumDuration(0);
            // Without these two the dialog would reset and hide itself on reaching its maximum,
            // and later steps would find nothing shown.
            m_dialog->setAutoReset(false);
            m_dialog->setAutoClose(false);
            // For a modal dialog setValue would process pending events; kept non-modal, input is
            // taken only in Refresh.
            m_dialog->setWindowModality(Qt::NonModal);
        }
        // A window shown again forgets an earlier Cancel.
        m_dialog->reset();
        // The text call also makes a new button when an earlier showing had removed it.
        if (cancellable)
            m_dialog->setCancelButtonText(QStringLiteral("Cancel"));
        else
            m_dialog->setCancelButton(nullptr);
        m_autoIncrement = autoIncrement;
        // An invalid clock keeps the estimate out of the label until Start is called.
        m_clock.invalidate();
        m_text = text;
        m_dialog->setRange(0, maximum > 0 ? maximum : 1);
        m_dialog->setValue(0);
        m_dialog->setLabelText(text);
        m_dialog->show();
        // Override cursors stack up, so a second Show before Hide must not push another; Hide pops
        // exactly one.
        if (!m_hourglass) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            m_hourglass = true;
        }
        m_dialog->repaint();
    }

    void Step(int32_t value, const QString& text) override
    {
        if (!Shown())
            return;
        // At 10 of 10 a step of -1 gives 11: an automatic bar goes to 0, while any other is held
        // at 10 by SetBar.
        int next = value == -1 ? m_dialog->value() + 1 : value;
        // An automatic bar wraps round instead of stopping full.
        if (m_autoIncrement && next > m_dialog->maximum())
            next = 0;
        if (!text.isEmpty())
            m_text = text;
        SetBar(next);
        m_dialog->repaint();
    }

    void Hide() override
    {
        if (m_hourglass) {
            QApplication::restoreOverrideCursor();
            m_hourglass = false;
        }
        if (!m_dialog)
            return;
        // Read before the delete, which clears m_dialog and so makes Loaded and Cancelled false.
        QWidget* owner = m_dialog->parentWidget();
        m_dialog->hide();
        delete m_dialog;
        if (owner)
            owner->update();
    }

    void SetText(const QString& text) override
    {
        if (!Shown())
            return;
        m_text = text;
        ShowLabel();
    }

    void SetMaximum(int32_t maximum) override
    {
        if (!Shown())
            return;
        m_dialog->setRange(0, maximum > 0 ? maximum : 1);
        m_dialog->setValue(0);
        ShowLabel();
    }

    void SetValue(int32_t value) override
    {
        if (Shown())
            SetBar(value);
    }

    void Start() override
    {
        if (!Shown())
            return;
        // The value is remembered with the time, so that the pace counts only steps made since
        // this call.
        m_clock.start();
        m_clockValue = m_dialog->value();
    }

    void Refresh() override
    {
        if (!Shown())
            return;
        m_dialog->repaint();
        QCoreApplication::processEvents();
    }

    // Does not ask for a visible window, since pressing Cancel hides the dialog; the answer lasts
    // until the next Show resets it or Hide deletes it.
    bool Cancelled() const override { return m_dialog && m_dialog->wasCanceled(); }

    bool Loaded() const override { return m_dialog; }

private:
    bool Shown() const { return m_dialog && m_dialog->isVisible(); }

    void SetBar(int value)
    {
        m_dialog->setValue(qBound(m_dialog->minimum(), value, m_dialog->maximum()));
        ShowLabel();
    }

    // The status text, and under it the time left once the clock runs and
    // the bar has moved on from where it started.
    void ShowLabel()
    {
        QString label = m_text;
        const int done = m_dialog->value() - m_clockValue;
        if (m_clock.isValid() && done > 0) {
            // Started at 10 and now at 30 of 100 after 4000 ms: 4000 * 70 / 20 / 1000 gives 14
            // seconds. The test for done > 0 above also keeps this from dividing by zero.
            const qint64 left = m_clock.elapsed() * (m_dialog->maximum() - m_dialog->value()) / done / 1000;
            label += QStringLiteral("\nAbout %1 seconds left").arg(left);
        }
        m_dialog->setLabelText(label);
    }

    QPointer<QProgressDialog> m_dialog;
    QString m_text;
    QElapsedTimer m_clock;
    int m_clockValue = 0;
    bool m_autoIncrement = false;
    bool m_hourglass = false;
};

DialogSink& DefaultSink()
{
    static DialogSink sink;
    return sink;
}

// Not owned: whoever installs a sink must keep it alive until another one, or nullptr, is set.
Sink* g_sink = nullptr;

}  // namespace

void SetSink(Sink* sink) { g_sink = sink; }

Sink& CurrentSink() { return g_sink ? *g_sink : DefaultSink(); }

void ShowProgress(int32_t maximum, const QString& text, QWidget* owner, bool autoIncrement, bool cancellable)
{
    DebugMod::Proc trace(1213101);
    CurrentSink().Show(maximum, text, owner, autoIncrement, cancellable);
}

void StepProgress(int32_t value, const QString& text)
{
    DebugMod::Proc trace(1213102);
    CurrentSink().Step(value, text);
}

void HideProgress()
{
    DebugMod::Proc trace(1213103);
    CurrentSink().Hide();
}

void ResetProgress(int16_t maximum, const QString& text)
{
    DebugMod::Proc trace(1213110);
    Sink& sink = CurrentSink();
    // The clock starts last, so that it measures from the new stage's zero and not from the old
    // value.
    sink.SetMaximum(maximum);
    sink.SetValue(0);
    sink.Start();
    if (!text.isEmpty())
        sink.SetText(text);
}

bool IsProgressLoaded()
{
    DebugMod::Proc trace(1213111);
    return CurrentSink().Loaded();
}

void SetProgressText(const QString& text)
{
    DebugMod::Proc trace(1213104);
    CurrentSink().SetText(text);
}

void SetProgressMax(int32_t maximum)
{
    DebugMod::Proc trace(1213105);
    CurrentSink().SetMaximum(maximum);
}

void SetProgressValue(int32_t value)
{
    DebugMod::Proc trace(1213106);
    CurrentSink().SetValue(value);
}

void StartProgressClock()
{
    DebugMod::Proc trace(1213107);
    CurrentSink().Start();
}

void RefreshProgress()
{
    DebugMod::Proc trace(1213108);
    CurrentSink().Refresh();
}

bool ProgressCancelled()
{
    DebugMod::Proc trace(1213109);
    return CurrentSink().Cancelled();
}

}  // namespace ProgressMod
