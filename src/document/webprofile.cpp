#include "document/webprofile.h"

#include "document/pagescheme.h"

#include <QCoreApplication>
#include <QQuickWidget>
#include <QWebEngineProfile>

QWebEngineProfile *TarnelWebProfile()
{
    // Parented to the application so it outlives every page made on it.
    // Each page gets a renderer process of its own (the engine's own way):
    // a page whose script never ends then stops no other view.
    static QWebEngineProfile *profile = [] {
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
    if (!window || window->findChild<QQuickWidget *>(QStringLiteral("WebViewSurface"), Qt::FindDirectChildrenOnly))
        return;
    auto *surface = new QQuickWidget(window);
    surface->setObjectName(QStringLiteral("WebViewSurface"));
    surface->setAttribute(Qt::WA_DontShowOnScreen);
    surface->setGeometry(0, 0, 1, 1);
    surface->hide();
}
