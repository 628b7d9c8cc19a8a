/*
 * Checks how HighlightEngine colours one block of text and how it behaves at its limits. The table
 * rows load a language through KeywordTables, run HighlightBlock and compare the result, written
 * out as text by render, with an expected string. Separate tests cover the empty block, an engine
 * without a language, the size limit with its single notice, colour table entries and the choice
 * between competing region pairs. LargeFileLimit is shared by the tests, so init puts it back
 * before each one.
 */
#include "app/startup.h"
#include "document/highlightengine.h"
#include "document/keywordtables.h"
#include "platform/settingsstore.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QTest>

// Shows a colouring as text: every run as {colour[b][i]:text}.
static QString render(const HighlightResult &r)
{
    QString out;
    // End of the last run written. The runs have to be in order and must not overlap, since the
    // plain text between two of them is cut from here to run.start.
    qsizetype at = 0;
    for (const ColourRun &run : r.runs) {
        out += r.text.mid(at, run.start - at);
        out += QLatin1Char('{') + QString::number(run.colour) + (run.bold ? "b" : "")
            + (run.italic ? "i" : "") + QLatin1Char(':') + r.text.mid(run.start, run.length)
            + QLatin1Char('}');
        at = run.start + run.length;
    }
    return out + r.text.mid(at);
}

class TestColouring : public QObject
{
    Q_OBJECT
private slots:
    // Two tests lower the limit, to 3 and to 10. QTest calls init before each test function and
    // each data row, so the next one starts from 20000 again.
    void init() { LargeFileLimit = 20000; }
    void regions_data();
    void regions();
    void emptyBlockGivesNothing();
    void noLanguageLeavesTextAlone();
    void largeBlockIsLeftPlainAndToldOnce();
    void colourTableEntries_data();
    void colourTableEntries();
    void tieBreaks();
};

void TestColouring::regions_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("expected");

    // HTML: every tag and entity is a region, classed by its beginning.
    QTest::newRow("html tag") << 3 << "<b>x</b>" << "{4:<b>}x{4:</b>}";
    QTest::newRow("html comment") << 3 << "<!-- c --> x" << "{1i:<!-- c -->} x";
    // The first > closes the region, so " b " is plain and the leftover --> gets colour 2, like
    // the delimiters further down.
    QTest::newRow("html comment ends at first >") << 3 << "<!-- a > b -->"
                                                  << "{1i:<!-- a >} b {2:-->}";
    // Neighbours of the same colour and style come out as one run: three tags in a row give one
    // pair of braces, not three.
    QTest::newRow("html table tags") << 3 << "<table><TR><td>a</td></tr>"
                                     << "{2:<table><TR><td>}a{2:</td></tr>}";
    QTest::newRow("html entity") << 3 << "&amp; x" << "{3bi:&amp;} x";
    // An entity needs its semicolon. Without one the ampersand stays plain, whereas an unclosed
    // tag is coloured to the end of the block.
    QTest::newRow("html loose ampersand") << 3 << "a &copy" << "a &copy";
    QTest::newRow("html ampersand blank") << 3 << "& then; x" << "& then; x";
    QTest::newRow("html server script") << 3 << "<?php x ?><% y %>" << "{2b:<?php x ?><% y %>}";
    QTest::newRow("html link") << 3 << "<A HREF=x>l</a>" << "{4b:<A HREF=x>}l{4b:</a>}";
    QTest::newRow("html open tag to end") << 3 << "a <b c" << "a {4:<b c}";
    QTest::newRow("html tag across lines") << 3 << "<p\r\nclass=a>" << "{4:<p\r\nclass=a>}";
    QTest::newRow("html delimiters in text") << 3 << "x (y) = z\r\n\ta"
                                             << "x {2:(}y{2:)} {2:=} z\r\n\ta";
    // The outer braces are render's own notation: {2:{} stands for the single character { in
    // colour 2.
    QTest::newRow("html rtf specials") << 3 << "a\\b{c}" << "a{2:\\}b{2:{}c{2:}}";
    QTest::newRow("html no words") << 3 << "Dim new" << "Dim new";

    // Visual Basic: case-insensitive words written back in the table's spelling.
    QTest::newRow("vb words") << 1 << "dim x as msgbox" << "{1:Dim} x {1:As} {3:MsgBox}";
    QTest::newRow("vb operators") << 1 << "a xor b & c" << "a {2:Xor} b {2:&} c";
    QTest::newRow("vb delimiter operator") << 1 << "x=1" << "x{2:=}1";
    // The string region opens first, so the apostrophe inside it does not start a comment.
    QTest::newRow("vb string holds apostrophe") << 1 << "\"it's\" x" << "{4:\"it's\"} x";
    QTest::newRow("vb comment to line end") << 1 << "x ' note\r\nEnd" << "x {4:' note\r\n}{1:End}";
    // A word is looked up as it stands between delimiters, and the blank is one: "#end" is tried
    // alone and stays plain, then "if" matches by itself. "#if" has no blank and is found whole.
    QTest::newRow("vb #End If never matches") << 1 << "#end if" << "#end {1:If}";
    QTest::newRow("vb #If") << 1 << "#if" << "{1:#If}";
    QTest::newRow("vb open string to end") << 1 << "x \"abc" << "x {4:\"abc}";

    // Java: exact words, three comment forms.
    QTest::newRow("java words") << 2 << "new Int volatile" << "{1:new} Int {1:volatile}";
    QTest::newRow("java block comments") << 2 << "/*a*//*b*/c" << "{4:/*a*//*b*/}c";
    QTest::newRow("java doc comment") << 2 << "/**x*/ y" << "{4:/**x*/} y";
    QTest::newRow("java slash star slash") << 2 << "/*/ z" << "{4:/*/} z";
    QTest::newRow("java line comment") << 2 << "x // c\r\ny" << "x {4:// c\r\n}y";
    QTest::newRow("java operators") << 2 << "a != b" << "a {2:!=} b";
    // Pasted text with LF or CR line breaks: each one ends the comment and the word.
    QTest::newRow("java line comment, LF") << 2 << "x // c\nnew y" << "x {4:// c\n}{1:new} y";
    QTest::newRow("java line comment, CR") << 2 << "// c\rnew" << "{4:// c\r}{1:new}";
    QTest::newRow("java word before LF") << 2 << "new\nnew" << "{1:new}\n{1:new}";
    QTest::newRow("vb comment, LF") << 1 << "x ' note\nend" << "x {4:' note\n}{1:End}";
    QTest::newRow("tidy comment, LF") << 4 << "// x\nwrap: 0" << "{4:// x\n}{1:wrap}{2b:: 0}";

    // Tidy configuration: option names by their parts, values to the line end.
    QTest::newRow("tidy option") << 4 << "indent-spaces: 2" << "{1:indent}{2:-}{1:spaces}{2b:: 2}";
    // The comment pair is listed first and ends with the same line break, so
    // a value region only closes at the end of the block (lines are coloured
    // one by one while typing).
    QTest::newRow("tidy value runs on") << 4 << "wrap: 0\r\ntidy: 1" << "{1:wrap}{2b:: 0\r\ntidy: 1}";
    // The colon lies inside the comment region and therefore opens no value region.
    QTest::newRow("tidy comment") << 4 << "// x: y\r\n" << "{4:// x: y\r\n}";
}

void TestColouring::regions()
{
    QFETCH(int, language);
    QFETCH(QString, block);
    QFETCH(QString, expected);
    TestEnv env;
    HighlightEngine e;
    KeywordTables::Load(e, language);
    e.setLanguage(language);
    const HighlightResult r = e.HighlightBlock(block);
    QVERIFY(r.coloured);
    QCOMPARE(render(r), expected);
    // Words may be respelled in the table's case but never change length; run positions therefore
    // fit the original block too.
    QCOMPARE(r.text.size(), block.size());
}

void TestColouring::emptyBlockGivesNothing()
{
    HighlightEngine e;
    KeywordTables::Load(e, 3);
    e.setLanguage(3);
    const HighlightResult r = e.HighlightBlock(QString());
    QVERIFY(r.text.isEmpty());
    QVERIFY(r.runs.isEmpty());
}

void TestColouring::noLanguageLeavesTextAlone()
{
    TestEnv env;
    ScriptedPrompts prompts;  // any prompt fails the test
    Prompts::install(&prompts);
    HighlightEngine e;
    LargeFileLimit = 3;
    // The text is far over the limit of 3, yet without a language there is nothing to slow down:
    // the block comes back uncoloured and no notice is shown.
    const HighlightResult r = e.HighlightBlock(QStringLiteral("<b>long text</b>"));
    Prompts::install(nullptr);
    QVERIFY(!r.coloured);
    QCOMPARE(r.text, QStringLiteral("<b>long text</b>"));
    QVERIFY(prompts.asked().isEmpty());
}

void TestColouring::largeBlockIsLeftPlainAndToldOnce()
{
    TestEnv env;
    ScriptedPrompts prompts;
    Prompts::install(&prompts);
    HighlightEngine e;
    KeywordTables::Load(e, 3);
    e.setLanguage(3);
    LargeFileLimit = 10;
    // 3 + 3 + 4 = 10 characters, which is still coloured; the next block has 11 and is refused.
    QVERIFY(e.HighlightBlock(QStringLiteral("<b>123</b>")).coloured);  // exactly the limit

    prompts.expectMessage(MsgResult::Ok, QStringLiteral("This is very large! The syntax highlighter is to slow"));
    const HighlightResult big = e.HighlightBlock(QStringLiteral("<b>1234</b>"));
    QVERIFY(!big.coloured);
    QVERIFY(prompts.allAnswered());
    QVERIFY(prompts.messages().first().endsWith(QStringLiteral(") in the system registry.")));
    // "True" is only the default for a missing entry, so reading "False" proves that the notice
    // stored its own switch.
    QCOMPARE(GetSetting("Settings", "Bigfile", "True"), QStringLiteral("False"));

    // Once per person: no second notice.
    QVERIFY(!e.HighlightBlock(QStringLiteral("<b>12345</b>")).coloured);
    QCOMPARE(prompts.asked().size(), 1);
    Prompts::install(nullptr);
}

void TestColouring::colourTableEntries_data()
{
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<QString>("entry");
    QTest::newRow("blue") << 0xFF0000u << "\\red0\\green0\\blue255;";
    QTest::newRow("yellow") << 0x00FFFFu << "\\red255\\green255\\blue0;";
    // Red is in the lowest byte: 0x0C is red 12, 0x0B green 11 and 0x0A blue 10.
    QTest::newRow("mixed") << 0x0A0B0Cu << "\\red12\\green11\\blue10;";
    // With the top bit set the lower bytes are not taken as a colour. Read that way they would
    // give red 5, green 255, blue 0; the entry is white instead.
    QTest::newRow("unknown system colour") << 0x8000FF05u << "\\red255\\green255\\blue255;";
}

void TestColouring::colourTableEntries()
{
    QFETCH(quint32, colour);
    QFETCH(QString, entry);
    QCOMPARE(HighlightEngine::ColorTableEntry(colour), entry);
}

void TestColouring::tieBreaks()
{
    HighlightEngine e;
    // Some language must be set, because HighlightBlock leaves the text alone without one.
    e.setLanguage(9);  // no tables of its own
    // The first pair whose start stands opens the region; a longer start listed later never does.
    e.AddCommentTag(QStringLiteral("["), QStringLiteral("]"));
    e.AddCommentTag(QStringLiteral("[["), QStringLiteral("]]"));
    // "[" opens the region at 0 and the first "]" closes it after "[[a", which leaves the last "]"
    // plain.
    QCOMPARE(render(e.HighlightBlock(QStringLiteral("[[a]]"))), QStringLiteral("{4:[[a]}]"));
    // The result is the number of the pair, not a position: the start stands at 1 and belongs to
    // pair 0. -1 means that no pair starts there.
    QCOMPARE(e.FindRegionStart(QStringLiteral("x[["), 1), 0);
    QCOMPARE(e.FindRegionEnd(QStringLiteral("]]"), 0), 0);
    QCOMPARE(e.FindRegionStart(QStringLiteral("x"), 0), -1);
    // CR LF is returned as one delimiter of two characters, not as a lone CR.
    QCOMPARE(e.FindDelimiter(QStringLiteral("a\r\nb"), 1), QStringLiteral("\r\n"));
    // A lone CR or LF ends a line as CR LF does.
    QCOMPARE(e.FindDelimiter(QStringLiteral("a\rb"), 1), QStringLiteral("\r"));
    QCOMPARE(e.FindDelimiter(QStringLiteral("a\nb"), 1), QStringLiteral("\n"));
}

TARNEL_TEST_MAIN(TestColouring)
#include "tst_colouring.moc"
