// End to end on a real X server: typing in the split view refreshes the preview at most once for each letter, never while the last page's own text is still being read (unless that page stopped answering), never waiting for what a page fetches from a server that does not answer, and the preview ends on the text as it was typed; while a refresh reads the page, the page shows as it was; a page opened loads its preview once, and a command that writes the whole text refreshes it as a key does; the preview's renderer gives way to the window.
#include "app/startup.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/insertroutines.h"
#include "document/previewbrowser.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "e2e/e2e_screen.h"
#include "support/localhttpserver.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"
#include "tools/frmcompress.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cerrno>
#include <memory>
#include <sys/resource.h>

namespace {

constexpr int kWait = 30000;
// What a person waits at most to see the page or a word typed, whatever the
// page waits on (the give-up, a load without it and the paint after).
constexpr int kFewSeconds = 8000;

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

// Scripts of the page's own disk, after its text, that keep its renderer
// reading the page for many seconds, a quarter of a second each. Each is
// named only as the page is read, so it is fetched then: between them the
// renderer answers, as it does while it reads a large page.
QString slowToRead(const TestEnv &env)
{
    env.writeFile(QStringLiteral("site/busy.js"), "for (var e = Date.now() + 250; Date.now() < e;) {}");
    QString scripts;
    for (int i = 0; i < 48; ++i)
        scripts += QStringLiteral("<script>document.write('<script src=\"busy.js?%1\"></' + 'script>');</script>").arg(i);
    return scripts;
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
    QStringList told;

    ~SplitTyping() { fMainForm = nullptr; }

    bool start() { return start(pageWithPicture(env, server), true); }

    // Starts on page, which may name what the server never answers: then
    // its preview is read, but never done loading (whole is false).
    bool start(const QString &page, bool whole)
    {
        SplitSettings();
        if (!server.isListening())
            return false;
        server.setAnswer(QStringLiteral("/picture.gif"), 404, QByteArray());
        main = std::make_unique<frmMain>();
        if (!StartOnPage(*main, page))
            return false;
        doc = SplitDocument(*main, told);
        if (!doc)
            return false;
        preview = doc->WebBrowser1;
        // A page that waits for the server shows its text all the same.
        if (!QTest::qWaitFor([this, whole] {
                return whole ? preview->loadCount() > 0 && !preview->isLoading()
                             : preview->view()
                        && RunInPage(preview->view(), QStringLiteral("document.getElementById('t').textContent"), 1000)
                               == QStringLiteral("start");
            }, kWait))
            return false;
        return caretInText();
    }

    // The caret at the end of the page's text, the keyboard in the source.
    bool caretInText()
    {
        doc->rtfText->setSelStart(doc->rtfText->Text().indexOf(QLatin1String("</p>")));
        doc->rtfText->SetFocus();
        rich = doc->rtfText->richControl();
        return QTest::qWaitFor([this] { return rich->hasFocus(); });
    }

    // Makes the page slow to read (see slowToRead), as a dialog puts markup
    // in; true once the preview has begun to read it.
    bool makeSlowToRead()
    {
        server.clearRequests();
        doc->rtfText->setSelStart(doc->rtfText->Text().indexOf(QLatin1String("</body>")));
        InsertAtCaret(doc, slowToRead(env));
        return QTest::qWaitFor([this] { return pageLoads(server) == 1; }, kWait) && preview->isReading()
            && caretInText();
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

// What a page may name that a server never answers ("%1" stands for its
// address), in its head and after its text; and the page's own style sheet
// imports.css, which imports it. A style sheet or script the page waits for
// is given up after a while (the page shows without it), what it only
// fetches (a picture, a font, a frame) is not.
struct NeverAnswered
{
    const char *head;
    const char *body;
    bool givenUp;
};

const NeverAnswered kPicture{"", "<img src=\"%1\">", false};
const NeverAnswered kFont{"<style>@font-face { font-family: far; src: url(%1); } p { font-family: far, serif; }</style>", "",
                          false};
const NeverAnswered kStyleSheetInTheHead{"<link rel=\"stylesheet\" href=\"%1\">", "", true};
const NeverAnswered kStyleSheetInTheBody{"", "<link rel=\"stylesheet\" href=\"%1\">", true};
// A script after a style sheet waits for it.
const NeverAnswered kStyleSheetBeforeAScript{"<link rel=\"stylesheet\" href=\"%1\">", "<script>var waited = 1;</script>",
                                             true};
const NeverAnswered kImportBeforeAScript{"<style>@import url(%1);</style>", "<script>var waited = 1;</script>", true};
const NeverAnswered kPagesSheetImportsBeforeAScript{"<link rel=\"stylesheet\" href=\"imports.css\">",
                                                    "<script>var waited = 1;</script>", true};
const NeverAnswered kScriptInTheHead{"<script src=\"%1\"></script>", "", true};
const NeverAnswered kScriptInTheBody{"", "<script src=\"%1\"></script>", true};
const NeverAnswered kFrame{"", "<iframe src=\"%1\"></iframe>", false};

} // namespace

Q_DECLARE_METATYPE(NeverAnswered)

class TestPreviewRefresh : public QObject
{
    Q_OBJECT
private slots:
    void aWordTypedCostsOneRefresh();
    void aRefreshWaitsWhileTheLastPageIsReadThenShowsTheLatestText();
    void theLastPageShowsUntilTheNewOneIsRead();
    void eachWordShowsWhatAServerNeverAnswers_data();
    void eachWordShowsWhatAServerNeverAnswers();
    void refreshBrowserAsksAgainForWhatWasGivenUp();
    void aRefreshDoesNotWaitForAPageThatStoppedAnswering();
    void aPageOpenedLoadsItsPreviewOnce();
    void aWholeTextWriteRefreshesAsAKeyDoes_data();
    void aWholeTextWriteRefreshesAsAKeyDoes();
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

void TestPreviewRefresh::aRefreshWaitsWhileTheLastPageIsReadThenShowsTheLatestText()
{
    SplitTyping t;
    QVERIFY(t.start());
    // From here each load of the page keeps its renderer reading for
    // seconds.
    QVERIFY(t.makeSlowToRead());

    // Two bursts, each followed by a pause longer than the refresh's delay:
    // both refreshes come due while the page is still being read.
    TypeSlowly(t.rich, QStringLiteral("ab"), 150);
    QTest::qWait(1200);
    TypeSlowly(t.rich, QStringLiteral("cd"), 150);
    QTest::qWait(1200);
    QVERIFY(t.preview->isReading());
    QCOMPARE(pageLoads(t.server), 1);

    // Once that page is read, one more refresh follows and shows every letter.
    QVERIFY2(ComesToShow(t.preview, QStringLiteral("startabcd")), qPrintable(shownText(t.preview)));
    VERIFY_SCREEN_WITHIN(ShowsAsItsCopy(t.preview, t.preview->view(), QStringLiteral("#t")), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!t.preview->isReading(), kWait);
    QTest::qWait(1500);
    QCOMPARE(pageLoads(t.server), 2);
}

void TestPreviewRefresh::theLastPageShowsUntilTheNewOneIsRead()
{
    // While a refresh reads the page, the person sees the page as it was,
    // never a blank or half-built one; then the new page in its place.
    SplitTyping t;
    QVERIFY(t.start());
    QVERIFY(t.makeSlowToRead());
    QTRY_VERIFY_WITH_TIMEOUT(!t.preview->isReading(), kWait);
    const QImage before = settledOnScreen(t.preview);

    t.server.clearRequests();
    TypeSlowly(t.rich, QStringLiteral("ab"), 150);
    // The new page is being read (it asked for its picture).
    QTRY_COMPARE_WITH_TIMEOUT(pageLoads(t.server), 1, kWait);
    // Asked between its scripts.
    QCOMPARE(RunInPage(t.preview->view(), QStringLiteral("document.getElementById('t').textContent")).toString(),
             QStringLiteral("startab"));
    QTest::qWait(1000);
    QVERIFY(t.preview->isReading());
    QVERIFY(onScreen(t.preview) == before);

    QTRY_VERIFY_WITH_TIMEOUT(!t.preview->isReading(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(onScreen(t.preview) != before, kWait);
}

void TestPreviewRefresh::eachWordShowsWhatAServerNeverAnswers_data()
{
    QTest::addColumn<NeverAnswered>("named");
    QTest::newRow("picture") << kPicture;
    QTest::newRow("font") << kFont;
    QTest::newRow("style sheet in the head") << kStyleSheetInTheHead;
    QTest::newRow("style sheet in the body") << kStyleSheetInTheBody;
    QTest::newRow("style sheet before a script") << kStyleSheetBeforeAScript;
    QTest::newRow("import before a script") << kImportBeforeAScript;
    QTest::newRow("page's style sheet imports, before a script") << kPagesSheetImportsBeforeAScript;
    QTest::newRow("script in the head") << kScriptInTheHead;
    QTest::newRow("script in the body") << kScriptInTheBody;
    QTest::newRow("frame") << kFrame;
}

void TestPreviewRefresh::eachWordShowsWhatAServerNeverAnswers()
{
    // A page that names something on a server that takes the connection and
    // never answers: the page and each word typed show on the screen all the
    // same. A style sheet or script it waits for is given up, which the
    // person is told once, and its later loads ask for it no more; what the
    // last load still fetched is given up at the next.
    QFETCH(NeverAnswered, named);
    SplitTyping t;
    LocalHttpServer::Answer never;
    never.hold = true;
    t.server.setAnswer(QStringLiteral("/never"), never);
    const QString url = t.server.url(QStringLiteral("/never"));
    t.env.writeFile(QStringLiteral("site/imports.css"), QStringLiteral("@import url(%1);").arg(url).toUtf8());
    // The words to type, drawn once in the page itself to compare the
    // screen with, in large black letters.
    const QString page = t.env.writeFile(
        QStringLiteral("site/waits.html"),
        QString(QStringLiteral("<html><head><style>body { font: 20px/28px sans-serif; color: black; background: white }"
                               " p { margin: 0; white-space: nowrap }</style>")
                + QString::fromLatin1(named.head)
                + QStringLiteral("</head><body><p id=\"t\">start</p><p id=\"like\">start one two three</p>")
                + QString::fromLatin1(named.body) + QStringLiteral("</body></html>"))
            .replace(QLatin1String("%1"), url)
            .toUtf8());
    QVERIFY(t.start(page, false));
    QTRY_VERIFY_WITH_TIMEOUT(t.server.requestedPaths().contains(QStringLiteral("/never")), kWait);
    // The page shows as it stands, within a few seconds.
    VERIFY_SCREEN_WITHIN(ShowsAs(t.preview, t.preview->view(), "t", "like"), kFewSeconds);

    auto *cover = t.preview->findChild<QLabel *>(QStringLiteral("cover"));
    QVERIFY(cover);
    for (const QString &word : {QStringLiteral(" one"), QStringLiteral(" two"), QStringLiteral(" three")}) {
        TypeSlowly(t.rich, word, 150);
        VERIFY_SCREEN_WITHIN(!cover->isVisible() && ShowsAs(t.preview, t.preview->view(), "t", "like")
                                 && TextBoxOf(t.preview->view(), "t").width() > 0
                                 && shownText(t.preview).endsWith(word),
                             kFewSeconds);
    }
    if (named.givenUp) {
        // Said once, in the status bar, naming the address; the page shown
        // asks for it no more.
        QCOMPARE(t.told.size(), 1);
        QVERIFY2(t.told.first().contains(url), qPrintable(t.told.first()));
        QTRY_COMPARE_WITH_TIMEOUT(t.server.heldCount(), 0, kWait);
    } else {
        // Only the page shown now still waits.
        QVERIFY2(t.told.isEmpty(), qPrintable(t.told.join('\n')));
        QTRY_COMPARE_WITH_TIMEOUT(t.server.heldCount(), 1, kWait);
    }
}

void TestPreviewRefresh::refreshBrowserAsksAgainForWhatWasGivenUp()
{
    // A style sheet in the head that never comes is given up; the keys typed
    // after ask for it no more, Refresh Browser does, once.
    SplitTyping t;
    LocalHttpServer::Answer never;
    never.hold = true;
    t.server.setAnswer(QStringLiteral("/never.css"), never);
    const QString url = t.server.url(QStringLiteral("/never.css"));
    const QString page = t.env.writeFile(
        QStringLiteral("site/sheet.html"),
        QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"><style>body { font: 20px/28px sans-serif }"
                       " p { margin: 0; white-space: nowrap }</style></head>"
                       "<body><p id=\"t\">start</p><p id=\"like\">start again</p></body></html>")
            .arg(url)
            .toUtf8());
    QVERIFY(t.start(page, false));
    QTRY_COMPARE_WITH_TIMEOUT(t.told.size(), 1, kWait);
    VERIFY_SCREEN_WITHIN(ShowsAs(t.preview, t.preview->view(), "t", "like"), kWait);
    const auto asked = [&t] { return int(t.server.requestedPaths().count(QStringLiteral("/never.css"))); };
    const int before = asked();
    TypeSlowly(t.rich, QStringLiteral(" again"), 150);
    VERIFY_SCREEN_WITHIN(shownText(t.preview) == QStringLiteral("start again")
                             && ShowsAs(t.preview, t.preview->view(), "t", "like"),
                         kWait);
    QCOMPARE(asked(), before);

    t.main->sbStatusBar->clearMessage();
    QVERIFY(ClickMenuItem(*t.main, QStringLiteral("mnuView"), QStringLiteral("mnuViewRefresh")));
    QTRY_VERIFY_WITH_TIMEOUT(asked() > before, kWait);
    // Still no answer: given up again, and said again.
    QTRY_COMPARE_WITH_TIMEOUT(t.told.size(), 2, kWait);
    VERIFY_SCREEN_WITHIN(ShowsAs(t.preview, t.preview->view(), "t", "like"), kWait);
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

void TestPreviewRefresh::aPageOpenedLoadsItsPreviewOnce()
{
    // A large page named at the start, as the program starts: the page
    // shows, then its preview loads once, at the page's own address.
    TestEnv env;
    ScriptedPrompts prompts;
    prompts.expectMessage(MsgResult::Ok, QStringLiteral("This is very large!"));
    SplitSettings();
    const QString path = CopyDocPage(env, QStringLiteral("genindex-all.html"), QStringLiteral("big.html"));
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!path.isEmpty());
    PreviewBrowser::holdWebEngine();
    frmMain main;
    QVERIFY(StartOnPage(main, path));
    ReleasePreviewsAfterFirstScreen(&main);
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QCOMPARE(doc->Status->text(), QStringLiteral("Split"));
    QTRY_VERIFY_WITH_TIMEOUT(!doc->rtfText->Loading(), kWait);
    QVERIFY(PreviewSettles(doc->WebBrowser1, 60000));
    QTest::qWait(1500);
    QCOMPARE(doc->WebBrowser1->loadCount(), 1);
    QCOMPARE(doc->WebBrowser1->view()->url(), doc->PreviewAddress());
    QTRY_VERIFY_WITH_TIMEOUT(prompts.allAnswered(), kWait);
    fMainForm = nullptr;
}

void TestPreviewRefresh::aWholeTextWriteRefreshesAsAKeyDoes_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("compress") << QStringLiteral("compress");
    QTest::newRow("tidy preset") << QStringLiteral("tidy preset");
}

void TestPreviewRefresh::aWholeTextWriteRefreshesAsAKeyDoes()
{
    // A command that writes the whole text shows in the split view's preview
    // without a key typed after it.
    QFETCH(QString, command);
    SplitTyping t;
    QDir().mkpath(t.env.programFolder() + QStringLiteral("/Tidy/Presets"));
    QFile preset(t.env.programFolder() + QStringLiteral("/Tidy/Presets/Upper Case"));
    QVERIFY(preset.open(QIODevice::WriteOnly));
    preset.write("uppercase-tags: yes\nforce-output: yes\n");
    preset.close();
    QVERIFY(t.start(t.env.writeFile(QStringLiteral("site/news.html"),
                                    "<html><head><title>News</title></head>\n<body>\n"
                                    "<!-- the news of the week -->\n<p id=\"t\">start</p>\n</body>\n</html>\n"),
                    true));
    QVERIFY(PreviewSettles(t.preview));
    const QString page = QStringLiteral("document.documentElement.outerHTML");
    const QString before = RunInPage(t.preview->view(), page).toString();
    QVERIFY(!before.isEmpty());
    const QString text = t.doc->rtfText->Text();
    if (command == QLatin1String("compress")) {
        whenModalOpens<frmCompress>([](frmCompress *dlg) {
            QTest::mouseClick(dlg->Command1, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(dlg->Label1->text(), QString("Finished!"), kWait);
            QTest::mouseClick(dlg->Command1, Qt::LeftButton);
        }, true);
        QVERIFY(ClickMenuItem(*t.main, QStringLiteral("mnuTools"), QStringLiteral("mnuCompressSource")));
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kWait);
    } else {
        t.prompts.expectMessage(MsgResult::Ok, "Script completed!");
        QAction *item = t.main->menuItem(QStringLiteral("mnuTidyPreset"), 0);
        QVERIFY(item && item->isEnabled());
        item->trigger();
        // Tidy works while the window goes on; its result comes once it ends.
        QTRY_VERIFY_WITH_TIMEOUT(t.prompts.allAnswered(), kWait);
    }
    QVERIFY(t.doc->rtfText->Text() != text);
    QTRY_VERIFY_WITH_TIMEOUT(RunInPage(t.preview->view(), page, 1000).toString() != before, kWait);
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
