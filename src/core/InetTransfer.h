#pragma once
// The program's HTTP client: posts a body to an address and waits for the
// answer, letting window events run meanwhile. Only HTTPS addresses are
// reached, the peer's certificate is checked, and a redirect never leads to
// a less safe address.

#include <QByteArray>
#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QUrl;

class InetTransfer : public QObject {
    Q_OBJECT
public:
    // The response code of an address refused before anything was sent.
    static constexpr int kRefused = -1;

    explicit InetTransfer(QObject* parent = nullptr);

    // The longest wait for the whole answer.
    int TimeoutMs() const { return m_timeoutMs; }
    void SetTimeoutMs(int milliseconds) { m_timeoutMs = milliseconds; }

    // Posts the body as an HTML form ("application/x-www-form-urlencoded");
    // the body must already be form-encoded.
    void PostForm(const QString& address, const QByteArray& body);
    void Post(const QString& address, const QByteArray& body, const QString& contentType);

    // 0 when the server took the post; otherwise the failure's code (the
    // network error, the HTTP status, or kRefused).
    int ResponseCode() const { return m_responseCode; }
    // The server's answer, or what went wrong.
    QString ResponseText() const { return m_responseText; }

    // True for an https address with a host (and, when a test allowed it,
    // a plain http address of the loopback interface).
    static bool IsAllowedAddress(const QUrl& url);
    // For tests only: lets plain http reach the loopback interface, so a
    // test can post to a server of its own without a certificate. Nothing
    // outside the machine becomes reachable by it.
    static void SetPlainLoopbackAllowed(bool allowed);

private:
    QNetworkAccessManager* m_manager;
    int m_timeoutMs = 30000;
    int m_responseCode = 0;
    QString m_responseText;
};
