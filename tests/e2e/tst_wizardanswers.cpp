// End to end on a real X server: the new page wizard keeps double quotes typed into its answers inside their attributes, and the site wizard offers to create a folder that does not exist when the folder page is left.
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "support/scriptedprompts.h"
#include "web/frmsitewizard.h"
#include "web/frmwizard.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

// Drives the two wizards through real key presses and mouse clicks on a live main window, then
// judges them by the documents and files they leave behind. Each test writes its settings before
// building the window, opens a wizard from the new-document list, and gets the typed wizard
// pointer only once that window is active, since typing needs focus. From there the same button,
// Command1, moves through the pages and closes the wizard. The page test hands its result to a
// Python parser, while the site test queues an answer for each folder question before the click
// that raises it.
class TestWizardAnswers : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void pageWizardQuotesStayInTheirAttributes();
    void siteWizardCreatesAMissingFolder();
};

namespace {

// Sends one character at a time and lets the event loop run for 100 ms after each, so the widget
// handles a key before the next arrives.
void typeSlowly(QWidget *w, const QString &text)
{
    w->setFocus();
    for (QChar c : text) {
        QTest::keyClicks(w, QString(c));
        QTest::qWait(100);
    }
}

// Returns false when no item has exactly this text, so a renamed entry fails at the caller's check
// instead of clicking elsewhere.
bool doubleClickNewItem(frmMain &main, const QString &text)
{
    main.activateWindow();
    main.bringLayerToFront("NewDocument", "New Document");
    const QList<QListWidgetItem *> found = main.List2->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    // Scrolling comes first because the item's rectangle is in viewport coordinates and changes
    // with the scroll position. The clicks go to the viewport for the same reason.
    main.List2->scrollToItem(found.first());
    const QPoint at = main.List2->visualItemRect(found.first()).center();
    QTest::mouseClick(main.List2->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(main.List2->viewport(), Qt::LeftButton, {}, at);
    return true;
}

// Gives nullptr when the window is not loaded, is of another type, or is not exposed and active in
// time.
template<class W>
W *shownWizard(frmMain &main, const QString &name)
{
    auto *w = qobject_cast<W *>(main.loadedWindow(name));
    if (!w || !QTest::qWaitForWindowExposed(w, kEventWait))
        return nullptr;
    w->activateWindow();
    return QTest::qWaitForWindowActive(w, kEventWait) ? w : nullptr;
}

// The meta tags of a page and its title as Python's HTML parser reads them.
QJsonObject readByPython(const QString &path)
{
    // The parser decodes entities in attribute values, so &quot; comes back as a plain quote.
    // Title text is appended because it may arrive in several pieces.
    const char *script = R"(
import html.parser, json, sys
class P(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(); self.out = {}; self.inTitle = False
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == 'meta' and 'name' in a: self.out[a['name']] = a.get('content')
        self.inTitle = tag == 'title'
    def handle_endtag(self, tag): self.inTitle = False
    def handle_data(self, data):
        if self.inTitle: self.out['title'] = self.out.get('title', '') + data
p = P(); p.feed(open(sys.argv[1], encoding='utf-8').read()); print(json.dumps(p.out))
)";
    QProcess py;
    py.start("python3", {"-c", script, path});
    // A failed run yields an empty object, whose values read as empty strings and so fail the
    // caller's comparisons.
    if (!py.waitForFinished(20000) || py.exitCode() != 0)
        return QJsonObject();
    return QJsonDocument::fromJson(py.readAllStandardOutput()).object();
}

} // namespace

void TestWizardAnswers::init()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
}

void TestWizardAnswers::pageWizardQuotesStayInTheirAttributes()
{
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    frmMain main;
    QVERIFY(StartOnPage(main, QString()));

    QVERIFY(doubleClickNewItem(main, "New Page Wizard"));
    auto *page = shownWizard<frmWizard>(main, "frmWizard");
    QVERIFY(page);
    const QString title = "Ann's \"Bakery\"";
    const QString author = "Ann \"The Baker\"";
    const QString description = "Bread & \"rolls\"";
    const QString keywords = "bread, \"rye\"";
    typeSlowly(page->Text1, title);
    // The first click leaves the title page; the second passes the next page with its answers
    // untouched.
    QTest::mouseClick(page->Command1, Qt::LeftButton);
    QTest::mouseClick(page->Command1, Qt::LeftButton);
    typeSlowly(page->Text7, author);
    typeSlowly(page->Text8, description);
    typeSlowly(page->Text9, keywords);
    QTest::mouseClick(page->Command1, Qt::LeftButton);
    QTRY_VERIFY(!main.loadedWindow("frmWizard"));
    frmDocument *made = main.ActiveForm();
    QVERIFY(made);
    QCOMPARE(made->Status->text(), QString("Split"));
    const QString text = made->rtfText->Text();
    // Quotes stay literal in element text; only inside the quoted attribute below must they become
    // &quot;.
    QVERIFY(text.contains(" <title>Ann's \"Bakery\"</title>\r\n"));
    QVERIFY(text.contains(" <meta name=\"author\" content=\"Ann &quot;The Baker&quot;\">\r\n"));

    // An independent reader finds every answer whole in its own attribute.
    const QString saved = env.scratch() + "/bakery.html";
    QVERIFY(made->rtfText->SaveFile(saved));
    const QJsonObject read = readByPython(saved);
    QCOMPARE(read.value("title").toString(), title);
    QCOMPARE(read.value("author").toString(), author);
    QCOMPARE(read.value("description").toString(), description);
    QCOMPARE(read.value("keyword").toString(), keywords);
    fMainForm = nullptr;
}

void TestWizardAnswers::siteWizardCreatesAMissingFolder()
{
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    frmMain main;
    QVERIFY(StartOnPage(main, QString()));

    QVERIFY(doubleClickNewItem(main, "New Site Wizard"));
    auto *site = shownWizard<frmSiteWizard>(main, "frmSiteWizard");
    QVERIFY(site);
    // The parent folder sites is not made here either, so answering Yes has to create both levels.
    const QString folder = env.scratch() + "/sites/Vacation";
    typeSlowly(site->txtFolder, folder);

    // No: the wizard stays on the folder page and makes nothing.
    prompts.expectMessage(MsgResult::No, "The folder '" + folder + "' does not exist. Do you want to create it?");
    QTest::mouseClick(site->Command1, Qt::LeftButton);
    QVERIFY(prompts.allAnswered());
    QCOMPARE(site->Pages->currentWidget(), site->Picture1[0]);
    QVERIFY(!QFileInfo::exists(folder));

    // Yes: the folder is made and the pages follow.
    prompts.expectMessage(MsgResult::Yes, "does not exist");
    QTest::mouseClick(site->Command1, Qt::LeftButton);
    QVERIFY(prompts.allAnswered());
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(site->Pages->currentWidget(), site->Picture1[1]);
    QTest::mouseClick(site->Command1, Qt::LeftButton);
    // The button's caption tracks the stage: &Finish on the last page, then &Exit once the click
    // on it has written Index.html.
    QCOMPARE(site->Command1->text(), QString("&Finish"));
    QTest::mouseClick(site->Command1, Qt::LeftButton);
    QCOMPARE(site->Command1->text(), QString("&Exit"));
    QVERIFY(QFile::exists(folder + "/Index.html"));
    QTest::mouseClick(site->Command1, Qt::LeftButton);
    QTRY_VERIFY(!main.loadedWindow("frmSiteWizard"));
    frmDocument *first = main.ActiveForm();
    QVERIFY(first);
    QCOMPARE(first->Caption(), folder + "/Index.html");
    // Only the two folder questions were asked; the later pages raised no message.
    QVERIFY(prompts.messages().size() == 2);
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestWizardAnswers)
#include "tst_wizardanswers.moc"
