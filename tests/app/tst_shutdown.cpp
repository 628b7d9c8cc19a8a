/*
 * Checks what closing the main window leaves in the settings. The tests start frmMain through
 * MDIForm_Load, give it a place or state, close it and read the keys back with GetSetting or
 * HasSetting. Settings must be seeded after TestEnv is made and before MDIForm_Load, which acts on
 * them. Where a close is refused or the window is minimized, the point is that no key appears.
 */
#include "app/frmmain.h"
#include "platform/settingsstore.h"
#include "platform/units.h"
#include "support/replacedwatch.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QCloseEvent>
#include <QTest>

namespace {
// Two tests walk this list to show that a close wrote none of these keys, the tool box and search
// ones included.
const char *const kExitKeys[] = {"MainLeft", "MainTop", "MainWidth", "MainHeight",
                                  "Windowstate", "ToolBoxView", "ToolBoxWidth", "LiveSearch"};

// A child window that refuses to close, as a document does when its save
// prompt is cancelled.
class Stubborn : public QWidget
{
protected:
    // An ignored close event makes close() return false and leaves the widget open.
    void closeEvent(QCloseEvent *e) override { e->ignore(); }
};
} // namespace

// No tip window and no document at start, unless a test asks for them.
static void quietStart()
{
    SaveSetting("Options", "Show Tips at Startup", "0");
    SaveSetting("Settings", "Startup", "6");
}

class TestShutdown : public QObject
{
    Q_OBJECT
private slots:
    void writesPlacement();
    void toolboxHiddenReadsBack();
    void maximizedWritesItsMaximizedPlace();
    void minimizedWritesNothing();
    void unchangedPlaceWritesNoFile();
    void cancelledDocumentKeepsRunning();
};

void TestShutdown::writesPlacement()
{
    TestEnv env;
    ScriptedPrompts prompts;
    quietStart();
    frmMain main;
    main.MDIForm_Load(nullptr, QString());
    main.setWindowState(Qt::WindowNoState);
    main.setGeometry(100, 60, 640, 480);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Showing a window can move or resize it, so the place is set again once the window is up.
    main.setGeometry(100, 60, 640, 480);
    QVERIFY(main.close());
    // The stored unit is the twip, 15 to a pixel here: 100 gives 1500, 60 gives 900, 640 gives
    // 9600 and 480 gives 7200.
    QCOMPARE(GetSetting("Settings", "MainLeft"), QString("1500"));
    QCOMPARE(GetSetting("Settings", "MainTop"), QString("900"));
    QCOMPARE(GetSetting("Settings", "MainWidth"), QString("9600"));
    QCOMPARE(GetSetting("Settings", "MainHeight"), QString("7200"));
    QCOMPARE(GetSetting("Settings", "WindowState"), QString("0"));
    QCOMPARE(GetSetting("Settings", "ToolBoxView"), QString("True"));
    QCOMPARE(GetSetting("Settings", "LiveSearch"), QString("1"));
    QVERIFY(!GetSetting("Settings", "ToolBoxWidth").isEmpty());
}

void TestShutdown::maximizedWritesItsMaximizedPlace()
{
    TestEnv env;
    ScriptedPrompts prompts;
    quietStart();
    frmMain main;
    main.MDIForm_Load(nullptr, QString());
    // A small normal size first, so that a width above 400 later proves that the maximizing has
    // taken effect.
    main.setGeometry(100, 60, 400, 300);
    main.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QTRY_VERIFY(main.width() > 400);
    const QRect g = main.geometry();
    QVERIFY(main.close());
    // The maximized size is what gets stored; the normal width would have given 400 * 15 = 6000.
    QCOMPARE(GetSetting("Settings", "MainWidth"), QString::number(Units::pixelsToTwips(g.width())));
    QCOMPARE(GetSetting("Settings", "MainHeight"), QString::number(Units::pixelsToTwips(g.height())));
    QCOMPARE(GetSetting("Settings", "WindowState"), QString("2"));
}

void TestShutdown::toolboxHiddenReadsBack()
{
    TestEnv env;
    ScriptedPrompts prompts;
    quietStart();
    {
        frmMain main;
        main.MDIForm_Load(nullptr, QString());
        main.show();
        main.mnuToolboxs_Click();
        main.Check3->setChecked(false);
        QVERIFY(main.close());
    }
    QCOMPARE(GetSetting("Settings", "ToolBoxView"), QString("False"));
    frmMain next;
    next.MDIForm_Load(nullptr, QString());
    QVERIFY(!next.menuItem("mnuToolboxs")->isChecked());
    QVERIFY(next.Toolbox->isHidden());
    QVERIFY(!next.Check3->isChecked());
}

void TestShutdown::minimizedWritesNothing()
{
    TestEnv env;
    ScriptedPrompts prompts;
    quietStart();
    frmMain main;
    main.MDIForm_Load(nullptr, QString());
    main.show();
    main.setWindowState(Qt::WindowMinimized);
    QVERIFY(main.close());
    // HasSetting is asked rather than GetSetting, since a key stored with an empty value would
    // also be a write.
    for (const char *key : kExitKeys)
        QVERIFY2(!SettingsStore::HasSetting(AppTitle(), "Settings", key), key);
}

// A quit that moved nothing leaves the settings file as it was; one that
// moved the window writes the new place (a write replaces the file).
void TestShutdown::unchangedPlaceWritesNoFile()
{
    TestEnv env;
    ScriptedPrompts prompts;
    quietStart();
    const QString ini = SettingsStore::folder() + QStringLiteral("/tarnel.ini");
    // Whether the quit at place wrote the settings file.
    auto quitWrites = [&](const QRect &place) {
        frmMain main;
        main.MDIForm_Load(nullptr, QString());
        main.setWindowState(Qt::WindowNoState);
        main.show();
        // The result is 1 for a written file, 0 for an untouched one and -1 when the run itself
        // failed, which matches neither expected value.
        if (!QTest::qWaitForWindowExposed(&main))
            return -1;
        main.setGeometry(place);
        // What the start wrote is on disk before the quit.
        SettingsStore::sync();
        // The watch starts after the sync, so what it sees comes from the close and not from the
        // start.
        const ReplacedWatch watch(ini);
        if (!watch.held() || !main.close())
            return -1;
        // The closing note would end the program; here it goes by itself.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmEnd"))
                w->close();
        return watch.replaced() ? 1 : 0;
    };
    // The settings live on between the three calls. The first place is new and is written, the
    // same place again writes nothing, and the wider window is written as 700 * 15 = 10500.
    QCOMPARE(quitWrites(QRect(100, 60, 640, 480)), 1);
    QCOMPARE(quitWrites(QRect(100, 60, 640, 480)), 0);
    QCOMPARE(quitWrites(QRect(100, 60, 700, 480)), 1);
    QCOMPARE(GetSetting("Settings", "MainWidth"), QString("10500"));
}

void TestShutdown::cancelledDocumentKeepsRunning()
{
    TestEnv env;
    ScriptedPrompts prompts;
    quietStart();
    frmMain main;
    main.MDIForm_Load(nullptr, QString());
    main.show();
    QMdiSubWindow *sub = main.mdiArea()->addSubWindow(new Stubborn);
    sub->show();
    // One subwindow that refuses is enough to stop the main window from closing.
    QVERIFY(!main.close());
    QVERIFY(main.isVisible());
    // The keys may be written only after the documents have agreed to close; a cancelled quit
    // leaves no trace of them.
    for (const char *key : kExitKeys)
        QVERIFY2(!SettingsStore::HasSetting(AppTitle(), "Settings", key), key);
}

TARNEL_TEST_MAIN(TestShutdown)
#include "tst_shutdown.moc"
