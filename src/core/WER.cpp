/*
 * Takes an error, a failed assertion or a fatal condition and either lets the program go on or
 * records it and ends the process. ReportError, Assert and FatalError each set a bare signature,
 * have WriteErrorReport complete it and write the crash log, and then normally pass to
 * RaiseFatalException, which works out the code and calls the terminator. The error's details come
 * from DebugMod, so ReportError captures the error before it asks about number or class. The
 * file-level flags carry the state between these steps, without locking, until ResetForNewRun
 * clears them.
 */
#include "core/WER.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Launcher.h"
#include "core/Rounding.h"
#include "core/Switches.h"
#include "core/WorkBeside.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QSettings>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace WER {
namespace {

const QString kRule = QString(69, QLatin1Char('*'));
using GlobalX::kCrLf;
// ReportError fills the five places with the error's source, the module, the routine, the error
// number and the last trace marker.
const QString kSignatureTemplate = QStringLiteral("R-@-F-@.@-E@-T@");
constexpr int kAssertionCode = 99;

// True while an error is being handled. FatalError returns at once when it is set, so each path
// that lets the program go on has to clear it again.
bool g_terminating = false;
// Stays set until ResetForNewRun. It fixes the fatal code at 99 and sends every later ReportError
// straight to the fatal end.
bool g_assertionFailed = false;
bool g_assertReported = false;
bool g_errorReported = false;
// The damaged files the user was told of, as the engine's errors name them.
QStringList g_damageTold;
QString g_signature;
QString g_crashLogPath;
QString g_instanceId;
int g_reportId = 0;
// ReportError puts in the error number and 9999, and WriteErrorReport replaces both with the
// report ID and 0. The first pair therefore lasts only when an earlier error has already been
// reported.
std::pair<int, int> g_exceptionArgs{0, 0};

// _Exit runs no destructors or exit handlers and need not flush open streams, hence the fflush
// first. Error 13 arrives as 113 and passes unchanged, 3343 arrives as 3443 and becomes 255, and
// zero or a negative code becomes 1.
void DefaultTerminate(int code)
{
    std::fflush(nullptr);
    // The exit status holds 0-255; a fatal end must never read as success.
    std::_Exit(code <= 0 ? 1 : (code > 255 ? 255 : code));
}

// A message box needs a QApplication. With a plain QCoreApplication, or no application object yet,
// the text goes to standard error.
void DefaultPlainMessage(const QString& text)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMessageBox::critical(nullptr, GlobalX::GetAppTitle(), text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

Terminator g_terminator = DefaultTerminate;
PlainMessage g_plainMessage = DefaultPlainMessage;

// The revision is padded to four digits: version 5, 2, 17 gives "5~2~0017", where VersionForLog
// gives "5.2.17".
QString VersionForSignature()
{
    return QStringLiteral("%1~%2~%3")
        .arg(GlobalX::GetVersionMajor())
        .arg(GlobalX::GetVersionMinor())
        .arg(GlobalX::GetVersionRevision(), 4, 10, QLatin1Char('0'));
}

QString VersionForLog()
{
    return QStringLiteral("%1.%2.%3")
        .arg(GlobalX::GetVersionMajor())
        .arg(GlobalX::GetVersionMinor())
        .arg(GlobalX::GetVersionRevision());
}

// A new crash log never replaces another: a name already taken gets a suffix.
bool CreateExclusive(QFile& file, const QString& folder, const QString& stem)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The first try uses the bare stem, the second "_2", and so on up to "_100".
        const QString name = attempt == 0 ? stem + QLatin1String(".LOG")
                                          : QStringLiteral("%1_%2.LOG").arg(stem).arg(attempt + 1);
        file.setFileName(folder + QLatin1Char('/') + name);
        // NewOnly makes the test for an existing file and its creation one step, so two processes
        // cannot both take the same name.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        // Opening failed though no such file exists, so the name is not the obstacle and further
        // suffixes would not help.
        if (!file.exists())
            return false;
    }
    return false;
}

QString DamagedFileMessage(const QString& description)
{
    return QStringLiteral("A database file is damaged and cannot be read: ") + description + kCrLf + kCrLf +
           QStringLiteral("Nothing more is written to it. Tools > Compact Database can mend it.");
}

// A run with no window (the batch modes) ends with the report on standard
// error and in the log: no report program waits there for a person.
bool IsUnattendedRun() { return UpdateSchemaSwitch() || RunPliSwitch(); }

// An engine error of a file as the user has it (damaged, read-only, held by
// another program) is no fault of the program: the handler goes on, the
// log saying what met it where, and the caller's user is told.
void GoOnAfterFileError(const QString& logTag, const QString& module, const QString& routine)
{
    // Undoes what ReportError set on entry. Left true, the flag would make FatalError ignore the
    // next real failure.
    g_terminating = false;
    DebugMod::ResumeTrace(0);
    DebugMod::WriteLog(logTag + QLatin1Char(' ') + module + QLatin1Char('.') + routine + QLatin1Char(' ') +
                           DebugMod::ErrDescription(),
                       false, true);
}

}  // namespace

bool Terminating() { return g_terminating; }
void SetTerminating(bool terminating) { g_terminating = terminating; }
bool AssertionFailed() { return g_assertionFailed; }
QString Signature() { return g_signature; }
QString CrashLogPath() { return g_crashLogPath; }
int ReportID() { return g_reportId; }
std::pair<int, int> ExceptionArgs() { return g_exceptionArgs; }
void SetInstanceId(const QString& id) { g_instanceId = id; }
QString InstanceId() { return g_instanceId; }
// An empty function restores the default, so g_terminator can be called without a check.
void SetTerminator(Terminator terminator) { g_terminator = terminator ? std::move(terminator) : DefaultTerminate; }
void Terminate(int code) { g_terminator(code); }
void SetPlainMessage(PlainMessage show) { g_plainMessage = show ? std::move(show) : DefaultPlainMessage; }

// The instance identifier, the terminator and the plain message function are kept, as they are
// settings and not the state of a run.
void ResetForNewRun()
{
    g_terminating = false;
    g_assertionFailed = false;
    g_assertReported = false;
    g_errorReported = false;
    g_signature.clear();
    g_crashLogPath.clear();
    g_reportId = 0;
    g_exceptionArgs = {0, 0};
    g_damageTold.clear();
}

void ForgetDamagedFile(const QString& path)
{
    // Every string contains the empty string, so an empty path would wipe the whole list.
    if (path.isEmpty())
        return;
    g_damageTold.removeIf([&path](const QString& told) { return told.contains(path); });
}

int FatalExceptionCode()
{
    if (g_assertionFailed)
        return kAssertionCode;
    const int number = DebugMod::ErrNumber();
    // Adding 100 to a number this close to the top of int would overflow, which is undefined for
    // signed values.
    if (number > std::numeric_limits<int>::max() - 100)
        throw KvError(ErrNo::Overflow, QStringLiteral("Kalorvane"), QStringLiteral("Overflow"));
    return number + 100;
}

bool IsReadOnlyError()
{
    // The class is tested along with the number, since an error that did not come from the engine
    // may carry the same number.
    return DebugMod::ErrNumber() == ReadOnlyNumber && DebugMod::ErrClass() == ExpectEngine;
}

bool IsFileBusyError()
{
    return (DebugMod::ErrNumber() == FileInUseNumber || DebugMod::ErrNumber() == TableLockedNumber) &&
           DebugMod::ErrClass() == ExpectEngine;
}

bool IsDamagedFileError()
{
    return DebugMod::ErrNumber() == DamagedFileNumber && DebugMod::ErrClass() == ExpectEngine;
}

// The order of the branches decides the outcome: an earlier failed assertion, then errors the
// caller expects, then the file errors the program survives, and last the fatal path. A caller
// that expects engine errors therefore gets a damaged, read-only or busy file back with no message
// shown from here.
void ReportError(const QString& module, const QString& routine, int expectedMask)
{
    if (g_assertionFailed) {
        RaiseFatalException();
        // Reached only when RaiseFatalException returns, as it does in an IDE run.
        DebugMod::EndProgram();
        return;
    }
    g_terminating = true;
    DebugMod::SuspendTrace(0);
    DebugMod::CaptureErr();

    // The mask is a set of bits: ExpectOrdinary and ExpectEngine together are 3 and match either
    // class, while ExpectNone is 0 and matches nothing.
    if ((DebugMod::ErrClass() & expectedMask) != 0) {
        if (DevEnvSwitch())
            Publics::DebugStop();
        g_terminating = false;
        DebugMod::ResumeTrace(0);
        return;
    }
    if (IsDamagedFileError()) {
        GoOnAfterFileError(QStringLiteral("DAMAGED FILE"), module, routine);
        // The description names the file before the engine's detail: one
        // file's damage, however it was met, is told once.
        const QString file = DebugMod::ErrDescription().section(QStringLiteral(" ("), 0, 0);
        // The text before " (" is the key, so "a.db (page 4)" and a later "a.db (page 9)" both
        // count as "a.db" and the second goes to the log only. ForgetDamagedFile searches these
        // same keys for a path.
        if (!g_damageTold.contains(file)) {
            g_damageTold << file;
            GlobalX::ShowError(DamagedFileMessage(DebugMod::ErrDescription()));
        }
        return;
    }
    if (IsReadOnlyError()) {
        GoOnAfterFileError(QStringLiteral("READ-ONLY DATABASE"), module, routine);
        GlobalX::ShowError(QStringLiteral("A change was not saved: the database may not be written.") + kCrLf + kCrLf +
                           DebugMod::ErrDescription());
        return;
    }
    // A batch run that met it ends as any failed run does: it did not do
    // what it was started for, and says so by its end.
    if (IsFileBusyError() && !IsUnattendedRun()) {
        GoOnAfterFileError(QStringLiteral("DATABASE IN USE"), module, routine);
        GlobalX::ShowError(QStringLiteral("Another program was using the database at that moment, so this was not "
                                          "done. Try again once it is free.") +
                           kCrLf + kCrLf + DebugMod::ErrDescription());
        return;
    }

    g_exceptionArgs = {DebugMod::ErrNumber(), 9999};
    // Spaces become hyphens and the source is cut to 20 characters. Error 13 from "Kalorvane" in
    // routine Load of module Orders yields "R-KALORVANE-F-Orders.Load-E13-T" followed by the last
    // marker.
    const QString sourcePart = GlobalX::ReplaceText(DebugMod::ErrSource(), QStringLiteral(" "), QStringLiteral("-"))
                                   .toUpper()
                                   .left(20);
    const QString signature = GlobalX::FormatAt(kSignatureTemplate, sourcePart, module.left(20), routine,
                                                DebugMod::ErrNumber(), DebugMod::LastMarker());
    Publics::DebugStop();
    if (IDESwitch() && signature.compare(g_signature, Qt::CaseInsensitive) != 0)
        Publics::DebugStop();
    // Has to be set before WriteErrorReport, which puts the program and version in front of it and
    // writes it to the log.
    g_signature = signature;
    // One report for each run. The flag matters where the process outlives the first error, as in
    // an IDE run or under a terminator that throws.
    if (!g_errorReported) {
        WriteErrorReport();
        g_errorReported = true;
    }
    RaiseFatalException();
}

// The number and text arguments are accepted but not used; the tag alone identifies the assertion.
void Assert(bool condition, const QString& tag, int, const QString&)
{
    if (condition)
        return;
    g_terminating = true;
    DebugMod::SuspendTrace(0);
    // With both switches on, the developer is stopped here and the program then continues past the
    // failed condition, with no report and without g_assertionFailed set.
    if (DevEnvSwitch() && IDESwitch()) {
        Publics::DebugStop();
        g_terminating = false;
        DebugMod::ResumeTrace(12345);
        return;
    }
    g_signature = QStringLiteral("A-") + tag;
    if (!g_assertReported) {
        WriteErrorReport();
        g_assertReported = true;
    }
    // Must be set before RaiseFatalException, which reads it to choose code 99 over the error
    // number plus 100.
    g_assertionFailed = true;
    RaiseFatalException();
}

void FatalError(const QString& tag, bool terminate)
{
    // Work beside the window must not end the program under the window's
    // feet, nor show a window of its own: the error it captured goes back
    // to the work's caller, and the window's thread tells it (or ends the
    // program there, should nothing catch it).
    if (WorkBeside::IsBeside()) {
        if (DebugMod::ErrNumber() != 0)
            Err::Raise(DebugMod::ErrNumber(), DebugMod::ErrSource(), DebugMod::ErrDescription());
        Err::Raise(ErrNo::InvalidCall, QStringLiteral("Kalorvane"), QStringLiteral("Fatal error ") + tag);
    }
    // An error is already being handled, so a second failure met on the way returns to its caller
    // and does not start another report.
    if (g_terminating)
        return;
    g_terminating = true;
    DebugMod::SuspendTrace(0);
    // An IDE run clears the flag and resumes the trace. With the development switch on as well it
    // stops and returns; otherwise it still writes the report below.
    if (IDESwitch()) {
        g_terminating = false;
        DebugMod::ResumeTrace(0);
        if (DevEnvSwitch()) {
            Publics::DebugStop();
            return;
        }
    }
    g_signature = QStringLiteral("F-") + tag;
    WriteErrorReport();
    if (terminate)
        RaiseFatalException();
    else
        DebugMod::EndProgram();
}

void RaiseFatalException()
{
    if (DebugSwitch())
        g_plainMessage(QStringLiteral("Fatal Error"));
    // In an IDE run this function returns to its caller and the process lives on, so code after a
    // call to it can still run.
    if (IDESwitch()) {
        Publics::DebugStop();
        g_terminating = false;
        DebugMod::ResumeTrace(12346);
        return;
    }
    // An assertion has no error number to carry, so the report ID placed here by WriteErrorReport
    // is dropped.
    if (g_assertionFailed)
        g_exceptionArgs.first = 0;
    const int code = FatalExceptionCode();
    // The exit status can carry only the low byte: the log keeps the code whole.
    DebugMod::WriteLog(QStringLiteral("Fatal exception %1 (%2)").arg(code).arg(g_signature), false, true);
    Terminate(code);
    // The default terminator never returns, so this shows only when a replacement does.
    g_plainMessage(QStringLiteral("Unable to process exception"));
}

// Expects g_signature to hold the bare signature just set by the caller, since each call puts the
// prefix on again. The flag argument is not used.
void WriteErrorReport(bool)
{
    // Gives 0 to 10000, both ends possible after rounding. Being random, the ID can repeat between
    // reports.
    g_reportId = static_cast<int>(Rounding::RoundHalfEven(QRandomGenerator::global()->generateDouble() * 10000.0));
    // A bare "A-tag" from program "app" at version 5, 2, 17 becomes "APP5~2~0017-SP0-A-tag". This
    // precedes WriteErrorLog so that the log holds the full form.
    g_signature = ExecutableName().toUpper() + VersionForSignature() + QStringLiteral("-SP0-") + g_signature;

    bool written = true;
    // A failure to write the log must not replace the error being reported, so anything thrown is
    // swallowed and the run continues towards its end.
    try {
        WriteErrorLog(g_crashLogPath);
    } catch (...) {
        written = false;
    }
    // WriteErrorLog also fails without throwing, by leaving the path empty.
    written = written && !g_crashLogPath.isEmpty();
    // Stored even when empty, so the setting never keeps pointing at an earlier run's log.
    SaveLastErrorReport(g_crashLogPath);
    g_exceptionArgs = {g_reportId, 0};

    if (IsUnattendedRun()) {
        const QString report = QStringLiteral("%1 ended on an error it could not recover from: %2 (%3). Report: %4")
                                   .arg(ExecutableName(), DebugMod::ErrDescription())
                                   .arg(DebugMod::ErrNumber())
                                   .arg(written ? g_crashLogPath : QStringLiteral("not written"));
        std::fprintf(stderr, "%s\n", report.toLocal8Bit().constData());
        std::fflush(stderr);
        DebugMod::WriteLog(report, false, true);
        return;
    }
    // The report program is given the log's path, so without a log it is not started.
    if (written) {
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/reporterror");
        // The suffix goes only to the report program; g_signature and the log keep the signature
        // without it.
        const QString signature = IDESwitch() ? g_signature + QStringLiteral("TEST") : g_signature;
        Launcher::Instance().StartProgram(program, {g_crashLogPath, signature});
        if (TestModeSwitch() || IDESwitch())
            Launcher::Instance().OpenDocument(g_crashLogPath);
    }
}

// Leaves path empty on failure and sets it only after the text has been written and the file
// closed. WriteErrorReport passes g_crashLogPath itself, so CrashLogPath shows the same result.
void WriteErrorLog(QString& path)
{
    path.clear();
    const QString folder = DebugMod::LogFolder();
    // The result is not checked here: if the folder cannot be made, CreateExclusive fails and path
    // stays empty.
    QDir().mkpath(folder);
    // Limits the folder to its owner, as the logs hold the call stack and error descriptions.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QDateTime now = QDateTime::currentDateTime();
    // At most six characters of the program's name, then the time to the second. Two logs within
    // one second share a stem, which CreateExclusive resolves with a suffix.
    const QString stem = ExecutableName().left(6) + now.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QFile file;
    if (!CreateExclusive(file, folder, stem))
        return;

    QString text;
    text += QStringLiteral("Application: ") + ExecutableName() + kCrLf;
    text += QStringLiteral("Version: ") + VersionForLog() + kCrLf;
    text += QStringLiteral("Report ID: ") + QString::number(g_reportId) + kCrLf;
    text += QStringLiteral("Signature: ") + g_signature + kCrLf;
    text += QStringLiteral("Description: ") + DebugMod::ErrDescription() + kCrLf;
    text += QStringLiteral("InstanceId: ") + g_instanceId + kCrLf;
    text += QStringLiteral("Date Created: ") + QLocale().toString(now, QLocale::ShortFormat) + kCrLf;
    text += kCrLf;
    text += kRule + kCrLf;
    text += DebugMod::CallStackText() + kCrLf;
    text += kRule + kCrLf;
    text += DebugMod::MarkerHistoryText() + kCrLf;
    text += kRule + kCrLf;
    text += kCrLf;
    text += QStringLiteral("<>") + kCrLf;
    if (file.write(text.toUtf8()) < 0)
        return;
    file.close();
    path = file.fileName();
}

void SaveLastErrorReport(const QString& path)
{
    // QSettings saves pending changes when it is destroyed. Being local, it does so on return,
    // before the terminator's _Exit could skip that step.
    QSettings store(QSettings::IniFormat, QSettings::UserScope, ExecutableName(), ExecutableName());
    store.setValue(QStringLiteral("WER/LastErrorReport"), path);
}

}  // namespace WER
