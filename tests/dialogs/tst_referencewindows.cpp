// The ASP and ADO reference windows: their trees, the click rule, one window per command, and the writes into documents.
#include "dialogs/elements/frmcomment.h"
#include "dialogs/page/form31.h"
#include "dialogs/page/form32.h"
#include "document/designview.h"
#include "document/tst_frmdocument_fixture.h"
#include "platform/units.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

// Drives the two reference tree windows, Form31 and Form32, against a real main window and
// documents that DocumentFixture supplies. The functions ending in _data fill tables whose rows
// run the test of the same name once per row. Some tests build a window through make and call its
// click handler directly; others go through the menu action, which brings in the main window's
// bookkeeping of loaded windows. Nodes are addressed by index path, so the expected paths depend
// on the order in which the trees are filled. Every test sets up its own fixture, so open windows
// and documents do not pass from one to the next.
class TestReferenceWindows : public QObject
{
    Q_OBJECT
private slots:
    void trees_data();
    void trees();
    void placementAndResize();
    void clicks_data();
    void clicks();
    void clickWithMouseFocusesTheEditor();
    void withoutDocument();
    void secondCommandRaisesTheSameWindow_data();
    void secondCommandRaisesTheSameWindow();
    void directWritesSurviveDesignView();
};

namespace {

// Milliseconds. This is an upper bound for the design view waits, which end as soon as their
// condition holds.
constexpr int kWait = 30000;

// Counts the item itself plus its whole subtree by recursion, so a leaf gives 1. The item must not
// be null.
int countNodes(QTreeWidgetItem *item)
{
    int n = 1;
    for (int i = 0; i < item->childCount(); ++i)
        n += countNodes(item->child(i));
    return n;
}

// Sums the subtrees of the roots. The tree's invisible root is not included, so an empty tree
// gives 0.
int countNodes(QTreeWidget *tree)
{
    int n = 0;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        n += countNodes(tree->topLevelItem(i));
    return n;
}

// The first node (depth first) with this text under the given top-level index
// path, e.g. {2, 0} is the first child of the third root.
QTreeWidgetItem *node(QTreeWidget *tree, const QList<int> &path)
{
    // No text is compared here; the indexes alone choose the node, so {0, 4, 4} is the fifth child
    // of the fifth child of the first root. An index out of range yields null, which ends the loop
    // and reaches the caller, and an empty path means the first root because value(0) falls back
    // to 0.
    QTreeWidgetItem *item = tree->topLevelItem(path.value(0));
    for (int i = 1; item && i < path.size(); ++i)
        item = item->child(path.at(i));
    return item;
}

// Any name other than "Form31" gives a Form32, so a misspelt name in a data row is not reported
// here. The caller decides the lifetime: some tests hold the window in a unique_ptr, others let
// closing destroy it.
ReferenceWindow *make(frmMain *main, const QString &name)
{
    if (name == "Form31")
        return new Form31(main);
    return new Form32(main);
}

} // namespace

// The node count is for the whole tree and is repeated in each row of the same window. The path
// and text columns then probe single nodes whose spelling or blanks could easily be "corrected" by
// mistake.
void TestReferenceWindows::trees_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<QStringList>("roots");
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<QString>("text");

    const QStringList aspRoots{"Response Collection Methods", "Request Object Methods", "Global.asa",
                               "session level", "Application level"};
    QTest::newRow("asp, two blanks kept") << "Form31" << "ASP Function List" << 27 << aspRoots
                                          << QList<int>{4, 1} << "Application( QUOTES ConnectionTimeOut)=  value";
    QTest::newRow("asp, last snippet") << "Form31" << "ASP Function List" << 27 << aspRoots << QList<int>{1, 1}
                                       << "MyBinArray=Request.BinaryRead( Count Variable )";
    QTest::newRow("asp, first of Global.asa") << "Form31" << "ASP Function List" << 27 << aspRoots
                                              << QList<int>{2, 0} << "Application_onStart()";
    QTest::newRow("ado, trailing blank kept") << "Form32" << "ADO Object" << 104 << QStringList{"ADO OBJECT MODEL"}
                                              << QList<int>{0, 1, 3} << "NativeError ";
    QTest::newRow("ado, last object") << "Form32" << "ADO Object" << 104 << QStringList{"ADO OBJECT MODEL"}
                                      << QList<int>{0, 5} << "Field";
    QTest::newRow("ado, spelled as given") << "Form32" << "ADO Object" << 104 << QStringList{"ADO OBJECT MODEL"}
                                           << QList<int>{0, 0, 10} << "ComitTrans()";
    QTest::newRow("ado, last member") << "Form32" << "ADO Object" << 104 << QStringList{"ADO OBJECT MODEL"}
                                      << QList<int>{0, 5, 14} << "Refresh()";
}

void TestReferenceWindows::trees()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(int, nodes);
    QFETCH(QStringList, roots);
    QFETCH(QList<int>, path);
    QFETCH(QString, text);
    DocumentFixture f;
    // Declared after the fixture so that the window is destroyed first. The other way round, the
    // main window would delete its child and the unique_ptr would delete it again.
    std::unique_ptr<ReferenceWindow> w(make(f.main.get(), window));
    QCOMPARE(w->windowTitle(), caption);
    QVERIFY(w->windowFlags() & Qt::Tool);
    QCOMPARE(w->parentWidget(), static_cast<QWidget *>(f.main.get()));
    QCOMPARE(countNodes(w->TreeView1), nodes);
    QStringList rootTexts;
    for (int i = 0; i < w->TreeView1->topLevelItemCount(); ++i) {
        rootTexts << w->TreeView1->topLevelItem(i)->text(0);
        QVERIFY(!w->TreeView1->topLevelItem(i)->isExpanded());
    }
    QCOMPARE(rootTexts, roots);
    QTreeWidgetItem *item = node(w->TreeView1, path);
    QVERIFY(item);
    QCOMPARE(item->text(0), text);
}

void TestReferenceWindows::placementAndResize()
{
    DocumentFixture f;
    for (const QString name : {"Form31", "Form32"}) {
        // Closing the window is expected to destroy it, so a QPointer is used: it turns null by
        // itself and leaves nothing to delete here.
        QPointer<ReferenceWindow> w = make(f.main.get(), name);
        w->show();
        // The position is measured from the screen's own corner, so the check also holds on a
        // screen that does not start at 0,0.
        const QPoint origin = w->screen()->geometry().topLeft();
        // At 15 twips to a pixel, as at 96 dpi, the offset is 755 by 60 pixels, and the first
        // sizes below are 220 by 283 for Form31 and 211 by 276 for Form32.
        QCOMPARE(w->geometry().topLeft(), origin + QPoint(Units::twipsToPixels(11325), Units::twipsToPixels(900)));
        const QSize first = name == QLatin1String("Form31")
                                ? QSize(Units::twipsToPixels(3300), Units::twipsToPixels(4245))
                                : QSize(Units::twipsToPixels(3165), Units::twipsToPixels(4140));
        QCOMPARE(w->size(), first);
        // One size far below the first one and one well above it: the tree has to fill the window
        // in both directions.
        for (const QSize &size : {QSize(40, 30), QSize(500, 700)}) {
            w->resize(size);
            QTRY_COMPARE(w->TreeView1->geometry(), w->rect());
        }
        w->close();
        QTRY_VERIFY(w.isNull());
    }
}

// With selLength 1 the "|" is selected, so a write removes it from the result; with 0 it stays
// behind the inserted text. An unchanged "ab|cd" means that the node writes nothing, as expected
// of the root rows and of the Form32 object row. The rows clicked twice show that the caret ends
// up behind the inserted text: after the first "Response.Write" it stands at 2 + 14 = 16, where
// the second one goes in.
void TestReferenceWindows::clicks_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("selLength"); // of "ab|cd" from the caret at 2
    QTest::addColumn<QString>("result");

    QTest::newRow("asp root session level") << "Form31" << QList<int>{3} << 1 << 1 << "ab|cd";
    QTest::newRow("asp root Application level") << "Form31" << QList<int>{4} << 1 << 1 << "ab|cd";
    QTest::newRow("asp Response.Write twice")
        << "Form31" << QList<int>{0, 0} << 2 << 0 << "abResponse.WriteResponse.Write|cd";
    QTest::newRow("asp blanks and QUOTES kept")
        << "Form31" << QList<int>{4, 1} << 1 << 0 << "abApplication( QUOTES ConnectionTimeOut)=  value|cd";
    QTest::newRow("ado root") << "Form32" << QList<int>{0} << 1 << 1 << "ab|cd";
    QTest::newRow("ado object") << "Form32" << QList<int>{0, 4} << 1 << 1 << "ab|cd";
    QTest::newRow("ado EOF replaces the selection") << "Form32" << QList<int>{0, 4, 4} << 1 << 1 << "abEOFcd";
    QTest::newRow("ado EOF twice") << "Form32" << QList<int>{0, 4, 4} << 2 << 0 << "abEOFEOF|cd";
    QTest::newRow("ado trailing blank") << "Form32" << QList<int>{0, 1, 3} << 1 << 1 << "abNativeError cd";
    QTest::newRow("ado shared name under Field") << "Form32" << QList<int>{0, 5, 1} << 1 << 1 << "abAttributecd";
}

void TestReferenceWindows::clicks()
{
    QFETCH(QString, window);
    QFETCH(QList<int>, path);
    QFETCH(int, times);
    QFETCH(int, selLength);
    QFETCH(QString, result);
    DocumentFixture f;
    // Tag case never touches these texts.
    SaveSetting("Editor", "TagCase", "0");
    frmDocument *doc = f.newDocument();
    doc->FillText("ab|cd");
    doc->rtfText->setSelection(2, selLength);
    std::unique_ptr<ReferenceWindow> w(make(f.main.get(), window));
    QTreeWidgetItem *item = node(w->TreeView1, path);
    QVERIFY(item);
    // The handler is called directly, so neither the collapsed branches nor the focus play a part.
    for (int i = 0; i < times; ++i)
        w->TreeView1_NodeClick(item);
    QCOMPARE(doc->rtfText->Text(), result);
    // Every write marks the document: closing it asks to save.
    QCOMPARE(doc->isModified(), result != "ab|cd");
}

// Covers the road the direct handler calls leave out: menu command, shown window, real mouse
// press, then the focus moving to the document.
void TestReferenceWindows::clickWithMouseFocusesTheEditor()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    f.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    f.main->menuItem("mnuASPobjects")->trigger();
    auto *w = qobject_cast<Form32 *>(f.main->loadedWindow("Form32"));
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->activateWindow();
    QTreeWidgetItem *eof = node(w->TreeView1, {0, 4, 4});
    // The node sits two levels down in a collapsed tree. Without expanding and scrolling,
    // visualItemRect would give no usable place to click.
    w->TreeView1->expandAll();
    w->TreeView1->scrollToItem(eof);
    QTest::mouseClick(w->TreeView1->viewport(), Qt::LeftButton, {}, w->TreeView1->visualItemRect(eof).center());
    QCOMPARE(doc->rtfText->Text(), QString("EOF"));
    // Focus moves between two top-level windows, which may take some turns of the event loop. It
    // may land on the editor itself or on a widget inside it.
    QTRY_VERIFY(doc->rtfText->isAncestorOf(QApplication::focusWidget())
                || QApplication::focusWidget() == doc->rtfText);
    // The window stays open with the node selected.
    QVERIFY(w->isVisible());
    QCOMPARE(w->TreeView1->currentItem(), eof);
}

// Clicking a node that would normally write must do nothing when no document is open, and must not
// open one.
void TestReferenceWindows::withoutDocument()
{
    DocumentFixture f;
    for (const QString name : {"Form31", "Form32"}) {
        std::unique_ptr<ReferenceWindow> w(make(f.main.get(), name));
        // The paths differ in depth because Form31 has writable nodes on its second level, while
        // in Form32 that level holds the objects and their members lie one deeper.
        w->TreeView1_NodeClick(node(w->TreeView1, name == QLatin1String("Form31") ? QList<int>{0, 0}
                                                                                 : QList<int>{0, 0, 0}));
    }
    QCOMPARE(f.openCount(), 0);
}

void TestReferenceWindows::secondCommandRaisesTheSameWindow_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::newRow("functions") << "mnuFunctions" << "Form31";
    QTest::newRow("ado objects") << "mnuASPobjects" << "Form32";
}

void TestReferenceWindows::secondCommandRaisesTheSameWindow()
{
    QFETCH(QString, item);
    QFETCH(QString, window);
    DocumentFixture f;
    f.newDocument();
    f.main->show();
    QAction *action = f.main->menuItem(item);
    QVERIFY(action && action->isEnabled());
    action->trigger();
    QPointer<ReferenceWindow> first = qobject_cast<ReferenceWindow *>(f.main->loadedWindow(window));
    QVERIFY(first && first->isVisible());
    const int nodes = countNodes(first->TreeView1);
    QTreeWidgetItem *root = first->TreeView1->topLevelItem(0);
    // An expanded root and a current item are state that a rebuilt tree would lose, so they tell
    // raising the old window from filling it again.
    root->setExpanded(true);
    first->TreeView1->setCurrentItem(root->child(0));

    action->trigger();
    // The same pointer proves that no second window was made, and the unchanged node count that
    // the tree was not filled twice.
    QCOMPARE(f.main->loadedWindow(window), static_cast<QWidget *>(first.data()));
    QCOMPARE(countNodes(first->TreeView1), nodes);
    QVERIFY(root->isExpanded());
    QCOMPARE(first->TreeView1->currentItem(), root->child(0));

    // Closing destroys it; the command then builds it anew, collapsed.
    first->close();
    QTRY_VERIFY(first.isNull());
    action->trigger();
    auto *second = qobject_cast<ReferenceWindow *>(f.main->loadedWindow(window));
    QVERIFY(second && second->isVisible());
    // The old window is gone, so there is no pointer left to compare. The collapsed root is what
    // shows that the earlier state was not carried over.
    QVERIFY(!second->TreeView1->topLevelItem(0)->isExpanded());
    QCOMPARE(countNodes(second->TreeView1), nodes);
}

// Text written while the design view shows has to reach the HTML source, be taken up by the design
// view, and still be there after switching back.
void TestReferenceWindows::directWritesSurviveDesignView()
{
    DocumentFixture f;
    frmDocument *doc = f.main->OpenFileInNewDocument(f.fixture("page.html"));
    QVERIFY(doc && !doc->isModified());
    f.main->show();
    // Button 4 switches to the design view and button 2, further down, back to the HTML text; the
    // status text confirms each switch. The page loads in the background, hence the wait for
    // isReady.
    doc->Toolbar1_ButtonClick(4);
    QCOMPARE(doc->Status->text(), QString("Design"));
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);

    // The comment dialog, then the ADO window, while the design view shows.
    auto *comment = new frmComment(f.main.get());
    comment->show();
    QTest::keyClicks(comment->Text1, "from design");
    comment->Command1->click();
    std::unique_ptr<Form32> ado(new Form32(f.main.get()));
    ado->TreeView1_NodeClick(node(ado->TreeView1, {0, 4, 5}));
    QVERIFY(doc->isModified());
    // "Bookmark" directly after the comment shows that the second write went in where the first
    // one ended.
    QVERIFY(doc->rtfText->Text().contains("<!-- from design -->Bookmark"));

    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);
    // Switching back before the design view holds the comment would not prove that the text
    // survived a trip through it.
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->DocumentHTML().contains("<!-- from design -->"), kWait);
    doc->Toolbar1_ButtonClick(2);
    QCOMPARE(doc->Status->text(), QString("HTML"));
    QVERIFY(doc->rtfText->Text().contains("<!-- from design -->Bookmark"));
    // The title comes from the opened file, so this checks that the rest of the page was not lost
    // along with the switch.
    QVERIFY(doc->rtfText->Text().contains("<title>Fixture Page</title>"));
}

TARNEL_TEST_MAIN(TestReferenceWindows)
#include "tst_referencewindows.moc"
