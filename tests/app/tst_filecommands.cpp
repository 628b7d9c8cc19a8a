/*
 * Drives the commands of the File menu and checks what they leave behind: the bytes on disk, the
 * caption, the Modyfied label and the Recent settings. Apart from the pure name test, a test
 * builds its own DocumentFixture, which brings the main window, a scratch folder and scripted
 * answers to dialogs. Those answers have to be queued in f.prompts before the command runs,
 * because the command asks while it is being called. Functions ending in _data supply rows, and
 * the test of the same name runs once per row. Printing is observed through a PdfPrintService and
 * the file it writes.
 */
#include "document/documentpaths.h"
#include "document/printservice.h"
#include "document/tst_frmdocument_fixture.h"
#include "platform/programfolder.h"
#include "support/pdfprintservice.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QTest>

// The File menu: Save, Save As, Save As Template, Print, New and Open, Close.
class TestFileCommands : public QObject
{
    Q_OBJECT
private slots:
    void saveWritesToItsPath();
    void saveUntitledAsksForAName_data();
    void saveUntitledAsksForAName();
    void saveAsMovesToTheTopOfTheRecentList();
    void failedWriteChangesNothing_data();
    void failedWriteChangesNothing();
    void templateName_data();
    void templateName();
    void saveAsTemplate_data();
    void saveAsTemplate();
    void templateLeavesThePageItsEncoding();
    void noPageKeepsTheCodePage_data();
    void noPageKeepsTheCodePage();
    void printSelectionOrWhole();
    void newAndOpenTellOnce();
    void closeRunsTheQuestion();
    void ctrlF4ClosesTheActiveDocument();
    void lastCloseClearsTheStatusBar();
    void commandsWithoutADocumentDoNothing();
};

void TestFileCommands::saveWritesToItsPath()
{
    DocumentFixture f;
    const QString page = f.fixture("page.html");
    const QByteArray original = f.read(page);
    frmDocument *doc = f.main->OpenFileInNewDocument(page);
    // Opening the page has already put it in Recent1. Another path is written over it here, so the
    // last Recent1 check would show it if a plain Save touched the list.
    SaveSetting("Recent", "Recent1", "/elsewhere/other.html");
    // With the caret at 0 and nothing selected, setSelText inserts, so the expected file is the
    // new text followed by the original bytes.
    doc->rtfText->setSelStart(0);
    doc->rtfText->setSelText("<!-- x -->");
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    f.main->menuItem("mnuFileSave")->trigger();
    // The file keeps its encoding and line breaks; only the edit is new.
    QCOMPARE(f.read(page), "<!-- x -->" + original);
    QCOMPARE(doc->Modyfied->text(), QString("0"));
    QCOMPARE(GetSetting("Recent", "Recent1"), QString("/elsewhere/other.html"));
    // A document that has a path is saved with neither a file dialog nor a message.
    QVERIFY(f.prompts.asked().isEmpty());
}

void TestFileCommands::saveUntitledAsksForAName_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("named") << false;
    QTest::newRow("cancelled") << true;
}

void TestFileCommands::saveUntitledAsksForAName()
{
    QFETCH(bool, cancel);
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    const QString untitled = doc->Caption();
    doc->rtfText->setSelText("<p>new</p>");
    const QString target = f.env.scratch() + "/new page.html";
    // The cast to std::optional gives the conditional one type; nullopt and a bare QString have
    // none in common and would not compile. An empty optional plays the dismissed dialog.
    f.prompts.expectSaveFile(cancel ? std::nullopt : std::optional<QString>(target));
    f.main->mnuFileSave_Click();
    QCOMPARE(f.prompts.lastFileRequest.title, QString("Save"));
    QVERIFY(f.prompts.lastFileRequest.confirmOverwrite);
    // The HTML filter is the one offered, and a bare name gets ".html".
    QVERIFY(f.prompts.lastFileRequest.filter.contains(f.prompts.lastFileRequest.selectedFilter));
    QCOMPARE(f.prompts.lastFileRequest.selectedFilter, QString("HTML file (*.html *.htm)"));
    QCOMPARE(f.prompts.lastFileRequest.defaultSuffix, QString("html"));
    if (cancel) {
        // Dismissing the dialog must leave the document as it was, and above all still modified,
        // so that closing it later still asks about the unsaved text.
        QVERIFY(!QFile::exists(target));
        QCOMPARE(doc->Caption(), untitled);
        QCOMPARE(doc->Modyfied->text(), QString("1"));
        return;
    }
    QCOMPARE(f.read(target), QByteArray("<p>new</p>"));
    QCOMPARE(doc->Caption(), target);
    QVERIFY(!doc->isUntitled());
    QCOMPARE(doc->Modyfied->text(), QString("0"));
    QCOMPARE(GetSetting("Recent", "Recent1"), target);
    // The list entry carries the settings key in its user role, not the path itself.
    QCOMPARE(f.main->List1->item(3)->data(Qt::UserRole).toString(), QString("Recent1"));
    // A second Save writes without asking.
    doc->rtfText->setSelText("!");
    // No further answer is queued, and the document now has a path. The caret still stands behind
    // the first insertion, so the "!" lands at the end of the file.
    f.main->mnuFileSave_Click();
    QCOMPARE(f.read(target), QByteArray("<p>new</p>!"));
}

void TestFileCommands::saveAsMovesToTheTopOfTheRecentList()
{
    DocumentFixture f;
    const QString page = f.fixture("page.html");
    frmDocument *doc = f.main->OpenFileInNewDocument(page);
    // Opening alone puts the page first. Save As must then push it down one place: the list goes
    // from page to copy, page.
    QCOMPARE(GetSetting("Recent", "Recent1"), page);
    const QString copy = f.env.scratch() + "/copy.html";
    f.prompts.expectSaveFile(copy);
    f.main->mnuFileSaveAs_Click();
    QCOMPARE(f.prompts.lastFileRequest.title, QString("Save As"));
    // Nothing was edited, so the copy has to match the source byte for byte, encoding and line
    // breaks included.
    QCOMPARE(f.read(copy), f.read(page));
    QCOMPARE(doc->Caption(), copy);
    QCOMPARE(GetSetting("Recent", "Recent1"), copy);
    QCOMPARE(GetSetting("Recent", "Recent2"), page);
}

// Both rows use an untitled document, because there a plain Save asks for a name as well and so
// reaches the same failing write as Save As.
void TestFileCommands::failedWriteChangesNothing_data()
{
    QTest::addColumn<bool>("saveAs");
    QTest::newRow("save, untitled") << false;
    QTest::newRow("save as") << true;
}

void TestFileCommands::failedWriteChangesNothing()
{
    QFETCH(bool, saveAs);
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setSelText("text");
    const QString caption = doc->Caption();
    // A marker value: if the failed save entered its target in the list, this path would no longer
    // be first.
    SaveSetting("Recent", "Recent1", "/kept.html");
    // A folder that is not there cannot take the file, whoever runs the test.
    const QString target = f.env.scratch() + "/missing/folder/page.html";
    // Two answers in the order they are needed: first the path for the file dialog, then the
    // button for the error message that follows it.
    f.prompts.expectSaveFile(target).expectMessage(MsgResult::Ok, "Can't save '" + target + "'");
    if (saveAs)
        f.main->mnuFileSaveAs_Click();
    else
        f.main->mnuFileSave_Click();
    // The checks after this one would also pass if the command did nothing at all. This one proves
    // that both the dialog and the error message really came up.
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(doc->Caption(), caption);
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    QCOMPARE(GetSetting("Recent", "Recent1"), QString("/kept.html"));
}

// The name is the part of the file name before its first dot, with a capital first letter and the
// rest in small letters: "my.Page.HTML" gives "My" and "aBOUT.html" gives "About". An index page
// in either letter case becomes "Home", and ".hidden" has nothing before its dot, so its name is
// empty.
void TestFileCommands::templateName_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::newRow("index") << "/web/index.html" << "Home";
    QTest::newRow("INDEX") << "/web/INDEX.HTM" << "Home";
    QTest::newRow("two dots") << "/web/my.Page.HTML" << "My";
    QTest::newRow("case") << "/web/aBOUT.html" << "About";
    QTest::newRow("dot file") << "/web/.hidden" << "";
}

void TestFileCommands::templateName()
{
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QCOMPARE(DocumentPaths::TemplateName(caption), name);
}

// Three outcomes: saved, refused with a message, or dropped without a word, as for a name of
// blanks, where both flags are false. The trailing blank in "My Page " is deliberate, since the
// file must carry the name exactly as typed.
void TestFileCommands::saveAsTemplate_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("saved");
    QTest::newRow("as typed") << "My Page " << false << true;
    QTest::newRow("blanks only") << "   " << false << false;
    QTest::newRow("slash") << "../escape" << true << false;
    QTest::newRow("backslash") << "a\\b" << true << false;
    QTest::newRow("dot") << "." << true << false;
    QTest::newRow("dot dot") << ".." << true << false;
}

void TestFileCommands::saveAsTemplate()
{
    QFETCH(QString, description);
    QFETCH(bool, refused);
    QFETCH(bool, saved);
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    // Unlike setSelText in the other tests, FillText does not count as an edit: the Modyfied label
    // is still empty at the end, not "1".
    doc->FillText("<p>template</p>");
    f.prompts.expectInput(description);
    if (refused)
        f.prompts.expectMessage(MsgResult::Ok, "description");
    f.main->mnuSaveAsTemplate_Click();
    QVERIFY(f.prompts.allAnswered());
    const QString folder = ProgramFolder::resolve("Templates");
    const QStringList files = QDir(folder).entryList(QDir::Files);
    // entryList gives an empty list for a folder that does not exist, so the count holds whether
    // or not a refused name leaves a Templates folder behind.
    QCOMPARE(files.size(), saved ? 1 : 0);
    // A name like "../escape", joined to the Templates path, would put the file one level up.
    // Finding no files in the program folder itself shows that no row does so.
    QCOMPARE(QDir(f.env.programFolder()).entryList(QDir::Files).size(), 0);
    if (saved) {
        QCOMPARE(files[0], description);
        QCOMPARE(f.read(folder + "/" + description), QByteArray("<p>template</p>"));
        QCOMPARE(f.main->List3->count(), 1);
        // The document stays untitled and unmodified.
        QVERIFY(doc->isUntitled());
        QCOMPARE(doc->Modyfied->text(), QString());
    }
}

// A template is a copy: a page whose bytes are UTF-8 while it names
// ISO-8859-1 stays UTF-8 when saved after a template was made of it.
void TestFileCommands::templateLeavesThePageItsEncoding()
{
    DocumentFixture f;
    // C3 A9 is the letter é in UTF-8; read as ISO-8859-1 the same two bytes would be two
    // characters. The page therefore contradicts its own declaration.
    const QString page = f.env.writeFile("page.html", "<meta charset=ISO-8859-1><p>caf\xC3\xA9</p>");
    frmDocument *doc = f.main->OpenFileInNewDocument(page);
    f.prompts.expectInput(QStringLiteral("Cafe"));
    f.main->mnuSaveAsTemplate_Click();
    QVERIFY(f.prompts.allAnswered());
    // The template gets the same bytes as the page, contradictory declaration included.
    QCOMPARE(f.read(ProgramFolder::resolve("Templates") + "/Cafe"), f.read(page));
    doc->rtfText->setSelStart(doc->rtfText->TextLength());
    doc->rtfText->setSelText(QStringLiteral("\u00e9"));
    f.main->mnuFileSave_Click();
    // The é typed after the template was made must arrive as C3 A9. A single E9 would mean that
    // saving the template had switched the open document to the declared code page.
    QCOMPARE(f.read(page), QByteArray("<meta charset=ISO-8859-1><p>caf\xC3\xA9</p>\xC3\xA9"));
}

// The letter é is the one byte E9 in ISO-8859-1 and the two bytes C3 A9 in UTF-8, so the expected
// byte tells the two apart. The last row uses an ordinary page name and must give the same byte as
// the others.
void TestFileCommands::noPageKeepsTheCodePage_data()
{
    QTest::addColumn<QString>("name");  // saved as; empty: Save As Template
    QTest::addColumn<QByteArray>("typedBytes");
    QTest::newRow("header.inc") << "header.inc" << QByteArray("\xE9");
    QTest::newRow("page.tpl") << "page.tpl" << QByteArray("\xE9");
    QTest::newRow("notes.txt") << "notes.txt" << QByteArray("\xE9");
    QTest::newRow("template") << "" << QByteArray("\xE9");
    QTest::newRow("copy.html") << "copy.html" << QByteArray("\xE9");
}

// A plain-ASCII page naming ISO-8859-1 takes a letter and is saved under a
// name that is no page: the letter has the bytes of the code page the page
// was read in, which its declaration still names.
void TestFileCommands::noPageKeepsTheCodePage()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, typedBytes);
    DocumentFixture f;
    const QByteArray bytes = "<html><head><meta charset=\"ISO-8859-1\"></head><body><p>caf</p></body></html>\n";
    const QString page = f.env.writeFile("page.html", bytes);
    frmDocument *doc = f.main->OpenFileInNewDocument(page);
    // A byte offset can serve as a caret position here only because the page is plain ASCII, one
    // byte to a character. A non-ASCII letter before this point would shift the two apart.
    const qsizetype at = bytes.indexOf("</p>");
    doc->rtfText->setSelStart(int(at));
    doc->rtfText->setSelText(QStringLiteral("\u00e9"));
    QString saved;
    if (name.isEmpty()) {
        f.prompts.expectInput(QStringLiteral("Cafe"));
        f.main->mnuSaveAsTemplate_Click();
        saved = ProgramFolder::resolve("Templates") + "/Cafe";
    } else {
        saved = f.env.scratch() + "/" + name;
        f.prompts.expectSaveFile(saved);
        f.main->mnuFileSaveAs_Click();
    }
    QVERIFY(f.prompts.allAnswered());
    // The page is cut at the caret and the typed byte put between the halves, giving "caf", E9,
    // "</p>". The rest of the page has to be untouched.
    QCOMPARE(f.read(saved), bytes.left(at) + typedBytes + bytes.mid(at));
}

void TestFileCommands::printSelectionOrWhole()
{
    DocumentFixture f;
    const QString pdf = f.env.scratch() + "/out.pdf";
    // The service is not handed to the main window; constructing it is enough for Print to use it,
    // so it has to exist before the command runs.
    PdfPrintService service(pdf);
    frmDocument *doc = f.main->OpenFileInNewDocument(f.fixture("page.html"));
    // Six selected characters make the dialog offer to print the selection; with an empty
    // selection, further down, it must not.
    doc->rtfText->setSelection(0, 6);
    f.main->menuItem("mnuFilePrint")->trigger();
    QVERIFY(service.offeredSelection);
    QVERIFY(f.read(pdf).startsWith("%PDF"));
    QCOMPARE(doc->rtfText->SelLength(), qsizetype(6));

    // The first print left a file at this path. Unless it is removed, the check that cancelling
    // writes nothing would find the old one.
    QFile::remove(pdf);
    service.accept = false; // cancelled: nothing printed
    doc->rtfText->setSelection(0, 0);
    f.main->mnuFilePrint_Click();
    QVERIFY(!service.offeredSelection);
    QVERIFY(!QFile::exists(pdf));
}

void TestFileCommands::newAndOpenTellOnce()
{
    DocumentFixture f;
    f.main->Toolbox->hide();
    f.prompts.expectMessage(MsgResult::Ok, "does not make new documents the standard way");
    f.main->menuItem("mnuFileNew")->trigger();
    // The main window itself is not shown in this test, so isVisible would be false for its
    // children. isVisibleTo asks whether the widget would show if the window did.
    QVERIFY(f.main->Toolbox->isVisibleTo(f.main.get()));
    QCOMPARE(f.main->Label1->text(), QString("New Document"));
    QVERIFY(f.main->layers["NewDocument"]->isVisibleTo(f.main.get()));
    // New and Open share this one setting, which is why New already silences the notice for Open.
    QCOMPARE(GetSetting("ShowOnlyOnce", "Open"), QString("1"));
    f.main->menuItem("mnuFileOpen")->trigger(); // the notice is not shown again
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.prompts.asked().size(), 1);
}

void TestFileCommands::closeRunsTheQuestion()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setSelText("x");
    f.prompts.expectMessage(MsgResult::Cancel, "Do you want save");
    f.main->menuItem("mnuFileClose")->trigger();
    QCOMPARE(f.openCount(), 1);
    // Cancel kept the document open and still modified, so the second close asks again; No then
    // closes it without saving.
    f.prompts.expectMessage(MsgResult::No, "Do you want save");
    f.main->mnuFileClose_Click();
    QCOMPARE(f.openCount(), 0);
}

void TestFileCommands::ctrlF4ClosesTheActiveDocument()
{
    DocumentFixture f;
    f.main->show();
    f.main->activateWindow();
    // Without an active window the focus widget may be null, and the key press below needs a
    // widget to go to.
    QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
    f.newDocument();
    frmDocument *second = f.newDocument();
    // Runs the state refresh by hand, so the test does not depend on when its timer fires.
    f.main->Timer3_Timer();
    second->rtfText->SetFocus();
    QTRY_VERIFY(QApplication::focusWidget());
    // The key goes to the widget that has the focus, as a real key press would, so the shortcut is
    // tested while the user is in the editor.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    QTRY_COMPARE(f.openCount(), 1);
    // The pointer is only compared, not followed: its document has been closed and may already be
    // deleted.
    QVERIFY(f.main->ActiveForm() != second);
}

void TestFileCommands::lastCloseClearsTheStatusBar()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setSelText("x");
    // Panels 1 and 2 are filled by hand so that there is something to clear; panel 3 reads
    // "Modified" because of the edit above.
    f.main->statusPanel(f.main->sbStatusBar, 1)->setText("Ln 1");
    f.main->statusPanel(f.main->sbStatusBar, 2)->setText("Col 2");
    QCOMPARE(f.main->statusPanel(f.main->sbStatusBar, 3)->text(), QString("Modified"));
    f.prompts.expectMessage(MsgResult::No, "Do you want save");
    f.main->mnuFileClose_Click();
    QCOMPARE(f.openCount(), 0);
    // The closed window goes at the next turn of the event loop; the state
    // refresh runs once it has gone (its timer fires 300 ms after the close).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(f.main->mdiArea()->subWindowList().isEmpty());
    f.main->Timer3_Timer();
    for (int panel = 1; panel <= 3; ++panel)
        QTRY_COMPARE(f.main->statusPanel(f.main->sbStatusBar, panel)->text(), QString());
}

void TestFileCommands::commandsWithoutADocumentDoNothing()
{
    DocumentFixture f;
    // Present only to count print dialogs. They would not appear among the prompts, so
    // service.shown is checked separately.
    PdfPrintService service(f.env.scratch() + "/none.pdf");
    f.main->mnuFileSave_Click();
    f.main->mnuFileSaveAs_Click();
    f.main->mnuSaveAsTemplate_Click();
    f.main->mnuFilePrint_Click();
    f.main->mnuFileClose_Click();
    QVERIFY(f.prompts.asked().isEmpty());
    QCOMPARE(service.shown, 0);
}

TARNEL_TEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
