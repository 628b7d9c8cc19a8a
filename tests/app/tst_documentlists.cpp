/*
 * Checks how open windows become rows of file names, and how the main window keeps its tabs, lists
 * and menus in step with them. Names may repeat, so a row is tied to its window by position and
 * not by caption. The first tests call the plain functions with made-up captions; the others build
 * a main window, add bare widgets as documents and look at the active window after clicks and
 * commands. Enabling and disabling the menus goes through a timer, so those checks wait for it.
 */
#include "app/documentlists.h"
#include "app/frmmain.h"
#include "platform/intervaltimer.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QMenu>
#include <QTest>
#include <QToolBar>

class TestDocumentLists : public QObject
{
    Q_OBJECT
private slots:
    void fileName_data();
    void fileName();
    void rowsFollowWindowsNotCaptions();
    void tabsReachTheirOwnWindow();
    void activeDocumentsListReachesItsWindow();
    void noDocumentStateAndBack();
    void activeDocumentsListCommand();

private:
    static QMdiSubWindow *addDocument(frmMain &main, const QString &caption);
};

// Wraps a bare widget in a subwindow, since the lists need no more of a document than its caption.
// The caption is set before the window is added, and the window is activated explicitly, so the
// one added last is the active one. The MDI area owns the result; a test may delete it to close
// the document.
QMdiSubWindow *TestDocumentLists::addDocument(frmMain &main, const QString &caption)
{
    auto *w = new QWidget;
    w->setWindowTitle(caption);
    QMdiSubWindow *sub = main.mdiArea()->addSubWindow(w);
    sub->show();
    main.mdiArea()->setActiveSubWindow(sub);
    return sub;
}

void TestDocumentLists::fileName_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::newRow("path") << "/home/me/web/index.html" << "index.html";
    QTest::newRow("untitled") << "/home/me/.local/share/tarnel/Temp/Document3.html" << "Document3.html";
    // A backslash divides folders on every platform, so a Windows path is cut as well.
    QTest::newRow("backslash") << "C:\\web\\page.htm" << "page.htm";
    QTest::newRow("no separator") << "Results" << "Results";
    // A separator at the very end is not a place to cut, as that would leave an empty name; the
    // cut falls at the one before it.
    QTest::newRow("trailing separator") << "/home/me/web/" << "web/";
    QTest::newRow("root file") << "/a.htm" << "a.htm";
}

void TestDocumentLists::fileName()
{
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QCOMPARE(DocumentFileName(caption), name);
}

void TestDocumentLists::rowsFollowWindowsNotCaptions()
{
    // The empty caption and the one equal to the program's name get no row. Windows 0, 3 and 4
    // remain as rows 0, 1 and 2, so active window 3 must come out as selected row 1.
    const QStringList captions = {"/a/index.html", "", "Tarnel", "/b/index.html", "/c/x.htm"};
    DocumentLists l = BuildDocumentLists(captions, 3, "Tarnel");
    QCOMPARE(l.rows.size(), 3);
    QCOMPARE(l.rows[0].name, QString("index.html"));
    QCOMPARE(l.rows[1].name, QString("index.html"));
    QCOMPARE(l.rows[0].window, 0);
    QCOMPARE(l.rows[1].window, 3);
    QCOMPARE(l.rows[2].window, 4);
    // The second of the two same names is the active one, not the first.
    QCOMPARE(l.selected, 1);
    // Window 1 is active but has the empty caption, so there is no row to select and the result is
    // -1.
    QCOMPARE(BuildDocumentLists(captions, 1, "Tarnel").selected, -1);
    QCOMPARE(BuildDocumentLists({}, -1, "Tarnel").rows.size(), 0);
}

void TestDocumentLists::tabsReachTheirOwnWindow()
{
    // The environment and the prompts are declared before the main window because locals are
    // destroyed in reverse order: both are still there while the window is taken down.
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    main.show();
    QMdiSubWindow *a = addDocument(main, "/one/index.html");
    QMdiSubWindow *b = addDocument(main, "/two/index.html");
    QMdiSubWindow *c = addDocument(main, "/two/other.htm");
    QCOMPARE(main.TabStrip1->count(), 3);
    QCOMPARE(main.TabStrip1->tabText(0), QString("index.html"));
    QCOMPARE(main.TabStrip1->tabText(1), QString("index.html"));
    QCOMPARE(main.TabStrip1->currentIndex(), 2);
    QCOMPARE(main.List9->count(), 3);
    QCOMPARE(main.List9->currentRow(), 2);
    QCOMPARE(main.List6->item(2)->text(), QString("2"));

    // The second tab of two with the same name reaches the second window.
    emit main.TabStrip1->tabBarClicked(1);
    QCOMPARE(main.mdiArea()->currentSubWindow(), b);
    // Emitting the signal does not move the tab bar's own selection as a real click would, so the
    // new index shows that the strip follows the active window.
    QCOMPARE(main.TabStrip1->currentIndex(), 1);
    QCOMPARE(main.List9->currentRow(), 1);
    emit main.TabStrip1->tabBarClicked(0);
    QCOMPARE(main.mdiArea()->currentSubWindow(), a);
    // A click on the tab already selected focuses its window again.
    main.mdiArea()->setActiveSubWindow(c);
    emit main.TabStrip1->tabBarClicked(2);
    QCOMPARE(main.mdiArea()->currentSubWindow(), c);
    // The right button picks no tab: it only pops up the File menu.
    const QPoint onFirst = main.TabStrip1->tabRect(0).center();
    QTest::mousePress(main.TabStrip1, Qt::RightButton, {}, onFirst);
    QTest::mouseRelease(main.TabStrip1, Qt::RightButton, {}, onFirst);
    QCOMPARE(main.mdiArea()->currentSubWindow(), c);
    QCOMPARE(main.TabStrip1->currentIndex(), 2);
    QTRY_VERIFY(main.menu("mnuFile")->isVisible());
    // Closed before the next click, as an open popup takes mouse input for itself.
    main.menu("mnuFile")->hide();
    // A real left click at the same spot that the right button left without effect, so the
    // difference lies in the button alone.
    QTest::mouseClick(main.TabStrip1, Qt::LeftButton, {}, onFirst);
    QCOMPARE(main.mdiArea()->currentSubWindow(), a);

    // A new caption (a save under a name) shows in its tab.
    b->widget()->setWindowTitle("/three/renamed.html");
    // Read with no wait in between, so the tab must be updated as the title changes, even though
    // this window is not the active one.
    QCOMPARE(main.TabStrip1->tabText(1), QString("renamed.html"));
}

void TestDocumentLists::activeDocumentsListReachesItsWindow()
{
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    main.show();
    addDocument(main, "/one/index.html");
    QMdiSubWindow *b = addDocument(main, "/two/index.html");
    addDocument(main, "/three/x.html");
    main.List9_Click(1);
    QCOMPARE(main.mdiArea()->currentSubWindow(), b);
    QCOMPARE(main.TabStrip1->currentIndex(), 1);
    // Rows beyond the list change nothing.
    main.List9_Click(7);
    // Row 7 is past the three rows, and -1 is what a list widget reports when it has no current
    // row.
    main.List9_Click(-1);
    QCOMPARE(main.mdiArea()->currentSubWindow(), b);
}

void TestDocumentLists::noDocumentStateAndBack()
{
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    main.show();
    const QStringList documentMenus = {"mnuEdit", "mnuView", "mnuInsert", "mnuWindow", "mnuViewInBrowser",
                                       "mnuSplit", "mnuASP", "mnuMacro"};
    QMdiSubWindow *sub = addDocument(main, "/web/page.html");
    // Shown by hand so that finding it hidden after the last document closes proves that the
    // refresh hid it.
    main.Picture1->show();
    main.Timer3->setInterval(300);
    // The timer stops by itself after the refresh, so its being inactive tells that the menus are
    // now up to date.
    QTRY_VERIFY(!main.Timer3->isActive());
    QVERIFY(main.NoWindows->isHidden());
    for (const QString &m : documentMenus)
        QVERIFY2(main.menuItem(m)->isEnabled(), qPrintable(m));
    QVERIFY(!main.Picture1->isHidden());

    // The last document closes; the refresh comes 300 ms later.
    delete sub;
    main.Timer3->setInterval(300);
    // No events have been handled since the interval was set, so the timer cannot have fired and
    // the old state must still stand.
    QVERIFY(main.NoWindows->isHidden());
    QTRY_VERIFY(!main.NoWindows->isHidden());
    // An interval of 0 is the timer's off state: the refresh happens once and does not repeat.
    QCOMPARE(main.Timer3->Interval(), 0);
    QCOMPARE(main.TabStrip1->count(), 0);
    QCOMPARE(main.List9->count(), 0);
    for (const QString &m : documentMenus)
        QVERIFY2(!main.menuItem(m)->isEnabled(), qPrintable(m));
    QVERIFY(!main.menuItem("mnuPasteHTML")->isEnabled());
    QVERIFY(!main.menuItem("mnuFileSave")->isEnabled());
    QVERIFY(main.Picture1->isHidden());
    QVERIFY(main.Picture2->isHidden());
    QVERIFY(main.Picture3->isHidden());
    // Items that need no document stay as they were; Tidy Tools opens its
    // script editor without a document.
    QVERIFY(main.menuItem("mnuFileExit")->isEnabled());
    QVERIFY(main.menuItem("mnuTidy")->isEnabled());
    QVERIFY(main.menuItem("mnuTidyTools")->isEnabled());
    // The shortcut of an item in a switched-off menu does nothing (F2, View > Toolbox).
    QVERIFY(!main.Toolbox->isHidden());
    // The toolbox was seen to be showing just before, so a command that ran in spite of its
    // disabled menu would be noticed.
    main.menuItem("mnuToolboxs")->trigger();
    QVERIFY(!main.Toolbox->isHidden());

    // And back: a document opens.
    addDocument(main, "/web/other.html");
    main.Timer3->setInterval(300);
    // Waits for the refresh, which has to undo what closing the last document did, before the
    // menus are checked.
    QTRY_VERIFY(main.NoWindows->isHidden());
    for (const QString &m : documentMenus)
        QVERIFY2(main.menuItem(m)->isEnabled(), qPrintable(m));
    // An item without a command stays off even in the document state.
    QCOMPARE(main.menuItem("mnuCheckLinks")->isEnabled(), main.hasCommand("mnuCheckLinks"));
}

void TestDocumentLists::activeDocumentsListCommand()
{
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    main.show();
    main.Toolbox->hide();
    // The check mark is cleared along with the hidden toolbox, so that finding both on again is
    // the work of the command triggered next.
    main.menuItem("mnuToolboxs")->setChecked(false);
    main.menuItem("mnuActiveDocumentsList")->trigger();
    QVERIFY(!main.Toolbox->isHidden());
    QVERIFY(main.menuItem("mnuToolboxs")->isChecked());
    QVERIFY(!main.layers["ADocuments"]->isHidden());
    QCOMPARE(main.Label1->text(), QString("Active Documents"));
    QCOMPARE(main.Shape1->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Highlight));
    // The caption is highlighted for 700 ms. The timer then sets its interval to 0 and the
    // ordinary button colour returns, which the lines below wait for and check.
    QCOMPARE(main.Blink->Interval(), 700);
    QTRY_COMPARE(main.Blink->Interval(), 0);
    QCOMPARE(main.Shape1->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    QCOMPARE(main.List2->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));

    // Brings another layer to the front first, so that the second command has something to change:
    // it must show the documents layer and hide this one.
    main.menuItem("mnuToolBoxNewDocument")->trigger();
    main.menuItem("mnuActiveDoc")->trigger();
    QVERIFY(!main.layers["ADocuments"]->isHidden());
    QVERIFY(main.layers["NewDocument"]->isHidden());
    QCOMPARE(main.Label1->text(), QString("Active Documents"));
}

TARNEL_TEST_MAIN(TestDocumentLists)
#include "tst_documentlists.moc"
