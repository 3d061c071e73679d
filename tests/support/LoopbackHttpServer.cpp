/*
 * Collects the bytes of each connection until a whole request is there, records it, then sends the
 * set answer and closes. Accept ties every new socket to Read, which may run several times for one
 * request because TCP can deliver it in pieces; m_buffers holds what has come so far, by socket.
 * The answer is built when the request completes, so SetResponse counts for requests that finish
 * after it.
 */
#include "support/LoopbackHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace TestSupport {

LoopbackHttpServer::LoopbackHttpServer()
{
    // Port 0 lets the system pick a free one, which is why Address asks the server for it.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::Accept);
}

QString LoopbackHttpServer::Address(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void LoopbackHttpServer::SetResponse(int status, const QByteArray& reason, const QByteArray& body)
{
    m_status = status;
    m_reason = reason;
    m_body = body;
}

void LoopbackHttpServer::Accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void LoopbackHttpServer::Read(QTcpSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;

    Request request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // Without a Content-Length the body counts as empty, so a GET is complete at its blank line;
    // the 4 added below is the length of that "\r\n\r\n".
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    if (buffer.size() < headerEnd + 4 + length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    buffer.clear();
    m_requests.append(request);

    QByteArray answer = "HTTP/1.1 " + QByteArray::number(m_status) + ' ' + m_reason + "\r\n";
    answer += "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(m_body.size());
    answer += "\r\nConnection: close\r\n\r\n" + m_body;
    socket->write(answer);
    // Closes only once the answer has been written out.
    socket->disconnectFromHost();
}

}  // namespace TestSupport
