// The program's page scheme: which local file an address reads, and what a request of it is served.
#include "document/pageaddress.h"
#include "document/pagescheme.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QTest>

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
    void servesPublishedPagesAndRegularFilesOnly();
};

void TestPageAddress::fileOf_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("file"); // "-": no file at all
    QTest::newRow("page") << "tarnel-page://preview/site/page.html" << "/site/page.html";
    QTest::newRow("design host") << "tarnel-page://design/site/page.html" << "/site/page.html";
    QTest::newRow("host in capitals") << "tarnel-page://PREVIEW/site/page.html" << "/site/page.html";
    QTest::newRow("blank encoded") << "tarnel-page://preview/My%20Pages/a%20b.png" << "/My Pages/a b.png";
    QTest::newRow("query of a style sheet") << "tarnel-page://preview/_static/theme.css?2022.1" << "/_static/theme.css";
    QTest::newRow("fragment") << "tarnel-page://preview/site/page.html#top" << "/site/page.html";
    QTest::newRow("encoded ? and # are the name") << "tarnel-page://preview/a%3Fb%23c.html" << "/a?b#c.html";
    QTest::newRow("dots folded") << "tarnel-page://preview/site/./img/../page.html" << "/site/page.html";
    QTest::newRow("encoded dots folded") << "tarnel-page://preview/site/%2e%2e/etc/x" << "/etc/x";
    QTest::newRow("above the root is the root") << "tarnel-page://preview/../../etc/passwd" << "/etc/passwd";
    QTest::newRow("encoded slash") << "tarnel-page://preview/site%2F..%2Fetc/x" << "/etc/x";
    QTest::newRow("doubled slashes") << "tarnel-page://preview//site//page.html" << "/site/page.html";
    QTest::newRow("encoded NUL") << "tarnel-page://preview/site/page.html%00.png" << "-";
    QTest::newRow("encoded NUL alone") << "tarnel-page://preview/%00" << "-";
    QTest::newRow("other host") << "tarnel-page://elsewhere/site/page.html" << "-";
    QTest::newRow("no host") << "tarnel-page:/site/page.html" << "-";
    QTest::newRow("other scheme") << "file:///site/page.html" << "-";
    QTest::newRow("web address") << "http://preview/site/page.html" << "-";
    QTest::newRow("empty path") << "tarnel-page://preview" << "-";
}

void TestPageAddress::fileOf()
{
    QFETCH(QString, address);
    QFETCH(QString, file);
    const std::optional<QString> got = PageAddress::FileOf(QUrl(address));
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
    QTest::newRow("percent in a name") << "/site/100%.html";
}

void TestPageAddress::queryAndFragmentNeverChangeTheFile()
{
    QFETCH(QString, path);
    const QUrl plain = PageAddress::Address(path, PageAddress::PreviewHost);
    const std::optional<QString> file = PageAddress::FileOf(plain);
    QCOMPARE(file, std::optional<QString>(path));
    for (const char *query : {"x=1", "%00", "../../etc/passwd", ""}) {
        for (const char *fragment : {"top", "%00", "/../../x", ""}) {
            QUrl url = plain;
            url.setQuery(QString::fromLatin1(query));
            url.setFragment(QString::fromLatin1(fragment));
            QCOMPARE(PageAddress::FileOf(url), file);
            QCOMPARE(PageAddress::FileOf(QUrl(url.toString(QUrl::FullyEncoded))), file);
        }
    }
}

void TestPageAddress::addressRoundTrips_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("clean");
    QTest::newRow("plain") << "/site/page.html" << "/site/page.html";
    QTest::newRow("signs in names") << "/a b/c#d?e%f.html" << "/a b/c#d?e%f.html";
    QTest::newRow("letters beyond ASCII") << "/Seiten/Übersicht.html" << "/Seiten/Übersicht.html";
    QTest::newRow("dots") << "/site/../other/./page.html" << "/other/page.html";
    // Characters QUrl's own encoder spoils: they must still reach the same file.
    const QString odd = QString("/odd/a") + QChar(0xFFFF) + "b" + QString::fromUcs4(U"\U000FFFFF\U0001FFFE") + ".html";
    QTest::newRow("noncharacters") << odd << odd;
}

void TestPageAddress::addressRoundTrips()
{
    QFETCH(QString, path);
    QFETCH(QString, clean);
    for (const char *host : {PageAddress::PreviewHost, PageAddress::DesignHost}) {
        const QUrl url = PageAddress::Address(path, QString::fromLatin1(host));
        QCOMPARE(PageAddress::HostOf(url), QString::fromLatin1(host));
        QCOMPARE(PageAddress::FileOf(url), std::optional<QString>(clean));
        // As the engine hands it back.
        QCOMPARE(PageAddress::FileOf(QUrl::fromEncoded(url.toEncoded())), std::optional<QString>(clean));
        // Relative addresses of the page reach the files beside it.
        QCOMPARE(PageAddress::FileOf(url.resolved(QUrl("img/a.png"))),
                 std::optional<QString>(QFileInfo(clean).path() + "/img/a.png"));
    }
    QVERIFY(PageAddress::Address(QString("/a") + QChar(0) + "b", PageAddress::PreviewHost).isEmpty());
    QVERIFY(PageAddress::Address(QString(), PageAddress::PreviewHost).isEmpty());
}

void TestPageAddress::servesPublishedPagesAndRegularFilesOnly()
{
    TestEnv env;
    const QString page = env.writeFile("site/page.html", "on disk");
    const QString image = env.writeFile("site/img/a.png", "picture");
    const QUrl pageUrl = PageAddress::Address(page, PageAddress::PreviewHost);
    const QUrl imageUrl = PageAddress::Address(image, PageAddress::PreviewHost);

    // Unpublished: the file itself, as a local page would read it.
    QCOMPARE(PageScheme::Read(pageUrl), std::optional<QByteArray>("on disk"));
    QCOMPARE(PageScheme::Read(imageUrl), std::optional<QByteArray>("picture"));

    // A published page is served from memory, asked anew at each request.
    QByteArray text = "first";
    const int first = PageScheme::Publish(PageAddress::PreviewHost, page, [&text] { return text; });
    QCOMPARE(PageScheme::Read(pageUrl), std::optional<QByteArray>("first"));
    text = "typed on";
    QUrl withQuery = pageUrl;
    withQuery.setQuery("v=2");
    withQuery.setFragment("end");
    QCOMPARE(PageScheme::Read(withQuery), std::optional<QByteArray>("typed on"));
    // Only on its own host: the design view reads what is on disk.
    QCOMPARE(PageScheme::Read(PageAddress::Address(page, PageAddress::DesignHost)),
             std::optional<QByteArray>("on disk"));
    // The last one published wins until it is withdrawn.
    const int second = PageScheme::Publish(PageAddress::PreviewHost, page, [] { return QByteArray("second"); });
    QCOMPARE(PageScheme::Read(pageUrl), std::optional<QByteArray>("second"));
    PageScheme::Withdraw(second);
    QCOMPARE(PageScheme::Read(pageUrl), std::optional<QByteArray>("typed on"));
    PageScheme::Withdraw(first);
    QCOMPARE(PageScheme::Read(pageUrl), std::optional<QByteArray>("on disk"));

    // An encoded NUL never reads the file before it.
    QCOMPARE(PageScheme::Read(QUrl(pageUrl.toString(QUrl::FullyEncoded) + "%00.png")), std::nullopt);
    // Folders, devices and missing files are not served.
    QCOMPARE(PageScheme::Read(PageAddress::Address(env.scratch() + "/site", PageAddress::PreviewHost)),
             std::nullopt);
    QCOMPARE(PageScheme::Read(PageAddress::Address("/dev/zero", PageAddress::PreviewHost)), std::nullopt);
    QCOMPARE(PageScheme::Read(PageAddress::Address(env.scratch() + "/gone.html", PageAddress::PreviewHost)),
             std::nullopt);
}

TARNEL_TEST_MAIN(TestPageAddress)
#include "tst_pageaddress.moc"
