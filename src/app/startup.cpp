#include "app/startup.h"

#include "app/frmend.h"
#include "app/frmmain.h"
#include "app/frmsplash.h"
#include "app/startupchoice.h"
#include "document/codehighlight.h"
#include "document/firstscreenprobe.h"
#include "document/previewbrowser.h"
#include "document/webprofile.h"
#include "platform/attheend.h"
#include "platform/clipboardkeeper.h"
#include "platform/endsignals.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

// Lets the previews load once the editor has painted its first screen (the
// main window's chrome alone when no document opened), or after a while when
// nothing paints (started minimised).
class ReleaseWebEngineAfterPaint : public QObject
{
public:
    explicit ReleaseWebEngineAfterPaint(frmMain *window)
        : QObject(window)
        , m_window(window)
        , m_hasEditor(window->findChild<QPlainTextEdit *>(QStringLiteral("rich")) != nullptr)
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(2000, this, &ReleaseWebEngineAfterPaint::release);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_releasing)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->window() != m_window)
            return false;
        // The editor of a document (its text area is named "rich").
        const QWidget *area = widget->parentWidget();
        const bool editor = qobject_cast<const QPlainTextEdit *>(area) && area->objectName() == QLatin1String("rich");
        if (editor || !m_hasEditor) {
            // Once the loop has nothing else to do: the rest of this paint
            // pass, the file still going in and the first keys come first.
            m_releasing = true;
            m_idle = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                             [this] {
                                 disconnect(m_idle);
                                 QMetaObject::invokeMethod(this, &ReleaseWebEngineAfterPaint::release,
                                                           Qt::QueuedConnection);
                             });
        }
        return false;
    }

private:
    void release()
    {
        if (m_released)
            return;
        // A file still going in comes first: the preview shows it only once
        // it is whole anyway.
        for (CodeHighlight *editor : m_window->findChildren<CodeHighlight *>())
            if (editor->Loading()) {
                connect(editor, &CodeHighlight::LoadFinished, this, &ReleaseWebEngineAfterPaint::release,
                        Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
                return;
            }
        m_released = true;
        qApp->removeEventFilter(this);
        PreviewBrowser::releaseWebEngine();
        deleteLater();
    }

    frmMain *m_window;
    bool m_hasEditor;
    bool m_releasing = false;
    bool m_released = false;
    QMetaObject::Connection m_idle;
};

} // namespace

frmMain *fMainForm = nullptr;

void ReleasePreviewsAfterFirstScreen(frmMain *main)
{
    new ReleaseWebEngineAfterPaint(main);
}

int Main(int argc, char *argv[])
{
    // A file that may not grow any further (a size limit, ulimit -f) fails
    // the write that meets the limit, which is told with its cause and
    // leaves the file whole, instead of ending the program half way through.
    std::signal(SIGXFSZ, SIG_IGN);
    ChooseOpenGlBeforeTheApplication();
    QApplication app(argc, argv);
    OpenGlChosen();
    QApplication::setApplicationName(QStringLiteral("Tarnel"));
    // Asked to end by a signal (a logout, a shutdown, kill, Ctrl+C in its
    // terminal), the program ends as at a quit, without a question: what it
    // started ends with it, from its first window on.
    EndSignals::Install(EndAtASignal);
    const CommandLine commandLine = CommandLineOf(argc, argv);

    ProgramFolder::seed();
    FirstScreenProbe::installIfAsked();

    auto *splash = new frmSplash;
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    PreviewBrowser::holdWebEngine();
    frmEnd::setEnding(EndAtTheClosingTick, BeginTheEnd);
    fMainForm = new frmMain;
    fMainForm->MDIForm_Load(splash, commandLine);

    splash->close();
    delete splash;
    fMainForm->showAsStored();
    ReleasePreviewsAfterFirstScreen(fMainForm);

    return EndProgram(app.exec());
}

namespace {

// The program has ended: every document was asked, the settings and the
// window's place are on disk. Taking the rest apart piece by piece (the
// windows with their texts, the window's drawing surface, the web engine's
// threads and helper processes, which end by themselves once this process
// has) keeps a person waiting for nothing, so the process ends here. What it
// holds on the clipboard goes to the desktop's clipboard keeper first, where
// one runs, so it can still be pasted: the keeper is asked directly and the
// process ends as soon as it has answered. Only where that cannot be asked
// (not X) is the clipboard left to the toolkit's own end
// (endHandingOverTheClipboard), and this returns.
void endNowUnlessTheClipboardIsHeld(int rc)
{
    // What the program's parts started (the files the previews read, a
    // check still running) ends or is let go of with the run: at a quit
    // most of it did as the closing window was made (BeginTheEnd).
    AtTheEnd::letGo();
    if (QGuiApplication::clipboard()->ownsClipboard() && !ClipboardKeeper::onX()) {
        AtTheEnd::run();
        return;
    }
    SettingsStore::sync();
    std::fflush(nullptr);
    ClipboardKeeper::handOver();
    // The loop has run for the last time. The web engine's helpers end with
    // the program, not once they notice it gone, and take their memory down
    // while what was let go of is taken apart.
    EndWebEngineProcesses();
    AtTheEnd::run();
    std::_Exit(rc);
}

// The program ends holding the clipboard where the keeper cannot be asked
// directly: the toolkit hands the clipboard over as the application itself
// goes, so only the application is taken down here, not the windows with
// their texts. Qt takes the screens away right after the clipboard: the
// process ends there, without closing its connection to the display. The
// engine's helpers are ended once the engine itself has gone: ended before,
// they make its teardown take longer.
[[noreturn]] void endAfterTheEngine(int rc)
{
    EndWebEngineProcesses();
    std::_Exit(rc);
}

[[noreturn]] void endHandingOverTheClipboard(int rc)
{
    SettingsStore::sync();
    std::fflush(nullptr);
    for (QScreen *screen : QGuiApplication::screens())
        QObject::connect(screen, &QObject::destroyed, [rc] { endAfterTheEngine(rc); });
    // Main's application, never used again: the process ends before any of
    // the loops it is called from would return to it.
    qApp->~QApplication();
    endAfterTheEngine(rc);
}

} // namespace

void EndAtASignal(int signal)
{
    // One end only, whichever road asked first.
    if (AtTheEnd::begun())
        return;
    // The code a shell gives a program that signal ended.
    endNowUnlessTheClipboardIsHeld(128 + signal);
    endHandingOverTheClipboard(128 + signal);
}

void BeginTheEnd()
{
    AtTheEnd::letGo();
    FindWebEngineProcesses();
}

void EndAtTheClosingTick()
{
    endNowUnlessTheClipboardIsHeld(0);
    endHandingOverTheClipboard(0);
}

[[noreturn]] int EndProgram(int rc)
{
    endNowUnlessTheClipboardIsHeld(rc);
    endHandingOverTheClipboard(rc);
}
