#pragma once
// The messages of a run that shows no window (the batch modes): each goes
// to a console stream instead of a box, and every question takes the answer
// that changes nothing, so an unattended run never waits for a person.

#include "core/MessageService.h"

#include <cstdio>

class ConsoleMessages : public MessageService {
public:
    explicit ConsoleMessages(std::FILE* stream = stderr);

    // Writes the title and the text, and gives the unattended answer.
    int Show(const MessageRequest& request) override;
    void ShowSelfClosing(const MessageRequest& request, int timeoutMs) override;
    bool Unattended() const override { return true; }

    // The answer of a box of that style with no one there: Cancel where the
    // box offers it, else No, else Abort, else OK. A question to repair,
    // replace or go on is never agreed to.
    static int UnattendedAnswer(int style);

private:
    std::FILE* m_stream;
};

// Puts a ConsoleMessages in place of the message service while it lives,
// and the service before it back afterwards.
class ConsoleMessagesScope {
public:
    explicit ConsoleMessagesScope(std::FILE* stream = stderr);
    ~ConsoleMessagesScope();
    ConsoleMessagesScope(const ConsoleMessagesScope&) = delete;
    ConsoleMessagesScope& operator=(const ConsoleMessagesScope&) = delete;

private:
    ConsoleMessages m_messages;
    MessageService* m_before;
};
