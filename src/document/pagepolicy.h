// What a page shown in the program's own web views may load from the disk: what shows (the page, its frames, pictures, style sheets, scripts, fonts, media), never a request whose answer a script reads.
#pragma once

#include <QWebEngineUrlRequestInfo>

class QUrl;

namespace PagePolicy {

// Whether a request of the given kind for url may go ahead. initiator is the
// origin that asked (empty for the program itself and for the pages of the
// program's own scheme, each of which is an origin of its own that nothing
// else shares); firstParty the address of the top page of the view.
//
// The network is the network's business: only requests of local files (the
// program's page scheme and file addresses) are weighed. Those are refused
// when a web page asks or stands on top, and unless they are of a kind that
// only shows: a script of the page reads no file by XMLHttpRequest, fetch,
// a worker or the like. A script or a style sheet must also be named as
// one, so no other file runs as a script or is parsed as a style sheet.
bool Allows(QWebEngineUrlRequestInfo::ResourceType type, const QUrl &url, const QUrl &initiator,
            const QUrl &firstParty);

} // namespace PagePolicy
