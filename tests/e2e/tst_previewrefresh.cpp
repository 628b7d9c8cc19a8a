// End to end on a real X server: typing in the split view refreshes the preview at most once for each letter, never while the last refresh is still loading (unless that page stopped answering), and the preview ends on the text as it was typed; while a refresh loads, the page shows as it was; the preview's renderer gives way to the window.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/insertroutines.h"
#include "document/previewbrowser.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "support/localhttpserver.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cerrno>
#include <sys/resource.h>

namespace {

constexpr int kWait = 30000;

// A page that loads a picture from the server, at an address of its own each
// time the page loads: the server counts the loads of the page, and while it
// holds the picture back the load is under way, however fast the machine.
QString pageWithPicture(const TestEnv &env, const LocalHttpServer &server)
{
    return env.writeFile(QStringLiteral("site/page.html"),
                         QStringLiteral("<html><body><p id=\"t\">start</p><script>"
                                        "var i = document.createElement('img'); i.src = '%1?' + Math.random();"
                                        " document.body.appendChild(i);</script></body></html>")
                             .arg(server.url(QStringLiteral("/picture.gif")))
                             .toUtf8());
}

// The loads of the page the server has seen.
int pageLoads(const LocalHttpServer &server)
{
    return int(server.requestedPaths().count(QStringLiteral("/picture.gif")));
}

// The split view with its refresh as a fresh user has it: 500 ms after the last edit.
void SplitSettings()
{
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    SaveSetting("Auto", "Refresh", "1");
    SaveSetting("Auto", "RefreshNumber", "500");
}

struct SplitPage
{
    frmDocument *doc = nullptr;
    QPlainTextEdit *rich = nullptr;
};

// Starts main on page in the split view, the preview loaded once, the caret
// after "start" and the keyboard in the source.
bool StartTyping(frmMain &main, const QString &page, SplitPage &out)
{
    if (!StartOnPage(main, page))
        return false;
    out.doc = main.ActiveForm();
    if (!out.doc || out.doc->Status->text() != QLatin1String("Split"))
        return false;
    PreviewBrowser *preview = out.doc->WebBrowser1;
    if (!QTest::qWaitFor([preview] { return preview->loadCount() > 0 && !preview->isLoading(); }, kWait))
        return false;
    out.doc->rtfText->setSelStart(out.doc->rtfText->Text().indexOf(QLatin1String("</p>")));
    out.doc->rtfText->SetFocus();
    out.rich = out.doc->rtfText->richControl();
    return QTest::qWaitFor([&out] { return out.rich->hasFocus(); });
}

// The preview as the screen shows it to the person.
QImage onScreen(const QWidget *preview)
{
    const QPoint at = preview->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), preview->width(), preview->height()).toImage();
}

// Waits until the preview on screen has stood still for a moment; what it shows then.
QImage settledOnScreen(const QWidget *preview)
{
    QImage last = onScreen(preview);
    for (int i = 0; i < 100; ++i) {
        QTest::qWait(300);
        const QImage now = onScreen(preview);
        if (now == last)
            return now;
        last = now;
    }
    return last;
}

QString shownText(PreviewBrowser *preview)
{
    return RunInPage(preview->view(), QStringLiteral("document.getElementById('t').textContent"), 1000).toString();
}

// Whether the preview's page comes to show text within the test's limit; asked
// again and again, briefly each time (a page stuck in a script never answers).
bool ComesToShow(PreviewBrowser *preview, const QString &text)
{
    return QTest::qWaitFor([preview, &text] { return preview->view() && shownText(preview) == text; }, kWait);
}

} // namespace

class TestPreviewRefresh : public QObject
{
    Q_OBJECT
private slots:
    void aWordTypedCostsOneRefresh();
    void aRefreshWaitsForTheLastOneThenShowsTheLatestText();
    void theLastPageShowsUntilTheNewOneHasLoaded();
    void aRefreshDoesNotWaitForAPageThatStoppedAnswering();
    void thePreviewsRendererGivesWayToTheWindow();
};

void TestPreviewRefresh::aWordTypedCostsOneRefresh()
{
    // Letters at a person's pace come within the refresh's delay of each
    // other: the preview loads once, after the last one.
    TestEnv env;
    ScriptedPrompts prompts;
    SplitSettings();
    LocalHttpServer server;
    QVERIFY(server.isListening());
    server.setAnswer(QStringLiteral("/picture.gif"), 404, QByteArray());
    frmMain main;
    SplitPage page;
    QVERIFY(StartTyping(main, pageWithPicture(env, server), page));
    PreviewBrowser *preview = page.doc->WebBrowser1;
    server.clearRequests();
    TypeSlowly(page.rich, QStringLiteral(" word"), 150);
    QVERIFY2(ComesToShow(preview, QStringLiteral("start word")), qPrintable(shownText(preview)));
    QTest::qWait(1500);
    QCOMPARE(pageLoads(server), 1);
    fMainForm = nullptr;
}

void TestPreviewRefresh::aRefreshWaitsForTheLastOneThenShowsTheLatestText()
{
    TestEnv env;
    ScriptedPrompts prompts;
    SplitSettings();
    LocalHttpServer server;
    QVERIFY(server.isListening());
    server.setAnswer(QStringLiteral("/picture.gif"), 404, QByteArray());
    frmMain main;
    SplitPage page;
    QVERIFY(StartTyping(main, pageWithPicture(env, server), page));
    PreviewBrowser *preview = page.doc->WebBrowser1;

    // From here the picture is held back: a refresh stays under way until
    // the server lets it go.
    LocalHttpServer::Answer held;
    held.hold = true;
    server.setAnswer(QStringLiteral("/picture.gif"), held);
    server.clearRequests();
    TypeSlowly(page.rich, QStringLiteral("ab"), 150);
    QTRY_COMPARE_WITH_TIMEOUT(pageLoads(server), 1, kWait);
    QVERIFY(preview->isLoading());

    // Two more bursts, each followed by a pause longer than the refresh's
    // delay: both refreshes come due while the first is still loading.
    TypeSlowly(page.rich, QStringLiteral("cd"), 150);
    QTest::qWait(1200);
    TypeSlowly(page.rich, QStringLiteral("ef"), 150);
    QTest::qWait(1200);
    QCOMPARE(pageLoads(server), 1);
    QVERIFY(preview->isLoading());

    // The first refresh ends; one more follows and shows every letter.
    server.setAnswer(QStringLiteral("/picture.gif"), 404, QByteArray());
    server.releaseHeld();
    QVERIFY2(ComesToShow(preview, QStringLiteral("startabcdef")), qPrintable(shownText(preview)));
    QTRY_VERIFY_WITH_TIMEOUT(!preview->isLoading(), kWait);
    QTest::qWait(1500);
    QCOMPARE(pageLoads(server), 2);
    fMainForm = nullptr;
}

void TestPreviewRefresh::theLastPageShowsUntilTheNewOneHasLoaded()
{
    // While a refresh loads, the person sees the page as it was, never a
    // blank or half-built one; then the new page in its place.
    TestEnv env;
    ScriptedPrompts prompts;
    SplitSettings();
    LocalHttpServer server;
    QVERIFY(server.isListening());
    server.setAnswer(QStringLiteral("/picture.gif"), 404, QByteArray());
    frmMain main;
    SplitPage page;
    QVERIFY(StartTyping(main, pageWithPicture(env, server), page));
    PreviewBrowser *preview = page.doc->WebBrowser1;
    const QImage before = settledOnScreen(preview);

    LocalHttpServer::Answer held;
    held.hold = true;
    server.setAnswer(QStringLiteral("/picture.gif"), held);
    server.clearRequests();
    TypeSlowly(page.rich, QStringLiteral("ab"), 150);
    // The new page is parsed (it asked for its picture), its load under way.
    QTRY_COMPARE_WITH_TIMEOUT(pageLoads(server), 1, kWait);
    QCOMPARE(shownText(preview), QStringLiteral("startab"));
    QTest::qWait(1000);
    QVERIFY(preview->isLoading());
    QVERIFY(onScreen(preview) == before);

    server.setAnswer(QStringLiteral("/picture.gif"), 404, QByteArray());
    server.releaseHeld();
    QTRY_VERIFY_WITH_TIMEOUT(!preview->isLoading(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(onScreen(preview) != before, kWait);
    fMainForm = nullptr;
}

void TestPreviewRefresh::aRefreshDoesNotWaitForAPageThatStoppedAnswering()
{
    // A script that never ends holds its page's load for good: the refresh
    // after the next key goes anyway, in a new renderer.
    TestEnv env;
    ScriptedPrompts prompts;
    SplitSettings();
    LocalHttpServer server;
    QVERIFY(server.isListening());
    server.setAnswer(QStringLiteral("/picture.gif"), 404, QByteArray());
    frmMain main;
    SplitPage page;
    QVERIFY(StartTyping(main, pageWithPicture(env, server), page));
    PreviewBrowser *preview = page.doc->WebBrowser1;
    // Put in as a dialog puts markup in: the page loops for as long as its
    // text lacks "go".
    const qsizetype caret = page.doc->rtfText->SelStart();
    page.doc->rtfText->setSelStart(page.doc->rtfText->Text().indexOf(QLatin1String("</body>")));
    InsertAtCaret(page.doc, QStringLiteral(
        "<script>if (document.getElementById('t').textContent.indexOf('go') < 0) for (;;) {}</script>"));
    page.doc->rtfText->setSelStart(caret);
    QTRY_VERIFY_WITH_TIMEOUT(preview->view()->page()->isLoading(), kWait);
    const qint64 stuck = preview->view()->page()->renderProcessPid();

    TypeSlowly(page.rich, QStringLiteral("go"), 150);
    QVERIFY2(ComesToShow(preview, QStringLiteral("startgo")), qPrintable(shownText(preview)));
    QVERIFY(preview->view()->page()->renderProcessPid() != stuck);
    fMainForm = nullptr;
}

void TestPreviewRefresh::thePreviewsRendererGivesWayToTheWindow()
{
    // Laying out a large page after a refresh takes the preview's renderer
    // seconds; on a machine with few processors the window's keys go first.
    TestEnv env;
    ScriptedPrompts prompts;
    SplitSettings();
    LocalHttpServer server;
    QVERIFY(server.isListening());
    server.setAnswer(QStringLiteral("/picture.gif"), 404, QByteArray());
    frmMain main;
    SplitPage page;
    QVERIFY(StartTyping(main, pageWithPicture(env, server), page));
    const qint64 renderer = page.doc->WebBrowser1->view()->page()->renderProcessPid();
    QVERIFY(renderer > 0);
    QVERIFY(renderer != QCoreApplication::applicationPid());
    errno = 0;
    const int theirs = ::getpriority(PRIO_PROCESS, id_t(renderer));
    QCOMPARE(errno, 0);
    QVERIFY2(theirs > ::getpriority(PRIO_PROCESS, 0), qPrintable(QString::number(theirs)));
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestPreviewRefresh)
#include "tst_previewrefresh.moc"
