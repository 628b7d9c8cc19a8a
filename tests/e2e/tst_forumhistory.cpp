// End to end on a real X server: Help > Online Forum browses a forum served on this machine,
// Help > History shows the release history and the Tools menu's FTP item starts its program.
#include "e2e/e2e_program.h"
#include "support/fakelauncher.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"
#include "web/frmbrowser.h"
#include "web/frmhistory.h"
#include "web/tst_frmbrowser_server.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>
#include <QWebEngineView>

// Runs three menu items one after another in a single main window, against a local forum server
// and a launcher that records calls. The server must know its page and the environment must name
// its host before the forum item is clicked. The main window is activated again after the browser
// closes and after the history dialog ends, so that the next menu click reaches it.
class TestForumHistory : public QObject
{
    Q_OBJECT
private slots:
    void helpAndToolsItems();
};

void TestForumHistory::helpAndToolsItems()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    FakeLauncher launcher;
    PlainStartSettings();
    SaveSetting("Settings", "FTPName", "Upload");
    // The quotes keep "my host" together: the launcher must receive one argument, not two.
    SaveSetting("Settings", "FTP", "/usr/bin/ftp \"my host\"");

    // A real page as the forum, and a page it links to on another host name.
    ForumServer server;
    const QString page = CopyDocPage(env, "about.html", "forum/index.html");
    QVERIFY(!page.isEmpty());
    // The link is put in right after a plain "<body>" tag; a body tag with attributes would not
    // match, and the served page would lack the link that is clicked later.
    server.setForumPage(TestEnv::readFile(page).replace("<body>", "<body>" + server.awayLink()));
    qputenv("TARNEL_FORUM_HOST", server.host().toLatin1());

    frmMain main;
    QVERIFY(StartOnPage(main, env.writeFile("site/page.html", "<p>hello</p>\r\n")));

    QVERIFY(ClickMenuItem(main, "mnuHelp", "mnuForum"));
    auto *browser = qobject_cast<frmBrowser *>(main.loadedWindow("frmBrowser"));
    QVERIFY(browser);
    QTRY_VERIFY_WITH_TIMEOUT(browser->Image1->isHidden(), 30000);
    browser->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(browser, kEventWait));
    QCOMPARE(browser->brwWebBrowser->url(), server.forum());
    QTRY_VERIFY_WITH_TIMEOUT(browser->brwWebBrowser->title().contains("About"), kEventWait);

    // Follow the link, then come home with the toolbar's Home button.
    browser->Image1->show();
    ClickAway(browser->brwWebBrowser);
    QTRY_COMPARE_WITH_TIMEOUT(browser->brwWebBrowser->url(), server.away(), 30000);
    // The image was shown by hand before the click, so finding it hidden again belongs to this
    // second load and is not left over from the first.
    QTRY_VERIFY_WITH_TIMEOUT(browser->Image1->isHidden(), 30000);
    // The action is found by its object name, and the toolbar then gives the button that can be
    // clicked.
    QWidget *home = browser->tbToolBar->widgetForAction(browser->tbToolBar->findChild<QAction *>("Home"));
    QVERIFY(home);
    QTest::mouseClick(home, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(browser->brwWebBrowser->url(), server.forum(), 30000);
    browser->close();

    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main, kEventWait));
    bool seen = false;
    whenModalOpens<frmHistory>([&seen](frmHistory *dlg) {
        seen = true;
        QCOMPARE(dlg->Text1->document()->blockCount(), 142);
        // Block numbers start at 0, so this is the fourth line of the text.
        QCOMPARE(dlg->Text1->document()->findBlockByNumber(3).text(), QString("2.1"));
    }, true);
    QVERIFY(ClickMenuItem(main, "mnuHelp", "mnuHistory"));
    QTRY_VERIFY(seen);
    // The callback sets its flag before the dialog has gone, so the test also waits for the modal
    // window to end before it uses the menu again.
    QTRY_VERIFY(!QApplication::activeModalWidget());

    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main, kEventWait));
    QVERIFY(ClickMenuItem(main, "mnuTools", "mnuFTP"));
    QTRY_COMPARE(launcher.calls.size(), 1);
    QCOMPARE(launcher.calls.at(0).program, QString("/usr/bin/ftp"));
    QCOMPARE(launcher.calls.at(0).arguments, QStringList({"my host"}));
    QVERIFY(prompts.asked().isEmpty());
    qunsetenv("TARNEL_FORUM_HOST");
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestForumHistory)
#include "tst_forumhistory.moc"
