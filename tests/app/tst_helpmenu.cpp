/*
 * Triggers the Help menu commands of a main window and checks which page the help window shows, or
 * which message is given instead. The path runs from the editor's caret to a keyword, from there
 * to the HTMLHelp object of the main window, and on to its HelpWindow. TestEnv built with true
 * supplies the help book in the program folder; without it the book is absent. Tests that need
 * text call newDocument first, which also sets the globals TempDirectory and LargeFileLimit.
 */
#include "app/frmmain.h"
#include "app/helpwindow.h"
#include "app/htmlhelp.h"
#include "app/startup.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "platform/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTest>

// The Help menu of the main window on the help book the build makes.
class TestHelpMenu : public QObject
{
    Q_OBJECT
private slots:
    void helpOnTagAtCaret_data();
    void helpOnTagAtCaret();
    void noTagNoHelp_data();
    void noTagNoHelp();
    void noDocumentDoesNothing();
    void contentsSearchAndReference();
    void missingHelpFileIsTold();
    void forumNeedsItsWindow();

private:
    // Returns the editor of a new document holding the text, or null if no document became active,
    // so callers check it before use.
    static CodeHighlight *newDocument(frmMain &main, const QString &text);
};

namespace {
// The rows use offsets into this string as editor positions. Its CR LF pairs must therefore count
// as two characters in the editor too, or the selection of "there" would be off.
const QString kPage = "<HTML>\r\n<Body>\r\n<IMG SRC=\"a.gif\" ALT=\"x\"> there\r\n</bOdY>\r\n"
                      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n</HTML>";
}

CodeHighlight *TestHelpMenu::newDocument(frmMain &main, const QString &text)
{
    // What the start-up sequence would have set.
    TempDirectory = ProgramFolder::path() + "/Temp";
    // The folder is inside the test's own program folder, so a TestEnv has to be alive before this
    // function is called.
    QDir().mkpath(TempDirectory);
    LargeFileLimit = 20000;
    main.LoadNewDoc();
    frmDocument *doc = main.ActiveForm();
    if (!doc)
        return nullptr;
    doc->rtfText->setText(text);
    return doc->rtfText;
}

void TestHelpMenu::helpOnTagAtCaret_data()
{
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("tagPage");
    QTest::newRow("image tag in capitals") << int(kPage.indexOf("SRC")) << 0
                                           << "<IMG SRC=\"a.gif\" ALT=\"x\">" << "img" << true;
    QTest::newRow("body end tag in mixed case") << int(kPage.indexOf("</bOdY>") + 4) << 0 << "</bOdY>" << "body"
                                                << true;
    // The document type yields a keyword, but the book has no page for it, so help opens on its
    // first page just as for a plain word.
    QTest::newRow("document type") << int(kPage.indexOf("DOCTYPE")) << 0
                                   << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">" << "doctype" << false;
    QTest::newRow("word outside a tag") << int(kPage.indexOf("there")) << 5 << "there" << "her" << false;
}

void TestHelpMenu::helpOnTagAtCaret()
{
    QFETCH(int, caret);
    QFETCH(int, selLength);
    QFETCH(QString, selected);
    QFETCH(QString, keyword);
    QFETCH(bool, tagPage);
    // Locals are destroyed in reverse order, so the main window goes first, while its folders and
    // the scripted prompts still exist.
    TestEnv env(true);
    ScriptedPrompts prompts;
    frmMain main;
    CodeHighlight *editor = newDocument(main, kPage);
    QVERIFY(editor);
    editor->setSelStart(caret);
    editor->setSelLength(selLength);

    QAction *f1 = main.menuItem("mnuHelpTag");
    QCOMPARE(f1->shortcut(), QKeySequence(Qt::Key_F1));
    QVERIFY(f1->isEnabled());
    f1->trigger();

    QVERIFY(prompts.messages().isEmpty());
    // With only a caret given, the command itself selects the whole tag around it; a word that was
    // already selected stays selected as it was.
    QCOMPARE(editor->SelText(), selected);
    HTMLHelp *help = main.hHelp();
    QCOMPARE(help->HHKeyword(), keyword);
    QVERIFY(help->HHShowOnTop());
    QCOMPARE(help->CHMFile(), ProgramFolder::path() + "/Tarnel Help 2.chm");
    HelpWindow *w = help->HHWndHandle();
    QVERIFY(w && w->isVisible());
    // Having no parent, the help window is a window of its own and not a part of the main window.
    QVERIFY(!w->parentWidget());
    // A tag of the completion table has a page of its own; any other word
    // leaves the window on its first page.
    if (tagPage) {
        // For the keyword "img" the page must be the one ending in "/tags/img.html".
        QVERIFY(w->keywordTopic(keyword).path().endsWith("/tags/" + keyword + ".html"));
        QCOMPARE(w->currentUrl(), w->keywordTopic(keyword));
    } else {
        QVERIFY(!w->keywordTopic(keyword).isValid());
        QCOMPARE(w->currentUrl(), w->defaultTopic());
    }
}

// Outside a tag the keyword is the selection without its first and last character, so neither a
// bare caret nor a single selected character leaves anything to look up.
void TestHelpMenu::noTagNoHelp_data()
{
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selLength");
    QTest::newRow("nothing selected") << int(kPage.indexOf("there") + 2) << 0;
    QTest::newRow("one character") << int(kPage.indexOf("there")) << 1;
}

void TestHelpMenu::noTagNoHelp()
{
    QFETCH(int, caret);
    QFETCH(int, selLength);
    TestEnv env(true);
    ScriptedPrompts prompts;
    prompts.expectMessage(MsgResult::Ok, "Keyword not found!");
    frmMain main;
    CodeHighlight *editor = newDocument(main, kPage);
    QVERIFY(editor);
    editor->setSelStart(caret);
    editor->setSelLength(selLength);
    main.mnuHelpTag_Click();
    QCOMPARE(prompts.messages(), QStringList{"Keyword not found!"});
    QCOMPARE(prompts.asked().first().title, QString());
    // The command stops at the message; no empty keyword reaches the help object.
    QVERIFY(main.hHelp()->HHKeyword().isEmpty());
}

void TestHelpMenu::noDocumentDoesNothing()
{
    TestEnv env(true);
    ScriptedPrompts prompts;
    frmMain main;
    main.mnuHelpTag_Click();
    QVERIFY(prompts.asked().isEmpty());
}

void TestHelpMenu::contentsSearchAndReference()
{
    TestEnv env(true);
    ScriptedPrompts prompts;
    frmMain main;
    HTMLHelp *help = main.hHelp();

    main.menuItem("mnuHelpContents")->trigger();
    HelpWindow *w = help->HHWndHandle();
    QVERIFY(w);
    QCOMPARE(w->currentTab(), QStringLiteral("Contents"));
    QCOMPARE(w->currentUrl().fileName(), QStringLiteral("index.html"));
    QCOMPARE(main.menuItem("mnuHelpContents")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F1));

    main.menuItem("mnuHelpSearchForHelpOn")->trigger();
    // Search reuses the window that Contents opened, which is why w can still be used for the
    // checks that follow.
    QCOMPARE(help->HHWndHandle(), w);
    QCOMPARE(w->currentTab(), QStringLiteral("Search"));

    main.menuItem("mnuHTMLreference")->trigger();
    QCOMPARE(help->HHKeyword(), QStringLiteral("html reference"));
    QCOMPARE(w->currentUrl().fileName(), QStringLiteral("htmlreference.html"));
    QVERIFY(prompts.messages().isEmpty());
}

void TestHelpMenu::missingHelpFileIsTold()
{
    TestEnv env; // no help book in the program folder
    ScriptedPrompts prompts;
    prompts.expectMessage(MsgResult::Ok, "does not exist.");
    frmMain main;
    main.menuItem("mnuHelpContents")->trigger();
    // The main window knows the book by its .chm name, but the message names the .qhc collection
    // that was really looked for.
    QCOMPARE(prompts.messages(),
             QStringList{"The file " + ProgramFolder::path() + "/Tarnel Help 2.qhc does not exist.\n"
                         "Please make sure the correct path and file name have been specified."});
    QCOMPARE(prompts.asked().first().title, QStringLiteral("HTML Help Class"));
}

void TestHelpMenu::forumNeedsItsWindow()
{
    TestEnv env;
    frmMain main;
    // Compared with windowBuilt rather than a fixed value, so the test holds whether or not the
    // program has that window.
    QCOMPARE(main.menuItem("mnuForum")->isEnabled(), frmMain::windowBuilt("frmBrowser"));
    QVERIFY(main.menuItem("mnuHelpTip")->isEnabled());
    QVERIFY(main.menuItem("mnuHelpAbout")->isEnabled());
}

TARNEL_TEST_MAIN(TestHelpMenu)
#include "tst_helpmenu.moc"
