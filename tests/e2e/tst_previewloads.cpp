// End to end on a real X server: how many times the split view's preview loads its page, counted from the program's own log of the loads it asks for: once when a page is opened at the start, once for a page opened from the web, and at most once for each pause in the typing, however long the page takes to read and lay out.
#include "app/startup.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/insertroutines.h"
#include "document/pagewatch.h"
#include "document/previewbrowser.h"
#include "document/quietpage.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "support/localhttpserver.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "web/openurl.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWebEngineView>
#include <atomic>
#include <sched.h>
#include <thread>

namespace {

constexpr int kWait = 60000;
// A second load that nothing asked for came up to 10 s after the first page
// was read: the count goes on that long after the preview has settled.
constexpr int kAfterMs = 12000;

// The loads the previews ask for, as the program logs them
// (QT_LOGGING_RULES="tarnel.preview.info=true").
class LoadLog
{
public:
    LoadLog()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("tarnel.preview.info=true"));
        s_asked = 0;
        s_before = qInstallMessageHandler(&LoadLog::handle);
    }
    ~LoadLog()
    {
        qInstallMessageHandler(s_before);
        QLoggingCategory::setFilterRules(QString());
    }
    int asked() const { return s_asked; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (qstrcmp(context.category, "tarnel.preview") == 0) {
            if (message == QLatin1String("load asked"))
                ++s_asked;
            return;
        }
        if (s_before)
            s_before(type, context, message);
    }
    static inline int s_asked = 0;
    static inline QtMessageHandler s_before = nullptr;
};

// The split view with its refresh as a fresh user has it: 500 ms after the last edit.
void SplitSettings()
{
    QuietStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    SaveSetting("Settings", "Bigfile", "False");
    SaveSetting("Auto", "Refresh", "1");
    SaveSetting("Auto", "RefreshNumber", "500");
}

// Starts main on page in the order the program starts: the previews held
// while the window loads, let go once it has painted; false when the window
// never became the active one.
bool StartAsTheProgramDoes(frmMain &main, const QString &page)
{
    fMainForm = &main;
    PreviewBrowser::holdWebEngine();
    main.MDIForm_Load(nullptr, page);
    main.showAsStored();
    ReleasePreviewsAfterFirstScreen(&main);
    // Xvfb runs no window manager: the window asks for the focus itself.
    main.activateWindow();
    return QTest::qWaitForWindowActive(&main, kEventWait);
}

// Waits until the preview has loaded and nothing more is on its way, then
// keeps watching for kAfterMs.
bool SettlesAndStays(PreviewBrowser *preview)
{
    if (!PreviewSettles(preview, kWait))
        return false;
    QTest::qWait(kAfterMs);
    return PreviewSettles(preview, kWait);
}

// Runs a thread of this process on one processor, taking all of it, for as
// long as it lives.
class ProcessorHog
{
public:
    explicit ProcessorHog(int cpu)
        : m_thread([this, cpu] {
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(cpu, &set);
            sched_setaffinity(0, sizeof set, &set);
            volatile unsigned long spin = 0;
            while (!m_stop.load(std::memory_order_relaxed))
                spin = spin + 1;
        })
    {
    }
    ~ProcessorHog()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Puts every thread of process pid on the one processor cpu.
bool PinProcess(qint64 pid, int cpu)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    const QStringList threads = QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &thread : threads)
        if (sched_setaffinity(pid_t(thread.toLongLong()), sizeof set, &set) != 0)
            return false;
    return !threads.isEmpty();
}

// The last processor this process may run on.
int LastProcessor()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return -1;
    for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu)
        if (CPU_ISSET(cpu, &set))
            return cpu;
    return -1;
}

// A page that keeps its renderer reading for about four seconds: scripts of
// its own folder after its text, a quarter of a second each; head goes into
// its head.
QString SlowToRead(const TestEnv &env, const QByteArray &head = QByteArray())
{
    env.writeFile(QStringLiteral("site/busy.js"), "for (var e = Date.now() + 250; Date.now() < e;) {}");
    QByteArray scripts;
    for (int i = 0; i < 16; ++i)
        scripts += QByteArrayLiteral("<script src=\"busy.js?") + QByteArray::number(i) + QByteArrayLiteral("\"></script>\n");
    return env.writeFile(QStringLiteral("site/slow.html"), "<html><head>" + head + "</head><body><p id=\"t\">start</p>\n"
                                                               + scripts + "</body></html>\n");
}

} // namespace

class TestPreviewLoads : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void aPageOpenedAtTheStartLoadsOnce_data();
    void aPageOpenedAtTheStartLoadsOnce();
    void aPageFromTheWebLoadsOnce();
    void typingLoadsAtMostOncePerPause();
    void aRendererWaitingForAProcessorIsNotStopped_data();
    void aRendererWaitingForAProcessorIsNotStopped();
    void aPageIsReadOnlyOnceItsBodyIs_data();
    void aPageIsReadOnlyOnceItsBodyIs();
};

void TestPreviewLoads::init()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
}

void TestPreviewLoads::aPageOpenedAtTheStartLoadsOnce_data()
{
    QTest::addColumn<QString>("page");    // of python3-doc's html folder
    QTest::addColumn<QByteArray>("text"); // or a page of its own
    // Megabytes the renderer reads and lays out for seconds.
    QTest::newRow("large page") << QStringLiteral("genindex-all.html") << QByteArray();
    // Style sheets, scripts and pictures of the page's own folder.
    QTest::newRow("page with its style sheets, scripts and pictures") << QStringLiteral("tutorial/appetite.html")
                                                                      << QByteArray();
    // Its renderer answers nothing for longer than a page that never ends
    // is given, then goes on: it is busy, not stuck. Large enough to go
    // into the editor piece by piece, as a large page does; what follows the
    // script is not shown, so that the renderer's time after it does not
    // grow with the lines the editor needs.
    QTest::newRow("page that keeps its renderer busy for seconds")
        << QStringLiteral("busy.html")
        << QByteArray("<html><body><p>before</p><script>for (var e = Date.now() + 6500; Date.now() < e;) {}</script>\n"
                      "<div hidden>\n")
               + QByteArray("<p>after</p>\n").repeated(250000) + QByteArray("</div></body></html>\n");
}

void TestPreviewLoads::aPageOpenedAtTheStartLoadsOnce()
{
    // Named at the start, as the program starts: the preview loads the page
    // once, and nothing asks for it again while nobody types.
    QFETCH(QString, page);
    QFETCH(QByteArray, text);
    TestEnv env;
    ScriptedPrompts prompts;
    SplitSettings();
    const QString path = text.isEmpty() ? CopyDocPage(env, page, QStringLiteral("site/") + QFileInfo(page).fileName())
                                        : env.writeFile(QStringLiteral("site/") + page, text);
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!path.isEmpty());
    LoadLog log;
    frmMain main;
    QVERIFY(StartAsTheProgramDoes(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QCOMPARE(doc->Status->text(), QStringLiteral("Split"));
    QTRY_VERIFY_WITH_TIMEOUT(!doc->rtfText->Loading(), kWait);
    QVERIFY(SettlesAndStays(doc->WebBrowser1));
    QCOMPARE(log.asked(), 1);
    QCOMPARE(doc->WebBrowser1->loadCount(), 1);
    QCOMPARE(doc->WebBrowser1->view()->url(), doc->PreviewAddress());
    fMainForm = nullptr;
}

void TestPreviewLoads::aPageFromTheWebLoadsOnce()
{
    // File > Open from Web in the split view: the new document's preview
    // loads the page that came, once; the empty document it was made as
    // is never loaded on its own.
    TestEnv env;
    ScriptedPrompts prompts;
    SplitSettings();
    const QString page = CopyDocPage(env, "tutorial/appetite.html", "appetite.html");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!page.isEmpty());
    LocalHttpServer server;
    server.setAnswer("/tutorial/appetite.html", 200, TestEnv::readFile(page), "text/html; charset=utf-8");

    frmMain main;
    QVERIFY(StartOnPage(main, QString()));
    QCOMPARE(int(main.documents().size()), 0);
    QVERIFY(ClickMenuItem(main, "mnuFile", "mnuOpenFromWeb"));
    OpenUrl *w = nullptr;
    QTRY_VERIFY((w = qobject_cast<OpenUrl *>(main.loadedWindow("OpenUrl"))) && w->isVisible());
    QPointer<OpenUrl> guard(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w, kEventWait));
    const QString address = server.url("/tutorial/appetite.html");
    w->Combo1->setFocus();
    w->Combo1->lineEdit()->selectAll();
    TypeSlowly(w->Combo1->lineEdit(), address);
    QCOMPARE(w->Combo1->currentText(), address);

    LoadLog log;
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!guard, kWait);
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QCOMPARE(doc->Status->text(), QStringLiteral("Split"));
    QVERIFY(doc->rtfText->Text().contains(QLatin1String("Whetting Your Appetite")));
    QVERIFY(SettlesAndStays(doc->WebBrowser1));
    QCOMPARE(log.asked(), 1);
    QCOMPARE(doc->WebBrowser1->loadCount(), 1);
    // The load was of the page that came, not of the empty document.
    QVERIFY(RunInPage(doc->WebBrowser1->view(), QStringLiteral("document.title")).toString().contains(
        QLatin1String("Whetting Your Appetite")));
    fMainForm = nullptr;
}

void TestPreviewLoads::typingLoadsAtMostOncePerPause()
{
    // Words typed into a large page with pauses between them: each pause asks
    // for one load at most (a load still reading the page takes the words
    // typed meanwhile with it when it goes), and the last text shows.
    TestEnv env;
    ScriptedPrompts prompts;
    SplitSettings();
    const QString path = CopyDocPage(env, QStringLiteral("genindex-all.html"), QStringLiteral("site/big.html"));
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!path.isEmpty());
    frmMain main;
    QVERIFY(StartAsTheProgramDoes(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(!doc->rtfText->Loading(), kWait);
    QVERIFY(PreviewSettles(doc->WebBrowser1, kWait));
    const qsizetype body = doc->rtfText->Text().indexOf(QLatin1String("<body"));
    QVERIFY(body > 0);
    doc->rtfText->setSelStart(doc->rtfText->Text().indexOf(QLatin1Char('>'), body) + 1);
    QVERIFY(EditorHasFocus(main, doc) || QTest::qWaitFor([&] { return EditorHasFocus(main, doc); }, kEventWait));
    QPlainTextEdit *rich = doc->rtfText->richControl();

    LoadLog log;
    const QStringList words{QStringLiteral("alpha "), QStringLiteral("beta "), QStringLiteral("gamma ")};
    for (const QString &word : words) {
        TypeSlowly(rich, word, 120);
        QTest::qWait(1500);
    }
    QVERIFY(PreviewSettles(doc->WebBrowser1, kWait));
    QTest::qWait(3000);
    QVERIFY(PreviewSettles(doc->WebBrowser1, kWait));
    QVERIFY2(log.asked() >= 1 && log.asked() <= int(words.size()), qPrintable(QString::number(log.asked())));
    // The last load took the text as it was typed.
    QCOMPARE(RunInPage(doc->WebBrowser1->view(), QStringLiteral("document.body.textContent.trim().slice(0, 16)"))
                 .toString(),
             QStringLiteral("alpha beta gamma"));
    fMainForm = nullptr;
}

void TestPreviewLoads::aRendererWaitingForAProcessorIsNotStopped_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("endless");
    // Builds a long page and lays it out as it goes, as a large page keeps
    // its renderer reading and laying out, taking memory all along. It does
    // so for 12 s by the clock, whatever share of a processor it gets: a
    // renderer waiting for its processor most of that time, silent all of it,
    // three times as long as a page that never ends is given.
    QTest::newRow("a page being built and laid out")
        << QStringLiteral("var b = document.body, end = Date.now() + 12000;"
                          " for (var i = 0; Date.now() < end;) { for (var k = 0; k < 1000; k++, i++) {"
                          " var p = document.createElement('p'); p.textContent = 'line ' + i + ' of a long page';"
                          " b.appendChild(p); } b.offsetHeight; }"
                          " document.getElementById('t').textContent = 'read';")
        << false;
    // Runs in place, as long by the clock as on an idle machine.
    QTest::newRow("a script without end") << QStringLiteral("for (;;) {}") << true;
}

void TestPreviewLoads::aRendererWaitingForAProcessorIsNotStopped()
{
    // The preview's renderer gives way to every other program: on a machine
    // whose processors are all taken it reads a page many times as slowly,
    // answering nothing for many seconds at a time. It is not taken for a
    // page that stopped answering, and keeps reading its page; a script
    // without end there is told all the same, a few seconds by the clock
    // after it began, though its renderer ran for a small part of them.
    QFETCH(QString, script);
    QFETCH(bool, endless);
    TestEnv env;
    ScriptedPrompts prompts;
    SplitSettings();
    const QString path = env.writeFile(QStringLiteral("site/page.html"),
                                       "<html><body><p id=\"t\">start</p>\n</body></html>\n");
    frmMain main;
    QVERIFY(StartAsTheProgramDoes(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    PreviewBrowser *preview = doc->WebBrowser1;
    QVERIFY(PreviewSettles(preview, kWait));
    const qint64 renderer = preview->view()->page()->renderProcessPid();
    QVERIFY(renderer > 0 && renderer != QCoreApplication::applicationPid());
    auto *page = qobject_cast<QuietPage *>(preview->view()->page());
    QVERIFY(page);
    PageWatch *watch = page->watch();
    QList<PageWatch::State> states;
    // How long the page was silent when told, by the clock and in its renderer's own time.
    qint64 silentWhenTold = -1;
    qint64 ownWhenTold = -1;
    connect(watch, &PageWatch::stateChanged, this, [&](PageWatch::State state) {
        states << state;
        if (state == PageWatch::State::NotAnswering && silentWhenTold < 0) {
            silentWhenTold = watch->silentMs();
            ownWhenTold = watch->unansweredMs();
        }
    });

    // The renderer on one processor, which this test takes whole; then the
    // script, at the end of the page.
    const int cpu = LastProcessor();
    QVERIFY(cpu >= 0);
    ProcessorHog hog(cpu), other(cpu);
    QVERIFY(PinProcess(renderer, cpu));
    const int loads = preview->loadCount();
    const qint64 waitedBefore = PageWatch::waitedForProcessorMs(renderer);
    QVERIFY(waitedBefore >= 0);
    doc->rtfText->setSelStart(doc->rtfText->Text().indexOf(QLatin1String("</body>")));
    InsertAtCaret(doc, QStringLiteral("<script>%1</script>").arg(script));
    QElapsedTimer slow;
    slow.start();
    if (endless) {
        QTRY_VERIFY_WITH_TIMEOUT(silentWhenTold >= 0, kWait);
        qInfo("told after %lld ms of its own, %lld ms by the clock", ownWhenTold, silentWhenTold);
        QCOMPARE(states, QList<PageWatch::State>{PageWatch::State::NotAnswering});
        // Told by the clock, not once the renderer had run as long: it waited
        // for the processor most of the time.
        QVERIFY2(silentWhenTold >= PageWatch::NotAnsweringMs, qPrintable(QString::number(silentWhenTold)));
        QVERIFY2(ownWhenTold < PageWatch::NotAnsweringMs / 2,
                 qPrintable(QStringLiteral("told after %1 ms of its own, %2 ms by the clock")
                                .arg(ownWhenTold)
                                .arg(silentWhenTold)));
        QVERIFY(preview->findChild<QWidget *>("PageNote")->isVisible());
        fMainForm = nullptr;
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(preview->loadCount() > loads, 180000);
    const qint64 waited = PageWatch::waitedForProcessorMs(renderer) - waitedBefore;
    qInfo("read in %lld ms, %lld of them waiting for a processor; %d paragraphs", qint64(slow.elapsed()), waited,
          RunInPage(preview->view(), QStringLiteral("document.getElementsByTagName('p').length")).toInt());
    QVERIFY2(states.isEmpty(), qPrintable(QStringLiteral("the page was said to stop answering after %1 ms").arg(slow.elapsed())));
    QCOMPARE(preview->view()->page()->renderProcessPid(), renderer);
    QCOMPARE(RunInPage(preview->view(), QStringLiteral("document.getElementById('t').textContent")).toString(),
             QStringLiteral("read"));
    // It waited for the processor for longer than a page that never ends is
    // given: had it counted as silence, it would have been said to stop answering.
    QVERIFY2(waited > PageWatch::NotAnsweringMs,
             qPrintable(QStringLiteral("waited %1 ms of %2").arg(waited).arg(slow.elapsed())));
    fMainForm = nullptr;
}

void TestPreviewLoads::aPageIsReadOnlyOnceItsBodyIs_data()
{
    QTest::addColumn<bool>("headWaits");
    // The first load, in a view made for it: the empty document every view
    // starts with is not the page.
    QTest::newRow("first load of a new view") << false;
    // A style sheet from a server that fails after a moment, before a
    // script of the head: the parser stands there only that moment.
    QTest::newRow("head waits a moment for a server") << true;
}

void TestPreviewLoads::aPageIsReadOnlyOnceItsBodyIs()
{
    // A page counts as read (a refresh that waits goes, the preview shows
    // the new page) only once its own text is: here after seconds, while
    // the scripts of its body keep the renderer reading it.
    QFETCH(bool, headWaits);
    TestEnv env;
    ScriptedPrompts prompts;
    SplitSettings();
    LocalHttpServer server;
    LocalHttpServer::Answer held;
    held.hold = true;
    server.setAnswer(QStringLiteral("/style.css"), held);
    const QByteArray head = headWaits ? "<link rel=\"stylesheet\" href=\"" + server.url(QStringLiteral("/style.css")).toUtf8()
                                            + "\"><script>var early = 1;</script>"
                                      : QByteArray();
    const QString path = SlowToRead(env, head);
    LoadLog log;
    frmMain main;
    QVERIFY(StartAsTheProgramDoes(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    PreviewBrowser *preview = doc->WebBrowser1;
    QTRY_VERIFY_WITH_TIMEOUT(log.asked() == 1 && preview->view(), kWait);
    if (headWaits) {
        QTRY_VERIFY_WITH_TIMEOUT(server.heldCount() == 1, kWait);
        QTest::qWait(400);
        server.releaseHeld();
    }
    // Well before the body's scripts are through.
    QTest::qWait(1500);
    QVERIFY(preview->isReading());
    QTRY_VERIFY_WITH_TIMEOUT(!preview->isReading(), kWait);
    QVERIFY(RunInPage(preview->view(), QStringLiteral("document.readyState")).toString() != QLatin1String("loading"));
    QVERIFY(PreviewSettles(preview, kWait));
    QCOMPARE(log.asked(), 1);
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestPreviewLoads)
#include "tst_previewloads.moc"
