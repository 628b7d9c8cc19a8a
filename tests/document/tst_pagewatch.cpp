// The watch on a page's renderer: a page busy for longer than a few seconds is seen not answering and answering again when its script ends; a renderer ended loads the next page in a new one.
#include "document/pagewatch.h"
#include "document/quietpage.h"
#include "document/webprofile.h"
#include "support/testenv.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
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

TARNEL_TEST_MAIN(TestPageWatch)
#include "tst_pagewatch.moc"
