// The watch on a page's renderer: a page busy for longer than a few seconds is seen not answering and answering again when its script ends, but never while it is read and laid out, however long that takes, and a script without end is told while its page loads too; a renderer ended loads the next page in a new one; a page stopped says so first, then why.
#include "document/pagewatch.h"
#include "document/quietpage.h"
#include "document/webprofile.h"
#include "support/largepage.h"
#include "support/testenv.h"

#include <QFile>
#include <QSignalSpy>
#include <csignal>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <optional>

namespace {
constexpr int kWait = 30000;

bool processAlive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray s = stat.readAll();
    const char state = s.mid(s.lastIndexOf(')') + 2, 1).at(0);
    return state != 'Z' && state != 'X';
}

bool loadPage(QuietPage &page, const QString &html)
{
    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    page.setHtml(html);
    return loaded.wait(kWait) && loaded.first().first().toBool();
}

// The longest the watch has seen its page's renderer go unanswered (by the
// clock, as the watch weighs it) from now on, at each of its questions.
class LongestSilence
{
public:
    explicit LongestSilence(PageWatch *watch)
    {
        QObject::connect(&m_look, &QTimer::timeout, watch, [this, watch] { m_ms = qMax(m_ms, watch->silentMs()); });
        m_look.start(100);
    }
    qint64 ms() const { return m_ms; }

private:
    QTimer m_look;
    qint64 m_ms = 0;
};
} // namespace

class TestPageWatch : public QObject
{
    Q_OBJECT
private slots:
    void busyPageIsSeenAndAnswersAgain();
    void workOnMemoryIsWeighedAgainstTheTimeItRan_data();
    void workOnMemoryIsWeighedAgainstTheTimeItRan();
    void aPageBeingLaidOutIsNotTakenForAStuckOne_data();
    void aPageBeingLaidOutIsNotTakenForAStuckOne();
    void aScriptWithoutEndIsTold_data();
    void aScriptWithoutEndIsTold();
    void endedRendererLoadsTheNextPageAnew();
    void anAnswerGivenBeforeTheEndChangesNothing();
    void aStoppedPageSaysWhy_data();
    void aStoppedPageSaysWhy();
};

void TestPageWatch::busyPageIsSeenAndAnswersAgain()
{
    QuietPage page(TarnelWebProfile());
    QVERIFY(loadPage(page, "<p>busy for a while</p>"));
    PageWatch *watch = page.watch();
    QCOMPARE(watch->state(), PageWatch::State::Answering);
    QSignalSpy changes(watch, &PageWatch::stateChanged);
    // The page's own script keeps the renderer busy well past the limit, then
    // ends. It counts its own running time: a stretch between two looks at
    // the clock longer than a few milliseconds is time the renderer waited for
    // a processor (a busy machine), which it does not count. On a quiet
    // machine it runs busyMs; on a busy one many times as long by the clock.
    const int busyMs = PageWatch::NotAnsweringMs * 3;
    page.runJavaScript(QStringLiteral("var ran = 0, last = performance.now();"
                                      "while (ran < %1) { var now = performance.now();"
                                      " if (now - last < 5) ran += now - last; last = now; }")
                           .arg(busyMs));
    // Told a few seconds after it began, by the clock.
    QTRY_COMPARE_WITH_TIMEOUT(watch->state(), PageWatch::State::NotAnswering, busyMs + kWait);
    // Answering again once the script is through: waited for in the
    // renderer's own time, the time it could run the script in.
    QVERIFY(QTest::qWaitFor([watch, busyMs] {
        return watch->state() == PageWatch::State::Answering || watch->unansweredMs() > busyMs + kWait;
    }, 12 * (busyMs + kWait)));
    QCOMPARE(watch->state(), PageWatch::State::Answering);
    QCOMPARE(changes.size(), 2);
}

void TestPageWatch::workOnMemoryIsWeighedAgainstTheTimeItRan_data()
{
    // What the renderer's main thread did while silent: pages of memory it
    // took, ms in the system, over ms of its own time.
    QTest::addColumn<qint64>("pages");
    QTest::addColumn<qint64>("kernelMs");
    QTest::addColumn<qint64>("ownMs");
    QTest::addColumn<bool>("atWork");
    const qint64 own = PageWatch::NotAnsweringMs;
    QTest::newRow("idle machine, taking memory") << PageWatch::ReadingPages << qint64(0) << own << true;
    QTest::newRow("idle machine, a few pages") << PageWatch::ReadingPages - 1 << qint64(0) << own << false;
    QTest::newRow("idle machine, giving memory back") << qint64(0) << PageWatch::ReadingKernelMs << own << true;
    QTest::newRow("idle machine, a little time in the system") << qint64(0) << PageWatch::ReadingKernelMs - 1 << own << false;
    // An eighth of a processor: as much work for the time it had.
    QTest::newRow("busy machine, taking memory") << PageWatch::ReadingPages / 8 << qint64(0) << own / 8 << true;
    QTest::newRow("busy machine, giving memory back") << qint64(0) << PageWatch::ReadingKernelMs / 8 << own / 8 << true;
    QTest::newRow("busy machine, a script in place") << qint64(0) << qint64(0) << own / 8 << false;
    QTest::newRow("no processor at all") << qint64(0) << qint64(0) << qint64(0) << false;
}

void TestPageWatch::workOnMemoryIsWeighedAgainstTheTimeItRan()
{
    QFETCH(qint64, pages);
    QFETCH(qint64, kernelMs);
    QFETCH(qint64, ownMs);
    QFETCH(bool, atWork);
    QCOMPARE(PageWatch::atWorkOnPage(pages, kernelMs, ownMs), atWork);
}

void TestPageWatch::aPageBeingLaidOutIsNotTakenForAStuckOne_data()
{
    // How many times the page is loaded into one renderer; its silence is
    // weighed in the last load.
    QTest::addColumn<int>("loads");
    QTest::newRow("read") << 1;
    // Read again over itself, as the preview does after a key: the renderer
    // lets go of the page before while it reads the new one.
    QTest::newRow("read again") << 2;
}

void TestPageWatch::aPageBeingLaidOutIsNotTakenForAStuckOne()
{
    // A large page laid out all at once at its end (its last style sheet
    // shows it), made larger until the renderer stays silent well past the
    // limit while it lays the page out: it is at work on the page, not stuck.
    // The page grows until that holds, whatever the machine: a machine that
    // lays out even the largest page quickly fails the test, which then needs
    // a heavier page, instead of passing without having tried the watch.
    QFETCH(int, loads);
    constexpr qsizetype kLargest = 64 << 20;
    TestEnv env;
    const LargePage::Extra shownAtItsEnd{"<style>#content { display: none; }</style>", {},
                                         "<style>#content { display: block; }</style>"};
    for (qsizetype bytes = 2 << 20;; bytes *= 2) {
        QuietPage page(TarnelWebProfile());
        PageWatch *watch = page.watch();
        QSignalSpy changes(watch, &PageWatch::stateChanged);
        const QUrl big = QUrl::fromLocalFile(env.writeFile("big.html", LargePage::reference(bytes, shownAtItsEnd)));
        std::optional<LongestSilence> silence;
        for (int load = 0; load < loads; ++load) {
            silence.emplace(watch);
            QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
            page.load(big);
            QVERIFY(loaded.wait(4 * PageWatch::MostReadingMs));
            QVERIFY(loaded.first().first().toBool());
            // Through with the page, it answers the watch's last question, then this one.
            QVariant answer;
            page.runJavaScript(QStringLiteral("1"), QWebEngineScript::ApplicationWorld, [&answer](const QVariant &v) { answer = v; });
            QTRY_VERIFY_WITH_TIMEOUT(answer.isValid(), 4 * PageWatch::MostReadingMs);
            QVERIFY2(changes.isEmpty(), qPrintable(QStringLiteral("%1 bytes, load %2, silent for %3 ms")
                                                       .arg(bytes).arg(load + 1).arg(silence->ms())));
        }
        if (silence->ms() >= PageWatch::NotAnsweringMs * 3 / 2) {
            qInfo("silent for %lld ms over a page of %lld MB", qint64(silence->ms()), qint64(bytes >> 20));
            return;
        }
        QVERIFY2(bytes < kLargest, qPrintable(QStringLiteral("the renderer laid out a page of %1 MB silent for only %2 ms: "
                                                             "make the test's page heavier")
                                                  .arg(bytes >> 20).arg(silence->ms())));
    }
}

void TestPageWatch::aScriptWithoutEndIsTold_data()
{
    QTest::addColumn<QByteArray>("middle");
    QTest::addColumn<QByteArray>("end");
    // The most the renderer may have been silent when it is told.
    QTest::addColumn<int>("mostMs");
    // A large page read as far as its middle, where it loops: told as one that
    // runs its script in place, not after the bound of a page still at work.
    QTest::newRow("in the middle of a long load")
        << QByteArray("<script>for (;;) {}</script>") << QByteArray() << PageWatch::MostReadingMs;
    QTest::newRow("3 s after the load")
        << QByteArray() << QByteArray("<script>setTimeout(function () { for (;;) {} }, 3000);</script>")
        << PageWatch::MostReadingMs;
    // A script that takes memory at each turn, as a page at work does: told as
    // any other once its page is in, ...
    const QByteArray taking = "var kept = []; for (;;) { for (var e = Date.now() + 250; Date.now() < e;) {}"
                              " kept.push(new Uint8Array(2 << 20).fill(1)); }";
    QTest::newRow("taking memory 3 s after the load")
        << QByteArray() << "<script>setTimeout(function () { " + taking + " }, 3000);</script>" << PageWatch::MostReadingMs;
    // ... and once the bound is past while it loads.
    QTest::newRow("taking memory while it loads")
        << "<script>" + taking + "</script>" << QByteArray() << PageWatch::MostReadingMs + kWait;
}

void TestPageWatch::aScriptWithoutEndIsTold()
{
    QFETCH(QByteArray, middle);
    QFETCH(QByteArray, end);
    QFETCH(int, mostMs);
    TestEnv env;
    QuietPage page(TarnelWebProfile());
    PageWatch *watch = page.watch();
    // How long the renderer was silent when told, by the clock and in its own time.
    qint64 silentWhenTold = -1;
    qint64 ownWhenTold = -1;
    connect(watch, &PageWatch::stateChanged, &page, [&](PageWatch::State state) {
        if (state == PageWatch::State::NotAnswering && silentWhenTold < 0) {
            silentWhenTold = watch->silentMs();
            ownWhenTold = watch->unansweredMs();
        }
    });
    page.load(QUrl::fromLocalFile(env.writeFile("big.html", LargePage::reference(2 << 20, {{}, middle, end}))));
    // Waited for in the renderer's own time: a busy machine, where it runs a
    // small part of the time, takes many times as long by the clock to reach
    // the bound of a page still at work.
    QVERIFY(QTest::qWaitFor([&] { return silentWhenTold >= 0 || watch->unansweredMs() > mostMs + kWait; },
                            10 * (mostMs + kWait)));
    QVERIFY(silentWhenTold >= 0);
    QCOMPARE(watch->state(), PageWatch::State::NotAnswering);
    QVERIFY2(ownWhenTold < mostMs, qPrintable(QString::number(ownWhenTold)));
    QVERIFY2(silentWhenTold >= PageWatch::NotAnsweringMs, qPrintable(QString::number(silentWhenTold)));
}

void TestPageWatch::endedRendererLoadsTheNextPageAnew()
{
    QuietPage page(TarnelWebProfile());
    QVERIFY(loadPage(page, "<p>first</p>"));
    const qint64 first = page.renderProcessPid();
    QVERIFY(first > 0 && processAlive(first));
    QSignalSpy terminated(&page, &QWebEnginePage::renderProcessTerminated);
    page.watch()->endRenderer();
    QCOMPARE(page.watch()->state(), PageWatch::State::Ended);
    QTRY_VERIFY_WITH_TIMEOUT(!processAlive(first), kWait);
    QVERIFY(terminated.wait(kWait) || !terminated.isEmpty());
    // Still ended: the page shows nothing until it loads again.
    QCOMPARE(page.watch()->state(), PageWatch::State::Ended);
    QVERIFY(loadPage(page, "<p>second</p>"));
    QTRY_COMPARE_WITH_TIMEOUT(page.watch()->state(), PageWatch::State::Answering, kWait);
    QVERIFY(page.renderProcessPid() != first);
}

void TestPageWatch::anAnswerGivenBeforeTheEndChangesNothing()
{
    QuietPage page(TarnelWebProfile());
    QVERIFY(loadPage(page, "<p>answering</p>"));
    PageWatch *watch = page.watch();
    auto *asking = watch->findChild<QTimer *>();
    QVERIFY(asking);
    // Right after a question is put, the program is busy long enough for the
    // renderer to answer; the page is then stopped before that answer is read.
    bool ended = false;
    connect(asking, &QTimer::timeout, watch, [&] {
        if (std::exchange(ended, true))
            return;
        QThread::msleep(300);
        watch->endRenderer(PageWatch::Reason::OpenedWindows);
    });
    QTRY_VERIFY_WITH_TIMEOUT(ended, kWait);
    QSignalSpy changes(watch, &PageWatch::stateChanged);
    QTest::qWait(1000);
    QCOMPARE(watch->state(), PageWatch::State::Ended);
    QCOMPARE(watch->reason(), PageWatch::Reason::OpenedWindows);
    QCOMPARE(changes.size(), 0);
}

void TestPageWatch::aStoppedPageSaysWhy_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("said");
    // A page nobody sees runs its timers once a second at most: each turn
    // asks several times, so that the page is past the most it may ask
    // after a few turns instead of a score of seconds.
    QTest::newRow("windows") << "setInterval(function () { for (var k = 0; k < 8; k++) window.open('about:blank'); }, 20);"
                             << "This page was stopped. It kept opening windows.";
    QTest::newRow("dialogs") << "setInterval(function () { for (var k = 0; k < 8; k++) {"
                                " var f = document.createElement('iframe'); document.body.appendChild(f);"
                                " f.contentWindow.alert('again'); } }, 20);"
                             << "This page was stopped. It kept asking with alert, confirm or prompt.";
    QTest::newRow("ended from outside") << "" << "This page was stopped. Its renderer ended unexpectedly (it may have run out of memory).";
    QTest::newRow("not answering") << "" << "This page was stopped. It stopped answering: a script of it may run without end.";
}

void TestPageWatch::aStoppedPageSaysWhy()
{
    QFETCH(QString, script);
    QFETCH(QString, said);
    QuietPage page(TarnelWebProfile());
    QVERIFY(loadPage(page, "<body><p>asking</p></body>"));
    PageWatch *watch = page.watch();
    if (!script.isEmpty()) {
        page.runJavaScript(script);
    } else if (QByteArray(QTest::currentDataTag()) == "ended from outside") {
        const qint64 pid = page.renderProcessPid();
        QVERIFY(pid > 0 && pid != QCoreApplication::applicationPid());
        ::kill(pid_t(pid), SIGKILL);
    } else {
        // What the program does with a page that stopped answering.
        watch->endRenderer();
    }
    QTRY_COMPARE_WITH_TIMEOUT(watch->state(), PageWatch::State::Ended, kWait);
    QVERIFY(watch->text().startsWith("This page was stopped. "));
    QCOMPARE(watch->text(), said);
    // The renderer the program ended reports its end later: the reason stays.
    QTest::qWait(500);
    QCOMPARE(watch->text(), said);
}

TARNEL_TEST_MAIN(TestPageWatch)
#include "tst_pagewatch.moc"
