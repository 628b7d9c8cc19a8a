// Download time: the time and size texts, the paths src references name, and the count over a folder of known files.
#include "support/testenv.h"
#include "tools/downloadcount.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Checks the size and time texts, path resolving and file measuring against tables of known
// answers, then steps DownloadCount objects through whole texts. Each _data slot fills the rows
// that Qt Test feeds to the slot of the same name. countFolder and endings both drive the counter
// through RunToEnd, which gathers its lines and the step that ended it. Files come from a TestEnv
// made afresh in the test that needs them, so no test depends on another's folder.
class TestDownloadCount : public QObject
{
    Q_OBJECT
private slots:
    void transferTime_data();
    void transferTime();
    void kilobytes_data();
    void kilobytes();
    void referencePath_data();
    void referencePath();
    void measure();
    void countFolder();
    void endings_data();
    void endings();
};

namespace {

struct Outcome
{
    QStringList lines;
    // A completed run overwrites this, because RunToEnd returns only on a step other than Found.
    DownloadCount::Step end = DownloadCount::Step::Found;
};

// Steps the counter until it reports anything but Found. It uses qFatal for a bad position because
// the QTest check macros leave with a bare return, which a function returning a value can't use.
Outcome RunToEnd(DownloadCount &count)
{
    Outcome out;
    qsizetype last = 0;
    for (;;) {
        // The scan only ever moves forward and never past the end.
        const qsizetype at = count.position();
        // The position may stay where it is between steps, and length() + 1 is still accepted;
        // going back or beyond that aborts the run.
        if (at < last || at > count.length() + 1)
            qFatal("scan position %lld out of order", qlonglong(at));
        last = at;
        out.end = count.step();
        if (out.end != DownloadCount::Step::Found)
            return out;
        // Found with an empty line is a reference that was counted but had no file to measure, so
        // the lines can be fewer than count().
        if (!count.line().isEmpty())
            out.lines << count.line();
    }
}

} // namespace

void TestDownloadCount::transferTime_data()
{
    QTest::addColumn<double>("bytes");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tooltip");
    // 416,500 bytes are 3,332,000 bits, and at 56,000 a second that takes 59.5 seconds. Rounded,
    // this is 60, so the text changes to minutes, while the tooltip keeps the unrounded 59.5 / 60.
    QTest::newRow("59.5 s rounds up to a minute") << 416500.0 << 56000.0 << "1 min." << "0.991666666666667 min.";
    QTest::newRow("isdn") << 416500.0 << 64000.0 << "52 sec." << "52.0625 sec.";
    // 2,160,000 bits at 14,400 a second take 150 seconds, or 2.5 minutes; a half goes to the even
    // neighbour, so the caption says 2, not 3.
    QTest::newRow("2.5 min to even") << 270000.0 << 14400.0 << "2 min." << "2.5 min.";
    QTest::newRow("58.5 s to even") << 409500.0 << 56000.0 << "58 sec." << "58.5 sec.";
    QTest::newRow("nothing") << 0.0 << 56000.0 << "0 sec." << "0 sec.";
    QTest::newRow("fast line") << 1024.0 << 44700000.0 << "0 sec." << "0.000183266219239374 sec.";
}

void TestDownloadCount::transferTime()
{
    QFETCH(double, bytes);
    QFETCH(double, rate);
    QFETCH(QString, caption);
    QFETCH(QString, tooltip);
    // The rows hold bytes, but TransferTime works in bits and bits per second, hence the factor of
    // 8.
    const ShownValue shown = TransferTime(bytes * 8, rate);
    QCOMPARE(shown.caption, caption);
    QCOMPARE(shown.tooltip, tooltip);
}

void TestDownloadCount::kilobytes_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tooltip");
    // This row and the next belong together: rounding halves up would turn 2.5 into 3, and cutting
    // off the fraction would turn 3.5 into 3. Only rounding to even gives 2 and 4.
    QTest::newRow("2.5 to even") << qint64(2560) << "2 kb" << "2.5";
    QTest::newRow("3.5 to even") << qint64(3584) << "4 kb" << "3.5";
    QTest::newRow("none") << qint64(0) << "0 kb" << "0";
    QTest::newRow("odd bytes") << qint64(1000) << "1 kb" << "0.9765625";
}

void TestDownloadCount::kilobytes()
{
    QFETCH(qint64, bytes);
    const ShownValue shown = Kilobytes(bytes);
    QTEST(shown.caption, "caption");
    QTEST(shown.tooltip, "tooltip");
}

void TestDownloadCount::referencePath_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");
    QTest::newRow("beside") << "a.gif" << "/site/pages" << "/site/pages/a.gif";
    QTest::newRow("below") << "img/a.gif" << "/site/pages" << "/site/pages/img/a.gif";
    QTest::newRow("one up") << "../a.gif" << "/site/pages" << "/site/a.gif";
    QTest::newRow("two up") << "../../img/a.gif" << "/site/pages" << "/img/a.gif";
    // Two steps up use up /site/pages; the third has nothing left to remove and is dropped, so the
    // path stays at the root.
    QTest::newRow("past the root") << "../../../a.gif" << "/site/pages" << "/a.gif";
    // A leading "..\" climbs one folder just as "../" does, but the backslash further on is kept
    // as part of the name.
    QTest::newRow("backslash first") << "..\\img\\a.gif" << "/site/pages" << "/site/img\\a.gif";
    QTest::newRow("backslash later stays") << "../..\\a.gif" << "/site/pages" << "/site/..\\a.gif";
    // Folder and reference are joined with a slash whatever the folder ends in, so the root gives
    // two.
    QTest::newRow("at the root") << "a.gif" << "/" << "//a.gif";
    // The scheme is matched without regard to case and cut off, and the folder plays no part in
    // the result.
    QTest::newRow("file") << "FILE:///srv/a.gif" << "/site" << "/srv/a.gif";
    QTest::newRow("http") << "http://example.com/a.gif" << "/site" << "example.com/a.gif";
    QTest::newRow("https is a name") << "https://example.com/a.gif" << "/site" << "/site/https://example.com/a.gif";
    QTest::newRow("no folder") << "a.gif" << "" << "/a.gif";
}

void TestDownloadCount::referencePath()
{
    QFETCH(QString, reference);
    QFETCH(QString, folder);
    QTEST(ReferencePath(reference, folder), "path");
}

void TestDownloadCount::measure()
{
    TestEnv env;
    const QString file = env.writeFile("a.gif", QByteArray(123, 'x'));
    QCOMPARE(MeasureFile(file), std::optional<qint64>(123));
    const QString link = env.scratch() + "/link.gif";
    QVERIFY(QFile::link(file, link));
    // A link counts with the size of its target, 123 bytes, not with a size of its own.
    QCOMPARE(MeasureFile(link), std::optional<qint64>(123));
    QVERIFY(QFile::link(env.scratch() + "/gone.gif", env.scratch() + "/dangling.gif"));
    // No value means there is no file to measure, which keeps a dangling link, a folder or a
    // missing name distinct from an empty file of size 0.
    QCOMPARE(MeasureFile(env.scratch() + "/dangling.gif"), std::nullopt);
    QCOMPARE(MeasureFile(env.scratch()), std::nullopt);
    QCOMPARE(MeasureFile(env.scratch() + "/missing.gif"), std::nullopt);
    QCOMPARE(MeasureFile(QString()), std::nullopt);
}

void TestDownloadCount::countFolder()
{
    TestEnv env;
    const QString root = env.scratch();
    const QString folder = root + "/site/pages";
    // The sizes all differ, so a wrong sum or a swapped line shows which file was mistaken.
    env.writeFile("site/pages/a.gif", QByteArray(100, 'a'));
    env.writeFile("site/pages/my pic.gif", QByteArray(200, 'b'));
    env.writeFile("site/img/b.png", QByteArray(300, 'c'));
    const QString elsewhere = env.writeFile("scripts/menu.js", QByteArray(50, 'd'));
    const QString text = "<img src=\"a.gif\">\r\n<IMG SRC=\"my%20pic.gif\">\r\n<img src=\"../img/b.png\">\r\n"
                         "<script src=\"file://" + elsewhere + "\"></script>\r\n"
                         "<img src=\"http://example.com/x.gif\"><img src=\"missing.gif\">\r\n";
    // The third argument is the size of the page itself; total() starts from it, and the files
    // found add 650 to reach 1650.
    DownloadCount count(text, folder, 1000);
    QCOMPARE(count.total(), qint64(1000));
    const Outcome out = RunToEnd(count);
    QCOMPARE(out.end, DownloadCount::Step::Finished);
    const QStringList expected = {
        " 1) " + folder + "/a.gif (100)",
        " 2) " + folder + "/my pic.gif (200)",
        " 3) " + root + "/site/img/b.png (300)",
        " 4) " + elsewhere + " (50)",
    };
    QCOMPARE(out.lines, expected);
    // The web address and the missing file are counted but add nothing.
    QCOMPARE(count.count(), 6);
    QCOMPARE(count.dependencies(), qint64(650));
    QCOMPARE(count.total(), qint64(1650));
    // Once over, the count stays as it is.
    QCOMPARE(count.step(), DownloadCount::Step::Finished);
    QCOMPARE(count.count(), 6);
}

void TestDownloadCount::endings_data()
{
    QTest::addColumn<QString>("text");
    // The step travels as an int so that a failed comparison prints plain numbers.
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("references");
    QTest::addColumn<QStringList>("lines");
    const int finished = int(DownloadCount::Step::Finished);
    const int cut = int(DownloadCount::Step::Cut);
    QTest::newRow("no src") << "<p>nothing here</p>" << finished << 0 << QStringList();
    QTest::newRow("empty") << "" << finished << 0 << QStringList();
    // A src without any quote behind it still counts as a reference, but it gives no line and the
    // scan finishes normally.
    QTest::newRow("no quote at all") << "<img src=a.gif>" << finished << 1 << QStringList();
    QTest::newRow("no quote after the last")
        << "<img src=\"a.gif\"><img src=b.gif>" << finished << 2 << QStringList{" 1) F/a.gif (7)"};
    // An opening quote without a partner ends the scan with Cut, and that last reference is not
    // counted: only a.gif makes up the 1.
    QTest::newRow("no closing quote")
        << "<img src=\"a.gif\"><img src=\"b.gif>" << cut << 1 << QStringList{" 1) F/a.gif (7)"};
    // Single quotes are passed over, so the path is taken from the next pair of double quotes,
    // here the alt text.
    QTest::newRow("single quotes take the next double")
        << "<img src='x.gif' alt=\"a.gif\">" << finished << 1 << QStringList{" 1) F/a.gif (7)"};
    // The search goes on just behind "src", so the name src.gif holds a
    // second src whose quotes run to the end of the text.
    QTest::newRow("src inside the reference") << "<img src=\"src.gif\">" << cut << 1 << QStringList();
    QTest::newRow("src at the very end") << "<img src" << finished << 1 << QStringList();
}

void TestDownloadCount::endings()
{
    QFETCH(QString, text);
    QFETCH(int, end);
    QFETCH(int, references);
    QFETCH(QStringList, lines);
    TestEnv env;
    const QString folder = env.scratch() + "/F";
    env.writeFile("F/a.gif", "GIF89a.");
    // The scratch folder is known only at run time, so the rows write F/ and the real path is put
    // in here. The blank in the pattern ties the match to the start of the path.
    lines.replaceInStrings(" F/", " " + folder + "/");
    DownloadCount count(text, folder, 0);
    const Outcome out = RunToEnd(count);
    QCOMPARE(int(out.end), end);
    QCOMPARE(count.count(), references);
    QCOMPARE(out.lines, lines);
}

QTEST_GUILESS_MAIN(TestDownloadCount)
#include "tst_downloadcount.moc"
