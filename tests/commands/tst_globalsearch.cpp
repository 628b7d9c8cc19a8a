// Replacing a text across the files of a folder, on real temporary folders.
#include "commands/globalsearch.h"
#include "commands/tst_globalsearch_fixture.h"
#include "platform/atomicfile.h"
#include "platform/windows1252.h"
#include "support/filesizelimit.h"
#include "support/hugefile.h"
#include "support/memorycap.h"
#include "support/ordinaryuser.h"
#include "support/pipewatch.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

#include <atomic>
#include <memory>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

// Qt Test runs these private slots in the order they stand here. Each test builds its own files,
// so none depends on what an earlier one left. Some call ReplaceInFile, FileContains or
// ListMatchingFiles directly on a small folder; the others go through RunGlobalSearch, mostly by
// way of runOver, and compare what was reported with what is then on the disk.
class TestGlobalSearch : public QObject
{
    Q_OBJECT
private slots:
    // A slot ending in _data fills the table for the slot of the same name without that ending,
    // which then runs once per row. The column names given to addColumn must match the variable
    // names in QFETCH, since they are paired by text at run time and not by the compiler.
    void replaceInFile_data();
    void replaceInFile();
    void windows1252KeepsEveryOtherByte();
    void fileContains_data();
    void fileContains();
    void listing_data();
    void listing();
    void runReport();
    void manyFilesToldInListOrder();
    void runFindsNothing_data();
    void runFindsNothing();
    void untouchedFilesKeepBytesAndTime();
    void rewrittenFileKeepsPermissions();
    void readOnlyFileFails();
    void failedWriteLeavesOldFile();
    void unencodableReplacementFails();
    void fullDiskIsToldAndNotCounted();
    void linksStayInsideTheFolder();
    void folderThroughALinkOthersMayHaveMoved_data();
    void folderThroughALinkOthersMayHaveMoved();
    void everyFileLeftOutIsNamed();
    void fileChangedAfterItWasReadIsLeftAlone_data();
    void fileChangedAfterItWasReadIsLeftAlone();
    void folderSwappedForALinkDuringTheRun_data();
    void folderSwappedForALinkDuringTheRun();
};

namespace {

// Every file of a folder, hidden ones included, with its bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    // A QMap keeps its keys sorted, so two snapshots, or the keys of one and a list of names,
    // compare equal whatever order the folder gave its files in.
    QMap<QString, QByteArray> out;
    const QDir dir(folder);
    // The Hidden flag matters for the tests that look for leftovers: a temporary file with a name
    // starting with a dot, left beside the page, would show up as an extra key. Folders inside are
    // not entered.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        out.insert(name, TestEnv::readFile(dir.filePath(name)));
    return out;
}

// What one run told through its callbacks, together with its two counts, kept so that a test can
// compare it after the run is over.
struct Recorded
{
    QStringList report;
    // Filled in step with messages: one failure adds one entry to both, so the same index in the
    // two lists means the same file.
    QStringList failed;
    QStringList messages;
    QList<int> progress;
    // Stays -1 when the run never announces a maximum, which is how runFindsNothing tells a run
    // without any progress from one that announced 0.
    int maximum = -1;
    // Files in which the text was found, whether or not they could then be rewritten. A file that
    // fails is counted here but not in replaced: 24 against 23 in manyFilesToldInListOrder.
    int found = 0;
    int replaced = 0;
};

// Opening for writing alone empties a file that is already there, so the bytes given become the
// whole content. A failed open or a short write gives false, which callers must check.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Runs a whole search and replace with callbacks that append to a local record. They hold that
// record by reference, so they are valid just while RunGlobalSearch is running; nothing may keep
// the run object for later.
Recorded runOver(const QString &folderText, const QString &pattern, const QString &search,
                 const QString &replacement, const GlobalSearchPump &pump = {})
{
    Recorded r;
    GlobalSearchRun run;
    run.search = search;
    run.replacement = replacement;
    run.folderText = folderText;
    run.pattern = pattern;
    // Empty unless the caller gives one. folderSwappedForALinkDuringTheRun uses it to act between
    // the listing of the folder and the reading of its files.
    run.pump = pump;
    run.report = [&r](const QString &line) { r.report << line; };
    run.failed = [&r](const QString &name, const QString &message) {
        r.failed << name;
        r.messages << message;
    };
    run.progressMaximum = [&r](int m) { r.maximum = m; };
    run.progressValue = [&r](int v) { r.progress << v; };
    r.found = RunGlobalSearch(run, &r.replaced);
    return r;
}

} // namespace

void TestGlobalSearch::replaceInFile_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QList<int>>("lines");

    // Line numbers count from 1, and a line with several matches is listed once: the four matches
    // here stand on two lines, so the list is 1, 3.
    QTest::newRow("capitals match every case, replacement as typed")
        << QByteArray("hello Hello\r\nno\r\nhElLo HELLO\r\n") << "HELLO" << "Bye"
        << QByteArray("Bye Bye\r\nno\r\nBye Bye\r\n") << QList<int>{1, 3};
    QTest::newRow("lf breaks stay lf")
        << QByteArray("a\nb word\nc\n") << "WORD" << "x" << QByteArray("a\nb x\nc\n") << QList<int>{2};
    QTest::newRow("cr breaks stay cr")
        << QByteArray("a\rb word\rc") << "word" << "x" << QByteArray("a\rb x\rc") << QList<int>{2};
    // A CR LF pair is one break, while a lone LF or a lone CR is a break too. The text therefore
    // has four lines, and the list ends in 4 rather than 5.
    QTest::newRow("mixed breaks each kept, last line without one")
        << QByteArray("word\r\nword\nword\rword") << "word" << "w"
        << QByteArray("w\r\nw\nw\rw") << QList<int>{1, 2, 3, 4};
    QTest::newRow("lines 3 and 7 of seven")
        << QByteArray("1\n2\n3 foo\n4\n5\n6\n7 FOO foo\n") << "foo" << "bar"
        << QByteArray("1\n2\n3 bar\n4\n5\n6\n7 bar bar\n") << QList<int>{3, 7};
    // The match ignores case, so both <b> and <B> go. The closing tags stay, since the slash keeps
    // them from matching.
    QTest::newRow("empty replacement removes")
        << QByteArray("<b>x</b><B>y</B>\n") << "<b>" << "" << QByteArray("x</b>y</B>\n") << QList<int>{1};
    // The mark is a string literal of its own because a hex escape takes in all hex digits that
    // follow: written in one piece, the c, a and f of the word would become part of the last
    // escape. The row also shows that case is ignored beyond ASCII, as É matches é.
    QTest::newRow("utf-8 with its mark")
        << QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9 \xE2\x82\xAC CAF\xC3\x89\n") << QString::fromUtf8("café")
        << QString::fromUtf8("bar → ok")
        << QByteArray("\xEF\xBB\xBF" "bar \xE2\x86\x92 ok \xE2\x82\xAC bar \xE2\x86\x92 ok\n") << QList<int>{1};
    // The file is read in the encoding it names before the change and written in the one it names
    // after it. So the é, which no replacement touched, goes from the single byte E9 to the pair
    // C3 A9.
    QTest::newRow("a page made to name utf-8 is written in it")
        << QByteArray("<meta charset=iso-8859-1>caf\xE9\n") << "iso-8859-1" << "utf-8"
        << QByteArray("<meta charset=utf-8>caf\xC3\xA9\n") << QList<int>{1};
    // The same the other way round: C3 A9 is read as one é and written as the single byte E9,
    // because the new text names iso-8859-1.
    QTest::newRow("a page made to name iso-8859-1 is written in it")
        << QByteArray("<meta charset=\"utf-8\">caf\xC3\xA9\n") << "utf-8" << "iso-8859-1"
        << QByteArray("<meta charset=\"iso-8859-1\">caf\xE9\n") << QList<int>{1};
    // Replaced text is not searched again. Both letters of "aa" become "aA", giving "aAaA"; going
    // over the result once more would find new matches each time and never come to an end.
    QTest::newRow("replacement longer, holding the search text")
        << QByteArray("aa\n") << "a" << "aA" << QByteArray("aAaA\n") << QList<int>{1};
    // Matching works within one line, so a search text holding a break cannot be found. This is
    // not a failure: the outcome is still ok, with no changed lines and the same bytes.
    QTest::newRow("search with a line break matches nothing")
        << QByteArray("one\r\ntwo\r\n") << "one\ntwo" << "x" << QByteArray("one\r\ntwo\r\n") << QList<int>{};
}

void TestGlobalSearch::replaceInFile()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(QByteArray, after);
    QFETCH(QList<int>, lines);
    QTemporaryDir dir;
    WriteFixture(dir, "page.html", before);
    // Ties the two functions together: FileContains must say yes exactly for the rows in which
    // ReplaceInFile goes on to change a line. It has to be asked first, while the old text is
    // still there.
    QCOMPARE(FileContains(FileIn(dir.path(), "page.html"), search), !lines.isEmpty());

    const ReplaceOutcome o = ReplaceInFile(FileIn(dir.path(), "page.html"), search, replacement);
    QVERIFY2(o.ok, qPrintable(o.error));
    QCOMPARE(o.changedLines, lines);
    QCOMPARE(TestEnv::readFile(dir.filePath("page.html")), after);
    // The page must be the one file in the folder afterwards, so whatever was used to write the
    // new text has been cleared away.
    QCOMPARE(snapshot(dir.path()).keys(), QStringList{"page.html"});
}

void TestGlobalSearch::windows1252KeepsEveryOtherByte()
{
    // Every byte but the two breaks, around one occurrence: not valid UTF-8,
    // so the page is Windows-1252 and must come back byte for byte.
    QByteArray all;
    // Counting starts at 1, so the zero byte is not among them: 255 values less the two breaks
    // leaves 253. Among these are 81, 8D, 8F, 90 and 9D, to which Windows-1252 gives no character
    // and which must still come back unchanged.
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            all += char(b);
    const QByteArray before = "<p>" + all + "</p>\r\n<p>caf\xE9 Caf\xC9</p>\r\n" + all;
    QTemporaryDir dir;
    WriteFixture(dir, "old.htm", before);
    const ReplaceOutcome o = ReplaceInFile(FileIn(dir.path(), "old.htm"), QString::fromUtf8("CAFÉ"),
                                           QString::fromUtf8("thé"));
    QVERIFY2(o.ok, qPrintable(o.error));
    QCOMPARE(o.changedLines, QList<int>{2});
    QCOMPARE(TestEnv::readFile(dir.filePath("old.htm")),
             "<p>" + all + "</p>\r\n<p>th\xE9 th\xE9</p>\r\n" + all);
}

void TestGlobalSearch::fileContains_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("found");
    QTest::newRow("other case") << QByteArray("x\nTITLE\n") << "title" << true;
    QTest::newRow("not there") << QByteArray("x\ny\n") << "title" << false;
    // The two halves would join to the searched word if breaks were dropped before matching. They
    // are not, as lines are looked at one at a time.
    QTest::newRow("split over a break") << QByteArray("ti\ntle") << "title" << false;
    QTest::newRow("break in search") << QByteArray("ti\ntle") << "ti\ntle" << false;
    QTest::newRow("empty search") << QByteArray("x") << "" << false;
    // C9 followed by a plain t is not valid UTF-8, so the bytes are read as Windows-1252 and give
    // "Été", which matches "ÉTÉ" when case is ignored.
    QTest::newRow("windows-1252") << QByteArray("\xC9t\xE9") << QString::fromUtf8("ÉTÉ") << true;
}

void TestGlobalSearch::fileContains()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, search);
    QFETCH(bool, found);
    QTemporaryDir dir;
    WriteFixture(dir, "f.txt", bytes);
    QCOMPARE(FileContains(FileIn(dir.path(), "f.txt"), search), found);
    // A name that is not there simply gives false; the function has no other way to tell of a file
    // it could not read.
    QVERIFY(!FileContains(FileIn(dir.path(), "missing.txt"), "x"));
}

void TestGlobalSearch::listing_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("names");
    // Two rules in one row. The pattern *.* takes in README, which has no dot, as it does on
    // Windows. And the order ignores case: sorting by character code would put B.HTM and README
    // ahead of a.html.
    QTest::newRow("all, also without a dot")
        << "*.*" << QStringList{"a.html", "B.HTM", "c.css", "notes.txt", "page1.htm", "README"};
    // Besides a.html the folder holds .hidden.html and a folder named sub.html with inner.html in
    // it. None of these may be listed, although their names fit the pattern.
    QTest::newRow("letter case ignored") << "*.html" << QStringList{"a.html"};
    // A question mark stands for exactly one character, so HT? matches HTM in either case but not
    // html, which has one more.
    QTest::newRow("typed pattern") << "*.HT?" << QStringList{"B.HTM", "page1.htm"};
    QTest::newRow("typed name") << "page?.htm" << QStringList{"page1.htm"};
    QTest::newRow("nothing") << "*.asp" << QStringList{};
}

void TestGlobalSearch::listing()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, names);
    QTemporaryDir dir;
    for (const char *n : {"a.html", "B.HTM", "c.css", "notes.txt", "page1.htm", "README", ".hidden.html"})
        WriteFixture(dir, n, "x");
    // The folder has to be made before the fixture is written into it. Its own name fits *.html,
    // to show that folders are passed over even when the pattern matches.
    QDir(dir.path()).mkdir("sub.html");
    WriteFixture(dir, "sub.html/inner.html", "x");
    QCOMPARE(ListMatchingFiles(HeldAt(ListingFolder(dir.path())), pattern), names);
    // A trailing slash must make no difference to the names found, although ListingFolder keeps it
    // in the path it returns, as the next check shows.
    QCOMPARE(ListMatchingFiles(HeldAt(ListingFolder(dir.path() + "/")), pattern), names);
    QCOMPARE(ListingFolder(dir.path() + "/"), dir.path() + "/");
    QCOMPARE(ListingFolder(""), QString("/"));
}

void TestGlobalSearch::runReport()
{
    QTemporaryDir dir;
    WriteFixture(dir, "a.html", "<title>Old</title>\n<p>old</p>\n");
    WriteFixture(dir, "b.html", "one\ntwo\nOLD three\n");
    WriteFixture(dir, "c.html", "nothing here\n");
    // Holds the search text but does not fit the pattern, so it must keep its bytes and stay out
    // of the count.
    WriteFixture(dir, "d.txt", "old but not listed\n");

    const Recorded r = runOver(dir.path(), "*.html", "old", "New");
    QCOMPARE(r.found, 2);
    // Was and Now repeat the search and replacement as they were typed, not as they stood in the
    // file: b.html holds "OLD", and the line still says 'old'. Files come in list order, and the
    // lines of a file from top to bottom.
    QCOMPARE(r.report, QStringList({
        "Searching through " + dir.path(),
        "",
        "In file: 'a.html', In line: '1',  Was 'old', Now 'New'",
        "In file: 'a.html', In line: '2',  Was 'old', Now 'New'",
        "In file: 'b.html', In line: '3',  Was 'old', Now 'New'",
        "---------",
        "Text in 2 files",
    }));
    QVERIFY(r.failed.isEmpty());
    // Three files fit the pattern but the maximum is 2, as progress is measured over the files
    // that hold the text. The values go from 0 up to the maximum and then back to 0, which resets
    // the display at the end.
    QCOMPARE(r.maximum, 2);
    QCOMPARE(r.progress, QList<int>({0, 1, 2, 0}));
    QCOMPARE(TestEnv::readFile(dir.filePath("a.html")), QByteArray("<title>New</title>\n<p>New</p>\n"));
    QCOMPARE(TestEnv::readFile(dir.filePath("b.html")), QByteArray("one\ntwo\nNew three\n"));
    QCOMPARE(TestEnv::readFile(dir.filePath("d.txt")), QByteArray("old but not listed\n"));
    QCOMPARE(ClosingMessage("old", r.found), QString("old replaced in 2 files "));

    // The same folder written with its trailing "/" finds the same files again.
    const Recorded again = runOver(dir.path() + "/", "*.html", "NEW", "old");
    QCOMPARE(again.found, 2);
    QCOMPARE(again.report.value(0), "Searching through " + dir.path() + "/");
}

// Files rewritten side by side are still told one by one in list order: a
// large first file, and a failure among the others, keep their places.
void TestGlobalSearch::manyFilesToldInListOrder()
{
    QTemporaryDir dir;
    QStringList expected{"Searching through " + dir.path(), ""};
    QStringList messages;
    for (int i = 0; i < 24; ++i) {
        // Two digits with a leading zero make the order of the names the order of the numbers, f00
        // to f23, so the expected lines can be built in this same loop.
        const QString name = QStringLiteral("f%1.txt").arg(i, 2, 10, QLatin1Char('0'));
        // This file fails in the middle of the list. Its error line has to stand between the lines
        // of f06 and f08, even if its failure was known before the larger f00 was finished.
        if (i == 7) {
            // Windows-1252 without markup: no place for the replacement.
            WriteFixture(dir, name, "old caf\xE9\n");
            messages << FailureMessage(name, "The file's encoding has no place for a character of the replacement.");
            expected << "Error: " + messages.last();
            continue;
        }
        // Every file that succeeds has a match on its first line and one on its last. The first
        // file gets 1048576 further lines in between, about 2 MB, so that it probably takes
        // longest and a report written in order of completion would put it late.
        QByteArray bytes = "old\n";
        if (i == 0)
            bytes += QByteArray("x\n").repeated(1 << 20);
        bytes += "y old\n";
        WriteFixture(dir, name, bytes);
        const int last = i == 0 ? (1 << 20) + 2 : 2;
        for (int line : {1, last})
            expected << ReportChangedLine(line, name, "old", QString::fromUtf8("→"));
    }
    expected << "---------" << "Text in 24 files";
    const Recorded r = runOver(dir.path(), "*.txt", "old", QString::fromUtf8("→"));
    // All 24 files hold the text, and the closing line of the report uses this count. The failed
    // f07 is missing from the replaced count alone.
    QCOMPARE(r.found, 24);
    QCOMPARE(r.replaced, 23);
    QCOMPARE(r.report, expected);
    QCOMPARE(r.messages, messages);
    // A failed file moves the progress on like any other, so the values run 0, 1, 2 up to 24
    // without a gap, followed by the closing 0.
    QList<int> progress{0};
    for (int i = 1; i <= 24; ++i)
        progress << i;
    QCOMPARE(r.progress, progress << 0);
    QCOMPARE(TestEnv::readFile(dir.filePath("f23.txt")), QString::fromUtf8("→\ny →\n").toUtf8());
}

void TestGlobalSearch::runFindsNothing_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("search");
    // The first column is added to the path of the temporary folder, so "/missing" names a folder
    // inside it that was never made.
    QTest::newRow("text nowhere") << "" << "*.*" << "absent";
    QTest::newRow("text with a break") << "" << "*.*" << "line\none";
    QTest::newRow("pattern matches nothing") << "" << "*.asp" << "line";
    QTest::newRow("folder missing") << "/missing" << "*.*" << "line";
}

void TestGlobalSearch::runFindsNothing()
{
    QFETCH(QString, folder);
    QFETCH(QString, pattern);
    QFETCH(QString, search);
    QTemporaryDir dir;
    WriteFixture(dir, "a.html", "line\none\n");
    const auto before = snapshot(dir.path());
    const Recorded r = runOver(dir.path() + folder, pattern, search, "x");
    QCOMPARE(r.found, 0);
    // Just the last two lines are compared, which leaves open what else a row may report, for
    // example about a folder that is not there. The closing lines must come in every case.
    QCOMPARE(r.report.mid(r.report.size() - 2), QStringList({"---------", "Text in 0 files"}));
    // With no file to rewrite the run never sets a maximum, so the record still holds the value it
    // started with.
    QCOMPARE(r.maximum, -1);
    QCOMPARE(snapshot(dir.path()), before);
    QCOMPARE(ClosingMessage(search, 0), search + " replaced in 0 files ");
}

void TestGlobalSearch::untouchedFilesKeepBytesAndTime()
{
    QTemporaryDir dir;
    const QString plain = WriteFixture(dir, "plain.html", "nothing to see\r\n");
    const QString hit = WriteFixture(dir, "hit.html", "match\r\n");
    // Both files are dated three days back, so a rewrite shows clearly in the time. With files
    // made a moment ago, a rewrite could fall within the resolution of the file system's clock and
    // go unnoticed.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    for (const QString &p : {plain, hit}) {
        QFile f(p);
        // Opened for reading and writing because the time is set through an open file, and opening
        // it for writing alone would empty it.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // The time is read back from the disk instead of being compared with the value set, as a file
    // system may store it less finely than QDateTime holds it.
    const QDateTime plainTime = QFileInfo(plain).lastModified();
    QCOMPARE(runOver(dir.path(), "*.*", "MATCH", "done").found, 1);
    QCOMPARE(TestEnv::readFile(plain), QByteArray("nothing to see\r\n"));
    QCOMPARE(QFileInfo(plain).lastModified(), plainTime);
    QCOMPARE(TestEnv::readFile(hit), QByteArray("done\r\n"));
    QVERIFY(QFileInfo(hit).lastModified() > plainTime);
}

void TestGlobalSearch::rewrittenFileKeepsPermissions()
{
    QTemporaryDir dir;
    const QString path = WriteFixture(dir, "page.html", "old\n");
    // This is mode 0644. Replacing a file by a new one gives the name a new set of permissions
    // unless they are carried over, and that is what the last check looks for.
    const auto perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    QVERIFY(QFile::setPermissions(path, perms));
    const ReplaceOutcome o = ReplaceInFile(FileIn(dir.path(), "page.html"), "old", "new");
    QVERIFY2(o.ok, qPrintable(o.error));
    QCOMPARE(TestEnv::readFile(path), QByteArray("new\n"));
    // On Unix, QFile::permissions also reports what the current user may do, in the User flags.
    // These are masked out because perms names just the owner, group and others.
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), perms);
}

void TestGlobalSearch::readOnlyFileFails()
{
    if (geteuid() == 0)
        QSKIP("The test needs a file its tester cannot write, and root writes any file: run the test as an ordinary user.");
    QTemporaryDir dir;
    const QString path = WriteFixture(dir, "locked.html", "old\n");
    WriteFixture(dir, "open.html", "old\n");
    // Mode 0440. ReadUser is included so that the comparison further down can be made without a
    // mask: QFile::permissions reports that flag as well for a file the tester can read.
    const auto perms = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, perms));

    const Recorded r = runOver(dir.path(), "*.html", "old", "new");
    // The locked file counts as found since it could be read and holds the text. Its failure does
    // not stop the run: open.html, which comes after it in the list, is still rewritten.
    QCOMPARE(r.found, 2);
    QCOMPARE(r.failed, QStringList{"locked.html"});
    QVERIFY(r.report.contains("Error: Tarnel can't edit the file 'locked.html'. Check if the file is a "
                              "'Read Only' file"));
    QVERIFY(r.report.contains("In file: 'open.html', In line: '1',  Was 'old', Now 'new'"));
    QCOMPARE(r.report.last(), QString("Text in 2 files"));
    QCOMPARE(TestEnv::readFile(path), QByteArray("old\n"));
    QCOMPARE(QFile::permissions(path), perms);
    QCOMPARE(TestEnv::readFile(dir.filePath("open.html")), QByteArray("new\n"));
}

void TestGlobalSearch::failedWriteLeavesOldFile()
{
    // A disk that fills up half way through the new text: even root cannot
    // write past the limit, so this runs everywhere.
    QTemporaryDir dir;
    // 64 lines of 4 bytes make 256 bytes, and that size is also the limit. The new text needs 64
    // times 12, or 768 bytes, so writing it breaks off after a third.
    const QByteArray before = QByteArray("old\n").repeated(64);
    const QString path = WriteFixture(dir, "page.html", before);
    // All conditions are folded into the one bool the callback returns, and the files are looked
    // at outside it. A failed write must give an error text and an empty list of changed lines, so
    // that no caller reports changes that are not on the disk.
    const bool failed = RunWithFileSizeLimit(before.size(), [&] {
        const ReplaceOutcome o = ReplaceInFile(FileIn(dir.path(), "page.html"), "old", "much longer");
        return !o.ok && !o.error.isEmpty() && o.changedLines.isEmpty();
    });
    QVERIFY(failed);
    QCOMPARE(TestEnv::readFile(path), before);
    // The partly written new text must be gone as well, not merely kept away from the page's name.
    QCOMPARE(snapshot(dir.path()).keys(), QStringList{"page.html"});
}

void TestGlobalSearch::unencodableReplacementFails()
{
    // A Windows-1252 text file has no place for an arrow, and outside markup
    // no character reference stands in for one.
    QTemporaryDir dir;
    // E9 followed by a space is not valid UTF-8, which is why the file is taken as Windows-1252.
    const QByteArray before("caf\xE9 old\n");
    const QString path = WriteFixture(dir, "notes.txt", before);
    const Recorded r = runOver(dir.path(), "*.txt", "old", QString::fromUtf8("→"));
    // Found is still 1: the text is there, and what fails is putting the new text into the file's
    // encoding. That has to come out before anything is written, as the next checks find the old
    // bytes and no other file.
    QCOMPARE(r.found, 1);
    QCOMPARE(r.failed, QStringList{"notes.txt"});
    QCOMPARE(TestEnv::readFile(path), before);
    QCOMPARE(snapshot(dir.path()).keys(), QStringList{"notes.txt"});

    // In a page the arrow becomes a reference that reads back as the arrow.
    WriteFixture(dir, "page.html", before);
    // The same bytes under a name ending in .html now succeed, so the name decides whether a
    // reference may be used. The arrow is U+2192, which is 8594 in decimal, while the é keeps its
    // single byte.
    const ReplaceOutcome o = ReplaceInFile(FileIn(dir.path(), "page.html"), "old", QString::fromUtf8("→"));
    QVERIFY(o.ok);
    QCOMPARE(TestEnv::readFile(dir.filePath("page.html")), QByteArray("caf\xE9 &#8594;\n"));
}

// A disk that fills up (a file size limit in a child process): the failure
// names the file and the real cause, never a read-only file, and the file is
// not counted as replaced in.
void TestGlobalSearch::fullDiskIsToldAndNotCounted()
{
    QTemporaryDir dir;
    const QByteArray before = QByteArray("old\n").repeated(64);
    WriteFixture(dir, "page.html", before);
    // Its new text is 12 bytes, well under the limit of 256, so this file succeeds in the same run
    // in which page.html fails. That separates the two counts: 2 found, 1 replaced.
    WriteFixture(dir, "small.html", "old\n");
    QVERIFY(RunWithFileSizeLimit(before.size(), [&] {
        const Recorded r = runOver(dir.path(), "*.html", "old", "much longer");
        // The cause follows a colon here, in place of the advice about a 'Read Only' file that
        // readOnlyFileFails expects.
        const QString told = "Tarnel can't edit the file 'page.html': " + FileTooLarge();
        return r.found == 2 && r.replaced == 1 && r.failed == QStringList{"page.html"} && r.messages == QStringList{told}
            && r.report.contains("Error: " + told) && r.report.last() == QLatin1String("Text in 2 files");
    }));
    QCOMPARE(TestEnv::readFile(dir.filePath("page.html")), before);
    QCOMPARE(TestEnv::readFile(dir.filePath("small.html")), QByteArray("much longer\n"));
    QCOMPARE(snapshot(dir.path()).keys(), QStringList({"page.html", "small.html"}));
}

// Links in the folder: one that leads out of it (or to nothing) is never
// followed; one to a file inside it changes that file once, through its real
// path, and the report names the real file.
void TestGlobalSearch::linksStayInsideTheFolder()
{
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath("site/sub") && QDir(root.path()).mkpath("outside"));
    const QString site = root.path() + "/site";
    const QString outside = root.path() + "/outside/secret.html";
    QFile o(outside);
    QVERIFY(o.open(QIODevice::WriteOnly));
    o.write("old outside\n");
    o.close();
    QFile real(site + "/real.html");
    QVERIFY(real.open(QIODevice::WriteOnly));
    real.write("old inside\n");
    real.close();
    QFile deeper(site + "/sub/deep.html");
    QVERIFY(deeper.open(QIODevice::WriteOnly));
    deeper.write("old deeper\n");
    deeper.close();
    QVERIFY(QFile::link("../outside/secret.html", site + "/away.html"));
    QVERIFY(QFile::link(outside, site + "/absolute.html"));
    // This name sorts before real.html and zalias.html after it. All three lead to one file, which
    // must be changed once and reported as real.html whichever of its names is met first.
    QVERIFY(QFile::link("real.html", site + "/alias.html"));
    QVERIFY(QFile::link("real.html", site + "/zalias.html"));
    // Files in subfolders are not listed by themselves, so deep.html is reached through this link
    // alone. It stays within the folder, so it is followed, and the report gives its path from the
    // folder.
    QVERIFY(QFile::link("sub/deep.html", site + "/deep.html"));
    QVERIFY(QFile::link("missing.html", site + "/dangling.html"));
    // The run is given this link and not the real path. If inside and outside were judged by the
    // path as typed, the real files would all seem to lie outside it.
    QVERIFY(QFile::link(site, root.path() + "/sitelink"));

    // The folder itself chosen through a link: its real path is what counts.
    const Recorded r = runOver(root.path() + "/sitelink", "*.html", "old", "new");
    QCOMPARE(r.found, 2);
    QCOMPARE(r.replaced, 2);
    // Each link not followed is named, with where it leads.
    QCOMPARE(r.report, QStringList({"Searching through " + root.path() + "/sitelink", "",
                                    "Left out: 'absolute.html': It is a link to '" + outside
                                        + "', out of the folder: it was not followed.",
                                    "Left out: 'away.html': It is a link to '../outside/secret.html', out of "
                                    "the folder: it was not followed.",
                                    "Left out: 'dangling.html': It is a link to 'missing.html', which leads to "
                                    "nothing.",
                                    "In file: 'real.html', In line: '1',  Was 'old', Now 'new'",
                                    "In file: 'sub/deep.html', In line: '1',  Was 'old', Now 'new'",
                                    "---------", "Text in 2 files"}));
    QCOMPARE(TestEnv::readFile(outside), QByteArray("old outside\n"));
    QCOMPARE(TestEnv::readFile(site + "/real.html"), QByteArray("new inside\n"));
    QCOMPARE(TestEnv::readFile(site + "/sub/deep.html"), QByteArray("new deeper\n"));
    // The links are still links, to where they led.
    QCOMPARE(QFileInfo(site + "/alias.html").symLinkTarget(), site + "/real.html");
    QCOMPARE(QFileInfo(site + "/away.html").symLinkTarget(), outside);
    // Asks for the list of real files without a run. The seven .html names in the folder come down
    // to two files: three lead to real.html, one to sub/deep.html, two lead out and one to
    // nothing.
    const HeldFolder held = HeldAt(site);
    QStringList realFiles;
    for (const FolderFile &file : RealFilesInFolder(held, ListMatchingFiles(held, "*.html"), "*.html"))
        realFiles << file.name;
    QCOMPARE(realFiles, QStringList({"real.html", "sub/deep.html"}));
}

void TestGlobalSearch::folderThroughALinkOthersMayHaveMoved_data()
{
    QTest::addColumn<int>("mode");      // of the folder the link stands in
    QTest::addColumn<QString>("answer");  // "" not asked, else "Yes" or "No"
    // With 0755 the owner alone may add or rename entries, so no other ordinary user can have put
    // the link there. With 0777 anyone can.
    QTest::newRow("a folder of the person's own") << 0755 << "";
    QTest::newRow("a folder anyone may change, No") << 0777 << "No";
    QTest::newRow("a folder anyone may change, Yes") << 0777 << "Yes";
}

// The folder named through a link: one no one else may have put there is
// followed unasked; one anyone may have is asked about, naming the folder it
// leads to, and a No searches and writes nothing.
void TestGlobalSearch::folderThroughALinkOthersMayHaveMoved()
{
    QFETCH(int, mode);
    QFETCH(QString, answer);
    QTemporaryDir root;
    const QString shared = root.path() + "/shared", site = root.path() + "/site";
    QVERIFY(QDir().mkpath(shared) && QDir().mkpath(site));
    QVERIFY(writeBytes(site + "/real.html", "old inside\n"));
    QVERIFY(QFile::link("../site", shared + "/sitelink"));
    // Set after the folder is made, since the mode of a new folder is cut down by the process's
    // umask and 0777 would rarely come out whole.
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), mode_t(mode)), 0);
    ScriptedPrompts prompts;
    // In the first row nothing is scripted, and the check below that no message was shown proves
    // that no question was put. In the others the whole text has to match, including where the
    // link leads and which folder would be changed.
    if (!answer.isEmpty())
        prompts.expectMessage(answer == "Yes" ? MsgResult::Yes : MsgResult::No,
                              "The folder '" + shared + "/sitelink' is a link to '../site' in '" + shared
                                  + "', a folder any user may change: anyone may have put it there. Replacing there "
                                    "changes the files in '" + site + "'.");
    const Recorded r = runOver(shared + "/sitelink", "*.html", "old", "new");
    QVERIFY(prompts.allAnswered());
    QCOMPARE(prompts.messages().size(), answer.isEmpty() ? 0 : 1);
    const bool through = answer != "No";
    QCOMPARE(r.found, through ? 1 : 0);
    QCOMPARE(r.replaced, through ? 1 : 0);
    QCOMPARE(TestEnv::readFile(site + "/real.html"), through ? QByteArray("new inside\n") : QByteArray("old inside\n"));
    // A No still gives a complete report with its heading and its count, just without any line
    // about a file.
    if (!through)
        QCOMPARE(r.report, QStringList({"Searching through " + shared + "/sitelink", "", "---------", "Text in 0 files"}));
}

// What the run does not search is named in the report, with why, and in the
// closing message; the files around it are searched as ever. Nothing is
// waited on, and nothing is read whole: under a memory limit a read of the
// 64 GB file would end the test.
void TestGlobalSearch::everyFileLeftOutIsNamed()
{
    QTemporaryDir dir;
    const QString site = dir.path();
    WriteFixture(dir, "a.html", "old a\n");
    WriteFixture(dir, "z.html", "old z\n");
    WriteFixture(dir, ".hidden.html", "old hidden\n");
    WriteFixture(dir, "notes.txt", "old notes\n");
    // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
    // here does. A run that opened it in the plain way would hang, so its kind has to be found out
    // without waiting.
    QVERIFY(PutPipeAt(site + "/pipe.html"));
    QVERIFY(PutHugeFileAt(site + "/disk.html", kSixtyFourGigabytes));
    // /dev/zero gives bytes without end, so reading it to its end would never finish. As a link
    // out of the folder it must be left out before any reading.
    QVERIFY(QFile::link("/dev/zero", site + "/zero.html"));
    // This link and the next one stay inside the folder but lead to files the listing itself would
    // not give: one hidden, one with a name outside the pattern. A link must not bring such a file
    // in by another name.
    QVERIFY(QFile::link(".hidden.html", site + "/shown.html"));
    QVERIFY(QFile::link("notes.txt", site + "/notes.html"));
    Recorded r;
    QStringList leftOut;
    {
        // The block limits the watch and the memory cap to the run itself. Both end before the
        // comparisons below, which therefore work without the limit.
        PipeWatch watch(site + "/pipe.html");
        MemoryCap cap;
        QVERIFY(cap.holds());
        // Built by hand because runOver does not pass the third argument, the list of names left
        // out. The failure and progress callbacks are not set here, and the run must manage
        // without them.
        GlobalSearchRun run;
        run.search = "old";
        run.replacement = "new";
        run.folderText = site;
        run.pattern = "*.html";
        run.report = [&r](const QString &line) { r.report << line; };
        r.found = RunGlobalSearch(run, &r.replaced, &leftOut);
        QVERIFY2(!watch.waited(), "the run waited on the pipe");
    }
    QCOMPARE(r.found, 2);
    QCOMPARE(r.replaced, 2);
    // The names come in two groups, each in name order: first the links that are not followed,
    // then the files that cannot be read for their size or kind. The report keeps the same order,
    // ahead of the changed lines.
    QCOMPARE(leftOut, QStringList({"notes.html", "shown.html", "zero.html", "disk.html", "pipe.html"}));
    QCOMPARE(r.report, QStringList({
        "Searching through " + site,
        "",
        "Left out: 'notes.html': It is a link to 'notes.txt', a name the pattern does not match.",
        "Left out: 'shown.html': It is a link to the hidden file '.hidden.html'.",
        "Left out: 'zero.html': It is a link to '/dev/zero', out of the folder: it was not followed.",
        "Left out: 'disk.html': It is 64 GB, more than the 64 MB Tarnel reads of a document: it was not read.",
        "Left out: 'pipe.html': It is a pipe, not a plain file: it was not read.",
        "In file: 'a.html', In line: '1',  Was 'old', Now 'new'",
        "In file: 'z.html', In line: '1',  Was 'old', Now 'new'",
        "---------",
        "Text in 2 files",
    }));
    QCOMPARE(TestEnv::readFile(site + "/notes.txt"), QByteArray("old notes\n"));
    QCOMPARE(TestEnv::readFile(site + "/.hidden.html"), QByteArray("old hidden\n"));
    QCOMPARE(ClosingMessage("old", 2, leftOut),
             QString("old replaced in 2 files \n\n5 files left out (the report says why): 'notes.html', "
                     "'shown.html', 'zero.html', 'disk.html', 'pipe.html'"));
    // One name takes "1 file", while several take "files". The part about files left out is added
    // even if nothing was replaced.
    QCOMPARE(ClosingMessage("old", 0, {"p"}), QString("old replaced in 0 files \n\n1 file left out (the report says why): 'p'"));
    // Twelve names, f0 to f11: the message stops after f9 and gives the rest as a number, 2 more,
    // so a long list does not fill the box.
    QStringList many;
    for (int i = 0; i < 12; ++i)
        many << QString("f%1").arg(i);
    QVERIFY(ClosingMessage("old", 0, many).endsWith("'f8', 'f9', 2 more"));
}

// Another program acts on a file after the run read it and before its new
// text takes the file's place: puts another file at its name, puts a link
// there (to a file out of the folder), or writes into the file itself (one
// name, or two, which is written in place). The file is left as that program
// left it, nothing is written through the link, and the run says why.
void TestGlobalSearch::fileChangedAfterItWasReadIsLeftAlone_data()
{
    QTest::addColumn<QString>("act");
    QTest::addColumn<int>("moment");
    QTest::addColumn<bool>("twoNames");
    QTest::addColumn<QString>("cause");
    const QString changed = "It was changed or replaced by another program after Tarnel read it, so it was left as it is.";
    const QString linked = "It has become a link since Tarnel read it, so it was left as it is.";
    // The moments are carried as int, a type a test column takes without any declaration, and
    // turned back for the comparison inside the hook.
    const int checked = int(AtomicFile::Moment::Checked);
    const int renaming = int(AtomicFile::Moment::Renaming);
    QTest::newRow("another file put in its place") << "swap" << checked << false << changed;
    QTest::newRow("another file put in its place at the last moment") << "swap" << renaming << false << changed;
    QTest::newRow("a link put in its place") << "link" << checked << false << linked;
    QTest::newRow("a link put in its place at the last moment") << "link" << renaming << false << linked;
    // Writing into the file keeps it the same file under the same name, so asking whether the name
    // still leads to the same file would not notice. The change has to be seen in the file's
    // state.
    QTest::newRow("written into") << "write" << checked << false << changed;
    QTest::newRow("written into at the last moment") << "write" << renaming << false << changed;
    QTest::newRow("written into, a file of two names") << "write" << checked << true << changed;
}

void TestGlobalSearch::fileChangedAfterItWasReadIsLeftAlone()
{
    QFETCH(QString, act);
    QFETCH(int, moment);
    QFETCH(bool, twoNames);
    QFETCH(QString, cause);
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath("site") && QDir(root.path()).mkpath("outside"));
    const QString site = root.path() + "/site";
    const QString page = site + "/page.html";
    const QString outside = root.path() + "/outside/secret.html";
    QVERIFY(writeBytes(page, "old page\n"));
    QVERIFY(writeBytes(outside, "old secret\n"));
    // A second hard link makes this one file with two names. Putting a new file at one name would
    // leave the other with the old text, which is why such a file is written in place and takes a
    // different path through the writer.
    if (twoNames)
        QVERIFY(::link(QFile::encodeName(page).constData(), QFile::encodeName(root.path() + "/outside/alias.html").constData()) == 0);

    // What the other program leaves at the name.
    const QByteArray theirs = act == "link" ? QByteArray("old secret\n") : QByteArray("their old page, longer\n");
    // The writer runs on a thread of its own: what happened is looked at after.
    std::atomic<bool> acted = false;
    // Two flags, so that a failure can be told apart: acted says the chosen moment was reached at
    // all, done that the system calls of the other program worked. If either is false, the checks
    // after them would prove nothing.
    std::atomic<bool> done = false;
    // The hook is called at several moments of a write. It acts at the first one that matches the
    // row and does nothing from then on, so the other program changes the file exactly once.
    AtomicFile::setTestHook([&](AtomicFile::Moment now) {
        if (acted || int(now) != moment)
            return;
        acted = true;
        const QByteArray name = QFile::encodeName(page);
        if (act == "swap") {
            // The other file is made under a hidden name and then renamed over the page, so the
            // name is never missing and leads to a different file from one instant to the next.
            // The rename also uses up .other, which the last check relies on.
            const QString other = site + "/.other";
            done = writeBytes(other, theirs) && ::rename(QFile::encodeName(other).constData(), name.constData()) == 0;
        } else if (act == "link") {
            // symlink fails when the name is taken, so the page has to be removed first.
            done = ::unlink(name.constData()) == 0
                && ::symlink(QFile::encodeName(outside).constData(), name.constData()) == 0;
        } else {
            // O_TRUNC without O_CREAT empties and refills the file that is there; it never makes a
            // new one.
            const int fd = ::open(name.constData(), O_WRONLY | O_TRUNC);
            done = fd >= 0 && ::write(fd, theirs.constData(), size_t(theirs.size())) == ssize_t(theirs.size());
            if (fd >= 0)
                ::close(fd);
        }
    });
    // The hook refers to locals of this test, and a failed check returns from the middle of it.
    // The guard takes the hook away on every way out, and being declared after those locals it
    // runs before they are gone.
    const auto unhook = qScopeGuard([] { AtomicFile::setTestHook({}); });

    const Recorded r = runOver(site, "*.html", "old", "new");
    QVERIFY(acted);
    QVERIFY(done);
    // The text was there when the file was read, so it counts as found, and the report ends with 1
    // although nothing was replaced.
    QCOMPARE(r.found, 1);
    QCOMPARE(r.replaced, 0);
    const QString told = "Tarnel can't edit the file 'page.html': " + cause;
    QCOMPARE(r.failed, QStringList{"page.html"});
    QCOMPARE(r.messages, QStringList{told});
    QCOMPARE(r.report, QStringList({"Searching through " + site, "", "Error: " + told, "---------", "Text in 1 files"}));
    // In the link rows this reads through the link and so gives the outside file's text; the
    // isSymLink check below tells that apart from a plain file with the same bytes.
    QCOMPARE(TestEnv::readFile(page), theirs);
    QCOMPARE(TestEnv::readFile(outside), QByteArray("old secret\n"));
    QCOMPARE(QFileInfo(page).isSymLink(), act == "link");
    // Nothing of the run is left beside it.
    QCOMPARE(QDir(site).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"page.html"});
}

void TestGlobalSearch::folderSwappedForALinkDuringTheRun_data()
{
    QTest::addColumn<QString>("swapped");  // in the folder the group shares
    QTest::addColumn<QString>("moment");   // "listed": before the first file is read; "writing": as one is written
    QTest::addColumn<bool>("administrator");
    // The three cases are run once for a member of the group and once for the administrator, six
    // rows in all. The file permissions that hold a member back do not hold back the
    // administrator.
    for (bool admin : {false, true}) {
        const char *who = admin ? "administrator" : "member";
        QTest::addRow("the folder, once it was listed, %s", who) << "site" << "listed" << admin;
        QTest::addRow("the folder, as a file is written, %s", who) << "site" << "writing" << admin;
        QTest::addRow("a folder inside it a link leads into, once it was listed, %s", who)
            << "site/sub" << "listed" << admin;
    }
}

// Another member of the folder's group swaps the folder judged (or one
// inside it that a link of it leads into) for a link to a folder of the
// person's own that holds files of the same names, after the run has listed
// it: the run reads and writes the files of the folder judged (now under
// another name) and counts those only; in the other folder nothing is even
// opened.
void TestGlobalSearch::folderSwappedForALinkDuringTheRun()
{
    QFETCH(QString, swapped);
    QFETCH(QString, moment);
    QFETCH(bool, administrator);
    const TestUsers u = TestUsers::make();
    if (const char *why = u.cannotShare(administrator))
        QSKIP(why);
    TestEnv env;
    const uid_t person = administrator ? 0 : u.member;
    const gid_t own = administrator ? 0 : u.memberGroup;
    // An id of -1 means there is no such group on this machine; the member's own group takes its
    // place.
    const gid_t group = u.www != gid_t(-1) ? u.www : u.memberGroup;
    // Another user has to pass through the scratch folder and the one above it to reach the site.
    // A folder made private to its owner would stop the swap before it began.
    for (const QString &open : {QFileInfo(env.scratch()).absolutePath(), env.scratch()})
        QCOMPARE(::chmod(QFile::encodeName(open).constData(), 0755), 0);
    // The site stands in a folder the group shares, so that the other
    // member may rename it.
    const QString shared = env.scratch() + "/shared";
    const QString site = shared + "/site", victim = env.scratch() + "/victim";
    QVERIFY(QDir().mkpath(site + "/sub") && QDir().mkpath(victim));
    QVERIFY(writeBytes(site + "/a.html", "old a\n"));
    QVERIFY(writeBytes(site + "/b.html", "nothing to replace\n"));
    QVERIFY(writeBytes(site + "/sub/deep.html", "old deep\n"));
    // The one way the run gets into sub. In the rows that swap sub, this link read by name after
    // the swap would lead to deep.html in the other folder.
    QVERIFY(QFile::link("sub/deep.html", site + "/alias.html"));
    // All three hold "old", b.html too, while the site's own b.html does not. A run that read
    // b.html by its path after the swap would therefore find a third file.
    const QMap<QString, QByteArray> theirs{{"a.html", "old victim a\n"},
                                           {"b.html", "old victim b\n"},
                                           {"deep.html", "old victim deep\n"}};
    for (auto it = theirs.begin(); it != theirs.end(); ++it) {
        QVERIFY(writeBytes(victim + '/' + it.key(), it.value()));
        QVERIFY(GivePath(victim + '/' + it.key(), person, own, 0644));
    }
    for (const char *file : {"/a.html", "/b.html", "/sub/deep.html"})
        QVERIFY(GivePath(site + file, person, own, 0644));
    // lchown changes the link itself; chown would follow it to deep.html.
    QCOMPARE(::lchown(QFile::encodeName(site + "/alias.html").constData(), person, own), 0);
    QVERIFY(GivePath(victim, person, own, 0755));
    // Renaming an entry takes write permission on the folder that holds it. Group write on shared
    // allows site to be swapped, and group write on site allows sub to be. The leading 2 makes new
    // entries take the folder's group.
    QVERIFY(GivePath(shared, person, group, 02775));
    QVERIFY(GivePath(site, person, group, 02775));
    QVERIFY(GivePath(site + "/sub", person, group, 02775));

    const QString folder = shared + '/' + swapped;
    // The swap takes two steps: the folder is moved aside with .judged added to its name, then a
    // link to the other folder takes the old name. The moved folder keeps its files, so a run
    // holding it open can go on working in it.
    OtherAtHand other(u, [&] {
        return ::rename(QFile::encodeName(folder).constData(), QFile::encodeName(folder + ".judged").constData()) == 0
            && ::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(folder).constData()) == 0;
    });
    // Every look into the other folder is seen, its own opening included.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    const auto unwatch = qScopeGuard([watch] { ::close(watch); });
    // Added after the fixtures are written and their owners set, as those steps would otherwise
    // leave events of their own.
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(victim).constData(),
                                IN_OPEN | IN_ACCESS | IN_MODIFY | IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM
                                    | IN_MOVED_TO)
            >= 0);

    std::atomic<bool> acted = false;
    std::atomic<bool> done = false;
    // exchange sets the flag and returns its old value in one step, so the swap happens once even
    // if two threads get here together or the pump is called again for the next file.
    auto act = [&] {
        if (!acted.exchange(true))
            done = other.act();
    };
    // Serves the "writing" rows, while the pump given to runOver serves the "listed" ones. Both
    // are in place in every row, and the moment decides which of them acts.
    AtomicFile::setTestHook([&](AtomicFile::Moment now) {
        if (moment == "writing" && now == AtomicFile::Moment::Opening)
            act();
    });
    const auto unhook = qScopeGuard([] { AtomicFile::setTestHook({}); });
    ScriptedPrompts prompts;
    Recorded r;
    {
        std::unique_ptr<ActingAsMember> acting;
        // When the tester is the administrator but the row is about a member, the run is carried
        // out as that member. The object lives until the end of this block, so the identity is
        // given back before the checks.
        if (!administrator && u.administrator) {
            acting = std::make_unique<ActingAsMember>(u);
            QVERIFY(acting->acting());
        }
        // The run lets events run before it reads each listed file.
        r = runOver(site, "*.html", "old", "new", [&] {
            if (moment == "listed")
                act();
        });
    }
    QVERIFY(acted);
    QVERIFY(done);
    // Looked at before anything below opens a file there.
    char events[4096];
    // An empty queue shows as a failed read with EAGAIN. Testing for that value keeps any other
    // read error from passing as silence, and errno has to be looked at before another call can
    // change it.
    const ssize_t seen = ::read(watch, events, sizeof events);
    QVERIFY2(seen < 0 && errno == EAGAIN, "a name in the other folder was opened, read or changed");
    QVERIFY2(prompts.messages().isEmpty(), qPrintable(prompts.messages().join("\n")));
    // The heading and the file names are those of the folder as it was listed; the swap leaves no
    // trace in the report. b.html is absent, as the b.html that was read is the one without the
    // text.
    QCOMPARE(r.report, QStringList({"Searching through " + site, "",
                                    "In file: 'a.html', In line: '1',  Was 'old', Now 'new'",
                                    "In file: 'sub/deep.html', In line: '1',  Was 'old', Now 'new'", "---------",
                                    "Text in 2 files"}));
    QCOMPARE(r.found, 2);
    QCOMPARE(r.replaced, 2);
    QVERIFY(r.failed.isEmpty());
    // The files of the folder judged, where it is now.
    const QString judged = swapped == "site" ? site + ".judged" : site;
    const QString judgedSub = swapped == "site" ? judged + "/sub" : site + "/sub.judged";
    QCOMPARE(TestEnv::readFile(judged + "/a.html"), QByteArray("new a\n"));
    QCOMPARE(TestEnv::readFile(judged + "/b.html"), QByteArray("nothing to replace\n"));
    QCOMPARE(TestEnv::readFile(judgedSub + "/deep.html"), QByteArray("new deep\n"));
    // The link put there by the swap must still be in place: the run neither wrote over it nor
    // moved the folder back.
    QCOMPARE(QFileInfo(folder).symLinkTarget(), victim);
    // The other folder as it was.
    QCOMPARE(snapshot(victim), theirs);
}

// Runs the tests under QCoreApplication, so no display is needed. The include after it brings in
// the code moc makes for a Q_OBJECT class declared in a source file; without it the test would not
// link.
QTEST_GUILESS_MAIN(TestGlobalSearch)
#include "tst_globalsearch.moc"
