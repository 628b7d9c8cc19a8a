// What a page in the program's own web views may reach of the disk: everything it shows, nothing its script would read, nothing at all for a page that came from the web; by which road each request goes; which file a link may stand for in the page's folder tree.
#include "document/pagepolicy.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QUrl>

using Info = QWebEngineUrlRequestInfo;
using Road = PagePolicy::Road;
// Holds the decisions of PagePolicy to tables of cases: whether a request may be loaded, by which
// road it goes, what kind a file name has, and whether a link may stand for another file. Qt Test
// runs each slot once per row of its _data twin, and the slot fetches the columns by name and
// compares the result of one call. Nearly all of it works on plain strings and enum values; the
// last test alone builds folders and a link on disk. The two enum types are declared as metatypes
// so that they can travel through the tables as column values.
Q_DECLARE_METATYPE(QWebEngineUrlRequestInfo::ResourceType)
Q_DECLARE_METATYPE(PagePolicy::Road)

namespace {

// Scheme and host without a closing slash, so that an absolute path can be put straight after it:
// kHost + "/site/a.png" is an address on the disk as the page sees it. On its own it also serves
// as the page's origin in the initiator columns.
const QString kHost = "tarnel-page://preview-0123456789abcdef";
// Where untitled documents stand.
const QString kTemp = "/home/me/.local/share/tarnel/Temp";

} // namespace

// Qt Test finds the slots by name at run time and pairs a test with the slot called the same plus
// _data. If only one of the two is renamed the code still compiles, but QFETCH then finds no data
// and the test aborts.
class TestPagePolicy : public QObject
{
    Q_OBJECT
private slots:
    void allows_data();
    void allows();
    void pagesFromTheWeb_data();
    void pagesFromTheWeb();
    void roads_data();
    void roads();
    void kinds_data();
    void kinds();
    void mayServe_data();
    void mayServe();
    void pageFolder();
};

void TestPagePolicy::allows_data()
{
    // Each row must stream its values in the order and types of these columns. Plain literals are
    // fine for the QString columns, since Qt Test turns a const char * into a QString.
    QTest::addColumn<Info::ResourceType>("type");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("initiator");
    QTest::addColumn<QString>("top"); // empty: the program's own page
    QTest::addColumn<bool>("allowed");
    const QString h = kHost;
    // The same address that allows() puts in for an empty top, so the first row is the top page
    // asking for itself.
    const QString page = h + "/site/page.html";
    // What the page shows, from wherever it points; the page asks as its own
    // origin, a frame of no origin of its own as "null", the program as "".
    QTest::newRow("the page") << Info::ResourceTypeMainFrame << page << "" << "" << true;
    // The row "request beside" asks for this same file and is refused: a frame only displays the
    // text, while a request would hand its words to the script.
    QTest::newRow("a frame beside it") << Info::ResourceTypeSubFrame << h + "/secret.txt" << h << "" << true;
    QTest::newRow("a picture") << Info::ResourceTypeImage << h + "/site/img/a.png" << h << "" << true;
    QTest::newRow("a picture far away") << Info::ResourceTypeImage << h + "/usr/share/pixmaps/x.png" << h << "" << true;
    QTest::newRow("a style sheet") << Info::ResourceTypeStylesheet << h + "/site/style.css" << h << "" << true;
    QTest::newRow("a script") << Info::ResourceTypeScript << h + "/site/app.js" << h << "" << true;
    QTest::newRow("a module script") << Info::ResourceTypeScript << h + "/site/app.mjs" << h << "" << true;
    QTest::newRow("a font") << Info::ResourceTypeFontResource << h + "/site/f.woff2" << h << "" << true;
    QTest::newRow("a sound") << Info::ResourceTypeMedia << h + "/site/a.ogg" << "null" << "" << true;
    // A file address is weighed like one under the page's own scheme: allowed here for a picture,
    // refused below for a request.
    QTest::newRow("a file address picture") << Info::ResourceTypeImage << "file:///site/a.png" << h << "" << true;
    QTest::newRow("a picture of a frame of no origin") << Info::ResourceTypeImage << h + "/site/a.png" << "null" << ""
                                                       << true;
    // What a script would read.
    QTest::newRow("request of /etc") << Info::ResourceTypeXhr << h + "/etc/os-release" << h << "" << false;
    QTest::newRow("request beside") << Info::ResourceTypeXhr << h + "/secret.txt" << "null" << "" << false;
    QTest::newRow("request of a file address") << Info::ResourceTypeXhr << "file:///etc/os-release" << h << "" << false;
    // The name ends in .js, which an ordinary script may load, so what refuses this row and the
    // next two is the type of the request and not the file.
    QTest::newRow("worker") << Info::ResourceTypeWorker << h + "/site/w.js" << h << "" << false;
    QTest::newRow("shared worker") << Info::ResourceTypeSharedWorker << h + "/site/w.js" << h << "" << false;
    QTest::newRow("service worker") << Info::ResourceTypeServiceWorker << h + "/site/w.js" << h << "" << false;
    QTest::newRow("ping") << Info::ResourceTypePing << h + "/site/x" << h << "" << false;
    QTest::newRow("prefetch") << Info::ResourceTypePrefetch << h + "/etc/passwd" << h << "" << false;
    QTest::newRow("other subresource") << Info::ResourceTypeSubResource << h + "/etc/passwd" << h << "" << false;
    QTest::newRow("plugin resource") << Info::ResourceTypePluginResource << h + "/etc/passwd" << h << "" << false;
    // A type the engine cannot name is refused as well, so the list of what may load is one of
    // permitted types and not of forbidden ones.
    QTest::newRow("unknown") << Info::ResourceTypeUnknown << h + "/etc/passwd" << "null" << "" << false;
    // A file that is no script never runs as one (its errors would tell its
    // words), nor is a file that is no style sheet parsed as one.
    QTest::newRow("text as a script") << Info::ResourceTypeScript << h + "/home/me/notes.txt" << h << "" << false;
    // The very address that loads as the main frame in the first row: the same file is allowed or
    // refused by what it is asked for as.
    QTest::newRow("page as a script") << Info::ResourceTypeScript << h + "/site/page.html" << h << "" << false;
    QTest::newRow("data as a script") << Info::ResourceTypeScript << h + "/site/data.json" << h << "" << false;
    // A name that is only a dot and a word has no extension, and kinds_data() expects an empty
    // kind for such a name, so nothing marks it as a script.
    QTest::newRow("no name as a script") << Info::ResourceTypeScript << h + "/home/me/.netrc" << h << "" << false;
    QTest::newRow("text as a style sheet") << Info::ResourceTypeStylesheet << h + "/etc/passwd" << h << "" << false;
    // A web page never reaches the disk, nor does a frame of no origin of its
    // own under one: the top page alone tells.
    const QString web = "https://example.org/index.html";
    // The same picture is allowed above under the program's own page. Only the initiator and the
    // top page differ here.
    QTest::newRow("web page's picture") << Info::ResourceTypeImage << h + "/site/a.png" << "https://example.org" << web
                                        << false;
    QTest::newRow("web page's frame") << Info::ResourceTypeSubFrame << h + "/etc/passwd" << "http://example.org"
                                      << "http://example.org/index.html" << false;
    QTest::newRow("web page to a file") << Info::ResourceTypeMainFrame << "file:///etc/passwd" << "http://example.org"
                                        << "http://example.org/" << false;
    // The initiator "null" also stands in rows above that are allowed, so it cannot tell the two
    // cases apart. What differs is the top page: /site/a.png asked by "null" loads under the
    // program's page, while a picture asked by "null" under example.org does not.
    QTest::newRow("web page's frame of no origin to a frame") << Info::ResourceTypeSubFrame << h + "/etc/passwd"
                                                              << "null" << web << false;
    QTest::newRow("web page's frame of no origin to a picture") << Info::ResourceTypeImage << h + "/home/me/a.png"
                                                                << "null" << web << false;
    QTest::newRow("web page's frame of no origin to a file address")
        << Info::ResourceTypeImage << "file:///home/me/a.png" << "null" << web << false;
    // The file has a proper script name, so the refusal cannot come from the check on file names
    // and must come from the top page.
    QTest::newRow("web page's frame of no origin to a script") << Info::ResourceTypeScript << h + "/home/me/config.js"
                                                               << "null" << web << false;
    QTest::newRow("web page's frame of no origin to a font") << Info::ResourceTypeFontResource << h + "/site/f.woff2"
                                                             << "null" << web << false;
    // The network is the network's business.
    QTest::newRow("request of the web") << Info::ResourceTypeXhr << "https://example.org/api" << h << "" << true;
    // Network addresses pass whatever the type: the row above allows a request, which is refused
    // for addresses on the disk. The address therefore has to be looked at before the rules on
    // types apply.
    QTest::newRow("web picture") << Info::ResourceTypeImage << "https://example.org/a.png" << "null" << "" << true;
}

// Calls Allows without the fifth argument that pagesFromTheWeb() passes. The rows thus also pin
// what a caller gets by leaving it out: local pictures load under the program's own page, as they
// do with false there.
void TestPagePolicy::allows()
{
    QFETCH(Info::ResourceType, type);
    QFETCH(QString, url);
    QFETCH(QString, initiator);
    QFETCH(QString, top);
    QFETCH(bool, allowed);
    const QUrl first = top.isEmpty() ? QUrl(kHost + "/site/page.html") : QUrl(top);
    // The initiator goes through QUrl as it stands: "" gives an empty address, while "null" gives
    // a relative one whose path is null. Neither has a scheme or host, so a check on the scheme
    // alone would take a frame of no origin for the program itself.
    QCOMPARE(PagePolicy::Allows(type, QUrl(url), QUrl(initiator), first), allowed);
}

// A page opened from the web stands in the Temp folder under the same kind of address as an
// untitled page made here, so its address cannot tell where it came from and fromWeb has to. The
// picture and the frame rows come in pairs that differ in that flag alone, with opposite results.
void TestPagePolicy::pagesFromTheWeb_data()
{
    QTest::addColumn<Info::ResourceType>("type");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("initiator");
    QTest::addColumn<QString>("top");
    QTest::addColumn<bool>("fromWeb"); // the page came from the web (Open from Web)
    QTest::addColumn<bool>("allowed");
    const QString h = kHost;
    const QString top = h + kTemp + "/Document1.html";
    // From the web: only the program's own load of the page itself.
    QTest::newRow("the page itself") << Info::ResourceTypeMainFrame << top << "" << top << true << true;
    // Differs from the row above in the initiator alone: empty when the program loads the page,
    // the page's own origin when the page asks. A rule that compared only the address with the top
    // page would let both through.
    QTest::newRow("the page asking for itself") << Info::ResourceTypeMainFrame << top << h << top << true << false;
    // Nothing beside it, nothing by absolute path, by no road.
    QTest::newRow("a picture beside it") << Info::ResourceTypeImage << h + kTemp + "/a.png" << h << top << true
                                         << false;
    QTest::newRow("a picture by absolute path") << Info::ResourceTypeImage << h + "/home/me/a.png" << h << top << true
                                                << false;
    QTest::newRow("a script by absolute path") << Info::ResourceTypeScript << h + "/home/me/site/config.js" << h << top
                                               << true << false;
    QTest::newRow("a style sheet by file address") << Info::ResourceTypeStylesheet << "file:///home/me/site/a.css" << h
                                                   << top << true << false;
    QTest::newRow("a font") << Info::ResourceTypeFontResource << h + "/usr/share/fonts/a.ttf" << h << top << true
                            << false;
    QTest::newRow("a frame") << Info::ResourceTypeSubFrame << h + "/home/me/site/index.html" << h << top << true
                             << false;
    // The frame's origin is "null" but the top page is still the one from the web, and the flag
    // holds for whatever is asked under it.
    QTest::newRow("a frame of no origin's picture") << Info::ResourceTypeImage << h + "/home/me/a.png" << "null" << top
                                                    << true << false;
    // Leaving for a local page: the engine names the new page as the top one,
    // the asking view still shows the page from the web.
    QTest::newRow("going to a local page") << Info::ResourceTypeMainFrame << h + "/home/me/site/index.html" << h
                                           << h + "/home/me/site/index.html" << true << false;
    // Here the top address already names the local target, so neither it nor the request shows a
    // trace of the web. Only the flag, which belongs to the view that asks, refuses the move.
    QTest::newRow("going to a file address") << Info::ResourceTypeMainFrame << "file:///home/me/site/index.html" << h
                                             << "file:///home/me/site/index.html" << true << false;
    // An untitled page the person made loads what a saved page loads, where
    // it stands as well as by a full address.
    QTest::newRow("made here: a picture beside it") << Info::ResourceTypeImage << h + kTemp + "/a.png" << h << top
                                                    << false << true;
    QTest::newRow("made here: a picture by file address") << Info::ResourceTypeImage << "file:///home/me/pics/a.png"
                                                          << h << top << false << true;
    QTest::newRow("made here: a script by absolute path") << Info::ResourceTypeScript << h + "/home/me/site/app.js" << h
                                                          << top << false << true;
    QTest::newRow("made here: a frame") << Info::ResourceTypeSubFrame << h + "/home/me/site/index.html" << h << top
                                        << false << true;
    // A false flag lifts only the ban on pages from the web. The rules on request types stay in
    // force, so a picture that may be shown still may not be read by a request.
    QTest::newRow("made here: still no request") << Info::ResourceTypeXhr << h + "/home/me/a.png" << h << top << false
                                                 << false;
    // The web is the web's business, from the web or not.
    QTest::newRow("a web picture") << Info::ResourceTypeImage << "https://example.org/a.png" << h << top << true
                                   << true;
}

void TestPagePolicy::pagesFromTheWeb()
{
    QFETCH(Info::ResourceType, type);
    QFETCH(QString, url);
    QFETCH(QString, initiator);
    QFETCH(QString, top);
    QFETCH(bool, fromWeb);
    QFETCH(bool, allowed);
    QCOMPARE(PagePolicy::Allows(type, QUrl(url), QUrl(initiator), QUrl(top), fromWeb), allowed);
}

void TestPagePolicy::roads_data()
{
    QTest::addColumn<Info::ResourceType>("type");
    QTest::addColumn<Road>("road");
    // The page itself at its address; fonts, which load only from the page's
    // own origin, there too; everything else it shows as another origin's.
    QTest::newRow("page") << Info::ResourceTypeMainFrame << Road::AsAsked;
    // A font sent down the File road would count as coming from another origin than the page, and
    // the engine would refuse to use it.
    QTest::newRow("font") << Info::ResourceTypeFontResource << Road::PageOrigin;
    QTest::newRow("frame") << Info::ResourceTypeSubFrame << Road::Frame;
    // Row names must differ for a failure to be traceable, so each carries the number of its enum
    // value. Object and Favicon are covered here only; the tables for Allows have no row for them.
    for (Info::ResourceType type : {Info::ResourceTypeImage, Info::ResourceTypeStylesheet, Info::ResourceTypeScript,
                                    Info::ResourceTypeMedia, Info::ResourceTypeObject, Info::ResourceTypeFavicon})
        QTest::newRow(qPrintable(QString("type %1").arg(int(type)))) << type << Road::File;
}

void TestPagePolicy::roads()
{
    QFETCH(Info::ResourceType, type);
    QFETCH(Road, road);
    QCOMPARE(PagePolicy::RoadOf(type), road);
}

// KindOf answers with a group word for what pages are built from, with the MIME type for other
// known names, and with an empty string when the name tells nothing. The groups are wide on
// purpose of the link rule: png, jpeg and svg are all "picture", so in mayServe_data() a link
// named a.png may lead to a.jpg.
void TestPagePolicy::kinds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::newRow("script") << "/site/app.js" << "script";
    QTest::newRow("module") << "/site/app.mjs" << "script";
    QTest::newRow("style sheet") << "/site/a.css" << "style sheet";
    QTest::newRow("png") << "/site/a.png" << "picture";
    QTest::newRow("jpeg") << "/site/a.jpeg" << "picture";
    QTest::newRow("svg") << "/site/a.svg" << "picture";
    QTest::newRow("page") << "/site/a.html" << "page";
    QTest::newRow("xhtml") << "/site/a.xhtml" << "page";
    QTest::newRow("font") << "/site/a.woff2" << "font";
    QTest::newRow("true type") << "/site/a.ttf" << "font";
    QTest::newRow("sound") << "/site/a.ogg" << "media";
    // JSON gets a kind of its own, neither "script" nor empty, so a link named lib.js that leads
    // to data.json shows two different kinds and is refused.
    QTest::newRow("data is no script") << "/site/a.json" << "application/json";
    QTest::newRow("text") << "/site/notes.txt" << "text/plain";
    QTest::newRow("no extension") << "/etc/os-release" << "";
    // The word after a leading dot is the name itself and not an extension, so .env has no kind.
    QTest::newRow("dot file") << "/site/.env" << "";
    QTest::newRow("folder") << "/site/" << "";
}

// The files named in the rows are not created by the test, so the kind has to come from the name
// alone.
void TestPagePolicy::kinds()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QCOMPARE(PagePolicy::KindOf(name), kind);
}

void TestPagePolicy::mayServe_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("real");
    QTest::addColumn<QString>("realFolder");
    QTest::addColumn<QString>("pageFolder");
    QTest::addColumn<bool>("served");
    // No link at the file's own name: served, whatever its folder really is
    // and wherever the page stands.
    QTest::newRow("the file itself") << "/site/a.js" << "/site/a.js" << "/site" << "/site" << true;
    QTest::newRow("the file itself far from the page") << "/usr/share/pixmaps/a.png" << "/usr/share/pixmaps/a.png"
                                                       << "/usr/share/pixmaps" << "/site" << true;
    // The asked and the real path differ, yet no link stands at the file's own name: the resolved
    // folder .../python3.11-doc/html/_static plus basic.css is exactly the real path. Comparing
    // asked with real directly would wrongly treat this as a link.
    QTest::newRow("a folder link on the way") << "/usr/share/doc/python3-doc/html/_static/basic.css"
                                              << "/usr/share/doc/python3.11-doc/html/_static/basic.css"
                                              << "/usr/share/doc/python3.11-doc/html/_static"
                                              << "/usr/share/doc/python3.11-doc/html" << true;
    QTest::newRow("a file with no kind") << "/site/README" << "/site/README" << "/site" << "/site" << true;
    // The folder "/" already ends in a slash. Joining it to the name with another would give
    // //a.png, which does not equal /a.png.
    QTest::newRow("at the root") << "/a.png" << "/a.png" << "/" << "/" << true;
    // A link: to a file of the same kind inside the page's folder tree.
    QTest::newRow("link to a script beside") << "/site/lib.js" << "/site/lib-1.2.js" << "/site" << "/site" << true;
    QTest::newRow("link to a script below") << "/site/lib.js" << "/site/vendor/lib.js" << "/site" << "/site" << true;
    QTest::newRow("link to a picture of another type") << "/site/a.png" << "/site/pics/a.jpg" << "/site" << "/site"
                                                       << true;
    // The target lies outside the link's own folder /site/img but inside /site. The tree is
    // measured from the page's folder, not from where the link stands.
    QTest::newRow("link up to a sibling folder in the tree") << "/site/img/logo.png" << "/site/shared/logo.png"
                                                             << "/site/img" << "/site" << true;
    QTest::newRow("link up to the page's own folder") << "/site/js/lib.js" << "/site/lib.js" << "/site/js" << "/site"
                                                      << true;
    // A root page folder must not get a second slash before the comparison, since no real path
    // starts with "//".
    QTest::newRow("page at the root, link anywhere") << "/site/lib.js" << "/opt/lib.js" << "/site" << "/" << true;
    // Nothing else: out of the page's tree ...
    QTest::newRow("link up out of the tree") << "/site/img/logo.png" << "/shared/logo.png" << "/site/img" << "/site"
                                             << false;
    // The reverse of the sibling case: the target stays below the link's own folder, but that
    // folder is not in the page's tree.
    QTest::newRow("link within its own folder, page elsewhere") << "/other/lib.js" << "/other/vendor/lib.js"
                                                               << "/other" << "/site" << false;
    QTest::newRow("link to a script elsewhere") << "/usr/share/doc/python3-doc/html/_static/jquery.js"
                                                << "/usr/share/javascript/jquery/jquery.js"
                                                << "/usr/share/doc/python3.11-doc/html/_static"
                                                << "/usr/share/doc/python3.11-doc/html" << false;
    // /site2/lib.js begins with the letters /site, so the comparison has to include the slash
    // after the folder name.
    QTest::newRow("link to a script in a folder named alike") << "/site/lib.js" << "/site2/lib.js" << "/site"
                                                              << "/site" << false;
    QTest::newRow("link to a dot file above") << "/site/lib.js" << "/.env" << "/site" << "/site" << false;
    // ... or of another kind.
    QTest::newRow("link to a file with no kind") << "/site/lib.js" << "/site/os-release" << "/site" << "/site"
                                                 << false;
    QTest::newRow("link to text beside") << "/site/lib.js" << "/site/secret.txt" << "/site" << "/site" << false;
    QTest::newRow("link up to text in the tree") << "/site/js/lib.js" << "/site/secret.txt" << "/site/js" << "/site"
                                                 << false;
    QTest::newRow("link to data named as a script") << "/site/lib.js" << "/site/data.json" << "/site" << "/site"
                                                    << false;
    // Both names have an empty kind, and two empty kinds do not count as the same one. Otherwise a
    // link could stand for any file without an extension in the tree.
    QTest::newRow("link with no kind to no kind") << "/site/notes" << "/site/secret" << "/site" << "/site" << false;
    QTest::newRow("link to a page named as a picture") << "/site/a.png" << "/site/a.html" << "/site" << "/site"
                                                       << false;
    QTest::newRow("nothing opened") << "/site/a.js" << "" << "/site" << "/site" << false;
    // Asked and real are the same here, but without a resolved folder it cannot be shown that the
    // name is no link, so the answer is no.
    QTest::newRow("no folder") << "/site/a.js" << "/site/a.js" << "" << "/site" << false;
    // The same link is served when the page folder is /site. An empty folder must not act as a
    // prefix that every path begins with; PageFolderOf gives an empty one for a web address.
    QTest::newRow("no page folder") << "/site/lib.js" << "/site/lib-1.2.js" << "/site" << "" << false;
}

void TestPagePolicy::mayServe()
{
    QFETCH(QString, asked);
    QFETCH(QString, real);
    QFETCH(QString, realFolder);
    QFETCH(QString, pageFolder);
    QFETCH(bool, served);
    // All four arguments are strings, so two of them swapped would still compile. The order is
    // asked, real, realFolder, pageFolder, as in the columns.
    QCOMPARE(PagePolicy::MayServe(asked, real, realFolder, pageFolder), served);
}

void TestPagePolicy::pageFolder()
{
    TestEnv env;
    // The scratch folder may itself be reached through a link. Resolving it first keeps the
    // expected paths equal to the fully resolved ones that PageFolderOf returns.
    const QString root = QFileInfo(env.scratch()).canonicalFilePath();
    // Only the folder and a link to it are made; page.html never exists. The folder must therefore
    // be resolved by itself, since resolving the path of a missing file gives an empty string.
    QVERIFY(QDir().mkpath(root + "/real/site"));
    QVERIFY(QFile::link(root + "/real/site", root + "/linked"));
    // The page's folder with every link resolved, whichever address shows it.
    QCOMPARE(PagePolicy::PageFolderOf(QUrl(kHost + root + "/linked/page.html")), root + "/real/site");
    // Reached without the link and through a file address, the page has the same folder as above.
    QCOMPARE(PagePolicy::PageFolderOf(QUrl::fromLocalFile(root + "/real/site/page.html")), root + "/real/site");
    QCOMPARE(PagePolicy::PageFolderOf(QUrl("https://example.org/page.html")), QString());
    QCOMPARE(PagePolicy::PageFolderOf(QUrl()), QString());
}

// The class with Q_OBJECT stands in this .cpp file, so the moc output has to be included after it;
// without it the class has no meta-object and the program does not link.
TARNEL_TEST_MAIN(TestPagePolicy)
#include "tst_pagepolicy.moc"
