#include "core/DeferredMessages.h"

#include <deque>

namespace DeferredMessages {
namespace {

struct Held {
    MessageRequest request;
    bool selfClosing = false;
    int timeoutMs = 0;
};

std::deque<Held> g_held;

}  // namespace

bool Hold(const MessageRequest& request, bool selfClosing, int timeoutMs)
{
    if (!MessageService::InsideTransaction() || MessageService::Instance().HoldsMessagesOfTransactions())
        return false;
    g_held.push_back({request, selfClosing, timeoutMs});
    return true;
}

void ShowHeld()
{
    // A message shown here may lead (through its box's event loop) to
    // another transaction that holds messages of its own: each is taken off
    // the queue before it shows, and a transaction begun meanwhile keeps
    // the rest until it ends.
    while (!g_held.empty() && !MessageService::InsideTransaction()) {
        const Held next = g_held.front();
        g_held.pop_front();
        if (next.selfClosing)
            MessageService::Instance().ShowSelfClosing(next.request, next.timeoutMs);
        else
            MessageService::Instance().Show(next.request);
    }
}

int HeldCount() { return static_cast<int>(g_held.size()); }

void Discard() { g_held.clear(); }

}  // namespace DeferredMessages
