#include "document/pagescheme.h"

#include "document/pageaddress.h"
#include "document/pagefile.h"
#include "document/pagepolicy.h"
#include "platform/textfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QList>
#include <QMimeDatabase>
#include <QPointer>
#include <QRandomGenerator>
#include <QThreadPool>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace {

// The engine learns the scheme before it starts, which is before the
// application object exists. A hierarchical scheme resolves relative
// addresses against the page's folder. Each view's page stands at a host of
// its own (PageAddress::NewHost), so it is an origin that no other page
// shares. What it shows of the disk comes from elsewhere (PageScheme's guard
// sends it there): pictures, style sheets, scripts and media as local files,
// frames at a host of their own each, so the page's script can read none of
// them (no pixels, no rules, no text of their errors), as a browser keeps a
// local page from what it loads. The scheme may load local files for that;
// the profile's request guard (PagePolicy) decides which requests reach the
// disk at all.
const bool kRegistered = [] {
    QWebEngineUrlScheme scheme(PageAddress::Scheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
    return true;
}();

struct Published
{
    int id;
    QString key;
    PageScheme::PageSource source;
};

QList<Published> &published()
{
    static QList<Published> list;
    return list;
}

QString keyOf(const QString &host, const QString &path)
{
    return host.toLower() + QLatin1Char('\n') + path;
}

const PageScheme::PageSource *sourceFor(const QString &key)
{
    const QList<Published> &list = published();
    for (auto it = list.crbegin(); it != list.crend(); ++it)
        if (it->key == key)
            return &it->source;
    return nullptr;
}

// The file of the page last published at host and not withdrawn; empty when none is.
QString publishedAt(const QString &host)
{
    if (host.isEmpty())
        return QString();
    const QString prefix = host.toLower() + QLatin1Char('\n');
    const QList<Published> &list = published();
    for (auto it = list.crbegin(); it != list.crend(); ++it)
        if (it->key.startsWith(prefix))
            return it->key.mid(prefix.size());
    return QString();
}

// The local file a request names: a page-scheme address or a file address,
// clean; nothing for any other address.
std::optional<QString> localFileOf(const QUrl &url)
{
    if (url.isLocalFile()) {
        const QString path = PageAddress::CleanPath(url.toLocalFile());
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    }
    return PageAddress::FileOf(url);
}

bool isPageScheme(const QUrl &url)
{
    return url.scheme().compare(QLatin1String(PageAddress::Scheme), Qt::CaseInsensitive) == 0;
}

bool isHostOfKind(const QUrl &url, const char *kind)
{
    return isPageScheme(url) && PageAddress::KindOf(PageAddress::HostOf(url)) == QLatin1String(kind);
}

// The file addresses the scheme sent a request on to, each once: a file
// address a page names itself takes the scheme's road first.
QHash<QString, QString> &passes()
{
    static QHash<QString, QString> list;
    return list;
}

QUrl passTo(const QString &real)
{
    const QString token = QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    passes().insert(token, real);
    QUrl url = QUrl::fromLocalFile(real);
    url.setQuery(token);
    return url;
}

bool takePass(const QUrl &url)
{
    const auto it = passes().constFind(url.query());
    if (it == passes().cend() || *it != url.toLocalFile())
        return false;
    passes().erase(it);
    return true;
}

// The page itself is HTML whatever its name (a .php page, an untitled one);
// its byte-order mark names its encoding.
const QByteArray kPageType = QByteArrayLiteral("text/html");

// The bytes of a page's text as the engine gets them.
QByteArray pageBytes(const QString &text)
{
    return TextFile::encode(text, TextFormat{TextEncoding::Utf8, true, LineBreak::CrLf, QByteArray()}, false).bytes;
}

class Handler : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        const QUrl url = job->requestUrl();
        const std::optional<QString> path = PageAddress::FileOf(url);
        if (!path) {
            job->fail(QWebEngineUrlRequestJob::UrlInvalid);
            return;
        }
        if (isHostOfKind(url, PageAddress::FileHost)) {
            // A file the page shows: read as a local file of its own, so
            // what it holds stays another origin's. Asked with an origin, it
            // is a request whose answer the page's script would read.
            const std::optional<QString> real = PageFile::Resolve(*path);
            if (job->requestHeaders().contains(QByteArrayLiteral("Origin")))
                job->fail(QWebEngineUrlRequestJob::RequestDenied);
            else if (!real)
                job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            else
                job->redirect(passTo(*real));
            return;
        }
        if (const PageScheme::PageSource *source = sourceFor(keyOf(PageAddress::HostOf(url), *path))) {
            // The text as it stands now (the editor's own copy, not copied),
            // encoded on a worker; the whole page then goes over at once: no
            // size limit, unlike content handed to the engine as an address.
            // A request the engine dropped meanwhile gets nothing.
            QPointer<QWebEngineUrlRequestJob> asked(job);
            QThreadPool::globalInstance()->start([asked, text = (*source)()] {
                QByteArray bytes = pageBytes(text);
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [asked, bytes = std::move(bytes)]() mutable {
                        if (!asked)
                            return;
                        auto *buffer = new QBuffer(asked);
                        buffer->setData(std::move(bytes));
                        asked->reply(kPageType, buffer);
                    },
                    Qt::QueuedConnection);
            });
            return;
        }
        // Files as a local page reaches them: regular files only, never a
        // folder or a device that would never end, judged by what is opened.
        QString real;
        std::unique_ptr<QFile> file = PageFile::Open(*path, &real);
        if (!file) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        file->setParent(job);
        // Read by the engine as it goes, not held here whole.
        job->reply(QMimeDatabase().mimeTypeForFile(real, QMimeDatabase::MatchExtension).name().toLatin1(),
                   file.release());
    }
};

// Weighs every request of the profile's views before it is made, and sends
// what may go ahead by its road (PagePolicy::RoadOf).
class Guard : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl url = info.requestUrl();
        const QUrl initiator = info.initiator();
        if (!PagePolicy::Allows(info.resourceType(), url, initiator, info.firstPartyUrl(),
                                publishedAt(PageAddress::HostOf(initiator)))) {
            info.block(true);
            return;
        }
        if (!isPageScheme(url) && !url.isLocalFile())
            return;
        const std::optional<QString> path = localFileOf(url);
        if (!path) {
            info.block(true);
            return;
        }
        switch (PagePolicy::RoadOf(info.resourceType())) {
        case PagePolicy::Road::AsAsked:
            return;
        case PagePolicy::Road::File:
            // By way of a host of its own to the handler, which refuses a
            // request whose answer the page's script would read (the engine
            // refuses those across origins by itself too) and sends the rest
            // on to the real file, read as a local file of its own.
            if (!(url.isLocalFile() && takePass(url)) && !isHostOfKind(url, PageAddress::FileHost))
                info.redirect(at(url, *path, PageAddress::NewHost(QString::fromLatin1(PageAddress::FileHost))));
            return;
        case PagePolicy::Road::Frame:
            if (!isHostOfKind(url, PageAddress::FrameHost))
                info.redirect(at(url, *path, PageAddress::NewHost(QString::fromLatin1(PageAddress::FrameHost))));
            return;
        case PagePolicy::Road::PageOrigin: {
            const QString host = PageAddress::HostOf(initiator);
            if (host.isEmpty())
                info.block(true);
            else if (PageAddress::HostOf(url) != host)
                info.redirect(at(url, *path, host));
            return;
        }
        }
    }

private:
    // The page-scheme address of path on host, with url's query.
    static QUrl at(const QUrl &url, const QString &path, const QString &host)
    {
        QUrl to = PageAddress::Address(path, host);
        if (url.hasQuery())
            to.setQuery(url.query(QUrl::FullyEncoded), QUrl::StrictMode);
        return to;
    }
};

} // namespace

namespace PageScheme {

int Publish(const QString &host, const QString &path, PageSource source)
{
    Q_UNUSED(kRegistered);
    static int next = 0;
    const int id = ++next;
    published().append({id, keyOf(host, PageAddress::CleanPath(path)), std::move(source)});
    return id;
}

void Withdraw(int id)
{
    QList<Published> &list = published();
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].id == id) {
            list.removeAt(i);
            return;
        }
}

std::optional<QByteArray> Read(const QUrl &url)
{
    const std::optional<QString> path = PageAddress::FileOf(url);
    if (!path)
        return std::nullopt;
    if (const PageSource *source = sourceFor(keyOf(PageAddress::HostOf(url), *path)))
        return pageBytes((*source)());
    const std::unique_ptr<QFile> file = PageFile::Open(*path);
    if (!file)
        return std::nullopt;
    return file->readAll();
}

void Install(QWebEngineProfile *profile)
{
    if (profile->urlSchemeHandler(PageAddress::Scheme))
        return;
    profile->installUrlSchemeHandler(PageAddress::Scheme, new Handler(profile));
    profile->setUrlRequestInterceptor(new Guard(profile));
    // A page opened from a file address (typed into the preview's address
    // box) reads no other file either.
    profile->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    profile->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
}

} // namespace PageScheme
