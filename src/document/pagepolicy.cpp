#include "document/pagepolicy.h"

#include "document/pageaddress.h"

#include <QMimeDatabase>
#include <QUrl>

namespace {

bool isLocal(const QUrl &url)
{
    return url.scheme().compare(QLatin1String(PageAddress::Scheme), Qt::CaseInsensitive) == 0
        || url.isLocalFile();
}

// An origin or a top page of the program's own: none (the program asked), a
// page of the page scheme or a local file.
bool isOwn(const QUrl &url)
{
    return url.isEmpty() || isLocal(url) || url.toString() == QLatin1String("null");
}

QString localFile(const QUrl &url)
{
    if (url.isLocalFile())
        return url.toLocalFile();
    return PageAddress::FileOf(url).value_or(QString());
}

bool isNamed(const QUrl &url, std::initializer_list<const char *> types)
{
    const QString file = localFile(url);
    if (file.isEmpty())
        return false;
    // The type itself, not one derived from it: JSON counts as a kind of
    // JavaScript in the type database, but data never runs as a script.
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    const QStringList names = QStringList(mime.name()) + mime.aliases();
    for (const char *type : types)
        if (names.contains(QString::fromLatin1(type)))
            return true;
    return false;
}

} // namespace

namespace PagePolicy {

bool Allows(QWebEngineUrlRequestInfo::ResourceType type, const QUrl &url, const QUrl &initiator,
            const QUrl &firstParty)
{
    if (!isLocal(url))
        return true;
    // A web page never reaches the disk, not even to show a picture of it.
    if (!isOwn(initiator) || !isOwn(firstParty))
        return false;
    using Info = QWebEngineUrlRequestInfo;
    switch (type) {
    case Info::ResourceTypeMainFrame:
    case Info::ResourceTypeSubFrame:
    case Info::ResourceTypeImage:
    case Info::ResourceTypeFontResource:
    case Info::ResourceTypeObject:
    case Info::ResourceTypeMedia:
    case Info::ResourceTypeFavicon:
        return true;
    case Info::ResourceTypeScript:
        return isNamed(url, {"application/javascript", "text/javascript", "application/x-javascript",
                             "application/ecmascript", "text/ecmascript"});
    case Info::ResourceTypeStylesheet:
        return isNamed(url, {"text/css"});
    default:
        return false;
    }
}

} // namespace PagePolicy
