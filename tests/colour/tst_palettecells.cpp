// The palette's cell table: colours, texts and places.
#include "colour/palettecells.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// rows that the slot of the same name then runs through, so a pair must keep matching names.
class TestPaletteCells : public QObject
{
    Q_OBJECT
private slots:
    void colours_data();
    void colours();
    void greysRunFromBlackToWhite();
    void everyColourCellIsDistinctAndWellFormed();
    void places_data();
    void places();
};

void TestPaletteCells::colours_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::newRow("0 black") << 0 << "#000000";
    QTest::newRow("5 blue") << 5 << "#0000FF";
    // The first 216 cells count in base six with blue as the lowest digit: 7 is 0 * 36 + 1 * 6 +
    // 1, so green and blue stand one step of 51 (hex 33) up.
    QTest::newRow("7 one step of green and blue") << 7 << "#003333";
    QTest::newRow("180 red") << 180 << "#FF0000";
    QTest::newRow("185 magenta") << 185 << "#FF00FF";
    QTest::newRow("210 yellow") << 210 << "#FFFF00";
    QTest::newRow("215 white") << 215 << "#FFFFFF";
    QTest::newRow("216 first grey") << 216 << "#000000";
    QTest::newRow("217") << 217 << "#111111";
    QTest::newRow("226") << 226 << "#AAAAAA";
    QTest::newRow("231 last grey") << 231 << "#FFFFFF";
    QTest::newRow("232 white") << 232 << "#FFFFFF";
    QTest::newRow("233 blank") << 233 << "";
    // An index past the last cell, 233, yields the same empty, uncoloured cell as the blank one.
    QTest::newRow("out of range") << 234 << "";
}

void TestPaletteCells::colours()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    const PaletteCells::Cell c = PaletteCells::at(index);
    QCOMPARE(c.text, text);
    QCOMPARE(c.coloured, !text.isEmpty());
    // The text has red in the high byte, and zero fill keeps its leading digits: cell 7 packs to
    // 0x3333 and must read #003333.
    if (c.coloured) {
        // The channels and the text name the same colour.
        QCOMPARE(QStringLiteral("#%1").arg((c.red << 16) | (c.green << 8) | c.blue, 6, 16, QLatin1Char('0')).toUpper(),
                 text);
    }
}

void TestPaletteCells::greysRunFromBlackToWhite()
{
    for (int k = 216; k < 232; ++k) {
        const PaletteCells::Cell c = PaletteCells::at(k);
        // 17 is hex 11, so a step repeats one digit: cell 226 gives 17 * 10 = 170, or AA, and cell
        // 231 lands exactly on 255.
        QCOMPARE(c.red, 17 * (k - 216));
        QCOMPARE(c.green, c.red);
        QCOMPARE(c.blue, c.red);
    }
}

void TestPaletteCells::everyColourCellIsDistinctAndWellFormed()
{
    // The set drops duplicates, so a final size of 216 proves the texts distinct. Greys stay out
    // because cells 216 and 231 repeat black and white.
    QSet<QString> web;
    for (int k = 0; k < 216; ++k) {
        const PaletteCells::Cell c = PaletteCells::at(k);
        QVERIFY(c.red % 51 == 0 && c.green % 51 == 0 && c.blue % 51 == 0);
        QVERIFY2(QRegularExpression("^#[0-9A-F]{6}$").match(c.text).hasMatch(), qPrintable(c.text));
        web.insert(c.text);
    }
    QCOMPARE(web.size(), 216);
}

void TestPaletteCells::places_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("first") << 0 << QPoint(0, 0);
    QTest::newRow("end of the first row") << 17 << QPoint(17, 0);
    QTest::newRow("start of the second row") << 18 << QPoint(0, 1);
    // A row holds 18 cells: 185 is 10 * 18 + 5, hence column 5 of row 10.
    QTest::newRow("middle") << 185 << QPoint(5, 10);
    QTest::newRow("last") << 233 << QPoint(17, 12);
}

void TestPaletteCells::places()
{
    QFETCH(int, index);
    QFETCH(QPoint, place);
    QCOMPARE(PaletteCells::place(index), place);
    QVERIFY(place.y() < PaletteCells::Rows);
}

QTEST_APPLESS_MAIN(TestPaletteCells)
#include "tst_palettecells.moc"
