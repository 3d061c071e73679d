#pragma once
// A small HTTP server on 127.0.0.1 for tests of the program's HTTP client:
// it records every request and answers each with the status and body set.
// It runs on the test's own event loop, so a client that waits with events
// let through is answered.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

namespace TestSupport {

class LoopbackHttpServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;
    };

    LoopbackHttpServer();

    // "http://127.0.0.1:<port>" followed by the path.
    QString Address(const QString& path) const;
    void SetResponse(int status, const QByteArray& reason, const QByteArray& body);

    const QList<Request>& Requests() const { return m_requests; }

private:
    void Accept();
    void Read(QTcpSocket* socket);

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<Request> m_requests;
    int m_status = 200;
    QByteArray m_reason = "OK";
    QByteArray m_body = "Thank you";
};

}  // namespace TestSupport
