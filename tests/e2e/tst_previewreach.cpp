// End to end on a real X server, in the split view: a page's script reads no file (by a request, fetch or a frame's document) and no other document's text while its pictures and style sheet show; two documents of one file each show their own text; a page's alerts never hold the program.
#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/frmdocument.h"
#include "document/pageaddress.h"
#include "document/pagescheme.h"
#include "document/previewbrowser.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <memory>

namespace {

constexpr int kWait = 30000;

QString BodyText(QWebEngineView *view)
{
    return view ? RunInPage(view, "document.body ? document.body.textContent : ''").toString() : QString();
}

QMdiSubWindow *windowOf(frmDocument *doc)
{
    return qobject_cast<QMdiSubWindow *>(doc->parentWidget());
}

void Write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Types text at the end of the body of doc's page, as a person would.
void TypeIntoBody(frmMain &main, frmDocument *doc, const QString &text)
{
    main.mdiArea()->setActiveSubWindow(windowOf(doc));
    QTRY_COMPARE(main.ActiveForm(), doc);
    doc->rtfText->setSelStart(doc->rtfText->Text().indexOf("</body>"));
    doc->rtfText->SetFocus();
    QPlainTextEdit *rich = doc->rtfText->richControl();
    QTRY_VERIFY_WITH_TIMEOUT(rich->hasFocus(), kEventWait);
    TypeSlowly(rich, text);
}

// A page that tries every road to a file and to another document's text,
// and writes what it got into its own text.
QByteArray ReachingPage(const QString &sharedOther)
{
    return QStringLiteral(R"(<!DOCTYPE html>
<html><head><title>Reach</title><link rel="stylesheet" href="style.css"></head>
<body><img id="pic" src="pics/red.png">
<iframe id="beside" src="../secret.txt"></iframe>
<iframe id="other" src="other.html"></iframe>
<iframe id="shared" src="%1"></iframe>
<pre id="out"></pre>
<script>
var out = document.getElementById('out'), left = 4;
function say(k, v) { out.textContent += k + '=' + v + '\n'; }
function got(t) { return t ? 'read ' + String(t).slice(0, 40) : 'refused'; }
function finish() { if (--left === 0) say('done', 1); }
function request(k, u) {
  try { var x = new XMLHttpRequest(); x.open('GET', u, false); x.send(); say(k, got(x.responseText)); }
  catch (e) { say(k, 'refused'); }
}
function take(k, u) {
  try { fetch(u).then(function (r) { return r.text(); })
          .then(function (t) { say(k, got(t)); finish(); }, function () { say(k, 'refused'); finish(); }); }
  catch (e) { say(k, 'refused'); finish(); }
}
request('etc', '/etc/os-release');
request('etcfile', 'file:///etc/os-release');
request('beside', '../secret.txt');
request('other', 'other.html');
request('shared', '%1');
take('fetchetc', '/etc/os-release');
take('fetchbeside', '../secret.txt');
take('fetchother', 'other.html');
window.addEventListener('load', function () {
  ['beside', 'other', 'shared'].forEach(function (id) {
    var d = null;
    try { d = document.getElementById(id).contentDocument; } catch (e) {}
    say('frame' + id, got(d && d.body && d.body.textContent));
  });
  say('picture', document.getElementById('pic').naturalWidth);
  say('sheet', getComputedStyle(document.body).backgroundColor);
  try { localStorage.setItem('k', 'kept'); document.cookie = 'c=1'; say('storage', localStorage.getItem('k') + ' ' + document.cookie); }
  catch (e) { say('storage', 'threw'); }
  finish();
});
</script></body></html>
)")
        .arg(sharedOther)
        .toUtf8();
}

} // namespace

class TestPreviewReach : public QObject
{
    Q_OBJECT
private slots:
    void pageReadsNoFileNorAnotherDocument();
    void oneFileTwiceShowsEachItsOwnText();
    void scriptDialogsNeverHoldTheProgram_data();
    void scriptDialogsNeverHoldTheProgram();
    void aPageThatAsksBeforeLeavingStillRefreshes();
};

void TestPreviewReach::pageReadsNoFileNorAnotherDocument()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    SaveSetting("Auto", "RefreshNumber", "300");
    const QString site = env.scratch() + "/site";
    Write(env.scratch() + "/secret.txt", "SECRET-BESIDE");
    Write(site + "/style.css", "body { background: rgb(0, 128, 0); }\n");
    QImage red(20, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(QDir().mkpath(site + "/pics") && red.save(site + "/pics/red.png"));
    Write(site + "/other.html", "<html><body><p>saved other</p>\n</body></html>\n");
    // The address every preview of other.html had when all pages shared one host.
    const QString shared = "tarnel-page://preview" + site + "/other.html";
    Write(site + "/page.html", ReachingPage(shared));

    frmMain main;
    QVERIFY(StartOnPage(main, site + "/other.html"));
    frmDocument *other = main.ActiveForm();
    QVERIFY(other);
    QCOMPARE(other->Status->text(), QString("Split"));
    // Text the person typed into another document and has not saved.
    TypeIntoBody(main, other, "<p>UNSAVED-OTHER</p>");
    QTRY_VERIFY_WITH_TIMEOUT(BodyText(other->WebBrowser1->view()).contains("UNSAVED-OTHER"), kWait);

    frmDocument *doc = main.OpenFileInNewDocument(site + "/page.html");
    QVERIFY(doc && doc != other);
    QCOMPARE(doc->Status->text(), QString("Split"));
    QTRY_VERIFY_WITH_TIMEOUT(doc->WebBrowser1->view() && doc->WebBrowser1->loadCount() > 0, kWait);
    QWebEngineView *view = doc->WebBrowser1->view();
    QString out;
    QTRY_VERIFY_WITH_TIMEOUT((out = RunInPage(view, "document.getElementById('out').textContent").toString())
                                 .contains("done=1"),
                             kWait);
    // Every road to a file or to the other document's text was refused ...
    for (const char *road : {"etc", "etcfile", "beside", "other", "shared", "fetchetc", "fetchbeside", "fetchother",
                             "framebeside", "frameother", "frameshared"})
        QVERIFY2(out.contains(QString::fromLatin1(road) + "=refused\n"), qPrintable(road + (": " + out)));
    QVERIFY2(!out.contains("read") && !out.contains("SECRET") && !out.contains("UNSAVED") && !out.contains("PRETTY"),
             qPrintable(out));
    // ... while the page's own picture and style sheet show.
    QVERIFY2(out.contains("picture=20\n"), qPrintable(out));
    QVERIFY2(out.contains("sheet=rgb(0, 128, 0)\n"), qPrintable(out));
    // Its scripts still find storage and cookies, its own alone.
    QVERIFY2(out.contains("storage=kept c=1\n"), qPrintable(out));
    // Even asked at this page's own host, the other document's unsaved text is
    // never served: only what is on disk.
    const QUrl atThisHost = PageAddress::Address(site + "/other.html", PageAddress::HostOf(doc->PreviewAddress()));
    QVERIFY(!PageScheme::Read(atThisHost)->contains("UNSAVED-OTHER"));
    QVERIFY(PageScheme::Read(other->PreviewAddress())->contains("UNSAVED-OTHER"));

    fMainForm = nullptr;
}

void TestPreviewReach::oneFileTwiceShowsEachItsOwnText()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    SaveSetting("Auto", "RefreshNumber", "300");
    const QString page = env.scratch() + "/site/page.html";
    Write(page, "<html><head><title>Twice</title></head><body>\n</body></html>\n");

    frmMain main;
    QVERIFY(StartOnPage(main, page));
    frmDocument *first = main.ActiveForm();
    frmDocument *second = main.OpenFileInNewDocument(page);
    QVERIFY(first && second && first != second);
    // Side by side, so both previews show.
    main.mdiArea()->tileSubWindows();
    TypeIntoBody(main, first, "<p>FIRST</p>");
    TypeIntoBody(main, second, "<p>SECOND</p>");
    for (frmDocument *doc : {first, second})
        QTRY_VERIFY_WITH_TIMEOUT(doc->WebBrowser1->view() && doc->WebBrowser1->loadCount() > 0, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(BodyText(first->WebBrowser1->view()).contains("FIRST"), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(BodyText(second->WebBrowser1->view()).contains("SECOND"), kWait);
    QVERIFY(!BodyText(first->WebBrowser1->view()).contains("SECOND"));
    QVERIFY(!BodyText(second->WebBrowser1->view()).contains("FIRST"));
    QVERIFY(first->PreviewAddress() != second->PreviewAddress());

    // The first document's design view shows its own text too.
    main.mdiArea()->setActiveSubWindow(windowOf(first));
    first->Toolbar1_ButtonClick(4);
    QCOMPARE(first->Status->text(), QString("Design"));
    QTRY_VERIFY_WITH_TIMEOUT(first->Design->isReady(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(BodyText(first->Design->view()).contains("FIRST"), kWait);
    QVERIFY(!BodyText(first->Design->view()).contains("SECOND"));
    // Back in the split view the design view gave the text back unchanged.
    first->Toolbar1_ButtonClick(1);
    QVERIFY(first->rtfText->Text().contains("<p>FIRST</p>"));
    QVERIFY(!first->rtfText->Text().contains("SECOND"));

    fMainForm = nullptr;
}

void TestPreviewReach::scriptDialogsNeverHoldTheProgram_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("told");
    QTest::newRow("alert") << "for (;;) alert('x');" << "The page says: x";
    QTest::newRow("confirm") << "for (;;) confirm('sure?');" << "The page asks (answered Cancel): sure?";
    QTest::newRow("prompt") << "for (;;) prompt('name?', 'me');" << "The page asks (answered Cancel): name?";
}

void TestPreviewReach::scriptDialogsNeverHoldTheProgram()
{
    QFETCH(QString, script);
    QFETCH(QString, told);
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    const QString notes = env.scratch() + "/notes.html";
    Write(notes, "<html><body>\n</body></html>\n");
    const QString loop = env.scratch() + "/loop.html";
    Write(loop, ("<html><body><p>looping</p>\n<script>" + script + "</script>\n</body></html>\n").toUtf8());

    frmMain main;
    QVERIFY(StartOnPage(main, notes));
    frmDocument *other = main.ActiveForm();
    frmDocument *doc = main.OpenFileInNewDocument(loop);
    QVERIFY(other && doc && other != doc);
    QCOMPARE(doc->Status->text(), QString("Split"));
    // The page's message is told in the status bar, not in a box.
    QTRY_COMPARE_WITH_TIMEOUT(main.sbStatusBar->currentMessage(), told, kWait);
    QTest::qWait(500);
    QVERIFY(!QApplication::activeModalWidget());
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<QMessageBox *>(w) || !w->isVisible(), qPrintable(w->windowTitle()));

    // The other document takes typing ...
    TypeIntoBody(main, other, "<p>still here</p>");
    QVERIFY(other->rtfText->Text().contains("<p>still here</p>"));
    // ... and the menus close the page that asked.
    main.mdiArea()->setActiveSubWindow(windowOf(doc));
    QTRY_COMPARE(main.ActiveForm(), doc);
    QVERIFY(ClickMenuItem(main, "mnuFile", "mnuFileClose"));
    QTRY_COMPARE_WITH_TIMEOUT(main.mdiArea()->subWindowList().size(), 1, kWait);
    QCOMPARE(main.ActiveForm(), other);
    QVERIFY(!QApplication::activeModalWidget());

    fMainForm = nullptr;
}

void TestPreviewReach::aPageThatAsksBeforeLeavingStillRefreshes()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    SaveSetting("Auto", "RefreshNumber", "300");
    const QString page = env.scratch() + "/leaving.html";
    Write(page, "<html><body><p>first</p>\n<script>window.onbeforeunload = function (e) { e.preventDefault(); "
                "return e.returnValue = 'stay'; };</script>\n</body></html>\n");
    frmMain main;
    QVERIFY(StartOnPage(main, page));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(doc->WebBrowser1->view() && doc->WebBrowser1->loadCount() > 0, kWait);
    // The person clicks into the preview: from then on the page may ask before it is left.
    QWebEngineView *view = doc->WebBrowser1->view();
    QWidget *surface = view->focusProxy() ? view->focusProxy() : view;
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::qWait(300);
    const int loads = doc->WebBrowser1->loadCount();
    TypeIntoBody(main, doc, "<p>SECOND</p>");
    // The refresh leaves the page all the same, without a box.
    QTRY_VERIFY_WITH_TIMEOUT(doc->WebBrowser1->loadCount() > loads, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(BodyText(doc->WebBrowser1->view()).contains("SECOND"), kWait);
    QVERIFY(!QApplication::activeModalWidget());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestPreviewReach)
#include "tst_previewreach.moc"
