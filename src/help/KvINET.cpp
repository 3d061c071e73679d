/*
 * Runs one HTTP GET through a borrowed InetTransfer and boils the result down to a body, an error
 * pair and a status pair. Init must come first, since OpenURL and the time-out methods assert that
 * a client is set. OpenURL looks at a failed request first, then at the status line, and last at a
 * complete lack of answer; callers read the outcome from the accessors afterwards.
 */
#include "help/KvINET.h"

#include "core/DebugMod.h"
#include "core/InetTransfer.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "core/Win32API.h"

#include <QRegularExpression>

#include <limits>

namespace {

const QString kNoControlTag = QStringLiteral("KVI9283983");
const QString kRequestSuffix = QStringLiteral("-132");

// Tested before narrowing, since a cast alone would turn 70000 into 4464.
bool IsInt16(qlonglong n)
{
    return n >= std::numeric_limits<int16_t>::min() && n <= std::numeric_limits<int16_t>::max();
}

// The failure of a request that got no answer, as an error number; 0 when
// it counts as no error (nothing answered: the outcome is decided later).
int RequestErrorNumber(const InetTransfer& control)
{
    switch (control.ResponseCode()) {
    case 0:
    case InetTransfer::kTimedOut:
    case InetTransfer::kNoAnswer:
        return 0;
    case InetTransfer::kRefused:
        return KvINET::kRefusedAddress;
    default:
        return IsInt16(control.ResponseCode()) ? control.ResponseCode() : 0;
    }
}

}  // namespace

void KvINET::Init(InetTransfer* control)
{
    DebugMod::Proc trace(3810201);
    m_control = control;
}

int16_t KvINET::RequestTimeOut() const
{
    WER::Assert(m_control != nullptr, kNoControlTag);
    return static_cast<int16_t>(m_control->TimeoutMs() / 1000);
}

void KvINET::SetRequestTimeOut(int16_t seconds)
{
    WER::Assert(m_control != nullptr, kNoControlTag);
    // The product is computed as int, so 60 seconds give 60000 although that exceeds the 16-bit
    // range of the argument.
    m_control->SetTimeoutMs(seconds * 1000);
}

QString KvINET::OpenURL(const QString& address)
{
    DebugMod::Proc trace(3810202);
    // Cleared before anything can fail, so the accessors do not report the outcome of an earlier
    // request.
    m_status = 0;
    m_errCode = 0;
    m_errMsg.clear();
    m_statusMsg.clear();
    WER::Assert(m_control != nullptr, kNoControlTag);
    m_control->Cancel();

    const QString body = QString::fromUtf8(m_control->Get(Win32API::ResolveLink(address, true)));
    // An error number counts only when no text came back; with a body, the headers decide the
    // outcome.
    if (const int number = RequestErrorNumber(*m_control); number != 0 && body.isEmpty()) {
        m_errCode = static_cast<int16_t>(number);
        m_errMsg = m_control->ResponseText() + kRequestSuffix;
        return QString();
    }
    const QString headers = m_control->HeaderText();
    if (!headers.isEmpty()) {
        QString statusText;
        // An unreadable status line leaves the status at 0, which is not 200 and so ends as
        // kBadStatus too, with the body still returned.
        Internet::ParseStatusLine(headers, m_status, statusText);
        if (m_status != 200) {
            m_errCode = kBadStatus;
            m_errMsg = statusText;
            m_statusMsg = statusText;
            return body;
        }
    } else if (body.isEmpty()) {
        // Time-outs end here as well, because RequestErrorNumber gives 0 for them.
        m_errCode = kCannotConnect;
        m_errMsg = QStringLiteral("Cannot connect (2233)");
    }
    return body;
}

QString KvINET::GetHeader(const QString& name)
{
    DebugMod::Proc trace(3810203);
    // This resets the error pair left by OpenURL, so read that first; the status and its text
    // stay.
    m_errCode = 0;
    m_errMsg.clear();
    if (!m_control) {
        m_errCode = ErrNo::ObjectNotSet;
        m_errMsg = QStringLiteral("Object variable not set");
        return QString();
    }
    return m_control->Header(name);
}

namespace Internet {

void ParseStatusLine(const QString& headers, int16_t& status, QString& statusText)
{
    DebugMod::Proc trace(3810204);
    if (headers.trimmed().isEmpty()) {
        status = 0;
        statusText = QStringLiteral("Unknown status -121");
        return;
    }
    // Without a carriage return indexOf gives -1, and left(-1) returns the whole text, so a lone
    // status line still works.
    const QString line = headers.left(headers.indexOf(QLatin1Char('\r')));
    const QStringList words = line.split(QLatin1Char(' '));
    // A line of one word gives an empty code here, which fails the pattern and is reported as
    // unknown.
    const QString code = words.value(1);
    statusText = words.mid(2).join(QLatin1Char(' '));
    // Nine digits at most keep the conversion from overflowing; a code such as 70000 matches but
    // is then turned down by IsInt16.
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]{1,9}$"));
    if (digits.match(code).hasMatch() && IsInt16(code.toLongLong())) {
        status = static_cast<int16_t>(code.toInt());
        return;
    }
    status = 0;
    statusText = QStringLiteral("Unknown status code: ") + line;
}

}  // namespace Internet
