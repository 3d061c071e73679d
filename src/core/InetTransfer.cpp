#include "core/InetTransfer.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {
bool g_plainLoopbackAllowed = false;

bool IsLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
}  // namespace

InetTransfer::InetTransfer(QObject* parent)
    : QObject(parent),
      m_manager(new QNetworkAccessManager(this))
{
    m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

bool InetTransfer::IsAllowedAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return true;
    return g_plainLoopbackAllowed && url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0
        && IsLoopbackHost(url.host());
}

void InetTransfer::SetPlainLoopbackAllowed(bool allowed) { g_plainLoopbackAllowed = allowed; }

void InetTransfer::PostForm(const QString& address, const QByteArray& body)
{
    Post(address, body, QStringLiteral("application/x-www-form-urlencoded"));
}

bool InetTransfer::Refuse(const QString& address, const QUrl& url)
{
    if (address.trimmed().isEmpty()) {
        m_responseCode = kRefused;
        m_responseText = QStringLiteral("No address to send to is set.");
        return true;
    }
    if (!IsAllowedAddress(url)) {
        m_responseCode = kRefused;
        m_responseText = QStringLiteral("The address \"%1\" is refused: only https addresses are used.").arg(address);
        return true;
    }
    return false;
}

void InetTransfer::Post(const QString& address, const QByteArray& body, const QString& contentType)
{
    m_responseCode = 0;
    m_responseText.clear();
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (Refuse(address, url))
        return;

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    request.setTransferTimeout(m_timeoutMs);
    QNetworkReply* reply = m_manager->post(request, body);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        m_responseCode = static_cast<int>(reply->error());
        m_responseText = reply->errorString();
    } else if (status < 200 || status > 299) {
        m_responseCode = status;
        m_responseText = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    } else {
        m_responseText = QString::fromUtf8(reply->readAll());
    }
    reply->deleteLater();
}

void InetTransfer::Cancel()
{
    if (m_reply)
        m_reply->abort();
}

bool InetTransfer::Wait(QNetworkReply* reply)
{
    bool timedOut = false;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, reply, [&timedOut, reply] {
        timedOut = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) {
        limit.start(m_timeoutMs);
        loop.exec();
    }
    return !timedOut;
}

QByteArray InetTransfer::Get(const QString& address)
{
    Cancel();
    m_responseCode = 0;
    m_responseText.clear();
    m_hasAnswer = false;
    m_statusCode = 0;
    m_reasonPhrase.clear();
    m_httpVersion.clear();
    m_headers.clear();
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (Refuse(address, url))
        return {};

    QNetworkReply* reply = m_manager->get(QNetworkRequest(url));
    m_reply = reply;
    const bool inTime = Wait(reply);
    if (m_reply == reply)
        m_reply.clear();

    QByteArray body;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!inTime) {
        m_responseCode = kTimedOut;
        m_responseText = QStringLiteral("The request to %1 timed out.").arg(address);
    } else if (status.isValid()) {
        m_hasAnswer = true;
        m_statusCode = status.toInt();
        m_reasonPhrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        m_httpVersion = reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool() ? QStringLiteral("2")
                                                                                           : QStringLiteral("1.1");
        m_headers = reply->rawHeaderPairs();
        body = reply->readAll();
    } else {
        switch (reply->error()) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TimeoutError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::UnknownNetworkError:
            m_responseCode = kNoAnswer;
            break;
        default:
            m_responseCode = static_cast<int>(reply->error());
        }
        m_responseText = reply->errorString();
    }
    reply->deleteLater();
    return body;
}

QString InetTransfer::HeaderText() const
{
    if (!m_hasAnswer)
        return QString();
    QString text = QStringLiteral("HTTP/%1 %2 %3").arg(m_httpVersion).arg(m_statusCode).arg(m_reasonPhrase);
    for (const auto& [name, value] : m_headers)
        text += QStringLiteral("\r\n") + QString::fromLatin1(name) + QStringLiteral(": ") + QString::fromLatin1(value);
    return text;
}

QString InetTransfer::Header(const QString& name) const
{
    for (const auto& [key, value] : m_headers) {
        if (QString::fromLatin1(key).compare(name, Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(value);
    }
    return QString();
}
