#include "core/InetTransfer.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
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

void InetTransfer::Post(const QString& address, const QByteArray& body, const QString& contentType)
{
    m_responseCode = 0;
    m_responseText.clear();
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (address.trimmed().isEmpty()) {
        m_responseCode = kRefused;
        m_responseText = QStringLiteral("No address to send to is set.");
        return;
    }
    if (!IsAllowedAddress(url)) {
        m_responseCode = kRefused;
        m_responseText = QStringLiteral("The address \"%1\" is refused: only https addresses are used.").arg(address);
        return;
    }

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
