#pragma once
// Runs a call that is expected to fail a fatal assertion and returns the tag
// it failed with ("" when it ended normally). The recording launcher keeps
// the report program from starting.

#include "core/WER.h"
#include "support/RecordingLauncher.h"
#include "support/TestEnvironment.h"

#include <QString>
#include <functional>

namespace TestSupport {

inline QString FailedAssertionTag(const std::function<void()>& call)
{
    RecordingLauncher launcher;
    try {
        call();
    } catch (const ProcessEnded&) {
        const QString signature = WER::Signature();
        const qsizetype at = signature.indexOf(QStringLiteral("-SP0-A-"));
        const QString tag = at < 0 ? signature : signature.mid(at + 7);
        ResetRuntime();
        return tag;
    }
    return QString();
}

}  // namespace TestSupport
