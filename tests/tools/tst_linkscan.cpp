// Link classification over a temporary folder tree, and the href walk over a page's text.
#include "tools/linkscan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestLinkScan : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void classify_data();
    void classify();
    void scan_data();
    void scan();
    void fileExists_data();
    void fileExists();

private:
    QTemporaryDir m_dir;
    QString m_pages; // <root>/site/pages, the page's folder
};

namespace {

void touch(const QString &path)
{
    QDir().mkpath(path.left(path.lastIndexOf('/')));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

QString describe(const LinkRow &row) { return row.status() + QLatin1Char('|') + row.shown; }

} // namespace

void TestLinkScan::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_pages = m_dir.path() + "/site/pages";
    touch(m_pages + "/page.html");
    touch(m_pages + "/my page.html");
    touch(m_dir.path() + "/site/images/a.gif");
    touch(m_dir.path() + "/top.gif");
    QVERIFY(QDir().mkpath(m_pages + "/sub"));
}

void TestLinkScan::classify_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected"); // status|shown; "{root}" stands for the temporary folder

    QTest::newRow("http") << "http://example.org/a%20b" << "URL|http://example.org/a b";
    QTest::newRow("https any case") << "HTTPS://example.org/" << "URL|HTTPS://example.org/";
    QTest::newRow("ftp") << "ftp://files.example.org/x" << "FTP|ftp://files.example.org/x";
    QTest::newRow("mailto shows the address") << "MailTo:someone@example.org" << "Mail|someone@example.org";
    QTest::newRow("anchor") << "#top" << "Inside|#top";
    QTest::newRow("file url") << "file://{root}/top.gif" << "OK!|{root}/top.gif";
    QTest::newRow("one level up") << "../images/a.gif" << "OK!|{root}/site/images/a.gif";
    QTest::newRow("two levels up, backslashes") << "..\\..\\top.gif" << "OK!|{root}/top.gif";
    QTest::newRow("%20 in a file name") << "my%20page.html" << "OK!|{root}/site/pages/my page.html";
    QTest::newRow("missing file") << "gone.html" << "Broken|{root}/site/pages/gone.html";
    QTest::newRow("folder") << "sub" << "OK!|{root}/site/pages/sub";
    QTest::newRow("fragment is no part of the file") << "page.html#part" << "OK!|{root}/site/pages/page.html#part";
    QTest::newRow("query is no part of the file") << "page.html?x=1" << "OK!|{root}/site/pages/page.html?x=1";
    QTest::newRow("letter case counts") << "PAGE.html" << "Broken|{root}/site/pages/PAGE.html";
    QTest::newRow("empty value") << "" << "Broken|{root}/site/pages/";
}

void TestLinkScan::classify()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    value.replace("{root}", m_dir.path());
    expected.replace("{root}", m_dir.path());
    QCOMPARE(describe(ClassifyLink(value, m_pages)), expected);
}

void TestLinkScan::scan_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("no href") << "<p>plain</p>" << QStringList();
    QTest::newRow("any case, document order")
        << "<A HREF=\"#a\">a</A> <a Href=\"http://x\">x</a>" << QStringList{"Inside|#a", "URL|http://x"};
    QTest::newRow("href as a plain word takes the next quoted text")
        << "an href here, then <img alt=\"#pic\">" << QStringList{"Inside|#pic"};
    QTest::newRow("no closing quote keeps the rows before")
        << "<a href=\"#one\">1</a><a href=\"#two>2</a>" << QStringList{"Inside|#one"};
}

void TestLinkScan::scan()
{
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    LinkScan scan(text, m_pages);
    QStringList got;
    LinkRow row;
    while (scan.next(row))
        got << describe(row);
    QCOMPARE(got, rows);
    QVERIFY(!scan.next(row));
}

void TestLinkScan::fileExists_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::newRow("star pattern") << "/site/pages/*.html" << true;
    QTest::newRow("question mark pattern") << "/site/images/?.gif" << true;
    QTest::newRow("pattern matching nothing") << "/site/images/*.png" << false;
    QTest::newRow("pattern in a missing folder") << "/nowhere/*.gif" << false;
    QTest::newRow("trailing slash finds nothing") << "/site/pages/" << false;
    QTest::newRow("through a missing folder") << "/nowhere/../top.gif" << false;
}

void TestLinkScan::fileExists()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QCOMPARE(FileExists(m_dir.path() + name), exists);
}

QTEST_GUILESS_MAIN(TestLinkScan)
#include "tst_linkscan.moc"
