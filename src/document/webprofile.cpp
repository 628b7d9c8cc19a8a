#include "document/webprofile.h"

#include "document/pagescheme.h"

#include <QCoreApplication>
#include <QQuickWidget>
#include <QWebEngineProfile>

namespace {

// The engine reads its switches once, when the first profile is made.
void prepareEngine()
{
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // Every preview shows a page of the same local site: one renderer process
    // serves them all, instead of one process for each document.
    if (!flags.contains("--process-per-site")) {
        flags += flags.isEmpty() ? "--process-per-site" : " --process-per-site";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
}

} // namespace

QWebEngineProfile *TarnelWebProfile()
{
    // Parented to the application so it outlives every page made on it.
    static QWebEngineProfile *profile = [] {
        prepareEngine();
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
    // created once and stays.
    prepareEngine();
    if (!window || window->findChild<QQuickWidget *>(QStringLiteral("WebViewSurface"), Qt::FindDirectChildrenOnly))
        return;
    auto *surface = new QQuickWidget(window);
    surface->setObjectName(QStringLiteral("WebViewSurface"));
    surface->setAttribute(Qt::WA_DontShowOnScreen);
    surface->setGeometry(0, 0, 1, 1);
    surface->hide();
}
