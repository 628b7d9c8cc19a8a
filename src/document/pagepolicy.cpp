#include "document/pagepolicy.h"

#include "document/pageaddress.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

namespace {

bool isLocal(const QUrl &url)
{
    return url.scheme().compare(QLatin1String(PageAddress::Scheme), Qt::CaseInsensitive) == 0
        || url.isLocalFile();
}

// An origin or a top page of the program's own: none (the program asked), a
// page of the page scheme or a local file, or an opaque origin (a frame
// without an origin of its own asks as "null").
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

const QStringList &scriptTypes()
{
    static const QStringList types{QStringLiteral("application/javascript"), QStringLiteral("text/javascript"),
                                   QStringLiteral("application/x-javascript"), QStringLiteral("application/ecmascript"),
                                   QStringLiteral("text/ecmascript")};
    return types;
}

bool isInside(const QString &path, const QString &folder)
{
    if (folder.isEmpty() || path.isEmpty())
        return false;
    const QString root = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(root);
}

} // namespace

namespace PagePolicy {

bool Allows(QWebEngineUrlRequestInfo::ResourceType type, const QUrl &url, const QUrl &initiator,
            const QUrl &firstParty, bool fromWeb)
{
    if (!isLocal(url))
        return true;
    using Info = QWebEngineUrlRequestInfo;
    // A web page never reaches the disk, not even to show a picture of it.
    if (!isOwn(initiator) || !isOwn(firstParty))
        return false;
    // Nor does a page that came from the web: only the program loads it.
    if (fromWeb)
        return type == Info::ResourceTypeMainFrame && initiator.isEmpty();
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
        return KindOf(localFile(url)) == QLatin1String("script");
    case Info::ResourceTypeStylesheet:
        return KindOf(localFile(url)) == QLatin1String("style sheet");
    default:
        return false;
    }
}

Road RoadOf(QWebEngineUrlRequestInfo::ResourceType type)
{
    using Info = QWebEngineUrlRequestInfo;
    switch (type) {
    case Info::ResourceTypeMainFrame:
        return Road::AsAsked;
    case Info::ResourceTypeSubFrame:
        return Road::Frame;
    case Info::ResourceTypeFontResource:
        return Road::PageOrigin;
    default:
        return Road::File;
    }
}

QString KindOf(const QString &name)
{
    const QString file = QFileInfo(name).fileName();
    if (file.isEmpty())
        return QString();
    // The type itself, not one derived from it: JSON counts as a kind of
    // JavaScript in the type database, but data never runs as a script.
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    if (mime.isDefault())
        return QString();
    const QStringList names = QStringList(mime.name()) + mime.aliases();
    for (const QString &type : names) {
        if (scriptTypes().contains(type))
            return QStringLiteral("script");
        if (type == QLatin1String("text/css"))
            return QStringLiteral("style sheet");
        if (type == QLatin1String("text/html") || type == QLatin1String("application/xhtml+xml"))
            return QStringLiteral("page");
        if (type.startsWith(QLatin1String("image/")))
            return QStringLiteral("picture");
        if (type.startsWith(QLatin1String("font/")) || type.contains(QLatin1String("font")))
            return QStringLiteral("font");
        if (type.startsWith(QLatin1String("audio/")) || type.startsWith(QLatin1String("video/")))
            return QStringLiteral("media");
    }
    return mime.name();
}

bool MayServe(const QString &asked, const QString &real, const QString &realFolder, const QString &pageFolder)
{
    const QString name = QFileInfo(asked).fileName();
    if (name.isEmpty() || real.isEmpty() || realFolder.isEmpty())
        return false;
    const QString root = realFolder.endsWith(QLatin1Char('/')) ? realFolder : realFolder + QLatin1Char('/');
    // No link at its own name: the file itself, wherever its folder really is.
    if (real == root + name)
        return true;
    // Reached through a link: only to a file of the same kind in the page's
    // own tree, wherever in it the link stands.
    const QString kind = KindOf(asked);
    return isInside(real, pageFolder) && !kind.isEmpty() && KindOf(real) == kind;
}

QString PageFolderOf(const QUrl &firstParty)
{
    const QString page = isLocal(firstParty) ? PageAddress::CleanPath(localFile(firstParty)) : QString();
    if (page.isEmpty())
        return QString();
    return QFileInfo(QFileInfo(page).path()).canonicalFilePath();
}

} // namespace PagePolicy
