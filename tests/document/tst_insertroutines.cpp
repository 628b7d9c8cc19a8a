/*
 * Exercises tag handling at three levels: converting the case of tags in a plain string, finding
 * the tag around a caret offset, and inserting markup into a live editor. The first three tests
 * are table-driven: Qt Test runs the slot once for each row of the matching _data function, and
 * QFETCH reads the row's columns by name. The insertion tests combine the lower levels' concerns,
 * since the text that lands in the editor has its tag case converted and the caret placed relative
 * to a tag. Two last tests cover undo and very long text.
 */
#include "app/startup.h"
#include "document/codehighlight.h"
#include "document/insertroutines.h"
#include "document/tagreader.h"
#include "platform/settingsstore.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QTest>

// The insert routines on a real editor, and the tag-case and tag-finding rules beneath them.
class TestInsertRoutines : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row, so the global limit starts
    // at the same value every time.
    void init() { LargeFileLimit = 20000; }
    void convertTagCase_data();
    void convertTagCase();
    void findTagAtCaret_data();
    void findTagAtCaret();
    void insertSourceText_data();
    void insertSourceText();
    void oneUndoTakesTheInsertionBack();
    void longTextsHaveNoSizeLimit();
};

// Each row pairs an input with its exact result. Tag and attribute names change case; attribute
// values, text between tags, comments, doctypes and server blocks must come through unchanged.
void TestInsertRoutines::convertTagCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("expected");
    QTest::newRow("pair lower") << "<B></B>" << true << "<b></b>";
    QTest::newRow("pair upper") << "<b></b>" << false << "<B></B>";
    // Values reach the server as typed: a case-sensitive file system would break the link otherwise.
    QTest::newRow("values keep case") << "<IMG SRC=\"Photo.JPG\" onLoad='Init()' WIDTH=10>" << true
                                      << "<img src=\"Photo.JPG\" onload='Init()' width=10>";
    QTest::newRow("upper keeps values") << "<a href=\"index.html\">Home</a>" << false
                                        << "<A HREF=\"index.html\">Home</A>";
    QTest::newRow("text between tags") << "<TABLE BORDER=\"1\"><TR><TD>Cell Text</TD></TR></TABLE>" << true
                                       << "<table border=\"1\"><tr><td>Cell Text</td></tr></table>";
    QTest::newRow("text before a single tag") << "Hello <BR>" << true << "Hello <br>";
    // The "<B" meets the end of the text before a ">", so it counts as text and keeps its capital,
    // while the complete "<P>" before it is converted.
    QTest::newRow("unclosed rest stays") << "<P>Some text <B and More" << true << "<p>Some text <B and More";
    QTest::newRow("comment untouched") << "<!-- Keep THIS --><P>" << true << "<!-- Keep THIS --><p>";
    QTest::newRow("doctype untouched") << "<!DOCTYPE html PUBLIC \"X\"><HTML>" << true
                                       << "<!DOCTYPE html PUBLIC \"X\"><html>";
    QTest::newRow("server block untouched") << "<% Response.Write(X) %><BR>" << true
                                            << "<% Response.Write(X) %><br>";
    // A space follows the first "<", so no tag name starts there and the "B" stays.
    QTest::newRow("lone less-than") << "a < B <I>x</I>" << true << "a < B <i>x</i>";
    QTest::newRow("self closing") << "<BR/><HR />" << true << "<br/><hr />";
    QTest::newRow("no tags") << "10-12-2026" << true << "10-12-2026";
    // A "<" that starts no tag is text, in script and style content above all.
    QTest::newRow("script content") << "<SCRIPT>if (a<B) x();</SCRIPT>" << true << "<script>if (a<B) x();</script>";
    // The "<A" runs straight into "</SCRIPT>". It must stay as typed without swallowing the
    // closing tag, which is still converted.
    QTest::newRow("script with attributes") << "<SCRIPT TYPE=\"text/javascript\">a<b && B<A</SCRIPT><P>" << true
                                            << "<script type=\"text/javascript\">a<b && B<A</script><p>";
    QTest::newRow("style content") << "<STYLE>P<B {}</STYLE><BR>" << true << "<style>P<B {}</style><br>";
    QTest::newRow("less-than before a name") << "<P>a<B) b</P>" << true << "<p>a<B) b</p>";
    // A second "<" arrives before any ">", which turns "<B y " into text; conversion resumes at
    // "<I>".
    QTest::newRow("unclosed tag, real tags after") << "<P>x <B y <I>z</I>" << true << "<p>x <B y <i>z</i>";
}

void TestInsertRoutines::convertTagCase()
{
    QFETCH(QString, text);
    QFETCH(bool, lower);
    QFETCH(QString, expected);
    QCOMPARE(InsertText::ConvertTagCase(text, lower), expected);
}

// Offsets count from 0, and a caret of n stands before character n. In the first sample "<" is at
// 3 and ">" at 15, so carets 4 to 15 are inside the tag and 16 is already outside.
void TestInsertRoutines::findTagAtCaret_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("start"); // -1: nothing selected
    QTest::addColumn<int>("length");
    const QString t = "ab <font size=2> cd";
    QTest::newRow("right after <") << t << 4 << 3 << 13;
    QTest::newRow("inside") << t << 9 << 3 << 13;
    QTest::newRow("right before >") << t << 15 << 3 << 13;
    QTest::newRow("right after >") << t << 16 << -1 << 0;
    QTest::newRow("outside") << t << 2 << -1 << 0;
    QTest::newRow("start of text") << t << 0 << -1 << 0;
    // The search back has a limit: here the "<" lies 202 characters before the caret and is not
    // found. The next row, at 201, is the last distance that works.
    QTest::newRow("far <") << "<" + QString(201, 'x') + ">" << 202 << -1 << 0;
    QTest::newRow("< at 201") << "<" + QString(200, 'x') + ">" << 201 << 0 << 202;
    // The search forward is limited too: the ">" is 250 characters ahead of the caret.
    QTest::newRow("far >") << "<" + QString(250, 'x') + ">" << 1 << -1 << 0;
    QTest::newRow("no >") << "<abc" << 2 << -1 << 0;

    // A ">" inside a quoted value belongs to the tag, wherever the caret stands.
    const QString a = "<p><a title=\"1 > 0\" href=\"x.html\">go";
    const int aLength = 31; // <a title="1 > 0" href="x.html">
    QTest::newRow("quoted >: caret in the name") << a << 5 << 3 << aLength;
    // The quoted ">" is at 15 and the tag's own at 33. Carets at 14 and 16, on either side of the
    // quoted one, must give the same tag.
    QTest::newRow("quoted >: caret before it") << a << 14 << 3 << aLength;
    QTest::newRow("quoted >: caret after it") << a << 16 << 3 << aLength;
    QTest::newRow("quoted >: caret in a later value") << a << 30 << 3 << aLength;
    QTest::newRow("quoted >: right before the last >") << a << 33 << 3 << aLength;
    QTest::newRow("quoted >: right after the last >") << a << 34 << -1 << 0;
    QTest::newRow("quoted >: in the text after") << a << 35 << -1 << 0;
    QTest::newRow("single-quoted >") << "x <p title='a>b' id=y> z" << 15 << 2 << 20;
    // The nearest "<" before the caret is at 12, but it sits in the quoted value, so the outer tag
    // from 0 wins.
    QTest::newRow("tag inside a quoted value") << "<a title=\"x <b> y\">" << 14 << 0 << 19;
    QTest::newRow("after a tag inside a quoted value") << "<a title=\"x <b> y\">" << 17 << 0 << 19;
    QTest::newRow("unquoted value ends at >") << "<a href=x>y>z" << 11 << -1 << 0;
    // The apostrophe is in the middle of an unquoted value and opens no quotation; otherwise the
    // closing ">" would be taken as quoted.
    QTest::newRow("apostrophe in an unquoted value") << "<img alt=don't src=x>" << 15 << 0 << 21;
    QTest::newRow("stray < of text before a tag") << "if a < b then <i>x" << 16 << 14 << 3;
    // With no better candidate, a "<" followed by a space is still accepted as the start: 2 up to
    // the ">" at 12 gives length 11.
    QTest::newRow("stray < of text alone") << "1 < 2 and 3 > 2" << 4 << 2 << 11;
    // A quote that never closes within reach: the first ">" ends the tag, and
    // the rest of the page stays out of it.
    const QString open = "<a title=\"oops>go</a> " + QString(300, 'x') + "\">";
    QTest::newRow("unclosed quote: caret in the tag") << open << 5 << 0 << 15;
    QTest::newRow("unclosed quote: caret after its >") << open << 17 << -1 << 0;
    QTest::newRow("unclosed quote: > between") << "<a title=\"oops>go" << 17 << -1 << 0;
    // The quote does close, but 300 characters on, so it is treated as unclosed and the ">" at 11
    // ends the tag, giving length 12.
    QTest::newRow("quote closing far away") << "<a title=\"a>" + QString(300, 'x') + "\">" << 4 << 0 << 12;
}

void TestInsertRoutines::findTagAtCaret()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, start);
    QFETCH(int, length);
    const auto tag = FindTagAtCaret(text, caret);
    // A negative start means no tag is expected, and the length column is not looked at.
    if (start < 0) {
        QVERIFY(!tag);
        return;
    }
    // QVERIFY leaves the function on failure, so the result is not dereferenced when it is empty.
    QVERIFY(tag);
    QCOMPARE(int(tag->first), start);
    QCOMPARE(int(tag->second), length);
}

// Rows give the editor's text and selection before the call, and its text and caret after it. A
// tagCase of "1" gives lower case and "2" upper case; the caret is an offset into the resulting
// text.
void TestInsertRoutines::insertSourceText_data()
{
    QTest::addColumn<QString>("tagCase"); // empty: missing
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caret");
    QTest::newRow("pair, setting missing") << "" << "" << 0 << 0 << "<B></B>" << "<b></b>" << 3;
    QTest::newRow("pair upper") << "2" << "" << 0 << 0 << "<b></b>" << "<B></B>" << 3;
    // The selection goes between the two tags and the caret after it: 2 + 3 for "<b>" + 4 for
    // "word" = 9. With nothing selected, as in the rows above, the caret stops after the first
    // tag, at 3.
    QTest::newRow("wraps the selection") << "1" << "a word b" << 2 << 4 << "<b></b>" << "a <b>word</b> b" << 9;
    // A lone tag has nothing to wrap, so the selected word is lost and the caret follows the tag:
    // 2 + 4 = 6.
    QTest::newRow("single tag replaces") << "1" << "a word b" << 2 << 4 << "<BR>" << "a <br> b" << 6;
    QTest::newRow("single tag keeps text before") << "1" << "" << 0 << 0 << " Text <BR>" << " Text <br>" << 10;
    QTest::newRow("entity as typed") << "2" << "x y" << 1 << 1 << "&nbsp;" << "x&nbsp;y" << 7;
    // With no tag to wrap it in, a selection goes back in front of the text,
    // and the caret goes after the text, where the person types on.
    QTest::newRow("no > puts the word first") << "1" << "a word" << 2 << 4 << "10-12-2026"
                                              << "a word10-12-2026" << 16;
    // The text holds no tag of its own, so the caret goes to its end, 16 + 7 = 23, although it
    // lands inside an existing tag.
    QTest::newRow("a colour: the caret after it") << "1" << "<p style=\"color:\">" << 16 << 0 << "#FF8000"
                                                  << "<p style=\"color:#FF8000\">" << 23;
    // The editor holds each "\n" as "\r\n", so the caret is at 1 + 3 + 2 + 3 = 9.
    QTest::newRow("text on two lines: the caret after it") << "1" << "ab" << 1 << 0 << "one\ntwo"
                                                           << "aone\r\ntwob" << 9;
    QTest::newRow("empty deletes the selection") << "1" << "a word" << 2 << 4 << "" << "a " << 2;
    QTest::newRow("link upper") << "2" << "" << 0 << 0 << "<a href=\"page.html\">Link</a>"
                                << "<A HREF=\"page.html\">Link</A>" << 20;
    QTest::newRow("line breaks count two") << "1" << "" << 0 << 0 << "<UL>\n<LI>\n</UL>"
                                           << "<ul>\r\n<li>\r\n</ul>" << 4;
    // A setting that is not a number falls back to lower case, as a missing one does.
    QTest::newRow("not a number is lower") << "many" << "" << 0 << 0 << "<P></P>" << "<p></p>" << 3;
}

void TestInsertRoutines::insertSourceText()
{
    TestEnv env;
    QFETCH(QString, tagCase);
    QFETCH(QString, before);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, insert);
    QFETCH(QString, after);
    QFETCH(int, caret);
    ScriptedPrompts prompts;
    // An empty column leaves the setting unwritten, which is how the missing case is reached.
    if (!tagCase.isEmpty())
        SaveSetting("Editor", "TagCase", tagCase);
    CodeHighlight editor;
    editor.setLanguage(3);
    editor.setText(before);
    // The selection is set after the text because its offsets refer to that text.
    editor.setSelection(selStart, selLength);
    InsertSourceText(&editor, insert);
    QCOMPARE(editor.Text(), after);
    QCOMPARE(int(editor.SelStart()), caret);
}

// Replacing the selected word and adding the tags around it must count as one step, so a single
// Undo restores the word without tags.
void TestInsertRoutines::oneUndoTakesTheInsertionBack()
{
    TestEnv env;
    CodeHighlight editor;
    editor.setText("one two");
    editor.setSelection(4, 3);
    InsertSourceText(&editor, "<i></i>");
    QCOMPARE(editor.Text(), QString("one <i>two</i>"));
    // No key follows to take a snapshot of the inserted text: Undo alone takes
    // the insertion back, and Redo brings it again.
    editor.Undo();
    QCOMPARE(editor.Text(), QString("one two"));
    editor.Redo();
    QCOMPARE(editor.Text(), QString("one <i>two</i>"));
    // The second Undo shows that Redo left the insertion undoable.
    editor.Undo();
    QCOMPARE(editor.Text(), QString("one two"));
}

void TestInsertRoutines::longTextsHaveNoSizeLimit()
{
    TestEnv env;
    ScriptedPrompts prompts;
    SaveSetting("Editor", "TagCase", "1");
    SaveSetting("Settings", "Bigfile", "False");
    CodeHighlight editor;
    // The filler alone is longer than both LargeFileLimit and 32,767, and it is used twice: as
    // existing text and inside the inserted paragraph.
    const QString filler(40000, 'x');
    editor.setText(filler);
    editor.setSelStart(filler.size());
    // Past 32,767 characters the tags are still converted and the caret still lands after the first tag.
    InsertSourceText(&editor, "<P ALIGN=\"Left\">" + filler + "</P>");
    const QString text = editor.Text();
    QVERIFY(text.endsWith("</p>"));
    QCOMPARE(text.mid(filler.size(), 16), QString("<p align=\"Left\">"));
    // The converted opening tag is 16 characters long, so the caret belongs at 40000 + 16 = 40016,
    // before the second filler.
    QCOMPARE(editor.SelStart(), qsizetype(filler.size() + 16));
}

TARNEL_TEST_MAIN(TestInsertRoutines)
#include "tst_insertroutines.moc"
