#pragma once
// The error type of the program and each thread's current error.
//
// Inner code throws KvError; event handlers and public entry points catch it
// and hand it to WER::ReportError. Err holds "the current error" the way the
// trapping code of a routine sees it: inside a catch block it is the exception
// in flight, after Err::Trap it is the error the trapped call met.

#include <QString>
#include <exception>
#include <functional>
#include <string>

// Error numbers the program raises itself or maps other failures onto.
namespace ErrNo {
constexpr int InvalidCall = 5;
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int FileAlreadyOpen = 55;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int ObjectNotSet = 91;
constexpr int InvalidUseOfNull = 94;
constexpr int KeyAlreadyExists = 457;   // a dictionary's key added twice
constexpr int EventsInterrupted = 9999;
}  // namespace ErrNo

class KvError : public std::exception {
public:
    KvError(int number, QString source, QString description);

    int Number() const { return m_number; }
    const QString& Source() const { return m_source; }
    const QString& Description() const { return m_description; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    int m_number;
    QString m_source;
    QString m_description;
    std::string m_what;
};

namespace Err {

// The source of the errors the program raises itself.
inline const QString kProgramSource = QStringLiteral("Kalorvane");

struct Info {
    int number = 0;
    QString source;
    QString description;
};

// The error in flight when called inside a catch block; otherwise the error
// left by the calling thread's last Err::Trap (or Set, or Raise), cleared by
// Err::Clear. Another thread's errors never show here.
Info Current();
void Set(const Info& info);
void Clear();

// Turns any exception into the program's error terms (std exceptions map to
// the nearest run-time error number).
Info FromException(std::exception_ptr ex);

[[noreturn]] void Raise(int number, const QString& source, const QString& description);

// Runs the call with errors trapped in line: returns true when it succeeded,
// otherwise stores the error as the current one and returns false.
bool Trap(const std::function<void()>& call);

}  // namespace Err
