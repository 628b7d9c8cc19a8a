// Memory benchmark: the program's own process while a page in the split view asks for windows on a timer, and once its document is closed. One figure per line.
#include "app/frmmain.h"
#include "app/startup.h"
#include "common/figures.h"
#include "common/processtree.h"
#include "composition.h"
#include "document/firstscreenprobe.h"
#include "document/frmdocument.h"
#include "document/pagewatch.h"
#include "document/previewbrowser.h"
#include "document/quietpage.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <cstdio>
#include <utility>

namespace {

void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

double ownRssMb()
{
    return ProcessRssMb(QCoreApplication::applicationPid());
}

// A page that asks for ten windows every 10 ms for as long as it runs.
const char kPage[] = "<html><body><p>Asking for windows</p>\n<script>setInterval(function () {\n"
                     "  for (var i = 0; i < 10; ++i) window.open('about:blank');\n}, 10);</script>\n</body></html>\n";

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ComposeProgram();
    AnsweringPrompts prompts;
    Prompts::install(&prompts);
    // "--run SECONDS" and "--after SECONDS" change how long the page runs and
    // how long the program rests once the document is closed.
    const QStringList args = app.arguments();
    const int run = args.contains("--run") ? args.value(args.indexOf("--run") + 1).toInt() : 60;
    const int after = args.contains("--after") ? args.value(args.indexOf("--after") + 1).toInt() : 20;

    QTemporaryDir folder;
    ProgramFolder::setPath(folder.path() + QStringLiteral("/program"));
    ProgramFolder::seed();
    SettingsStore::setFolder(folder.path() + QStringLiteral("/settings"));
    SaveSetting("Options", "Show Tips at Startup", "0");
    SaveSetting("Settings", "Startup", "6");
    SaveSetting("Settings", "Mode", "Split");
    // A quiet page stays open beside it, so the web engine has started
    // before the first figure.
    const QString quiet = folder.path() + QStringLiteral("/site/quiet.html");
    const QString page = folder.path() + QStringLiteral("/site/windows.html");
    QDir().mkpath(folder.path() + QStringLiteral("/site"));
    for (const auto &[path, text] : {std::pair{quiet, "<html><body><p>Quiet</p></body></html>\n"}, std::pair{page, kPage}}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0)
            return 1;
    }

    std::printf("== windows asked for on a timer (%s)\n", qPrintable(QGuiApplication::platformName()));
    {
        frmMain main;
        fMainForm = &main;
        PreviewBrowser::holdWebEngine();
        main.MDIForm_Load(nullptr, quiet);
        main.showAsStored();
        main.activateWindow();
        ReleasePreviewsAfterFirstScreen(&main);
        settle(15000);
        const double before = ownRssMb();
        PrintFigure(QStringLiteral("program before the page, a quiet page open"), before, "MB RSS", 1);

        frmDocument *doc = main.OpenFileInNewDocument(page);
        if (!doc) {
            std::printf("cannot open %s\n", qPrintable(page));
            return 1;
        }
        for (int s = 10; s <= run; s += 10) {
            settle(10000);
            PrintFigure(QStringLiteral("program with the page, %1 s").arg(s), ownRssMb(), "MB RSS", 1);
        }
        QWebEngineView *view = doc->WebBrowser1->view();
        const auto *quiet = view ? qobject_cast<QuietPage *>(view->page()) : nullptr;
        std::printf("page stopped: %s\n",
                    quiet && quiet->watch()->state() == PageWatch::State::Ended ? "yes" : "no");
        if (auto *window = qobject_cast<QMdiSubWindow *>(doc->parentWidget()))
            window->close();
        else
            doc->close();
        settle(after * 1000);
        const double closed = ownRssMb();
        PrintFigure(QStringLiteral("program %1 s after closing the document").arg(after), closed, "MB RSS", 1);
        PrintFigure(QStringLiteral("kept after closing"), closed - before, "MB", 1);
        fMainForm = nullptr;
    }
    SettingsStore::setFolder(QString());
    ProgramFolder::setPath(QString());
    Prompts::install(nullptr);
    return 0;
}
