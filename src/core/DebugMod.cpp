#include "core/DebugMod.h"

#include "core/DebugWin.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QStandardPaths>

#include <csignal>
#include <fstream>

namespace DebugMod {
namespace detail {

constinit thread_local TraceState g_trace;

namespace {
// The texts of the calling thread's marker ring, made on its first text.
std::array<QString, kRingSlots>& MarkerTexts()
{
    thread_local std::array<QString, kRingSlots> texts;
    return texts;
}
}  // namespace

void DepthOverflow()
{
    throw KvError(ErrNo::SubscriptOutOfRange, QStringLiteral("Kalorvane"), QStringLiteral("Subscript out of range"));
}

void DepthReachedLimit(int32_t code)
{
    WER::FatalError(QStringLiteral("2121-") + QString::number(code), true);
}

void ExitMismatch(int32_t code, bool emptyStack, int32_t popped)
{
    if (emptyStack) {
        if (DevEnvSwitch()) {
            Publics::DebugStop();
            return;
        }
        WER::FatalError(QStringLiteral("DM34784832-%1-%2").arg(code).arg(g_trace.callStack[0]), true);
        MarkLine(code);
        return;
    }
    if (IDESwitch()) {
        Publics::DebugStop();
        return;
    }
    WER::FatalError(QStringLiteral("DM34784837-%1-%2").arg(code).arg(popped), true);
}

}  // namespace detail

using detail::g_trace;

namespace {
// The error each thread last captured is its own, as Err's trapped error
// is: work beside the window retries its engine calls while the window's
// thread retries its own, and one shared text written by both at once
// would corrupt the heap.
thread_local int g_errNumber = 0;
thread_local QString g_errDescription;
thread_local QString g_errSource;
thread_local int g_errClass = 1;
QString g_logFilePath;
QString g_logFolder;
bool g_insideDoEvents = false;
bool g_debugFlag = false;
QPointer<DebugWin> g_debugWin;
}  // namespace

void MarkLineText(int32_t number, const QString& text)
{
    if (g_trace.suspended)
        return;
    if (g_trace.markerIndex > 500)
        g_trace.markerIndex = 0;
    g_trace.markerNumbers[g_trace.markerIndex] = number;
    g_trace.markerHasText[g_trace.markerIndex] = !text.isEmpty();
    if (!text.isEmpty())
        detail::MarkerTexts()[g_trace.markerIndex] = text;
    ++g_trace.markerIndex;
}

void SuspendTrace(int32_t number)
{
    if (!WER::Terminating()) {
        g_trace.suspended = false;
        MarkLineText(number, QStringLiteral("**STOP**"));
    }
    g_trace.suspended = true;
}

void ResumeTrace(int32_t number)
{
    g_trace.suspended = false;
    MarkLineText(number, QStringLiteral("**RESUME**"));
}

bool TraceSuspended() { return g_trace.suspended; }

QString LastMarker()
{
    if (g_trace.markerIndex <= 0)
        return QString();
    const int32_t number = g_trace.markerNumbers[g_trace.markerIndex - 1];
    return number == 0 ? QString() : QString::number(number);
}

QString CallStackText()
{
    QString text;
    for (int i = 0; i < g_trace.stackDepth; ++i) {
        text += QString::number(g_trace.callStack[i]) + QLatin1Char(' ');
        if (i % 10 == 9)
            text += QLatin1String("\r\n");
    }
    text += QLatin1String(" / ");
    for (int j = g_trace.stackDepth; j <= 1000; ++j) {
        if (g_trace.callStack[j] == 0)
            continue;
        text += QString::number(g_trace.callStack[j]) + QLatin1Char(' ');
        if (j % 10 == 9)
            text += QLatin1String("\r\n");
    }
    return text;
}

int RingSlot(int32_t i) { return (g_trace.markerIndex + i) % kRingSlots; }

QString MarkerHistoryText()
{
    QString text;
    for (int i = 0; i < kRingSlots; ++i) {
        const int slot = RingSlot(i);
        const int32_t number = g_trace.markerNumbers[slot];
        if (number != 0) {
            text += QString::number(number) + QLatin1Char(' ');
            if (g_trace.markerHasText[slot])
                text += QLatin1Char('[') + detail::MarkerTexts()[slot] + QLatin1String("] ");
        }
        text += QLatin1String("\r\n");
    }
    return text;
}

int32_t StackDepth() { return g_trace.stackDepth; }
int MarkerIndex() { return g_trace.markerIndex; }

void ResetTrace() { g_trace = detail::TraceState(); }

int ClassifySource(const QString& source)
{
    if (source.compare(QLatin1String("DAO"), Qt::CaseInsensitive) == 0
        || source.startsWith(QLatin1String("DAO."), Qt::CaseInsensitive))
        return 2;
    return 1;
}

void SetCapturedError(int number, const QString& description, const QString& source)
{
    g_errNumber = number;
    g_errDescription = description;
    g_errSource = source;
    g_errClass = ClassifySource(source);
}

void CaptureErr()
{
    const Err::Info current = Err::Current();
    SetCapturedError(current.number, current.description, current.source);
}

int ErrNumber() { return g_errNumber; }
QString ErrDescription() { return g_errDescription; }
QString ErrSource() { return g_errSource; }
int ErrClass() { return g_errClass; }

void SafeDoEvents()
{
    MarkLine(1010101);
    if (WER::Terminating() || g_insideDoEvents)
        return;
    {
        // An event handler that throws must not leave events shut out for
        // the rest of the run.
        g_insideDoEvents = true;
        const auto leave = qScopeGuard([] { g_insideDoEvents = false; });
        if (!IDESwitch())
            QCoreApplication::processEvents();
    }
    if (WER::Terminating()) {
        MarkLine(1010102);
        throw KvError(ErrNo::EventsInterrupted, QStringLiteral("Kalorvane"),
                      QStringLiteral("An error was reported while events were processed"));
    }
    MarkLine(1010103);
}

QString LogFolder()
{
    if (g_logFolder.isEmpty()) {
        QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        if (base.isEmpty())
            base = QDir::homePath() + QLatin1String("/.cache/kalorvane");
        g_logFolder = base + QLatin1String("/logs");
    }
    return g_logFolder;
}

void SetLogFolder(const QString& folder)
{
    g_logFolder = folder;
    g_logFilePath.clear();
}

QString LogFilePath() { return g_logFilePath; }

void WriteLog(const QString& text, bool overwrite, bool force)
{
    if (force || LogSwitch())
        AppendLogLine(text.trimmed(), overwrite);
}

void AppendLogLine(const QString& text, bool overwrite)
{
    if (g_logFilePath.isEmpty()) {
        const QString folder = LogFolder();
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        g_logFilePath = folder + QLatin1String("/Kalorvane.log");
    }
    QFile file(g_logFilePath);
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | (overwrite ? QIODevice::Truncate : QIODevice::Append);
    if (!file.open(mode)) {
        if (!ErrorTrapping())
            throw KvError(ErrNo::PathFileAccess, QStringLiteral("Kalorvane"),
                          QStringLiteral("Cannot write the log file %1").arg(g_logFilePath));
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const QString line = now.toString(QStringLiteral("dd/MM/yy")) + QLatin1Char('\t')
        + now.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('\t') + text + QLatin1String("\r\n");
    file.write(line.toUtf8());
}

void ShowDebugWin(bool show, QWidget* owner)
{
    if (show) {
        if (!g_debugWin)
            g_debugWin = new DebugWin(owner);
        g_debugWin->show();
        return;
    }
    if (g_debugWin) {
        g_debugWin->close();
        delete g_debugWin.data();
    }
}

QWidget* DebugWindow() { return g_debugWin.data(); }

void SetLogging(bool flag, QWidget*) { g_debugFlag = flag; }
bool DebugFlag() { return g_debugFlag; }

void EndProgram()
{
    if (IDESwitch())
        Publics::DebugStop();
    WER::Terminate(1);
}

void SimulateError()
{
    MarkLine(1020101);
    throw KvError(ErrNo::Overflow, QStringLiteral("Kalorvane"), QStringLiteral("Overflow"));
}

}  // namespace DebugMod

namespace Publics {

namespace {
bool DebuggerAttached()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0)
            return std::stoi(line.substr(10)) != 0;
    }
    return false;
}
}  // namespace

void DebugStop(const QString&)
{
    if (IDESwitch() && DebuggerAttached())
        std::raise(SIGTRAP);
}

}  // namespace Publics
