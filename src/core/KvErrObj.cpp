#include "core/KvErrObj.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"

namespace {

// Numbers that components define for their own errors lie just above this
// base; the code texts show them as "x" and their offset from it.
constexpr int64_t kApplicationErrorBase = -2147221504;  // 0x80040000
constexpr int64_t kApplicationErrorEnd = -2147155968;   // 0x80050000

QString VersionPrefix()
{
    return QStringLiteral("%1.%2.%3.")
        .arg(GlobalX::GetVersionMajor())
        .arg(GlobalX::GetVersionMinor())
        .arg(GlobalX::GetVersionRevision());
}

}  // namespace

KvErrObj::KvErrObj()
{
    DebugMod::Proc trace(1030100);
    Capture();
}

void KvErrObj::Raise(const QString& location) const
{
    Err::Raise(m_number, m_source, QStringLiteral("L=") + location + QStringLiteral(" E=") + QString::number(m_number));
}

int32_t KvErrObj::Number() const
{
    DebugMod::Proc trace(1030200);
    return m_number;
}

QString KvErrObj::Description() const
{
    DebugMod::Proc trace(1030300);
    return m_description;
}

QString KvErrObj::Source() const
{
    DebugMod::Proc trace(1030400);
    return m_source;
}

void KvErrObj::Capture()
{
    DebugMod::Proc trace(1030500);
    const Err::Info current = Err::Current();
    m_number = current.number;
    m_description = current.description;
    m_source = current.source;
}

void KvErrObj::Clear()
{
    DebugMod::Proc trace(1030600);
    Err::Clear();
}

QString KvErrObj::NumberPart() const
{
    if (m_number > kApplicationErrorBase && m_number < kApplicationErrorEnd)
        return QStringLiteral("x") + QString::number(m_number - kApplicationErrorBase);
    return QString::number(m_number);
}

QString KvErrObj::ErrCode(const QString& area, const QString& place) const
{
    DebugMod::Proc trace(1030700);
    QString code;
    if (!area.isEmpty() || !place.isEmpty()) {
        code = VersionPrefix() + area.left(4);
        if (!place.isEmpty())
            code += QLatin1Char('.') + place;
        code += QLatin1Char(':');
    }
    return code + NumberPart();
}

QString KvErrObj::FullErrorCode(const QString& area, const QString& place) const
{
    DebugMod::Proc trace(1030800);
    return VersionPrefix() + area.left(4) + QLatin1Char('.') + place + QLatin1Char(':') + NumberPart();
}
