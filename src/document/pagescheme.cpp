#include "document/pagescheme.h"

#include "document/pageaddress.h"
#include "document/pagepolicy.h"
#include "platform/textfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMimeDatabase>
#include <QPointer>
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
// addresses against the page's folder. Every page of it is an origin of its
// own that no other page shares, as a browser treats a local file: a page
// shows its pictures, style sheets and frames, but reads neither a frame's
// document nor another page's. Requests that ask for sharing (fonts,
// module scripts) are answered; the profile's request guard (PagePolicy)
// decides which requests reach the disk at all.
const bool kRegistered = [] {
    QWebEngineUrlScheme scheme(PageAddress::Scheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::NoAccessAllowed | QWebEngineUrlScheme::CorsEnabled);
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
        // folder or a device that would never end.
        const QFileInfo info(*path);
        auto *file = new QFile(*path, job);
        if (!info.isFile() || !file->open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        // Read by the engine as it goes, not held here whole.
        job->reply(QMimeDatabase().mimeTypeForFile(info).name().toLatin1(), file);
    }
};

// Weighs every request of the profile's views before it is made.
class Guard : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (!PagePolicy::Allows(info.resourceType(), info.requestUrl(), info.initiator(), info.firstPartyUrl()))
            info.block(true);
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
    QFile file(*path);
    if (!QFileInfo(*path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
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
