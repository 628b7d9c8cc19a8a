// The program's page scheme: which local file an address reads, and what a request of it is served.
#include "document/pageaddress.h"
#include "document/pagescheme.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTest>

// PageAddress turns a local path and a view's host into a URL and back, and PageScheme answers a
// request for such a URL with bytes. The first slots test the address alone, without files on
// disk; the last two write real files through TestEnv and publish pages over them.
class TestPageAddress : public QObject
{
    Q_OBJECT
private slots:
    void fileOf_data();
    void fileOf();
    void queryAndFragmentNeverChangeTheFile_data();
    void queryAndFragmentNeverChangeTheFile();
    void addressRoundTrips_data();
    void addressRoundTrips();
    void everyViewHasAHostOfItsOwn();
    void servesPublishedPagesAndRegularFilesOnly();
    void twoDocumentsAtOnePathEachServeTheirOwn();
};

void TestPageAddress::fileOf_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("file"); // "-": no file at all
    // A host as a view gets one.
    const QString h = "tarnel-page://preview-0123456789abcdef";
    QTest::newRow("page") << h + "/site/page.html" << "/site/page.html";
    QTest::newRow("design host") << "tarnel-page://design-fedcba9876543210/site/page.html" << "/site/page.html";
    QTest::newRow("frame host") << "tarnel-page://frame-00112233445566ff/site/frame.html" << "/site/frame.html";
    // Host names don't depend on letter case, so the kind and the token must be recognised in
    // capitals too.
    QTest::newRow("host in capitals") << "tarnel-page://PREVIEW-0123456789ABCDEF/site/page.html" << "/site/page.html";
    QTest::newRow("blank encoded") << h + "/My%20Pages/a%20b.png" << "/My Pages/a b.png";
    QTest::newRow("query of a style sheet") << h + "/_static/theme.css?2022.1" << "/_static/theme.css";
    QTest::newRow("fragment") << h + "/site/page.html#top" << "/site/page.html";
    // The URL is split into path, query and fragment before the path is decoded, so %3F and %23
    // become plain characters of the file name and don't cut it short.
    QTest::newRow("encoded ? and # are the name") << h + "/a%3Fb%23c.html" << "/a?b#c.html";
    // The single dot drops out and "img/.." cancels itself, which leaves /site/page.html.
    QTest::newRow("dots folded") << h + "/site/./img/../page.html" << "/site/page.html";
    // Decoding has to come before folding: %2e%2e turns into "..", which takes away "site" and
    // leaves /etc/x. Folded first, the dots would stay in the path as a name.
    QTest::newRow("encoded dots folded") << h + "/site/%2e%2e/etc/x" << "/etc/x";
    // The address names the file a frame or a picture shows; what a page's
    // script may read of it is the request guard's (tst_pagepolicy).
    QTest::newRow("above the root is the root") << h + "/../../etc/passwd" << "/etc/passwd";
    // An encoded slash separates folders like a plain one: the path decodes to /site/../etc/x and
    // folds to /etc/x.
    QTest::newRow("encoded slash") << h + "/site%2F..%2Fetc/x" << "/etc/x";
    QTest::newRow("doubled slashes") << h + "//site//page.html" << "/site/page.html";
    // The whole address is refused, not shortened. File functions of the system end a name at NUL,
    // so they would open /site/page.html although the address seems to name a .png.
    QTest::newRow("encoded NUL") << h + "/site/page.html%00.png" << "-";
    QTest::newRow("encoded NUL alone") << h + "/%00" << "-";
    QTest::newRow("other host") << "tarnel-page://elsewhere/site/page.html" << "-";
    QTest::newRow("the one host all shared once") << "tarnel-page://preview/site/page.html" << "-";
    // A token has exactly 16 hexadecimal digits. This one has 15, and the next row has 16
    // characters but ends in "g".
    QTest::newRow("token too short") << "tarnel-page://preview-0123456789abcde/site/page.html" << "-";
    QTest::newRow("token not hexadecimal") << "tarnel-page://preview-0123456789abcdeg/site/page.html" << "-";
    QTest::newRow("another kind") << "tarnel-page://editor-0123456789abcdef/site/page.html" << "-";
    QTest::newRow("no host") << "tarnel-page:/site/page.html" << "-";
    QTest::newRow("other scheme") << "file:///site/page.html" << "-";
    // The host is well formed here, so this row shows that the scheme is checked as well.
    QTest::newRow("web address") << "http://preview-0123456789abcdef/site/page.html" << "-";
    // An address that stops after the host gives no file, not the root folder.
    QTest::newRow("empty path") << h << "-";
}

void TestPageAddress::fileOf()
{
    QFETCH(QString, address);
    QFETCH(QString, file);
    const std::optional<QString> got = PageAddress::FileOf(QUrl(address));
    // The column holds plain strings, so "-" stands in for the missing value. No expected path can
    // be mistaken for it, because those all begin with a slash.
    if (file == QLatin1String("-"))
        QCOMPARE(got, std::nullopt);
    else
        QCOMPARE(got, std::optional<QString>(file));
}

void TestPageAddress::queryAndFragmentNeverChangeTheFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("page") << "/site/page.html";
    QTest::newRow("blank and hash in names") << "/my site/a#b.png";
    // Address must write this percent sign as %25, or decoding would take it for the start of an
    // escape.
    QTest::newRow("percent in a name") << "/site/100%.html";
}

void TestPageAddress::queryAndFragmentNeverChangeTheFile()
{
    QFETCH(QString, path);
    const QUrl plain = PageAddress::Address(path, PageAddress::NewHost(PageAddress::PreviewHost));
    const std::optional<QString> file = PageAddress::FileOf(plain);
    QCOMPARE(file, std::optional<QString>(path));
    // Four queries with four fragments make 16 addresses for each path. Even an encoded NUL or a
    // climbing path has no effect in these places, though either one matters in the path itself.
    for (const char *query : {"x=1", "%00", "../../etc/passwd", ""}) {
        for (const char *fragment : {"top", "%00", "/../../x", ""}) {
            QUrl url = plain;
            url.setQuery(QString::fromLatin1(query));
            url.setFragment(QString::fromLatin1(fragment));
            QCOMPARE(PageAddress::FileOf(url), file);
            // The same address once more after a trip through its encoded text, since a URL parsed
            // from a string may be split differently from one put together by its setters.
            QCOMPARE(PageAddress::FileOf(QUrl(url.toString(QUrl::FullyEncoded))), file);
        }
    }
}

void TestPageAddress::addressRoundTrips_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("clean");
    QTest::newRow("plain") << "/site/page.html" << "/site/page.html";
    // Left as it is, the "#" would end the path at "/a b/c" and turn the rest into a fragment.
    QTest::newRow("signs in names") << "/a b/c#d?e%f.html" << "/a b/c#d?e%f.html";
    QTest::newRow("letters beyond ASCII") << "/Seiten/Übersicht.html" << "/Seiten/Übersicht.html";
    QTest::newRow("dots") << "/site/../other/./page.html" << "/other/page.html";
    // Characters QUrl's own encoder spoils: they must still reach the same file.
    const QString odd = QString("/odd/a") + QChar(0xFFFF) + "b" + QString::fromUcs4(U"\U000FFFFF\U0001FFFE") + ".html";
    QTest::newRow("noncharacters") << odd << odd;
}

// The column "clean" is the path after folding, which FileOf must return for the address made from
// "path". It is also the base for the relative address: for /site/page.html, "img/a.png" has to
// reach /site/img/a.png.
void TestPageAddress::addressRoundTrips()
{
    QFETCH(QString, path);
    QFETCH(QString, clean);
    for (const char *kind : {PageAddress::PreviewHost, PageAddress::DesignHost}) {
        const QString host = PageAddress::NewHost(QString::fromLatin1(kind));
        const QUrl url = PageAddress::Address(path, host);
        QCOMPARE(PageAddress::HostOf(url), host);
        QCOMPARE(PageAddress::FileOf(url), std::optional<QString>(clean));
        // As the engine hands it back.
        QCOMPARE(PageAddress::FileOf(QUrl::fromEncoded(url.toEncoded())), std::optional<QString>(clean));
        // Relative addresses of the page reach the files beside it.
        QCOMPARE(PageAddress::FileOf(url.resolved(QUrl("img/a.png"))),
                 std::optional<QString>(QFileInfo(clean).path() + "/img/a.png"));
    }
    // Address reports a refusal with an empty URL: for a NUL in the path, for no path, and for a
    // host that is not a kind with its token.
    const QString host = PageAddress::NewHost(PageAddress::PreviewHost);
    QVERIFY(PageAddress::Address(QString("/a") + QChar(0) + "b", host).isEmpty());
    QVERIFY(PageAddress::Address(QString(), host).isEmpty());
    // Only a host of a view's own.
    QVERIFY(PageAddress::Address(path, PageAddress::PreviewHost).isEmpty());
    QVERIFY(PageAddress::Address(path, "elsewhere").isEmpty());
}

void TestPageAddress::everyViewHasAHostOfItsOwn()
{
    QSet<QString> hosts;
    for (int i = 0; i < 200; ++i)
        for (const char *kind : {PageAddress::PreviewHost, PageAddress::DesignHost, PageAddress::FrameHost}) {
            const QString host = PageAddress::NewHost(QString::fromLatin1(kind));
            QVERIFY(host.startsWith(QString::fromLatin1(kind) + "-"));
            QVERIFY(PageAddress::IsHost(host));
            // KindOf accepts the host in capitals but answers with the kind as the constant spells
            // it, so callers can compare it directly.
            QCOMPARE(PageAddress::KindOf(host.toUpper()), QString::fromLatin1(kind));
            hosts.insert(host);
        }
    // A set drops duplicates, so 200 rounds of three kinds give 600 entries only if no host came
    // twice.
    QCOMPARE(hosts.size(), 600);
    // A kind without a token is no host, so it has no kind either.
    QCOMPARE(PageAddress::KindOf("preview"), QString());
    QVERIFY(PageAddress::NewHost("elsewhere").isEmpty());
}

// The steps build on each other: the file from disk, then one publication, a second over it, and
// both withdrawn again. Bytes from disk come back unchanged, and only published text gets the mark
// in front.
void TestPageAddress::servesPublishedPagesAndRegularFilesOnly()
{
    TestEnv env;
    const QString page = env.writeFile("site/page.html", "on disk");
    const QString image = env.writeFile("site/img/a.png", "picture");
    const QString host = PageAddress::NewHost(PageAddress::PreviewHost);
    const QUrl pageUrl = PageAddress::Address(page, host);
    const QUrl imageUrl = PageAddress::Address(image, host);

    // Unpublished: the file itself, as a local page would read it.
    QCOMPARE(PageScheme::Read(pageUrl), std::optional<QByteArray>("on disk"));
    QCOMPARE(PageScheme::Read(imageUrl), std::optional<QByteArray>("picture"));

    // A published page is served from memory, asked anew at each request.
    // As UTF-8 after a byte-order mark.
    const QByteArray mark("\xEF\xBB\xBF");
    QString text = "first";
    // The function holds a reference to "text" and runs at each Read, which is why the later
    // change shows without publishing again. The publication must be withdrawn before "text" goes
    // out of scope.
    const int first = PageScheme::Publish(host, page, [&text] { return text; });
    QCOMPARE(PageScheme::Read(pageUrl), std::optional<QByteArray>(mark + "first"));
    text = "typed on";
    QUrl withQuery = pageUrl;
    withQuery.setQuery("v=2");
    withQuery.setFragment("end");
    // The published page is found by its host and file, so a query or fragment must not send the
    // request to the disk.
    QCOMPARE(PageScheme::Read(withQuery), std::optional<QByteArray>(mark + "typed on"));
    // Only on its own host: another view reads what is on disk.
    QCOMPARE(PageScheme::Read(PageAddress::Address(page, PageAddress::NewHost(PageAddress::DesignHost))),
             std::optional<QByteArray>("on disk"));
    // This host has the same kind but another token: a publication belongs to the full host, not
    // to the kind.
    QCOMPARE(PageScheme::Read(PageAddress::Address(page, PageAddress::NewHost(PageAddress::PreviewHost))),
             std::optional<QByteArray>("on disk"));
    // The last one published wins until it is withdrawn.
    const int second = PageScheme::Publish(host, page, [] { return QString("second"); });
    QCOMPARE(PageScheme::Read(pageUrl), std::optional<QByteArray>(mark + "second"));
    // Withdrawing takes the number that Publish returned. The earlier publication was only
    // covered, so it answers again with its current text.
    PageScheme::Withdraw(second);
    QCOMPARE(PageScheme::Read(pageUrl), std::optional<QByteArray>(mark + "typed on"));
    PageScheme::Withdraw(first);
    QCOMPARE(PageScheme::Read(pageUrl), std::optional<QByteArray>("on disk"));

    // An encoded NUL never reads the file before it.
    QCOMPARE(PageScheme::Read(QUrl(pageUrl.toString(QUrl::FullyEncoded) + "%00.png")), std::nullopt);
    // Folders, devices and missing files are not served.
    QCOMPARE(PageScheme::Read(PageAddress::Address(env.scratch() + "/site", host)), std::nullopt);
    // Reading this device never comes to an end, so it has to be turned down before any attempt to
    // read it whole.
    QCOMPARE(PageScheme::Read(PageAddress::Address("/dev/zero", host)), std::nullopt);
    QCOMPARE(PageScheme::Read(PageAddress::Address(env.scratch() + "/gone.html", host)), std::nullopt);
    // A link at the name is read only for a file of the same kind beside it.
    const QString secret = env.writeFile("site/secret.txt", "SECRET");
    // The link must really exist, or the refusal below would only show that a missing file is not
    // served. It is refused because a .js name leads to a .txt file, while shown.png leads to
    // another .png and is served.
    QVERIFY(QFile::link(secret, env.scratch() + "/site/secret.js"));
    QVERIFY(QFile::link(image, env.scratch() + "/site/shown.png"));
    QCOMPARE(PageScheme::Read(PageAddress::Address(env.scratch() + "/site/secret.js", host)), std::nullopt);
    QCOMPARE(PageScheme::Read(PageAddress::Address(env.scratch() + "/site/shown.png", host)),
             std::optional<QByteArray>("picture"));
}

// Two views may show the same path with different text. Withdrawing one sends only that view back
// to the disk and leaves the other's text in place.
void TestPageAddress::twoDocumentsAtOnePathEachServeTheirOwn()
{
    TestEnv env;
    const QString page = env.writeFile("site/page.html", "on disk");
    const QString one = PageAddress::NewHost(PageAddress::PreviewHost);
    const QString two = PageAddress::NewHost(PageAddress::PreviewHost);
    const QByteArray mark("\xEF\xBB\xBF");
    const int first = PageScheme::Publish(one, page, [] { return QString("one"); });
    const int second = PageScheme::Publish(two, page, [] { return QString("two"); });
    QCOMPARE(PageScheme::Read(PageAddress::Address(page, one)), std::optional<QByteArray>(mark + "one"));
    QCOMPARE(PageScheme::Read(PageAddress::Address(page, two)), std::optional<QByteArray>(mark + "two"));
    PageScheme::Withdraw(second);
    QCOMPARE(PageScheme::Read(PageAddress::Address(page, one)), std::optional<QByteArray>(mark + "one"));
    QCOMPARE(PageScheme::Read(PageAddress::Address(page, two)), std::optional<QByteArray>("on disk"));
    // Publications outlive the address and the slot that made them, so the last one is withdrawn
    // here too.
    PageScheme::Withdraw(first);
}

TARNEL_TEST_MAIN(TestPageAddress)
#include "tst_pageaddress.moc"
