#include "document/webprofile.h"

#include "document/pagescheme.h"
#include "platform/ownprocesses.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <thread>
#include <vector>

namespace {

// Set by the program itself before the application was made, to be taken
// out again once it has been read.
bool openGlLeftOut = false;
constexpr char kXOpenGl[] = "QT_XCB_GL_INTEGRATION";

} // namespace

bool HasGraphicsDevice(const QString &devices)
{
    // The kernel's drawing devices (a card, or a render node of one), and
    // NVIDIA's own driver where it makes none of them.
    const QDir dri(devices + QStringLiteral("/dri"));
    return !dri.entryList({QStringLiteral("card*"), QStringLiteral("renderD*")}, QDir::System | QDir::Files).isEmpty()
        || QFileInfo::exists(devices + QStringLiteral("/nvidiactl"));
}

void ChooseOpenGlBeforeTheApplication(const QString &devices)
{
    // The web engine asks for one OpenGL context that every other shares.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (qEnvironmentVariableIsSet(kXOpenGl) || HasGraphicsDevice(devices))
        return;
    qputenv(kXOpenGl, "none");
    openGlLeftOut = true;
}

void OpenGlChosen()
{
    // Read as the application was made (the engine's shared context is made
    // with it).
    if (openGlLeftOut)
        qunsetenv(kXOpenGl);
}

QByteArray OpenGlRenderer()
{
    // Asked of the context every OpenGL context of the program shares (made
    // with the application), else of one made for the question.
    QOpenGLContext own;
    QOpenGLContext *context = QOpenGLContext::globalShareContext();
    // Made without OpenGL to make it with.
    if (context && !context->isValid())
        return QByteArray();
    if (!context) {
        if (!own.create())
            return QByteArray();
        context = &own;
    }
    QOffscreenSurface surface;
    surface.setFormat(context->format());
    surface.create();
    if (!surface.isValid() || !context->makeCurrent(&surface))
        return QByteArray();
    const auto *name = reinterpret_cast<const char *>(context->functions()->glGetString(GL_RENDERER));
    const QByteArray renderer(name ? name : "");
    context->doneCurrent();
    return renderer;
}

bool IsSoftwareRenderer(const QByteArray &renderer)
{
    // Mesa's renderers without a graphics card (named also through the
    // layers that hand their work to them), the engines' own and Windows'
    // rasterizer under a Linux of its own.
    static const char *const software[] = {"llvmpipe", "softpipe", "software rasterizer", "swrast", "swiftshader",
                                           "basic render driver"};
    const QByteArray name = renderer.toLower();
    for (const char *s : software)
        if (name.contains(s))
            return true;
    return false;
}

bool WebViewsDrawInSoftware()
{
    // Without OpenGL (none on the system, or left out) software is all
    // there is to draw with.
    const QByteArray renderer = OpenGlRenderer();
    return renderer.isEmpty() || IsSoftwareRenderer(renderer);
}

void ChooseWebViewDrawing()
{
    static const bool chosen = [] {
        if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QMLSCENE_DEVICE"))
            return true;
        if (WebViewsDrawInSoftware())
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    Q_UNUSED(chosen);
}

QWebEngineProfile *TarnelWebProfile()
{
    // Parented to the application so it outlives every page made on it.
    // Each page gets a renderer process of its own (the engine's own way):
    // a page whose script never ends then stops no other view.
    static QWebEngineProfile *profile = [] {
        ChooseWebViewDrawing();
        auto *p = new QWebEngineProfile(QCoreApplication::instance());
        p->setHttpCacheType(QWebEngineProfile::NoCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        PageScheme::Install(p);
        return p;
    }();
    return profile;
}

void PrepareForWebViews(QWidget *window)
{
    // A hidden, never shown widget of the kind a web view draws with makes
    // the window take that kind of surface when it is created, so it is
    // created once and stays. Web views drawn in software need none.
    ChooseWebViewDrawing();
    if (QQuickWindow::graphicsApi() == QSGRendererInterface::Software)
        return;
    if (!window || window->findChild<QQuickWidget *>(QStringLiteral("WebViewSurface"), Qt::FindDirectChildrenOnly))
        return;
    auto *surface = new QQuickWidget(window);
    surface->setObjectName(QStringLiteral("WebViewSurface"));
    surface->setAttribute(Qt::WA_DontShowOnScreen);
    surface->setGeometry(0, 0, 1, 1);
    surface->hide();
}

namespace {

// What the engine starts its helpers from, named as the engine finds it.
bool startedFromEngine(const QByteArray &started)
{
    static const QByteArray program = [] {
        QString helper = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
        if (helper.isEmpty())
            helper = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/QtWebEngineProcess");
        return QFile::encodeName(helper);
    }();
    static const QByteArray canonical = QFile::encodeName(QFileInfo(QFile::decodeName(program)).canonicalFilePath());
    return !started.isEmpty() && (started == program || started == canonical);
}

// The engine's helpers as found once the quit was agreed, each held.
struct Helpers
{
    std::vector<HeldProcess> held;
    std::jthread finder; // joined before held is read
};

Helpers &helpers()
{
    static Helpers h;
    return h;
}

std::vector<HeldProcess> findHelpers()
{
    std::vector<HeldProcess> found;
    for (HeldProcess &p : OwnProcesses::Descendants())
        if (startedFromEngine(p.program()))
            found.push_back(std::move(p));
    return found;
}

} // namespace

void FindWebEngineProcesses()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *view = qobject_cast<QWebEngineView *>(widget);
        // Whatever the page would still say (a load finished or failed) is
        // for nobody now.
        if (QWebEnginePage *page = view ? view->page() : nullptr)
            page->blockSignals(true);
    }
    Helpers &h = helpers();
    // Searched already (a program that made a second main window).
    if (h.finder.joinable() || !h.held.empty())
        return;
    // The engine's program is named here, on the window's thread, where Qt
    // is asked for its folders.
    (void)startedFromEngine(QByteArray());
    h.finder = std::jthread([&h] { h.held = findHelpers(); });
}

void EndWebEngineProcesses()
{
    Helpers &h = helpers();
    if (h.finder.joinable())
        h.finder.join();
    else
        h.held = findHelpers();
    for (const HeldProcess &p : h.held)
        p.end();
}
