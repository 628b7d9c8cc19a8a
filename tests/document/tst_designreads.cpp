// What reads the design view's page reads it as it stands: an edit made a
// moment before is in every save, view change, close question and copy, and a
// page that does not answer keeps the program waiting only briefly, is said,
// and keeps its document whole; a close asked during a read waits for it and
// is carried out once it is done.
#include "document/designview.h"
#include "document/pagewatch.h"
#include "document/quietpage.h"
#include "document/webprofile.h"
#include "tst_frmdocument_fixture.h"

#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <csignal>
#include <sys/types.h>

namespace {
constexpr int kWait = 30000;

const char kPage[] = "<html><head><title>Reads</title></head>\r\n<body>\r\n<p>First line.</p>\r\n</body></html>\r\n";

// Holds a page's renderer still, as one that runs without end would be, and
// lets it go again when it goes out of scope, whatever the test did.
class StoppedRenderer
{
public:
    explicit StoppedRenderer(QWebEnginePage *page)
        : m_pid(pid_t(page->renderProcessPid()))
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGSTOP);
    }
    ~StoppedRenderer() { release(); }
    void release()
    {
        if (m_pid > 0)
            ::kill(std::exchange(m_pid, 0), SIGCONT);
    }
    bool stopped() const { return m_pid > 0; }

private:
    pid_t m_pid;
};

} // namespace

class TestDesignReads : public QObject
{
    Q_OBJECT
private slots:
    void everyReaderHasTheEditJustMade_data();
    void everyReaderHasTheEditJustMade();
    void aPageThatDoesNotAnswerIsToldAndKept();
    void aCloseWhileTheTextIsReadIsKeptForAfter_data();
    void aCloseWhileTheTextIsReadIsKeptForAfter();

private:
    frmDocument *openInDesign(DocumentFixture &f);
};

frmDocument *TestDesignReads::openInDesign(DocumentFixture &f)
{
    const QString path = f.env.writeFile("site/reads.html", kPage);
    frmDocument *doc = f.main->OpenFileInNewDocument(path);
    f.main->show();
    doc->Toolbar1_ButtonClick(4);
    [&] { QTRY_VERIFY_WITH_TIMEOUT(doc && doc->Design->isReady(), kWait); }();
    return doc;
}

void TestDesignReads::everyReaderHasTheEditJustMade_data()
{
    QTest::addColumn<QString>("reader");
    QTest::newRow("save") << "save";
    QTest::newRow("html view") << "html view";
    QTest::newRow("close question") << "close question";
    QTest::newRow("browser copy") << "browser copy";
    QTest::newRow("page served") << "page served";
    QTest::newRow("page loaded") << "page loaded";
}

void TestDesignReads::everyReaderHasTheEditJustMade()
{
    QFETCH(QString, reader);
    DocumentFixture f;
    frmDocument *doc = openInDesign(f);
    QVERIFY(doc);
    const QString path = doc->Caption();
    // The edit is on its way to the page when the reader reads: nothing
    // waits for it in between.
    doc->Design->PasteHTML(QStringLiteral("<b>just pasted</b>"));
    if (reader == QLatin1String("save")) {
        f.main->mnuFileSave_Click();
        QVERIFY(DocumentFixture::read(path).contains("<b>just pasted</b>"));
        QCOMPARE(doc->isModified(), false);
    } else if (reader == QLatin1String("html view")) {
        doc->Toolbar1_ButtonClick(2);
        QVERIFY(doc->rtfText->Text().contains("<b>just pasted</b>"));
    } else if (reader == QLatin1String("close question")) {
        f.prompts.expectMessage(MsgResult::Yes, QStringLiteral("Do you want save"));
        QPointer<QMdiSubWindow> window = DocumentFixture::windowOf(doc);
        QVERIFY(window->close());
        QVERIFY(f.prompts.allAnswered());
        QVERIFY(DocumentFixture::read(path).contains("<b>just pasted</b>"));
    } else if (reader == QLatin1String("browser copy")) {
        QVERIFY(doc->WritePreviewCopy());
        QVERIFY(DocumentFixture::read(doc->Banen->text()).contains("<b>just pasted</b>"));
    } else if (reader == QLatin1String("page served")) {
        QVERIFY(doc->PageText().contains("<b>just pasted</b>"));
    } else {
        // Read by the engine for another page (the page overview reads it
        // so): the read runs inside the engine's own request.
        QuietPage page(TarnelWebProfile());
        QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
        page.load(doc->PreviewAddress());
        QVERIFY(loaded.wait(kWait));
        auto html = std::make_shared<QString>();
        page.toHtml([html](const QString &text) { *html = text; });
        QTRY_VERIFY_WITH_TIMEOUT(html->contains("<b>just pasted</b>"), kWait);
    }
}

void TestDesignReads::aPageThatDoesNotAnswerIsToldAndKept()
{
    DocumentFixture f;
    frmDocument *doc = openInDesign(f);
    QVERIFY(doc);
    DesignView *design = doc->Design;
    design->PasteHTML(QStringLiteral("<i>kept</i>"));
    QVERIFY(design->DocumentHTML().contains("<i>kept</i>"));

    StoppedRenderer stopped(design->view()->page());
    QVERIFY(stopped.stopped());
    // Sent while the renderer stands still: the page never shows it until it runs again.
    design->PasteHTML(QStringLiteral("<u>late</u>"));
    f.prompts.expectMessage(MsgResult::Ok, QStringLiteral("The design view is not answering"));
    QElapsedTimer waited;
    waited.start();
    const QString html = design->DocumentHTML();
    // Bounded: the renderer's own time counts, and a stopped one gets none.
    QVERIFY2(waited.elapsed() < DesignView::MostWaitMs, qPrintable(QString::number(waited.elapsed())));
    QVERIFY(html.contains("<i>kept</i>"));
    QVERIFY(!html.contains("<u>late</u>"));
    QVERIFY(f.prompts.allAnswered());
    // Told once: later reads take what is there at once and say nothing more.
    waited.restart();
    QVERIFY(design->DocumentHTML().contains("<i>kept</i>"));
    QVERIFY(waited.elapsed() < DesignView::MostUnansweredMs);
    QCOMPARE(f.prompts.messages().size(), 1);

    // Running again, the page gives what it showed meanwhile.
    stopped.release();
    QTRY_VERIFY_WITH_TIMEOUT(design->DocumentHTML().contains("<u>late</u>"), kWait);
    f.main->mnuFileSave_Click();
    QVERIFY(DocumentFixture::read(doc->Caption()).contains("<u>late</u>"));
    QCOMPARE(f.prompts.messages().size(), 1);
}

void TestDesignReads::aCloseWhileTheTextIsReadIsKeptForAfter_data()
{
    QTest::addColumn<QString>("reader");   // what reads the page while the close comes
    QTest::addColumn<bool>("program");     // the program's close, not the document's
    QTest::addColumn<int>("answer");       // to the close question, when one comes (-1: none)
    // The save leaves nothing to ask about: the close goes without a question.
    QTest::newRow("during a save") << "save" << false << -1;
    // The page changed and nothing saved it: the question comes once the read is done.
    QTest::newRow("during a copy, saved") << "copy" << false << int(MsgResult::Yes);
    QTest::newRow("during a copy, cancelled") << "copy" << false << int(MsgResult::Cancel);
    // Last: the program's end ends the pages' renderers, as it does for good.
    QTest::newRow("program's close during a copy, saved") << "copy" << true << int(MsgResult::Yes);
}

void TestDesignReads::aCloseWhileTheTextIsReadIsKeptForAfter()
{
    QFETCH(QString, reader);
    QFETCH(bool, program);
    QFETCH(int, answer);
    DocumentFixture f;
    frmDocument *doc = openInDesign(f);
    QVERIFY(doc);
    const QString path = doc->Caption();
    doc->Design->PasteHTML(QStringLiteral("<i>kept</i>"));
    QVERIFY(doc->Design->IsDirty());
    QPointer<frmDocument> alive = doc;
    QPointer<QMdiSubWindow> window = DocumentFixture::windowOf(doc);

    StoppedRenderer stopped(doc->Design->view()->page());
    QVERIFY(stopped.stopped());
    // A close that comes from elsewhere (a timer, another window, the
    // program's own window) while the page is read: the document stays
    // whole under the read, and the close is not lost.
    bool settling = false, closed = true;
    QTimer::singleShot(300, window, [&] {
        settling = doc->Design->isSettling();
        closed = program ? f.main->close() : window->close();
    });
    f.prompts.expectMessage(MsgResult::Ok, QStringLiteral("The design view is not answering"));
    if (reader == QLatin1String("save"))
        f.main->mnuFileSave_Click();
    else
        QVERIFY(doc->WritePreviewCopy());
    QVERIFY(settling);
    QVERIFY(!closed);
    // Not while what ran the read goes on: the close comes after it.
    QVERIFY(alive);
    QVERIFY(f.main->isVisible());
    QVERIFY(f.prompts.allAnswered());
    if (reader == QLatin1String("save")) {
        // What the page had given back is saved.
        QVERIFY(DocumentFixture::read(path).contains("<i>kept</i>"));
        QCOMPARE(doc->isModified(), false);
    }

    if (answer >= 0)
        f.prompts.expectMessage(MsgResult(answer), QStringLiteral("Do you want save"));
    if (answer == int(MsgResult::Cancel)) {
        QTRY_VERIFY(f.prompts.allAnswered());
        QTest::qWait(200);
        QVERIFY(alive);
        // Asked once: the person's Cancel answered it.
        QCOMPARE(f.prompts.messages().size(), 2);
        // A close after it goes as always.
        f.prompts.expectMessage(MsgResult::No, QStringLiteral("Do you want save"));
        QVERIFY(window->close());
        QTRY_VERIFY(!alive);
        QVERIFY(!DocumentFixture::read(path).contains("<i>kept</i>"));
        return;
    }
    if (program)
        QTRY_VERIFY(!f.main->isVisible());
    else
        QTRY_VERIFY(!alive);
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.prompts.messages().size(), answer >= 0 ? 2 : 1);
    QVERIFY(DocumentFixture::read(path).contains("<i>kept</i>"));
}

TARNEL_TEST_MAIN(TestDesignReads)
#include "tst_designreads.moc"
