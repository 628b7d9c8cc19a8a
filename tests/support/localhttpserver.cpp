/*
 * Serves HTTP on a loopback port with answers set beforehand, one request per connection. serve()
 * gathers a socket's bytes until headers and body are complete and records the request; answer()
 * then looks up the reply, which goes out at once, after a delay or as a stream of pieces, or is
 * held back until releaseHeld(). All of it is driven by Qt signals, so the server's thread must
 * run its event loop while a client waits.
 */
#include "support/localhttpserver.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

} // namespace

// Names compare without regard to case and the first match wins; a missing header and an empty one
// both read as empty.
QByteArray LocalHttpServer::Request::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return QByteArray();
}

LocalHttpServer::LocalHttpServer(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    // Port 0 lets the system pick a free port, so servers running side by side do not collide; a
    // failure to listen shows in isListening().
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection())
            serve(socket);
    });
}

LocalHttpServer::~LocalHttpServer()
{
    releaseHeld();
    // A socket still open would say it disconnected while the children are
    // deleted, after this object has stopped being a server: cut its signals
    // and close it while the server is whole.
    for (QTcpSocket *socket : findChildren<QTcpSocket *>(Qt::FindDirectChildrenOnly)) {
        // Sockets just released are still children here, as deleteLater() waits for the event
        // loop.
        socket->disconnect();
        socket->abort();
        delete socket;
    }
}

bool LocalHttpServer::isListening() const
{
    return m_server->isListening();
}

quint16 LocalHttpServer::port() const
{
    return m_server->serverPort();
}

QString LocalHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void LocalHttpServer::setAnswer(const QString &path, const Answer &answer)
{
    m_answers.insert(path.toUtf8(), answer);
}

void LocalHttpServer::setAnswer(const QString &path, int status, const QByteArray &body,
                                const QByteArray &contentType)
{
    Answer a;
    a.status = status;
    a.body = body;
    if (!contentType.isEmpty())
        a.headers.append({QByteArrayLiteral("Content-Type"), contentType});
    setAnswer(path, a);
}

QStringList LocalHttpServer::requestedPaths() const
{
    QStringList paths;
    for (const Request &r : m_requests)
        paths << QString::fromUtf8(r.path);
    return paths;
}

void LocalHttpServer::releaseHeld()
{
    // The list is emptied before the walk because abort() emits disconnected, whose handler
    // removes the socket from m_held.
    const QList<QTcpSocket *> held = std::exchange(m_held, {});
    for (QTcpSocket *socket : held) {
        if (socket) {
            socket->abort();
            socket->deleteLater();
        }
    }
}

// Binds a free port and gives it up again, so a connection there is refused unless something else
// takes the port meanwhile; 0 when none could be bound.
quint16 LocalHttpServer::closedPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void LocalHttpServer::serve(QTcpSocket *socket)
{
    // Takes the socket over from m_server, so that the destructor finds it among the direct
    // children.
    socket->setParent(this);
    // Kept between calls of the readyRead handler, since a request may arrive in several pieces.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
        m_held.removeAll(socket);
        socket->deleteLater();
    });
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        buffer->append(socket->readAll());
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        Request request;
        const QList<QByteArray> lines = buffer->left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        // "GET /a?x=1 HTTP/1.1" gives the target "/a?x=1" and the path "/a".
        const qsizetype query = request.target.indexOf('?');
        request.path = query < 0 ? request.target : request.target.left(query);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
            if (line.left(colon).trimmed().compare("Content-Length", Qt::CaseInsensitive) == 0)
                length = line.mid(colon + 1).trimmed().toLongLong();
        }
        // With the blank line found at 60 and a Content-Length of 10, the request is complete at
        // 74 bytes; until then the next readyRead parses again from the start.
        if (buffer->size() < end + 4 + length)
            return; // the body is still coming
        request.body = buffer->mid(end + 4, length);
        buffer->clear();
        disconnect(socket, &QTcpSocket::readyRead, socket, nullptr);
        // Recorded before it is answered, so held and delayed requests count in requestedPaths()
        // as well.
        m_requests.append(request);
        answer(socket, request);
    });
}

void LocalHttpServer::answer(QTcpSocket *socket, const Request &request)
{
    Answer a;
    // The full target goes before the bare path: an answer set for "/a?x=1" serves that query, one
    // for "/a" the queries without an entry of their own.
    if (auto it = m_answers.constFind(request.target); it != m_answers.constEnd())
        a = *it;
    else if (auto it2 = m_answers.constFind(request.path); it2 != m_answers.constEnd())
        a = *it2;
    else
        a = Answer{404, QByteArrayLiteral("<html><body>Not Found</body></html>"),
                   {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("text/html")}}, false, {}};
    // Nothing is sent; the socket stays in m_held until releaseHeld() drops it or the client hangs
    // up.
    if (a.hold) {
        m_held.append(socket);
        return;
    }
    if (a.delay > 0) {
        // The client may leave during the delay and its socket be deleted; the QPointer then reads
        // null.
        const QPointer<QTcpSocket> later(socket);
        QTimer::singleShot(a.delay, this, [this, later, request, a] {
            if (later && later->state() == QAbstractSocket::ConnectedState)
                answer(later, request, a);
        });
        return;
    }
    answer(socket, request, a);
}

void LocalHttpServer::answer(QTcpSocket *socket, const Request &request, const Answer &a)
{
    if (a.stream) {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reasonPhrase(a.status) + "\r\n";
        for (const auto &h : a.headers)
            head += h.first + ": " + h.second + "\r\n";
        // Without a stated length, the closing of the connection marks the end of the body.
        if (a.streamLength >= 0)
            head += "Content-Length: " + QByteArray::number(a.streamLength) + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket->write(head);
        // Keeps a few pieces queued: the body goes out as fast as the client
        // reads it, and stops when the client goes.
        auto next = std::make_shared<qint64>(0);
        // connect() copies this lambda, so the piece count is shared: the direct first call and
        // those from bytesWritten carry on from the same index. Writing pauses at 1 MiB queued,
        // which is 64 pieces of 16 KiB.
        auto feed = [this, socket, next, stream = a.stream] {
            while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < (qint64(1) << 20)) {
                const QByteArray piece = stream((*next)++);
                if (piece.isEmpty()) {
                    disconnect(socket, &QTcpSocket::bytesWritten, socket, nullptr);
                    socket->disconnectFromHost();
                    return;
                }
                m_streamed += piece.size();
                socket->write(piece);
            }
        };
        // Paced stream: one piece a tick, however much is still queued, the first after one full
        // interval. The timer belongs to the socket and goes with it.
        if (a.streamEvery > 0) {
            auto *timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, [this, socket, next, stream = a.stream, timer] {
                if (socket->state() != QAbstractSocket::ConnectedState) {
                    timer->stop();
                    return;
                }
                const QByteArray piece = stream((*next)++);
                if (piece.isEmpty()) {
                    timer->stop();
                    socket->disconnectFromHost();
                    return;
                }
                m_streamed += piece.size();
                socket->write(piece);
            });
            timer->start(a.streamEvery);
            return;
        }
        connect(socket, &QTcpSocket::bytesWritten, socket, feed);
        feed();
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reasonPhrase(a.status) + "\r\n";
    for (const auto &h : a.headers)
        out += h.first + ": " + h.second + "\r\n";
    out += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    // A HEAD reply still states the length of the body it leaves out.
    if (request.method != "HEAD")
        out += a.body;
    socket->write(out);
    // Closes once the queued bytes are written, so the reply is not cut short.
    socket->disconnectFromHost();
}
