#pragma once
// Every event handler of a window, control or timer runs through this guard:
// while a fatal error report is being written it returns at once without
// doing its work, and any error it meets goes to the central error handler
// under the module's and the handler's names. No error crosses the event
// loop.

#include "core/WER.h"

#include <QString>

namespace HandlerGuard {

// Runs body as the handler module.routine; true when the body ran to its end.
template <class Body>
bool Run(const QString& module, const QString& routine, Body&& body)
{
    if (WER::Terminating())
        return false;
    try {
        body();
        return true;
    } catch (...) {
        WER::ReportError(module, routine);
        return false;
    }
}

}  // namespace HandlerGuard
