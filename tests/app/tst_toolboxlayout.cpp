/*
 * Checks the toolbox panel's geometry as plain numbers. Apart from the minimized case, the tests
 * set a starting width, call resize or gripDrag with the main window's width, and read back the
 * new width or a rectangle by control name. The width has to be set before the call, because the
 * call limits it in place.
 */
#include "app/toolboxlayout.h"
#include "support/testenv.h"

#include <QApplication>
#include <QTest>

class TestToolboxLayout : public QObject
{
    Q_OBJECT
private slots:
    void designedPanelAfterLayoutAndDeferredPass();
    void minimizedChangesNothing();
    void widthLimits_data();
    void widthLimits();
    void gripDrag_data();
    void gripDrag();
};

void TestToolboxLayout::designedPanelAfterLayoutAndDeferredPass()
{
    ToolboxLayout g;
    g.width = 2430;
    g.height = 5625;
    // The rectangles are compared only after a second identical pass, so the numbers below are
    // those of the settled layout. List4, for one, is then 300 narrower than the panel: 2430 - 300
    // = 2130.
    g.resize(9000, false);
    g.resize(9000, false); // the deferred second pass

    QCOMPARE(g.rect("List4").size(), QSizeF(2130, 3965));
    QCOMPARE(g.rect("Text1").width(), 2090.0);
    QCOMPARE(g.rect("Command4").left(), 1835.0);
    QCOMPARE(g.rect("List8").height(), 2480.0);
    QCOMPARE(g.rect("Cont").top(), 2840.0);
    QCOMPARE(g.rect("List7").height(), 4110.0);
    QCOMPARE(g.rect("Button1(4)").top(), 4570.0);
    QCOMPARE(g.rect("Button1(4)").left(), 147.5);
    QCOMPARE(g.rect("Board").size(), QSizeF(2230, 5245));
    QCOMPARE(g.rect("List5").height(), 4045.0);
    QCOMPARE(g.rect("Command3").top(), 4505.0);
    QCOMPARE(g.rect("Image1").left(), 2080.0);
    QCOMPARE(g.rect("Image2").left(), 2280.0);
    QCOMPARE(g.rect("Label1").width(), 2050.0);
    for (const auto &line : g.lines())
        QCOMPARE(line.x2, 2030.0);
}

void TestToolboxLayout::minimizedChangesNothing()
{
    ToolboxLayout g;
    const QRectF before = g.rect("List4");
    // With the minimized flag set, resize returns false and List4 keeps its rectangle.
    QVERIFY(!g.resize(9000, true));
    QCOMPARE(g.rect("List4"), before);
}

void TestToolboxLayout::widthLimits_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("mainWidth");
    QTest::addColumn<double>("expected");
    QTest::newRow("inside limits") << 2430.0 << 9000.0 << 2430.0;
    QTest::newRow("too narrow raised to 380") << 200.0 << 9000.0 << 380.0;
    QTest::newRow("half the window") << 6000.0 << 8000.0 << 4000.0;
    // Where the two limits conflict the upper one wins: half of 600 is 300, although the lower
    // limit is 380.
    QTest::newRow("narrow window ends below 380") << 200.0 << 600.0 << 300.0;
}

void TestToolboxLayout::widthLimits()
{
    QFETCH(double, width);
    QFETCH(double, mainWidth);
    QFETCH(double, expected);
    ToolboxLayout g;
    g.width = width;
    g.height = 5625;
    g.resize(mainWidth, false);
    QCOMPARE(g.width, expected);
}

void TestToolboxLayout::gripDrag_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    // A negative x widens the panel. Here 2430 + 5000 = 7430 is cut to half of 8000; in the next
    // row 2430 - 2000 = 430 is raised to 1680, a higher floor than the 380 of resize.
    QTest::newRow("far left stops at half") << -5000.0 << 4000.0;
    QTest::newRow("far right stops at 1680") << 2000.0 << 1680.0;
    QTest::newRow("ordinary") << -300.0 << 2730.0;
}

void TestToolboxLayout::gripDrag()
{
    QFETCH(double, x);
    QFETCH(double, expected);
    ToolboxLayout g;
    g.width = 2430;
    g.gripDrag(x, 8000);
    QCOMPARE(g.width, expected);
}

TARNEL_TEST_MAIN(TestToolboxLayout)
#include "tst_toolboxlayout.moc"
