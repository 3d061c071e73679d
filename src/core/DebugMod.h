#pragma once
// The trace of routine entries, exits and line markers, the captured error,
// the log file and the debug window.
//
// Every routine opens with a DebugMod::Proc guard carrying a code unique to
// it, and records DebugMod::MarkLine at points of interest. The trace costs a
// bounds check and a store: it is read only when a crash log is written.
// Each thread keeps a trace of its own, so work spread over several cores
// neither mixes its routines into one stack nor trips the exit check.

#include <QString>
#include <array>
#include <cstdint>

class QWidget;

namespace DebugMod {

constexpr int kStackSlots = 1001;
constexpr int kRingSlots = 501;

namespace detail {
// Plain data only, so that a thread's trace needs no construction or
// destruction and reaching it costs no call. The texts of MarkLineText live
// beside it; a slot's flag says whether its text belongs to its marker.
struct TraceState {
    std::array<int32_t, kStackSlots> callStack{};
    int32_t stackDepth = 0;
    std::array<int32_t, kRingSlots> markerNumbers{};
    std::array<bool, kRingSlots> markerHasText{};
    int16_t markerIndex = 0;
    bool suspended = false;
};
extern constinit thread_local TraceState g_trace;

void DepthOverflow();                       // entry above slot 1000: error 9
void DepthReachedLimit(int32_t code);       // the 1000th nested entry: fatal
void ExitMismatch(int32_t code, bool emptyStack, int32_t popped);
}  // namespace detail

inline void EnterProc(int32_t code)
{
    auto& t = detail::g_trace;
    if (t.suspended)
        return;
    if (t.stackDepth > 1000)
        detail::DepthOverflow();
    t.callStack[t.stackDepth] = code;
    if (++t.stackDepth == 1000)
        detail::DepthReachedLimit(code);
}

inline void ExitProc(int32_t code)
{
    auto& t = detail::g_trace;
    if (t.suspended)
        return;
    if (t.stackDepth < 1) {
        detail::ExitMismatch(code, true, 0);
        return;
    }
    --t.stackDepth;
    if (t.callStack[t.stackDepth] != code)
        detail::ExitMismatch(code, false, t.callStack[t.stackDepth]);
}

inline void MarkLine(int32_t number)
{
    auto& t = detail::g_trace;
    if (t.suspended)
        return;
    if (t.markerIndex > 500)
        t.markerIndex = 0;
    t.markerNumbers[t.markerIndex] = number;
    t.markerHasText[t.markerIndex] = false;
    ++t.markerIndex;
}

void MarkLineText(int32_t number, const QString& text);

// Records the routine's entry on construction and its exit on every way out.
class Proc {
public:
    explicit Proc(int32_t code) : m_code(code) { EnterProc(code); }
    ~Proc() { ExitProc(m_code); }
    Proc(const Proc&) = delete;
    Proc& operator=(const Proc&) = delete;

private:
    int32_t m_code;
};

void SuspendTrace(int32_t number);
void ResumeTrace(int32_t number);
bool TraceSuspended();
QString LastMarker();
QString CallStackText();
QString MarkerHistoryText();
int RingSlot(int32_t i);
int32_t StackDepth();
int MarkerIndex();
// Empties the stack and the ring; only a fresh process (or a test) starts so.
void ResetTrace();

// The captured error: what a caller has just met.
void CaptureErr();
void SetCapturedError(int number, const QString& description, const QString& source);
int ErrNumber();
QString ErrDescription();
QString ErrSource();
int ErrClass();
// 2 for a database-engine error (source "DAO" or "DAO.*", any case), else 1.
int ClassifySource(const QString& source);

void SafeDoEvents();

void WriteLog(const QString& text, bool overwrite, bool force);
void AppendLogLine(const QString& text, bool overwrite);
QString LogFilePath();
// The per-user folder of the log and the crash logs.
QString LogFolder();
void SetLogFolder(const QString& folder);

void ShowDebugWin(bool show, QWidget* owner);
QWidget* DebugWindow();
void SetLogging(bool flag, QWidget* owner);
bool DebugFlag();

// Ends the process at once through the terminator.
void EndProgram();
// Raises the overflow error (6) in the caller, to exercise the fatal path.
[[noreturn]] void SimulateError();

}  // namespace DebugMod

namespace Publics {
// With -ide, breaks into an attached debugger; otherwise does nothing.
void DebugStop(const QString& text = QString());
}
