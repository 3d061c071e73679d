#include "core/ProgressMod.h"

#include "core/DebugMod.h"

#include <QApplication>
#include <QPointer>
#include <QProgressDialog>

namespace ProgressMod {
namespace {

class DialogSink : public Sink {
public:
    void Show(int32_t maximum, const QString& text, QWidget* owner, bool autoIncrement) override
    {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        if (!owner)
            owner = QApplication::activeWindow();
        if (!m_dialog || m_dialog->parentWidget() != owner) {
            delete m_dialog;
            m_dialog = new QProgressDialog(owner);
            m_dialog->setCancelButton(nullptr);
            m_dialog->setMinimumDuration(0);
            m_dialog->setAutoReset(false);
            m_dialog->setAutoClose(false);
            m_dialog->setWindowModality(Qt::NonModal);
        }
        m_autoIncrement = autoIncrement;
        m_dialog->setRange(0, maximum > 0 ? maximum : 1);
        m_dialog->setValue(0);
        m_dialog->setLabelText(text);
        m_dialog->show();
        if (!m_hourglass) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            m_hourglass = true;
        }
        m_dialog->repaint();
    }

    void Step(int32_t value, const QString& text) override
    {
        if (!m_dialog || !m_dialog->isVisible())
            return;
        int next = value == -1 ? m_dialog->value() + 1 : value;
        // An automatic bar wraps round instead of stopping full.
        if (m_autoIncrement && next > m_dialog->maximum())
            next = 0;
        m_dialog->setValue(qBound(m_dialog->minimum(), next, m_dialog->maximum()));
        if (!text.isEmpty())
            m_dialog->setLabelText(text);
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
        QWidget* owner = m_dialog->parentWidget();
        m_dialog->hide();
        delete m_dialog;
        if (owner)
            owner->update();
    }

private:
    QPointer<QProgressDialog> m_dialog;
    bool m_autoIncrement = false;
    bool m_hourglass = false;
};

DialogSink& DefaultSink()
{
    static DialogSink sink;
    return sink;
}

Sink* g_sink = nullptr;

}  // namespace

void SetSink(Sink* sink) { g_sink = sink; }

Sink& CurrentSink() { return g_sink ? *g_sink : DefaultSink(); }

void ShowProgress(int32_t maximum, const QString& text, QWidget* owner, bool autoIncrement)
{
    DebugMod::Proc trace(1213101);
    CurrentSink().Show(maximum, text, owner, autoIncrement);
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

}  // namespace ProgressMod
