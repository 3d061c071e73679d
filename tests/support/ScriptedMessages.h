#pragma once
// A message service for tests: records every message the program shows and
// answers questions from a queue. Constructing one installs it; destroying it
// puts the previous service back.
//
//   ScriptedMessages messages;
//   messages.Answer(GlobalX::MsgResult::Yes);
//   EXPECT_TRUE(GlobalX::AskQuestion("Delete it?"));
//   EXPECT_EQ(messages.Last().mainInstruction, "Delete it?");

#include "core/MessageService.h"

#include <deque>
#include <functional>
#include <vector>

class ScriptedMessages : public MessageService {
public:
    struct Shown {
        QString text;             // as the box showed it (wrapped with lone CRs)
        QString mainInstruction;
        QString explanation;
        QString title;            // the caption shown
        int style = 0;
        bool selfClosing = false; // the stress-test window stood in for the box
        int timeoutMs = 0;
        int buttons() const;      // style's button set
        int icon() const;         // style's icon
    };

    ScriptedMessages();
    ~ScriptedMessages() override;
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    // Queues the button result of the next question (OK-only messages take
    // no answer from the queue: they are answered OK).
    void Answer(int result);
    // The answer once the queue is empty; without one an unexpected question
    // fails the test and is answered Cancel (No for Yes/No), and the
    // hundredth ends the test program: questions that keep coming are a loop.
    void SetDefaultAnswer(int result);

    // Fails the test when a message is shown while a transaction of the
    // program's is open: everyone else on the file would wait while the
    // user reads it.
    void RefuseInsideTransaction(bool refuse = true) { m_refuseInsideTransaction = refuse; }

    // Runs as each message shows, before it is answered: a test reads the
    // file there to see what the user sees it hold while reading.
    std::function<void(const Shown&)> onShow;

    const std::vector<Shown>& Messages() const { return m_shown; }
    const Shown& Last() const;
    int Count() const { return static_cast<int>(m_shown.size()); }
    int PendingAnswers() const { return static_cast<int>(m_answers.size()); }
    void Clear();

    int Show(const MessageRequest& request) override;
    void ShowSelfClosing(const MessageRequest& request, int timeoutMs) override;

private:
    std::vector<Shown> m_shown;
    std::deque<int> m_answers;
    int m_defaultAnswer = 0;
    static constexpr int kEndlessQuestions = 100;
    int m_unexpected = 0;
    bool m_refuseInsideTransaction = true;
    MessageService* m_previous;
};

namespace TestSupport {

// A shown text with its line breaks read as blanks.
inline QString Unwrapped(QString text) { return text.replace(QLatin1Char('\r'), QLatin1Char(' ')); }

}  // namespace TestSupport
