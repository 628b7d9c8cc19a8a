// What a page shown in the program's own web views may load from the disk: what shows (the page, its frames, pictures, style sheets, scripts, fonts, media), never a request whose answer a script reads, and which road each request takes so that what it loads stays another origin's.
#pragma once

#include <QWebEngineUrlRequestInfo>

class QUrl;

namespace PagePolicy {

// Whether a request of the given kind for url may go ahead. initiator is the
// origin that asked (empty when the program itself asked); firstParty the
// address of the top page of the view; fromWeb whether the page of the
// asking view, or the one on top of it, came from the web (Open from Web).
//
// The network is the network's business: only requests of local files (the
// program's page scheme and file addresses) are weighed. Those are refused
// when a web page asks or stands on top, and for a page that came from the
// web all of them but the program's own load of the page itself. Otherwise
// only kinds that show pass: a script of the page reads no file by
// XMLHttpRequest, fetch, a worker or the like. A script or a style sheet must
// also be named as one, so no other file runs as a script or is parsed as a
// style sheet.
bool Allows(QWebEngineUrlRequestInfo::ResourceType type, const QUrl &url, const QUrl &initiator,
            const QUrl &firstParty, bool fromWeb = false);

// Where a local request that Allows lets through is served from.
enum class Road {
    AsAsked,    // the page itself, at its own address
    File,       // as a local file of its own (file:), another origin than any page of the scheme
    Frame,      // as a page at a host of its own, another origin than the page that holds it
    PageOrigin, // at the address of the page that asked: fonts, which the engine loads only from the page's own origin
};
Road RoadOf(QWebEngineUrlRequestInfo::ResourceType type);

// The kind of file a name says, judged by its extension: "script",
// "style sheet", "picture", "page", "font", "media", another type's name, or
// empty when the name says nothing.
QString KindOf(const QString &name);

// Whether the regular file a page asks for at asked (a clean absolute path)
// may be served when the file really opened is real, the folder that holds
// asked is really realFolder and the page that asks stands really in
// pageFolder (all with every link resolved). A file reached through a link at
// its own name is served only when the real file is of the kind the asked
// name says and lies inside pageFolder's tree; a link in a folder on the way
// changes nothing.
bool MayServe(const QString &asked, const QString &real, const QString &realFolder, const QString &pageFolder);

// The real folder (every link resolved) of the page a view shows at
// firstParty, a page-scheme or file address: what the links among the files
// it shows are judged against. Empty for another address.
QString PageFolderOf(const QUrl &firstParty);

} // namespace PagePolicy
