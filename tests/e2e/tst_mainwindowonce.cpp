// End to end on a real X server: started as the program starts, in split view on a real page, the main window is made and mapped once and stays on screen while the preview's web engine starts.
#include "document/frmdocument.h"
#include "document/previewbrowser.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QPlatformSurfaceEvent>
#include <QWebEngineView>
#include <QWindow>

namespace {

// Counts what happens to a top-level window: its native window made and
// destroyed, shown and hidden.
struct WindowLife : QObject
{
    int created = 0;
    int destroyed = 0;
    int shown = 0;
    int hidden = 0;
    int idChanges = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::PlatformSurface:
            if (static_cast<QPlatformSurfaceEvent *>(e)->surfaceEventType()
                == QPlatformSurfaceEvent::SurfaceCreated)
                ++created;
            else
                ++destroyed;
            break;
        case QEvent::WinIdChange: ++idChanges; break;
        case QEvent::Show: ++shown; break;
        case QEvent::Hide: ++hidden; break;
        default: break;
        }
        return false;
    }
};

} // namespace

class TestMainWindowOnce : public QObject
{
    Q_OBJECT
private slots:
    void mapsOnceInSplitView();
};

void TestMainWindowOnce::mapsOnceInSplitView()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Bigfile", "False"); // the too-large-to-colour notice is told elsewhere
    SaveSetting("Settings", "Mode", "Split");
    const QString page = CopyDocPage(env, "tutorial/appetite.html", "site/appetite.html");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!page.isEmpty());

    // As the program starts: the previews wait while the window is built,
    // the window shows, the web engine starts once it has painted.
    PreviewBrowser::holdWebEngine();
    frmMain main;
    fMainForm = &main;
    WindowLife life;
    main.installEventFilter(&life);
    main.MDIForm_Load(nullptr, page);
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QCOMPARE(doc->Status->text(), QString("Split"));
    main.showAsStored();
    ReleasePreviewsAfterFirstScreen(&main);
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&main, kEventWait));
    QWindow *window = main.windowHandle();
    QVERIFY(window);
    const WId id = main.winId();

    // The preview's web view joins the window and paints its page.
    QTRY_VERIFY_WITH_TIMEOUT(doc->WebBrowser1->loadCount() > 0, 30000);
    QVERIFY(doc->WebBrowser1->view());
    QTRY_VERIFY_WITH_TIMEOUT(doc->WebBrowser1->view()->title().contains("Appetite"), 30000);
    QTest::qWait(1500);

    // One native window, made once, shown once, never hidden, never replaced.
    QCOMPARE(life.created, 1);
    QCOMPARE(life.destroyed, 0);
    QCOMPARE(life.shown, 1);
    QCOMPARE(life.hidden, 0);
    QCOMPARE(main.windowHandle(), window);
    QCOMPARE(main.winId(), id);
    QVERIFY(main.isVisible());
    QVERIFY(window->isExposed());
    main.removeEventFilter(&life);
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestMainWindowOnce)
#include "tst_mainwindowonce.moc"
