// The rich-text box: its RTF reader and writer, loading RTF and text files, and the RTF text it hands on.
#include "platform/rtfbox.h"
#include "platform/rtfreader.h"
#include "platform/rtfwriter.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

class TestRtfBox : public QObject
{
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void readsFormats();
    void writesTheBoxDialect();
    void writtenRtfReadsBack();
    void loadsFiles_data();
    void loadsFiles();
    void rtfTextFollowsEdits();
    void unreadableFileKeepsTheBox();
};

namespace {

// The sample most tests here share: a bold, centred title and a line with red, italic and
// underlined words. Sizes are in half points, so fs28 is 14 points. The colour table opens with an
// empty entry 0, which makes cf1 the red one and cf0 the default.
const char kBoxFile[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
    "{\\*\\generator Riched20 5.50.99.2014;}\\viewkind4\\uc1\\pard\\qc\\b\\f0\\fs28 Title\\b0\\par\r\n"
    "\\pard\\cf1\\fs20 red\\cf0  and \\i italic\\i0  and \\ul under\\ulnone\\par\r\n"
    "}\r\n";

// Joins the paragraphs with a bar, so a missing, extra or empty paragraph shows in the comparison.
QString Paragraphs(const QTextDocument &doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        out << b.text();
    return out.join(u'|');
}

// A cursor reports the format of the character before it, so it is set one past the position asked
// for. The cast is there because a cursor takes a non-const document; nothing is changed through
// it.
QTextCharFormat FormatAt(const QTextDocument &doc, int position)
{
    QTextCursor c(const_cast<QTextDocument *>(&doc));
    c.setPosition(position + 1);
    return c.charFormat();
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

void TestRtfBox::reads_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<QString>("paragraphs");

    QTest::newRow("box file") << QString::fromLatin1(kBoxFile) << "Title|red and italic and under";
    QTest::newRow("escapes") << "{\\rtf1\\ansi caf\\'e9 na\\u239?ve \\{x\\} a\\\\b\\par}"
                             << QString::fromUtf8("café naïve {x} a\\b");
    // The bytes cf, f0 and e8 are Cyrillic letters only in code page 1251, so this fails if the
    // reader ignores ansicpg.
    QTest::newRow("code page") << "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}" << QString::fromUtf8("При");
    // A raw line break in RTF source is no text, not even a space, so text and more run together;
    // only \par ends a paragraph.
    QTest::newRow("LF lines") << "{\\rtf1\n{\\pard \\b Head\\par}\n{\\pard text\nmore\\par}\n}" << "Head|textmore";
    // Each cell ends a paragraph, and the end of the row adds no empty one.
    QTest::newRow("table flattened")
        << "{\\rtf1 \\trowd\\cellx1000\\cellx2000 \\intbl A\\cell B\\cell\\row after\\par}" << "A|B|after";
    // Of a field only the result is shown, not its instruction. An unknown control word is
    // dropped, but the text after it stays.
    QTest::newRow("skipped groups")
        << "{\\rtf1{\\info{\\author Someone}}{\\*\\shppict{\\pict\\pngblip 8950}}{\\pict 0102}"
           "{\\field{\\*\\fldinst{HYPERLINK \"x\"}}{\\fldrslt link}} \\unknownword shown}"
        << "link shown";
    // The three bytes after the space are data: both braces and the backslash. The b that follows
    // is therefore plain text, not the start of a bold command.
    QTest::newRow("binary data") << "{\\rtf1 a\\bin3 {}\\b}" << "ab";
}

void TestRtfBox::reads()
{
    QFETCH(QString, rtf);
    QFETCH(QString, paragraphs);
    QTextDocument doc;
    ReadRtfInto(rtf, &doc);
    QCOMPARE(Paragraphs(doc), paragraphs);
}

void TestRtfBox::readsFormats()
{
    QTextDocument doc;
    ReadRtfInto(QString::fromLatin1(kBoxFile), &doc);
    QCOMPARE(int(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignHCenter));
    // The \pard before the second paragraph resets the centring of the title.
    QCOMPARE(int(doc.begin().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignLeft));
    QCOMPARE(FormatAt(doc, 0).fontWeight(), int(QFont::Bold));
    QCOMPARE(FormatAt(doc, 0).fontPointSize(), 14.0);
    // The offsets below count within the second paragraph, red and italic and under: 4 is the a of
    // the first and, 8 the i of italic, 23 the last letter of under.
    const int second = doc.begin().next().position();
    QCOMPARE(FormatAt(doc, second).foreground().color(), QColor(255, 0, 0));
    QCOMPARE(FormatAt(doc, second).fontWeight(), int(QFont::Normal));
    QVERIFY(FormatAt(doc, second + 8).fontItalic());
    QVERIFY(FormatAt(doc, second + 23).fontUnderline());
    QVERIFY(!FormatAt(doc, second + 4).fontItalic());
}

void TestRtfBox::writesTheBoxDialect()
{
    QTextDocument doc;
    doc.setPlainText(QString::fromUtf8("a{b}\\c é €\u0416\nsecond"));
    const QString rtf = WriteRtf(&doc);
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    QVERIFY(rtf.contains("{\\fonttbl{\\f0"));
    QVERIFY(rtf.contains("\r\n{\\colortbl ;}\r\n\\viewkind4\\uc1\\pard"));
    // é is byte e9 and the euro sign byte 80 in code page 1252; the Cyrillic letter has no place
    // there and is written as its decimal code, 1046, with a question mark to fall back on.
    QVERIFY(rtf.contains("a\\{b\\}\\\\c \\'e9 \\'80\\u1046?\\par\r\n"));
    QCOMPARE(rtf.count("\\par\r\n"), 2);
    // Looks for a line feed without a carriage return before it: line ends must be CR LF
    // throughout.
    QVERIFY(!rtf.contains(QRegularExpression("[^\r]\n")));
    QVERIFY(rtf.endsWith("}\r\n"));
}

void TestRtfBox::writtenRtfReadsBack()
{
    QTextDocument original;
    ReadRtfInto(QString::fromLatin1(kBoxFile), &original);
    QTextDocument again;
    ReadRtfInto(WriteRtf(&original), &again);
    QCOMPARE(Paragraphs(again), Paragraphs(original));
    // One place for each format: 0 is in the title, and the others, less 6, are offsets into the
    // second paragraph: 1 in red, 9 in italic, 21 in under.
    for (const int at : {0, 7, 15, 27}) {
        const int pos = at < 6 ? at : original.begin().next().position() + (at - 6);
        QCOMPARE(FormatAt(again, pos).fontWeight(), FormatAt(original, pos).fontWeight());
        QCOMPARE(FormatAt(again, pos).fontItalic(), FormatAt(original, pos).fontItalic());
        QCOMPARE(FormatAt(again, pos).fontUnderline(), FormatAt(original, pos).fontUnderline());
        QCOMPARE(FormatAt(again, pos).foreground().color(), FormatAt(original, pos).foreground().color());
    }
    QCOMPARE(int(again.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignHCenter));
}

void TestRtfBox::loadsFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("rtf");

    QTest::newRow("rtf") << QByteArray(kBoxFile) << "Title\nred and italic and under" << true;
    // RTF code further on in a file does not make it RTF: it is shown as typed, and CR LF becomes
    // a single line break.
    QTest::newRow("utf-8 text") << QByteArray("caf\xc3\xa9 {\\rtf}\r\nline") << QString::fromUtf8("café {\\rtf}\nline")
                                << false;
    // The byte e9 followed by a space is not valid UTF-8, so the file is read as Windows-1252,
    // where 80 is the euro sign.
    QTest::newRow("windows-1252 text") << QByteArray("caf\xe9 \x80") << QString::fromUtf8("café €") << false;
}

void TestRtfBox::loadsFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(bool, rtf);
    QTemporaryDir dir;
    const QString path = dir.filePath("file");
    WriteBytes(path, bytes);
    RtfBox box;
    QString error;
    QVERIFY(box.LoadFile(path, &error));
    QCOMPARE(box.toPlainText(), shown);
    if (rtf) {
        // RTF that was loaded comes back character for character, not written anew; for a text
        // file the box has to make the RTF itself.
        QCOMPARE(box.TextRTF(), QString::fromLatin1(bytes));
    } else {
        QVERIFY(box.TextRTF().startsWith("{\\rtf1"));
        QTextDocument back;
        ReadRtfInto(box.TextRTF(), &back);
        QCOMPARE(back.toPlainText(), shown);
    }
}

void TestRtfBox::rtfTextFollowsEdits()
{
    RtfBox box;
    box.setTextRTF(QString::fromLatin1(kBoxFile));
    QCOMPARE(box.TextRTF(), QString::fromLatin1(kBoxFile));
    box.setReadOnly(false);
    box.moveCursor(QTextCursor::End);
    box.insertPlainText("added");
    // Once edited, the box must stop handing back the text it was given and write its RTF from the
    // document.
    QVERIFY(box.TextRTF() != QString::fromLatin1(kBoxFile));
    QVERIFY(box.TextRTF().contains("added\\par\r\n}"));
    QVERIFY(box.TextRTF().contains("\\viewkind4\\uc1\\pard"));
}

void TestRtfBox::unreadableFileKeepsTheBox()
{
    RtfBox box;
    box.setPlainText("kept");
    QString error;
    // The box is filled first, so a load that clears it before the file is opened would be caught.
    QVERIFY(!box.LoadFile("/nonexistent/folder/file.rtf", &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(box.toPlainText(), QString("kept"));
}

QTEST_MAIN(TestRtfBox)
#include "tst_rtfbox.moc"
