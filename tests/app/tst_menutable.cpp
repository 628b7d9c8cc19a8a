/*
 * Checks the menus of the main window: which items exist, under which menu, and with what caption,
 * shortcut and state. One test reads MenuTable() directly; the others build a frmMain and look
 * items up by name, and by index where several share a name. The last two cover the windows behind
 * the items, whose factories are registered by name with frmMain::registerWindow and opened
 * through showWindow. Tests that build a frmMain create TestEnv and ScriptedPrompts before it, so
 * both outlive the window.
 */
#include "app/frmmain.h"
#include "app/menutable.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <functional>

class TestMenuTable : public QObject
{
    Q_OBJECT
private slots:
    void namesAreUnique();
    void items_data();
    void items();
    void menuBarOrder();
    void unbuiltWindowsAreDisabled();
    void modelessWindowIsNotDoubled();
};

// A name may recur as long as its index differs, as with mnuBrowser(0) and mnuBrowser(2). The pair
// has to be unique because menuItem(name, index) finds an item by it.
void TestMenuTable::namesAreUnique()
{
    QSet<QString> seen;
    for (const MenuEntry &e : MenuTable()) {
        // Entries without a name cannot be told apart by name, so several of them are allowed.
        if (e.name.isEmpty())
            continue;
        const QString key = e.name + "(" + QString::number(e.index) + ")";
        QVERIFY2(!seen.contains(key), qPrintable(key));
        seen.insert(key);
    }
}

// Each row is one item as the built window must show it. Index -1 is used for an item that shares
// its name with no other row, and an empty shortcut means that the item has none.
void TestMenuTable::items_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("visible");

    QTest::newRow("new") << "mnuFileNew" << -1 << "mnuFile" << "&New" << "Ctrl+N" << false << true;
    QTest::newRow("close") << "mnuFileClose" << -1 << "mnuFile" << "&Close" << "Ctrl+F4" << false << true;
    QTest::newRow("rtf copy") << "mnuFileSaveAll" << -1 << "mnuFile" << "Save Copy As a &RTF File" << "" << false << true;
    QTest::newRow("redo") << "mnuEditmnuEditRedo" << -1 << "mnuEdit" << "&Redo" << "Ctrl+Y" << false << true;
    QTest::newRow("delete") << "mnuDelete" << -1 << "mnuEdit" << "Delete Selected Text" << "Del" << false << true;
    QTest::newRow("hierchal") << "mnuFormatHiachal" << -1 << "mnuFormat" << "Hierchal" << "" << false << true;
    QTest::newRow("search in doc") << "mnuEditmnuEditSearch" << -1 << "mnuSearcher" << "&Search in document" << "Ctrl+F" << false << true;
    QTest::newRow("toolbox") << "mnuToolboxs" << -1 << "mnuView" << "Tool&Box" << "F2" << true << true;
    QTest::newRow("document bar") << "mnuTabs" << -1 << "mnuView" << "&Document Bar" << "" << false << true;
    QTest::newRow("design mode") << "mnuDesignMode" << -1 << "mnuViewMode" << "&Design" << "F9" << false << true;
    QTest::newRow("start tag") << "mnuStartTag" << -1 << "mnuInsert" << "Start Tag <>" << "Ctrl+F1" << false << true;
    QTest::newRow("image") << "mnuInsertImage" << -1 << "mnuInsert" << "&Image" << "Ctrl+P" << false << true;
    // The mnuBrowser rows agree in name, parent and caption, so only the index and the shortcut
    // tell them apart: F12 for 0, Shift+Ctrl+F12 for 2 and none for 3.
    QTest::newRow("browser 0") << "mnuBrowser" << 0 << "mnuViewInBrowser" << "Click to add" << "F12" << false << true;
    QTest::newRow("browser 2") << "mnuBrowser" << 2 << "mnuViewInBrowser" << "Click to add" << "Shift+Ctrl+F12" << false << true;
    QTest::newRow("browser 3") << "mnuBrowser" << 3 << "mnuViewInBrowser" << "Click to add" << "" << false << true;
    QTest::newRow("split h") << "mnuSplitH" << -1 << "mnuSplit" << "&Split Horizontal" << "" << true << true;
    // A "-" caption marks a separator. items() does not compare the text of such a row, but its
    // parent, shortcut and visibility still count.
    QTest::newRow("tidy splitter") << "TidySplitter" << -1 << "mnuTidy" << "-" << "" << false << false;
    QTest::newRow("preset 0") << "mnuTidyPreset" << 0 << "mnuTidy" << "" << "" << false << false;
    QTest::newRow("ado") << "mnuASPobjects" << -1 << "mnuASP" << "ADO objects" << "Shift+Ctrl+F1" << false << true;
    QTest::newRow("ftp") << "mnuFTP" << -1 << "mnuTools" << "" << "" << false << false;
    QTest::newRow("fg4") << "fg4" << -1 << "mnuTools" << "-" << "" << false << false;
    QTest::newRow("bookmark") << "mnuInsertBookmark" << -1 << "mnuTools" << "&Insert Bookmark" << "Ctrl+G" << false << true;
    QTest::newRow("help tag") << "mnuHelpTag" << -1 << "mnuHelp" << "&Help for current tag" << "F1" << false << true;
    // The blank at the end belongs to the caption and is compared with it.
    QTest::newRow("about") << "mnuHelpAbout" << -1 << "mnuHelp" << "&About " << "" << false << true;
    QTest::newRow("layer menu") << "mnuToolBoxTagList" << -1 << "mnuToolbox" << "&Taglist" << "" << false << true;
    QTest::newRow("style normal") << "mnuNormal" << -1 << "mnuStyle" << "Normal" << "" << false << true;
    QTest::newRow("load clipboard") << "LoadClipboard" << -1 << "loadsave" << "&Load Clipboard" << "" << false << true;
}

void TestMenuTable::items()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, parent);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(bool, checked);
    QFETCH(bool, visible);

    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    // A wrong name or index gives a null action, so the check that follows has to come before the
    // first use of a.
    QAction *a = main.menuItem(name, index);
    QVERIFY(a);
    QCOMPARE(a->objectName(), name);
    if (!(a->isSeparator()))
        QCOMPARE(a->text(), caption);
    // Compared as key sequences and not as text, so the order in which a row writes its modifiers
    // does not matter.
    QCOMPARE(a->shortcut(), QKeySequence(shortcut));
    QCOMPARE(a->isChecked(), checked);
    // This is the action's own flag, so the window need not be shown for it to be true.
    QCOMPARE(a->isVisible(), visible);
    QVERIFY(main.menu(parent));
    QVERIFY(main.menu(parent)->actions().contains(a));
}

void TestMenuTable::menuBarOrder()
{
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    QStringList titles;
    for (QAction *a : main.menuBar()->actions())
        titles << a->text();
    // The list is compared whole, so a missing, extra or moved top-level menu fails here.
    QCOMPARE(titles, QStringList({"&File", "&Edit", "&View", "&Insert", "&Tools", "&Window", "&Help"}));
    // Edit menu starts with Cut, Copy, Paste, Delete and Paste as HTML disabled
    // even where their command exists.
    for (const char *n : {"mnuEditCut", "mnuEditCopy", "mnuEditPaste", "mnuDelete", "mnuPasteHTML"})
        QVERIFY2(!main.menuItem(n)->isEnabled(), n);

    // Every "-" of the table is a separator line, never an empty submenu.
    int separators = 0;
    // Kept in a std::function so that the lambda can call itself for submenus at any depth. A
    // QVERIFY2 that fails in here returns from the lambda only: the failure is recorded, the rest
    // of that menu is skipped and the walk goes on with the others.
    const std::function<void(QMenu *)> walk = [&](QMenu *m) {
        for (QAction *a : m->actions()) {
            if (a->menu()) {
                QVERIFY2(a->text() != "-", qPrintable(m->objectName()));
                walk(a->menu());
            } else if (a->isSeparator()) {
                ++separators;
            }
        }
    };
    for (QAction *a : main.menuBar()->actions())
        walk(a->menu());
    // Without this the test would also pass if the walk had met no separator at all.
    QVERIFY(separators > 0);
}

// The expected state comes from windowBuilt() and is not written down per row, so the test holds
// whether or not a window is registered. What it pins is that item and window agree.
void TestMenuTable::unbuiltWindowsAreDisabled()
{
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    // A dispatch item is enabled exactly when its window exists.
    const QList<QPair<QString, QString>> rows = {
        {"mnuToolsOptions", "frmOptions"}, {"mnuHR", "HorizontaL"}, {"mnuFunctions", "Form31"},
        {"mnuHelpAbout", "frmAbout"}, {"mnuOpenFromWeb", "OpenUrl"}};
    for (const auto &row : rows)
        QCOMPARE(main.menuItem(row.first)->isEnabled(), frmMain::windowBuilt(row.second));
    // Items with a command of the shell itself work.
    QVERIFY(main.menuItem("mnuFileExit")->isEnabled());
    QVERIFY(main.menuItem("mnuToolBoxSearch")->isEnabled());
}

void TestMenuTable::modelessWindowIsNotDoubled()
{
    TestEnv env;
    ScriptedPrompts prompts;
    int created = 0;
    // The factory counts its calls, which shows whether showWindow made a second window or used
    // the first again. It is registered before the main window is built.
    frmMain::registerWindow("tstModeless", [&created](frmMain *m) -> QWidget * {
        ++created;
        auto *w = new QWidget(m, Qt::Window);
        return w;
    });
    frmMain main;
    main.showWindow("tstModeless", false);
    QWidget *first = main.loadedWindow("tstModeless");
    main.showWindow("tstModeless", false);
    QCOMPARE(created, 1);
    QCOMPARE(main.loadedWindow("tstModeless"), first);
    // The main window is not shown in this test. The widget can still be visible because
    // Qt::Window makes it a window of its own although it has a parent.
    QVERIFY(first->isVisible());
    main.unloadWindow("tstModeless");
    // An object handed to deleteLater() goes only when its DeferredDelete event is handled, and no
    // event loop runs here. Sending the event by hand lets the window be gone before the lookup
    // below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!main.loadedWindow("tstModeless"));
}

TARNEL_TEST_MAIN(TestMenuTable)
#include "tst_menutable.moc"
