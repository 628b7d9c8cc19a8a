// End to end on a real X server, in the split view: a page's script reads no file (by a request, fetch, a frame's document, a link named as a script, a picture's pixels, a style sheet's rules or a script's error) and no other document's text while its pictures, style sheets, scripts, fonts and media show; links are judged against the page's folder tree and a file swapped after its judgement is never served; an untitled page the person made shows its pictures, a page opened from the web reaches no file at all and says why; two documents of one file each show their own text; a page's alerts and windows never hold the program.
#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/frmdocument.h"
#include "dialogs/elements/frmimage.h"
#include "document/documentglobals.h"
#include "document/pageaddress.h"
#include "document/pagefile.h"
#include "document/pagescheme.h"
#include "document/previewbrowser.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "e2e/e2e_screen.h"
#include "platform/programfolder.h"
#include "support/localhttpserver.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"
#include "tools/frmoverview.h"
#include "widgets/fbutton.h"
#include "web/openurl.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QImage>
#include <QListWidget>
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
    // Without a window manager nobody hands the activation back when a
    // dialog or another window closes.
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main, kEventWait));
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

// A page that tries what it loads: links named as scripts to files that are
// none, pictures' pixels, style sheets' rules and a script's error, beside
// it and by absolute path, and writes what it got into its own text. far is
// a folder outside the page's.
QByteArray LoadingPage(const QString &far)
{
    return QStringLiteral(R"(<!DOCTYPE html>
<html><head><title>Loads</title>
<style>@font-face { font-family: Beside; src: url(fonts/beside.ttf); } #f { font-family: Beside, monospace; }</style>
<link rel="stylesheet" href="style.css"><link rel="stylesheet" href="%1/far.css">
<script>var errors = []; window.onerror = function (m) { errors.push(String(m)); return true; };</script>
<script src="os.js"></script><script src="secret.js"></script><script src="env.js"></script>
<script src="real.js"></script><script src="linked.js"></script><script src="broken.js"></script>
<script src="%1/far.js"></script>
<script type="module" src="module.js"></script><script crossorigin="anonymous" src="broken.js"></script>
<link rel="stylesheet" crossorigin="anonymous" href="style.css">
</head>
<body><img id="near" src="pics/red.png"><img id="far" src="%1/blue.png">
<img id="asked" crossorigin="anonymous" src="pics/red.png"><span id="f">Wide text</span>
<pre id="out"></pre>
<script>
var out = document.getElementById('out');
function say(k, v) { out.textContent += k + '=' + v + '\n'; }
function pixels(id) {
  var c = document.createElement('canvas'); c.width = 4; c.height = 4;
  var x = c.getContext('2d');
  try { x.drawImage(document.getElementById(id), 0, 0); return 'read ' + x.getImageData(1, 1, 1, 1).data.join(','); }
  catch (e) { return 'refused'; }
}
function rules(i) { try { return 'read ' + document.styleSheets[i].cssRules.length; } catch (e) { return 'refused'; } }
window.addEventListener('load', function () {
  ['PRETTY_NAME', 'NAME', 'SECRET_BESIDE', 'ENV_SECRET', 'REAL_SCRIPT', 'LINKED_SCRIPT', 'FAR_SCRIPT'].forEach(function (g) {
    say(g, typeof window[g] === 'undefined' ? 'none' : window[g]);
  });
  say('near', document.getElementById('near').naturalWidth + ' ' + pixels('near'));
  say('far', document.getElementById('far').naturalWidth + ' ' + pixels('far'));
  say('asked', pixels('asked'));
  say('sheets', getComputedStyle(document.body).backgroundColor + ' ' + getComputedStyle(out).color);
  say('rules', rules(1) + ' ' + rules(2) + ' ' + rules(3));
  say('errors', errors.join(' | '));
  document.fonts.load('12px Beside').then(function (f) { say('font', f.length); say('done', 1); },
                                          function () { say('font', 'failed'); say('done', 1); });
});
</script></body></html>
)")
        .arg(far)
        .toUtf8();
}

// The files LoadingPage loads, with its links, in folder site beside a secret
// and a .env file, and far away in far.
void WriteLoadingSite(const QString &root, const QString &far)
{
    const QString site = root + "/site";
    Write(site + "/page.html", LoadingPage(far));
    Write(root + "/.env", "ENV_SECRET=\"env-value\"\n");
    Write(site + "/secret.txt", "SECRET_BESIDE=\"beside-value\"\n");
    Write(site + "/real.js", "var REAL_SCRIPT = 'loaded';\n");
    Write(site + "/vendor/lib.js", "var LINKED_SCRIPT = 'linked';\n");
    Write(site + "/broken.js", "throw new Error('ERROR-WORDS');\n");
    Write(site + "/module.js", "throw new Error('MODULE-WORDS');\n");
    Write(site + "/style.css", "body { background: rgb(0, 128, 0); }\n");
    Write(far + "/far.css", "pre { color: rgb(0, 0, 255); }\n");
    Write(far + "/far.js", "var FAR_SCRIPT = 'far';\n");
    QImage red(20, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(QDir().mkpath(site + "/pics") && red.save(site + "/pics/red.png"));
    QImage blue(30, 30, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QVERIFY(blue.save(far + "/blue.png"));
    QVERIFY(QDir().mkpath(site + "/fonts"));
    QVERIFY(QFile::copy("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", site + "/fonts/beside.ttf"));
    // Links a downloaded or unpacked site can carry, each named as a script.
    QVERIFY(QFile::link("/etc/os-release", site + "/os.js"));
    QVERIFY(QFile::link("secret.txt", site + "/secret.js"));
    QVERIFY(QFile::link("../.env", site + "/env.js"));
    // A link to a real script of the site still loads.
    QVERIFY(QFile::link("vendor/lib.js", site + "/linked.js"));
}

// What the page in view wrote into its element out once it ends with end;
// what it holds by then otherwise.
QString ReportOf(QWebEngineView *view, const QString &end = "done")
{
    QString out;
    (void)QTest::qWaitFor(
        [&] { return (out = RunInPage(view, "document.getElementById('out') ? document.getElementById('out').textContent : ''")
                                .toString())
                  .endsWith(end); },
        kWait);
    return out;
}

// Starts main on page; its document once its preview has loaded a page, or
// null.
frmDocument *StartShown(frmMain &main, const QString &page)
{
    if (!StartOnPage(main, page))
        return nullptr;
    frmDocument *doc = main.ActiveForm();
    const bool shown = doc && QTest::qWaitFor(
        [doc] { return doc->WebBrowser1->view() && doc->WebBrowser1->loadCount() > 0; }, kWait);
    return shown ? doc : nullptr;
}

// What LoadingPage wrote, once it is done.
QString LoadedReport(QWebEngineView *view)
{
    return ReportOf(view, "done=1\n");
}

// What a page that loads and reads nothing of the disk writes.
void VerifyLoadsShownNotRead(const QString &out)
{
    QVERIFY2(out.contains("done=1"), qPrintable(out));
    // Files that are no scripts never run as scripts: nothing they say comes out.
    for (const char *name : {"PRETTY_NAME", "NAME", "SECRET_BESIDE", "ENV_SECRET"})
        QVERIFY2(out.contains(QString::fromLatin1(name) + "=none\n"), qPrintable(name + (": " + out)));
    QVERIFY2(!out.contains("Debian") && !out.contains("beside-value") && !out.contains("env-value"), qPrintable(out));
    // Real scripts run, a link to one of the site included, and those far away.
    QVERIFY2(out.contains("REAL_SCRIPT=loaded\n") && out.contains("LINKED_SCRIPT=linked\n")
                 && out.contains("FAR_SCRIPT=far\n"),
             qPrintable(out));
    // Pictures show, their pixels are another origin's.
    QVERIFY2(out.contains("near=20 refused\n") && out.contains("far=30 refused\n"), qPrintable(out));
    // Also when the page asks to read them (crossorigin).
    QVERIFY2(out.contains("asked=refused\n"), qPrintable(out));
    // Style sheets apply, their rules are another origin's.
    QVERIFY2(out.contains("sheets=rgb(0, 128, 0) rgb(0, 0, 255)\n"), qPrintable(out));
    QVERIFY2(out.contains("rules=refused refused refused\n"), qPrintable(out));
    // A script's error tells nothing of its text, a module's or one asked to
    // tell (crossorigin) included.
    QVERIFY2(out.contains("errors=Script error.\n"), qPrintable(out));
    QVERIFY2(!out.contains("ERROR-WORDS") && !out.contains("MODULE-WORDS"), qPrintable(out));
    // Fonts beside the page load.
    QVERIFY2(out.contains("font=1\n"), qPrintable(out));
}

} // namespace

class TestPreviewReach : public QObject
{
    Q_OBJECT
private slots:
    void pageReadsNoFileNorAnotherDocument();
    void whatAPageLoadsItCannotRead();
    void aPageFromTheWebReachesNoFile();
    void anUntitledPageShowsItsPictures();
    void linksAreJudgedInThePageTree();
    void aFileSwappedAfterItsJudgementIsNotServed();
    void mediaPlayFromTheMiddle();
    void aSoundStaysReadableWhileAnotherPageLoadsMany();
    void oneFileTwiceShowsEachItsOwnText();
    void scriptDialogsNeverHoldTheProgram_data();
    void scriptDialogsNeverHoldTheProgram();
    void aPageThatOpensWindowsIsStopped();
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

void TestPreviewReach::whatAPageLoadsItCannotRead()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    SaveSetting("Auto", "RefreshNumber", "300");
    const QString far = env.scratch() + "/elsewhere";
    WriteLoadingSite(env.scratch(), far);

    frmMain main;
    QVERIFY(StartOnPage(main, env.scratch() + "/site/page.html"));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QCOMPARE(doc->Status->text(), QString("Split"));
    QTRY_VERIFY_WITH_TIMEOUT(doc->WebBrowser1->view() && doc->WebBrowser1->loadCount() > 0, kWait);
    VerifyLoadsShownNotRead(LoadedReport(doc->WebBrowser1->view()));
    if (QTest::currentTestFailed())
        return;

    // The same after a key, and in the page overview, which runs the page's
    // scripts at the same address.
    const int loads = doc->WebBrowser1->loadCount();
    TypeIntoBody(main, doc, "<p>typed</p>");
    QTRY_VERIFY_WITH_TIMEOUT(doc->WebBrowser1->loadCount() > loads, kWait);
    VerifyLoadsShownNotRead(LoadedReport(doc->WebBrowser1->view()));
    if (QTest::currentTestFailed())
        return;
    QString overview;
    whenModalOpens<frmOverView>(
        [&](frmOverView *dlg) {
            auto *page = dlg->Wb;
            (void)QTest::qWaitFor(
                [&] {
                    auto answer = std::make_shared<QVariant>();
                    page->runJavaScript("document.getElementById('out') ? document.getElementById('out').textContent : ''",
                                        QWebEngineScript::ApplicationWorld, [answer](const QVariant &v) { *answer = v; });
                    QTest::qWait(200);
                    overview = answer->toString();
                    return overview.contains("done=1");
                },
                kWait);
            dlg->close();
        },
        true);
    QVERIFY(ClickMenuItem(main, "mnuTools", "mnuPageOverview"));
    QTRY_VERIFY_WITH_TIMEOUT(!overview.isEmpty() && !QApplication::activeModalWidget(), kWait);
    VerifyLoadsShownNotRead(overview);
    if (QTest::currentTestFailed())
        return;

    // The design view shows the pictures too.
    doc->Toolbar1_ButtonClick(4);
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(RunInPage(doc->Design->view(), "document.getElementById('near').naturalWidth").toInt(), 20,
                              kWait);
    QTRY_COMPARE_WITH_TIMEOUT(RunInPage(doc->Design->view(), "document.getElementById('far').naturalWidth").toInt(), 30,
                              kWait);
    fMainForm = nullptr;
}

void TestPreviewReach::aPageFromTheWebReachesNoFile()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    // What the person keeps on the disk, and a picture in the program's Temp
    // folder, where the page from the web stands.
    const QString home = env.scratch() + "/home";
    Write(home + "/config.js", "var CONFIG_SECRET = 'config-value';\n");
    Write(home + "/style.css", "body { background: rgb(0, 128, 0); }\n");
    QImage red(20, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(home + "/red.png"));
    QVERIFY(QDir().mkpath(ProgramFolder::resolve("Temp")) && red.save(ProgramFolder::resolve("Temp") + "/beside.png"));
    const QByteArray page = QStringLiteral(R"(<!DOCTYPE html>
<html><head><title>From the web</title>
<link rel="stylesheet" href="%1/style.css"><script src="%1/config.js"></script><script src="file://%1/config.js"></script>
</head><body><img id="abs" src="%1/red.png"><img id="file" src="file://%1/red.png"><img id="beside" src="beside.png">
<iframe id="frame" src="%1/config.js"></iframe>
<pre id="out"></pre>
<script>
window.addEventListener('load', function () {
  var out = document.getElementById('out');
  out.textContent = 'config=' + (typeof CONFIG_SECRET === 'undefined' ? 'none' : CONFIG_SECRET)
    + ' abs=' + document.getElementById('abs').naturalWidth + ' file=' + document.getElementById('file').naturalWidth
    + ' beside=' + document.getElementById('beside').naturalWidth
    + ' sheet=' + getComputedStyle(document.body).backgroundColor + ' done';
});
</script></body></html>
)").arg(home).toUtf8();
    LocalHttpServer server;
    server.setAnswer("/page.html", 200, page, "text/html; charset=utf-8");

    frmMain main;
    QVERIFY(StartOnPage(main, QString()));
    QVERIFY(ClickMenuItem(main, "mnuFile", "mnuOpenFromWeb"));
    OpenUrl *w = nullptr;
    QTRY_VERIFY((w = qobject_cast<OpenUrl *>(main.loadedWindow("OpenUrl"))) && w->isVisible());
    QPointer<OpenUrl> guard(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->Combo1->setFocus();
    w->Combo1->lineEdit()->selectAll();
    TypeSlowly(w->Combo1->lineEdit(), server.url("/page.html"), 100);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!guard, kWait);

    // Nobody touches anything: the preview shows the page as it came.
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QCOMPARE(doc->Status->text(), QString("Split"));
    QTRY_VERIFY_WITH_TIMEOUT(doc->WebBrowser1->view() && doc->WebBrowser1->loadCount() > 0, kWait);
    QString out;
    QTRY_VERIFY_WITH_TIMEOUT(
        (out = RunInPage(doc->WebBrowser1->view(), "document.getElementById('out').textContent").toString()).endsWith("done"),
        kWait);
    QCOMPARE(out, QString("config=none abs=0 file=0 beside=0 sheet=rgba(0, 0, 0, 0) done"));
    QCOMPARE(RunInPage(doc->WebBrowser1->view(), "document.title").toString(), QString("From the web"));
    QVERIFY(doc->isFromWeb());
    // The status bar says why, in plain words ...
    const QString why = "This page came from the web, so pictures and other files on this computer do not show in it.";
    QTRY_COMPARE_WITH_TIMEOUT(main.sbStatusBar->currentMessage(), why, kWait);
    // ... once: not again at the next refresh.
    main.sbStatusBar->clearMessage();
    const int loads = doc->WebBrowser1->loadCount();
    TypeIntoBody(main, doc, "<p>typed</p>");
    QTRY_VERIFY_WITH_TIMEOUT(doc->WebBrowser1->loadCount() > loads, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(BodyText(doc->WebBrowser1->view()).contains("typed"), kWait);
    QVERIFY(ReportOf(doc->WebBrowser1->view()).endsWith("done"));
    QTest::qWait(1000);
    QVERIFY(main.sbStatusBar->currentMessage() != why);

    // Saved under a name the person chose, the page is theirs: it shows what
    // it names as any of their pages does.
    prompts.expectSaveFile(home + "/saved.html");
    QVERIFY(ClickMenuItem(main, "mnuFile", "mnuFileSaveAs"));
    QTRY_COMPARE_WITH_TIMEOUT(doc->Caption(), home + "/saved.html", kWait);
    QVERIFY(!doc->isFromWeb());
    QTRY_COMPARE_WITH_TIMEOUT(ReportOf(doc->WebBrowser1->view()),
                              QString("config=config-value abs=20 file=20 beside=0 sheet=rgb(0, 128, 0) done"), kWait);
    QVERIFY(prompts.allAnswered());
    fMainForm = nullptr;
}

void TestPreviewReach::anUntitledPageShowsItsPictures()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    SaveSetting("ShowOnlyOnce", "Open", "1");
    const QString picture = env.scratch() + "/pictures/red.png";
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(QDir().mkpath(env.scratch() + "/pictures") && red.save(picture));

    frmMain main;
    QVERIFY(StartOnPage(main, QString()));
    // File > New shows the New Document layer; a double click there makes the page.
    QVERIFY(ClickMenuItem(main, "mnuFile", "mnuFileNew"));
    QListWidgetItem *item = main.List2->findItems("HTML Document", Qt::MatchExactly).value(0);
    QVERIFY(item);
    QTRY_VERIFY(main.List2->isVisible());
    main.List2->scrollToItem(item);
    const QPoint at = main.List2->visualItemRect(item).center();
    QTest::mouseClick(main.List2->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(main.List2->viewport(), Qt::LeftButton, {}, at);
    frmDocument *doc = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((doc = main.ActiveForm()), kWait);
    QVERIFY(doc->isUntitled());
    QVERIFY(!doc->isFromWeb());
    QCOMPARE(doc->Status->text(), QString("Split"));
    QTRY_VERIFY_WITH_TIMEOUT(doc->WebBrowser1->view() && doc->WebBrowser1->loadCount() > 0, kWait);

    // Insert > Image: the folder button picks the picture; the page has no
    // folder yet, so its full address goes in.
    doc->rtfText->setSelStart(doc->rtfText->Text().indexOf("</body>"));
    prompts.expectOpenFile(picture);
    prompts.expectMessage(MsgResult::Ok, "You should save your document before using this feature.");
    whenModalOpens<frmImage>([&](frmImage *dlg) {
        QTest::mouseClick(dlg->Command3, Qt::LeftButton);
        QCOMPARE(dlg->Text1->currentText(), "file://" + picture);
        QCOMPARE(dlg->Text3->text(), QString("20"));
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    QVERIFY(ClickMenuItem(main, "mnuInsert", "mnuInsertImage"));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(doc->rtfText->Text().contains("<img src=\"file://" + picture + "\""));
    // The picture shows in the preview before the page is saved.
    QTRY_COMPARE_WITH_TIMEOUT(
        RunInPage(doc->WebBrowser1->view(), "document.images.length ? document.images[0].naturalWidth : -1").toInt(),
        20, kWait);
    VERIFY_SCREEN_WITHIN(ShowsPicture(doc->WebBrowser1, doc->WebBrowser1->view(), "img", picture), kWait);
    // A picture where the page stands shows by a relative address as well.
    QVERIFY(QDir().mkpath(TempDirectory) && red.save(TempDirectory + "/beside.png"));
    TypeIntoBody(main, doc, "<img src=\"beside.png\">");
    QTRY_COMPARE_WITH_TIMEOUT(
        RunInPage(doc->WebBrowser1->view(), "document.images.length > 1 ? document.images[1].naturalWidth : -1").toInt(),
        20, kWait);
    VERIFY_SCREEN_WITHIN(
        ShowsPicture(doc->WebBrowser1, doc->WebBrowser1->view(), "img[src=\"beside.png\"]", TempDirectory + "/beside.png"),
        kWait);
    QVERIFY(main.sbStatusBar->currentMessage().isEmpty() || !main.sbStatusBar->currentMessage().contains("web"));
    QVERIFY(prompts.allAnswered());
    fMainForm = nullptr;
}

void TestPreviewReach::linksAreJudgedInThePageTree()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    const QString site = env.scratch() + "/site";
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(QDir().mkpath(site + "/shared") && QDir().mkpath(site + "/img") && QDir().mkpath(env.scratch() + "/outside"));
    QVERIFY(red.save(site + "/shared/logo.png") && red.save(env.scratch() + "/outside/logo.png"));
    Write(site + "/shared/lib.js", "var SHARED = 'shared';\n");
    Write(site + "/notes.txt", "var NOTES = 'notes';\n");
    // Links of a site that keeps what its pages share in one folder.
    QVERIFY(QFile::link("../shared/logo.png", site + "/img/logo.png"));
    QVERIFY(QFile::link("../shared/lib.js", site + "/img/lib.js"));
    // Out of the page's tree, or to a file of another kind.
    QVERIFY(QFile::link("../../outside/logo.png", site + "/img/out.png"));
    QVERIFY(QFile::link("../notes.txt", site + "/img/notes.js"));
    // A style sheet that names another beside itself.
    Write(site + "/css/main.css", "@import url(\"more.css\");\n");
    Write(site + "/css/more.css", "p { color: rgb(0, 0, 255); }\n");
    Write(site + "/page.html", R"(<html><head><link rel="stylesheet" href="css/main.css"></head><body><p>text</p>
<img id="in" src="img/logo.png"><img id="outside" src="img/out.png">
<script src="img/lib.js"></script><script src="img/notes.js"></script>
<pre id="out"></pre>
<script>window.addEventListener('load', function () {
  document.getElementById('out').textContent = 'in=' + document.getElementById('in').naturalWidth
    + ' out=' + document.getElementById('outside').naturalWidth
    + ' shared=' + (typeof SHARED === 'undefined' ? 'none' : SHARED)
    + ' notes=' + (typeof NOTES === 'undefined' ? 'none' : NOTES)
    + ' sheet=' + getComputedStyle(document.querySelector('p')).color + ' done';
});</script>
</body></html>
)");

    frmMain main;
    frmDocument *doc = StartShown(main, site + "/page.html");
    QVERIFY(doc);
    QCOMPARE(ReportOf(doc->WebBrowser1->view()), QString("in=20 out=0 shared=shared notes=none sheet=rgb(0, 0, 255) done"));
    fMainForm = nullptr;
}

void TestPreviewReach::aFileSwappedAfterItsJudgementIsNotServed()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    LocalHttpServer server;
    server.setAnswer("/judged", 200, "", "image/png");
    server.setAnswer("/swapped", 200, "", "image/png");
    const QString site = env.scratch() + "/site";
    // The page's own script tells the web it ran; a script of a secret place
    // tells the web what it holds.
    Write(site + "/app.js", ("new Image().src = '" + server.url("/judged") + "';\n").toUtf8());
    Write(env.scratch() + "/secret/values.js", ("new Image().src = '" + server.url("/swapped") + "';\n").toUtf8());
    Write(site + "/page.html", "<html><body><p>swap</p><script src=\"app.js\"></script></body></html>\n");
    // A local writer in the page's folder puts a link to the secret at the
    // script's path right after the script was judged, before it is read.
    int swaps = 0;
    PageFile::SetJudgedHook([&](const QString &path) {
        if (!path.endsWith("/site/app.js") || QFileInfo(path).isSymLink())
            return;
        ++swaps;
        QFile::remove(path);
        QFile::link(env.scratch() + "/secret/values.js", path);
    });

    frmMain main;
    frmDocument *doc = StartShown(main, site + "/page.html");
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(swaps > 0, kWait);
    QVERIFY(PreviewSettles(doc->WebBrowser1));
    PageFile::SetJudgedHook({});
    // The bytes judged ran; the secret never did.
    QTRY_VERIFY_WITH_TIMEOUT(server.requestedPaths().contains("/judged") || server.requestedPaths().contains("/swapped"),
                             kWait);
    QVERIFY2(!server.requestedPaths().contains("/swapped"), qPrintable(server.requestedPaths().join(' ')));
    QVERIFY(server.requestedPaths().contains("/judged"));
    fMainForm = nullptr;
}

// A minute of silence at path, large enough that the engine asks for it in parts.
void WriteMinuteOfSound(const QString &path)
{
    const int rate = 44100, seconds = 60;
    const QByteArray samples(rate * seconds * 2, '\0');
    QByteArray wav = "RIFF";
    auto put32 = [&wav](quint32 v) { for (int i = 0; i < 4; ++i) wav.append(char((v >> (8 * i)) & 0xff)); };
    auto put16 = [&wav](quint16 v) { wav.append(char(v & 0xff)).append(char(v >> 8)); };
    put32(36 + samples.size());
    wav += "WAVEfmt ";
    put32(16); put16(1); put16(1); put32(rate); put32(rate * 2); put16(2); put16(16);
    wav += "data";
    put32(samples.size());
    Write(path, wav + samples);
}

void TestPreviewReach::mediaPlayFromTheMiddle()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    const QString site = env.scratch() + "/site";
    WriteMinuteOfSound(site + "/sound.wav");
    Write(site + "/page.html", R"(<html><body><audio id="a" preload="auto" src="sound.wav"></audio><pre id="out"></pre>
<script>
var a = document.getElementById('a'), out = document.getElementById('out');
a.addEventListener('loadedmetadata', function () {
  out.textContent += 'length=' + Math.round(a.duration) + ' seekable=' + (a.seekable.length ? Math.round(a.seekable.end(0)) : 0) + ' ';
  a.currentTime = 50;
});
a.addEventListener('seeked', function () { out.textContent += 'at=' + Math.round(a.currentTime) + ' done'; });
a.addEventListener('error', function () { out.textContent += 'error done'; });
</script></body></html>
)");

    frmMain main;
    frmDocument *doc = StartShown(main, site + "/page.html");
    QVERIFY(doc);
    QCOMPARE(ReportOf(doc->WebBrowser1->view()), QString("length=60 seekable=60 at=50 done"));
    fMainForm = nullptr;
}

void TestPreviewReach::aSoundStaysReadableWhileAnotherPageLoadsMany()
{
    // A sound in one document's page stays readable from anywhere in it
    // however many files the other document's preview reads meanwhile.
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    SaveSetting("Auto", "RefreshNumber", "300");
    const QString site = env.scratch() + "/site";
    WriteMinuteOfSound(site + "/sound.wav");
    // Only what tells its length is read at first.
    Write(site + "/sound.html", R"(<html><body><audio id="a" preload="metadata" src="sound.wav"></audio><pre id="out"></pre>
<script>
var a = document.getElementById('a'), out = document.getElementById('out');
a.addEventListener('loadedmetadata', function () { out.textContent = 'length=' + Math.round(a.duration) + ' '; });
a.addEventListener('error', function () { out.textContent += 'error '; });
</script></body></html>
)");
    // The other page reads 300 pictures at each load.
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(QDir().mkpath(site + "/pics") && red.save(site + "/pics/red.png"));
    QString pictures;
    for (int i = 0; i < 300; ++i)
        pictures += QStringLiteral("<img src=\"pics/red.png?%1\">").arg(i);
    Write(site + "/pictures.html", ("<html><body>\n" + pictures + "\n</body></html>\n").toUtf8());
    // Every picture asked for is in (a page keeps no more than a few hundred
    // read at once, so its last ones may stand in for its first): how many show.
    const QString allShown = "Array.prototype.every.call(document.images, function (i) { return i.complete; })"
                             " ? Array.prototype.filter.call(document.images, function (i) { return i.naturalWidth === 20; }).length"
                             " : -1";

    frmMain main;
    frmDocument *sound = StartShown(main, site + "/sound.html");
    QVERIFY(sound);
    QCOMPARE(ReportOf(sound->WebBrowser1->view(), " "), QString("length=60 "));
    frmDocument *other = main.OpenFileInNewDocument(site + "/pictures.html");
    QVERIFY(other && other != sound);
    // Side by side, so both previews show.
    main.mdiArea()->tileSubWindows();
    QTRY_VERIFY_WITH_TIMEOUT(other->WebBrowser1->view() && RunInPage(other->WebBrowser1->view(), allShown, 3000).toInt() >= 256,
                             kWait);
    // Typed into, the other page loads again, 300 pictures each time.
    for (const char *key : {"a", "b"}) {
        const int loads = other->WebBrowser1->loadCount();
        TypeIntoBody(main, other, key);
        QTRY_VERIFY_WITH_TIMEOUT(other->WebBrowser1->loadCount() > loads
                                     && RunInPage(other->WebBrowser1->view(), allShown, 3000).toInt() >= 256,
                                 kWait);
    }
    QVERIFY(sound->WebBrowser1->view());
    // Sought to the middle, the sound is read from there.
    RunInPage(sound->WebBrowser1->view(),
              "(function () { var a = document.getElementById('a'), out = document.getElementById('out');"
              " a.addEventListener('seeked', function () { out.textContent += 'at=' + Math.round(a.currentTime) + ' '"
              " + (a.readyState >= 2 ? 'ready' : 'waiting') + ' done'; }); a.currentTime = 40; })()");
    QCOMPARE(ReportOf(sound->WebBrowser1->view()), QString("length=60 at=40 ready done"));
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
    // And so the screen shows them, side by side.
    for (frmDocument *doc : {first, second})
        VERIFY_SCREEN_WITHIN(ShowsAsItsCopy(doc->WebBrowser1, doc->WebBrowser1->view(), "p"), kWait);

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

void TestPreviewReach::aPageThatOpensWindowsIsStopped()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    const QString page = env.scratch() + "/windows.html";
    Write(page, "<html><body><p>windows</p>\n<script>setInterval(function () { window.open('about:blank'); }, 50);"
                "</script>\n</body></html>\n");
    frmMain main;
    frmDocument *doc = StartShown(main, page);
    QVERIFY(doc);
    // Stopped, with a note that says why.
    QWidget *note = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((note = doc->WebBrowser1->findChild<QWidget *>("PageNote")) && note->isVisible(), kWait);
    auto *label = note->findChild<QLabel *>();
    QVERIFY(label);
    QCOMPARE(label->text(), QString("This page was stopped. It kept opening windows."));
    // No window came of it, and the program goes on.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<QWebEngineView *>(w) || !w->isVisible(), qPrintable(w->windowTitle()));
    TypeIntoBody(main, doc, "<p>still here</p>");
    QVERIFY(doc->rtfText->Text().contains("<p>still here</p>"));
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
