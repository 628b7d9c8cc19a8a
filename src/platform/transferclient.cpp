#include "platform/transferclient.h"

#include "platform/atomicfile.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

QString DecodeTransferText(QByteArrayView body, QByteArrayView contentType)
{
    return WebPage::Decode(body, WebPage::Format(body, contentType));
}

TransferClient::TransferClient(QObject *parent)
    : QObject(parent)
{
}

TransferClient::~TransferClient()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    // A call still waiting returns, and sees that this object is gone.
    if (m_loop)
        m_loop->quit();
}

void TransferClient::reach(int state)
{
    while (m_lastState < state) {
        ++m_lastState;
        if (m_lastState == TransferStates::Error)
            continue;
        emit StateChanged(m_lastState);
    }
}

void TransferClient::abort()
{
    if (m_reply) {
        m_aborted = true;
        m_reply->abort();
    }
}

void TransferClient::takePiece(QNetworkReply *reply, WebPage::Body *body)
{
    // An error page is not kept, nor a page past its limit: the transfer is
    // being stopped, and what it holds goes with it.
    if (body->tooLarge() || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400)
        return;
    // No more than the page may still take, and one byte to tell it is past
    // that: a packed page is unpacked as it is read, and a little gzip can
    // unpack to gigabytes.
    const QByteArray piece = reply->read(body->limit() - body->bytes().size() + 1);
    if (!body->append(piece)) {
        m_tooLarge = true;
        reply->abort();
    }
}

QString TransferClient::tooLargeText(QNetworkReply *reply, qint64 limit)
{
    const QByteArray packing = reply->rawHeader("Content-Encoding").trimmed();
    if (!packing.isEmpty() && packing.compare("identity", Qt::CaseInsensitive) != 0)
        return tr("The page unpacks to more than %1 MB: the transfer was stopped.").arg(limit >> 20);
    return tr("The page is larger than %1 MB: the transfer was stopped.").arg(limit >> 20);
}

bool TransferClient::run(const QString &address, AtomicFile *sink, WebPage::Body *body, QByteArray *contentType)
{
    m_failed = false;
    m_aborted = false;
    m_tooLarge = false;
    m_stalled = false;
    m_error.clear();
    m_status = 0;
    m_lastState = 0;

    QPointer<TransferClient> self(this);
    reach(TransferStates::Resolving);
    if (!self)
        return false;

    // Made on first use: the main window holds a client from start-up on,
    // and most runs never fetch anything.
    if (!m_manager)
        m_manager = new QNetworkAccessManager(this);
    QNetworkRequest request{QUrl(address)};
    // A page has a limit of its own on what it unpacks to, which says why a
    // transfer stopped; a file saved to disk keeps Qt's guard against data
    // that unpacks to far more than was sent.
    if (body)
        request.setDecompressedSafetyCheckThreshold(-1);
    QNetworkReply *reply = m_manager->get(request);
    m_reply = reply;
    // A page is taken in as it comes: the reply holds back no more than this
    // while the window is busy, so a page past its limit costs no more.
    if (body)
        reply->setReadBufferSize(qint64(1) << 20);
    bool writeFailed = false;

    // A transfer that receives nothing for the idle time is given up: a
    // server that never answers, or answers and then sends nothing, would
    // otherwise hold the wait for ever. Every sign of life starts it again.
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(m_idleTimeout);
    connect(&idle, &QTimer::timeout, this, [this, reply] {
        m_stalled = true;
        reply->abort();
    });
    const auto alive = [&idle] { idle.start(); };
    idle.start();

    connect(reply, &QNetworkReply::socketStartedConnecting, this, [this, alive] {
        alive();
        reach(TransferStates::Connecting);
    });
    connect(reply, &QNetworkReply::requestSent, this, [this, alive] {
        alive();
        reach(TransferStates::RequestSent);
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply, body, alive] {
        alive();
        reach(TransferStates::ReceivingResponse);
        if (!body)
            return;
        // An error page is never kept, however long it is: its status is all
        // that is told. A page announced past the limit is never fetched.
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400) {
            reply->abort();
            return;
        }
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && !body->announce(length.toLongLong())) {
            m_tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, sink, body, &writeFailed, alive] {
        alive();
        reach(TransferStates::ReceivingResponse);
        if (body) {
            takePiece(reply, body);
            return;
        }
        if (!sink || writeFailed)
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 400)
            return;
        const QByteArray piece = reply->readAll();
        if (!sink->write(piece)) {
            writeFailed = true;
            reply->abort();
        }
    });
    // Only a download tells its progress: a listener makes Qt unpack a packed
    // body twice, once to count it.
    if (sink)
        connect(reply, &QNetworkReply::downloadProgress, this, &TransferClient::DownloadProgress);
    // Qt may report an error without ending the reply (data that cannot be
    // unpacked): the transfer ends there.
    connect(reply, &QNetworkReply::errorOccurred, this, [reply] {
        QTimer::singleShot(0, reply, [reply] {
            if (!reply->isFinished())
                reply->abort();
        });
    });

    if (!reply->isFinished()) {
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        m_loop = &loop;
        loop.exec();
        if (!self)
            return false;
        m_loop = nullptr;
    }
    idle.stop();

    m_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (writeFailed) {
        m_failed = true;
        m_error = sink->error();
    } else if (m_tooLarge) {
        m_failed = true;
        m_error = tooLargeText(reply, body ? body->limit() : WebPage::SizeLimit);
    } else if (m_stalled) {
        m_failed = true;
        m_error = tr("Nothing came from the server for %1 seconds: the transfer was stopped.")
                      .arg(QString::number(m_idleTimeout / 1000.0));
    } else if (m_aborted) {
        m_failed = true;
        m_error = tr("The transfer was stopped.");
    } else if (m_status >= 400) {
        m_failed = true;
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        m_error = QStringLiteral("HTTP %1 %2").arg(m_status).arg(reason).trimmed();
    } else if (reply->error() != QNetworkReply::NoError) {
        m_failed = true;
        m_error = reply->errorString();
        const QByteArray packing = reply->rawHeader("Content-Encoding").trimmed();
        if (!packing.isEmpty() && packing.compare("identity", Qt::CaseInsensitive) != 0
            && reply->error() != QNetworkReply::OperationCanceledError)
            m_error = tr("The data, packed as %1, could not be unpacked: %2")
                          .arg(QString::fromLatin1(packing), m_error);
    }

    if (!m_failed) {
        if (sink) {
            const QByteArray rest = reply->readAll();
            if (!sink->write(rest)) {
                m_failed = true;
                m_error = sink->error();
            }
        } else if (body) {
            takePiece(reply, body);
            if (m_tooLarge) {
                m_failed = true;
                m_error = tooLargeText(reply, body->limit());
            }
        }
        if (contentType)
            *contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    }

    m_reply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();

    if (m_failed) {
        m_lastState = TransferStates::Error;
        emit StateChanged(TransferStates::Error);
    } else {
        reach(TransferStates::Disconnected);
        if (self) {
            m_lastState = TransferStates::ResponseCompleted;
            emit StateChanged(TransferStates::ResponseCompleted);
        }
    }
    return bool(self);
}

QString TransferClient::OpenURL(const QString &address)
{
    QByteArray contentType;
    const QByteArray body = FetchBytes(address, &contentType);
    if (body.isEmpty())
        return QString();
    return DecodeTransferText(body, contentType);
}

QByteArray TransferClient::FetchBytes(const QString &address, QByteArray *contentType, qint64 limit)
{
    WebPage::Body body(limit);
    QByteArray type;
    if (!run(address, nullptr, &body, &type))
        return QByteArray();
    if (m_failed)
        return QByteArray();
    if (contentType)
        *contentType = type;
    return body.take();
}

bool TransferClient::Download(const QString &address, const QString &fileName, const Expected &expected)
{
    // Through the one atomic writer: a body cut short by a full disk never
    // takes the place of the file, nor is it reported as complete.
    AtomicFile file(fileName, expected);
    if (!file.open()) {
        m_failed = true;
        m_error = QStringLiteral("'%1' could not be written: %2").arg(fileName, file.error());
        return false;
    }
    // A file written over in place whose old contents cannot go back is told
    // above all: where their copy is kept.
    const auto drop = [&] {
        if (!file.cancel())
            m_error = QStringLiteral("'%1' could not be written: %2").arg(fileName, file.error());
        return false;
    };
    if (!run(address, &file, nullptr, nullptr))
        return drop();
    if (m_failed) {
        if (!file.error().isEmpty())
            m_error = QStringLiteral("'%1' could not be written: %2").arg(fileName, file.error());
        return drop();
    }
    if (!file.commit()) {
        m_failed = true;
        m_error = QStringLiteral("'%1' could not be written: %2").arg(fileName, file.error());
        return false;
    }
    return true;
}
