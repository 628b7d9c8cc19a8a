/*
 * Checks the rules behind the View menu while no document is open. The mode tests compare plain
 * text lookups between status words, menu item names and following modes. The browser tests follow
 * one path: the saved settings and the item's caption decide the program and argument in
 * BuildBrowserCommand, and StartBrowser hands them to the launcher, which a fake records. The
 * remaining tests build a whole frmMain, after the environment and the scripted prompts, and look
 * at its commands, marks and greying.
 */
#include "app/browsercommand.h"
#include "app/frmmain.h"
#include "app/viewmodemenu.h"
#include "platform/settingsstore.h"
#include "support/fakelauncher.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

class TestViewMenu : public QObject
{
    Q_OBJECT
private slots:
    void modeMarks_data();
    void modeMarks();
    void modeStepping_data();
    void modeStepping();
    void browserCommand_data();
    void browserCommand();
    void browserThatCannotStart();
    void viewItemsAsDesigned();
    void splitMarks();
    void submenuWithNothingToChooseIsGreyed();
};

void TestViewMenu::modeMarks_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("item");
    QTest::newRow("Split") << "Split" << "mnuSplitMode";
    QTest::newRow("HTML") << "HTML" << "mnuHtmlMode";
    QTest::newRow("Preview") << "Preview" << "mnuPreviewMode";
    QTest::newRow("Design") << "Design" << "mnuDesignMode";
    // A status without a menu item gives an empty name rather than a nearest match. The lookup is
    // exact, so "PreviewW" is not taken for "Preview", nor "design" for "Design".
    QTest::newRow("PreviewW") << "PreviewW" << "";
    QTest::newRow("no document") << "" << "";
    QTest::newRow("lower case") << "design" << "";
}

void TestViewMenu::modeMarks()
{
    QFETCH(QString, status);
    QFETCH(QString, item);
    QCOMPARE(ViewModeMenuItem(status), item);
    // The way back is tested only for statuses that have an item, since the rows without one share
    // the same empty name and could not be told apart.
    if (!item.isEmpty())
        QCOMPARE(ViewModeOfItem(item), status);
}

void TestViewMenu::modeStepping_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("designToggled");
    // Stepping runs Split, Preview, HTML and back to Split. Design leads into that ring but is not
    // part of it, so only the toggle returns there.
    QTest::newRow("Design") << "Design" << "Split" << "HTML";
    QTest::newRow("Split") << "Split" << "Preview" << "Design";
    QTest::newRow("Preview") << "Preview" << "HTML" << "Design";
    QTest::newRow("HTML") << "HTML" << "Split" << "Design";
    // Stepping leaves "PreviewW" where it is, while the toggle treats it like any mode other than
    // Design and goes to Design.
    QTest::newRow("PreviewW") << "PreviewW" << "PreviewW" << "Design";
}

void TestViewMenu::modeStepping()
{
    QFETCH(QString, mode);
    QFETCH(QString, next);
    QFETCH(QString, designToggled);
    QCOMPARE(NextViewMode(mode), next);
    QCOMPARE(DesignToggledMode(mode), designToggled);
}

void TestViewMenu::browserCommand_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("argument");
    const QString path = "/home/me/My Pages/page one_.html";
    QTest::newRow("first browser") << 0 << "Firefox" << "/usr/bin/firefox"
                                   << "file:///home/me/My Pages/page one_.html";
    // The caption decides the form of the address: "Opera" in either case gets its spaces written
    // as %20. The whole caption has to match, so "Opera 9" below gets the plain path.
    QTest::newRow("opera") << 1 << "Opera" << "/usr/bin/opera"
                           << "file:///home/me/My%20Pages/page%20one_.html";
    QTest::newRow("OPERA") << 2 << "OPERA" << "/opt/o" << "file:///home/me/My%20Pages/page%20one_.html";
    QTest::newRow("opera in a longer name") << 2 << "Opera 9" << "/opt/o"
                                            << "file:///home/me/My Pages/page one_.html";
    // Item numbers start at 0 and the settings sections at 1, so item 3 finds no saved path here
    // and gets the text "No browser" as its program. Item 0 is the exception in the next row and
    // falls back to xdg-open.
    QTest::newRow("not configured") << 3 << "Click to add" << "No browser"
                                    << "file:///home/me/My Pages/page one_.html";
    QTest::newRow("first not configured") << 0 << "No browser" << "xdg-open"
                                          << "file:///home/me/My Pages/page one_.html";
}

void TestViewMenu::browserCommand()
{
    QFETCH(int, item);
    QFETCH(QString, caption);
    QFETCH(QString, program);
    QFETCH(QString, argument);
    TestEnv env;
    // The xdg-open row needs Browser1 to be unset. It also relies on the paths saved by earlier
    // rows being gone.
    if (program != QLatin1String("xdg-open"))
        SaveSetting("Browser1", "Path", "/usr/bin/firefox");
    SaveSetting("Browser2", "Path", "/usr/bin/opera");
    SaveSetting("Browser3", "Path", "/opt/o");
    const BrowserCommand c = BuildBrowserCommand(item, caption, "/home/me/My Pages/page one_.html");
    QCOMPARE(c.program, program);
    QCOMPARE(c.arguments, QStringList{argument});

    // StartBrowser is not handed a launcher, so the fake has to exist before the call for the
    // start to be recorded.
    FakeLauncher launcher;
    ScriptedPrompts prompts;
    QVERIFY(StartBrowser(c));
    QCOMPARE(launcher.calls.size(), 1);
    QCOMPARE(launcher.calls[0].program, program);
    QCOMPARE(launcher.calls[0].arguments, QStringList{argument});
}

void TestViewMenu::browserThatCannotStart()
{
    TestEnv env;
    FakeLauncher launcher;
    launcher.succeed = false;
    ScriptedPrompts prompts;
    prompts.expectMessage(MsgResult::Ok, "Can't execute file! Check if the path is correct.");
    // Item 1 has no saved path, yet the start is still attempted with "No browser" as the program.
    // The message comes from the failed start, not from an earlier check of the path, which is why
    // one call is recorded below.
    QVERIFY(!StartBrowser(BuildBrowserCommand(1, "Click to add", "/tmp/a_.html")));
    QVERIFY(prompts.allAnswered());
    QCOMPARE(launcher.calls.size(), 1);
    QCOMPARE(launcher.calls[0].program, QString("No browser"));
}

void TestViewMenu::viewItemsAsDesigned()
{
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    // Every mode item, Refresh Browser and View > Toolbar has its command.
    for (const QString &item : ViewModeMenuItems() + QStringList{"mnuViewRefresh", "mnuSplitH", "mnuSplitV",
                                                                 "mnuWindowNewWindow", "mnuWindowCascade",
                                                                 "mnuActiveDocumentsList", "mnuActiveDoc"})
        QVERIFY2(main.hasCommand(item), qPrintable(item));
    // The browser items share one name and are told apart by index, 0 to 3.
    for (int i = 0; i < 4; ++i)
        QVERIFY(main.hasCommand("mnuBrowser", i));
    QVERIFY(main.hasCommand("mnuViewToolbar"));
    // Opening the View menu with no document changes no mark.
    main.menuItem("mnuHtmlMode")->setChecked(true);
    // The mark was set by hand just before, so a refresh that ran without a document would show up
    // as a changed mark.
    main.mnuView_Click();
    QVERIFY(main.menuItem("mnuHtmlMode")->isChecked());
    QVERIFY(!main.menuItem("mnuSplitMode")->isChecked());
    // The mode items and the browsers do nothing without a document.
    FakeLauncher launcher;
    main.menuItem("mnuDesignMode")->trigger();
    main.menuItem("mnuBrowser", 0)->trigger();
    // Neither a start nor a question: without a document the items return quietly instead of
    // reporting an error.
    QVERIFY(launcher.calls.isEmpty());
    QVERIFY(prompts.asked().isEmpty());
}

void TestViewMenu::splitMarks()
{
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    // Horizontal is the starting choice. The two items exclude each other, so each trigger has to
    // set one mark and clear the other, even with no document to split.
    QVERIFY(main.menuItem("mnuSplitH")->isChecked());
    main.menuItem("mnuSplitV")->trigger();
    QVERIFY(main.menuItem("mnuSplitV")->isChecked());
    QVERIFY(!main.menuItem("mnuSplitH")->isChecked());
    main.menuItem("mnuSplitH")->trigger();
    QVERIFY(main.menuItem("mnuSplitH")->isChecked());
    QVERIFY(!main.menuItem("mnuSplitV")->isChecked());
}

void TestViewMenu::submenuWithNothingToChooseIsGreyed()
{
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    QMenu *view = main.menu("mnuView");
    QAction *modes = main.menuItem("mnuViewMode");
    // Turned on explicitly, so that the grey seen after the menu opens can come only from the
    // submenu having nothing enabled in it.
    main.setItemEnabled("mnuViewMode", true);
    const QStringList items = ViewModeMenuItems();
    for (const QString &i : items)
        main.setItemEnabled(i, false);
    // Emitting the signal runs what is tied to the menu's opening without putting a popup on the
    // screen. The state is worked out at that moment, so each change below needs a new emit before
    // it is checked.
    emit view->aboutToShow();
    QVERIFY(!modes->isEnabled());
    // One item back on, and the submenu opens again.
    main.setItemEnabled(items.first(), true);
    emit view->aboutToShow();
    // The submenu comes back without another setItemEnabled call for it, so greying it for lack of
    // choices did not overwrite the earlier request to have it on.
    QVERIFY(modes->isEnabled());
    // A submenu turned off on purpose stays off whatever it holds.
    main.setItemEnabled("mnuViewMode", false);
    emit view->aboutToShow();
    QVERIFY(!modes->isEnabled());
}

TARNEL_TEST_MAIN(TestViewMenu)
#include "tst_viewmenu.moc"
