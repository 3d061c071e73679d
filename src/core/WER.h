#pragma once
// The central error handler: every error of the program ends here.
//
// An error whose class the caller declared expected returns to the caller;
// any other error, a failed assertion or a fatal error freezes the trace,
// writes a crash log, starts the report program and ends the process through
// the terminator.

#include <QString>
#include <functional>

namespace WER {

// Classes of errors a caller may expect.
constexpr int ExpectNone = 0;
constexpr int ExpectOrdinary = 1;
constexpr int ExpectEngine = 2;

// The engine's number for a file that is damaged or no database. A file
// from disk is outside input: the handler tells the user which file it is
// and the program goes on (the engine writes nothing more to that file).
constexpr int DamagedFileNumber = 3343;
// Whether the captured error is such an engine error.
bool IsDamagedFileError();
// The engine's number for a write to a database that may not be written.
// The commands that write refuse first; one that still reaches such a
// database is told to the user as a change not saved, and the program
// goes on.
constexpr int ReadOnlyNumber = 3027;
bool IsReadOnlyError();
// The engine's numbers for a file another program holds at that moment (in
// use, locked). An everyday state on a shared file, never damage and never
// a fault of the program: what met it is told to the user as not done, by
// the file's name, and the program goes on.
constexpr int FileInUseNumber = 3045;
constexpr int TableLockedNumber = 3262;
bool IsFileBusyError();
// The handler tells the user of a damaged file once: the later errors of
// that file, as one read after another meets the damage, go to the log
// only. A file opened anew (a repaired one, say) is told of anew.
void ForgetDamagedFile(const QString& path);

// Called inside a catch block: reports the error in flight (or the current
// trapped error) on behalf of module.routine.
void ReportError(const QString& module, const QString& routine, int expectedMask = ExpectNone);
void Assert(bool condition, const QString& tag, int number = 0, const QString& text = QString());
void FatalError(const QString& tag, bool terminate);
void RaiseFatalException();
void WriteErrorReport(bool flag = false);
void WriteErrorLog(QString& path);
void SaveLastErrorReport(const QString& path);

bool Terminating();
void SetTerminating(bool terminating);
bool AssertionFailed();
QString Signature();
QString CrashLogPath();
int ReportID();
// The two parameters the fatal exception carries.
std::pair<int, int> ExceptionArgs();
// The code the process ends with: 99 after an assertion, else error + 100.
int FatalExceptionCode();

// The identifier of this installation, written into crash logs.
void SetInstanceId(const QString& id);
QString InstanceId();

// Ends the process with the fatal code (the exit status carries what fits
// of it; the crash log holds it whole). Tests put a terminator that throws.
using Terminator = std::function<void(int code)>;
void SetTerminator(Terminator terminator);
void Terminate(int code);

// A plain message box with an OK button and the application title.
using PlainMessage = std::function<void(const QString& text)>;
void SetPlainMessage(PlainMessage show);

// Clears every flag of the handler; a fresh process starts so.
void ResetForNewRun();

}  // namespace WER
