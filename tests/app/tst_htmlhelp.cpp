/*
 * Tests the HTMLHelp class on its own, with no main window. Properties such as the file name,
 * keyword or topic are set first, and an HHDisplay call then acts on them, ending in a HelpWindow,
 * a pop-up or a message. The file is named as .chm, while the book really read is a .qhc
 * collection with its .qch file. ScriptedPrompts records the messages, and the window is fetched
 * through HHWndHandle, which itself gives a message when there is none. The last tests call static
 * helpers that work on plain strings.
 */
#include "app/helpwindow.h"
#include "app/htmlhelp.h"
#include "platform/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QHelpEngine>
#include <QHelpSearchEngine>
#include <QSignalSpy>
#include <QTest>

class TestHTMLHelp : public QObject
{
    Q_OBJECT
private slots:
    void rejectsNamesNotEndingInChm_data();
    void rejectsNamesNotEndingInChm();
    void missingCollection();
    void missingCompressedHelpFile();
    void bareNameIsLookedForInProgramFolder();
    void keywordDisplay_data();
    void keywordDisplay();
    void keywordNotFoundShowsGivenMessage();
    void contentsAndSearch();
    void topicByPath();
    void fullTextSearchFindsPages();
    void windowHandle();
    void aLinkAndTopicNumber();
    void popups();
    void popupFileMustBeText();
    void popupTopicText_data();
    void popupTopicText();
    void helpFileNames();
};

namespace {
QString helpFile() { return ProgramFolder::path() + "/Tarnel Help 2.chm"; }
// A null window gives an empty name, so a missing window shows up as a failed comparison and not
// as a crash.
QString page(HelpWindow *w) { return w ? w->currentUrl().fileName() : QString(); }
} // namespace

void TestHTMLHelp::rejectsNamesNotEndingInChm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << " is not a valid HTML Help file.";
    QTest::newRow("text file") << "/tmp/help.txt" << "/tmp/help.txt is not a valid HTML Help file.";
    // A .qhc name is refused although that is the format really read: callers must give the .chm
    // name and leave the change of ending to the class.
    QTest::newRow("collection named directly") << "/tmp/help.qhc" << "/tmp/help.qhc is not a valid HTML Help file.";
}

void TestHTMLHelp::rejectsNamesNotEndingInChm()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    TestEnv env(true);
    ScriptedPrompts prompts;
    // No text is given here, so the message is accepted as it comes and its exact wording is
    // compared afterwards.
    prompts.expectMessage(MsgResult::Ok);
    HTMLHelp help;
    help.setCHMFile(name);
    help.HHDisplayContents(nullptr);
    QCOMPARE(prompts.messages(), QStringList{message});
    QCOMPARE(prompts.asked().first().title, QStringLiteral("HTML Help Class"));
}

void TestHTMLHelp::missingCollection()
{
    TestEnv env;
    ScriptedPrompts prompts;
    prompts.expectMessage(MsgResult::Ok);
    HTMLHelp help;
    // Letter case of "chm" does not matter to the name check.
    help.setCHMFile(env.scratch() + "/Manual.CHM");
    help.setHHKeyword("body");
    help.HHDisplayKeyword(nullptr);
    // The ending is replaced and the rest of the path kept, so "Manual.CHM" is looked for as
    // "Manual.qhc" in the same folder.
    QCOMPARE(prompts.messages(),
             QStringList{"The file " + env.scratch() + "/Manual.qhc does not exist.\n"
                         "Please make sure the correct path and file name have been specified."});
    QCOMPARE(prompts.asked().first().title, QStringLiteral("HTML Help Class"));
}

void TestHTMLHelp::missingCompressedHelpFile()
{
    TestEnv env(true);
    // The collection alone, without the compressed help file it names.
    const QString lonely = env.scratch() + "/Lonely.qhc";
    // With the collection present, the first existence check passes and the test reaches the
    // second one, for the file the collection refers to.
    QVERIFY(QFile::copy(ProgramFolder::path() + "/Tarnel Help 2.qhc", lonely));
    ScriptedPrompts prompts;
    prompts.expectMessage(MsgResult::Ok, "does not exist.");
    HTMLHelp help;
    help.setCHMFile(env.scratch() + "/Lonely.chm");
    help.HHDisplayContents(nullptr);
    QCOMPARE(prompts.messages().size(), 1);
    // The name comes from inside the collection, so the message speaks of "Tarnel Help 2.qch" and
    // not of a file called Lonely.
    QVERIFY(prompts.messages().first().contains("Tarnel Help 2.qch"));
}

void TestHTMLHelp::bareNameIsLookedForInProgramFolder()
{
    TestEnv env(true);
    ScriptedPrompts prompts;
    HTMLHelp help;
    help.setCHMFile("Tarnel Help 2.chm");
    help.HHDisplayContents(nullptr);
    QVERIFY(prompts.messages().isEmpty());
    // After the display, the property holds the full path that was found and no longer the bare
    // name that was set.
    QCOMPARE(help.CHMFile(), helpFile());
    QVERIFY(help.HHRegFileName().isEmpty());
    QCOMPARE(page(help.HHWndHandle()), QStringLiteral("index.html"));
}

void TestHTMLHelp::keywordDisplay_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("page");
    QTest::newRow("menu keyword") << "html reference" << "htmlreference.html";
    QTest::newRow("letter case ignored") << "HTML Reference" << "htmlreference.html";
    // Keywords are separated by semicolons and tried in order; the unknown first one is passed
    // over without a message.
    QTest::newRow("first known of several") << "nosuchword;tip of the day" << "tips.html";
    // An unknown keyword is silent here because no message text has been set; the test after this
    // one sets it and does get a message.
    QTest::newRow("unknown keyword stays on first page") << "nosuchword" << "index.html";
    QTest::newRow("empty keyword") << "" << "index.html";
}

void TestHTMLHelp::keywordDisplay()
{
    QFETCH(QString, keyword);
    QFETCH(QString, page);
    TestEnv env(true);
    ScriptedPrompts prompts;
    HTMLHelp help;
    help.setCHMFile(helpFile());
    help.setHHKeyword(keyword);
    help.setHHShowOnTop(true);
    help.HHDisplayKeyword(nullptr);
    QVERIFY(prompts.messages().isEmpty());
    HelpWindow *w = help.HHWndHandle();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    // No calling window: the help window stands on its own.
    QVERIFY(!w->parentWidget());
    // The local variable page hides the helper function of that name, so the call needs the
    // leading colons.
    QCOMPARE(::page(w), page);
}

void TestHTMLHelp::keywordNotFoundShowsGivenMessage()
{
    TestEnv env(true);
    ScriptedPrompts prompts;
    prompts.expectMessage(MsgResult::Ok, "Nothing about that");
    HTMLHelp help;
    help.setCHMFile(helpFile());
    help.setHHKeyword("nosuchword");
    help.setHHMsgTitle("Lookup");
    help.setHHMsgText("Nothing about that");
    // Once the message is answered, the window opens on this page and not on the book's first one.
    help.setHHDefaultURL("about.html");
    help.HHDisplayKeyword(nullptr);
    QVERIFY(prompts.allAnswered());
    QCOMPARE(prompts.asked().first().title, QStringLiteral("Lookup"));
    QCOMPARE(page(help.HHWndHandle()), QStringLiteral("about.html"));
}

void TestHTMLHelp::contentsAndSearch()
{
    TestEnv env(true);
    ScriptedPrompts prompts;
    HTMLHelp help;
    help.setCHMFile(helpFile());
    help.HHDisplaySearch(nullptr);
    HelpWindow *w = help.HHWndHandle();
    QVERIFY(w);
    QCOMPARE(w->currentTab(), QStringLiteral("Search"));
    help.HHDisplayContents(nullptr);
    // The same window serves every display of the same book.
    QCOMPARE(help.HHWndHandle(), w);
    QCOMPARE(w->currentTab(), QStringLiteral("Contents"));
    help.HHDisplayIndex(nullptr);
    QCOMPARE(w->currentTab(), QStringLiteral("Index"));
    QVERIFY(prompts.messages().isEmpty());
    help.HHClose();
    // Queued only now, after the check that the displays gave no message. Asking for the handle of
    // a closed window tells the user and returns null.
    prompts.expectMessage(MsgResult::Ok, "No HTML Help window handle to retrieve.");
    QVERIFY(!help.HHWndHandle());
    QVERIFY(prompts.allAnswered());
}

void TestHTMLHelp::topicByPath()
{
    TestEnv env(true);
    ScriptedPrompts prompts;
    HTMLHelp help;
    help.setCHMFile(helpFile());
    help.setHHTopicURL("shortcuts.html");
    help.HHDisplayTopicURL(nullptr);
    QCOMPARE(page(help.HHWndHandle()), QStringLiteral("shortcuts.html"));
    QVERIFY(help.HHWndHandle()->keywordTopic("f1").isValid());
}

void TestHTMLHelp::fullTextSearchFindsPages()
{
    TestEnv env(true);
    ScriptedPrompts prompts;
    HTMLHelp help;
    help.setCHMFile(helpFile());
    // Opens the window on Contents first, so that the search engine can be reached and watched
    // before the first visit to Search starts the indexing.
    help.HHDisplayContents(nullptr);
    HelpWindow *w = help.HHWndHandle();
    QVERIFY(w);
    QHelpSearchEngine *search = w->engine()->searchEngine();
    QSignalSpy indexed(search, &QHelpSearchEngine::indexingFinished);
    help.HHDisplaySearch(nullptr); // the first visit builds the index
    QVERIFY(indexed.wait(30000));
    // The spy has to exist before the search starts, or a quick finish could go unseen and the
    // wait would run out.
    QSignalSpy searched(search, &QHelpSearchEngine::searchingFinished);
    w->showSearch("keyword");
    QVERIFY(searched.wait(30000));
    QVERIFY(search->searchResultCount() > 0);
    QStringList pages;
    for (const QHelpSearchResult &r : search->searchResults(0, search->searchResultCount()))
        pages << r.url().fileName();
    // On failure the pages that were found are printed, since a bare false would not say what the
    // search returned.
    QVERIFY2(pages.contains("helpmenu.html"), qPrintable(pages.join(',')));
}

void TestHTMLHelp::windowHandle()
{
    TestEnv env;
    ScriptedPrompts prompts;
    prompts.expectMessage(MsgResult::Ok);
    HTMLHelp help;
    // Nothing has been displayed yet, so there is no window: the result is null and the user is
    // told.
    QVERIFY(!help.HHWndHandle());
    QCOMPARE(prompts.messages(), QStringList{"No HTML Help window handle to retrieve."});
}

void TestHTMLHelp::aLinkAndTopicNumber()
{
    TestEnv env(true);
    ScriptedPrompts prompts;
    HTMLHelp help;
    help.setCHMFile(helpFile());
    // As with keywords, several titles may be given with semicolons between them, and the first
    // one the book knows is shown.
    help.setHHALink("nothing;Keyboard Shortcuts");
    help.HHDisplayALink(nullptr);
    QCOMPARE(page(help.HHWndHandle()), QStringLiteral("shortcuts.html"));
    // The book lists no context numbers: the first page.
    help.setHHTopicID(1001);
    help.HHDisplayTopicID(nullptr);
    QCOMPARE(page(help.HHWndHandle()), QStringLiteral("index.html"));
    QVERIFY(prompts.messages().isEmpty());
}

void TestHTMLHelp::popups()
{
    TestEnv env(true);
    ScriptedPrompts prompts;
    HTMLHelp help;
    help.setCHMFile(helpFile());

    // The text lists font name, size, character set and styles. With no style set, the last part
    // is empty and the text ends in a blank.
    QCOMPARE(help.PopupFontText(), QStringLiteral("Arial, 10, ascii, "));
    // Type 4 shows the text given in HHPopupText, while type 1, used further down, takes a
    // numbered topic from a text file.
    help.setHHPopupType(4);
    help.setHHPopupText("Literal text");
    help.setHHPopupTextFont("Courier");
    help.setHHPopupTextSize("12");
    help.setHHPopupTextBold(true);
    help.setHHPopupTextUnderline(true);
    QCOMPARE(help.PopupFontText(), QStringLiteral("Courier, 12, ascii, Bold Underline"));
    // Red is in the lowest byte of these colour numbers, the reverse of the usual web order, in
    // which 0x0000FF would be blue. White reads the same both ways.
    help.setHHPopupTextColor(0x0000FF); // red
    help.setHHPopupBackColor(0xFFFFFF);
    help.HHDisplayPopup(nullptr);
    auto *popup = qobject_cast<QLabel *>(help.lastPopup());
    QVERIFY(popup);
    QCOMPARE(popup->text(), QStringLiteral("Literal text"));
    QVERIFY(popup->font().bold());
    QVERIFY(popup->font().underline());
    QCOMPARE(popup->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Font and styles go back to the plain ones after every pop-up.
    QCOMPARE(help.PopupFontText(), QStringLiteral("Arial, 10, ascii, "));

    help.setHHPopupType(1);
    help.setHHPopupFile("popups.txt");
    // Picks the topic numbered 2 in the file; the text shown must be that topic's alone.
    help.setHHPopupID(2);
    help.HHDisplayPopup(nullptr);
    popup = qobject_cast<QLabel *>(help.lastPopup());
    QVERIFY(popup);
    QCOMPARE(popup->text(), QStringLiteral("Click a keyword to open its topic."));

    help.setHHPopupType(4);
    // Type 4 without a text, and type 3 after it, must both end without a message.
    help.setHHPopupText(QString());
    help.HHDisplayPopup(nullptr);
    help.setHHPopupType(3);
    help.HHDisplayPopup(nullptr);
    QVERIFY(prompts.messages().isEmpty());
}

void TestHTMLHelp::popupFileMustBeText()
{
    TestEnv env(true);
    ScriptedPrompts prompts;
    prompts.expectMessage(MsgResult::Ok);
    HTMLHelp help;
    help.setCHMFile(helpFile());
    help.setHHPopupType(1);
    // The file belongs to the wrong kind: the message quotes the name as it was given, and no
    // pop-up is made.
    help.setHHPopupFile("index.html");
    help.HHDisplayPopup(nullptr);
    QCOMPARE(prompts.messages(),
             QStringList{"The file specified as the text popup source, 'index.html', is not a valid popup file."});
    QVERIFY(!help.lastPopup());
}

void TestHTMLHelp::helpFileNames()
{
    TestEnv env;
    // Only the ending changes; the folder does not have to exist, since the function works on the
    // name alone.
    QCOMPARE(HTMLHelp::collectionFor("/p/Tarnel Help 2.chm"), QStringLiteral("/p/Tarnel Help 2.qhc"));
    QCOMPARE(HTMLHelp::HHSetHelpFile(1), ProgramFolder::path() + "/Library.chm");
    QCOMPARE(HTMLHelp::HHSetHelpFile(2), QStringLiteral("Library.txt"));
    // A number other than the two above gives an empty name. The comparison does not tell a null
    // string from an empty one.
    QCOMPARE(HTMLHelp::HHSetHelpFile(3), QString());
}

void TestHTMLHelp::popupTopicText_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    // Lines end in CR LF here, but the text comes back with plain line feeds and without the break
    // before the next header, as the two-line topic 2 shows.
    const QString two = ".topic 1\r\nFirst.\r\n.topic 2\r\nSecond,\r\non two lines.\r\n.topic 3\r\nThird.\r\n";
    QTest::newRow("middle topic") << two << 2 << "Second,\non two lines.";
    QTest::newRow("last topic") << two << 3 << "Third.";
    QTest::newRow("no such topic") << two << 4 << "";
    // A lone CR ends a line and the header may be in capitals; topic 7 stops where the header of
    // topic 8 begins.
    QTest::newRow("lone CR breaks, capitals") << ".TOPIC 7\rSeven.\r.topic 8\rEight." << 7 << "Seven.";
    // What follows the number on the header line is a title and is not part of the text.
    QTest::newRow("number then title") << ".topic 5\tFive's title\nFive." << 5 << "Five.";
    // A header after blanks still ends the topic before it: never shown as text.
    QTest::newRow("indented header") << ".topic 1\nOne.\n  .topic 2\nTwo." << 1 << "One.";
    // A header without a number still ends the topic before it, so "more" does not appear in topic
    // 1.
    QTest::newRow("header after a form feed") << ".topic 1\nOne.\r\f.topic\nmore" << 1 << "One.";
    QTest::newRow("indented header found") << "\v.topic 2\nTwo." << 2 << "Two.";
}

void TestHTMLHelp::popupTopicText()
{
    QFETCH(QString, file);
    QFETCH(int, id);
    QFETCH(QString, text);
    QCOMPARE(HTMLHelp::PopupTopicText(file, id), text);
}

TARNEL_TEST_MAIN(TestHTMLHelp)
#include "tst_htmlhelp.moc"
