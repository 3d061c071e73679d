#pragma once
// Messages that wait for the program's transaction to end. While a
// transaction of ours is open the file's write lock stands and every other
// user and program on the file waits: a message the user reads then would
// keep them all waiting. A message that asks nothing (OK only) is therefore
// held while a transaction is open and shown, in the order it came, once
// the outermost transaction has been committed or rolled back, so that what
// it says ("The database is unchanged.") is already true of the file when
// the user reads it. A question cannot wait for its answer: the code asks
// it before its transaction begins, or rolls back first.

#include "core/MessageService.h"

namespace DeferredMessages {

// Keeps the message when a transaction is open and says whether it did.
bool Hold(const MessageRequest& request, bool selfClosing, int timeoutMs);
// Shows the held messages through the message service, oldest first, once
// no transaction is open (nothing while one still is). The database layer
// calls it when the last transaction level ends.
void ShowHeld();
int HeldCount();
// A new run starts with none held.
void Discard();

}  // namespace DeferredMessages
