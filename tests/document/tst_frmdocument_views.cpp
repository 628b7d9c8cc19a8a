#include "document/designview.h"
#include "document/insertroutines.h"
#include "document/pageaddress.h"
#include "document/previewbrowser.h"
#include "tst_frmdocument_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <memory>

namespace {
constexpr int kWait = 30000;

// The fixture page opened in split view, its preview refreshed at once.
frmDocument *openInSplitView(DocumentFixture &f)
{
    SaveSetting("Auto", "Refresh", "1");
    SaveSetting("Auto", "RefreshNumber", "10");
    frmDocument *doc = f.main->OpenFileInNewDocument(f.fixture("page.html"));
    f.main->show();
    return doc;
}
} // namespace

// The web views of a document, with the real engine: design view and preview.
class TestFrmDocumentViews : public QObject
{
    Q_OBJECT
private slots:
    void designViewLoadsEditsAndAnswersHtml();
    void designViewReadsAnyNameWithItsFolder();
    void sourceDesignSourceKeepsTheText();
    void designEditsComeBackAndSave();
    void insertAtCaretInEachView_data();
    void insertAtCaretInEachView();
    void editSourceWhileDesignShows();
    void previewReachesLoadFinished();
    void splitViewShowsAnOpenedFileAtOnce();
    void heldPreviewsLoadTheLastPageOnRelease();
};

void TestFrmDocumentViews::designViewLoadsEditsAndAnswersHtml()
{
    TestEnv env;
    const QString page = env.writeFile("page.html",
        "<html><head><title>Hello</title><script>document.title='ran'</script></head>"
        "<body><p id=\"x\">Some <b>text</b></p></body></html>");
    DesignView view;
    view.resize(400, 300);
    view.show();
    view.LoadDocument(page);
    QTRY_VERIFY_WITH_TIMEOUT(view.isReady(), kWait);
    QVERIFY(view.DocumentHTML().contains("<p id=\"x\">Some <b>text</b></p>"));
    QVERIFY(!view.IsDirty());
    // The page's own script never ran.
    QTRY_COMPARE_WITH_TIMEOUT(view.DocumentTitle(), QString("Hello"), kWait);
    view.PasteHTML("<i>new</i>");
    QTRY_VERIFY_WITH_TIMEOUT(view.DocumentHTML().contains("<i>new</i>"), kWait);
    QVERIFY(view.IsDirty());
    view.ExecCommand(DesignView::SelectAll);
    view.ExecCommand(DesignView::Bold);
    // However the engine nests the tags, the pasted word ends up inside bold.
    auto newIsBold = [&view] {
        const QString html = view.DocumentHTML();
        const qsizetype open = html.indexOf(QLatin1String("<b>"));
        const qsizetype close = html.indexOf(QLatin1String("</b>"), open);
        return open >= 0 && close > open && html.mid(open, close - open).contains(QLatin1String("new"));
    };
    QTRY_VERIFY_WITH_TIMEOUT(newIsBold(), kWait);
}

void TestFrmDocumentViews::designViewReadsAnyNameWithItsFolder()
{
    // A page whose name says nothing of HTML, with a style sheet beside it.
    TestEnv env;
    env.writeFile("site/style.css", "p { color: rgb(1, 2, 3); }");
    const QString page = env.writeFile("site/page.php_",
        "\xEF\xBB\xBFHello <link rel=\"stylesheet\" href=\"style.css\"><p id=\"x\">text</p>");
    DesignView view;
    view.resize(400, 300);
    view.show();
    view.LoadDocument(page);
    QTRY_VERIFY_WITH_TIMEOUT(view.isReady(), kWait);
    QVERIFY(view.DocumentHTML().contains("<p id=\"x\">text</p>"));
    // The answer may come after the test has moved on: it lands in shared storage.
    auto colour = std::make_shared<QString>();
    auto ask = [&] {
        view.view()->page()->runJavaScript(
            "getComputedStyle(document.getElementById('x')).color", QWebEngineScript::ApplicationWorld,
            [colour](const QVariant &v) { *colour = v.toString(); });
        return *colour == QLatin1String("rgb(1, 2, 3)");
    };
    QTRY_VERIFY_WITH_TIMEOUT(ask(), kWait);
}

void TestFrmDocumentViews::sourceDesignSourceKeepsTheText()
{
    DocumentFixture f;
    frmDocument *doc = f.main->OpenFileInNewDocument(f.fixture("page.html"));
    f.main->show();
    const QString before = doc->rtfText->Text();
    doc->rtfText->setSelStart(20);
    doc->Toolbar1_ButtonClick(4);
    QCOMPARE(doc->Status->text(), QString("Design"));
    QCOMPARE(doc->Des->text(), QString("1"));
    QCOMPARE(doc->Sted, qsizetype(20));
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);
    // The copy shows as a page (not as text) with its title.
    QVERIFY(doc->Design->DocumentHTML().contains("<title>Fixture Page</title>"));
    QVERIFY(doc->Design->DocumentHTML().contains("<img src=\"Photo.JPG\">"));
    // The design status bar names the page once it has loaded.
    QTRY_COMPARE(f.main->statusPanel(f.main->Sta, 1)->text(), QString("Fixture Page"));
    // The design view reads the page from memory: nothing lies beside it.
    QCOMPARE(QDir(f.env.scratch()).entryList(QDir::Files), QStringList{"page.html"});
    doc->Toolbar1_ButtonClick(2);
    // Nothing was edited in the design view: the source is exactly as it was.
    QCOMPARE(doc->rtfText->Text(), before);
    QCOMPARE(doc->Modyfied->text(), QString("0"));
    QCOMPARE(doc->rtfText->SelStart(), qsizetype(20));
    QVERIFY(f.windowOf(doc)->close());
    QCOMPARE(QDir(f.env.scratch()).entryList(QDir::Files), QStringList{"page.html"});
}

void TestFrmDocumentViews::designEditsComeBackAndSave()
{
    DocumentFixture f;
    const QString page = f.fixture("page.html");
    frmDocument *doc = f.main->OpenFileInNewDocument(page);
    f.main->show();
    doc->Toolbar1_ButtonClick(4);
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);
    InsertAtCaret("<b>Added</b>");
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->DocumentHTML().contains("<b>Added</b>"), kWait);
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    // Save copies the design view's page into the source first.
    f.main->mnuFileSave_Click();
    const QString saved = QString::fromUtf8(f.read(page));
    QVERIFY(saved.contains("<b>Added</b>"));
    QVERIFY(saved.contains("Café"));
    QVERIFY(saved.contains("<title>Fixture Page</title>"));
    QVERIFY(!saved.contains("&lt;"));
    QCOMPARE(doc->Modyfied->text(), QString("0"));
    doc->Toolbar1_ButtonClick(2);
    QVERIFY(doc->rtfText->Text().contains("<b>Added</b>"));
    QCOMPARE(doc->Modyfied->text(), QString("0"));

    // An edit that is only in the design view still asks on closing.
    doc->Toolbar1_ButtonClick(4);
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);
    doc->Design->PasteHTML("<i>More</i>");
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->IsDirty(), kWait);
    f.prompts.expectMessage(MsgResult::Cancel, "Do you want save");
    QVERIFY(!f.windowOf(doc)->close());
    QVERIFY(doc->rtfText->Text().contains("<i>More</i>"));
}

void TestFrmDocumentViews::insertAtCaretInEachView_data()
{
    QTest::addColumn<QString>("tagCase");
    QTest::addColumn<bool>("design");
    QTest::addColumn<QString>("expected");
    QTest::newRow("source lower") << "1" << false << "<a href=\"Page.HTML\">Go</a>";
    QTest::newRow("source upper") << "2" << false << "<A HREF=\"Page.HTML\">Go</A>";
    QTest::newRow("design") << "2" << true << "<A HREF=\"Page.HTML\">Go</A>";
}

void TestFrmDocumentViews::insertAtCaretInEachView()
{
    QFETCH(QString, tagCase);
    QFETCH(bool, design);
    QFETCH(QString, expected);
    DocumentFixture f;
    SaveSetting("Editor", "TagCase", tagCase);
    frmDocument *doc = f.main->OpenFileInNewDocument(f.fixture("page.html"));
    f.main->show();
    if (design) {
        doc->Toolbar1_ButtonClick(4);
        QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);
    } else {
        doc->rtfText->setSelStart(0);
    }
    const QString source = doc->rtfText->Text();
    InsertAtCaret("<a href=\"Page.HTML\">Go</a>");
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    if (design) {
        // Markup added in the design view comes back in the tag case of the
        // setting; the hidden source is not touched until the view is left.
        QTRY_VERIFY_WITH_TIMEOUT(doc->Design->DocumentHTML().contains(expected), kWait);
        QCOMPARE(doc->rtfText->Text(), source);
    } else {
        QVERIFY(doc->rtfText->Text().startsWith(expected));
        QVERIFY(doc->KeyDone);
    }
}

void TestFrmDocumentViews::editSourceWhileDesignShows()
{
    DocumentFixture f;
    frmDocument *doc = f.main->OpenFileInNewDocument(f.fixture("page.html"));
    f.main->show();
    doc->Toolbar1_ButtonClick(4);
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);
    doc->Design->PasteHTML("<u>design</u>");
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->IsDirty(), kWait);
    doc->EditSource([](CodeHighlight *e) {
        e->setSelStart(0);
        e->setSelText("<!-- dialog -->");
    });
    // Both edits live: the source has them, and the design view shows them once it reloads.
    QVERIFY(doc->rtfText->Text().startsWith("<!-- dialog -->"));
    QVERIFY(doc->rtfText->Text().contains("<u>design</u>"));
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady() && doc->Design->DocumentHTML().contains("<!-- dialog -->"),
                             kWait);
    doc->Toolbar1_ButtonClick(2);
    QVERIFY(doc->rtfText->Text().startsWith("<!-- dialog -->"));
    QVERIFY(doc->rtfText->Text().contains("<u>design</u>"));
}

void TestFrmDocumentViews::previewReachesLoadFinished()
{
    DocumentFixture f;
    const QString page = f.fixture("page.html");
    frmDocument *doc = f.main->OpenFileInNewDocument(page);
    f.main->show();
    doc->Toolbar1_ButtonClick(3);
    QCOMPARE(doc->Status->text(), QString("Preview"));
    QTRY_VERIFY_WITH_TIMEOUT(doc->WebBrowser1->loadCount() > 0, kWait);
    QCOMPARE(doc->WebBrowser1->view()->url(), doc->PreviewAddress());
    QCOMPARE(PageAddress::FileOf(doc->PreviewAddress()), std::optional<QString>(page));
    QTRY_COMPARE_WITH_TIMEOUT(doc->WebBrowser1->view()->title(), QString("Fixture Page"), kWait);
    QVERIFY(!doc->KeyDone);
    QVERIFY(!PreviewDirty);
}

void TestFrmDocumentViews::splitViewShowsAnOpenedFileAtOnce()
{
    DocumentFixture f(QStringLiteral("Split"));
    frmDocument *doc = openInSplitView(f);
    QCOMPARE(doc->Status->text(), QString("Split"));
    // No edit yet: the preview pane still shows the page.
    QTRY_VERIFY_WITH_TIMEOUT(doc->WebBrowser1->loadCount() > 0, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(doc->WebBrowser1->view()->title(), QString("Fixture Page"), kWait);
    QCOMPARE(doc->Modyfied->text(), QString("0"));
}

void TestFrmDocumentViews::heldPreviewsLoadTheLastPageOnRelease()
{
    struct Hold
    {
        Hold() { PreviewBrowser::holdWebEngine(); }
        ~Hold() { PreviewBrowser::releaseWebEngine(); }
    } hold;
    DocumentFixture f(QStringLiteral("Split"));
    frmDocument *doc = openInSplitView(f);
    const QString address = doc->PreviewAddress().toString(QUrl::FullyEncoded);
    // The preview asked for its page and waits: no web engine yet.
    QTRY_COMPARE(doc->WebBrowser1->LocationURL(), address);
    QVERIFY(!doc->WebBrowser1->view());
    // A blank page asked for meanwhile wins over the waiting one.
    auto *other = new PreviewBrowser(doc);
    other->Navigate2(address);
    other->Navigate2("about:blank");
    PreviewBrowser::releaseWebEngine();
    QVERIFY(!other->view());
    QTRY_VERIFY_WITH_TIMEOUT(doc->WebBrowser1->loadCount() > 0, kWait);
    QCOMPARE(doc->WebBrowser1->view()->url(), doc->PreviewAddress());
}

TARNEL_TEST_MAIN(TestFrmDocumentViews)
#include "tst_frmdocument_views.moc"
