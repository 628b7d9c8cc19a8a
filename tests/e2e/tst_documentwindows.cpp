// End to end on a real X server: several real pages open at once, switched
// by every road a person takes, arranged by the Window menu, and a large page
// shown in the design view.
#include "app/frmmain.h"
#include "app/startup.h"
#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/frmdocument.h"
#include "document/previewbrowser.h"
#include "document/statelabel.h"
#include "platform/settingsstore.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "e2e_program.h"
#include "e2e_screen.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>
#include <memory>

namespace {

const QString kDocs = QStringLiteral("/usr/share/doc/python3-doc/html/");

// The program started as a person starts it, with a fresh program folder.
struct Session
{
    TestEnv env;
    ScriptedPrompts prompts;
    std::unique_ptr<frmMain> main;

    explicit Session(const QString &mode)
    {
        QuietStartSettings();
        SaveSetting("Settings", "Mode", mode);
        main = std::make_unique<frmMain>();
        fMainForm = main.get();
    }
    ~Session()
    {
        main.reset();
        fMainForm = nullptr;
    }
    // A copy of a page of the installed documentation (never written in place).
    QString page(const QString &relative)
    {
        const QString target = env.scratch() + "/site/" + relative;
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(kDocs + relative, target);
        return target;
    }
    bool start(const QString &file)
    {
        main->MDIForm_Load(nullptr, file);
        main->showAsStored();
        // Xvfb runs no window manager: the window asks for the focus itself.
        main->activateWindow();
        return QTest::qWaitForWindowActive(main.get(), 30000);
    }
};

frmDocument *docNamed(frmMain &main, const QString &path)
{
    for (frmDocument *d : main.documents())
        if (d->Caption() == path)
            return d;
    return nullptr;
}

} // namespace

class TestDocumentWindows : public QObject
{
    Q_OBJECT
private slots:
    void switchingInSplitViewByEveryRoad();
    void cascadeAndTileGiveUsableWindows();
    void newDocumentAfterTilingIsUsable();
    void largePageShowsInDesignView();
};

void TestDocumentWindows::switchingInSplitViewByEveryRoad()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    Session s(QStringLiteral("Split"));
    const QString a = s.page("tutorial/appetite.html");
    const QString b = s.page("tutorial/whatnow.html");
    QVERIFY(s.start(a));
    QVERIFY(s.main->OpenFileInNewDocument(b));
    frmDocument *docA = docNamed(*s.main, a);
    frmDocument *docB = docNamed(*s.main, b);
    QVERIFY(docA && docB);
    QCOMPARE(docB->Status->text(), QString("Split"));
    // The preview on screen has shown its page (the other document's window
    // lies under this one, maximized: its preview waits until it shows).
    QTRY_VERIFY_WITH_TIMEOUT(docB->WebBrowser1->loadCount() > 0, 20000);
    QCOMPARE(s.main->ActiveForm(), docB);
    // The web engine's first view takes the X focus away from the program on a
    // server without a window manager; ask for it again as the start does.
    s.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.main.get(), 30000));

    auto other = [&] { return s.main->ActiveForm() == docA ? docB : docA; };
    auto state = [&] {
        QWidget *f = QApplication::focusWidget();
        QString path;
        for (QWidget *w = f; w; w = w->parentWidget())
            path += QString::fromLatin1(w->metaObject()->className()) + "/" + w->objectName() + " < ";
        QWidget *aw = QApplication::activeWindow();
        return QStringLiteral("active %1, focus %2, active window %3")
            .arg(s.main->ActiveForm() ? s.main->ActiveForm()->Caption() : "none", path,
                 aw ? QString::fromLatin1(aw->metaObject()->className()) : QStringLiteral("none"));
    };
    auto settled = [&](frmDocument *expected) {
        // The active document holds the keyboard in its editor.
        return s.main->ActiveForm() == expected && QApplication::focusWidget()
            && (QApplication::focusWidget() == expected->rtfText
                || expected->rtfText->isAncestorOf(QApplication::focusWidget()));
    };

    auto keyTarget = [&]() -> QWidget * {
        return QApplication::focusWidget() ? QApplication::focusWidget() : s.main.get();
    };

    // The page opened last has the keyboard.
    QTRY_VERIFY2(settled(docB), qPrintable(state()));

    // Ctrl+Tab, slowly and then as fast as the keys come.
    for (int i = 0; i < 2; ++i) {
        frmDocument *next = other();
        QTest::keyClick(keyTarget(), Qt::Key_Tab, Qt::ControlModifier);
        QTRY_VERIFY2(settled(next), qPrintable(state() + " wanted " + next->Caption()));
    }
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(keyTarget(), Qt::Key_Tab, Qt::ControlModifier);
    QTest::qWait(300);
    QVERIFY(s.main->ActiveForm());

    // A click on the other document's tab.
    s.main->menuItem("mnuTabs")->trigger();
    QVERIFY(s.main->TabStrip1->isVisible());
    QTRY_COMPARE(s.main->TabStrip1->count(), 2);
    for (int i = 0; i < 3; ++i) {
        frmDocument *next = other();
        const int tab = next == docA ? 0 : 1;
        QTest::mouseClick(s.main->TabStrip1, Qt::LeftButton, {}, s.main->TabStrip1->tabRect(tab).center());
        QTRY_VERIFY2(settled(next), qPrintable(state() + " wanted " + next->Caption()));
    }

    // The Window menu's entry for the other document.
    for (int i = 0; i < 2; ++i) {
        frmDocument *next = other();
        QMenu *windowMenu = s.main->menu("mnuWindow");
        emit windowMenu->aboutToShow();
        QAction *entry = nullptr;
        for (QAction *act : windowMenu->actions())
            if (act->text().endsWith(next->Caption()))
                entry = act;
        QVERIFY(entry);
        entry->trigger();
        QTRY_VERIFY2(settled(next), qPrintable(state() + " wanted " + next->Caption()));
    }

    // A double click in the Active Documents list.
    s.main->menuItem("mnuActiveDocumentsList")->trigger();
    QTRY_VERIFY(s.main->List9->isVisible());
    for (int i = 0; i < 2; ++i) {
        frmDocument *next = other();
        const int row = next == docA ? 0 : 1;
        QListWidget *list = s.main->List9;
        const QPoint at = list->visualItemRect(list->item(row)).center();
        // As the platform reports it: a click, then a second press that comes
        // as a double click, and its release.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &dbl);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        QTRY_VERIFY2(settled(next), qPrintable(state() + " wanted " + next->Caption()));
    }
}

void TestDocumentWindows::cascadeAndTileGiveUsableWindows()
{
    Session s(QStringLiteral("HTML"));
    QVERIFY(s.start(s.page("tutorial/appetite.html")));
    QVERIFY(s.main->OpenFileInNewDocument(s.page("tutorial/whatnow.html")));
    QVERIFY(s.main->OpenFileInNewDocument(s.page("about.html")));
    QMdiArea *area = s.main->mdiArea();
    const QSize room = area->viewport()->size();
    auto usable = [&](QMdiSubWindow *sub) {
        // Wide and high enough to read and type in, and inside the area.
        return sub->width() >= room.width() / 3 && sub->height() >= room.height() / 3
            && area->viewport()->rect().contains(sub->geometry());
    };
    for (const char *item : {"mnuWindowCascade", "mnuWindowTileHorizontal", "mnuWindowCascade"}) {
        s.main->menuItem(item)->trigger();
        QTest::qWait(50);
        const QList<QMdiSubWindow *> subs = area->subWindowList();
        QCOMPARE(subs.size(), 3);
        for (QMdiSubWindow *sub : subs) {
            QVERIFY2(!sub->isMaximized(), item);
            QVERIFY2(usable(sub), qPrintable(QStringLiteral("%1: %2x%3").arg(item).arg(sub->width()).arg(sub->height())));
        }
    }
    // After cascading, every title bar shows: no window hides another's.
    QList<QMdiSubWindow *> subs = area->subWindowList(QMdiArea::CreationOrder);
    for (int i = 1; i < subs.size(); ++i)
        QVERIFY(subs[i]->y() > subs[i - 1]->y());
}

// After Window > Tile Vertical a new document, made by Window > New Window or
// opened from a file, is a window to work in: a usable size inside the area,
// in front, its title bar below the others' as in a cascade.
void TestDocumentWindows::newDocumentAfterTilingIsUsable()
{
    Session s(QStringLiteral("Split"));
    QVERIFY(s.start(s.page("tutorial/appetite.html")));
    // A main window of a desktop's size, as a person keeps it.
    s.main->resize(1400, 1000);
    QVERIFY(s.main->OpenFileInNewDocument(s.page("tutorial/whatnow.html")));
    QMdiArea *area = s.main->mdiArea();
    QTRY_VERIFY(area->viewport()->width() > 1000);
    const QRect room = area->viewport()->rect();
    QVERIFY(ClickMenuItem(*s.main, "mnuWindow", "mnuWindowTileVertical"));
    QTRY_VERIFY(!area->subWindowList().isEmpty() && !area->subWindowList().first()->isMaximized());
    QTRY_VERIFY(s.main->menu("mnuWindow")->isHidden());
    auto checkNewest = [&](const char *road) {
        const QList<QMdiSubWindow *> subs = area->subWindowList(QMdiArea::CreationOrder);
        // The newest and the one opened before it.
        QVERIFY2(subs.size() >= 2, road);
        QMdiSubWindow *sub = subs.last();
        const QString where = QStringLiteral("%1: %2,%3 %4x%5 in %6x%7")
                                  .arg(road)
                                  .arg(sub->x())
                                  .arg(sub->y())
                                  .arg(sub->width())
                                  .arg(sub->height())
                                  .arg(room.width())
                                  .arg(room.height());
        QVERIFY2(sub->isVisible() && !sub->isMaximized() && !sub->isMinimized(), qPrintable(where));
        QCOMPARE(area->activeSubWindow(), sub);
        QVERIFY2(room.contains(sub->geometry()), qPrintable(where));
        QVERIFY2(sub->width() >= room.width() / 2 && sub->height() >= room.height() / 2, qPrintable(where));
        // Not over the title bar of the window opened before it.
        QVERIFY2(sub->y() > subs[subs.size() - 2]->y() || sub->x() > subs[subs.size() - 2]->x(), qPrintable(where));
        // Its editor has room for lines of text.
        auto *doc = qobject_cast<frmDocument *>(sub->widget());
        QVERIFY(doc);
        QVERIFY2(doc->rtfText->height() > 100, qPrintable(where));
    };
    QVERIFY(ClickMenuItem(*s.main, "mnuWindow", "mnuWindowNewWindow"));
    QTRY_COMPARE(area->subWindowList().size(), 3);
    checkNewest("Window > New Window");
    QVERIFY(s.main->OpenFileInNewDocument(s.page("about.html")));
    QTRY_COMPARE(area->subWindowList().size(), 4);
    checkNewest("an opened file");
}

void TestDocumentWindows::largePageShowsInDesignView()
{
    Session s(QStringLiteral("HTML"));
    const QString big = s.page("genindex-all.html");
    QVERIFY(QFileInfo(big).size() > 1500 * 1024);
    // Too large to colour as a whole: the editor says so once.
    s.prompts.expectMessage(MsgResult::Ok, QStringLiteral("very large"));
    QVERIFY(s.start(big));
    frmDocument *doc = s.main->ActiveForm();
    QVERIFY(doc);
    s.main->menuItem("mnuDesignMode")->trigger();
    QCOMPARE(doc->Status->text(), QString("Design"));
    // The page is there when the design view hands back its HTML: a word of
    // the index from near its end.
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), 30000);
    // Read as a page, not as text: its title is known and its tables are elements.
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->DocumentTitle().startsWith(QStringLiteral("Index ")), 30000);
    const QString html = doc->Design->DocumentHTML();
    QVERIFY(html.size() > 1000 * 1000);
    QVERIFY(html.contains(QStringLiteral("<table")));
    QVERIFY(!html.contains(QStringLiteral("&lt;table")));
    QVERIFY(html.contains(QStringLiteral("zipimport")));
    // And the screen shows it: the index's heading is drawn, dark on the page.
    VERIFY_SCREEN_WITHIN(DarkPixels(OnScreen(doc->Design->view()), BoxOf(doc->Design->view(), QStringLiteral("h1"))) >= 40,
                         30000);
}

TARNEL_TEST_MAIN(TestDocumentWindows)
#include "tst_documentwindows.moc"
