#include "core/MessageService.h"

#include "core/GlobalX.h"
#include "core/TestMsgBox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace {

// The box shows plain text, paragraph by paragraph, and breaks each
// paragraph's lines at its own width: the marks of the wrapping at 40
// characters (a lone carriage return) would break them mid-sentence.
QString BoxText(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return out;
}

QMessageBox::Icon IconOf(int style)
{
    switch (style & 0x70) {
    case GlobalX::MsgStyle::Critical:
        return QMessageBox::Critical;
    case GlobalX::MsgStyle::Question:
        return QMessageBox::Question;
    case GlobalX::MsgStyle::Exclamation:
        return QMessageBox::Warning;
    case GlobalX::MsgStyle::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

struct ButtonSpec {
    QMessageBox::StandardButton button;
    int result;
};

QList<ButtonSpec> ButtonsOf(int style)
{
    using namespace GlobalX;
    switch (style & MsgStyle::ButtonMask) {
    case MsgStyle::OKCancel:
        return {{QMessageBox::Ok, MsgResult::OK}, {QMessageBox::Cancel, MsgResult::Cancel}};
    case MsgStyle::AbortRetryIgnore:
        return {{QMessageBox::Abort, MsgResult::Abort},
                {QMessageBox::Retry, MsgResult::Retry},
                {QMessageBox::Ignore, MsgResult::Ignore}};
    case MsgStyle::YesNoCancel:
        return {{QMessageBox::Yes, MsgResult::Yes},
                {QMessageBox::No, MsgResult::No},
                {QMessageBox::Cancel, MsgResult::Cancel}};
    case MsgStyle::YesNo:
        return {{QMessageBox::Yes, MsgResult::Yes}, {QMessageBox::No, MsgResult::No}};
    case MsgStyle::RetryCancel:
        return {{QMessageBox::Retry, MsgResult::Retry}, {QMessageBox::Cancel, MsgResult::Cancel}};
    default:
        return {{QMessageBox::Ok, MsgResult::OK}};
    }
}

// A closed box gives the keyboard back to the window it came over and to
// the control that had it there: the platform does not always activate
// the window again, and keys typed next (Ctrl+S, the next entry) would
// reach nothing. A control hidden while the box was open (an edit box the
// commit closed) leaves the keyboard with the window's own focus.
class KeyboardReturn {
public:
    KeyboardReturn() : m_window(QApplication::activeWindow()), m_focus(QApplication::focusWidget()) {}
    ~KeyboardReturn()
    {
        if (!m_window || !m_window->isVisible())
            return;
        m_window->activateWindow();
        QWidget* target = m_focus && m_focus->isVisible() && m_focus->isEnabled() && m_focus->window() == m_window
                              ? m_focus.data()
                              : m_window->focusWidget();
        if (target && target->isVisible())
            target->setFocus(Qt::ActiveWindowFocusReason);
    }
    KeyboardReturn(const KeyboardReturn&) = delete;
    KeyboardReturn& operator=(const KeyboardReturn&) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

void (*g_insideTransactionWatch)(const MessageRequest&) = nullptr;

void WatchInsideTransaction(const MessageRequest& request)
{
    if (g_insideTransactionWatch && MessageService::InsideTransaction())
        g_insideTransactionWatch(request);
}

class MessageBoxService : public MessageService {
public:
    int Show(const MessageRequest& request) override
    {
        WatchInsideTransaction(request);
        const KeyboardReturn keyboard;
        QMessageBox box(IconOf(request.style), request.title, BoxText(request.text),
                        QMessageBox::NoButton, QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.setWindowModality(Qt::ApplicationModal);
        const QList<ButtonSpec> buttons = ButtonsOf(request.style);
        QMessageBox::StandardButtons set;
        for (const ButtonSpec& b : buttons)
            set |= b.button;
        box.setStandardButtons(set);
        // Default-button flags 256 and 512 pick the second and third button.
        const int defaultIndex = (request.style >> 8) & 3;
        if (defaultIndex < buttons.size())
            box.setDefaultButton(buttons[defaultIndex].button);
        const int pressed = box.exec();
        for (const ButtonSpec& b : buttons) {
            if (b.button == pressed)
                return b.result;
        }
        // Closed with Escape or the window's close button.
        if (set.testFlag(QMessageBox::Cancel))
            return GlobalX::MsgResult::Cancel;
        return buttons.size() == 1 ? buttons.front().result : GlobalX::MsgResult::Cancel;
    }

    void ShowSelfClosing(const MessageRequest& request, int timeoutMs) override
    {
        WatchInsideTransaction(request);
        const KeyboardReturn keyboard;
        TestMsgBox window(QApplication::activeWindow());
        window.setWindowTitle(request.title);
        window.Message()->setText(BoxText(request.text));
        window.Timer()->stop();
        window.Timer()->setInterval(timeoutMs);
        window.Timer()->start();
        window.exec();
    }
};

MessageBoxService g_box;
MessageService* g_currentMessages = &g_box;

}  // namespace

MessageService& MessageService::Instance() { return *g_currentMessages; }

void MessageService::SetInstance(MessageService* service) { g_currentMessages = service ? service : &g_box; }

namespace {

bool (*g_transactionProbe)() = nullptr;

}  // namespace

bool MessageService::InsideTransaction() { return g_transactionProbe && g_transactionProbe(); }

void MessageService::SetTransactionProbe(bool (*probe)()) { g_transactionProbe = probe; }

MessageService::InsideTransactionWatch MessageService::SetInsideTransactionWatch(InsideTransactionWatch watch)
{
    return std::exchange(g_insideTransactionWatch, watch);
}
