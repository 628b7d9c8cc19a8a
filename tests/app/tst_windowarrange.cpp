/*
 * Checks how document windows are arranged, first as arithmetic and then in a real main window.
 * The WindowArrange functions take an area and a count or size and return rectangles or points, so
 * most tests need no window at all. The final test triggers the Window menu on three subwindows
 * and compares their geometry with what those same functions return. It therefore proves that the
 * menu is wired to the arithmetic, while the data rows prove the numbers.
 */
#include "app/frmmain.h"
#include "app/windowarrange.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegion>
#include <QTest>

using RectList = QList<QRect>;

class TestWindowArrange : public QObject
{
    Q_OBJECT
private slots:
    void tiles_data();
    void tiles();
    void tilesCoverTheAreaExactly_data();
    void tilesCoverTheAreaExactly();
    void icons();
    void cascade_data();
    void cascade();
    void keepInSight_data();
    void keepInSight();
    void nextWindow_data();
    void nextWindow();
    void menuArrangesTheDocuments();
};

void TestWindowArrange::tiles_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("count");
    QTest::addColumn<RectList>("expected");
    const QRect area(0, 0, 600, 400);
    QTest::newRow("horizontal 1") << true << 1 << RectList{area};
    QTest::newRow("horizontal 2") << true << 2 << RectList{{0, 0, 600, 200}, {0, 200, 600, 200}};
    // 400 / 3 is 133 with 1 left over. The last strip takes the remainder, 266 + 134 = 400, so no
    // gap stays at the bottom.
    QTest::newRow("horizontal 3") << true << 3
                                  << RectList{{0, 0, 600, 133}, {0, 133, 600, 133}, {0, 266, 600, 134}};
    QTest::newRow("vertical 2") << false << 2 << RectList{{0, 0, 300, 400}, {300, 0, 300, 400}};
    QTest::newRow("vertical 3") << false << 3 << RectList{{0, 0, 200, 400}, {200, 0, 200, 400}, {400, 0, 200, 400}};
    // 400 high holds five strips of 80; a sixth window opens a second column.
    QTest::newRow("horizontal 6") << true << 6
                                  << RectList{{0, 0, 300, 133}, {0, 133, 300, 133}, {0, 266, 300, 134},
                                              {300, 0, 300, 133}, {300, 133, 300, 133}, {300, 266, 300, 134}};
    // No windows give an empty list, not one rectangle for the whole area.
    QTest::newRow("none") << true << 0 << RectList{};
}

void TestWindowArrange::tiles()
{
    QFETCH(bool, horizontal);
    QFETCH(int, count);
    QFETCH(RectList, expected);
    const QRect area(0, 0, 600, 400);
    const RectList got = horizontal ? WindowArrange::TileHorizontal(area, count)
                                    : WindowArrange::TileVertical(area, count);
    QCOMPARE(got, expected);
}

void TestWindowArrange::tilesCoverTheAreaExactly_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("count");
    for (int n : {1, 2, 5, 7, 13, 40}) {
        // The text behind qPrintable lives only until the end of this statement, which is enough
        // because newRow keeps its own copy of the name.
        QTest::newRow(qPrintable(QString("horizontal %1").arg(n))) << true << n;
        QTest::newRow(qPrintable(QString("vertical %1").arg(n))) << false << n;
    }
}

void TestWindowArrange::tilesCoverTheAreaExactly()
{
    QFETCH(bool, horizontal);
    QFETCH(int, count);
    // The offset corner and the uneven sizes are deliberate: a function that forgot the area's
    // origin or dropped a rounding remainder would pass with 0, 0, 600, 400 more easily than here.
    const QRect area(10, 20, 777, 333);
    const RectList got = horizontal ? WindowArrange::TileHorizontal(area, count)
                                    : WindowArrange::TileVertical(area, count);
    QCOMPARE(got.size(), count);
    QRegion covered;
    // Three facts together prove an exact cover: each tile lies inside the area, none overlaps an
    // earlier one, and the tiles' sizes add up to the area's size.
    qint64 sum = 0;
    for (const QRect &r : got) {
        QVERIFY(area.contains(r));
        QVERIFY(!covered.intersects(r));
        covered += r;
        sum += qint64(r.width()) * r.height();
        // No window is squeezed below the smallest strip while room is left.
        QVERIFY(r.width() >= 60 && r.height() >= 60);
    }
    QCOMPARE(sum, qint64(area.width()) * area.height());
}

void TestWindowArrange::icons()
{
    const QRect area(0, 0, 500, 300);
    const QList<QPoint> at = WindowArrange::ArrangeIcons(area, QSize(160, 30), 4);
    // Icons fill rows from the bottom left. 500 / 160 gives three in a row at 300 - 30 = 270, and
    // the fourth starts the next row up, at 240.
    QCOMPARE(at, (QList<QPoint>{{0, 270}, {160, 270}, {320, 270}, {0, 240}}));
    QVERIFY(WindowArrange::ArrangeIcons(area, QSize(160, 30), 0).isEmpty());
}

void TestWindowArrange::cascade_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<RectList>("expected");
    QTest::newRow("one fills the area") << 1 << RectList{{10, 20, 600, 400}};
    // Three windows need two steps of 20, so each gives up 40 in both directions: 600 - 40 = 560
    // and 400 - 40 = 360. The last one then ends exactly at the area's edge, 50 + 560 = 610.
    QTest::newRow("three stepped") << 3 << RectList{{10, 20, 560, 360}, {30, 40, 560, 360}, {50, 60, 560, 360}};
    // 400 high: a run of eleven keeps each window at least half the area; the
    // twelfth starts again at the corner.
    RectList twelve;
    // Ten steps take 200 from each direction and leave 400 by 200. An eleventh step would leave a
    // height of 180, less than half of 400.
    for (int i = 0; i < 11; ++i)
        twelve << QRect(10 + 20 * i, 20 + 20 * i, 400, 200);
    twelve << QRect(10, 20, 400, 200);
    QTest::newRow("twelve wrap") << 12 << twelve;
    QTest::newRow("none") << 0 << RectList{};
}

void TestWindowArrange::cascade()
{
    QFETCH(int, count);
    QFETCH(RectList, expected);
    const QRect area(10, 20, 600, 400);
    const RectList got = WindowArrange::Cascade(area, count, 20);
    QCOMPARE(got, expected);
    for (const QRect &r : got)
        QVERIFY(area.contains(r));
}

void TestWindowArrange::keepInSight_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("inside stays") << QRect(100, 50, 300, 200) << QPoint(100, 50);
    // The window is moved, not resized: the furthest left edge that still fits is 600 - 300 = 300,
    // and the furthest top is 400 - 200 = 200.
    QTest::newRow("off to the right") << QRect(700, 500, 300, 200) << QPoint(300, 200);
    QTest::newRow("above and left") << QRect(-50, -80, 300, 200) << QPoint(0, 0);
    // No position fits here, since 600 - 800 is negative. The corner goes to 0, 0, so that the top
    // left of the window stays in view.
    QTest::newRow("larger than the area") << QRect(200, 100, 800, 700) << QPoint(0, 0);
}

void TestWindowArrange::keepInSight()
{
    QFETCH(QRect, window);
    QFETCH(QPoint, expected);
    QCOMPARE(WindowArrange::KeepInSight(QRect(0, 0, 600, 400), window), expected);
}

void TestWindowArrange::nextWindow_data()
{
    QTest::addColumn<int>("open");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("alone fills the area") << 0 << QRect(10, 20, 600, 400);
    // The argument counts the windows already open, so the new one takes two steps: 10 + 40 = 50
    // and 20 + 40 = 60. That equals the third rectangle of the cascade for three.
    QTest::newRow("after two, the third step") << 2 << QRect(50, 60, 560, 360);
    // A run keeps each window at least half the area: the twelfth starts again.
    QTest::newRow("after eleven, the corner again") << 11 << QRect(10, 20, 400, 200);
}

void TestWindowArrange::nextWindow()
{
    QFETCH(int, open);
    QFETCH(QRect, expected);
    const QRect area(10, 20, 600, 400);
    QCOMPARE(WindowArrange::NextWindow(area, open, 20), expected);
    // An empty area gives an empty rectangle whatever the count, so a caller can recognise that
    // there is no place to offer.
    QVERIFY(WindowArrange::NextWindow(QRect(), open, 20).isEmpty());
}

void TestWindowArrange::menuArrangesTheDocuments()
{
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    main.resize(1000, 800);
    main.show();
    QList<QMdiSubWindow *> subs;
    for (int i = 0; i < 3; ++i) {
        QMdiSubWindow *sub = main.mdiArea()->addSubWindow(new QWidget);
        sub->setWindowTitle(QString("/web/page%1.html").arg(i));
        sub->show();
        subs << sub;
    }
    // One window starts maximized because tiling has to bring it back to normal size before its
    // tile can apply.
    subs[0]->showMaximized();
    // The viewport's rectangle is what the subwindows' geometry is measured in. It is read after
    // show, when the main window has its layout.
    const QRect area = main.mdiArea()->viewport()->rect();

    main.menuItem("mnuWindowTileHorizontal")->trigger();
    // The tiles go to the windows in the order they were added, so the index of a window is also
    // the index of its tile.
    RectList expected = WindowArrange::TileHorizontal(area, 3);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!subs[i]->isMaximized());
        QCOMPARE(subs[i]->geometry(), expected[i]);
    }
    main.menuItem("mnuWindowTileVertical")->trigger();
    expected = WindowArrange::TileVertical(area, 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(subs[i]->geometry(), expected[i]);

    // Cascade after tiling: every window keeps a usable size, the active one on top.
    main.mdiArea()->setActiveSubWindow(subs[0]);
    main.menuItem("mnuWindowCascade")->trigger();
    QVERIFY(subs[1]->geometry().topLeft() != subs[0]->geometry().topLeft());
    for (QMdiSubWindow *sub : subs) {
        QVERIFY(area.contains(sub->geometry()));
        // The half-size rule of the cascade has to hold for the real windows too, although they
        // come from the narrower tiles.
        QVERIFY(sub->width() >= area.width() / 2 && sub->height() >= area.height() / 2);
    }
    // The active window is stepped last, so although it was added first it lies lower than the
    // third window and covers the others.
    QVERIFY(subs[0]->y() > subs[2]->y());
    QCOMPARE(main.mdiArea()->activeSubWindow(), subs[0]);

    // Minimized windows keep out of the tiles and go to the bottom.
    subs[2]->showMinimized();
    main.menuItem("mnuWindowTileVertical")->trigger();
    // The count is 2, not 3: the minimized window leaves no empty tile behind.
    expected = WindowArrange::TileVertical(area, 2);
    QCOMPARE(subs[0]->geometry(), expected[0]);
    QCOMPARE(subs[1]->geometry(), expected[1]);
    main.menuItem("mnuWindowArrangeIcons")->trigger();
    // A single icon takes the first place of ArrangeIcons, the bottom left corner of the area.
    QCOMPARE(subs[2]->geometry().left(), area.left());
    QCOMPARE(subs[2]->geometry().bottom(), area.bottom());
}

TARNEL_TEST_MAIN(TestWindowArrange)
#include "tst_windowarrange.moc"
