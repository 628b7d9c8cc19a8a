// End-to-end helpers: the settings of a plain start, the main window started on a page and made active, typing at a person's pace, a wait on the preview's renderer counted in its own time.
#pragma once

#include "app/frmmain.h"
#include "app/startup.h"
#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/frmdocument.h"
#include "document/pagewatch.h"
#include "document/previewbrowser.h"
#include "document/statelabel.h"
#include "platform/settingsstore.h"
#include "support/needs.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRect>
#include <QStatusBar>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <memory>

// How long a test waits for what is sure to come from another thread, another
// process or the X server (a window activated, a menu shown, a page loaded, a
// file written): long enough that a loaded two-core machine never beats it,
// and the wait ends as soon as it comes.
constexpr int kEventWait = 30000;

// The preview has shown its page and nothing more is on its way: a refresh
// that came due while the page loaded (a page being opened has several
// reasons to show) goes right after that load.
inline bool PreviewSettles(PreviewBrowser *preview, int timeoutMs = kEventWait)
{
    return QTest::qWaitFor(
        [preview] {
            if (!preview->view() || preview->loadCount() == 0 || preview->isLoading())
                return false;
            const int loads = preview->loadCount();
            QTest::qWait(300);
            return !preview->isLoading() && preview->loadCount() == loads;
        },
        timeoutMs);
}

// Waits for condition while the preview's renderer reads and lays out a page,
// for at most ownMs of the renderer's own time: the time it waited for a
// processor does not count. The renderer gives way to every other program,
// so a busy machine reads a large page many times as slowly as an idle one
// and is given as long as that takes; a renderer that stopped working is
// waited for no longer.
template<typename Condition>
bool WithinRendererTime(PreviewBrowser *preview, int ownMs, Condition condition)
{
    QElapsedTimer clock;
    clock.start();
    qint64 renderer = 0;
    qint64 waitedBefore = -1;  // what the renderer had waited when first seen
    qint64 waited = 0;         // what it has waited since
    qint64 waitedByOthers = 0; // what renderers before it waited meanwhile
    for (;;) {
        if (condition())
            return true;
        const qint64 now = preview->view() ? preview->view()->page()->renderProcessPid() : 0;
        if (now != renderer) {
            waitedByOthers += waited;
            waited = 0;
            renderer = now;
            waitedBefore = PageWatch::waitedForProcessorMs(renderer);
        }
        const qint64 total = PageWatch::waitedForProcessorMs(renderer);
        if (total >= 0 && waitedBefore >= 0)
            waited = total - waitedBefore;
        if (clock.elapsed() - waitedByOthers - waited >= ownMs)
            return condition();
        QTest::qWait(200);
    }
}

// Types text into w a key at a time at a person's pace (pace ms a key); a
// letter no key of the test's keyboard has comes as its text.
inline void TypeSlowly(QWidget *w, const QString &text, int pace = 110)
{
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClicks(w, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::qWait(pace);
    }
}

// Whether doc's editor holds the keyboard, asking for the activation first:
// without a window manager nobody hands it back when a dialog closes.
inline bool EditorHasFocus(frmMain &main, frmDocument *doc)
{
    if (!main.isActiveWindow())
        main.activateWindow();
    QWidget *fw = QApplication::focusWidget();
    return fw && (fw == doc->rtfText || doc->rtfText->isAncestorOf(fw));
}

// No tip of the day, and nothing opened but the page named; the default view.
inline void QuietStartSettings()
{
    SaveSetting("Options", "Show Tips at Startup", "0");
    SaveSetting("Settings", "Startup", "6");
}

// Stores in config/tarnel (the program's XDG_CONFIG_HOME is config) the
// settings of a quiet start in mode, with the main window at place, in
// pixels (stored in twips, 15 a pixel), not maximized.
inline void StoreQuietStart(const QString &config, const QString &mode, const QRect &place)
{
    SettingsStore::setFolder(config + "/tarnel");
    QuietStartSettings();
    SaveSetting("Settings", "Mode", mode);
    SaveSetting("Settings", "WindowState", "0");
    SaveSetting("Settings", "MainLeft", QString::number(place.left() * 15));
    SaveSetting("Settings", "MainTop", QString::number(place.top() * 15));
    SaveSetting("Settings", "MainWidth", QString::number(place.width() * 15));
    SaveSetting("Settings", "MainHeight", QString::number(place.height() * 15));
    SettingsStore::sync();
    SettingsStore::setFolder(QString());
}

// The environment the program itself is started in by a test: its folder
// and settings in env's scratch folder (config its XDG_CONFIG_HOME), on the
// X server.
inline QProcessEnvironment ProgramEnvironment(const TestEnv &env, const QString &config)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TARNEL_HOME", env.scratch() + "/home");
    environment.insert("XDG_CONFIG_HOME", config);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    return environment;
}

// Starts the program built beside the tests in run, on arguments, in
// environment, its errors passed on to the test's; false when it did not
// start.
inline bool StartProgram(QProcess &run, const QProcessEnvironment &environment, const QStringList &arguments)
{
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(TestEnv::builtProgram(), arguments);
    return run.waitForStarted(kEventWait);
}

// The same in source view.
inline void PlainStartSettings()
{
    QuietStartSettings();
    SaveSetting("Settings", "Mode", "HTML");
}

// Loads the main window with page on its command line and shows it; false
// when it never became the active window.
inline bool StartOnPage(frmMain &main, const QString &page)
{
    fMainForm = &main;
    main.MDIForm_Load(nullptr, page);
    main.showAsStored();
    // Xvfb runs no window manager: the window asks for the focus itself.
    main.activateWindow();
    return QTest::qWaitForWindowActive(&main, kEventWait);
}

// The document the main window shows once started on a page, when it shows
// it in the split view; null otherwise. What the status bar then says of an
// address the preview gave up is added to told.
inline frmDocument *SplitDocument(frmMain &main, QStringList &told)
{
    frmDocument *doc = main.ActiveForm();
    if (!doc || doc->Status->text() != QLatin1String("Split"))
        return nullptr;
    QObject::connect(main.sbStatusBar, &QStatusBar::messageChanged, &main, [&told](const QString &text) {
        if (text.startsWith(QLatin1String("The preview stopped waiting")))
            told << text;
    });
    return doc;
}

// A writable copy of a page of Debian's python3-doc (name relative to its
// html folder) at relative in env's scratch folder; empty when the package
// is not installed or the copy failed.
inline QString CopyDocPage(const TestEnv &env, const QString &name, const QString &relative)
{
    const QString source = Needs::kPythonDocs + QLatin1Char('/') + name;
    const QString path = env.scratch() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!QFile::exists(source) || !QFile::copy(source, path))
        return QString();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// A file's text as Python reads it in the codec named (an independent reader
// of what the program wrote), or a null string when it cannot.
inline QString ReadByPython(const QString &path, const QString &codec)
{
    QProcess py;
    py.start("python3", {"-c",
                         "import sys; sys.stdout.buffer.write(open(sys.argv[1], encoding=sys.argv[2], newline='')"
                         ".read().encode('utf-8'))",
                         path, codec});
    if (!py.waitForFinished(20000) || py.exitCode() != 0)
        return QString();
    return QString::fromUtf8(py.readAllStandardOutput());
}

// A page main started on: its active document, its text as loaded and where
// its body tag starts.
struct StartedPage
{
    frmDocument *doc = nullptr;
    QString original;
    qsizetype body = -1;
};

// Copies a python3-doc page (see CopyDocPage) and starts main on it; false
// when the copy, the start or the page's body tag is missing.
inline bool StartOnDocPage(const TestEnv &env, frmMain &main, const QString &name, const QString &relative,
                           StartedPage &page)
{
    const QString path = CopyDocPage(env, name, relative);
    if (path.isEmpty() || !StartOnPage(main, path))
        return false;
    page.doc = main.ActiveForm();
    if (!page.doc)
        return false;
    page.original = page.doc->rtfText->Text();
    page.body = page.original.indexOf(QLatin1String("<body"));
    return page.body > 0;
}

// Opens a menu of the menu bar with the mouse and clicks one of its items, as
// a person would; false when the menu never showed or the item is disabled.
inline bool ClickMenuItem(frmMain &main, const QString &menuName, const QString &itemName)
{
    QMenuBar *bar = main.menuBar();
    QMenu *menu = main.menu(menuName);
    QAction *item = main.menuItem(itemName);
    if (!menu || !item)
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, kEventWait) || !item->isEnabled())
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    return true;
}

// The answer of a script run in the view's own world (the page's scripts
// cannot reach it); an empty answer when none came within timeoutMs.
inline QVariant RunInPage(QWebEngineView *view, const QString &script, int timeoutMs = 30000)
{
    // Shared with the callback: an answer that comes after the wait finds them still there.
    auto answer = std::make_shared<QVariant>();
    auto done = std::make_shared<bool>(false);
    view->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [answer, done](const QVariant &v) {
        *answer = v;
        *done = true;
    });
    (void)QTest::qWaitFor([done] { return *done; }, timeoutMs);
    return *answer;
}

// Waits until the page in view has the keyboard; false when it never came.
inline bool WaitForPageFocus(QWebEngineView *view, int timeoutMs = 30000)
{
    return QTest::qWaitFor(
        [view, timeoutMs] { return RunInPage(view, QStringLiteral("document.hasFocus()"), timeoutMs).toBool(); },
        timeoutMs);
}

// Puts the page's caret right before the first text `before`, as a click
// there would; false when the page holds no such text.
inline bool PlacePageCaret(QWebEngineView *view, const QString &before)
{
    return RunInPage(view,
                     QStringLiteral("(function (t) { var w = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);"
                                    " for (var n = w.nextNode(); n; n = w.nextNode()) { var i = n.data.indexOf(t);"
                                    " if (i < 0) continue; var r = document.createRange(); r.setStart(n, i); r.collapse(true);"
                                    " var s = getSelection(); s.removeAllRanges(); s.addRange(r); return true; }"
                                    " return false; })('%1')")
                         .arg(before))
        .toBool();
}

// Shows doc's design view and gives its page the keyboard, as a click in it
// would; the view, or null when it never became ready or never took the keys.
inline QWebEngineView *DesignViewWithKeys(frmMain &main, frmDocument *doc, int timeoutMs = 30000)
{
    doc->Toolbar1_ButtonClick(4);
    if (!QTest::qWaitFor([doc] { return doc->Design->isReady(); }, timeoutMs))
        return nullptr;
    QWebEngineView *view = doc->Design->view();
    // Showing the design view takes the activation away on Xvfb (no window
    // manager hands it back): ask for it again.
    main.activateWindow();
    if (!QTest::qWaitForWindowActive(&main, timeoutMs))
        return nullptr;
    view->setFocus();
    if (!QTest::qWaitFor([view] { return view->focusProxy() && view->focusProxy()->hasFocus(); }, timeoutMs))
        return nullptr;
    // Keys sent before the page itself has the focus go nowhere, and the focus
    // arriving moves the caret: first the focus, then the caret.
    return WaitForPageFocus(view, timeoutMs) ? view : nullptr;
}
