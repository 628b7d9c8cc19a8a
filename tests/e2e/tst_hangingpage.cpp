// End to end on a real X server: of two documents side by side in split view, one shows a page whose script never ends; the other's preview goes on showing what is typed, the stuck preview says so and reloads, and closing its document leaves no renderer at work; a large page read and laid out after a letter says nothing of the kind, while one whose script runs without end after its load is told.
#include "document/frmdocument.h"
#include "document/pagewatch.h"
#include "document/previewbrowser.h"
#include "e2e/e2e_processes.h"
#include "e2e/e2e_program.h"
#include "e2e/e2e_screen.h"
#include "support/largepage.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QWebEngineView>

namespace {
constexpr int kWait = 30000;
// How long a read of a large page may take, the first one or one after a
// letter alike, in ms of its renderer's own time (see WithinRendererTime).
constexpr int kReadWait = 4 * kWait;

// What the page beside the script is: its script comes from the file
// hang.js beside it, so the person can mend the script and reload the page.
const char kHangingPage[] = "<html><head><title>waiting</title><script src=\"hang.js\"></script></head>\n"
                            "<body><p>the page that hangs</p></body></html>\n";
const char kMendedScript[] = "document.title = 'mended';\n";

// Waits by the clock for a condition that takes time of its own to ask
// (QTRY counts only the waits between the asks).
template<typename Condition>
bool Within(int ms, Condition condition)
{
    return QTest::qWaitFor(condition, ms);
}

QString bodyText(QWebEngineView *view)
{
    return view ? RunInPage(view, "document.body ? document.body.innerText : ''", 3000).toString() : QString();
}

QString titleOf(QWebEngineView *view)
{
    return view ? RunInPage(view, "document.title", 3000).toString() : QString();
}

// The note a preview shows over a page that does not answer, when it shows.
QWidget *shownNote(PreviewBrowser *preview)
{
    QWidget *note = preview->findChild<QWidget *>("PageNote");
    return note && note->isVisible() ? note : nullptr;
}

// Whether the screen shows the note over the preview: its colour across the
// top of the pane, where the page shows otherwise.
bool NoteOnScreen(PreviewBrowser *preview)
{
    const QImage screen = OnScreen(preview);
    const QRect strip(0, 2, screen.width(), 6);
    return PixelsOf(screen, strip, QColor(0xff, 0xf4, 0xd8), 6) * 2 > strip.width() * strip.height();
}

// A split-view session started on first, with second opened and both tiled
// side by side, as a person compares them: both previews are seen. The two
// documents, or none when the start failed.
QList<frmDocument *> SideBySide(frmMain &main, const QString &first, const QString &second)
{
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    if (!StartOnPage(main, first))
        return {};
    frmDocument *one = main.ActiveForm();
    if (!one || !QTest::qWaitFor([one] { return one->WebBrowser1->loadCount() > 0; }, kWait))
        return {};
    frmDocument *two = main.OpenFileInNewDocument(second);
    if (!two || !ClickMenuItem(main, "mnuWindow", "mnuWindowTileVertical"))
        return {};
    if (!QTest::qWaitFor([one, two] { return one->WebBrowser1->view() && two->WebBrowser1->view(); }, kWait))
        return {};
    return {one, two};
}

// A key typed into the document's source before the first of before (by
// default at the end of its first paragraph), at a person's pace.
void typeInto(frmMain &main, frmDocument *doc, const QString &text, const QString &before = QStringLiteral("</p>"))
{
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QPlainTextEdit *rich = doc->rtfText->richControl();
    QTest::mouseClick(rich->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(rich->hasFocus());
    doc->rtfText->setSelStart(doc->rtfText->Text().indexOf(before));
    TypeSlowly(rich, text, 150);
}
} // namespace

class TestHangingPage : public QObject
{
    Q_OBJECT
private slots:
    void otherDocumentGoesOn_data();
    void otherDocumentGoesOn();
    void eachViewHasItsOwnRenderer();
    void aLargePageBeingReadSaysNothing_data();
    void aLargePageBeingReadSaysNothing();
};

void TestHangingPage::otherDocumentGoesOn_data()
{
    QTest::addColumn<QString>("script");
    // Pages loaded before the script stops the page (0: it stops while it loads).
    QTest::addColumn<int>("loadsBefore");
    QTest::addColumn<bool>("hangs");
    // The program sees the loop for what it is and ends the page at once.
    QTest::addColumn<bool>("ended");
    // What the note over the page says.
    QTest::addColumn<QString>("said");
    const QString notAnswering = "This page is not answering: a script of it may run without end.";
    QTest::newRow("a loop without end") << "for (;;) {}\n" << 0 << true << false << notAnswering;
    QTest::newRow("a fresh frame for each alert")
        << "for (;;) { var f = document.createElement('iframe'); document.documentElement.appendChild(f);"
           " f.contentWindow.alert('again'); }\n"
        << 0 << true << true << "This page was stopped. It kept asking with alert, confirm or prompt.";
    QTest::newRow("an unload handler that loops")
        << "window.addEventListener('unload', function () { for (;;) {} });\n" << 1 << true << false << notAnswering;
    // Nothing opens (a window asked for is closed at once), so nothing is
    // held: the script runs to its end ...
    QTest::newRow("a few windows opened")
        << "var asked = [];\nfor (var i = 0; i < 5; ++i) asked.push(window.open('about:blank'));\n"
           "setTimeout(function () { document.title = 'opened ' + asked.filter(function (w) { return w && !w.closed; })"
           ".length; }, 1000);\n"
        << 0 << false << false << QString();
    // ... and a page that asks for windows without end is ended, as one that
    // asks for dialogs without end is.
    QTest::newRow("2,000 windows opened")
        << "var opened = 0;\nfor (var i = 0; i < 2000; ++i) if (window.open('about:blank')) ++opened;\n"
           "document.title = 'opened ' + opened;\n"
        << 0 << true << true << "This page was stopped. It kept opening windows.";
}

void TestHangingPage::otherDocumentGoesOn()
{
    QFETCH(QString, script);
    QFETCH(int, loadsBefore);
    QFETCH(bool, hangs);
    QFETCH(bool, ended);
    QFETCH(QString, said);
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    const QString good = env.writeFile("good/good.html", "<html><body><p>the page that answers</p></body></html>\n");
    const QString bad = env.writeFile("bad/bad.html", kHangingPage);
    const QString hangJs = env.writeFile("bad/hang.js", script.toUtf8());
    frmMain main;
    const QList<frmDocument *> docs = SideBySide(main, good, bad);
    QCOMPARE(docs.size(), 2);
    frmDocument *goodDoc = docs[0];
    frmDocument *badDoc = docs[1];

    // The script stops the page after as many pages as it lets load: a key
    // typed into the page's own source makes the preview show it again.
    auto stopPage = [&](int loaded) {
        for (int i = 0; i < loadsBefore; ++i) {
            QTRY_VERIFY_WITH_TIMEOUT(badDoc->WebBrowser1->loadCount() > loaded, kWait);
            loaded = badDoc->WebBrowser1->loadCount();
            typeInto(main, badDoc, "x");
        }
    };
    stopPage(0);
    if (QTest::currentTestFailed())
        return;

    // The other document's preview still shows every refresh.
    typeInto(main, goodDoc, " typed while the other hangs");
    QVERIFY(Within(kWait, [goodDoc] {
        return goodDoc->WebBrowser1->view()
            && bodyText(goodDoc->WebBrowser1->view()).contains("typed while the other hangs");
    }));

    if (!hangs) {
        // The page ran to its end and opened nothing.
        QVERIFY(Within(kWait, [badDoc] { return titleOf(badDoc->WebBrowser1->view()) == "opened 0"; }));
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(w == &main || !w->isVisible() || !w->findChild<QWebEngineView *>());
        QVERIFY(!shownNote(badDoc->WebBrowser1));
    } else {
        // The stuck preview says so within a few seconds.
        QTRY_VERIFY_WITH_TIMEOUT(shownNote(badDoc->WebBrowser1), kWait);
        QWidget *note = shownNote(badDoc->WebBrowser1);
        auto *label = note->findChild<QLabel *>();
        QVERIFY(label);
        QCOMPARE(label->text(), said);
        const qint64 stuck = badDoc->WebBrowser1->view()->page()->renderProcessPid();
        if (ended)
            QTRY_VERIFY_WITH_TIMEOUT(stuck == 0 || !ProcessAlive(stuck), kWait);
        else
            QVERIFY(ProcessAlive(stuck));

        // The person mends the script beside the page and reloads it.
        QVERIFY(TestEnv::readFile(hangJs) == script.toUtf8());
        QVERIFY(QFile::remove(hangJs));
        env.writeFile("bad/hang.js", kMendedScript);
        auto *reload = note->findChild<QAbstractButton *>("Reload");
        QVERIFY(reload);
        QTest::mouseClick(reload, Qt::LeftButton);
        QVERIFY(Within(kWait, [badDoc] { return titleOf(badDoc->WebBrowser1->view()) == "mended"; }));
        QVERIFY(bodyText(badDoc->WebBrowser1->view()).contains("the page that hangs"));
        QVERIFY(!shownNote(badDoc->WebBrowser1));
        // The renderer that was stuck works no more.
        QTRY_VERIFY_WITH_TIMEOUT(stuck == 0 || !ProcessAlive(stuck), kWait);
        QVERIFY(Within(kWait, [] { return BusyRenderers().isEmpty(); }));

        // The script comes back, and a key in the source stops the page again.
        QVERIFY(QFile::remove(hangJs));
        env.writeFile("bad/hang.js", script.toUtf8());
        const int loaded = badDoc->WebBrowser1->loadCount();
        typeInto(main, badDoc, "y");
        stopPage(loaded);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(shownNote(badDoc->WebBrowser1), kWait);
    }
    // A renderer at work on a script that never ends, unless it was ended.
    const qint64 badRenderer = badDoc->WebBrowser1->view()->page()->renderProcessPid();
    if (hangs && !ended)
        QVERIFY(ProcessAlive(badRenderer));

    // Closing the document ends its page's work; the other preview goes on.
    main.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(badDoc->parentWidget()));
    QTRY_COMPARE(main.ActiveForm(), badDoc);
    if (badDoc->isModified())
        prompts.expectMessage(MsgResult::No, "Do you want save");
    QVERIFY(ClickMenuItem(main, "mnuFile", "mnuFileClose"));
    QTRY_COMPARE_WITH_TIMEOUT(main.documents().size(), 1, kWait);
    QVERIFY(prompts.allAnswered());
    QTRY_VERIFY_WITH_TIMEOUT(badRenderer == 0 || !ProcessAlive(badRenderer), kWait);
    QVERIFY(Within(kWait, [] { return BusyRenderers().isEmpty(); }));
    typeInto(main, goodDoc, " and after");
    QVERIFY(Within(kWait, [goodDoc] {
        return goodDoc->WebBrowser1->view() && bodyText(goodDoc->WebBrowser1->view()).contains("and after");
    }));
    fMainForm = nullptr;
}

void TestHangingPage::eachViewHasItsOwnRenderer()
{
    // One document's preview and design view, and another's preview, each
    // run in a process of their own, so none can stop another.
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    const QString first = env.writeFile("first.html", "<html><body><p>first</p></body></html>\n");
    const QString second = env.writeFile("second.html", "<html><body><p>second</p></body></html>\n");
    frmMain main;
    const QList<frmDocument *> docs = SideBySide(main, first, second);
    QCOMPARE(docs.size(), 2);
    frmDocument *one = docs[0];
    frmDocument *two = docs[1];
    QTRY_VERIFY_WITH_TIMEOUT(two->WebBrowser1->loadCount() > 0, kWait);
    // The first document's design view beside its (hidden) preview.
    QWebEngineView *design = DesignViewWithKeys(main, one);
    QVERIFY(design);
    one->Toolbar1_ButtonClick(1);
    QTRY_VERIFY_WITH_TIMEOUT(one->WebBrowser1->view() && one->WebBrowser1->loadCount() > 1, kWait);
    const qint64 preview1 = one->WebBrowser1->view()->page()->renderProcessPid();
    const qint64 design1 = design->page()->renderProcessPid();
    const qint64 preview2 = two->WebBrowser1->view()->page()->renderProcessPid();
    QVERIFY(preview1 > 0 && design1 > 0 && preview2 > 0);
    QVERIFY(preview1 != design1);
    QVERIFY(preview1 != preview2);
    QVERIFY(design1 != preview2);
    fMainForm = nullptr;
}

void TestHangingPage::aLargePageBeingReadSaysNothing_data()
{
    // A real page copied, or one made up: what it holds beside a reference
    // of megabytes, as large as a generated manual of one page.
    QTest::addColumn<QString>("real");
    QTest::addColumn<QByteArray>("end");
    QTest::addColumn<bool>("hangs");
    QTest::newRow("nothing") << QString() << QByteArray() << false;
    // Once its last paragraph says more than it did.
    QTest::newRow("a script without end 3 s after the load")
        << QString()
        << QByteArray("<script>setTimeout(function () {"
                      " if (document.getElementById('t').textContent !== 'start') for (;;) {} }, 3000);</script>")
        << true;
    // The renderer lets go of the page before for seconds on end while it
    // reads this one again, taking no new memory all that while.
    QTest::newRow("Node.js's manual") << QStringLiteral("/usr/share/doc/nodejs/api/all.html") << QByteArray() << false;
}

void TestHangingPage::aLargePageBeingReadSaysNothing()
{
    // A letter typed into a large page after its preview came in: the
    // renderer reads and lays the page out again for many seconds, silent
    // all the while. The preview says nothing of a page that does not
    // answer, and loads the page once.
    QFETCH(QString, real);
    QFETCH(QByteArray, end);
    QFETCH(bool, hangs);
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    SKIP_WITHOUT_PACKAGE(real.isEmpty() || QFileInfo::exists(real), "nodejs");
    TestEnv env;
    ScriptedPrompts prompts;
    prompts.expectMessage(MsgResult::Ok, "This is very large!");
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    SaveSetting("Auto", "Refresh", "1");
    SaveSetting("Auto", "RefreshNumber", "500");
    QString page = env.scratch() + QStringLiteral("/manual/all.html");
    if (real.isEmpty()) {
        page = env.writeFile("manual/all.html", LargePage::reference(8400000, {{}, {}, end}));
    } else {
        QVERIFY(QDir().mkpath(QFileInfo(page).absolutePath()) && QFile::copy(real, page));
        QVERIFY(QFile::setPermissions(page, QFile::ReadOwner | QFile::WriteOwner));
    }
    frmMain main;
    QVERIFY(StartOnPage(main, page));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QCOMPARE(doc->Status->text(), QString("Split"));
    PreviewBrowser *preview = doc->WebBrowser1;
    QTRY_VERIFY_WITH_TIMEOUT(!doc->rtfText->Loading(), 2 * kWait);
    // The first read of the page, on a fresh renderer, beside a busy machine's other work.
    QVERIFY2(WithinRendererTime(preview, kReadWait, [preview] { return PreviewSettles(preview, 1000); }), qPrintable(QStringLiteral("%1 loads, a note shown: %2")
                                                                .arg(preview->loadCount())
                                                                .arg(shownNote(preview) != nullptr)));
    QTRY_VERIFY_WITH_TIMEOUT(prompts.allAnswered(), kWait);
    QVERIFY(!NoteOnScreen(preview));
    const int loads = preview->loadCount();

    // The letter, in the made-up page's last paragraph, or the real one's first.
    QSignalSpy read(preview, &PreviewBrowser::pageRead);
    typeInto(main, doc, "x", real.isEmpty() ? QStringLiteral("start</p>") : QStringLiteral("</p>"));
    if (QTest::currentTestFailed())
        return;

    if (hangs) {
        // The page is read again; its loop begins 3 s after its text is in,
        // and may keep it from saying so.
        QVERIFY(WithinRendererTime(preview, kReadWait, [&] { return !read.isEmpty() || shownNote(preview); }));
        // Told as ever, within a few seconds of the loop by the clock, however
        // little of a processor the renderer gets.
        VERIFY_SCREEN_WITHIN(NoteOnScreen(preview), kWait);
        QVERIFY(shownNote(preview));
    } else {
        // Watched on the screen all through the read, however long it takes,
        // and after it for as long as a page that stopped answering at its
        // very end would take to be told.
        QElapsedTimer watched;
        watched.start();
        qint64 noteAt = -1;
        const auto noNote = [&] {
            if (noteAt < 0 && NoteOnScreen(preview))
                noteAt = watched.elapsed();
            return noteAt < 0;
        };
        // The page came in again, read once.
        const bool readAgain = WithinRendererTime(preview, kReadWait, [&] {
            return !noNote() || (preview->loadCount() > loads && !preview->isLoading());
        });
        QVERIFY2(noteAt < 0, qPrintable(QStringLiteral("after %1 ms").arg(noteAt)));
        QVERIFY(readAgain);
        const qint64 readIn = watched.elapsed();
        while (watched.elapsed() < readIn + PageWatch::NotAnsweringMs + 2 * PageWatch::AskEveryMs) {
            QVERIFY2(noNote(), qPrintable(QStringLiteral("after %1 ms, read in %2 ms").arg(noteAt).arg(readIn)));
            QTest::qWait(200);
        }
        qInfo("read again in %lld ms", readIn);
        QCOMPARE(preview->loadCount(), loads + 1);
    }
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestHangingPage)
#include "tst_hangingpage.moc"
