// The forum browser against a small web server of the test's own on 127.0.0.1.
#include "document/tst_frmdocument_fixture.h"
#include "web/forumaddress.h"
#include "web/forumlayout.h"
#include "web/frmbrowser.h"
#include "web/tst_frmbrowser_server.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QTcpServer>
#include <QTest>
#include <QToolBar>
#include <QWebEngineHistory>
#include <QWebEngineView>

namespace {

constexpr int kLoadTimeout = 30000;

// A forum server, the forum host pointed at it, and a main window.
struct ForumRun
{
    ForumServer server;
    DocumentFixture f;
    ForumRun() { qputenv("TARNEL_FORUM_HOST", server.host().toLatin1()); }
    ~ForumRun() { qunsetenv("TARNEL_FORUM_HOST"); }
};

} // namespace

class TestFrmBrowser : public QObject
{
    Q_OBJECT
private slots:
    void forumAddress_data();
    void forumAddress();
    void layOut_data();
    void layOut();
    void opensOnForumFromHelpMenu();
    void navigationButtons();
    void pictureHidesOnEveryLoad();
    void showingAgainDoesNotReload();
    void resizeFollowsRules_data();
    void resizeFollowsRules();
    void unansweredHostLeavesErrorPage();

private:
    // The forum browser opened from the Help menu, its first load done.
    static frmBrowser *openForum(DocumentFixture &f)
    {
        f.main->menuItem("mnuForum")->trigger();
        auto *browser = qobject_cast<frmBrowser *>(f.main->loadedWindow("frmBrowser"));
        if (browser && !QTest::qWaitFor([browser] { return browser->Image1->isHidden(); }, kLoadTimeout))
            return nullptr;
        return browser;
    }
    // Presses a toolbar button and waits until a load that it starts ends.
    static void press(frmBrowser *b, const QString &key)
    {
        QAction *action = b->tbToolBar->findChild<QAction *>(key);
        QVERIFY2(action, qPrintable(key));
        b->Image1->show();
        action->trigger();
    }
    static bool loaded(frmBrowser *b)
    {
        return QTest::qWaitFor([b] { return b->Image1->isHidden(); }, kLoadTimeout);
    }
};

void TestFrmBrowser::forumAddress_data()
{
    QTest::addColumn<QByteArray>("host"); // empty: variable not set
    QTest::addColumn<QString>("address");
    QTest::newRow("unset") << QByteArray() << "http://tarnel.invalid/tarnel/forums/index.php";
    QTest::newRow("host and port") << QByteArray("127.0.0.1:8123")
                                   << "http://127.0.0.1:8123/tarnel/forums/index.php";
    QTest::newRow("blanks only") << QByteArray("  ") << "http://tarnel.invalid/tarnel/forums/index.php";
}

void TestFrmBrowser::forumAddress()
{
    QFETCH(QByteArray, host);
    QFETCH(QString, address);
    if (host.isEmpty())
        qunsetenv("TARNEL_FORUM_HOST");
    else
        qputenv("TARNEL_FORUM_HOST", host);
    QCOMPARE(ForumAddress().toString(), address);
    qunsetenv("TARNEL_FORUM_HOST");
}

void TestFrmBrowser::layOut_data()
{
    QTest::addColumn<QSize>("inner");
    QTest::addColumn<QRect>("before");
    QTest::addColumn<QRect>("browser");
    QTest::addColumn<int>("pictureLeft");

    // 10 twips are two thirds of a pixel: the view comes out a pixel short.
    QTest::newRow("plain") << QSize(640, 480) << QRect(0, 24, 100, 100) << QRect(0, 24, 639, 455) << 616;
    QTest::newRow("no width keeps the last width")
        << QSize(0, 300) << QRect(0, 24, 200, 100) << QRect(0, 24, 200, 275) << -24;
    QTest::newRow("no room below the toolbar keeps the last height")
        << QSize(300, 24) << QRect(0, 24, 200, 100) << QRect(0, 24, 299, 100) << 276;
    QTest::newRow("nothing at all keeps both")
        << QSize(0, 0) << QRect(0, 24, 200, 100) << QRect(0, 24, 200, 100) << -24;
    QTest::newRow("a view placed elsewhere goes back below the toolbar")
        << QSize(400, 300) << QRect(7, 3, 10, 10) << QRect(0, 24, 399, 275) << 376;
}

void TestFrmBrowser::layOut()
{
    QFETCH(QSize, inner);
    QFETCH(QRect, before);
    QFETCH(QRect, browser);
    QFETCH(int, pictureLeft);
    const ForumLayout l = LayOutForumWindow(inner, 24, 24, before);
    QCOMPARE(l.browser, browser);
    QCOMPARE(l.pictureLeft, pictureLeft);
}

void TestFrmBrowser::opensOnForumFromHelpMenu()
{
    ForumRun run;
    ForumServer &server = run.server;
    DocumentFixture &f = run.f;
    QAction *item = f.main->menuItem("mnuForum");
    QVERIFY(item && item->isEnabled());
    frmBrowser *b = openForum(f);
    QVERIFY(b);
    QVERIFY(b->isVisible());
    QVERIFY(!b->isModal());
    QCOMPARE(b->parentWidget(), f.main.get());
    QCOMPARE(b->windowTitle(), QString("Forum Browser"));
    QCOMPARE(b->brwWebBrowser->url(), server.forum());
    QCOMPARE(server.requests().value(0), QString(kForumPath));
    QVERIFY(b->findChild<QWebEngineView *>("brwWebBrowser"));
    QVERIFY(b->findChild<QLabel *>("Image1"));

    auto *toolBar = b->findChild<QToolBar *>("tbToolBar");
    QVERIFY(toolBar);
    const QList<QAction *> actions = toolBar->actions();
    QStringList keys, tips;
    for (QAction *a : actions) {
        keys.append(a->data().toString());
        tips.append(a->toolTip());
        QVERIFY2(!a->icon().isNull(), qPrintable(a->data().toString()));
    }
    QCOMPARE(keys, QStringList({"Back", "Forward", "Home", "Refresh"}));
    QCOMPARE(tips, QStringList({"One step back", "Next Page", "Back to homepage", "Reload page"}));

    // Closing unloads it; the next opening starts on the forum page again.
    QPointer<frmBrowser> guard = b;
    b->close();
    QTRY_VERIFY(!guard);
    const qsizetype asked = server.requests().size();
    b = openForum(f);
    QVERIFY(b);
    QCOMPARE(server.requests().mid(asked).value(0), QString(kForumPath));
}

void TestFrmBrowser::navigationButtons()
{
    ForumRun run;
    ForumServer &server = run.server;
    DocumentFixture &f = run.f;
    frmBrowser *b = openForum(f);
    QVERIFY(b);
    QWebEngineHistory *history = b->brwWebBrowser->history();

    // Back at the start of the history: nothing moves (a reload proves the
    // page settled where it was).
    b->tbToolBar_ButtonClick("Back");
    press(b, "Refresh");
    QVERIFY(loaded(b));
    QCOMPARE(b->brwWebBrowser->url(), server.forum());
    QCOMPARE(history->count(), 1);

    // Follow the page's link to another host.
    b->Image1->show();
    ClickAway(b->brwWebBrowser);
    QVERIFY(loaded(b));
    QTRY_COMPARE_WITH_TIMEOUT(b->brwWebBrowser->url(), server.away(), kLoadTimeout);

    // Forward at the end of the history: nothing moves.
    b->tbToolBar_ButtonClick("Forward");
    press(b, "Refresh");
    QVERIFY(loaded(b));
    QCOMPARE(b->brwWebBrowser->url(), server.away());
    QCOMPARE(history->count(), 2);

    // The engine may bring a page of the history back from its cache
    // without a new load: wait for the address.
    press(b, "Back");
    QTRY_COMPARE_WITH_TIMEOUT(b->brwWebBrowser->url(), server.forum(), kLoadTimeout);
    press(b, "Forward");
    QTRY_COMPARE_WITH_TIMEOUT(b->brwWebBrowser->url(), server.away(), kLoadTimeout);

    // Home goes to the forum page from the other host.
    press(b, "Home");
    QVERIFY(loaded(b));
    QTRY_COMPARE_WITH_TIMEOUT(b->brwWebBrowser->url(), server.forum(), kLoadTimeout);
    QCOMPARE(server.requests().last(), QString(kForumPath));

    // A key no button has does nothing.
    const qsizetype asked = server.requests().size();
    b->tbToolBar_ButtonClick("Stop");
    press(b, "Refresh");
    QVERIFY(loaded(b));
    QCOMPARE(server.requests().mid(asked), QStringList({kForumPath}));
}

void TestFrmBrowser::pictureHidesOnEveryLoad()
{
    ForumRun run;
    frmBrowser *b = openForum(run.f);
    QVERIFY(b);
    for (int i = 0; i < 2; ++i) {
        press(b, "Refresh");
        QVERIFY(loaded(b));
    }
    // The picture keeps to the right end of the toolbar row.
    QCOMPARE(b->Image1->geometry().right(), b->width() - 1);
    QCOMPARE(b->Image1->y(), 0);
}

void TestFrmBrowser::showingAgainDoesNotReload()
{
    ForumRun run;
    ForumServer &server = run.server;
    DocumentFixture &f = run.f;
    frmBrowser *b = openForum(f);
    QVERIFY(b);
    b->Image1->show();
    f.main->menuItem("mnuForum")->trigger();
    QCOMPARE(f.main->loadedWindow("frmBrowser"), b);
    QVERIFY(b->isVisible());
    // No load started: the picture stays as it was and the server saw one request.
    QVERIFY(!b->Image1->isHidden());
    QCOMPARE(server.requests(), QStringList({kForumPath}));
}

void TestFrmBrowser::resizeFollowsRules_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("keepsWidth");
    QTest::addColumn<bool>("keepsHeight");
    QTest::newRow("larger") << QSize(800, 600) << false << false;
    QTest::newRow("smaller") << QSize(300, 200) << false << false;
    QTest::newRow("no room below the toolbar") << QSize(120, 20) << false << true;
}

void TestFrmBrowser::resizeFollowsRules()
{
    QFETCH(QSize, size);
    QFETCH(bool, keepsWidth);
    QFETCH(bool, keepsHeight);
    qputenv("TARNEL_FORUM_HOST", "127.0.0.1:9");
    DocumentFixture f;
    f.main->menuItem("mnuForum")->trigger();
    auto *b = qobject_cast<frmBrowser *>(f.main->loadedWindow("frmBrowser"));
    QVERIFY(b);
    const QRect before = b->brwWebBrowser->geometry();
    b->resize(size);
    QTRY_COMPARE(b->size(), size);
    const int toolbar = b->tbToolBar->height();
    QCOMPARE(b->brwWebBrowser->y(), toolbar);
    QCOMPARE(b->brwWebBrowser->x(), 0);
    QCOMPARE(b->brwWebBrowser->width(), keepsWidth ? before.width() : size.width() - 1);
    QCOMPARE(b->brwWebBrowser->height(), keepsHeight ? before.height() : size.height() - toolbar - 1);
    QCOMPARE(b->Image1->x(), size.width() - b->Image1->width());
    b->close();
    qunsetenv("TARNEL_FORUM_HOST");
}

void TestFrmBrowser::unansweredHostLeavesErrorPage()
{
    // A port with nothing listening: the view shows its own error page and
    // the window tells nothing.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 port = closed.serverPort();
    closed.close();
    qputenv("TARNEL_FORUM_HOST", "127.0.0.1:" + QByteArray::number(port));
    DocumentFixture f;
    frmBrowser *b = openForum(f);
    QVERIFY(b);
    QVERIFY(f.prompts.asked().isEmpty());
    QVERIFY(b->isVisible());
    qunsetenv("TARNEL_FORUM_HOST");
}

TARNEL_TEST_MAIN(TestFrmBrowser)
#include "tst_frmbrowser.moc"
