// Design-view helpers for the colour tests: a document shown in design view
// and the body its page holds now.
#pragma once

#include "document/designview.h"
#include "document/tst_frmdocument_fixture.h"

#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace DesignPage {

constexpr int Wait = 30000;

inline frmDocument *open(DocumentFixture &f, const QString &page)
{
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText(page);
    f.main->show();
    f.main->mnuViewMode_Click("Design");
    if (!QTest::qWaitFor([doc] { return doc->Design->isReady(); }, Wait))
        return nullptr;
    return doc;
}

inline QString body(frmDocument *doc)
{
    QString html;
    bool done = false;
    // The page's own scripts are off; the view's world reads the document.
    doc->Design->view()->page()->runJavaScript("document.body.innerHTML", QWebEngineScript::ApplicationWorld,
                                               [&](const QVariant &v) {
        html = v.toString();
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, Wait))
        return QString();
    return html;
}

} // namespace DesignPage
