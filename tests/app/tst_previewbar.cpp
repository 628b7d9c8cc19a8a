/*
 * Checks the resolution combo and the address combo of the main window's preview bar.
 * ParseResolution is first fed plain texts from a table. Then a real frmMain is driven through
 * Combo1, and the result is read off the QMdiSubWindow objects in its document area. The window
 * tests build TestEnv, ScriptedPrompts and frmMain in that order, so the main window is destroyed
 * before the helpers it runs under. Subwindows hold a bare QWidget titled with a file path, so no
 * real document is needed.
 */
#include "app/frmmain.h"
#include "app/previewbar.h"
#include "support/childproperty.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolBar>

// Qt Test runs each private slot as a test; a slot whose name ends in _data is not a test but
// fills the table for its namesake.
class TestPreviewBar : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void barIsBuiltAsDesigned();
    void resolutionSizesTheActiveWindow_data();
    void resolutionSizesTheActiveWindow();
    void fitScreenMaximisesAgain();
    void resolutionKeepsTheWindowInSightAndTheOthersAsTheyWere();
    void nothingHappensWithoutDocument();
};

void TestPreviewBar::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fit");
    QTest::addColumn<bool>("normal");
    QTest::addColumn<int>("width");  // -1: none
    QTest::addColumn<int>("height"); // -1: none
    QTest::newRow("fit") << "Fit Screen" << true << false << -1 << -1;
    QTest::newRow("800x600") << "800x600" << false << true << 800 << 600;
    QTest::newRow("capital X") << "800X600" << false << true << 800 << 600;
    QTest::newRow("smallest") << "544x378" << false << true << 544 << 378;
    QTest::newRow("blanks") << " 1024 x 768 " << false << true << 1024 << 768;
    // Without an x the text is no size request at all, so normal stays false as well.
    QTest::newRow("no x") << "800 by 600" << false << false << -1 << -1;
    QTest::newRow("empty") << "" << false << false << -1 << -1;
    QTest::newRow("fit lower case") << "fit screen" << false << false << -1 << -1;
    // The x alone makes it a size request; the part that is no number is simply left unset.
    QTest::newRow("width not a number") << "abcx600" << false << true << -1 << -1;
    QTest::newRow("height not a number") << "800xabc" << false << true << 800 << -1;
    QTest::newRow("empty width") << "x600" << false << true << -1 << -1;
    QTest::newRow("empty height") << "800x" << false << true << 800 << -1;
    // The split is at the first x: "800" is the width, and the rest, "600x2", is no number, so the
    // height stays unset.
    QTest::newRow("first x counts") << "800x600x2" << false << true << 800 << -1;
    // A width that is refused also drops the height, though 600 on its own would be good.
    QTest::newRow("negative") << "-800x600" << false << true << -1 << -1;
}

void TestPreviewBar::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, fit);
    QFETCH(bool, normal);
    QFETCH(int, width);
    QFETCH(int, height);
    const ResolutionRequest r = ParseResolution(text);
    QCOMPARE(r.fitScreen, fit);
    QCOMPARE(r.normal, normal);
    // An unset optional becomes -1 here, which is how the table writes "none".
    QCOMPARE(r.width.value_or(-1), width);
    QCOMPARE(r.height.value_or(-1), height);
}

void TestPreviewBar::barIsBuiltAsDesigned()
{
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    QCOMPARE(ChildProperty(&main, "Label19"), QString("Screen Resolution"));
    auto *combo1 = main.findChild<QComboBox *>("Combo1");
    QVERIFY(combo1);
    QCOMPARE(combo1->currentText(), QString("Fit Screen"));
    QCOMPARE(combo1->count(), 9);
    QCOMPARE(combo1->itemText(8), QString("1280x1024"));
    QCOMPARE(ChildProperty(&main, "Combo2", "toolTip"), QString("Address Field"));
    QVERIFY(main.findChild<QToolBar *>("Toolbar3"));
    // The braced list needs one element type, so each pointer is cast to QWidget first.
    for (QWidget *w : {static_cast<QWidget *>(combo1), static_cast<QWidget *>(main.Combo2),
                       static_cast<QWidget *>(main.Toolbar3), static_cast<QWidget *>(main.Label19)})
        QCOMPARE(w->parentWidget(), static_cast<QWidget *>(main.Picture3));
}

void TestPreviewBar::resolutionSizesTheActiveWindow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<int>("width");  // -1: unchanged
    QTest::addColumn<int>("height"); // -1: unchanged; else plus the design toolbar
    QTest::newRow("800x600") << "800x600" << false << 800 << 600;
    QTest::newRow("capital X") << "640X480" << false << 640 << 480;
    QTest::newRow("no x") << "large" << true << -1 << -1;
    // The x takes the window out of its maximized state, but the bad width leaves both measures at
    // the earlier 321 by 234.
    QTest::newRow("bad width") << "widex600" << false << -1 << -1;
    QTest::newRow("bad height") << "700xhigh" << false << 700 << -1;
}

void TestPreviewBar::resolutionSizesTheActiveWindow()
{
    QFETCH(QString, text);
    QFETCH(bool, maximized);
    QFETCH(int, width);
    QFETCH(int, height);
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    main.resize(1600, 1200);
    main.show();
    QMdiSubWindow *sub = main.mdiArea()->addSubWindow(new QWidget);
    sub->setWindowTitle("/tmp/page.html");
    sub->show();
    // This normal size matches no row of the table, so a window that kept it can be told from one
    // that was sized. It must be set and read before showMaximized, which replaces the current
    // size.
    sub->resize(321, 234);
    const QSize before = sub->size();
    sub->showMaximized();
    main.mdiArea()->setActiveSubWindow(sub);
    main.Combo1->setEditText(text);
    // The handler is called directly, so the rows do not depend on which combo signal leads to it.
    main.Combo1_Change();
    QCOMPARE(sub->isMaximized(), maximized);
    // A window that stays maximized fills the area, so there is no requested size to compare.
    if (maximized)
        return;
    QCOMPARE(sub->width(), width < 0 ? before.width() : width);
    // The requested height is meant for the page, and the design toolbar comes on top: with a size
    // hint of 30, "800x600" gives a subwindow 630 high.
    const int toolbar = main.Toolbar1->sizeHint().height();
    QCOMPARE(sub->height(), height < 0 ? before.height() : height + toolbar);
}

void TestPreviewBar::fitScreenMaximisesAgain()
{
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    main.show();
    QMdiSubWindow *sub = main.mdiArea()->addSubWindow(new QWidget);
    sub->setWindowTitle("/tmp/page.html");
    sub->show();
    main.mdiArea()->setActiveSubWindow(sub);
    // No handler is called here: the change of index itself has to reach the sizing code through
    // the combo's signal.
    main.Combo1->setCurrentIndex(3);
    QVERIFY(!sub->isMaximized());
    QCOMPARE(sub->width(), 800);
    main.Combo1->setCurrentIndex(0);
    QVERIFY(sub->isMaximized());
}

void TestPreviewBar::resolutionKeepsTheWindowInSightAndTheOthersAsTheyWere()
{
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    main.resize(1400, 1000);
    main.show();
    QList<QMdiSubWindow *> subs;
    for (int i = 0; i < 3; ++i) {
        QMdiSubWindow *sub = main.mdiArea()->addSubWindow(new QWidget);
        sub->setWindowTitle(QString("/tmp/page%1.html").arg(i));
        sub->show();
        subs << sub;
    }
    // The active window was last shown far to the right before it was maximized.
    subs[2]->setGeometry(700, 500, 300, 200);
    for (QMdiSubWindow *sub : subs)
        sub->showMaximized();
    main.mdiArea()->setActiveSubWindow(subs[2]);
    QVERIFY(subs[2]->isMaximized());
    // Read after the activation, so that what the activation does to the other windows is not
    // taken for an effect of the combo.
    const QRect first = subs[0]->geometry();
    const QRect second = subs[1]->geometry();
    const bool firstMaximized = subs[0]->isMaximized();

    // The normal place starts at x 700, so a width of 800 would end at 1500, past the 1400 of the
    // main window. Sizing alone is not enough; the window has to move too.
    main.Combo1->setCurrentIndex(3); // 800x600
    QMdiSubWindow *sized = subs[2];
    QVERIFY(!sized->isMaximized());
    QCOMPARE(sized->width(), 800);
    // The whole window shows inside the document area, its top-left corner first.
    const QRect area = main.mdiArea()->viewport()->rect();
    // A window too large for the area cannot be contained in it, so having its corner at the
    // area's corner passes as well. Both rectangles are in viewport coordinates.
    QVERIFY2(area.contains(sized->geometry()) || sized->geometry().topLeft() == area.topLeft(),
             qPrintable(QString("%1,%2 in %3x%4").arg(sized->x()).arg(sized->y()).arg(area.width()).arg(area.height())));
    QVERIFY(sized->x() >= 0 && sized->y() >= 0);
    // The other documents keep their own state and size.
    QCOMPARE(subs[0]->geometry(), first);
    QCOMPARE(subs[1]->geometry(), second);
    QCOMPARE(subs[0]->isMaximized(), firstMaximized);
}

void TestPreviewBar::nothingHappensWithoutDocument()
{
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    main.Combo1->setEditText("800x600");
    main.Combo1_Change();
    main.Combo2->setEditText("http://example.org/");
    main.Combo2_KeyDown(13);
    main.Combo2_LostFocus();
    main.Toolbar3_ButtonClick(2);
    // The main window is not shown in this test, so isVisible would be false either way; isHidden
    // tells whether the combo itself was hidden.
    QVERIFY(!main.Combo2->isHidden());
    main.Toolbar3_ButtonClick(1);
    QVERIFY(main.Combo2->isHidden());
    QVERIFY(prompts.asked().isEmpty());
}

// The class with Q_OBJECT is defined in a source file, so moc's output has to be included after
// it.
TARNEL_TEST_MAIN(TestPreviewBar)
#include "tst_previewbar.moc"
