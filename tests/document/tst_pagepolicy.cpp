// What a page in the program's own web views may reach of the disk: everything it shows, nothing its script would read.
#include "document/pagepolicy.h"
#include "support/testenv.h"

#include <QTest>
#include <QUrl>

using Info = QWebEngineUrlRequestInfo;
Q_DECLARE_METATYPE(QWebEngineUrlRequestInfo::ResourceType)

class TestPagePolicy : public QObject
{
    Q_OBJECT
private slots:
    void allows_data();
    void allows();
};

void TestPagePolicy::allows_data()
{
    QTest::addColumn<Info::ResourceType>("type");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("initiator");
    QTest::addColumn<bool>("allowed");
    const QString h = "tarnel-page://preview-0123456789abcdef";
    // What the page shows, from wherever it points.
    QTest::newRow("the page") << Info::ResourceTypeMainFrame << h + "/site/page.html" << "" << true;
    QTest::newRow("a frame beside it") << Info::ResourceTypeSubFrame << h + "/secret.txt" << "" << true;
    QTest::newRow("a picture") << Info::ResourceTypeImage << h + "/site/img/a.png" << "" << true;
    QTest::newRow("a picture far away") << Info::ResourceTypeImage << h + "/usr/share/pixmaps/x.png" << "" << true;
    QTest::newRow("a style sheet") << Info::ResourceTypeStylesheet << h + "/site/style.css" << "" << true;
    QTest::newRow("a script") << Info::ResourceTypeScript << h + "/site/app.js" << "" << true;
    QTest::newRow("a module script") << Info::ResourceTypeScript << h + "/site/app.mjs" << "" << true;
    QTest::newRow("a font") << Info::ResourceTypeFontResource << h + "/site/f.woff2" << "" << true;
    QTest::newRow("a sound") << Info::ResourceTypeMedia << h + "/site/a.ogg" << "" << true;
    QTest::newRow("a file address picture") << Info::ResourceTypeImage << "file:///site/a.png" << "" << true;
    // What a script would read.
    QTest::newRow("request of /etc") << Info::ResourceTypeXhr << h + "/etc/os-release" << "" << false;
    QTest::newRow("request beside") << Info::ResourceTypeXhr << h + "/secret.txt" << "" << false;
    QTest::newRow("request of a file address") << Info::ResourceTypeXhr << "file:///etc/os-release" << "" << false;
    QTest::newRow("worker") << Info::ResourceTypeWorker << h + "/site/w.js" << "" << false;
    QTest::newRow("shared worker") << Info::ResourceTypeSharedWorker << h + "/site/w.js" << "" << false;
    QTest::newRow("service worker") << Info::ResourceTypeServiceWorker << h + "/site/w.js" << "" << false;
    QTest::newRow("ping") << Info::ResourceTypePing << h + "/site/x" << "" << false;
    QTest::newRow("prefetch") << Info::ResourceTypePrefetch << h + "/etc/passwd" << "" << false;
    QTest::newRow("other subresource") << Info::ResourceTypeSubResource << h + "/etc/passwd" << "" << false;
    QTest::newRow("plugin resource") << Info::ResourceTypePluginResource << h + "/etc/passwd" << "" << false;
    QTest::newRow("unknown") << Info::ResourceTypeUnknown << h + "/etc/passwd" << "" << false;
    // A file that is no script never runs as one (its errors would tell its
    // words), nor is a file that is no style sheet parsed as one.
    QTest::newRow("text as a script") << Info::ResourceTypeScript << h + "/home/me/notes.txt" << "" << false;
    QTest::newRow("page as a script") << Info::ResourceTypeScript << h + "/site/page.html" << "" << false;
    QTest::newRow("data as a script") << Info::ResourceTypeScript << h + "/site/data.json" << "" << false;
    QTest::newRow("no name as a script") << Info::ResourceTypeScript << h + "/home/me/.netrc" << "" << false;
    QTest::newRow("text as a style sheet") << Info::ResourceTypeStylesheet << h + "/etc/passwd" << "" << false;
    // A web page never reaches the disk.
    QTest::newRow("web page's picture") << Info::ResourceTypeImage << h + "/site/a.png" << "https://example.org" << false;
    QTest::newRow("web page's frame") << Info::ResourceTypeSubFrame << h + "/etc/passwd" << "http://example.org" << false;
    QTest::newRow("web page to a file") << Info::ResourceTypeMainFrame << "file:///etc/passwd" << "http://example.org" << false;
    // The network is the network's business.
    QTest::newRow("request of the web") << Info::ResourceTypeXhr << "https://example.org/api" << "" << true;
    QTest::newRow("web picture") << Info::ResourceTypeImage << "https://example.org/a.png" << "" << true;
}

void TestPagePolicy::allows()
{
    QFETCH(Info::ResourceType, type);
    QFETCH(QString, url);
    QFETCH(QString, initiator);
    QFETCH(bool, allowed);
    // The top page is the program's own, or the web page that asked.
    const QUrl top = initiator.isEmpty() ? QUrl("tarnel-page://preview-0123456789abcdef/site/page.html")
                                         : QUrl(initiator + "/index.html");
    QCOMPARE(PagePolicy::Allows(type, QUrl(url), QUrl(initiator), top), allowed);
}

TARNEL_TEST_MAIN(TestPagePolicy)
#include "tst_pagepolicy.moc"
