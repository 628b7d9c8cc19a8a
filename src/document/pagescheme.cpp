#include "document/pagescheme.h"

#include "document/pageaddress.h"
#include "document/pagefile.h"
#include "document/pagepass.h"
#include "document/pagepolicy.h"
#include "platform/textfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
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
// addresses against the page's folder. Each view's page stands at a host of
// its own (PageAddress::NewHost), so it is an origin that no other page
// shares. What it shows of the disk comes from elsewhere (PageScheme's guard
// sends it there): pictures, style sheets, scripts and media as local files
// of their own, frames at a host of their own each, so the page's script can read none of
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
    PageScheme::Reach reach;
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

// The page last published at host and not withdrawn; null when none is.
const Published *publishedAt(const QString &host)
{
    if (host.isEmpty())
        return nullptr;
    const QString prefix = host.toLower() + QLatin1Char('\n');
    const QList<Published> &list = published();
    for (auto it = list.crbegin(); it != list.crend(); ++it)
        if (it->key.startsWith(prefix))
            return &*it;
    return nullptr;
}

// The page from the web a request is made for: the one the asking view
// shows, or the one on top of it; null when neither came from the web.
const Published *fromWebAmong(const QUrl &initiator, const QUrl &firstParty)
{
    for (const QUrl &url : {initiator, firstParty})
        if (const Published *page = publishedAt(PageAddress::HostOf(url)); page && page->reach.fromWeb)
            return page;
    return nullptr;
}

// The local file a request names: a page-scheme address or a file address,
// clean; nothing for any other address. An address relative to a file read
// for a page names the file it means.
std::optional<QString> localFileOf(const QUrl &url)
{
    if (const std::optional<QString> behind = PagePass::FileBehind(url))
        return behind;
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

// The header through which the request guard tells the handler the address
// of the top page of the view a request is made for: the page whose folder
// tree links are judged against, and whose next load lets go of what was
// read for it. The guard sets it on every request of the scheme it lets
// through, over anything the request carried.
const QByteArray kTopPageHeader = QByteArrayLiteral("X-Tarnel-Top-Page");

QUrl topPageOf(const QWebEngineUrlRequestJob *job)
{
    return QUrl::fromEncoded(job->requestHeaders().value(kTopPageHeader), QUrl::StrictMode);
}

// The page itself is HTML whatever its name (a .php page, an untitled one);
// its byte-order mark names its encoding.
const QByteArray kPageType = QByteArrayLiteral("text/html");

// The bytes of a page's text as the engine gets them.
QByteArray pageBytes(const QString &text)
{
    return TextFile::encode(text, TextFormat{TextEncoding::Utf8, true, LineBreak::CrLf, QByteArray(), QByteArray()}, false).bytes;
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
            // A file the page shows: judged, then read by the engine as a
            // local file of its own from the very descriptor judged, so what
            // it holds stays another origin's. Asked with an origin, it is a
            // request whose answer the page's script would read.
            if (job->requestHeaders().contains(QByteArrayLiteral("Origin"))) {
                job->fail(QWebEngineUrlRequestJob::RequestDenied);
                return;
            }
            const QUrl top = topPageOf(job);
            // Judged and held open only once the page has room: a page of
            // thousands of pictures asks for them all at once, and each is
            // held open until the engine opens it.
            PagePass::WhenRoom(PageAddress::HostOf(top), [asked = QPointer<QWebEngineUrlRequestJob>(job), path = *path,
                                                          top](bool room) {
                if (!asked)
                    return;
                // The page let go of it (it loads anew, or is gone): the
                // engine would never open it.
                if (!room) {
                    asked->fail(QWebEngineUrlRequestJob::RequestAborted);
                    return;
                }
                QString real;
                std::unique_ptr<QFile> file = PageFile::Open(path, PagePolicy::PageFolderOf(top), &real);
                const QUrl passed = file ? PagePass::Give(std::move(file), real, PageAddress::HostOf(top)) : QUrl();
                if (passed.isEmpty())
                    asked->fail(QWebEngineUrlRequestJob::UrlNotFound);
                else
                    asked->redirect(passed);
            });
            return;
        }
        const QString key = keyOf(PageAddress::HostOf(url), *path);
        if (sourceFor(key)) {
            // What was read for the page as it showed goes with it.
            PagePass::ReleaseFor(PageAddress::HostOf(url));
            // The text is read once the engine is through with its own work:
            // reading it may wait for the design view's answer, which the
            // engine gives only then. A request the engine dropped meanwhile
            // gets nothing.
            QPointer<QWebEngineUrlRequestJob> asked(job);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [asked, key, path = *path] {
                    if (!asked)
                        return;
                    // Withdrawn meanwhile: the file at its name, as any other.
                    const PageScheme::PageSource *published = sourceFor(key);
                    if (!published) {
                        replyWithFile(asked, path);
                        return;
                    }
                    // A copy: the page may be withdrawn while it is read.
                    const PageScheme::PageSource source = *published;
                    // The text as it stands now (the editor's own copy, not
                    // copied), encoded on a worker; the whole page then goes
                    // over at once: no size limit, unlike content handed to
                    // the engine as an address.
                    QThreadPool::globalInstance()->start([asked, text = source()] {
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
                },
                Qt::QueuedConnection);
            return;
        }
        // Files as a local page reaches them.
        replyWithFile(job, *path);
    }

private:
    // Regular files only, never a folder or a device that would never end,
    // judged by what is opened and served from that very descriptor: the
    // engine never opens the path again, so a link put there meanwhile wins
    // nothing. Read by the engine as it goes, not held here whole.
    static void replyWithFile(QWebEngineUrlRequestJob *job, const QString &path)
    {
        QString real;
        std::unique_ptr<QFile> file = PageFile::Open(path, PagePolicy::PageFolderOf(topPageOf(job)), &real);
        if (!file) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        file->setParent(job);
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
        const QUrl firstParty = info.firstPartyUrl();
        const bool local = isPageScheme(url) || url.isLocalFile();
        const Published *fromWeb = fromWebAmong(initiator, firstParty);
        if (!PagePolicy::Allows(info.resourceType(), url, initiator, firstParty, fromWeb != nullptr)) {
            info.block(true);
            // Told once the engine is done with the request.
            if (local && fromWeb && fromWeb->reach.refused)
                QMetaObject::invokeMethod(QCoreApplication::instance(), fromWeb->reach.refused, Qt::QueuedConnection);
            return;
        }
        if (!local)
            return;
        const std::optional<QString> path = localFileOf(url);
        if (!path) {
            info.block(true);
            return;
        }
        // Whose page it is, whatever the request said.
        info.setHttpHeader(kTopPageHeader, firstParty.toEncoded());
        switch (PagePolicy::RoadOf(info.resourceType())) {
        case PagePolicy::Road::AsAsked:
            return;
        case PagePolicy::Road::File:
            // To the handler at a host of its own, which refuses a request
            // whose answer the page's script would read (the engine refuses
            // those across origins by itself too) and hands the rest to the
            // engine's reader of local files, judged. A file address the
            // page names itself takes that road first.
            if (url.isLocalFile() && PagePass::IsGiven(url))
                return;
            if (!isHostOfKind(url, PageAddress::FileHost))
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

int Publish(const QString &host, const QString &path, PageSource source, Reach reach)
{
    Q_UNUSED(kRegistered);
    static int next = 0;
    const int id = ++next;
    published().append({id, keyOf(host, PageAddress::CleanPath(path)), std::move(source), std::move(reach)});
    return id;
}

void Withdraw(int id)
{
    QList<Published> &list = published();
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].id == id) {
            // What was read for it, and what it still waits for, goes with it.
            PagePass::LetGo(list[i].key.section(QLatin1Char('\n'), 0, 0));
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
    const std::unique_ptr<QFile> file = PageFile::Open(*path, QString());
    if (!file)
        return std::nullopt;
    // Read whole, as a document: no more than a document's bound, by the
    // size the file says and by what is read.
    const qint64 bound = TextFile::boundBytes(ReadBound::Document);
    if (file->size() > bound)
        return std::nullopt;
    QByteArray bytes = file->read(bound + 1);
    if (bytes.size() > bound || file->error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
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
