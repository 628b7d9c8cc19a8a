// Color.dat: reading descriptions, looking up stored schemes and appending a scheme.
#include "platform/programfolder.h"
#include "support/filesizelimit.h"
#include "support/testenv.h"
#include "web/colorschemefile.h"

#include <QFile>
#include <QTest>

// Checks how colour schemes are read from text and added to a file that holds one scheme a line, a
// description and then numbers set off by bars. The text cases hand strings straight to
// descriptions(), lookup() and lineFor() and touch no disk. The later cases go through append(),
// readDescriptions() and lookupInFile() on Color.dat, and each makes a TestEnv first so that the
// file lies in a program folder of its own.
class TestColorSchemeFile : public QObject
{
    Q_OBJECT
private slots:
    void descriptions_data();
    void descriptions();
    void lookup_data();
    void lookup();
    void lineForMine();
    void appendKeepsEarlierLines();
    void readOnlyFileIsLeftAlone();
    void fullDiskKeepsTheFileAndTellsWhy();
    void missingFileReadsAsNone();
};

using Found = ColorSchemeFile::FoundColours;
Q_DECLARE_METATYPE(Found)

namespace {

// A negative value skips its slot but still counts as a place: found({-1, 3, 4, 5, 6}) leaves slot
// 0 as Found() has it and puts 3 in slot 1. Pass no more values than there are slots.
Found found(std::initializer_list<qint64> values)
{
    Found f;
    size_t i = 0;
    for (qint64 v : values) {
        if (v >= 0)
            f[i] = quint32(v);
        ++i;
    }
    return f;
}

} // namespace

void TestColorSchemeFile::descriptions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("file order") << "Mine|1|2|3|4| 5 \r\nSea|6|7|8|9| 10 \r\n" << QStringList{"Mine", "Sea"};
    // The comma makes two items. "Sun" has no bar and is dropped; " day|1|2..." loses its leading
    // blank and is cut to "day".
    QTest::newRow("comma splits, blanks before an item skipped")
        << "Sun, day|1|2|3|4| 5 \r\n" << QStringList{"day"};
    QTest::newRow("item without a bar adds nothing") << "junk\r\n\r\nA|1\r\n" << QStringList{"A"};
    QTest::newRow("cut at the first bar") << "a|b|1|2|3|4| 5 \r\n" << QStringList{"a"};
    QTest::newRow("quoted item runs to its closing quote")
        << "\"x, y|1|2|3|4| 5 \"\r\n" << QStringList{"x, y"};
}

void TestColorSchemeFile::descriptions()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QCOMPARE(ColorSchemeFile::descriptions(text), names);
}

void TestColorSchemeFile::lookup_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("description");
    QTest::addColumn<Found>("expected");

    const QString mine = "Mine|16777215|0|16711680|12583104| 255 \r\n";
    QTest::newRow("every slot") << mine << "Mine" << found({16777215, 0, 16711680, 12583104, 255});
    QTest::newRow("no such description") << mine << "Other" << Found();
    QTest::newRow("case counts") << mine << "mine" << Found();
    // append() adds at the end, so a scheme saved again under its old name takes effect through
    // this rule.
    QTest::newRow("last matching line wins")
        << mine + "Sea|1|2|3|4| 5 \r\nMine|10|20|30|40| 50 \r\n" << "Mine" << found({10, 20, 30, 40, 50});
    // Matching lines add up slot by slot. The second line sets slot 0 to 7, but no bar follows the
    // 8, so slot 1 keeps the 2 of the first line.
    QTest::newRow("fewer values set only what a bar follows")
        << "Mine|1|2|3|4| 5 \r\nMine|7|8\r\n" << "Mine" << found({7, 2, 3, 4, 5});
    // Only the 9 is taken. x, -4, 99999999 and q each leave what the first line put in their
    // slots.
    QTest::newRow("value that is no number leaves the slot")
        << "Mine|1|2|3|4| 5 \r\nMine|x|9|-4|99999999| q \r\n" << "Mine" << found({1, 9, 3, 4, 5});
    // 123 reads as 12. Lines from lineFor() have a blank after the last number, so they lose no
    // digit.
    QTest::newRow("last value without its final character")
        << "Mine|1|2|3|4|123" << "Mine" << found({1, 2, 3, 4, 12});
    QTest::newRow("comma in a description: the piece after it matches")
        << "Sun, day|1|2|3|4| 5 \r\n" << "day" << found({1, 2, 3, 4, 5});
    QTest::newRow("comma in a description: the whole never matches")
        << "Sun, day|1|2|3|4| 5 \r\n" << "Sun, day" << Found();
    // The 2 is lost together with the empty field: slot 0 stays unset, 3 lands in slot 1 and 6 in
    // slot 4.
    QTest::newRow("empty field runs into the next one")
        << "Mine||2|3|4|5| 6 \r\n" << "Mine" << found({-1, 3, 4, 5, 6});
}

void TestColorSchemeFile::lookup()
{
    QFETCH(QString, text);
    QFETCH(QString, description);
    QFETCH(Found, expected);
    QCOMPARE(ColorSchemeFile::lookup(text, description), expected);
}

void TestColorSchemeFile::lineForMine()
{
    QCOMPARE(ColorSchemeFile::lineFor("Mine", {16777215, 0, 16711680, 12583104, 255}),
             QString("Mine|16777215|0|16711680|12583104| 255 \r\n"));
}

void TestColorSchemeFile::appendKeepsEarlierLines()
{
    TestEnv env;
    // Compared before the first append, so a wrong path ends the test before anything is written.
    QCOMPARE(ColorSchemeFile::path(), env.programFolder() + "/Color.dat");
    QVERIFY(ColorSchemeFile::append("Mine", {16777215, 0, 16711680, 12583104, 255}));
    QVERIFY(ColorSchemeFile::append("Sea", {1, 2, 3, 4, 5}));
    QCOMPARE(TestEnv::readFile(ColorSchemeFile::path()),
             QByteArray("Mine|16777215|0|16711680|12583104| 255 \r\nSea|1|2|3|4| 5 \r\n"));
    QCOMPARE(ColorSchemeFile::readDescriptions(), QStringList({"Mine", "Sea"}));
    QCOMPARE(ColorSchemeFile::lookupInFile("Sea"), found({1, 2, 3, 4, 5}));
}

void TestColorSchemeFile::readOnlyFileIsLeftAlone()
{
    TestEnv env;
    const QString path = env.programFolder() + "/Color.dat";
    {
        // The inner block closes the file, which puts its bytes on disk before the permissions
        // change.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Old|1|2|3|4| 5 \r\n");
    }
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
    QVERIFY(!ColorSchemeFile::append("Mine", {1, 2, 3, 4, 5}));
    QCOMPARE(TestEnv::readFile(path), QByteArray("Old|1|2|3|4| 5 \r\n"));
    QCOMPARE(ColorSchemeFile::saveFailureText(),
             "Sorry, your color scheme could not be saved. Maybe the file '" + env.programFolder()
                 + "/color.dat' is marked read only?");
}

// A disk that fills up (a file size limit in a child process): the schemes
// saved before stay whole, and the message names the file and the cause
// rather than guessing at a read-only file.
void TestColorSchemeFile::fullDiskKeepsTheFileAndTellsWhy()
{
    TestEnv env;
    const QString path = env.programFolder() + "/Color.dat";
    const QByteArray old = QByteArray("Old|1|2|3|4| 5 \r\n").repeated(5);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(old);
    f.close();
    // The old lines take 5 * 17 = 85 bytes and the limit is 90, while the new line needs 18, so
    // the write can start but not finish. The result comes back as a bool because the block runs
    // in the child process.
    QVERIFY(RunWithFileSizeLimit(old.size() + 5, [&] {
        QString cause;
        return !ColorSchemeFile::append("Mine", {1, 2, 3, 4, 5}, &cause)
            && ColorSchemeFile::saveFailureText(cause)
            == "Sorry, your color scheme could not be saved to '" + path + "': " + FileTooLarge();
    }));
    // Read in the parent: not even the five bytes that still fitted may remain.
    QCOMPARE(TestEnv::readFile(path), old);
}

void TestColorSchemeFile::missingFileReadsAsNone()
{
    TestEnv env;
    QVERIFY(ColorSchemeFile::readDescriptions().isEmpty());
    QCOMPARE(ColorSchemeFile::lookupInFile("Mine"), Found());
}

QTEST_GUILESS_MAIN(TestColorSchemeFile)
#include "tst_colorschemefile.moc"
