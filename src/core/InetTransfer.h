#pragma once
// The program's HTTP client: posts a body to an address, or fetches one, and
// waits for the answer, letting window events run meanwhile. Only HTTPS
// addresses are reached, the peer's certificate is checked, and a redirect
// never leads to a less safe address.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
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

    // One GET of the address, waiting at most TimeoutMs for the whole
    // answer; window events run only inside that wait. A request still
    // running (a handler that ran meanwhile asked again) is aborted first.
    // Whatever the server answered, with any status, is kept: the status,
    // its reason phrase, the headers and the body (returned). Without an
    // answer ResponseCode tells why: kRefused, kTimedOut, or the network
    // error (kNoAnswer when the host could not be reached at all).
    QByteArray Get(const QString& address);
    // True while a request waits for its answer.
    bool IsExecuting() const { return !m_reply.isNull(); }
    // Aborts the running request, if any.
    void Cancel();

    // The answer of the last Get: false when no server answered.
    bool HasAnswer() const { return m_hasAnswer; }
    int StatusCode() const { return m_statusCode; }
    QString ReasonPhrase() const { return m_reasonPhrase; }
    // "HTTP/<version> <code> <reason>" followed by each header line, lines
    // ended by CR LF; empty without an answer.
    QString HeaderText() const;
    // The named header (compared without regard to case), or "".
    QString Header(const QString& name) const;

    // Failure codes of Get with no answer, besides kRefused.
    static constexpr int kTimedOut = -2;
    static constexpr int kNoAnswer = -3;

    // True for an https address with a host (and, when a test allowed it,
    // a plain http address of the loopback interface).
    static bool IsAllowedAddress(const QUrl& url);
    // For tests only: lets plain http reach the loopback interface, so a
    // test can post to a server of its own without a certificate. Nothing
    // outside the machine becomes reachable by it.
    static void SetPlainLoopbackAllowed(bool allowed);

private:
    // Refuses an address the client may not reach; true when refused.
    bool Refuse(const QString& address, const QUrl& url);
    // Waits for the reply within the time limit; false when it timed out.
    bool Wait(QNetworkReply* reply);

    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_reply;
    int m_timeoutMs = 30000;
    int m_responseCode = 0;
    QString m_responseText;
    bool m_hasAnswer = false;
    int m_statusCode = 0;
    QString m_reasonPhrase;
    QString m_httpVersion;
    QList<QPair<QByteArray, QByteArray>> m_headers;
};
