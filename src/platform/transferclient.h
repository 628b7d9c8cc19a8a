// Internet transfer: fetches an address over HTTP and waits for it, reporting the steps of the transfer as numbered states.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/webpage.h"

class Expected;
class QEventLoop;
class QNetworkAccessManager;
class QNetworkReply;

// The steps of a transfer, numbered as the status texts are.
namespace TransferStates {
enum : int {
    Resolving = 1,
    Resolved = 2,
    Connecting = 3,
    Connected = 4,
    Requesting = 5,
    RequestSent = 6,
    ReceivingResponse = 7,
    ResponseReceived = 8,
    Disconnecting = 9,
    Disconnected = 10,
    Error = 11,
    ResponseCompleted = 12,
};
}

// The text of a fetched body, read as WebPage::Format finds it: a byte-order
// mark, else the charset of the Content-Type header, else the page's own
// declaration, else UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString DecodeTransferText(QByteArrayView body, QByteArrayView contentType);

using WebPage::CharsetOfContentType;

// Waits for each transfer in a local event loop, so the caller reads the way
// a plain function call does while window events, timers and the state
// signals still run. Qt reports only some of the steps (start of connecting,
// request sent, headers, finish); the steps between are reported in their
// place, so a listener always sees the states in ascending order, each once,
// ending in ResponseCompleted or Error.
class TransferClient : public QObject
{
    Q_OBJECT
public:
    explicit TransferClient(QObject *parent = nullptr);
    ~TransferClient() override;

    // The whole body at the address, decoded as text. A failed transfer (no
    // connection, unknown host, an HTTP status of 400 or more, aborted, more
    // than WebPage::SizeLimit) gives an empty text and failed() tells it. The
    // address goes out as typed.
    QString OpenURL(const QString &address);
    // The same as the bytes that came, with the Content-Type header in
    // *contentType. A body announced or arriving past limit stops the
    // transfer at once: nothing past the limit is ever held, failed() and
    // tooLarge() tell it.
    QByteArray FetchBytes(const QString &address, QByteArray *contentType = nullptr,
                          qint64 limit = WebPage::SizeLimit);

    // Saves the body at the address into a file, all or nothing: the file is
    // written through the atomic writer and only replaced when the whole body
    // came and reached the disk, and only where fileName holds what is
    // expected; errorString() then names the file and the cause.
    bool Download(const QString &address, const QString &fileName, const Expected &expected);

    // Ends the transfer under way, if any; its call returns as failed.
    void abort();
    bool busy() const { return m_reply != nullptr; }

    // How long a transfer may go without receiving anything before it is
    // given up as stalled: a server that answers and then sends nothing, or
    // never answers, ends the wait with a message instead of holding it.
    static constexpr int DefaultIdleTimeout = 30000;
    void setIdleTimeout(int milliseconds) { m_idleTimeout = milliseconds; }
    int idleTimeout() const { return m_idleTimeout; }

    // The outcome of the last transfer.
    bool failed() const { return m_failed; }
    // The last transfer received nothing for the idle time and was stopped.
    bool stalled() const { return m_stalled; }
    // The last fetch stopped because the page was past its size limit.
    bool tooLarge() const { return m_tooLarge; }
    QString errorString() const { return m_error; }
    int httpStatus() const { return m_status; }

signals:
    void StateChanged(int state);
    // Bytes received so far and the whole size (-1 when unknown).
    void DownloadProgress(qint64 received, qint64 total);

private:
    // Sends the request and waits; sink, when given, takes the body piece by
    // piece instead of it being kept. False when this object went away while
    // waiting (the caller must then touch nothing of it).
    bool run(const QString &address, class AtomicFile *sink, WebPage::Body *body, QByteArray *contentType);
    // Takes what a reply holds into body; stops the transfer once it is too large.
    void takePiece(QNetworkReply *reply, WebPage::Body *body);
    // Why a page past its limit was stopped.
    static QString tooLargeText(QNetworkReply *reply, qint64 limit);
    // Reports every state after the last one reported, up to state.
    void reach(int state);

    QNetworkAccessManager *m_manager = nullptr;
    QNetworkReply *m_reply = nullptr; // the transfer under way
    QEventLoop *m_loop = nullptr;
    int m_lastState = 0;
    bool m_failed = false;
    bool m_aborted = false;
    bool m_tooLarge = false;
    bool m_stalled = false;
    int m_idleTimeout = DefaultIdleTimeout;
    QString m_error;
    int m_status = 0;
};
