#include "core/KvError.h"

#include <new>
#include <stdexcept>

KvError::KvError(int number, QString source, QString description)
    : m_number(number),
      m_source(std::move(source)),
      m_description(std::move(description)),
      m_what(QStringLiteral("%1 (%2): %3").arg(m_number).arg(m_source, m_description).toStdString())
{
}

namespace Err {
namespace {
// Each thread's own: an import's reader thread that meets a bad table must
// not hand its error to the window's handlers, whose trapped calls look at
// the current error as the thread left it.
thread_local Info g_trapped;
}

Info FromException(std::exception_ptr ex)
{
    if (!ex)
        return {};
    try {
        std::rethrow_exception(ex);
    } catch (const KvError& e) {
        return {e.Number(), e.Source(), e.Description()};
    } catch (const std::bad_alloc&) {
        return {ErrNo::OutOfMemory, QStringLiteral("Kalorvane"), QStringLiteral("Out of memory")};
    } catch (const std::out_of_range& e) {
        return {ErrNo::SubscriptOutOfRange, QStringLiteral("Kalorvane"), QString::fromLocal8Bit(e.what())};
    } catch (const std::overflow_error& e) {
        return {ErrNo::Overflow, QStringLiteral("Kalorvane"), QString::fromLocal8Bit(e.what())};
    } catch (const std::exception& e) {
        return {ErrNo::InvalidCall, QStringLiteral("Kalorvane"), QString::fromLocal8Bit(e.what())};
    } catch (...) {
        return {ErrNo::InvalidCall, QStringLiteral("Kalorvane"), QStringLiteral("Unknown exception")};
    }
}

Info Current()
{
    if (auto ex = std::current_exception())
        return FromException(ex);
    return g_trapped;
}

void Set(const Info& info) { g_trapped = info; }

void Clear() { g_trapped = {}; }

void Raise(int number, const QString& source, const QString& description)
{
    g_trapped = {number, source, description};
    throw KvError(number, source, description);
}

bool Trap(const std::function<void()>& call)
{
    try {
        call();
        return true;
    } catch (...) {
        g_trapped = FromException(std::current_exception());
        return false;
    }
}

}  // namespace Err
