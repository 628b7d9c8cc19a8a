// The bookmark markers and the Goto number box's reading, without any window.
#include "commands/bookmarks.h"
#include "commands/gotonumber.h"

#include <QTest>

class TestBookmarks : public QObject
{
    Q_OBJECT
private slots:
    void markerForm();
    void scan_data();
    void scan();
    void find_data();
    void find();
    void number_data();
    void number();
};

namespace {
// Builds the test texts with the product's own writer, so scanning and finding are checked against
// the form that is really inserted.
QString mark(const QString &name) { return BookmarkComment(name); }
} // namespace

void TestBookmarks::markerForm()
{
    QCOMPARE(BookmarkComment("table start"), QString("<!-- Tarnel Bookmark: 'table start'--!>"));
    // The opening runs up to and includes the first apostrophe, so the name begins 23 characters
    // after the start of a marker.
    QCOMPARE(QString(Bookmarks::Opening).size(), 23);
}

void TestBookmarks::scan_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("ranPastEnd");

    // These two names sit on both sides of the length limit: 59 characters are still listed, 60
    // are not.
    const QString n59(59, 'n');
    const QString n60(60, 'm');
    const QString opening(Bookmarks::Opening);
    QTest::newRow("none") << "<p>no markers</p>" << QStringList() << false;
    QTest::newRow("in text order, CR LF")
        << "<p>\r\n" + mark("top") + "\r\n<b>x</b>" + mark("bottom") + "\r\n" << QStringList{"top", "bottom"}
        << false;
    QTest::newRow("duplicates") << mark("a") + "x" + mark("a") << QStringList{"a", "a"} << false;
    QTest::newRow("59 characters listed") << mark(n59) << QStringList{n59} << false;
    // The second marker proves that a skipped name does not end the scan.
    QTest::newRow("60 characters skipped, scan goes on")
        << mark(n60) + mark("after") << QStringList{"after"} << false;
    // The dashes keep the next marker's apostrophe out of reach. Without them it would come 12 +
    // 22 = 34 characters after the broken opening, within the limit of 59, and would be taken as
    // the end of a name.
    QTest::newRow("no closing apostrophe")
        << opening + "broken --!>\n" + QString(70, '-') + mark("next") << QStringList{"next"} << false;
    QTest::newRow("opening compared with case")
        << "<!-- tarnel bookmark: 'low'--!>" + mark("up") << QStringList{"up"} << false;
    QTest::newRow("empty name") << mark("") << QStringList{""} << false;
    // Nothing follows this opening, so the scan reports that it ran past the end but keeps the
    // name it had already found.
    QTest::newRow("opening at the very end") << mark("x") + opening << QStringList{"x"} << true;
}

void TestBookmarks::scan()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QFETCH(bool, ranPastEnd);
    const Bookmarks::ScanResult r = Bookmarks::Scan(text);
    QCOMPARE(r.names, names);
    QCOMPARE(r.ranPastEnd, ranPastEnd);
}

void TestBookmarks::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qsizetype>("at");

    // The longer name comes first on purpose: a search that accepted a mere beginning of a name
    // would stop there, at offset 2, when asked for "table".
    const QString twoTables = "ab" + mark("table start") + "\r\n" + mark("table");
    QTest::newRow("exact name, not a longer one") << twoTables << "table" << twoTables.lastIndexOf("<!--");
    // The cast is needed because Qt Test checks a value against its column's type, and a plain
    // literal is an int.
    QTest::newRow("longer name") << twoTables << "table start" << qsizetype(2);
    QTest::newRow("first of duplicates") << "x" + mark("d") + mark("d") << "d" << qsizetype(1);
    QTest::newRow("other case") << mark("Table") << "table" << qsizetype(-1);
    QTest::newRow("absent") << "<p></p>" << "table" << qsizetype(-1);
}

void TestBookmarks::find()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(qsizetype, at);
    QCOMPARE(Bookmarks::Find(text, name), at);
}

void TestBookmarks::number_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("value");

    // The kinds travel as int, which spares declaring the enum to Qt's meta-type system.
    const int num = int(GotoNumber::Kind::Number);
    const int nan = int(GotoNumber::Kind::NotANumber);
    const int big = int(GotoNumber::Kind::TooLarge);
    QTest::newRow("digits") << "12" << num << 12;
    QTest::newRow("blanks around") << " \t12  " << num << 12;
    QTest::newRow("plus") << "+3" << num << 3;
    QTest::newRow("minus") << "-4" << num << -4;
    QTest::newRow("zero") << "0" << num << 0;
    QTest::newRow("largest") << "2147483647" << num << 2147483647;
    // The LL suffix makes the negation happen in a wider type, as 2147483648 itself does not fit
    // an int.
    QTest::newRow("smallest") << "-2147483648" << num << int(-2147483648LL);
    QTest::newRow("one past largest") << "2147483648" << big << 0;
    // Far more digits than 64 bits can hold must still be reported as too large, not wrap round to
    // some valid number.
    QTest::newRow("very many digits") << "99999999999999999999999" << big << 0;
    QTest::newRow("empty") << "" << nan << 0;
    QTest::newRow("blanks only") << "   " << nan << 0;
    QTest::newRow("letters") << "abc" << nan << 0;
    QTest::newRow("digits then letters") << "12a" << nan << 0;
    QTest::newRow("fraction") << "1.5" << nan << 0;
    QTest::newRow("exponent") << "1e3" << nan << 0;
    QTest::newRow("sign alone") << "-" << nan << 0;
    QTest::newRow("blank after sign") << "- 1" << nan << 0;
    QTest::newRow("blank between digits") << "1 2" << nan << 0;
    // This is a decimal digit in Unicode, but only the digits 0 to 9 are accepted.
    QTest::newRow("other script's digits") << QString::fromUtf8("\u0663") << nan << 0;
}

void TestBookmarks::number()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, value);
    const GotoNumber n = GotoNumber::parse(text);
    QCOMPARE(int(n.kind), kind);
    // The value has a meaning only for a number, so the other rows are judged by their kind alone.
    if (n.kind == GotoNumber::Kind::Number)
        QCOMPARE(n.value, value);
}

QTEST_GUILESS_MAIN(TestBookmarks)
#include "tst_bookmarks.moc"
