#include "db/DAOErrHandler.h"

#include "core/Clock.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/MessageService.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/WorkBeside.h"
#include "db/DaoErrors.h"

namespace {

const QString kDiskOrNetworkText = QStringLiteral("A disk or network error has occurred.");
const QString kLockedText = QStringLiteral("The Kalorvane database appears to be locked by another user.");
const QString kRetryDetail = QStringLiteral("Fix problem then click Retry. Click Cancel to close Kalorvane.");
// Another program's hold is an everyday state, never a reason to end the
// program with the user's work: Cancel gives the change up and the caller
// (a save rolls back and keeps the document as it was typed) carries on.
const QString kLockedDetail = QStringLiteral(
    "Fix problem then click Retry. Click Cancel to give up this change: nothing of it is written, and the "
    "program stays open.");
const QString kCloseQuestion = QStringLiteral(
    "Are you sure you want to close Kalorvane?\r\n\r\nAny unsaved work will be lost if Kalorvane is closed now.");

}  // namespace

void DAOErrHandler::Reset() { m_waitTimer.reset(); }

bool DAOErrHandler::AskCloseConfirmed()
{
    // With nobody to mend the disk or free the file, the unattended "No"
    // would bring the same question back for ever: Cancel ends the run.
    if (MessageService::Instance().Unattended())
        return true;
    return GlobalX::AskQuestion(kCloseQuestion, QString(), false);
}

bool DAOErrHandler::QuietlyRetried()
{
    if (!m_waitTimer)
        m_waitTimer = std::make_unique<TimerClass>();
    return m_waitTimer->ElapsedTime() < SilentSeconds;
}

void DAOErrHandler::FatalEnd(const QString& tag, int number, const QString& description, int kind)
{
    DebugMod::MarkLineText(2103003, GlobalX::FormatAt(QStringLiteral("@ [@-%1]").arg(kind), number, description));
    WER::FatalError(tag, false);
}

bool DAOErrHandler::success(const QString& tag)
{
    DebugMod::Proc trace(2103001);
    const int n = DebugMod::ErrNumber();
    const QString d = DebugMod::ErrDescription();
    bool answer = false;
    if (n == 0) {
        answer = true;
    } else if (WorkBeside::IsBeside() && !(n == DaoErr::FileInUse && QuietlyRetried())) {
        // Beside the window nobody can be asked and the program must not end
        // under the window's feet: the error goes back to the work's caller,
        // whose window tells it once the work has ended.
        m_waitTimer.reset();
        Err::Raise(n, DebugMod::ErrSource(), d);
    } else if (n == DaoErr::DiskOrNetwork || n == DaoErr::InvalidPath || n == DaoErr::NoSuchTable) {
        if (!GlobalX::AskRetry(kDiskOrNetworkText, QString(), kRetryDetail) && AskCloseConfirmed())
            FatalEnd(tag, n, d, 1);
    } else if (n == DaoErr::FileInUse) {
        if (QuietlyRetried()) {
            Clock::Wait(RetryMilliseconds);
        } else if (MessageService::Instance().Unattended()) {
            // Nobody is there to free the file: the run is told it is in
            // use and says so, instead of ending on a fatal report.
            m_waitTimer.reset();
            Err::Raise(n, DebugMod::ErrSource(), d);
        } else {
            // The engine's text names the file that is held.
            if (!GlobalX::AskRetry(kLockedText, QString(), d + GlobalX::kCrLf + GlobalX::kCrLf + kLockedDetail)) {
                m_waitTimer.reset();
                Err::Raise(n, DebugMod::ErrSource(), d);
            }
            // Retry earns another quiet spell.
            m_waitTimer = std::make_unique<TimerClass>();
        }
    } else {
        DebugMod::MarkLineText(2103002, GlobalX::FormatAt(QStringLiteral("@ [@-3]"), n, d));
        WER::FatalError(tag, true);
    }
    // Under the development environment no caller repeats its call.
    return IDESwitch() ? true : answer;
}

void DAOErrHandler::Retry(const QString& tag, const std::function<void()>& call)
{
    Reset();
    do {
        Err::Clear();
        Err::Trap(call);
        DebugMod::CaptureErr();
        // A data error goes back to the caller, whose save rolls back; so
        // does a damaged file, which is outside input and no program fault.
        if (DaoErr::IsDataError(DebugMod::ErrNumber()) || DaoErr::IsDamagedFile(DebugMod::ErrNumber()))
            Err::Raise(DebugMod::ErrNumber(), DebugMod::ErrSource(), DebugMod::ErrDescription());
    } while (!success(tag));
}
