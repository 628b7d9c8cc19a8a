// The editor on pages in UTF-16 and in the charset a web page came in: read as text, edited, and written back in their own encoding.
#include "app/startup.h"
#include "document/codehighlight.h"
#include "platform/prompts.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

// Loads pages into a CodeHighlight, from a file whose encoding the editor must find or from bytes
// handed over with their format, then saves and compares the result byte for byte. Each test
// checks the text or its notice first and the saved bytes after, so a wrong reading cannot hide
// behind a save that merely reverses it. Two of the tests go on to edit the page and save again,
// which shows that new characters take the page's encoding too.
class TestEditorEncodings : public QObject
{
    Q_OBJECT
private slots:
    // QTest runs this before each test and each data row, so they all start from the same limit.
    void init() { LargeFileLimit = 20000; }
    void utf16FileIsEditedAsText_data();
    void utf16FileIsEditedAsText();
    void largeUtf16FileGoesInPieceByPiece();
    void nulBytesGiveANotice();
    void bytesInAGivenFormat_data();
    void bytesInAGivenFormat();
};

namespace {

// Goes by UTF-16 code unit, so a character outside the BMP comes out as its two surrogates in
// order, each with its own bytes swapped or not: U+1F600 is 3D D8 00 DE in little-endian and D8 3D
// DE 00 in big-endian.
QByteArray utf16(const QString &text, bool little)
{
    QByteArray out(little ? "\xFF\xFE" : "\xFE\xFF");
    for (QChar c : text) {
        const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
        // The empty QByteArray makes each + append a byte; lo + hi alone would add two numbers.
        out += little ? QByteArray{} + lo + hi : QByteArray{} + hi + lo;
    }
    return out;
}

} // namespace

void TestEditorEncodings::utf16FileIsEditedAsText_data()
{
    QTest::addColumn<bool>("little");
    QTest::newRow("little-endian") << true;
    QTest::newRow("big-endian") << false;
}

void TestEditorEncodings::utf16FileIsEditedAsText()
{
    QFETCH(bool, little);
    TestEnv env;
    ScriptedPrompts prompts;
    const QString page = QStringLiteral("<html>\r\n<p>caf\u00E9 \u20AC</p>\r\n</html>\r\n");
    const QString path = env.writeFile("page.html", utf16(page, little));
    CodeHighlight ed;
    QSignalSpy notice(&ed, &CodeHighlight::Notice);
    QVERIFY(ed.LoadFile(path));
    QCOMPARE(ed.Text(), page);
    QCOMPARE(ed.format().encoding, little ? TextEncoding::Utf16LE : TextEncoding::Utf16BE);
    QVERIFY(ed.format().byteOrderMark);
    QCOMPARE(notice.count(), 0);

    // Unedited: the same bytes.
    const QString same = env.scratch() + "/same.html";
    QVERIFY(ed.SaveFile(same));
    QCOMPARE(TestEnv::readFile(same), utf16(page, little));

    // Edited: still UTF-16 with its mark, the new characters whole.
    ed.setSelStart(page.indexOf("</p>"));
    ed.setSelText(QStringLiteral(" \u2192 \U0001F600"));
    QVERIFY(ed.SaveFile(path));
    // Built from the page, not from the editor's text. The same index serves both because the
    // editor counts a CR LF as two characters, as the string does.
    const QString edited = QString(page).insert(page.indexOf("</p>"), QStringLiteral(" \u2192 \U0001F600"));
    QCOMPARE(TestEnv::readFile(path), utf16(edited, little));
    QVERIFY(prompts.asked().isEmpty());
}

void TestEditorEncodings::largeUtf16FileGoesInPieceByPiece()
{
    TestEnv env;
    ScriptedPrompts prompts;
    QString page;
    // Two bytes to a code unit, so the loop stops once the file fills at least three load pieces.
    for (int i = 0; page.size() * 2 < CodeHighlight::loadPieceBytes() * 3; ++i)
        page += QStringLiteral("<p>line %1 \u00E9\u20AC\U0001F600</p>\n").arg(i);
    const QByteArray bytes = utf16(page, true);
    const QString path = env.writeFile("big.html", bytes);
    CodeHighlight ed;
    ed.setLanguage(0);
    QVERIFY(ed.LoadFile(path));
    QVERIFY(ed.Loading());
    // LoadFile has returned with the load still under way; the line count and text are whole only
    // after this.
    ed.FinishLoading();
    // The page ends with a break, so an empty last line is counted too.
    QCOMPARE(ed.LineCount(), int(page.count('\n')) + 1);
    QCOMPARE(ed.FileText(), page);
    const QString copy = env.scratch() + "/copy.html";
    QVERIFY(ed.SaveFile(copy));
    QCOMPARE(TestEnv::readFile(copy), bytes);
}

void TestEditorEncodings::nulBytesGiveANotice()
{
    TestEnv env;
    ScriptedPrompts prompts;
    // The length is given because the bytes hold NULs: without it the array would end after the
    // first eight.
    const QByteArray bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    const QString path = env.writeFile("picture.png", bytes);
    CodeHighlight ed;
    QSignalSpy notice(&ed, &CodeHighlight::Notice);
    QVERIFY(ed.LoadFile(path));
    QCOMPARE(notice.count(), 1);
    QVERIFY(notice.at(0).at(0).toString().contains("not a text the editor can change safely"));
    const QString copy = env.scratch() + "/copy.png";
    QVERIFY(ed.SaveFile(copy));
    QCOMPARE(TestEnv::readFile(copy), bytes);
}

void TestEditorEncodings::bytesInAGivenFormat_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("charset");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("edited"); // after " \u20AC" is typed at the end of the page
    // A page the server calls ISO-8859-1 whose bytes also read as UTF-8.
    QTest::newRow("latin-1 that looks like utf-8")
        << QByteArray("<p>\xC3\xA9 \xA9</p>") << int(TextEncoding::Windows1252) << QByteArray()
        << QStringLiteral("<p>\u00C3\u00A9 \u00A9</p>") << QByteArray("<p>\xC3\xA9 \xA9</p> \x80");
    // This charset has no euro sign, so the one typed is saved as the reference &#8364; (0x20AC),
    // while Windows-1252 above holds it as the byte 80.
    QTest::newRow("iso-8859-2") << QByteArray("<p>\xB1\xBF</p>") << int(TextEncoding::Named)
                                << QByteArray("ISO-8859-2") << QStringLiteral("<p>\u0105\u017C</p>")
                                << QByteArray("<p>\xB1\xBF</p> &#8364;");
}

void TestEditorEncodings::bytesInAGivenFormat()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QFETCH(QByteArray, charset);
    QFETCH(QString, text);
    QFETCH(QByteArray, edited);
    TestEnv env;
    ScriptedPrompts prompts;
    TextFormat format;
    format.encoding = TextEncoding(encoding);
    format.charset = charset;
    CodeHighlight ed;
    QSignalSpy change(&ed, &CodeHighlight::Change);
    ed.LoadBytes(bytes, format);
    QCOMPARE(change.count(), 1);
    QCOMPARE(ed.Text(), text);
    QCOMPARE(ed.format().encoding, format.encoding);
    QCOMPARE(ed.format().charset, charset);
    const QString same = env.scratch() + "/same.html";
    QVERIFY(ed.SaveFile(same));
    QCOMPARE(TestEnv::readFile(same), bytes);
    // The caret goes behind the closing tag, so the typed text follows all the old bytes, which
    // must stay as they were.
    ed.setSelStart(ed.TextLength());
    ed.setSelText(QStringLiteral(" \u20AC"));
    QVERIFY(ed.SaveFile(same));
    QCOMPARE(TestEnv::readFile(same), edited);
}

TARNEL_TEST_MAIN(TestEditorEncodings)
#include "tst_editorencodings.moc"
