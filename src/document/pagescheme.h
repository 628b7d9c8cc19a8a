// The program's page scheme on a web profile: a document's text served as the page standing at its path, and the files beside it as a local page shows them.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class QUrl;
class QWebEngineProfile;

namespace PageScheme {

// Gives the text of a page (HTML) when the engine asks for it. The page goes
// over as UTF-8 with a byte-order mark, which tells the engine its encoding
// whatever the page declares.
using PageSource = std::function<QString()>;

// How far a published page reaches of the disk. A page that came from the web
// (Open from Web) loads nothing of it; refused, when set, hears of each local
// file such a page was refused, once the engine is done with the request.
struct Reach
{
    bool fromWeb = false;
    std::function<void()> refused;
};

// Serves source as the page standing at path on host (one
// PageAddress::NewHost made for the view) until the returned number is
// withdrawn. The source is asked at every request, so a reload shows what it
// holds then; the text is encoded away from the window's thread, so a save
// or a key that comes meanwhile does not wait for a large page. Nothing of
// the page is written to disk. Of several pages
// published at one host and path, the last one not yet withdrawn is served.
int Publish(const QString &host, const QString &path, PageSource source, Reach reach = {});
void Withdraw(int id);

// What a request of the scheme gets: a published page, else the bytes of the
// local file the address reads (PageAddress::FileOf) when it is a regular
// file that may be served (PageFile::Open, as the page itself: judged against
// its own folder); nothing when neither is there, and for a file beyond a
// document's bound (TextFile::boundBytes).
// For tests and tools that read a page without a web view.
std::optional<QByteArray> Read(const QUrl &url);

// Makes the profile answer the scheme's addresses, and weigh every request
// of its views by PagePolicy: what a page may reach of the disk, and by
// which road, so that what a page loads stays another origin's.
void Install(QWebEngineProfile *profile);

} // namespace PageScheme
