#include "core/ConsoleMessages.h"

#include "core/GlobalX.h"

ConsoleMessages::ConsoleMessages(std::FILE* stream) : m_stream(stream) {}

int ConsoleMessages::Show(const MessageRequest& request)
{
    // A lone carriage return marks where a paragraph was wrapped for a box:
    // the console gets the lines as they would show.
    QString text = request.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QString title = request.title.isEmpty() ? GlobalX::GetAppTitle() : request.title;
    std::fprintf(m_stream, "%s: %s\n", title.toLocal8Bit().constData(), text.toLocal8Bit().constData());
    std::fflush(m_stream);
    return UnattendedAnswer(request.style);
}

void ConsoleMessages::ShowSelfClosing(const MessageRequest& request, int)
{
    Show(request);
}

int ConsoleMessages::UnattendedAnswer(int style)
{
    using namespace GlobalX;
    switch (style & MsgStyle::ButtonMask) {
    case MsgStyle::OKCancel:
    case MsgStyle::YesNoCancel:
    case MsgStyle::RetryCancel:
        return MsgResult::Cancel;
    case MsgStyle::YesNo:
        return MsgResult::No;
    case MsgStyle::AbortRetryIgnore:
        return MsgResult::Abort;
    default:
        return MsgResult::OK;
    }
}

ConsoleMessagesScope::ConsoleMessagesScope(std::FILE* stream)
    : m_messages(stream), m_before(&MessageService::Instance())
{
    MessageService::SetInstance(&m_messages);
}

ConsoleMessagesScope::~ConsoleMessagesScope()
{
    MessageService::SetInstance(m_before);
}
