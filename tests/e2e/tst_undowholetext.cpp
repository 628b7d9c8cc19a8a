// End to end on a real X server, in the default Split view: every road that
// changes a page's text, followed by a command that replaces the whole text,
// is taken back one command per Ctrl+Z, exactly; and a whole-text replace
// leaves the page coloured as when it was opened.
#include "support/colourruns.h"
#include "dialogs/elements/frmlayer.h"
#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "platform/settingsstore.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"
#include "tools/frmcompress.h"
#include "tools/tidyscript.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace {

// Milliseconds for the slowest waits, the compress dialog's work and the design view's page. The
// other waits use kEventWait or Qt's own default.
constexpr int kWait = 30000;

// A page tidy takes without a word, with text in its elements and a comment.
const char kPage[] = "<!DOCTYPE html>\n"
                     "<html>\n"
                     "<head>\n"
                     "<title>Club news</title>\n"
                     "</head>\n"
                     "<body>\n"
                     "<!-- the news of the week -->\n"
                     "<h1>News of the week</h1>\n"
                     "<p>The   meeting moves to the <em>small</em> hall.</p>\n"
                     "<p>Bring a chair.</p>\n"
                     "</body>\n"
                     "</html>\n";

// PHP stands before the doctype, inside the title, around a paragraph and in the middle of its
// text. The design edit of this page types right after the htmlspecialchars block, before "nice to
// see", so the round trip has to carry code on both sides of the edit.
const char kPhpPage[] = "<?php\n"
                        "  session_start();\n"
                        "  $user = $_SESSION['user'] ?? null;\n"
                        "?>\n"
                        "<!DOCTYPE html>\n"
                        "<HTML>\n"
                        "<head><title><?= $title ?></title></head>\n"
                        "<body>\n"
                        "  <h1>Members</h1>\n"
                        "  <?php if ($user): ?>\n"
                        "    <p>Hello <?= htmlspecialchars($user) ?>, nice to see you.</p>\n"
                        "  <?php endif; ?>\n"
                        "  <p>Meetings are on the first Monday &amp; the third Friday.</p>\n"
                        "</body>\n"
                        "</HTML>\n";


// The colours text gets when it is opened: a new document on it.
QString ColoursWhenOpened(frmMain &main, const TestEnv &env, const QString &text)
{
    // A path of its own, so that the file of the page under test is not overwritten while its
    // document is open.
    const QString path = env.writeFile("opened/again.html", text.toUtf8());
    frmDocument *again = main.OpenFileInNewDocument(path);
    // Stands in for the colours, so the caller's comparison fails and prints the reason instead of
    // running on a null document.
    if (!again)
        return QStringLiteral("(not opened)");
    again->rtfText->FinishLoading();
    const QString runs = ColourRuns(again->rtfText);
    // The label's text is the document's changed mark, "1" after an edit. It is put to "0" so that
    // closing this helper document has no change to ask about.
    again->Modyfied->setText(QStringLiteral("0"));
    again->close();
    return runs;
}

} // namespace

// Qt Test calls init() and cleanup() around each data row, so no row sees another's settings,
// window or undo history. A test builds the main window, opens a page and sets m_main and m_doc
// before it calls a step, because the steps use both without checking them. A QVERIFY that fails
// inside a step returns from that step only, so the tests ask currentTestFailed() after it.
class TestUndoWholeText : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void oneUndoACommand_data();
    void oneUndoACommand();
    void coloursAfterAWholeTextReplace_data();
    void coloursAfterAWholeTextReplace();
    void tidyInDesignViewTakesTheDesignsEdits();

private:
    // Each step is one command of the program, as a person gives it.
    void layerWizard();
    void tidyPreset();
    void tidyScriptEditorRun();
    void compress();
    void replaceAllInPage();
    // Types the second text directly before the first one in the design view and ends in Split
    // view with the source updated. The caller supplies the blank between them: "meeting" and
    // "whole " give "whole meeting".
    void designEdit(const QString &before, const QString &typed);
    void typeIntoSource(const QString &typed);
    void road(const QString &name);

    // The environment, prompts and home folder are made in init(), the window in each test.
    // cleanup() deletes all four.
    TestEnv *m_env = nullptr;
    ScriptedPrompts *m_prompts = nullptr;
    QTemporaryDir *m_home = nullptr;
    frmMain *m_main = nullptr;
    // Borrowed from the main window's ActiveForm() and not deleted here; it is of no use once
    // m_main is gone.
    frmDocument *m_doc = nullptr;
};

// Everything here is in place before a test builds frmMain, so the window starts with these
// settings and finds the preset.
void TestUndoWholeText::init()
{
    m_env = new TestEnv;
    m_prompts = new ScriptedPrompts;
    // No user's tidy configuration may change what tidy does.
    m_home = new QTemporaryDir;
    qputenv("HOME", m_home->path().toLocal8Bit());
    qunsetenv("HTML_TIDY");
    PlainStartSettings();
    // Set after PlainStartSettings() so that this value is the one that holds. The tests check for
    // "Split" on the status label.
    SaveSetting("Settings", "Mode", "Split");
    SaveSetting("Editor", "TagCase", "1");
    QDir().mkpath(m_env->programFolder() + "/Tidy/Presets");
    // The file's name becomes the text of the menu item, which tidyPreset() checks. The file is
    // closed, and so written out, when the local QFile goes out of scope.
    QFile preset(m_env->programFolder() + "/Tidy/Presets/Upper Case");
    QVERIFY(preset.open(QIODevice::WriteOnly));
    // tidyScriptEditorRun() compares this whole text, with \r\n line ends, and the design view
    // test looks for the upper case <P> it brings about. A change here needs the same change
    // there.
    preset.write("uppercase-tags: yes\nindent: auto\nforce-output: yes\n");
}

void TestUndoWholeText::cleanup()
{
    // The global pointer is cleared before the window it may name is destroyed. The window then
    // goes before the prompts that answer its messages and the folder that holds its page. m_main
    // may still be null if a test failed early, which delete accepts.
    fMainForm = nullptr;
    delete m_main;
    m_main = nullptr;
    m_doc = nullptr;
    delete m_prompts;
    delete m_home;
    delete m_env;
}

void TestUndoWholeText::layerWizard()
{
    CodeHighlight *ed = m_doc->rtfText;
    // The search is for the lower case tag of kPage. After the tidy preset it would be <P> and
    // indexOf would give -1, which is why this step is only ever the first of a row.
    ed->setSelStart(ed->Text().indexOf("<p>Bring"));
    // The handler is set up before the menu is clicked, because the modal dialog keeps control
    // until it closes. The same button is pressed three times: to leave the first step, after the
    // name and after the contents.
    whenModalOpens<frmLayer>([](frmLayer *dlg) {
        QTest::mouseClick(dlg->Command5, Qt::LeftButton);
        dlg->Text1->selectAll();
        dlg->Text1->setFocus();
        TypeSlowly(dlg->Text1, "Note");
        QTest::mouseClick(dlg->Command5, Qt::LeftButton);
        dlg->Codes->SetFocus();
        // The keyboard lands on a child widget inside Codes, so the keys go to the focus widget
        // and only once it lies within Codes.
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() && dlg->Codes->isAncestorOf(QApplication::focusWidget()), kEventWait);
        TypeSlowly(QApplication::focusWidget(), "Doors open at six.");
        QTest::mouseClick(dlg->Command5, Qt::LeftButton);
    }, true);
    QVERIFY(ClickMenuItem(*m_main, "mnuInsert", "mnuInsertLayer"));
    QTRY_VERIFY(ed->Text().contains("Doors open at six.</div>"));
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main, kEventWait));
}

void TestUndoWholeText::tidyPreset()
{
    // The answer is queued before the run starts. The message comes when the run ends, so
    // allAnswered() turning true doubles as the sign that tidy has finished.
    m_prompts->expectMessage(MsgResult::Ok, "Script completed!");
    QAction *item = m_main->menuItem("mnuTidyPreset", 0);
    QVERIFY(item && item->isEnabled());
    QCOMPARE(item->text(), QString("Upper Case"));
    item->trigger();
    // Tidy works while the window goes on; its result comes once it ends.
    QTRY_VERIFY_WITH_TIMEOUT(m_prompts->allAnswered(), kEventWait);
}

// Tools > Tidy Tools > Tidy Tool Script Editor with the mouse; its first
// preset, loaded with it, is run on the page.
void TestUndoWholeText::tidyScriptEditorRun()
{
    QMenuBar *bar = m_main->menuBar();
    QMenu *tools = m_main->menu("mnuTools");
    QMenu *tidy = m_main->menu("mnuTidy");
    // Each menu must be on screen before the next click, which is aimed at an item's rectangle
    // inside that popup.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(tools->menuAction()).center());
    QTRY_VERIFY(tools->isVisible());
    QTest::mouseClick(tools, Qt::LeftButton, {}, tools->actionGeometry(tidy->menuAction()).center());
    QTRY_VERIFY(tidy->isVisible());
    QTest::mouseClick(tidy, Qt::LeftButton, {}, tidy->actionGeometry(m_main->menuItem("mnuTidyTools")).center());
    QTRY_VERIFY(m_main->loadedWindow("TidyScript"));
    auto *editor = qobject_cast<TidyScript *>(m_main->loadedWindow("TidyScript"));
    QVERIFY(editor);
    QTRY_VERIFY(editor->isVisible());
    // The preset was written with \n, and the editor gives every line end back as \r\n.
    QCOMPARE(editor->Code->Text(), QString("uppercase-tags: yes\r\nindent: auto\r\nforce-output: yes\r\n"));
    m_prompts->expectMessage(MsgResult::Ok, "Script completed!");
    editor->mnuRunn->trigger();
    // The editor stays until tidy has ended: closing it would end the run.
    QTRY_VERIFY_WITH_TIMEOUT(m_prompts->allAnswered(), kEventWait);
    editor->close();
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main, kEventWait));
}

void TestUndoWholeText::compress()
{
    // One button serves twice: the first click starts the work, and the second, after the label
    // says "Finished!", lets the dialog go.
    whenModalOpens<frmCompress>([](frmCompress *dlg) {
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(dlg->Label1->text(), QString("Finished!"), kWait);
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    QVERIFY(ClickMenuItem(*m_main, "mnuTools", "mnuCompressSource"));
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kWait);
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main, kEventWait));
}

void TestUndoWholeText::replaceAllInPage()
{
    CodeHighlight *ed = m_doc->rtfText;
    ed->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(m_main->Text1), kEventWait);
    // kPage holds "week" twice, in the comment and in the heading, so a replace that stopped after
    // the first would leave one and fail the wait below.
    TypeSlowly(m_main->Text1, "week");
    m_main->Text2->setFocus();
    TypeSlowly(m_main->Text2, "month");
    // A click toggles the box, so one that is already ticked is left alone. The click goes near
    // the left edge, where the tick box is drawn.
    if (!m_main->Check1->isChecked())
        QTest::mouseClick(m_main->Check1, Qt::LeftButton, {}, QPoint(4, m_main->Check1->height() / 2));
    QVERIFY(m_main->Check1->isChecked());
    QTest::mouseClick(m_main->Command2, Qt::LeftButton);
    QTRY_VERIFY(!ed->Text().contains("week"));
}

void TestUndoWholeText::designEdit(const QString &before, const QString &typed)
{
    QWebEngineView *view = DesignViewWithKeys(*m_main, m_doc);
    QVERIFY(view);
    QVERIFY(PlacePageCaret(view, before));
    TypeSlowly(view->focusProxy(), typed);
    // The page takes keys in its own time. Leaving the design view before it is marked dirty and
    // holds the typed text could lose the edit.
    QTRY_VERIFY_WITH_TIMEOUT(m_doc->Design->IsDirty() && m_doc->Design->DocumentHTML().contains(typed + before),
                             kWait);
    // Back to the default view, through the source.
    m_doc->Toolbar1_ButtonClick(2);
    QTRY_VERIFY(m_doc->rtfText->Text().contains(typed + before));
    m_doc->Toolbar1_ButtonClick(1);
    QTRY_COMPARE(m_doc->Status->text(), QString("Split"));
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main, kEventWait));
}

void TestUndoWholeText::typeIntoSource(const QString &typed)
{
    CodeHighlight *ed = m_doc->rtfText;
    // Positions count as in Text(), where a line end is two characters, so an index found there
    // can be used as the caret directly.
    ed->setSelStart(ed->Text().indexOf("hall."));
    ed->SetFocus();
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() == static_cast<QWidget *>(ed->richControl()), kEventWait);
    TypeSlowly(ed->richControl(), typed);
    QTRY_VERIFY(ed->Text().contains(typed + "hall."));
}

// Turns a name from the data rows into a step. An unknown name fails the test, so a misspelt row
// cannot pass by doing nothing.
void TestUndoWholeText::road(const QString &name)
{
    if (name == "layer wizard")
        layerWizard();
    else if (name == "tidy")
        tidyPreset();
    else if (name == "tidy script editor")
        tidyScriptEditorRun();
    else if (name == "compress")
        compress();
    else if (name == "replace all")
        replaceAllInPage();
    else if (name == "design edit")
        designEdit("meeting", "whole ");
    else if (name == "typing")
        typeIntoSource("X");
    else
        QFAIL(qPrintable("no road " + name));
}

void TestUndoWholeText::oneUndoACommand_data()
{
    QTest::addColumn<QString>("first");   // a command that changes the text
    QTest::addColumn<QString>("second");  // a command that replaces the whole text
    QTest::newRow("layer wizard, tidy") << "layer wizard" << "tidy";
    QTest::newRow("layer wizard, compress") << "layer wizard" << "compress";
    QTest::newRow("layer wizard, tidy script editor") << "layer wizard" << "tidy script editor";
    QTest::newRow("a key typed, tidy") << "typing" << "tidy";
    QTest::newRow("a key typed, compress") << "typing" << "compress";
    // Two whole-text replaces in a row must stay two undo steps and not merge into one.
    QTest::newRow("tidy, compress") << "tidy" << "compress";
    QTest::newRow("compress, tidy") << "compress" << "tidy";
    QTest::newRow("replace all, tidy") << "replace all" << "tidy";
    QTest::newRow("layer wizard, replace all") << "layer wizard" << "replace all";
    QTest::newRow("design edit, tidy") << "design edit" << "tidy";
}

// Text T0, a command gives T1, a whole-text command T2: Ctrl+Z gives T1
// exactly, Ctrl+Z again T0, and Ctrl+Y twice T2 again.
void TestUndoWholeText::oneUndoACommand()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    const QString path = m_env->writeFile("site/news.html", kPage);
    m_main = new frmMain;
    QVERIFY(StartOnPage(*m_main, path));
    m_doc = m_main->ActiveForm();
    QVERIFY(m_doc);
    QCOMPARE(m_doc->Status->text(), QString("Split"));
    CodeHighlight *ed = m_doc->rtfText;
    // Taken from the editor and not from kPage, whose line ends are \n while the editor's are
    // \r\n.
    const QString t0 = ed->Text();

    road(first);
    if (QTest::currentTestFailed())
        return;
    const QString t1 = ed->Text();
    // Without a real change the undo comparisons below would hold for the wrong reason.
    QVERIFY(t1 != t0);
    road(second);
    if (QTest::currentTestFailed())
        return;
    const QString t2 = ed->Text();
    QVERIFY(t2 != t1);

    ed->SetFocus();
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() == static_cast<QWidget *>(ed->richControl()), kEventWait);
    // In the row "a key typed, tidy", t1 has "Xhall." in lower case tags and t2 has tidy's upper
    // case ones. The first Ctrl+Z must bring back "Xhall." in lower case, the second plain
    // "hall.". A replace recorded as a removal and an insertion would stop at a text between and
    // fail here.
    QTest::keyClick(ed->richControl(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(ed->Text(), t1);
    QTest::qWait(150);
    QTest::keyClick(ed->richControl(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(ed->Text(), t0);
    QTest::qWait(150);
    QTest::keyClick(ed->richControl(), Qt::Key_Y, Qt::ControlModifier);
    QTRY_COMPARE(ed->Text(), t1);
    QTest::qWait(150);
    QTest::keyClick(ed->richControl(), Qt::Key_Y, Qt::ControlModifier);
    QTRY_COMPARE(ed->Text(), t2);
    QVERIFY(m_prompts->allAnswered());
}

void TestUndoWholeText::coloursAfterAWholeTextReplace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("command");
    QTest::newRow("tidy") << "news.html" << QByteArray(kPage) << "tidy";
    QTest::newRow("design round trip of a php page") << "members.php" << QByteArray(kPhpPage) << "design edit";
}

// The caret stands at the start of the page, in its first region, when the
// whole text is replaced: the new text is coloured by what it holds.
void TestUndoWholeText::coloursAfterAWholeTextReplace()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, page);
    QFETCH(QString, command);
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    const QString path = m_env->writeFile("site/" + name, page);
    m_main = new frmMain;
    QVERIFY(StartOnPage(*m_main, path));
    m_doc = m_main->ActiveForm();
    QVERIFY(m_doc);
    CodeHighlight *ed = m_doc->rtfText;
    ed->setSelStart(0);
    // road() is not used, since its design edit looks for "meeting" as in kPage, while the PHP
    // page is edited before "nice to see". Any command other than "tidy" takes the design edit.
    if (command == "tidy")
        tidyPreset();
    else
        designEdit("nice to see", "very ");
    if (QTest::currentTestFailed())
        return;
    // Text and colours are read before the second document is opened. That document, opened on the
    // same text, supplies the expected colours, so none are listed by hand.
    const QString text = ed->Text();
    const QString shown = ColourRuns(ed);
    // The element text is in the editor's own colour, upright.
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown, ColoursWhenOpened(*m_main, *m_env, text));
}

// Tidy run while the design view shows the page: the design's edits are part
// of the page tidy gets, and one Undo gives the page with those edits.
void TestUndoWholeText::tidyInDesignViewTakesTheDesignsEdits()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    const QString path = m_env->writeFile("site/news.html", kPage);
    m_main = new frmMain;
    QVERIFY(StartOnPage(*m_main, path));
    m_doc = m_main->ActiveForm();
    QVERIFY(m_doc);
    QWebEngineView *view = DesignViewWithKeys(*m_main, m_doc);
    QVERIFY(view);
    QVERIFY(PlacePageCaret(view, "meeting"));
    TypeSlowly(view->focusProxy(), "whole ");
    QTRY_VERIFY_WITH_TIMEOUT(m_doc->Design->IsDirty() && m_doc->Design->DocumentHTML().contains("whole meeting"),
                             kWait);
    // The view is not switched back to the source first, unlike in designEdit(), so the run itself
    // has to fetch the edit from the design.
    tidyPreset();
    if (QTest::currentTestFailed())
        return;
    CodeHighlight *ed = m_doc->rtfText;
    QVERIFY2(ed->Text().contains("whole meeting"), qPrintable(ed->Text()));
    QVERIFY(ed->Text().contains("<P>"));
    // The lower case <p> together with "whole meeting" is neither tidy's result nor the file as
    // opened. It shows that the design's edit went into the source as a step of its own before
    // tidy's replace.
    ed->Undo();
    QVERIFY(ed->Text().contains("whole meeting"));
    QVERIFY(!ed->Text().contains("<P>"));
}

TARNEL_TEST_MAIN(TestUndoWholeText)
#include "tst_undowholetext.moc"
