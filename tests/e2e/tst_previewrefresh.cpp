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
#include <memory>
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

// A page in the split view as a fresh user has it, its preview loaded once,
// the caret after "start" and the keyboard in the source; its picture comes
// from the test's own server.
struct SplitTyping
{
    TestEnv env;
    ScriptedPrompts prompts;
    LocalHttpServer server;
    std::unique_ptr<frmMain> main;
    frmDocument *doc = nullptr;
    QPlainTextEdit *rich = nullptr;
    PreviewBrowser *preview = nullptr;

    ~SplitTyping() { fMainForm = nullptr; }

    bool start()
    {
        SplitSettings();
        if (!server.isListening())
            return false;
        server.setAnswer(QStringLiteral("/picture.gif"), 404, QByteArray());
        main = std::make_unique<frmMain>();
        if (!StartOnPage(*main, pageWithPicture(env, server)))
            return false;
        doc = main->ActiveForm();
        if (!doc || doc->Status->text() != QLatin1String("Split"))
            return false;
        preview = doc->WebBrowser1;
        if (!QTest::qWaitFor([this] { return preview->loadCount() > 0 && !preview->isLoading(); }, kWait))
            return false;
        doc->rtfText->setSelStart(doc->rtfText->Text().indexOf(QLatin1String("</p>")));
        doc->rtfText->SetFocus();
        rich = doc->rtfText->richControl();
        return QTest::qWaitFor([this] { return rich->hasFocus(); });
    }

    // From here on the server holds the picture back, so a load is under
    // way until it lets go; or answers it at once again.
    void holdPicture(bool hold)
    {
        if (hold) {
            LocalHttpServer::Answer held;
            held.hold = true;
            server.setAnswer(QStringLiteral("/picture.gif"), held);
        } else {
            server.setAnswer(QStringLiteral("/picture.gif"), 404, QByteArray());
            server.releaseHeld();
        }
    }
};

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
    SplitTyping t;
    QVERIFY(t.start());
    t.server.clearRequests();
    TypeSlowly(t.rich, QStringLiteral(" word"), 150);
    QVERIFY2(ComesToShow(t.preview, QStringLiteral("start word")), qPrintable(shownText(t.preview)));
    QTest::qWait(1500);
    QCOMPARE(pageLoads(t.server), 1);
}

void TestPreviewRefresh::aRefreshWaitsForTheLastOneThenShowsTheLatestText()
{
    SplitTyping t;
    QVERIFY(t.start());

    // From here the picture is held back: a refresh stays under way until
    // the server lets it go.
    t.holdPicture(true);
    t.server.clearRequests();
    TypeSlowly(t.rich, QStringLiteral("ab"), 150);
    QTRY_COMPARE_WITH_TIMEOUT(pageLoads(t.server), 1, kWait);
    QVERIFY(t.preview->isLoading());

    // Two more bursts, each followed by a pause longer than the refresh's
    // delay: both refreshes come due while the first is still loading.
    TypeSlowly(t.rich, QStringLiteral("cd"), 150);
    QTest::qWait(1200);
    TypeSlowly(t.rich, QStringLiteral("ef"), 150);
    QTest::qWait(1200);
    QCOMPARE(pageLoads(t.server), 1);
    QVERIFY(t.preview->isLoading());

    // The first refresh ends; one more follows and shows every letter.
    t.holdPicture(false);
    QVERIFY2(ComesToShow(t.preview, QStringLiteral("startabcdef")), qPrintable(shownText(t.preview)));
    QTRY_VERIFY_WITH_TIMEOUT(!t.preview->isLoading(), kWait);
    QTest::qWait(1500);
    QCOMPARE(pageLoads(t.server), 2);
}

void TestPreviewRefresh::theLastPageShowsUntilTheNewOneHasLoaded()
{
    // While a refresh loads, the person sees the page as it was, never a
    // blank or half-built one; then the new page in its place.
    SplitTyping t;
    QVERIFY(t.start());
    const QImage before = settledOnScreen(t.preview);

    t.holdPicture(true);
    t.server.clearRequests();
    TypeSlowly(t.rich, QStringLiteral("ab"), 150);
    // The new page is parsed (it asked for its picture), its load under way.
    QTRY_COMPARE_WITH_TIMEOUT(pageLoads(t.server), 1, kWait);
    QCOMPARE(shownText(t.preview), QStringLiteral("startab"));
    QTest::qWait(1000);
    QVERIFY(t.preview->isLoading());
    QVERIFY(onScreen(t.preview) == before);

    t.holdPicture(false);
    QTRY_VERIFY_WITH_TIMEOUT(!t.preview->isLoading(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(onScreen(t.preview) != before, kWait);
}

void TestPreviewRefresh::aRefreshDoesNotWaitForAPageThatStoppedAnswering()
{
    // A script that never ends holds its page's load for good: the refresh
    // after the next key goes anyway, in a new renderer.
    SplitTyping t;
    QVERIFY(t.start());
    // Put in as a dialog puts markup in: the page loops for as long as its
    // text lacks "go".
    const qsizetype caret = t.doc->rtfText->SelStart();
    t.doc->rtfText->setSelStart(t.doc->rtfText->Text().indexOf(QLatin1String("</body>")));
    InsertAtCaret(t.doc, QStringLiteral(
        "<script>if (document.getElementById('t').textContent.indexOf('go') < 0) for (;;) {}</script>"));
    t.doc->rtfText->setSelStart(caret);
    QTRY_VERIFY_WITH_TIMEOUT(t.preview->view()->page()->isLoading(), kWait);
    const qint64 stuck = t.preview->view()->page()->renderProcessPid();

    TypeSlowly(t.rich, QStringLiteral("go"), 150);
    QVERIFY2(ComesToShow(t.preview, QStringLiteral("startgo")), qPrintable(shownText(t.preview)));
    QVERIFY(t.preview->view()->page()->renderProcessPid() != stuck);
}

void TestPreviewRefresh::thePreviewsRendererGivesWayToTheWindow()
{
    // Laying out a large page after a refresh takes the preview's renderer
    // seconds; on a machine with few processors the window's keys go first.
    SplitTyping t;
    QVERIFY(t.start());
    const qint64 renderer = t.doc->WebBrowser1->view()->page()->renderProcessPid();
    QVERIFY(renderer > 0);
    QVERIFY(renderer != QCoreApplication::applicationPid());
    errno = 0;
    const int theirs = ::getpriority(PRIO_PROCESS, id_t(renderer));
    QCOMPARE(errno, 0);
    QVERIFY2(theirs > ::getpriority(PRIO_PROCESS, 0), qPrintable(QString::number(theirs)));
}

TARNEL_TEST_MAIN(TestPreviewRefresh)
#include "tst_previewrefresh.moc"
