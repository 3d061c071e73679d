#include "controls/ProgressDlg.h"

#include "controls/ProgressBarEx.h"
#include "core/GlobalX.h"
#include "core/ProgressMod.h"
#include "platform/HandlerGuard.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"
#include "platform/UserControl.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// The window's design, in twips.
constexpr double kBarLeft = 96;
constexpr double kBarWidth = 3432;
constexpr double kCancelLeft = 3696;
constexpr double kCancelWidth = 1095;

// The one shared window, made on first use by any routine of ProgressMod.
class ProgressDlgSink : public ProgressMod::Sink {
public:
    ProgressDlg& Window()
    {
        if (!m_window) {
            m_window = new ProgressDlg();
            GlobalX::ApplyFormStyle(m_window);
        }
        return *m_window;
    }
    ProgressDlg* Instance() const { return m_window; }

    void Show(int32_t maximum, const QString& text, QWidget* owner, bool autoIncrement, bool cancellable) override
    {
        ProgressDlg& window = Window();
        // A task started from a modal dialog shows its progress over that
        // dialog: a window owned by anything else would stay hidden behind it
        // and its Cancel button could not be pressed.
        QWidget* modal = QApplication::activeModalWidget();
        if (!owner)
            owner = modal ? modal : GlobalX::GetLoadedForm(QStringLiteral("MainWin"));
        if (owner)
            owner = owner->window();
        m_owner = owner;
        const bool overModal = modal && owner == modal;
        Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (overModal)
            flags |= Qt::WindowStaysOnTopHint;
        if (window.parentWidget() != owner || window.windowFlags() != flags)
            window.setParent(owner, flags);
        window.setAttribute(Qt::WA_ShowWithoutActivating, overModal);
        window.SetShowCancelButton(cancellable);
        window.Reset();
        if (owner)
            window.move(owner->geometry().center() - window.rect().center());
        window.show();
        window.setCursor(Qt::WaitCursor);
        window.ProgressBar()->SetMax(maximum);
        window.ProgressBar()->Start();
        window.ProgressBar()->SetAutoIncrement(autoIncrement);
        window.Label()->setText(text);
        window.repaint();
    }

    void Step(int32_t value, const QString& text) override
    {
        ProgressDlg& window = Window();
        if (!window.isVisible())
            return;
        ProgressBarEx* bar = window.ProgressBar();
        bar->SetValue(value == -1 ? bar->value() + 1 : value);
        if (!text.isEmpty()) {
            window.Label()->setText(text);
            window.repaint();
        }
    }

    void Hide() override
    {
        ProgressDlg& window = Window();
        window.hide();
        if (m_owner)
            m_owner->repaint();
        m_owner = nullptr;
        delete m_window;
    }

    void SetText(const QString& text) override
    {
        ProgressDlg& window = Window();
        if (!window.isVisible())
            return;
        window.Label()->setText(text);
        window.repaint();
    }

    void SetMaximum(int32_t maximum) override
    {
        ProgressDlg& window = Window();
        if (window.isVisible())
            window.ProgressBar()->SetMax(maximum);
    }

    void SetValue(int32_t value) override
    {
        ProgressDlg& window = Window();
        if (window.isVisible())
            window.ProgressBar()->SetValue(value);
    }

    void Start() override
    {
        ProgressDlg& window = Window();
        if (window.isVisible())
            window.ProgressBar()->Start();
    }

    void Refresh() override
    {
        ProgressDlg& window = Window();
        if (!window.isVisible())
            return;
        window.repaint();
        QCoreApplication::processEvents();
    }

    bool Cancelled() const override { return m_window && m_window->isVisible() && m_window->Cancelled(); }

    bool Loaded() const override { return m_window; }

private:
    QPointer<ProgressDlg> m_window;
    QPointer<QWidget> m_owner;
};

ProgressDlgSink& SharedSink()
{
    static ProgressDlgSink sink;
    return sink;
}

}  // namespace

ProgressDlg::ProgressDlg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_label(new QLineEdit(QStringLiteral("."), this))
    , m_bar(new ProgressBarEx(this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("ProgressDlg"));
    setWindowTitle(QString());
    setCursor(Qt::WaitCursor);
    m_label->setObjectName(QStringLiteral("Label"));
    m_label->setFrame(false);
    m_label->setReadOnly(true);
    m_label->setFocusPolicy(Qt::NoFocus);
    m_label->setFont(QFont(QStringLiteral("Calibri"), 9));
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::Base, SystemColours::Resolve(SystemColours::ButtonFace));
    m_label->setPalette(palette);
    m_label->setGeometry(Twips::ToPixels(QRectF(96, 96, 3435, 276)));
    m_bar->setObjectName(QStringLiteral("ProgressBar"));
    m_bar->Move(kBarLeft, 432, kBarWidth, 468);
    m_cancel->setObjectName(QStringLiteral("CancelCmd"));
    m_cancel->setGeometry(Twips::ToPixels(QRectF(kCancelLeft, 90, kCancelWidth, 375)));
    m_cancel->setCursor(Qt::ArrowCursor);
    m_cancel->setDefault(true);
    m_cancel->hide();
    connect(m_cancel, &QPushButton::clicked, this,
            [this] { HandlerGuard::Run(QStringLiteral("ProgressDlg"), QStringLiteral("CancelCmd_Click"), [this] { m_cancelled = true; }); });
    setFixedSize(Twips::SizeToPixels(kClientWidth), Twips::SizeToPixels(kClientHeight));
}

void ProgressDlg::Install() { ProgressMod::SetSink(&SharedSink()); }

ProgressDlg* ProgressDlg::Shared() { return SharedSink().Instance(); }

void ProgressDlg::SetShowCancelButton(bool show)
{
    const double width = show ? kBarLeft + kCancelLeft + kCancelWidth : kBarWidth + 2 * kBarLeft;
    setFixedWidth(Twips::SizeToPixels(width));
    m_cancel->setVisible(show);
}

int32_t ProgressDlg::Max() const { return m_bar->Max(); }
void ProgressDlg::SetMax(int32_t maximum) { m_bar->SetMax(maximum); }
int32_t ProgressDlg::value() const { return m_bar->value(); }
void ProgressDlg::SetValue(int32_t value) { m_bar->SetValue(value); }

void ProgressDlg::Increment()
{
    m_bar->Increment();
    repaint();
}

void ProgressDlg::Start() { m_bar->Start(); }
void ProgressDlg::BeginPart(int32_t end) { m_bar->BeginPart(end); }
QString ProgressDlg::ActionName() const { return m_bar->ActionName(); }
void ProgressDlg::SetActionName(const QString& name) { m_bar->SetActionName(name); }
bool ProgressDlg::AutoIncrement() const { return m_bar->AutoIncrement(); }
void ProgressDlg::SetAutoIncrement(bool on) { m_bar->SetAutoIncrement(on); }
bool ProgressDlg::ShowStatusMessage() const { return m_bar->ShowStatusMessage(); }
void ProgressDlg::SetShowStatusMessage(bool show) { m_bar->SetShowStatusMessage(show); }

void ProgressDlg::DisableUI() { ::DisableUI(this); }
