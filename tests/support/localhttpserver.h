// Test helper: a small HTTP server on 127.0.0.1 that serves fixed answers per path and records every request.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QTcpServer;
class QTcpSocket;

// Runs in the test's own thread: it answers whenever the event loop runs, so
// a client that waits in a local event loop (as the program's transfers do)
// is served while it waits. Every answer closes its connection.
class LocalHttpServer : public QObject
{
    Q_OBJECT
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct Answer
    {
        int status = 200;
        QByteArray body;
        Headers headers; // Content-Length and Connection are added
        // Never answer: the connection stays open until releaseHeld() or the
        // client gives up, for tests of a transfer that is stopped midway.
        bool hold = false;
        // A body made as it goes out, in place of body: piece(n) gives the
        // n-th piece, an empty one ends it (a generator must end by itself).
        // Pieces are written as the client takes them.
        std::function<QByteArray(qint64 index)> stream;
        // Content-Length sent before a stream; -1 sends none.
        qint64 streamLength = -1;
        // Milliseconds between pieces; 0: as fast as the client takes them.
        int streamEvery = 0;
        // Milliseconds before the answer goes out (a slow server).
        int delay = 0;
    };

    struct Request
    {
        QByteArray method;
        QByteArray target; // as sent, query included
        QByteArray path;   // the target without its query
        Headers headers;
        QByteArray body;
        // The value of a header (name without regard to case); empty when absent.
        QByteArray header(const QByteArray &name) const;
    };

    // Listens on 127.0.0.1 at a free port.
    explicit LocalHttpServer(QObject *parent = nullptr);
    ~LocalHttpServer() override;

    bool isListening() const;
    quint16 port() const;
    // "http://127.0.0.1:<port>" followed by path.
    QString url(const QString &path = QStringLiteral("/")) const;

    // The answer for a path (matched against the whole target first, then
    // the path without its query). Paths without an answer get a 404.
    void setAnswer(const QString &path, const Answer &answer);
    void setAnswer(const QString &path, int status, const QByteArray &body,
                   const QByteArray &contentType = QByteArrayLiteral("text/html"));

    const QList<Request> &requests() const { return m_requests; }
    QStringList requestedPaths() const;
    void clearRequests() { m_requests.clear(); }
    // Closes every connection held open by a hold answer.
    void releaseHeld();
    // Connections held open by a hold answer that the client has not closed.
    int heldCount() const { return int(m_held.size()); }

    // Bytes of streamed bodies written so far.
    qint64 streamedBytes() const { return m_streamed; }

    // A port on 127.0.0.1 that nothing listens on (bound, then freed), for a
    // refused connection.
    static quint16 closedPort();

private:
    void serve(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Request &request);
    void answer(QTcpSocket *socket, const Request &request, const Answer &a);

    QTcpServer *m_server;
    QHash<QByteArray, Answer> m_answers;
    QList<Request> m_requests;
    QList<QTcpSocket *> m_held;
    qint64 m_streamed = 0;
};
