// The watch on a page's renderer: a page busy for longer than a few seconds is seen not answering and answering again when its script ends; a renderer ended loads the next page in a new one; a page stopped says so first, then why.
#include "document/pagewatch.h"
#include "document/quietpage.h"
#include "document/webprofile.h"
#include "support/testenv.h"

#include <QFile>
#include <QSignalSpy>
#include <csignal>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWebEnginePage>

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
} // namespace

class TestPageWatch : public QObject
{
    Q_OBJECT
private slots:
    void busyPageIsSeenAndAnswersAgain();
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
    // The page's own script keeps the renderer busy well past the limit, then ends.
    const int busyMs = PageWatch::NotAnsweringMs * 3;
    page.runJavaScript(QStringLiteral("var t = Date.now(); while (Date.now() - t < %1) {}").arg(busyMs));
    QTRY_COMPARE_WITH_TIMEOUT(watch->state(), PageWatch::State::NotAnswering, busyMs);
    QTRY_COMPARE_WITH_TIMEOUT(watch->state(), PageWatch::State::Answering, busyMs + kWait);
    QCOMPARE(changes.size(), 2);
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
    QTest::newRow("windows") << "setInterval(function () { window.open('about:blank'); }, 20);"
                             << "This page was stopped. It kept opening windows.";
    QTest::newRow("dialogs") << "setInterval(function () { var f = document.createElement('iframe');"
                                " document.body.appendChild(f); f.contentWindow.alert('again'); }, 20);"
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
