#include "support/ScriptedMessages.h"

#include "core/DeferredMessages.h"
#include "core/GlobalX.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

ScriptedMessages::Shown Record(const MessageRequest& request)
{
    ScriptedMessages::Shown shown;
    shown.text = request.text;
    shown.mainInstruction = request.mainInstruction;
    shown.explanation = request.explanation;
    shown.title = request.title;
    shown.style = request.style;
    return shown;
}

}  // namespace

int ScriptedMessages::Shown::buttons() const { return style & GlobalX::MsgStyle::ButtonMask; }

int ScriptedMessages::Shown::icon() const { return style & 0x70; }

ScriptedMessages::ScriptedMessages() : m_previous(&MessageService::Instance())
{
    MessageService::SetInstance(this);
}

ScriptedMessages::~ScriptedMessages()
{
    // A message still held waits for a transaction that never ended: the
    // user would never see it. It goes with the test, not to the next
    // service (a real box would wait for an answer nobody gives).
    if (DeferredMessages::HeldCount() > 0) {
        ADD_FAILURE() << DeferredMessages::HeldCount()
                      << " message(s) still waiting for a transaction to end when the test's messages ended";
        DeferredMessages::Discard();
    }
    MessageService::SetInstance(m_previous);
}

void ScriptedMessages::Answer(int result) { m_answers.push_back(result); }

void ScriptedMessages::SetDefaultAnswer(int result) { m_defaultAnswer = result; }

const ScriptedMessages::Shown& ScriptedMessages::Last() const
{
    static const Shown none;
    if (m_shown.empty()) {
        ADD_FAILURE() << "no message was shown";
        return none;
    }
    return m_shown.back();
}

void ScriptedMessages::Clear()
{
    m_shown.clear();
    m_answers.clear();
}

int ScriptedMessages::Show(const MessageRequest& request)
{
    // Everyone else on the file would wait while the user reads it.
    if (m_refuseInsideTransaction && MessageService::InsideTransaction())
        ADD_FAILURE() << "a message shown while a transaction is open: " << request.text.toStdString();
    m_shown.push_back(Record(request));
    if (onShow)
        onShow(m_shown.back());
    const int buttons = request.style & GlobalX::MsgStyle::ButtonMask;
    if (buttons == GlobalX::MsgStyle::OKOnly)
        return GlobalX::MsgResult::OK;
    if (!m_answers.empty()) {
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    if (m_defaultAnswer != 0)
        return m_defaultAnswer;
    ADD_FAILURE() << "unexpected question: " << request.text.toStdString();
    // A retry loop keeps asking what Cancel and No answered: the test ends
    // here, with the question, instead of running until the time limit.
    if (++m_unexpected == kEndlessQuestions) {
        std::fprintf(stderr, "ScriptedMessages: %d unexpected questions, the last: %s\n", kEndlessQuestions,
                     request.text.toLocal8Bit().constData());
        std::abort();
    }
    return buttons == GlobalX::MsgStyle::YesNo ? GlobalX::MsgResult::No : GlobalX::MsgResult::Cancel;
}

void ScriptedMessages::ShowSelfClosing(const MessageRequest& request, int timeoutMs)
{
    if (m_refuseInsideTransaction && MessageService::InsideTransaction())
        ADD_FAILURE() << "a message shown while a transaction is open: " << request.text.toStdString();
    Shown shown = Record(request);
    shown.selfClosing = true;
    shown.timeoutMs = timeoutMs;
    m_shown.push_back(shown);
    if (onShow)
        onShow(m_shown.back());
}
