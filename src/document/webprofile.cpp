#include "document/webprofile.h"

#include "document/designscheme.h"

#include <QCoreApplication>
#include <QWebEngineProfile>

QWebEngineProfile *TarnelWebProfile()
{
    // Parented to the application so it outlives every page made on it.
    static QWebEngineProfile *profile = [] {
        auto *p = new QWebEngineProfile(QCoreApplication::instance());
        p->setHttpCacheType(QWebEngineProfile::NoCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        DesignScheme::Install(p);
        return p;
    }();
    return profile;
}
