#include "app/frmmain.h"
#include "app/startup.h"
#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/frmdocument.h"
#include "document/insertroutines.h"
#include "document/previewbrowser.h"
#include "document/statelabel.h"
#include "platform/settingsstore.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

// The web views of a document: design view and preview, with a real engine.
class TestFrmDocumentViews : public QObject
{
    Q_OBJECT
private slots:
    void designViewLoadsEditsAndAnswersHtml();
};

void TestFrmDocumentViews::designViewLoadsEditsAndAnswersHtml()
{
    TestEnv env;
    const QString page = env.writeFile("page.html",
        "<html><head><title>Hello</title><script>document.title='ran'</script></head>"
        "<body><p id=\"x\">Some <b>text</b></p></body></html>");
    DesignView view;
    view.resize(400, 300);
    view.show();
    QSignalSpy loaded(&view, &DesignView::Loaded);
    view.LoadDocument(page);
    QTRY_VERIFY_WITH_TIMEOUT(view.isReady(), 30000);
    QVERIFY(view.DocumentHTML().contains("<p id=\"x\">Some <b>text</b></p>"));
    QVERIFY(!view.IsDirty());
    // The page's own script never ran.
    QTRY_COMPARE_WITH_TIMEOUT(view.DocumentTitle(), QString("Hello"), 30000);
    view.PasteHTML("<i>new</i>");
    QTRY_VERIFY_WITH_TIMEOUT(view.DocumentHTML().contains("<i>new</i>"), 30000);
    QVERIFY(view.IsDirty());
}

TARNEL_TEST_MAIN(TestFrmDocumentViews)
#include "tst_frmdocument_views.moc"
