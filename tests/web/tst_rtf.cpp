// The RTF to HTML converter on small files in the rich-text box's dialect and on RTF written by pandoc from a real page.
#include "support/needs.h"
#include "support/pagewords.h"
#include "web/rtf.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>

// Feeds RTF text to RtfToHtml() and compares the HTML that comes back. The table-driven tests
// compare it character for character, with convert() and lines() wrapping a short body in
// BoxFile() and mended() passing complete files. Two further tests cover the three kinds of line
// ending and a second conversion after a broken file. The last two have pandoc write RTF from real
// pages, where exact HTML would be too brittle, and so check the visible words and their order
// instead.
class TestRtf : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test does not run a slot ending in _data as a test of its own. It calls it to fill the
    // table for the slot of the same name, which then runs once per row.
    void convert_data();
    void convert();
    void mended_data();
    void mended();
    void lines_data();
    void lines();
    void lfLinesReadAsCrLf();
    void nothingCarriesOverToTheNextFile();
    void pandocPage();
    void pandocPagesKeepEveryWord();
};

namespace {

// A file as the rich-text box writes one: CR LF lines, font and colour tables
// (an empty colour 0, then red, green, blue, yellow, cyan), the body.
QString BoxFile(const QString &body)
{
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                          "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
                          "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green255\\blue0;\\red0\\green0\\blue255;"
                          "\\red255\\green255\\blue0;\\red0\\green255\\blue255;}\r\n"
                          "{\\*\\generator Riched20 5.50.99.2014;}\\viewkind4\\uc1")
           + body + QStringLiteral("\r\n}\r\n");
}

// What a reader of the HTML sees: tags gone, entities read, blanks collapsed.
QString VisibleText(const QString &html)
{
    // Simplifying also trims both ends, so searches in the result need not care how the HTML was
    // broken into lines.
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

} // namespace

void TestRtf::convert_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("html");

    // RTF counts font size in half points: \fs20 is 10 points and becomes size 3, while \fs28
    // further down is 14 points and becomes size 4.
    QTest::newRow("colour and size") << "\\pard\\plain\\f0\\fs20\\cf1 Red text\\par"
                                     << "<font color=\"#FF0000\" size=3>Red text</font>";
    QTest::newRow("size 2 gives no tag") << "\\pard\\fs12 small\\par" << "small";
    QTest::newRow("size clamped to 8") << "\\pard\\fs60 big\\par" << "<font size=8>big</font>";
    QTest::newRow("size at least 1") << "\\pard\\fs3 tiny\\par" << "<font size=1>tiny</font>";
    // The first blank after \b0 ends the control word and is not text. The second one is, and it
    // stays in the output.
    QTest::newRow("bold, two spaces") << "\\pard\\b bold\\b0  plain\\par" << "<b>bold</b> plain";
    // Tags are closed and opened again where the formatting changes, so the bold that covers both
    // A and B comes out as two <b> pairs.
    QTest::newRow("nested codes reopen")
        << "\\pard\\b A\\i B\\i0\\b0 C\\par" << "<b>A</b><b><i>B</i></b>C";
    QTest::newRow("underline") << "\\pard\\ul under\\ulnone  over\\par" << "<u>under</u> over";
    // \pard resets the alignment, so B falls outside the table. The break between the two
    // paragraphs is the <br> after it.
    QTest::newRow("centred paragraph")
        << "\\pard\\qc T\\par\r\n\\pard B\\par"
        << "<table width=100%><tr><td align=\"center\">T</td></tr></table><br>B";
    QTest::newRow("right paragraph")
        << "\\pard\\qr R\\par" << "<table width=100%><tr><td align=\"right\">R</td></tr></table>";
    // Of the three blanks after \par, one ends the control word. The other two become &nbsp; and
    // are expected ahead of the <br>.
    QTest::newRow("spaces at a line start")
        << "\\pard x\\par   \\b y\\par" << "x&nbsp;&nbsp;<br><b>y</b>";
    // These letters come out as named entities, unlike the é in mended_data(), which is expected
    // as the character itself.
    QTest::newRow("Nordic escapes") << "\\pard bl\\'e5b\\'e6r \\'d8l\\par" << "bl&aring;b&aelig;r &Oslash;l";
    QTest::newRow("ampersand") << "\\pard salt & pepper\\par" << "salt &amp; pepper";
    // \cf7 is past the table's end, so the green of \cf2 stays in force, yet the text is still
    // split into two font tags at that point.
    QTest::newRow("colour outside the table keeps the remembered one")
        << "\\pard\\cf2 A\\cf7 B\\par"
        << "<font color=\"#00FF00\">A</font><font color=\"#00FF00\">B</font>";
    // With no earlier colour to fall back on, the tag is written without a colour attribute.
    QTest::newRow("nothing remembered") << "\\pard\\cf7 X\\par" << "<font>X</font>";
    QTest::newRow("colour ends, size stays")
        << "\\pard\\cf3\\fs28 A\\cf0  B\\par" << "<font color=\"#0000FF\" size=4>A</font> B";
    // The line break after the closing brace adds no blank, so the two words join.
    QTest::newRow("group ending a line ends there") << "\\pard{\\b bold}\r\nnext\\par"
                                                   << "<b>bold</b>next";
    QTest::newRow("group closing mid-line") << "\\pard{\\b bold} plain\\par" << "<b>bold</b> plain";
    QTest::newRow("list number text dropped")
        << "\\pard{\\pntxtb\\'b7}item\\par" << "item";
    // The tab at the start of the line leaves nothing behind, whereas a tab between two words
    // gives a blank, as "words for characters" in lines_data() expects.
    QTest::newRow("unknown words ignored") << "\\pard\\li720\\sa200\\tx360\\tab word\\par" << "word";
    QTest::newRow("last paragraph break dropped") << "\\pard a\\par\r\n\\par\r\n" << "a";
}

void TestRtf::convert()
{
    QFETCH(QString, body);
    QFETCH(QString, html);
    QCOMPARE(RtfToHtml(BoxFile(body)), html);
}

void TestRtf::mended_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<QString>("html");

    // A hex escape takes exactly two digits, so the s after e9 is text.
    QTest::newRow("hex escape keeps its letter") << BoxFile("\\pard caf\\'e9s\\par") << QString::fromUtf8("cafés");
    QTest::newRow("upper-case hex") << BoxFile("\\pard \\'C9t\\'E9\\par") << QString::fromUtf8("Été");
    // An escape is not a control word, so the blank behind it is kept as text.
    QTest::newRow("text after an escape keeps its blank")
        << BoxFile("\\pard caf\\'e9 au lait\\par") << QString::fromUtf8("café au lait");
    QTest::newRow("escape right after a word") << BoxFile("\\pard\\b\\'e5 x\\par") << "<b>&aring; x</b>";
    QTest::newRow("unicode escape and its fallback")
        << BoxFile("\\pard na\\u239?ve \\u8212- end\\par") << QString::fromUtf8("naïve — end");
    QTest::newRow("fallback given as an escape")
        << BoxFile("\\pard \\u229\\'e5 x\\uc2\\u8364\\'80\\'80y\\par") << QString::fromUtf8("å x€y");
    QTest::newRow("negative unicode") << BoxFile("\\pard \\u-3913?\\par") << QString(QChar(0xF0B7));
    // Not built with BoxFile(), whose header fixes code page 1252. Under 1251 the same bytes are
    // Cyrillic letters.
    QTest::newRow("code page of the file")
        << QStringLiteral("{\\rtf1\\ansi\\ansicpg1251\\deff0 \\'cf\\'f0\\'e8\\par}") << QString::fromUtf8("При");
    // \* marks a group that a reader may skip if it does not know it. The skip has to cover the
    // nested group too, or the hex digits would show up as text.
    QTest::newRow("generator group") << BoxFile("\\pard {\\*\\shppict{\\pict\\pngblip 89504e47}}text\\par")
                                     << "text";
    QTest::newRow("picture") << BoxFile("\\pard {\\pict\\wmetafile8\\picw10 0100090000}after\\par") << "after";
    QTest::newRow("control symbols") << BoxFile("\\pard back\\\\slash \\{x\\}\\par") << "back\\slash {x}";
    QTest::newRow("less and greater") << BoxFile("\\pard a<b and c>d\\par") << "a&lt;b and c&gt;d";
    QTest::newRow("escaped markup characters") << BoxFile("\\pard \\'3cp\\'3e\\par") << "&lt;p&gt;";
    // The number does not fit in 32 bits. The word then has no effect: the text comes out without
    // a font tag.
    QTest::newRow("colour number too large") << BoxFile("\\pard\\cf99999999999 x\\par") << "x";
    QTest::newRow("size too large") << BoxFile("\\pard\\fs99999999999 x\\par") << "x";
    // A colour word without digits counts as 0, so the parts 0, 128 and 255 give #0080FF.
    QTest::newRow("colour word without digits")
        << QStringLiteral("{\\rtf1{\\colortbl ;\\red\\green128\\blue255;}\\cf1 x}")
        << "<font color=\"#0080FF\">x</font>";
}

void TestRtf::lines_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("html");

    // A line break in the file is no text; the blanks and braces around it are.
    QTest::newRow("blank before a line break") << "\\pard Point \r\nfor the\r\n decimal\r\nmodule\\par"
                                               << "Point for the decimalmodule";
    QTest::newRow("brace at a line's end") << "\\pard{\\ul under}\r\n over\\par" << "<u>under</u> over";
    // Here the line break ends the control word, so the blank that starts the next line is text
    // and is kept.
    QTest::newRow("word ended by a line break") << "\\pard\\b\r\nbold\\b0\r\n plain\\par" << "<b>bold</b> plain";
    // \cell gives a blank and \row a <br>, without which neighbouring cells would run together.
    // The break after the last row is dropped, like the last \par.
    QTest::newRow("cells and rows part their text")
        << "\\trowd\\cellx1000\\cellx2000\r\n\\pard\\intbl 4127\\cell Jack\\cell\\row\r\n\\pard\\intbl 1\\cell 2\\cell\\row"
        << "4127 Jack <br>1 2 ";
    // The group starts with the bold around it and adds italic; its closing brace brings back bold
    // alone.
    QTest::newRow("a group gives back what it changed")
        << "\\pard\\b outer {\\i inner} still\\b0  plain\\par"
        << "<b>outer </b><b><i>inner</i></b><b> still</b> plain";
    QTest::newRow("a group's colour ends with it")
        << "\\pard\\cf1 red {\\cf3 blue} red\\par"
        << "<font color=\"#FF0000\">red </font><font color=\"#0000FF\">blue</font><font color=\"#FF0000\"> red</font>";
    QTest::newRow("words for characters") << "\\pard don\\rquote t \\endash  a\\~b\\tab c\\line d\\par"
                                          << QString::fromUtf8("don’t – a&nbsp;b c<br>d");
    QTest::newRow("pandoc's list item")
        << "{\\pard \\ql \\f0 \\sa0 \\li360 \\fi-360 \\bullet \\tx360\\tab {\\field{\\*\\fldinst{HYPERLINK \"a.html\"}}{\\fldrslt{\\ul\n"
           "modules\n}}}\n |\\par}\n{\\pard next\\par}"
        << QString::fromUtf8("• <u>modules</u> |<br>next");
}

void TestRtf::lines()
{
    QFETCH(QString, body);
    QFETCH(QString, html);
    QCOMPARE(RtfToHtml(BoxFile(body)), html);
}

void TestRtf::mended()
{
    QFETCH(QString, rtf);
    QFETCH(QString, html);
    QCOMPARE(RtfToHtml(rtf), html);
}

void TestRtf::lfLinesReadAsCrLf()
{
    const QString crlf = BoxFile("\\pard\\b Bold\\b0\\par\r\n\\pard\\qc\\i centred\\i0\\par\r\n\\pard\\cf1 red\r\nline\\par");
    QString lf = crlf;
    // BoxFile() puts CR LF in its header and at its end as well, so the replacement reaches the
    // whole file and not just the body.
    lf.replace("\r\n", "\n");
    QString cr = crlf;
    cr.replace("\r\n", "\r");
    const QString expected = RtfToHtml(crlf);
    // Checks the reference itself, since three equally wrong results would still agree with one
    // another. "red" and "line" stand on two lines of the file and must join.
    QVERIFY(VisibleText(expected).contains("redline"));
    QVERIFY(!expected.contains("\\"));
    QCOMPARE(RtfToHtml(lf), expected);
    QCOMPARE(RtfToHtml(cr), expected);
}

void TestRtf::nothingCarriesOverToTheNextFile()
{
    // The first file leaves a colour, a size and a skip behind at its end.
    RtfToHtml(BoxFile("\\pard\\cf1\\fs40 red{\\pntxtb"));
    const QString second = RtfToHtml("{\\rtf1\\ansi\\deff0 \\cf1 plain text\\par}");
    // This file has no colour table, so \cf1 finds nothing. Had the red or the size of the first
    // file survived, it would show up as an attribute here.
    QCOMPARE(second, QString("<font>plain text</font>"));
    QCOMPARE(RtfToHtml("{\\rtf1\\ansi \\b x\\par}"), QString("<b>x</b>"));
}

void TestRtf::pandocPage()
{
    const QString pandoc = QStandardPaths::findExecutable("pandoc");
    const QString page = "/usr/share/doc/python3-doc/html/tutorial/interpreter.html";
    SKIP_WITHOUT_PACKAGE(!pandoc.isEmpty(), "pandoc");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(QFile::exists(page));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString html = dir.filePath("interpreter.html");
    // pandoc works on a copy, so both its input and its output lie in the temporary folder, which
    // is removed when dir goes out of scope.
    QVERIFY(QFile::copy(page, html));
    const QString rtfPath = dir.filePath("interpreter.rtf");
    QProcess run;
    run.start(pandoc, {"-s", "-f", "html", "-t", "rtf", html, "-o", rtfPath});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);
    QFile file(rtfPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Makes sure that this page really tests the LF form of RTF, which the files from BoxFile() do
    // not have.
    QVERIFY(!bytes.contains("\r\n"));
    QVERIFY(bytes.contains("\\u"));

    // Latin-1 turns each byte into one character without loss, and leaves reading the code page to
    // the converter.
    const QString converted = RtfToHtml(QString::fromLatin1(bytes));
    const QString text = VisibleText(converted);
    const QStringList inOrder = {
        QString::fromUtf8("2. Using the Python Interpreter — Python"),
        "2.1. Invoking the Interpreter",
        "The Python interpreter is usually installed as",
        "2.1.1. Argument Passing",
        "2.1.2. Interactive Mode",
        "2.2. The Interpreter and Its Environment",
        "2.2.1. Source Code Encoding",
        "By default, Python source files are treated as encoded in UTF-8.",
    };
    qsizetype at = 0;
    for (const QString &part : inOrder) {
        const qsizetype found = text.indexOf(part, at);
        QVERIFY2(found >= 0, qPrintable("missing in order: " + part));
        // Searching on from the end of the last match is what enforces the order; a heading that
        // turns up too early is not found again.
        at = found + part.size();
    }
    for (const char *name : {"Helvetica", "Courier", "fonttbl", "colortbl", "HYPERLINK", "fldinst", "generator",
                             "\\"})
        QVERIFY2(!text.contains(QLatin1String(name)), name);
    // Looks at the HTML itself, as a control word that had slipped into a tag would be gone from
    // the visible text.
    QVERIFY(!converted.contains(QRegularExpression("\\\\[a-z]+")));
}

void TestRtf::pandocPagesKeepEveryWord()
{
    SKIP_WITHOUT_PACKAGE(PageWords::HavePandoc(), "pandoc");
    SKIP_WITHOUT_PACKAGE(PageWords::HavePython(), "python3");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList pages = PageWords::DocPages(41, 12);
    QList<QStringList> toRtf, toHtml;
    QStringList rtfs, htmls, readings;
    for (const QString &page : pages) {
        rtfs << dir.filePath(QString::number(rtfs.size()) + ".rtf");
        readings << dir.filePath(QString::number(readings.size()) + ".pandoc.html");
        toRtf << QStringList{"-s", "-f", "html", "-t", "rtf", page, "-o", rtfs.last()};
        // The second run reads the RTF file that the first one writes, so RunAll() has to finish
        // with toRtf before it starts on toHtml.
        toHtml << PageWords::PandocHtmlArguments(rtfs.last(), "rtf", readings.last());
    }
    QVERIFY(PageWords::RunAll("pandoc", toRtf));
    // What the RTF says, read by pandoc (written as HTML, so that table
    // cells keep their reading order).
    QVERIFY(PageWords::RunAll("pandoc", toHtml));
    for (const QString &rtfPath : std::as_const(rtfs)) {
        QFile rtf(rtfPath);
        QVERIFY(rtf.open(QIODevice::ReadOnly));
        const QString html = RtfToHtml(QString::fromLatin1(rtf.readAll()));
        htmls << dir.filePath(QString::number(htmls.size()) + ".html");
        // The file object goes out of scope at the end of each pass, which flushes and closes the
        // page before HtmlShownWords() reads it.
        QFile out(htmls.last());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(html.toUtf8());
    }
    // What the HTML shows, read by Python's parser: every word there, in
    // order and whole, so none was lost or glued to its neighbour.
    const std::optional<QList<QStringList>> shown = PageWords::HtmlShownWords(htmls + readings);
    QVERIFY(shown);
    for (qsizetype k = 0; k < pages.size(); ++k) {
        // The converter's pages come first in the list and pandoc's readings after them in the
        // same order: with 3 pages, page 1 is compared at 1 and 4. Measuring against pandoc's
        // reading of the RTF, not the original page, keeps words lost while writing the RTF out of
        // the verdict.
        const QStringList wanted = PageWords::LetterWords(shown->at(k + pages.size()).join(u' '));
        // An empty reading would have no missing words and pass unnoticed, so a minimum is asked
        // for first.
        QVERIFY2(wanted.size() > 50, qPrintable(pages[k]));
        const QStringList have = PageWords::LetterWords(shown->at(k).join(u' '));
        QString context;
        const QString missing = PageWords::FirstMissingInOrder(wanted, have, &context, true);
        QVERIFY2(missing.isEmpty(), qPrintable(pages[k] + ": " + missing + " -- " + context));
    }
}

TARNEL_QTEST_MAIN(TestRtf)
#include "tst_rtf.moc"
