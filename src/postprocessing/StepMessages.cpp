/*
 * Keeps the messages met so far in a list, with m_next as the place where the run's next message
 * is compared. Show and ShowSelfClosing lead to Meet, which replays, holds or shows a message, or
 * throws at a question and notes its place in m_pending. AskPending stores the answer in that
 * entry, so the next run gets past it. Instances nest through m_previous and must be destroyed in
 * reverse order.
 */
#include "postprocessing/StepMessages.h"

#include "core/GlobalX.h"

// A HoldOnly instance is in its run from the start, so it needs no StartRun; one for reruns passes
// messages straight on until StartRun is called.
StepMessages::StepMessages(Mode mode)
    : m_mode(mode)
    , m_previous(&MessageService::Instance())
    , m_inRun(mode == Mode::HoldOnly)
{
    MessageService::SetInstance(this);
}

// Only HoldOnly passes on what is still held. With Reruns, the caller has to call ShowHeld before
// the instance goes.
StepMessages::~StepMessages()
{
    MessageService::SetInstance(m_previous);
    // A stretch left by an error: what it held is the next service's to show.
    if (m_mode == Mode::HoldOnly && (!MessageService::InsideTransaction() || dynamic_cast<StepMessages*>(m_previous)))
        ShowHeld();
}

StepMessages::Entry* StepMessages::Repeated(const MessageRequest& request, bool selfClosing)
{
    if (m_next >= m_entries.size())
        return nullptr;
    Entry& entry = m_entries[m_next];
    if (entry.request.text != request.text || entry.request.style != request.style ||
        entry.request.title != request.title || entry.selfClosing != selfClosing) {
        // The run has gone another way than the one before: what it shows
        // from here on is new.
        m_entries.erase(m_entries.begin() + m_next, m_entries.end());
        // The question waiting for an answer was among the entries just removed, so its index
        // would point at nothing or at another message.
        if (m_pending >= m_next)
            m_pending = -1;
        return nullptr;
    }
    return &entry;
}

int StepMessages::Meet(const MessageRequest& request, bool selfClosing, int timeoutMs)
{
    const bool question = (request.style & GlobalX::MsgStyle::ButtonMask) != GlobalX::MsgStyle::OKOnly;
    if (Entry* entry = Repeated(request, selfClosing)) {
        // A held message counts as met although nobody has seen it yet, so a rerun neither shows
        // nor stores it twice.
        if (entry->shown || !question) {
            ++m_next;
            return entry->answer;
        }
        // The question that ended the run before, not asked yet.
        if (MessageService::InsideTransaction()) {
            m_pending = m_next;
            throw QuestionPending{};
        }
    }
    // A question not asked before and now met outside a transaction already has its entry, so
    // nothing is appended and it is asked below.
    if (m_next == m_entries.size())
        m_entries.append(Entry{request, selfClosing, timeoutMs, false,
                               question ? GlobalX::MsgResult::Cancel : GlobalX::MsgResult::OK});
    Entry& entry = m_entries[m_next];
    // What was held came before the question, so it is shown first.
    if (question && m_mode == Mode::HoldOnly) {
        ++m_next;
        ShowHeld();
        entry.shown = true;
        entry.answer = m_previous->Show(request);
        return entry.answer;
    }
    if (MessageService::InsideTransaction()) {
        if (question) {
            m_pending = m_next;
            throw QuestionPending{};
        }
        // Shown once the transaction has ended.
        ++m_next;
        return entry.answer;
    }
    ++m_next;
    ShowHeld();
    entry.shown = true;
    if (selfClosing) {
        m_previous->ShowSelfClosing(request, timeoutMs);
        entry.answer = GlobalX::MsgResult::None;
    } else {
        entry.answer = m_previous->Show(request);
    }
    return entry.answer;
}

void StepMessages::ShowHeld()
{
    for (Entry& entry : m_entries) {
        if (entry.shown || (entry.request.style & GlobalX::MsgStyle::ButtonMask) != GlobalX::MsgStyle::OKOnly)
            continue;
        // Marked before the call, so that a nested call made while the message is open does not
        // show it again.
        entry.shown = true;
        if (entry.selfClosing)
            m_previous->ShowSelfClosing(entry.request, entry.timeoutMs);
        else
            m_previous->Show(entry.request);
    }
}

void StepMessages::AskPending()
{
    ShowHeld();
    if (m_pending < 0 || m_pending >= m_entries.size())
        return;
    Entry& entry = m_entries[m_pending];
    m_pending = -1;
    entry.shown = true;
    entry.answer = m_previous->Show(entry.request);
}

// Counts a question not asked yet as well as the messages held.
int StepMessages::HeldCount() const
{
    int held = 0;
    for (const Entry& entry : m_entries)
        if (!entry.shown)
            ++held;
    return held;
}

int StepMessages::Show(const MessageRequest& request)
{
    if (!m_inRun)
        return m_previous->Show(request);
    return Meet(request, false, 0);
}

void StepMessages::ShowSelfClosing(const MessageRequest& request, int timeoutMs)
{
    if (!m_inRun) {
        m_previous->ShowSelfClosing(request, timeoutMs);
        return;
    }
    Meet(request, true, timeoutMs);
}
