// The known browsers: names by program-file ending, the finders' files and texts, and where Search all puts each find.
#include "options/browserfinders.h"

#include <QTest>

// Checks the known browsers' names, the finders' texts and the order and placing of Search all,
// with no dialog involved. Each slot ending in _data fills a table, and QTest runs the slot of the
// same name once per row, fetching the columns by name, so the column names and types must agree
// in both. The last test has no table and reads the list of steps directly. No state passes
// between the tests.
class TestBrowserFinders : public QObject
{
    Q_OBJECT
private slots:
    void knownName_data();
    void knownName();
    void finders_data();
    void finders();
    void searchAllSlot_data();
    void searchAllSlot();
    void searchAllOrder();
};

void TestBrowserFinders::knownName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("capitals") << "C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE" << "Internet Explorer";
    QTest::newRow("netscape 6") << "/opt/ns/netscp6.exe" << "Netscape 6";
    QTest::newRow("netscape") << "/opt/ns/Netscape.exe" << "Netscape";
    // The ending is looked for at the end of the whole path, not in a file name cut out at a
    // separator, so myopera.exe counts as Opera. The row with opera.sh holds the name but does not
    // end in it, and gives an empty name.
    QTest::newRow("no separator before the ending") << "/home/me/myopera.exe" << "Opera";
    QTest::newRow("without .exe") << "/usr/bin/opera" << "Opera";
    QTest::newRow("aol") << "D:\\AOL\\aol.exe" << "AOL";
    QTest::newRow("ie without .exe") << "/usr/local/bin/iexplore" << "Internet Explorer";
    QTest::newRow("other program") << "/usr/bin/firefox" << "";
    QTest::newRow("other ending") << "/usr/bin/opera.sh" << "";
    QTest::newRow("empty") << "" << "";
}

void TestBrowserFinders::knownName()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(KnownBrowserName(path), name);
}

void TestBrowserFinders::finders_data()
{
    // The browser travels as a plain int and finders() casts it back, so the column needs no meta
    // type for the enumeration.
    QTest::addColumn<int>("browser");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("notFound");
    QTest::newRow("Iexpl") << int(KnownBrowser::InternetExplorer) << QStringList{"iexplore.exe", "iexplore"}
                           << "Internet Explorer" << "Can't find path to Internet Explorer";
    QTest::newRow("Opera") << int(KnownBrowser::Opera) << QStringList{"opera.exe", "opera"} << "Opera"
                           << "Can't find path to Opera";
    QTest::newRow("Mosaic") << int(KnownBrowser::Mosaic) << QStringList{"mosaic.exe", "mosaic"} << "Mosaic"
                            << "Can't find path to Mosaic";
    // The message names "Netscape", not "Netscape 6".
    QTest::newRow("NTscp") << int(KnownBrowser::Netscape6) << QStringList{"netscp6.exe", "netscp6"}
                           << "Netscape 6" << "Can't find path to Netscape";
}

void TestBrowserFinders::finders()
{
    QFETCH(int, browser);
    QFETCH(QStringList, files);
    QFETCH(QString, name);
    QFETCH(QString, notFound);
    const BrowserFinder &f = FinderFor(KnownBrowser(browser));
    QCOMPARE(FinderFileNames(f), files);
    QCOMPARE(f.name, name);
    QCOMPARE(f.notFound, notFound);
    // Only the two ends of the prompt are compared, each with the browser's name put in; the words
    // between them can change without failing here.
    QVERIFY(f.prompt.startsWith("Tarnel need to know which drive " + name + " lies on"));
    QVERIFY(f.prompt.endsWith("If you don't have " + name + ", simply press 'Cancel'."));
}

void TestBrowserFinders::searchAllSlot_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<int>("slot");
    const QStringList none{"", "", "", ""};
    // Slots count from 0 here, while the row names count from 1. The rows fit one rule: a step
    // takes the first empty slot up to its own number, or its own slot when none is empty. Step 2
    // with only "/ie" stored gives 1; step 3 with all four filled gives 3 and overwrites "/x".
    QTest::newRow("first always slot 1") << 0 << QStringList{"/a", "/b", "/c", "/d"} << 0;
    QTest::newRow("second into empty slot 1") << 1 << none << 0;
    QTest::newRow("second after a find") << 1 << QStringList{"/ie", "", "", ""} << 1;
    QTest::newRow("third into slot 2") << 2 << QStringList{"/ie", "", "", ""} << 1;
    QTest::newRow("third into slot 3") << 2 << QStringList{"/ie", "/ns", "", ""} << 2;
    QTest::newRow("fourth into slot 1") << 3 << QStringList{"", "/ns", "/op", ""} << 0;
    QTest::newRow("fourth into slot 4") << 3 << QStringList{"/ie", "/ns", "/op", ""} << 3;
    QTest::newRow("fourth overwrites slot 4") << 3 << QStringList{"/ie", "/ns", "/op", "/x"} << 3;
}

void TestBrowserFinders::searchAllSlot()
{
    QFETCH(int, step);
    QFETCH(QStringList, paths);
    QFETCH(int, slot);
    QCOMPARE(SearchAllSlot(step, paths), slot);
}

void TestBrowserFinders::searchAllOrder()
{
    const QList<SearchAllStep> &steps = SearchAllSteps();
    QCOMPARE(steps.size(), 4);
    QCOMPARE(int(steps[0].browser), int(KnownBrowser::InternetExplorer));
    QCOMPARE(steps[0].status, QString("Searching for Internet Explorer..."));
    QCOMPARE(int(steps[1].browser), int(KnownBrowser::Netscape6));
    // The status is a text of its own, not built from the finder's name: Netscape6 is announced as
    // "Netscape", and the step for Mosaic as "other browsers".
    QCOMPARE(steps[1].status, QString("Searching for Netscape..."));
    QCOMPARE(int(steps[2].browser), int(KnownBrowser::Opera));
    QCOMPARE(steps[2].status, QString("Searching for Opera..."));
    QCOMPARE(int(steps[3].browser), int(KnownBrowser::Mosaic));
    QCOMPARE(steps[3].status, QString("Searching for other browsers..."));
}

// This main makes a QCoreApplication only, so the test runs without a display; a test here that
// needs widgets would need another main.
QTEST_GUILESS_MAIN(TestBrowserFinders)
#include "tst_browserfinders.moc"
