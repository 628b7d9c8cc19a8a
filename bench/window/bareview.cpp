/*
 * Runs the web view as a child driven over standard input and output: each read of input loads the
 * page anew, each finished load prints one word, and the end of the input quits.
 */
#include "window/bareview.h"

#include "document/webprofile.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QUrl>
#include <QWebEngineView>
#include <cstdio>
#include <cstring>
#include <unistd.h>

bool IsBareViewChild(int argc, char *argv[])
{
    return argc > 1 && std::strcmp(argv[1], "--bare-view") == 0;
}

int BareViewMain(int argc, char *argv[])
{
    // As the program starts its engine.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ChooseWebViewDrawing();
    const QStringList args = app.arguments();
    const QUrl page = QUrl::fromLocalFile(args.value(2));
    QWebEngineView view;
    view.setGeometry(0, 0, qMax(100, args.value(3).toInt()), qMax(100, args.value(4).toInt()));
    bool ready = false;
    QObject::connect(&view, &QWebEngineView::loadFinished, &view, [&ready](bool ok) {
        // The first finished load is the blank page set below, so it prints "ready" whatever its
        // result; later ones report on the page.
        std::printf("%s\n", !ready ? "ready" : ok ? "finished" : "failed");
        std::fflush(stdout);
        ready = true;
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &view, [&view, &input, page] {
        char line[64];
        const ssize_t n = ::read(STDIN_FILENO, line, sizeof line);
        // At its end the input stays readable, so the notifier is switched off or it would keep
        // firing.
        if (n <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        view.load(page);
    });
    view.show();
    view.setHtml(QStringLiteral("<html><body></body></html>"));
    return app.exec();
}
