#include "document/designscheme.h"

#include <QBuffer>
#include <QFile>
#include <QMimeDatabase>
#include <QHash>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace {

const QByteArray kScheme = QByteArrayLiteral("tarnel-design");
const QString kHost = QStringLiteral("local");

// The engine learns the scheme before it starts, which is before the
// application object exists; a hierarchical scheme resolves relative addresses.
const bool kRegistered = [] {
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
    return true;
}();

// The pages by the path they stand at. The design copy's name does not end in
// .html, and a page named .php or .asp is HTML to the editor all the same.
QHash<QString, QByteArray> &pages()
{
    static QHash<QString, QByteArray> map;
    return map;
}

class Handler : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        const QUrl url = job->requestUrl();
        const QString path = url.path();
        if (url.host() != kHost) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        // The whole content goes over at once: no size limit, unlike content
        // handed to the engine as an address.
        auto *buffer = new QBuffer(job);
        const auto page = pages().constFind(path);
        if (page != pages().constEnd()) {
            buffer->setData(*page);
            job->reply(QByteArrayLiteral("text/html"), buffer);
            return;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        buffer->setData(file.readAll());
        job->reply(QMimeDatabase().mimeTypeForFile(path).name().toLatin1(), buffer);
    }
};

} // namespace

namespace DesignScheme {

QUrl PageUrl(const QString &path, const QByteArray &content)
{
    Q_UNUSED(kRegistered);
    pages().insert(path, content);
    QUrl url;
    url.setScheme(QString::fromLatin1(kScheme));
    url.setHost(kHost);
    url.setPath(path);
    return url;
}

void Install(QWebEngineProfile *profile)
{
    if (!profile->urlSchemeHandler(kScheme))
        profile->installUrlSchemeHandler(kScheme, new Handler(profile));
}

} // namespace DesignScheme
