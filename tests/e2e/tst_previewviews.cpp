// End to end on a real X server: with several real pages in split view, only a preview the person can see holds a web view; a document shown again gets its preview back at the place it was scrolled to.
#include "document/frmdocument.h"
#include "document/previewbrowser.h"
#include "document/statelabel.h"
#include "e2e/e2e_processes.h"
#include "e2e/e2e_program.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
constexpr int kWait = 30000;

QMdiSubWindow *windowOf(frmDocument *doc)
{
    return qobject_cast<QMdiSubWindow *>(doc->parentWidget());
}

} // namespace

class TestPreviewViews : public QObject
{
    Q_OBJECT
private slots:
    void onlyPreviewsOnScreenHoldAView();
};

void TestPreviewViews::onlyPreviewsOnScreenHoldAView()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Bigfile", "False"); // the too-large-to-colour notice is told elsewhere
    SaveSetting("Settings", "Mode", "Split");
    const QStringList names = {"tutorial/appetite.html", "tutorial/interpreter.html", "tutorial/controlflow.html"};
    QStringList pages;
    for (const QString &name : names)
        pages << CopyDocPage(env, name, "site/" + QFileInfo(name).fileName());
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!pages.contains(QString()));
    frmMain main;
    QVERIFY(StartOnPage(main, pages[0]));
    QList<frmDocument *> docs{main.ActiveForm()};
    QVERIFY(docs[0]);
    QVERIFY(PreviewSettles(docs[0]->WebBrowser1));
    // The person scrolls the first page's preview down.
    QWebEngineView *first = docs[0]->WebBrowser1->view();
    first->page()->runJavaScript("window.scrollTo(0, 600);");
    QTRY_VERIFY_WITH_TIMEOUT(first->page()->scrollPosition().y() >= 590, kWait);
    const QPointF place = first->page()->scrollPosition();

    docs << main.OpenFileInNewDocument(pages[1]) << main.OpenFileInNewDocument(pages[2]);
    QVERIFY(docs[1] && docs[2]);
    QVERIFY(windowOf(docs[2])->isMaximized());
    // The document on top shows its page; those under it give their web views back.
    QTRY_VERIFY_WITH_TIMEOUT(docs[2]->WebBrowser1->loadCount() > 0, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!docs[0]->WebBrowser1->view() && !docs[1]->WebBrowser1->view(),
                             PreviewBrowser::GiveBackMs + kWait);
    QVERIFY(docs[2]->WebBrowser1->view());

    // Shown again, the first page comes back at the place the person left it.
    main.mdiArea()->setActiveSubWindow(windowOf(docs[0]));
    QTRY_VERIFY_WITH_TIMEOUT(docs[0]->WebBrowser1->view() != nullptr, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(docs[0]->WebBrowser1->view()->page()->scrollPosition().y() - place.y()) < 2,
                             kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!docs[2]->WebBrowser1->view(), PreviewBrowser::GiveBackMs + kWait);

    // Side by side, every window shows its preview.
    main.mdiArea()->tileSubWindows();
    for (frmDocument *doc : docs)
        QTRY_VERIFY_WITH_TIMEOUT(doc->WebBrowser1->view() != nullptr, kWait);
    for (frmDocument *doc : docs)
        QTRY_VERIFY_WITH_TIMEOUT(doc->WebBrowser1->loadCount() > 0 && doc->WebBrowser1->view()->url().isValid(), kWait);
    QTest::qWait(PreviewBrowser::GiveBackMs + 500);
    for (frmDocument *doc : docs)
        QVERIFY(doc->WebBrowser1->view());
    // Each preview runs in a renderer process of its own: a page that stops
    // answering stops no other document's preview.
    QSet<qint64> renderers;
    for (frmDocument *doc : docs)
        renderers << doc->WebBrowser1->view()->page()->renderProcessPid();
    QCOMPARE(renderers.size(), 3);
    QVERIFY(!renderers.contains(0));
    for (qint64 pid : renderers)
        QVERIFY(RendererPids().contains(pid));
    // A document in source view needs no preview at all.
    docs[1]->Toolbar1_ButtonClick(2);
    QTRY_VERIFY_WITH_TIMEOUT(!docs[1]->WebBrowser1->view(), PreviewBrowser::GiveBackMs + kWait);
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestPreviewViews)
#include "tst_previewviews.moc"
