// The HTML-to-RTF converter: what each kind of markup becomes, the font and colour tables, and the object that holds a conversion.
#include "platform/windows1252.h"
#include "support/testenv.h"
#include "web/htmlrtfconverter.h"
#include "web/htmltortfocx.h"

#include <QTest>

namespace {

// The last words of the document's frame. Body cuts here, so a change to the frame's end has to be
// made here too.
const QString kHeadEnd = QStringLiteral("\\pard\\plain\\tx0");

// The document's text after the tables, without the closing brace.
QString Body(const QString &rtf)
{
    const qsizetype at = rtf.indexOf(kHeadEnd);
    // Returns the whole output inside a message rather than an empty string, so that a failed
    // comparison shows what the converter really gave.
    if (at < 0 || !rtf.endsWith(u'}'))
        return QStringLiteral("<not an RTF document: %1>").arg(rtf);
    return rtf.mid(at + kHeadEnd.size()).chopped(1);
}

// Cuts from the table's opening up to the line break after it, so the result includes the table's
// closing brace.
QString FontTable(const QString &rtf)
{
    const qsizetype at = rtf.indexOf(QLatin1String("{\\fonttbl"));
    return rtf.mid(at, rtf.indexOf(QLatin1String("\r\n"), at) - at);
}

QString ColourTable(const QString &rtf)
{
    const qsizetype at = rtf.indexOf(QLatin1String("{\\colortbl"));
    return rtf.mid(at, rtf.indexOf(QLatin1String("\r\n"), at) - at);
}

// Entry 0 is the empty one before the first semicolon, followed by black, red, green and blue as 1
// to 4. The first colour a page brings is therefore \cf5, and links use \cf4. The closing brace is
// left off so that tests can append entries.
const QString kPresetColours = QStringLiteral("{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;"
                                              "\\red0\\green255\\blue0;\\red0\\green0\\blue255;");
// The two fixed faces are 0 and 1, so a page's first own face becomes \f2. Open at the end like
// the colours.
const QString kPresetFonts = QStringLiteral("{\\fonttbl{\\f0\\fnil\\fcharset0 Times New Roman;}"
                                            "{\\f1\\fnil\\fcharset0 MS Sans Serif;}");

// Builds the row definition expected for a table. The border width goes to the row's outer edges,
// even when it is 0, while cell edges keep a fixed 15. Each \cellx is a right edge measured from
// the left, so cell 3 ends at 3 * 2952 = 8856.
QString Row(int border, int cells)
{
    const QString edge = QStringLiteral("\\brdrs\\brdrw%1 ").arg(border);
    QString row = "\\trowd\\trgaph108\\trleft-108\\trbrdrt" + edge + "\\trbrdrl" + edge + "\\trbrdrb" + edge
                  + "\\trbrdrr" + edge;
    for (int k = 1; k <= cells; ++k)
        row += QStringLiteral("\\clbrdrt\\brdrw15\\brdrs\\clbrdrl\\brdrw15\\brdrs\\clbrdrb\\brdrw15\\brdrs"
                              "\\clbrdrr\\brdrw15\\brdrs\\cellx%1")
                   .arg(2952 * k);
    return row + "\\pard";
}

} // namespace

// Most checks convert a snippet and compare the part Body cuts out; the tables and the frame have
// tests of their own, so a change there does not upset every markup row. The helper functions for
// sizes, hex pairs, counting and lookup are also called directly, and the last test covers the
// object that keeps the HTML and its RTF.
class TestHtmlRtfConverter : public QObject
{
    Q_OBJECT
private slots:
    void body_data();
    void body();
    void tables();
    void fontAndColourTables();
    void documentFrame();
    void sizes_data();
    void sizes();
    void holder();
};

// Each row pairs a snippet with the body expected from it. The size is written again before every
// run of text, which is why \fs24 recurs after each tag.
void TestHtmlRtfConverter::body_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("body");

    const QString par = "\r\n\\par ";
    QTest::newRow("bold") << "<B>bold</B>" << "\\b1\\fs24 bold\\b0";
    QTest::newRow("bold lower case") << "<b>bold</b>" << "\\b1\\fs24 bold\\b0";
    QTest::newRow("italic, underline") << "<i>a</i><u>b</u>" << "\\i1\\fs24 a\\i0\\ul1\\fs24 b\\ul0";
    QTest::newRow("strong") << "<STRONG>x</STRONG>" << "\\b1\\fs24 x\\b0";
    QTest::newRow("em") << "<EM>x</EM>" << "\\i1\\fs24 x\\i0";
    QTest::newRow("strong and em in lower case") << "<strong>x</strong> <em>y</em>"
                                                 << "\\b1\\fs24 x\\b0\\fs24  \\i1\\fs24 y\\i0";
    // The inner end tag writes nothing: \b0 comes when the outermost bold ends, so c is still
    // bold.
    QTest::newRow("nested bold stays bold") << "<b>a<strong>b</strong>c</b>" << "\\b1\\fs24 a\\fs24 b\\fs24 c\\b0";
    // The end tag resets face and colour but not size, so the text after it keeps \fs27. Pure red
    // becomes entry 5 although the preset table has the same red as entry 2.
    QTest::newRow("font face size colour")
        << "<FONT FACE=\"Arial\" SIZE=\"4\" COLOR=\"#FF0000\">red</FONT>after<P>"
        << "\\f2\\cf5\\fs27 red\\plain\\cf1\\fs27 after" + par;
    QTest::newRow("first face after a font end")
        << "<FONT FACE=\"Arial\">a</FONT><FONT SIZE=2>b</FONT>c<P>"
        << "\\f2\\fs24 a\\plain\\cf1\\fs20 b\\plain\\cf1\\f2\\fs20 c" + par;
    // \plain clears all character formatting, so \b1 has to be written again while the bold tag is
    // still open.
    QTest::newRow("font end keeps bold") << "<b><font color=red>a</font>b</b>"
                                         << "\\b1\\cf5\\fs24 a\\plain\\b1\\cf1\\f0\\fs24 b\\b0";
    QTest::newRow("link text without its address") << "<A HREF=\"Page.htm\">Home</A>" << "\\ul1\\cf4\\fs24 Home\\ul0\\cf0";
    QTest::newRow("bare link") << "<a href=Page.htm title=\"x\">Home</a> next"
                               << "\\ul1\\cf4\\fs24 Home\\ul0\\cf0\\fs24  next";
    // Without an address there is no underline and no link colour.
    QTest::newRow("anchor without address") << "<a name=x>here</a>" << "\\fs24 here";
    QTest::newRow("body background") << "<BODY BGCOLOR=\"#FFFFFF\">x<P>" << "\\highlight5\\fs24 x" + par;
    QTest::newRow("style background") << "<span style=\"background-color: #FFFF00\">x</span>"
                                      << "\\highlight5\\fs24 x";
    // The first P writes no break, as nothing stands before it. BR and P both end up as \par.
    QTest::newRow("line and paragraph breaks") << "<P>a<BR>b</P>c<P>" << "\\fs24 a" + par + "\\fs24 b" + par
                                                                            + "\\fs24 c" + par;
    // The end of the heading and the start of the next block together give one break, not two.
    QTest::newRow("blocks part their text") << "<h1>Title<a class=x href=#t>\u00b6</a></h1><div>one</div>two"
                                            << "\\fs24 Title\\ul1\\cf4\\fs24 \u00b6\\ul0\\cf0" + par + "\\fs24 one" + par
                                                   + "\\fs24 two";
    QTest::newRow("escaped text") << "<P>{a}\\b<P>" << "\\fs24 \\{a\\}\\\\b" + par;
    QTest::newRow("nbsp") << "<P>a&nbsp;b" << "\\fs24 a\\~b";
    // A reference is read by name, decimal or hexadecimal number, and copy even without its
    // semicolon; an unknown name stays as typed.
    QTest::newRow("references read") << "<p>a &amp; b &gt;&gt;&gt; &#39;c&#39; &#187; &#x2014; &copy &euro;5 &bogus;"
                                     << QString::fromUtf8("\\fs24 a & b >>> 'c' \u00bb \u2014 \u00a9 \u20ac5 &bogus;");
    // One blank survives between words even across a tag: it stays with the earlier run, so the
    // blanks after the bold text's own are dropped.
    QTest::newRow("white space collapsed") << "<p>\r\n  one\r\n\ttwo  <b> three </b>  four\r\n</p>"
                                           << "\\fs24 one two \\b1\\fs24 three \\b0\\fs24 four " + par;
    QTest::newRow("preformatted text kept")
        << "<pre>a  b\r\n\tc &lt;d&gt;</pre>after" << "\\fs24 a  b\\line \\tab c <d>" + par + "\\fs24 after";
    // The tag inside the script's string must not switch bold on, and neither PHP nor percent
    // blocks may leave text behind.
    QTest::newRow("head, scripts, styles and comments are no text")
        << "<html><head><title>T</title><style>p { x: y }</style><link href=\"a.css\">"
           "<script>var a = '<b>';</script></head>\r\n<body><!-- note --><p>text<script>x()</script>"
           "<style>q{}</style></p><?php echo 1 ?><% x %></body></html>"
        << "\\fs24 text" + par;
    // The head is never closed here; the first tag that belongs in a body ends it.
    QTest::newRow("head ended by the body's content") << "<head><title>T</title><p>text<br/>more"
                                                     << "\\fs24 text" + par + "\\fs24 more";
    QTest::newRow("head ended by text") << "<head><meta charset=utf-8>\r\nWords" << "\\fs24 Words";
    // An open item ends where the next begins. The numbering takes up the list's start value,
    // giving 3 and 4.
    QTest::newRow("lists") << "<ul><li>a<li>b</ul><ol start=3><li>c</li><li>d</li></ol>"
                           << "\\fs24 \\bullet\\tab \\fs24 a" + par + "\\fs24 \\bullet\\tab \\fs24 b" + par
                                  + "\\fs24 3.\\tab \\fs24 c" + par + "\\fs24 4.\\tab \\fs24 d" + par;
    QTest::newRow("picture's text") << "<p>see <img src=a.png alt=\"the &amp; chart\"> here"
                                    << "\\fs24 see \\fs24 [the & chart]\\fs24  here";
    QTest::newRow("textarea as written") << "<textarea>a  &lt;b&gt;\r\nc</textarea>" << "\\fs24 a  <b>\\line c" + par;
    QTest::newRow("CR LF between words") << "<P>one\r\ntwo<P>" << "\\fs24 one two" + par;
    QTest::newRow("LF between words") << "<P>one\ntwo<P>" << "\\fs24 one two" + par;
    QTest::newRow("text outside the tags") << "before<B>in</B>after" << "\\fs24 before\\b1\\fs24 in\\b0\\fs24 after";
    // Whatever follows an unfinished tag is lost, and the open bold is not closed, since no end
    // tag was read.
    QTest::newRow("unclosed tag ends the page") << "<B>x<I" << "\\b1\\fs24 x";
    QTest::newRow("no tags") << "plain text" << "\\fs24 plain text";
    // The quoted character does not end the tag, otherwise b" and the rest of the tag would show
    // up as text.
    QTest::newRow("quoted greater-than in a tag") << "<a title=\"a>b\" href=\"x\">l</a>"
                                                  << "\\ul1\\cf4\\fs24 l\\ul0\\cf0";
    QTest::newRow("unknown tags dropped") << "<blink>Title</blink>" << "\\fs24 Title";
    QTest::newRow("non-ASCII kept") << "<P>caf\u00e9<P>" << "\\fs24 caf\u00e9" + par;
}

void TestHtmlRtfConverter::body()
{
    QFETCH(QString, html);
    QFETCH(QString, body);
    QCOMPARE(Body(HtmlToRtf(html)), body);
}

void TestHtmlRtfConverter::tables()
{
    // A row definition before every row, each with its own cells.
    QCOMPARE(Body(HtmlToRtf("<TABLE BORDER=1><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD><TD>d</TD></TR></TABLE>")),
             "\\plain" + Row(1, 2) + "\\intbl\\fs24 a\\cell \\fs24 b\\cell \\row" + Row(1, 2)
                 + "\\intbl\\fs24 c\\cell \\fs24 d\\cell \\row\\pard");
    // Lower case, attributes, header cells, and cells left open.
    QCOMPARE(Body(HtmlToRtf("<table border=\"1\" width=\"50%\"><tr class=x><th align=left>a<th>b</tr>\r\n"
                            "<tr><td>c</td></tr></table>after")),
             "\\plain" + Row(1, 2) + "\\intbl\\fs24 a\\cell \\fs24 b\\cell \\row" + Row(1, 1)
                 + "\\intbl\\fs24 c\\cell \\row\\pard\\fs24 after");

    // Twelve cells put the last edge at 12 * 2952 = 35424, and a table without a border still gets
    // its row definition, with width 0.
    QString twelve = "<table><tr>";
    for (int i = 0; i < 12; ++i)
        twelve += "<td>x</td>";
    twelve += "</tr></table>";
    QVERIFY(Body(HtmlToRtf(twelve)).startsWith("\\plain" + Row(0, 12) + "\\intbl"));
    QVERIFY(HtmlToRtf(twelve).contains("\\cellx35424\\pard"));

    // No rows: the text stays. A border that is no number is none.
    QCOMPARE(Body(HtmlToRtf("<TABLE BORDER=2>x</TABLE>")), "\\plain\\fs24 x\\pard");
    // A table in a cell: its cells still part their words.
    QCOMPARE(Body(HtmlToRtf("<table><tr><td><table><tr><td>a</td><td>b</td></tr></table></td></tr></table>")),
             "\\plain" + Row(0, 1) + "\\intbl\\fs24 a\\fs24  \\fs24 b\\fs24  \r\n\\par \\cell \\row\\pard");
    // TableRowToRtf describes a whole table by one row with an average number of cells, whereas
    // the full conversion counts the cells of each row.
    QCOMPARE(TableRowToRtf("<TABLE BORDER=thick><TR><TD>", 0), Row(0, 1));
    QCOMPARE(TableRowToRtf("<TABLE BORDER><TR><TD>", 0), Row(0, 1));
    // Three cells over two rows round to two, halves to even.
    QCOMPARE(TableRowToRtf("<table><tr><td><td><td><tr></table><tr><td>", 0), Row(0, 2));
    // Five cells over two rows are 2.5, which goes to the even 2; ordinary rounding would give 3.
    QCOMPARE(TableRowToRtf("<table><tr><td><td><tr><td><td><td></table>", 0), Row(0, 2));
    // A table never closed runs to the end of the page.
    QCOMPARE(TableRowToRtf("<table><tr><td><td>", 0), Row(0, 2));
    // Only the first table's own tags count.
    QCOMPARE(TableRowToRtf("<table><tr><td></table><table><tr><td><td><td>", 0), Row(0, 1));

    // The name must end at a closing bracket or white space, a line break included: TDX does not
    // count, and neither does a row tag with a slash right after its name.
    QCOMPARE(CountCells("<TD><td align=x><TDX><td\r\n><th>"), 4);
    QCOMPARE(CountRows("<tr><TR><tR/><trx>"), 2);
}

// Arial written in two cases shares entry 2, because names are upper-cased before they are looked
// up. For the same reason Times New Roman does not match its preset and becomes entry 3.
void TestHtmlRtfConverter::fontAndColourTables()
{
    const QString rtf = HtmlToRtf("<FONT FACE=\"Arial\" COLOR=\"#FF0000\">a</FONT><FONT FACE=\"Times New Roman\" "
                                  "COLOR=#FF0000>b</FONT><FONT FACE=arial>c</FONT>");
    // Upper-cased names are new faces; a colour is listed once.
    QCOMPARE(FontTable(rtf), kPresetFonts + "{\\f2\\fnil\\fcharset0 ARIAL;}{\\f3\\fnil\\fcharset0 TIMES NEW ROMAN;}}");
    QCOMPARE(ColourTable(rtf), kPresetColours + "\\red255\\green0\\blue0;}");
    QCOMPARE(Body(rtf), "\\f2\\cf5\\fs24 a\\plain\\cf1\\f3\\cf5\\fs24 b\\plain\\cf1\\f2\\fs24 c\\plain\\cf1");

    // A face name cannot break the table: braces escaped, ";" dropped.
    const QString odd = HtmlToRtf("<FONT FACE=\"A{b};c\\d\">x</FONT>");
    QCOMPARE(FontTable(odd), kPresetFonts + "{\\f2\\fnil\\fcharset0 A\\{B\\}C\\\\D;}}");
    QCOMPARE(Body(odd), "\\f2\\fs24 x\\plain\\cf1");

    // Style colours take the six characters after the colon, a blank counted.
    QCOMPARE(ColourTable(HtmlToRtf("<P STYLE=\"BACKGROUND-COLOR:#FFFF00\">x<P>")),
             kPresetColours + "\\red255\\green255\\blue0;}");
    // The blank shifts the six characters to #0000F, so red "#0" counts as 0, green "00" is 0 and
    // blue "0F" is 15.
    QCOMPARE(ColourTable(HtmlToRtf("<P STYLE=\"BACKGROUND-COLOR: #0000FF\">x<P>")),
             kPresetColours + "\\red0\\green0\\blue15;}");
    QCOMPARE(ColourTable(HtmlToRtf("<BODY BGCOLOR=\"#FFFFFF\">x<P>")), kPresetColours + "\\red255\\green255\\blue255;}");
    // A colour name is read as hex digits as well: "re" is no number and gives 0, "d" gives 13,
    // and nothing is left for blue.
    QCOMPARE(ColourTable(HtmlToRtf("<TD BACK=red>x<P>")), kPresetColours + "\\red0\\green13\\blue0;}");

    QCOMPARE(RedFromHex("A0B1C2"), 0xA0);
    QCOMPARE(GreenFromHex("A0B1C2"), 0xB1);
    QCOMPARE(BlueFromHex("A0B1C2"), 0xC2);
    // A pair that is missing counts as 0, like one that is no hex number.
    QCOMPARE(BlueFromHex("A0B1"), 0);
    QCOMPARE(RedFromHex("ZZ"), 0);
    QCOMPARE(FindInArray({"a", "b", "b"}, "b"), 1);
    // A miss gives 0, the same answer as a hit on the first entry, so 0 alone does not prove that
    // the value is there.
    QCOMPARE(FindInArray({"a", "b"}, "c"), 0);
    QCOMPARE(FindInArray({}, "c"), 0);
}

// Compares the complete output, including the parts Body throws away: header, both tables, the
// frame's last words and the closing brace.
void TestHtmlRtfConverter::documentFrame()
{
    QCOMPARE(HtmlToRtf("<B>x</B>"),
             "{\\rtf1\\ansi\\deff0" + kPresetFonts + "}\r\n" + kPresetColours + "}\r\n\\pard\\plain\\tx0\\b1\\fs24 x\\b0}");
}

// Sizes 1 to 7 are looked up; other values are read as points and doubled, so 12 gives 24. The
// signed +1 is not size 1, which is 15, but the number 1 doubled. Results stay between 0 and
// 32767.
void TestHtmlRtfConverter::sizes_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("halfPoints");
    QTest::newRow("1") << "1" << 15;
    QTest::newRow("3") << "3" << 24;
    QTest::newRow("4") << "4" << 27;
    QTest::newRow("7") << "7" << 72;
    QTest::newRow("relative") << "+1" << 2;
    QTest::newRow("points") << "12" << 24;
    QTest::newRow("decimal") << "2.5" << 5;
    QTest::newRow("one decimal") << "10.26" << 21;
    QTest::newRow("unit") << "12px" << 24;
    QTest::newRow("no number") << "big" << 0;
    QTest::newRow("negative clamped") << "-3" << 0;
    QTest::newRow("huge clamped") << "99999999" << 32767;
}

// Tests the function alone and then through an unquoted attribute. The tag is left open so that no
// reset follows the text.
void TestHtmlRtfConverter::sizes()
{
    QFETCH(QString, size);
    QFETCH(int, halfPoints);
    QCOMPARE(HtmlSizeToHalfPoints(size), halfPoints);
    QCOMPARE(Body(HtmlToRtf("<FONT SIZE=" + size + ">x")), QStringLiteral("\\fs%1 x").arg(halfPoints));
}

// With no HTML the holder returns an empty string, not an RTF frame without content, and setting
// empty HTML drops the earlier result as well.
void TestHtmlRtfConverter::holder()
{
    HTMLTORTFOCX h2Rtf;
    QCOMPARE(h2Rtf.HTML2RTF(), QString());
    QCOMPARE(h2Rtf.RTF(), QString());
    h2Rtf.setHTML("<B>x</B>");
    QCOMPARE(h2Rtf.HTML2RTF(), HtmlToRtf("<B>x</B>"));
    QCOMPARE(h2Rtf.RTF(), HtmlToRtf("<B>x</B>"));
    h2Rtf.setHTML(QString());
    QCOMPARE(h2Rtf.HTML2RTF(), QString());
    QCOMPARE(h2Rtf.RTF(), QString());

    // The file is read as Windows-1252; a missing file leaves HTML as it was.
    TestEnv env;
    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so this byte
    // tells the two encodings apart.
    const QString path = env.writeFile("page.html", QByteArray("<P>caf\xe9 \x80<P>"));
    h2Rtf.setHTMLFileName(path);
    QCOMPARE(h2Rtf.HTMLFileName(), path);
    QCOMPARE(h2Rtf.HTML(), QString("<P>caf\u00e9 \u20ac<P>"));
    h2Rtf.setHTMLFileName(env.scratch() + "/missing.html");
    QCOMPARE(h2Rtf.HTML(), QString("<P>caf\u00e9 \u20ac<P>"));
    QCOMPARE(ReadFileText(env.scratch() + "/missing.html"), QString());
}

QTEST_MAIN(TestHtmlRtfConverter)
#include "tst_htmlrtfconverter.moc"
