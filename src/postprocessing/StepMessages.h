#pragma once
// The messages of a post-processing step, kept off the screen while the
// step's transaction is open.
//
// A step that writes runs inside a transaction, and while one is open the
// file's write lock stands: every other user and program waits as long as
// this user reads a message. While it lives, a StepMessages stands in for
// the message service. A message that asks nothing, shown by the step inside
// a transaction, is held and shown by ShowHeld once the transaction has been
// committed or rolled back. A question met inside a transaction cannot wait
// for its answer: the step's run is given up (QuestionPending is thrown, the
// caller rolls back), the question is asked with no transaction open, and
// the step runs again from the start with the answer remembered.
//
// The same step is run more than once (to count what it changes before the
// user is asked to keep it, and again to keep it): what a run shows again in
// the same order (the same text, style and caption) is not shown again, and
// a question is answered as the user answered it the first time.
//
// A step can hold the messages of a stretch of its own work, run in its own
// transaction, with a HoldOnly StepMessages and show them after its commit.

#include "core/MessageService.h"

#include <QList>

class StepMessages : public MessageService {
public:
    // Thrown out of a step's run by a question met inside a transaction.
    struct QuestionPending {};

    // Reruns: the step's run is given up at a question met inside a
    // transaction, to be run again once it is answered (the post-processing
    // window's runs). HoldOnly: for a stretch of a step that runs once; its
    // messages that ask nothing wait for ShowHeld, and a question is passed
    // on as it comes.
    enum class Mode { Reruns, HoldOnly };

    explicit StepMessages(Mode mode = Mode::Reruns);
    // Messages still held go on to the service this one stood in for (which
    // holds them in turn while a transaction is open, when it is another
    // StepMessages).
    ~StepMessages() override;
    StepMessages(const StepMessages&) = delete;
    StepMessages& operator=(const StepMessages&) = delete;

    // Starts a run of the step: its messages are matched against those of
    // the runs before from the first on. Between runs (the question whether
    // to keep the step, say) messages go straight to the service this one
    // stands in for.
    void StartRun()
    {
        m_next = 0;
        m_inRun = true;
    }
    void EndRun() { m_inRun = false; }
    // Shows the messages held, oldest first, through the service this one
    // stands in for; it is called with no transaction open.
    void ShowHeld();
    // Asks the question that ended the last run, with no transaction open,
    // and keeps the answer for the next run.
    void AskPending();
    bool HasPending() const { return m_pending >= 0; }
    int HeldCount() const;

    int Show(const MessageRequest& request) override;
    void ShowSelfClosing(const MessageRequest& request, int timeoutMs) override;
    bool Unattended() const override { return m_previous->Unattended(); }
    bool HoldsMessagesOfTransactions() const override { return true; }

private:
    struct Entry {
        MessageRequest request;
        bool selfClosing = false;
        int timeoutMs = 0;
        bool shown = false;  // false while held, or a question not asked yet
        int answer = 0;
    };
    // The entry of the run's next message when it is the one met in the
    // same place before; null when the run has gone another way.
    Entry* Repeated(const MessageRequest& request, bool selfClosing);
    int Meet(const MessageRequest& request, bool selfClosing, int timeoutMs);

    Mode m_mode;
    MessageService* m_previous;
    QList<Entry> m_entries;
    int m_next = 0;
    int m_pending = -1;
    bool m_inRun = false;
};
