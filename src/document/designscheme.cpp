#include "document/designscheme.h"

#include <QBuffer>
#include <QFile>
#include <QMimeDatabase>
#include <QSet>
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

// Files asked for as pages. The design copy's name does not end in .html, and
// a page named .php or .asp is HTML to the editor all the same.
QSet<QString> &pages()
{
    static QSet<QString> set;
    return set;
}

class Handler : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        const QUrl url = job->requestUrl();
        const QString path = url.path();
        QFile file(path);
        if (url.host() != kHost || !file.open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        // The whole file goes over at once: no size limit, unlike content
        // handed to the engine as an address.
        auto *buffer = new QBuffer(job);
        buffer->setData(file.readAll());
        const QByteArray mime = pages().contains(path)
            ? QByteArrayLiteral("text/html")
            : QMimeDatabase().mimeTypeForFile(path).name().toLatin1();
        job->reply(mime, buffer);
    }
};

} // namespace

namespace DesignScheme {

QUrl PageUrl(const QString &path)
{
    Q_UNUSED(kRegistered);
    pages().insert(path);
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
