/*
 * Checks the plain functions beneath the search: finding hits, turning hit positions into list
 * items and back, replacing without regard to case, and snapping a window to a screen edge. They
 * are called directly with values from data tables, with no window or document involved. Positions
 * are zero-based character offsets, and an item made from a position must give the same position
 * when read back.
 */
#include "commands/searchhits.h"

#include <QTest>

class TestSearchHits : public QObject
{
    Q_OBJECT
private slots:
    void findAllHits_data();
    void findAllHits();
    void itemPosition_data();
    void itemPosition();
    void replaceAll_data();
    void replaceAll();
    void snap_data();
    void snap();
};

using Positions = QList<qsizetype>;

void TestSearchHits::findAllHits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<Positions>("hits");
    QTest::newRow("banana") << "banana" << "a" << Positions{1, 3, 5};
    // The search resumes one character after the start of a hit, so hits may overlap: "aa" is
    // found at 0 and at 1.
    QTest::newRow("overlapping") << "aaa" << "aa" << Positions{0, 1};
    QTest::newRow("case ignored") << "Ab ab AB" << "aB" << Positions{0, 3, 6};
    // Both characters of a line break count: a is 0, the break 1 and 2, b 3, the next break 4 and
    // 5, and the last a 6.
    QTest::newRow("crlf counts two") << "a\r\nb\r\na" << "a" << Positions{0, 6};
    QTest::newRow("not there") << "abc" << "x" << Positions{};
    QTest::newRow("empty finds nothing") << "abc" << "" << Positions{};
    QTest::newRow("longer than text") << "ab" << "abc" << Positions{};
}

void TestSearchHits::findAllHits()
{
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(Positions, hits);
    QCOMPARE(FindAllHits(text, what), hits);
}

void TestSearchHits::itemPosition_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<qsizetype>("position"); // -1: none
    QTest::newRow("first") << HitItemText(0) << qsizetype(0);
    QTest::newRow("large") << HitItemText(8417971) << qsizetype(8417971);
    QTest::newRow("not a number") << "Char: x" << qsizetype(-1);
    QTest::newRow("negative") << "Char: -4" << qsizetype(-1);
    QTest::newRow("empty") << "" << qsizetype(-1);
}

void TestSearchHits::itemPosition()
{
    QFETCH(QString, item);
    QFETCH(qsizetype, position);
    // Folds "no position" into -1, which cannot be mistaken for a real result because negative
    // items are refused too.
    QCOMPARE(HitItemPosition(item).value_or(-1), position);
    QCOMPARE(HitItemTexts({1, 30}), QStringList({"Char: 1", "Char: 30"}));
}

void TestSearchHits::replaceAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("result");
    QTest::newRow("case ignored") << "Aaa" << "a" << "b" << "bbb";
    // Replacing goes on after the whole hit, unlike FindAllHits: the first two letters become x
    // and the single a left over is no hit.
    QTest::newRow("left to right, no overlap") << "aaa" << "aa" << "x" << "xa";
    // The inserted "bb" contains the search text, so searching it again would never end.
    QTest::newRow("inserted text not searched") << "abc" << "b" << "bb" << "abbc";
    QTest::newRow("replaced by nothing") << "a<b>a" << "A" << "" << "<b>";
    QTest::newRow("empty search changes nothing") << "abc" << "" << "x" << "abc";
}

void TestSearchHits::replaceAll()
{
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(QString, with);
    QFETCH(QString, result);
    QCOMPARE(ReplaceAllIgnoringCase(text, what, with), result);
}

void TestSearchHits::snap_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("screenStart");
    QTest::addColumn<double>("expected");
    // A 2445-twip window on a 12000-twip screen.
    QTest::newRow("near the left edge") << 150.0 << 0.0 << 0.0;
    QTest::newRow("off the left edge") << -300.0 << 0.0 << 0.0;
    // The band excludes its limit: 150 from the edge snaps, exactly 200 does not.
    QTest::newRow("just outside the band") << 200.0 << 0.0 << 200.0;
    QTest::newRow("middle") << 5000.0 << 0.0 << 5000.0;
    // The window's right side is what snaps: 9455 moves to 9555, where the window ends at 12000.
    QTest::newRow("100 before the right edge") << 12000.0 - 2445 - 100 << 0.0 << 12000.0 - 2445;
    QTest::newRow("exactly 200 before the right edge") << 12000.0 - 2445 - 200 << 0.0 << 12000.0 - 2445 - 200;
    // Distances are measured from the start of the given screen, so 12100 is 100 from an edge at
    // 12000.
    QTest::newRow("second screen, near its left") << 12100.0 << 12000.0 << 12000.0;
}

void TestSearchHits::snap()
{
    QFETCH(double, position);
    QFETCH(double, screenStart);
    QFETCH(double, expected);
    QCOMPARE(SnapToScreenEdge(position, 2445, screenStart, 12000), expected);
}

QTEST_APPLESS_MAIN(TestSearchHits)
#include "tst_searchhits.moc"
