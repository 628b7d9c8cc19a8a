#include "platform/transferclient.h"

#include "platform/atomicfile.h"
#include "platform/textfile.h"
#include "platform/windows1252.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QUrl>
#include <optional>

namespace {

std::optional<QString> decodeNamed(QByteArrayView body, const QByteArray &name)
{
    const QByteArray lower = name.toLower();
    // Pages that say windows-1252 are common and Qt knows the code page only
    // through ICU, which may be missing: the program's own table reads them.
    if (lower == "windows-1252" || lower == "cp1252" || lower == "x-cp1252")
        return Windows1252::decode(body);
    if (const auto encoding = QStringConverter::encodingForName(name.constData())) {
        QStringDecoder decoder(*encoding);
        return QString(decoder.decode(body));
    }
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid())
        return std::nullopt;
    return QString(decoder.decode(body));
}

} // namespace

QByteArray CharsetOfContentType(QByteArrayView contentType)
{
    const QList<QByteArray> parts = contentType.toByteArray().split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray part = parts.at(i).trimmed();
        const qsizetype eq = part.indexOf('=');
        if (eq < 0 || part.left(eq).trimmed().toLower() != "charset")
            continue;
        QByteArray value = part.mid(eq + 1).trimmed();
        if (value.size() >= 2 && (value.startsWith('"') || value.startsWith('\''))
            && value.endsWith(value.at(0)))
            value = value.mid(1, value.size() - 2).trimmed();
        return value;
    }
    return QByteArray();
}

QString DecodeTransferText(QByteArrayView body, QByteArrayView contentType)
{
    const QByteArray charset = CharsetOfContentType(contentType);
    if (!charset.isEmpty()) {
        if (std::optional<QString> text = decodeNamed(body, charset))
            return *text;
    }
    // A declared UTF-8 page and an undeclared one are told apart by no more
    // than their bytes: both go to the UTF-8-else-Windows-1252 rule below,
    // which also keeps a page that lies about being UTF-8 readable.
    const std::optional<QStringConverter::Encoding> declared = QStringConverter::encodingForHtml(body);
    if (declared && *declared != QStringConverter::Utf8) {
        QStringDecoder decoder(*declared, QStringConverter::Flag::ConvertInitialBom);
        QString text = decoder.decode(body);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    return TextFile::decode(body).text;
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

bool TransferClient::run(const QString &address, AtomicFile *sink, QByteArray *body, QByteArray *contentType)
{
    m_failed = false;
    m_aborted = false;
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
    QNetworkReply *reply = m_manager->get(request);
    m_reply = reply;
    bool writeFailed = false;

    connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] { reach(TransferStates::Connecting); });
    connect(reply, &QNetworkReply::requestSent, this, [this] { reach(TransferStates::RequestSent); });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] { reach(TransferStates::ReceivingResponse); });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, sink, &writeFailed] {
        reach(TransferStates::ReceivingResponse);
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
    connect(reply, &QNetworkReply::downloadProgress, this, &TransferClient::DownloadProgress);

    if (!reply->isFinished()) {
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        m_loop = &loop;
        loop.exec();
        if (!self)
            return false;
        m_loop = nullptr;
    }

    m_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (writeFailed) {
        m_failed = true;
        m_error = sink->error();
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
    }

    if (!m_failed) {
        if (sink) {
            const QByteArray rest = reply->readAll();
            if (!sink->write(rest)) {
                m_failed = true;
                m_error = sink->error();
            }
        } else if (body) {
            *body = reply->readAll();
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
    QByteArray body;
    QByteArray contentType;
    if (!run(address, nullptr, &body, &contentType))
        return QString();
    if (m_failed)
        return QString();
    return DecodeTransferText(body, contentType);
}

bool TransferClient::Download(const QString &address, const QString &fileName)
{
    // Through the one atomic writer: a body cut short by a full disk never
    // takes the place of the file, nor is it reported as complete.
    AtomicFile file(fileName);
    if (!file.open()) {
        m_failed = true;
        m_error = QStringLiteral("'%1' could not be written: %2").arg(fileName, file.error());
        return false;
    }
    if (!run(address, &file, nullptr, nullptr)) {
        file.cancel();
        return false;
    }
    if (m_failed) {
        if (!file.error().isEmpty())
            m_error = QStringLiteral("'%1' could not be written: %2").arg(fileName, file.error());
        file.cancel();
        return false;
    }
    if (!file.commit()) {
        m_failed = true;
        m_error = QStringLiteral("'%1' could not be written: %2").arg(fileName, file.error());
        return false;
    }
    return true;
}
