// Link classification over a temporary folder tree, and the href walk over a page's text.
#include "tools/linkscan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

// Checks how link values are classified against real files, how hrefs are walked in a text, and
// how file names with patterns are looked up. initTestCase builds one folder tree that the later
// tests read without changing it, with m_pages as the folder relative links start from. The
// classify and scan tests turn a LinkRow into "status|shown" through describe, so one string
// covers both the verdict and the displayed address. Many rows rely on a file that does or does
// not exist in that tree, so changing its names can change what a row proves.
class TestLinkScan : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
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

// Creates an empty file and the folders above it. A failed QVERIFY here leaves this helper alone,
// but the running test is still marked as failed.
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
    // Set before the first touch, since the paths below and the later tests are built on it.
    m_pages = m_dir.path() + "/site/pages";
    touch(m_pages + "/page.html");
    touch(m_pages + "/my page.html");
    touch(m_dir.path() + "/site/images/a.gif");
    touch(m_dir.path() + "/top.gif");
    QVERIFY(QDir().mkpath(m_pages + "/sub"));
    // Names a link spells with escapes.
    for (const char *name : {"caf\u00e9.html", "100%.html", "50%off.html", "a#b.html", "%zz.html", "sub/x.html"})
        touch(m_pages + "/" + QString::fromUtf8(name));
    // A name in Latin-1, as an older system wrote it: no UTF-8 spells it.
    const QByteArray latin1 = QFile::encodeName(m_pages) + "/caf\xE9-latin.html";
    // The plain system call takes raw bytes, while a QString cannot carry the lone byte E9 through
    // to the file name. O_EXCL makes the call fail if the name is already there.
    const int fd = ::open(latin1.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(fd >= 0);
    ::close(fd);
}

void TestLinkScan::cleanupTestCase()
{
    // A name Qt cannot spell: the temporary folder could not remove it.
    ::unlink((QFile::encodeName(m_pages) + "/caf\xE9-latin.html").constData());
}

void TestLinkScan::classify_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected"); // status|shown; "{root}" stands for the temporary folder

    // The shown address is decoded, so %20 appears as a space; web addresses need no file to get
    // their status.
    QTest::newRow("http") << "http://example.org/a%20b" << "URL|http://example.org/a b";
    QTest::newRow("https any case") << "HTTPS://example.org/" << "URL|HTTPS://example.org/";
    QTest::newRow("ftp") << "ftp://files.example.org/x" << "FTP|ftp://files.example.org/x";
    // The scheme is matched in any letter case and, unlike http or ftp, dropped from what is
    // shown.
    QTest::newRow("mailto shows the address") << "MailTo:someone@example.org" << "Mail|someone@example.org";
    QTest::newRow("anchor") << "#top" << "Inside|#top";
    QTest::newRow("file url") << "file://{root}/top.gif" << "OK!|{root}/top.gif";
    QTest::newRow("one level up") << "../images/a.gif" << "OK!|{root}/site/images/a.gif";
    // Backslashes count as slashes: from site/pages two levels up is the root, where top.gif lies.
    QTest::newRow("two levels up, backslashes") << "..\\..\\top.gif" << "OK!|{root}/top.gif";
    QTest::newRow("%20 in a file name") << "my%20page.html" << "OK!|{root}/site/pages/my page.html";
    QTest::newRow("missing file") << "gone.html" << "Broken|{root}/site/pages/gone.html";
    QTest::newRow("folder") << "sub" << "OK!|{root}/site/pages/sub";
    // The file looked up is page.html, while the shown path keeps "#part".
    QTest::newRow("fragment is no part of the file") << "page.html#part" << "OK!|{root}/site/pages/page.html#part";
    QTest::newRow("query is no part of the file") << "page.html?x=1" << "OK!|{root}/site/pages/page.html?x=1";
    // Relies on a file system that tells letter case apart, as page.html does exist.
    QTest::newRow("letter case counts") << "PAGE.html" << "Broken|{root}/site/pages/PAGE.html";
    // An empty value resolves to the page's own folder with a trailing slash and is Broken,
    // although the folder "sub" below passes without one.
    QTest::newRow("empty value") << "" << "Broken|{root}/site/pages/";
    // Every escape is decoded as UTF-8 before the file is looked up.
    QTest::newRow("escaped letter") << "caf%C3%A9.html" << "OK!|{root}/site/pages/caf\u00e9.html";
    QTest::newRow("escaped letter, small hex digits") << "caf%c3%a9.html" << "OK!|{root}/site/pages/caf\u00e9.html";
    QTest::newRow("escaped letter, file address")
        << "file://{root}/site/pages/caf%C3%A9.html" << "OK!|{root}/site/pages/caf\u00e9.html";
    QTest::newRow("escaped letter, one level up") << "../pages/caf%C3%A9.html" << "OK!|{root}/site/pages/caf\u00e9.html";
    QTest::newRow("escaped letter missing") << "caf%C3%A8.html" << "Broken|{root}/site/pages/caf\u00e8.html";
    // Decoded once: %25 becomes a percent sign and the file 100%.html is found.
    QTest::newRow("escaped percent") << "100%25.html" << "OK!|{root}/site/pages/100%.html";
    QTest::newRow("escaped percent before letters") << "50%25off.html" << "OK!|{root}/site/pages/50%off.html";
    // "%of" is no escape because "o" is no hex digit, so the percent sign stays in the name.
    QTest::newRow("percent without hex digits stays") << "50%off.html" << "OK!|{root}/site/pages/50%off.html";
    QTest::newRow("percent and no hex stays") << "%zz.html" << "OK!|{root}/site/pages/%zz.html";
    // page.html exists, so Broken shows that the trailing percent sign was kept for the lookup.
    QTest::newRow("percent at the end stays") << "page.html%" << "Broken|{root}/site/pages/page.html%";
    QTest::newRow("half an escape at the end stays") << "page.html%2" << "Broken|{root}/site/pages/page.html%2";
    // C3 opens a two-byte character, but a dot follows instead of the second byte.
    QTest::newRow("cut UTF-8 stays as written") << "caf%C3.html" << "Broken|{root}/site/pages/caf%C3.html";
    // C0 AF is a two-byte spelling of the slash, which UTF-8 forbids.
    QTest::newRow("overlong UTF-8 stays as written") << "caf%C0%AF.html" << "Broken|{root}/site/pages/caf%C0%AF.html";
    // ED A0 80 would be U+D800, half of a surrogate pair and no character of its own.
    QTest::newRow("a surrogate stays as written") << "caf%ED%A0%80.html" << "Broken|{root}/site/pages/caf%ED%A0%80.html";
    // The file is found by its raw byte E9, yet the shown path keeps the escape because no valid
    // UTF-8 text spells that byte.
    QTest::newRow("Latin-1 bytes name the Latin-1 file")
        << "caf%E9-latin.html" << "OK!|{root}/site/pages/caf%E9-latin.html";
    QTest::newRow("Latin-1 bytes, no such file") << "caf%E9.html" << "Broken|{root}/site/pages/caf%E9.html";
    QTest::newRow("query and fragment after an escape")
        << "caf%C3%A9.html?x=%20y#caf%C3%A9" << "OK!|{root}/site/pages/caf\u00e9.html?x= y#caf\u00e9";
    // The value is split at "#" before decoding, so an escaped one stays in the file name.
    QTest::newRow("escaped number sign is part of the name") << "a%23b.html" << "OK!|{root}/site/pages/a#b.html";
    // The file a#b.html exists, but the lookup stops at the number sign and asks for "a".
    QTest::newRow("number sign unescaped starts the fragment") << "a#b.html" << "Broken|{root}/site/pages/a#b.html";
    // sub/x.html exists, so decoding %2F into a separator would wrongly give OK!.
    QTest::newRow("escaped slash names no file") << "sub%2Fx.html" << "Broken|{root}/site/pages/sub%2Fx.html";
    QTest::newRow("slash") << "sub/x.html" << "OK!|{root}/site/pages/sub/x.html";
    // A decoded nul would end the path at page.html, which exists, and the link would pass.
    QTest::newRow("escaped nul names no file") << "page.html%00" << "Broken|{root}/site/pages/page.html%00";
}

void TestLinkScan::classify()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    // The temporary folder's path is known only at run time, so both columns carry a placeholder.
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
    // The walk looks for the word itself, not for an attribute of a tag, so the alt text "#pic"
    // counts as the link.
    QTest::newRow("href as a plain word takes the next quoted text")
        << "an href here, then <img alt=\"#pic\">" << QStringList{"Inside|#pic"};
    // The value "#two has no closing quote, which ends the walk without a row for it.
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
    // Once the walk has ended, asking again still gives false.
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
    // The folder itself exists; the slash at the end makes the answer false.
    QTest::newRow("trailing slash finds nothing") << "/site/pages/" << false;
    // The path is not shortened to /top.gif first, which would exist.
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
