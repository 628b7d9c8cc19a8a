// Memory benchmark: the program's own process while a page in the split view asks for windows on a timer, and once its document is closed. One figure per line.
#include "app/frmmain.h"
#include "app/startup.h"
#include "common/figures.h"
#include "common/freshwindow.h"
#include "common/processtree.h"
#include "composition.h"
#include "document/firstscreenprobe.h"
#include "document/frmdocument.h"
#include "document/pagewatch.h"
#include "document/previewbrowser.h"
#include "document/quietpage.h"
#include "platform/atomicfile.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QWebEngineView>
#include <cstdio>

namespace {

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

    FreshUser user(QStringLiteral("Split"));
    const QString page = user.folder.path() + QStringLiteral("/site/windows.html");
    QDir().mkpath(QFileInfo(page).path());
    if (!AtomicFile::writeWhole(page, Expected::ownFolder(), kPage))
        return 1;

    std::printf("== windows asked for on a timer (%s)\n", qPrintable(QGuiApplication::platformName()));
    {
        // The blank document the program starts with stays open beside the
        // page, so the web engine has started before the first figure.
        const std::unique_ptr<frmMain> main = startWindow();
        settle(15000);
        const double before = ownRssMb();
        PrintFigure(QStringLiteral("program before the page, a blank document open"), before, "MB RSS", 1);

        frmDocument *doc = main->OpenFileInNewDocument(page);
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
    Prompts::install(nullptr);
    return 0;
}
