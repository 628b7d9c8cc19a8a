// The preview pane without a document window: a question whether the page is read that its document never answers (the page was left, busy, for one in another renderer) does not keep the next page from being read, so a refresh never goes back to waiting for whole loads.
#include "document/pageaddress.h"
#include "document/pagescheme.h"
#include "document/previewbrowser.h"
#include "support/localhttpserver.h"
#include "support/testenv.h"

#include <QSignalSpy>
#include <QTest>

namespace {
constexpr int kWait = 30000;

// A page whose renderer is busy for seconds once it has loaded, so a
// question put to it meanwhile waits, and is still waiting when the page is
// left for one in another renderer.
const char kBusyPage[] = "<html><body><p>busy</p><script>"
                         "window.addEventListener('load', function () {"
                         " setTimeout(function () { for (var e = Date.now() + 8000; Date.now() < e;) {} }, 5); });"
                         "</script></body></html>";
} // namespace

class TestPreviewBrowser : public QObject
{
    Q_OBJECT
private slots:
    void aQuestionLostWithItsPageDoesNotHoldTheNext();
};

void TestPreviewBrowser::aQuestionLostWithItsPageDoesNotHoldTheNext()
{
    TestEnv env;
    LocalHttpServer server;
    QVERIFY(server.isListening());
    // The next page comes from a server a moment after it is asked for (the
    // busy page is asked whether it is read meanwhile), and its picture never
    // comes: the page is read, but never done loading.
    LocalHttpServer::Answer next;
    next.body = "<html><body><p id=\"t\">next</p><img src=\"/picture.gif\"></body></html>";
    next.headers = {{"Content-Type", "text/html"}};
    next.delay = 600;
    server.setAnswer("/next.html", next);
    LocalHttpServer::Answer never;
    never.hold = true;
    server.setAnswer("/picture.gif", never);

    const QString host = PageAddress::NewHost(QString::fromLatin1(PageAddress::PreviewHost));
    const QString path = env.scratch() + "/busy.html";
    const int id = PageScheme::Publish(host, path, [] { return QString::fromLatin1(kBusyPage); });
    PreviewBrowser preview;
    preview.resize(400, 300);
    preview.show();
    preview.Navigate2(PageAddress::Address(path, host).toString(QUrl::FullyEncoded));
    QTRY_VERIFY_WITH_TIMEOUT(preview.loadCount() > 0, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!preview.isReading(), kWait);
    // Busy now.
    QTest::qWait(300);

    QSignalSpy read(&preview, &PreviewBrowser::pageRead);
    preview.Navigate2(server.url("/next.html"));
    QVERIFY(preview.isReading());
    // The busy page went with a question of the preview's unanswered; the
    // next one is read all the same, though it never finishes loading.
    QVERIFY(read.wait(kWait) || !read.isEmpty());
    QVERIFY(!preview.isReading());
    QVERIFY(server.requestedPaths().contains("/picture.gif"));
    QCOMPARE(preview.loadCount(), 1);
    PageScheme::Withdraw(id);
}

TARNEL_TEST_MAIN(TestPreviewBrowser)
#include "tst_previewbrowser.moc"
