#pragma once
// The retry policy for engine calls that may meet a busy, locked or
// unreachable database file. A caller wraps its call in a loop:
//
//   handler.Reset();
//   do {
//       Err::Clear();
//       Err::Trap([&] { ...engine call... });
//       DebugMod::CaptureErr();
//   } while (!handler.success("TAG"));
//
// success() reads the captured error: none ends the loop; a disk or network
// error asks Retry or Cancel; a file in use is retried every 200 ms for 5
// seconds before the user is asked; anything else is fatal under the
// caller's tag. After a disk error Cancel asks whether to close the
// program, except in an unattended run, which it ends; after a locked file
// Cancel raises the engine's error (naming the file) back to the caller,
// whose change is given up while the program goes on. Waiting goes through
// the Clock, so tests do not wait.

#include "core/TimerClass.h"

#include <QString>
#include <functional>
#include <memory>

class DAOErrHandler {
public:
    static constexpr int RetryMilliseconds = 200;
    static constexpr float SilentSeconds = 5.0f;

    void Reset();
    bool success(const QString& tag);

    // The loop above around one engine call. Errors of the data (duplicate
    // key, text too long...) are the caller's: they go straight back to it.
    void Retry(const QString& tag, const std::function<void()>& call);

private:
    bool AskCloseConfirmed();
    // Whether a file in use is still within its quiet spell of retries (the
    // spell starts at the first call).
    bool QuietlyRetried();
    void FatalEnd(const QString& tag, int number, const QString& description, int kind);

    std::unique_ptr<TimerClass> m_waitTimer;
};
