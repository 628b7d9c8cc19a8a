// The encodings of a user's text beyond UTF-8 and Windows-1252: UTF-16 after its byte-order mark, files with NUL bytes, and named character sets of pages from the web.
#include "platform/charsetlabel.h"
#include "platform/textfile.h"

#include <QTest>

// Most tests follow a file through the editor: decode turns bytes into text and a format, the text
// is edited, saveFormat picks the format for a page as it now stands, and encode gives the bytes
// to write. The format has to travel with the text, since it carries the byte-order mark, the code
// page and the declaration found at the read. Rows are compared as exact bytes, so a change in
// what any step remembers shows up here.
class TestTextEncodings : public QObject
{
    Q_OBJECT
private slots:
    void utf16_data();
    void utf16();
    void editedUtf16StaysUtf16_data();
    void editedUtf16StaysUtf16();
    void nulBytesGiveANotice_data();
    void nulBytesGiveANotice();
    void namedCharset_data();
    void namedCharset();
    void pageNamesItsCodePage_data();
    void pageNamesItsCodePage();
    void savedInTheCodePageNamedAtTheSave_data();
    void savedInTheCodePageNamedAtTheSave();
    void noPageKeepsTheCodePageItWasReadIn_data();
    void noPageKeepsTheCodePageItWasReadIn();
    void declarationMadeToNameUtf8_data();
    void declarationMadeToNameUtf8();
};

namespace {

// Writes each UTF-16 code unit as two bytes without a mark, so callers put the mark in front
// themselves. The euro sign U+20AC becomes AC 20 in little-endian order and 20 AC in big-endian.
QByteArray asUtf16(const QString &text, bool little)
{
    QByteArray out;
    // The loop goes over code units, not characters: U+1F600 comes as the pair D83D DE00 and gives
    // four bytes.
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const char lo = char(u & 0xFF), hi = char(u >> 8);
        out += little ? QByteArray{} + lo + hi : QByteArray{} + hi + lo;
    }
    return out;
}

// Holds a Latin-1 letter, a character beyond Latin-1, a surrogate pair, a NUL and both CRLF and LF
// breaks, so a decoder that stops at NUL or evens out line breaks fails. QStringLiteral takes its
// length from the literal, so the NUL does not cut it short.
const QString kPage = QStringLiteral("<p>caf\u00E9 \u20AC \U0001F600</p>\r\n<p>\u0000</p>\n");

// Heads of plain-ASCII pages whose one declaration stands past the first
// 1024 bytes, as real pages have them.
QList<std::pair<QString, QByteArray>> lateHeads()
{
    QByteArray licence = "<!DOCTYPE html>\n<!--\n";
    // The 18 lines have 77 or 78 bytes each, 1395 together, which puts the meta tag after them
    // beyond byte 1024.
    for (int line = 1; line <= 18; ++line)
        licence += "  Line " + QByteArray::number(line) + " of the licence this page is given under, "
                   "as long as such lines are.\n";
    licence += "-->\n<html lang=\"en\">\n<head>\n<meta charset=\"iso-8859-1\">\n<title>A page</title>\n";
    // The heads are left open, and callers add "</head>" and a body. Both spell the label
    // "iso-8859-1" in small letters, which the save test relies on when it replaces that text.
    return {
        {QStringLiteral("long title, then http-equiv"),
         "<html><head><title>" + QByteArray("t").repeated(1054)
             + "</title><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"},
        {QStringLiteral("licence comment, then meta charset"), licence},
    };
}

} // namespace

void TestTextEncodings::utf16_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("text"); // null: not read as UTF-16

    QTest::newRow("little-endian mark") << QByteArray("\xFF\xFE") + asUtf16(kPage, true) << int(TextEncoding::Utf16LE)
                                        << kPage;
    QTest::newRow("big-endian mark") << QByteArray("\xFE\xFF") + asUtf16(kPage, false) << int(TextEncoding::Utf16BE)
                                     << kPage;
    // The text is empty but not null, because a null text marks the rows that are not read as
    // UTF-16.
    QTest::newRow("mark alone") << QByteArray("\xFF\xFE") << int(TextEncoding::Utf16LE) << QString("");
    // Only the first mark is taken off; the second stays in the text as U+FEFF. The length is
    // given because the bytes hold a NUL, at which a plain C string would end.
    QTest::newRow("a second mark is text") << QByteArray("\xFE\xFF\xFE\xFF\x00x", 6) << int(TextEncoding::Utf16BE)
                                           << QStringLiteral("\uFEFFx");
    // Not whole UTF-16: read by the other rules, which give bytes back as they were.
    QTest::newRow("odd length") << QByteArray("\xFF\xFE<\x00p") << int(TextEncoding::Windows1252) << QString();
    // In little-endian order 3D D8 is the high surrogate D83D, and the unit after it is "x"
    // instead of a low surrogate.
    QTest::newRow("lone high surrogate") << QByteArray("\xFF\xFE\x3D\xD8x\x00", 6) << int(TextEncoding::Windows1252)
                                         << QString();
    // In big-endian order DE 00 is a low surrogate with no high one before it.
    QTest::newRow("lone low surrogate") << QByteArray("\xFE\xFF\xDE\x00", 4) << int(TextEncoding::Windows1252)
                                        << QString();
}

void TestTextEncodings::utf16()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QFETCH(QString, text);
    const TextRead r = TextFile::decode(bytes);
    QCOMPARE(int(r.format.encoding), encoding);
    // Rows with a null text check only the chosen encoding and the way back to bytes.
    if (!text.isNull()) {
        QCOMPARE(r.text, text);
        QVERIFY(r.format.byteOrderMark);
        QVERIFY(r.notice.isEmpty());
        // The mark is not part of the text but is kept in the format, from which markBytes gives
        // the same two bytes back.
        QCOMPARE(TextFile::markBytes(r.format), bytes.left(2));
    }
    // Unedited, the text goes back byte for byte whatever it was read as.
    for (bool markup : {false, true}) {
        // The markup flag lets encode write character references, and for an unedited text it must
        // make no difference.
        const TextEncoded back = TextFile::encode(r.text, r.format, markup);
        QVERIFY(back.ok());
        QCOMPARE(back.bytes, bytes);
    }
}

void TestTextEncodings::editedUtf16StaysUtf16_data()
{
    QTest::addColumn<bool>("little");
    QTest::newRow("little-endian") << true;
    QTest::newRow("big-endian") << false;
}

void TestTextEncodings::editedUtf16StaysUtf16()
{
    QFETCH(bool, little);
    const QByteArray mark = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    const TextRead r = TextFile::decode(mark + asUtf16(QStringLiteral("<p>a</p>\r\n"), little));
    // An edit adds characters of every width, an astral one among them.
    QString edited = r.text;
    // Position 4 is just after the "a". The three characters take four code units, as U+1D11E
    // needs a pair, so the text grows from 10 to 14 units and the file, with its mark, to 30
    // bytes.
    edited.insert(4, QStringLiteral("\u00E9\u2192\U0001D11E"));
    const TextEncoded back = TextFile::encode(edited, r.format, true);
    QVERIFY(back.ok());
    // UTF-16 can hold every character here, so nothing may be written as a reference even though
    // markup would allow it.
    QCOMPARE(back.references, 0);
    QCOMPARE(back.bytes, mark + asUtf16(edited, little));
    QCOMPARE(back.bytes.size() % 2, 0);
    const TextRead again = TextFile::decode(back.bytes);
    // Reading the saved bytes must find the same format, or a further save could change the file's
    // encoding or drop its mark.
    QCOMPARE(again.format, r.format);
    QCOMPARE(again.text, edited);
}

void TestTextEncodings::nulBytesGiveANotice_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("notice");
    // The explicit length of 11 keeps the bytes after the NUL, which would otherwise end the
    // string after "<p>a".
    QTest::newRow("nul in ascii") << QByteArray("<p>a\0b</p>\n", 11) << true;
    // E9 followed by NUL is no UTF-8 sequence, so this row covers the notice for text read as
    // Windows-1252.
    QTest::newRow("nul in windows-1252") << QByteArray("\xE9\0\x80", 3) << true;
    // Without the mark, each ASCII letter is followed by a zero byte, and the file looks like
    // ASCII text full of NULs.
    QTest::newRow("utf-16 without its mark") << asUtf16(QStringLiteral("<p>x</p>"), true) << true;
    // After a mark the zero bytes are halves of code units and no reason for a notice.
    QTest::newRow("utf-16 with its mark") << QByteArray("\xFF\xFE") + asUtf16(QStringLiteral("<p>x</p>"), true)
                                          << false;
    QTest::newRow("no nul") << QByteArray("<p>plain</p>") << false;
}

void TestTextEncodings::nulBytesGiveANotice()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, notice);
    const TextRead r = TextFile::decode(bytes);
    // Looks for one phrase and not the whole text, so the notice may say more than this.
    QCOMPARE(r.notice.contains(QStringLiteral("not a text the editor can change safely")), notice);
    // The notice is only a warning: an unedited text still gives back the same bytes, NULs
    // included.
    QCOMPARE(TextFile::encode(r.text, r.format, true).bytes, bytes);
}

void TestTextEncodings::namedCharset_data()
{
    QTest::addColumn<QByteArray>("charset");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("markup");
    QTest::addColumn<QByteArray>("bytes"); // empty: cannot be written
    QTest::addColumn<int>("references");

    // ISO-8859-2 has both letters, U+0105 as B1 and U+017C as BF, so no reference is needed.
    QTest::newRow("letters it holds") << QByteArray("ISO-8859-2") << QStringLiteral("\u0105\u017C") << false
                                      << QByteArray("\xB1\xBF") << 0;
    // U+0105 is written as B1, while the two characters the code page lacks become decimal
    // references: 20AC is 8364 and 1F600 is 128512. The surrogate pair makes one reference, not
    // two, hence a count of 2.
    QTest::newRow("euro as a reference in markup")
        << QByteArray("ISO-8859-2") << QStringLiteral("<p>\u0105 \u20AC \U0001F600</p>") << true
        << QByteArray("<p>\xB1 &#8364; &#128512;</p>") << 2;
    // Outside markup nothing would turn "&#8364;" back into a euro sign, so encode has to fail
    // instead of writing it.
    QTest::newRow("no reference outside markup") << QByteArray("ISO-8859-2") << QStringLiteral("\u0105\u20AC")
                                                 << false << QByteArray() << 0;
    // Browsers do not resolve character references inside a script, so even in markup the euro
    // sign cannot be written there.
    QTest::newRow("no reference in a script")
        << QByteArray("ISO-8859-2") << QStringLiteral("<script>s='\u20AC'</script>") << true << QByteArray() << 0;
    // A character may take more than one byte in a named charset: U+3042 is 82 A0.
    QTest::newRow("shift_jis") << QByteArray("Shift_JIS") << QStringLiteral("\u3042") << true
                               << QByteArray("\x82\xA0") << 0;
}

void TestTextEncodings::namedCharset()
{
    QFETCH(QByteArray, charset);
    QFETCH(QString, text);
    QFETCH(bool, markup);
    QFETCH(QByteArray, bytes);
    QFETCH(int, references);
    QVERIFY(TextFile::isKnownCharset(charset));
    // The format is built by hand, so encode is tested here without a decode before it.
    TextFormat f;
    f.encoding = TextEncoding::Named;
    f.charset = charset;
    QCOMPARE(TextFile::encodingName(f), QString::fromLatin1(charset));
    const TextEncoded e = TextFile::encode(text, f, markup);
    if (bytes.isEmpty()) {
        QVERIFY(!e.ok());
        // A failed encode gives a position inside the text, so a caller can point at the character
        // that cannot be written.
        QVERIFY(e.failedAt >= 0 && e.failedAt < text.size());
        return;
    }
    QVERIFY(e.ok());
    QCOMPARE(e.bytes, bytes);
    QCOMPARE(e.references, qsizetype(references));
    // With references the bytes decode to the reference's own characters, such as "&#8364;", and
    // not to the original text, so only the other rows can be compared.
    if (references == 0)
        QCOMPARE(TextFile::decodeAs(e.bytes, f), text);
}

void TestTextEncodings::pageNamesItsCodePage_data()
{
    // A page is read, the "x" of its body is replaced by typed characters and
    // the page is encoded again as a save encodes it.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("encoding");  // as encodingName gives it
    QTest::addColumn<QString>("notice");    // a part of it; empty: none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("typedBytes");

    // The page is pure ASCII, so its bytes would be the same in many encodings and only the
    // declaration tells how typed characters are written. As in browsers, the label ISO-8859-1
    // stands for Windows-1252.
    const QByteArray latin1Meta = "<html><head><meta charset=ISO-8859-1></head><body><p>x</p></body></html>\n";
    QTest::newRow("ascii, meta charset")
        << latin1Meta << "Windows-1252" << "" << QStringLiteral("\u00E9") << QByteArray("\xE9");
    // The accented letter has the byte E9, and the arrow U+2192, which Windows-1252 lacks, becomes
    // the reference 8594.
    QTest::newRow("ascii, meta charset, no place for the arrow")
        << latin1Meta << "Windows-1252" << "" << QStringLiteral("\u00E9\u2192") << QByteArray("\xE9&#8594;");
    // The euro sign tells Windows-1252 from true Latin-1: it has the byte 80 in the first and no
    // place in the second.
    QTest::newRow("ascii, http-equiv")
        << QByteArray("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
                      "</head><body>x</body></html>")
        << "Windows-1252" << "" << QStringLiteral("\u00E9\u20AC") << QByteArray("\xE9\x80");
    // An XML declaration counts like a meta tag. ISO-8859-2 holds the first two typed characters
    // as B1 and E9, but the euro sign has to become a reference.
    QTest::newRow("ascii, xml declaration")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\r\n<html><body>x</body></html>")
        << "ISO-8859-2" << "" << QStringLiteral("\u0105\u00E9\u20AC") << QByteArray("\xB1\xE9&#8364;");
    QTest::newRow("ascii, koi8-r")
        << QByteArray("<meta charset=\"koi8-r\"><p>x</p>") << "KOI8-R" << "" << QStringLiteral("\u0436")
        << QByteArray("\xD6");
    QTest::newRow("ascii, no declaration")
        << QByteArray("<html><body><p>x</p></body></html>") << "UTF-8" << "" << QStringLiteral("\u00E9")
        << QByteArray("\xC3\xA9");
    QTest::newRow("ascii, names utf-8")
        << QByteArray("<meta charset=utf-8><p>x</p>") << "UTF-8" << "" << QStringLiteral("\u00E9")
        << QByteArray("\xC3\xA9");
    // The declaration could be read as ASCII, so the page cannot be UTF-16. As in browsers, such a
    // label is taken to mean UTF-8.
    QTest::newRow("ascii, names utf-16")
        << QByteArray("<meta charset=utf-16><p>x</p>") << "UTF-8" << "" << QStringLiteral("\u00E9")
        << QByteArray("\xC3\xA9");
    QTest::newRow("ascii, names a charset nobody knows")
        << QByteArray("<meta charset=x-no-such-thing><p>x</p>") << "UTF-8" << "" << QStringLiteral("\u00E9")
        << QByteArray("\xC3\xA9");
    // IBM037 is an EBCDIC code page, in which these ASCII bytes would not spell the declaration at
    // all, so the name is not followed.
    QTest::newRow("ascii, names a charset that is no ascii")
        << QByteArray("<meta charset=IBM037><p>x</p>") << "UTF-8" << "" << QStringLiteral("\u00E9")
        << QByteArray("\xC3\xA9");
    // Bytes that are UTF-8 beyond ASCII stay UTF-8, and the person is told.
    QTest::newRow("utf-8 bytes, names latin-1")
        << QByteArray("<meta charset=ISO-8859-1><p>caf\xC3\xA9 x</p>") << "UTF-8" << "names ISO-8859-1"
        << QStringLiteral("\u00E9") << QByteArray("\xC3\xA9");
    // The byte-order mark outweighs the declaration, and unlike the row above this one gives no
    // notice.
    QTest::newRow("utf-8 mark, names latin-1")
        << QByteArray("\xEF\xBB\xBF<meta charset=ISO-8859-1><p>x</p>") << "UTF-8" << ""
        << QStringLiteral("\u00E9") << QByteArray("\xC3\xA9");
    // Bytes that are no UTF-8 are read in the code page the page names.
    QTest::newRow("latin-1 bytes, names latin-1")
        << QByteArray("<meta charset=ISO-8859-1><p>caf\xE9 x</p>") << "Windows-1252" << ""
        << QStringLiteral("\u00E9") << QByteArray("\xE9");
    // The literal is split because a hex escape takes every hex digit after it: "\xF3d" would be
    // read as one number.
    QTest::newRow("latin-2 bytes, names latin-2")
        << QByteArray("<meta charset=ISO-8859-2><p>\xB3\xF3" "d\xBC x</p>") << "ISO-8859-2" << ""
        << QStringLiteral("\u0105") << QByteArray("\xB1");
    // The lone E9 makes the file invalid as UTF-8, so all of it is read as Windows-1252 and C3 A9
    // becomes two characters. The notice tells the person, since part of the text may look wrong.
    QTest::newRow("latin-1 and utf-8 bytes, names latin-1")
        << QByteArray("<meta charset=ISO-8859-1><p>\xE9 \xC3\xA9 x</p>") << "Windows-1252"
        << "Opened as Windows-1252" << QStringLiteral("\u00E9") << QByteArray("\xE9");
    // The first 1024 bytes name nothing: a browser reads on, and the first
    // declaration it meets in the head decides, wherever it stands.
    for (const auto &[name, head] : lateHeads())
        QTest::newRow(qPrintable(QStringLiteral("ascii, %1").arg(name)))
            << QByteArray(head + "</head><body><p>x</p></body></html>\n") << "Windows-1252" << ""
            << QStringLiteral("\u00E9") << QByteArray("\xE9");
    // Past the first 1024 bytes, a meta counts only in the head, and never
    // in the text of a title, script or style sheet.
    const QByteArray title = "<html><head><title>" + QByteArray("A long title. ").repeated(80) + "</title>";
    // The title repeats 14 bytes 80 times, 1120 in all, so a tag placed after it, or at its end,
    // is past byte 1024.
    const QByteArray late = "<meta charset=\"iso-8859-1\">";
    QTest::newRow("ascii, meta after the body's first tag")
        << QByteArray(title + "</head><body><div>" + late + "<p>x</p></div></body></html>") << "UTF-8" << ""
        << QStringLiteral("\u00E9") << QByteArray("\xC3\xA9");
    QTest::newRow("ascii, meta after the head's end")
        << QByteArray(title + "</head>" + late + "<body><p>x</p></body></html>") << "UTF-8" << ""
        << QStringLiteral("\u00E9") << QByteArray("\xC3\xA9");
    // The tag is only part of a string in the script, so it declares nothing even though the
    // script stands in the head.
    QTest::newRow("ascii, meta in a script of the head")
        << QByteArray(title + "<script>document.write('" + late + "');</script></head><body><p>x</p></body>")
        << "UTF-8" << "" << QStringLiteral("\u00E9") << QByteArray("\xC3\xA9");
    // After "<!--" and "<script>" inside a script, the next "</script>" closes only the inner one.
    // The meta tag is therefore still script text, and a scan that stops at the first end tag
    // would wrongly find it.
    QTest::newRow("ascii, meta in a script's comment of the head")
        << QByteArray(title + "<script><!-- <script></script> " + late + " --></script></head><body><p>x</p></body>")
        << "UTF-8" << "" << QStringLiteral("\u00E9") << QByteArray("\xC3\xA9");
    // A title holds text only, so a tag inside it is not read as a tag.
    QTest::newRow("ascii, meta in a long title")
        << QByteArray("<html><head><title>" + QByteArray("A long title. ").repeated(80) + late
                      + "</title></head><body><p>x</p></body>")
        << "UTF-8" << "" << QStringLiteral("\u00E9") << QByteArray("\xC3\xA9");
    // The "</p>" in the string ends neither the script nor the head; the meta tag after the real
    // end tag counts.
    QTest::newRow("ascii, meta after a script's end in the head")
        << QByteArray(title + "<script>var a = '</p>';</script>" + late + "</head><body><p>x</p></body>")
        << "Windows-1252" << "" << QStringLiteral("\u00E9") << QByteArray("\xE9");
    // B3 cannot be UTF-8 here, and the late declaration decides between code pages: the typed
    // U+0105 gets the Latin-2 byte B1, while Windows-1252 has no such letter.
    QTest::newRow("latin-1 bytes, late meta names latin-2")
        << QByteArray(title + "<meta charset=ISO-8859-2></head><body><p>\xB3 x</p></body>") << "ISO-8859-2" << ""
        << QStringLiteral("\u0105") << QByteArray("\xB1");
}

void TestTextEncodings::pageNamesItsCodePage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, encoding);
    QFETCH(QString, notice);
    QFETCH(QString, typed);
    QFETCH(QByteArray, typedBytes);
    const TextRead r = TextFile::decode(bytes);
    // Names are compared without case, so the rows need not follow the spelling encodingName uses.
    QCOMPARE(TextFile::encodingName(r.format).toUpper(), encoding.toUpper());
    if (notice.isEmpty())
        QVERIFY2(r.notice.isEmpty(), qPrintable(r.notice));
    else
        QVERIFY2(r.notice.contains(notice), qPrintable(r.notice));
    // Unedited, the page goes back byte for byte.
    const TextEncoded same = TextFile::encode(r.text, r.format, true);
    QVERIFY(same.ok());
    QCOMPARE(same.bytes, bytes);
    // Edited, the typed characters take the bytes of the page's encoding.
    QString edited = r.text;
    // The last "x" is the one in the body; an earlier one may stand in a tag, as in "text/html".
    const qsizetype x = edited.lastIndexOf(u'x');
    QVERIFY(x > 0);
    edited.replace(x, 1, typed);
    const TextEncoded saved = TextFile::encode(edited, r.format, true);
    QVERIFY(saved.ok());
    // The place is looked up again in the bytes, because it can differ from the one in the text.
    // After "caf\xC3\xA9 " in the page naming Latin-1, the "x" is character 33 but byte 34.
    const qsizetype at = bytes.lastIndexOf('x');
    // Everything around the typed characters must be unchanged, so an edit in one place does not
    // recode the rest.
    QCOMPARE(saved.bytes, bytes.left(at) + typedBytes + bytes.mid(at + 1));
}

void TestTextEncodings::savedInTheCodePageNamedAtTheSave_data()
{
    // A file is read, its text edited (each "from" replaced by its "to", in
    // order) and saved as a save chooses: the bytes written, and the format a
    // read of them finds, which the document keeps after the save.
    QTest::addColumn<bool>("page");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("edits");  // from, to, from, to ...
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QString>("after");      // the encoding afterwards, as encodingName gives it

    const QString e = QStringLiteral("\u00E9");
    // The read gives Windows-1252, but the declaration now says UTF-8, so the typed letter must be
    // written as C3 A9 and not E9. Keeping the format of the read would make the page contradict
    // itself.
    QTest::newRow("ascii page naming latin-1, declaration changed to utf-8")
        << true << QByteArray("<meta charset=\"ISO-8859-1\"><p>x</p>")
        << QStringList{"ISO-8859-1", "utf-8", "x", e} << QByteArray("<meta charset=\"utf-8\"><p>\xC3\xA9</p>")
        << "UTF-8";
    QTest::newRow("ascii page naming latin-1, http-equiv changed to utf-8")
        << true
        << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n<p>x</p>")
        << QStringList{"windows-1252", "UTF-8", "x", e}
        << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\r\n<p>\xC3\xA9</p>")
        << "UTF-8";
    // With the declaration gone, the page is like an ASCII page that names nothing, and that is
    // UTF-8.
    QTest::newRow("ascii page naming latin-1, declaration taken out")
        << true << QByteArray("<head><meta charset=ISO-8859-1></head><p>x</p>")
        << QStringList{"<meta charset=ISO-8859-1>", "", "x", e} << QByteArray("<head></head><p>\xC3\xA9</p>")
        << "UTF-8";
    // The whole text is converted, not only the typed part: the letter in the title goes from C3
    // A9 to E9.
    QTest::newRow("utf-8 page, latin-1 declaration put in")
        << true << QByteArray("<head><title>caf\xC3\xA9</title></head>\n<p>x</p>")
        << QStringList{"<head>", "<head><meta charset=\"ISO-8859-1\">", "x", e}
        << QByteArray("<head><meta charset=\"ISO-8859-1\"><title>caf\xE9</title></head>\n<p>\xE9</p>")
        << "Windows-1252";
    QTest::newRow("ascii page, http-equiv latin-1 put in")
        << true << QByteArray("<html><head><title>t</title></head><p>x</p>")
        << QStringList{"</title>", "</title>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                                   "charset=ISO-8859-1\">",
                       "x", e}
        << QByteArray("<html><head><title>t</title>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                      "charset=ISO-8859-1\"></head><p>\xE9</p>")
        << "Windows-1252";
    // B1 was U+0105 in Latin-2, which Windows-1252 lacks, so a letter that was already in the page
    // becomes the reference 261 when the declaration changes.
    QTest::newRow("xml declaration changed from latin-2 to latin-1")
        << true << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n<p>\xB1 x</p>")
        << QStringList{"ISO-8859-2", "ISO-8859-1", "x", e}
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<p>&#261; \xE9</p>") << "Windows-1252";
    // A page whose bytes were no UTF-8 keeps them while it names nothing new.
    QTest::newRow("latin-1 bytes, no declaration")
        << true << QByteArray("<p>caf\xE9 x</p>") << QStringList{"x", e} << QByteArray("<p>caf\xE9 \xE9</p>")
        << "Windows-1252";
    // Putting in a declaration that was not there at the read is a change of name, so the old E9
    // is rewritten as C3 A9 together with the typed letter.
    QTest::newRow("latin-1 bytes, utf-8 declaration put in")
        << true << QByteArray("<p>caf\xE9 x</p>") << QStringList{"<p>", "<meta charset=utf-8><p>", "x", e}
        << QByteArray("<meta charset=utf-8><p>caf\xC3\xA9 \xC3\xA9</p>") << "UTF-8";
    // Taking the declaration out leads to UTF-8, while a page that had none at the read keeps its
    // code page. The two can be told apart only because the format remembers what was declared at
    // the read.
    QTest::newRow("latin-1 bytes naming latin-1, declaration taken out")
        << true << QByteArray("<meta charset=ISO-8859-1><p>caf\xE9 x</p>")
        << QStringList{"<meta charset=ISO-8859-1>", "", "x", e} << QByteArray("<p>caf\xC3\xA9 \xC3\xA9</p>")
        << "UTF-8";
    // The edited text is the same as in the row where the utf-8 declaration is put in, yet the
    // bytes differ. Here the page already named utf-8 when it was read, so nothing changed and its
    // own bytes are kept.
    QTest::newRow("latin-1 bytes named utf-8, unchanged")
        << true << QByteArray("<meta charset=utf-8><p>caf\xE9 x</p>") << QStringList{"x", e}
        << QByteArray("<meta charset=utf-8><p>caf\xE9 \xE9</p>") << "Windows-1252";
    // Bytes that were UTF-8 beyond ASCII under another code page's name stay
    // UTF-8 while that name stands and the text holds more than ASCII.
    QTest::newRow("utf-8 bytes naming latin-1, unchanged")
        << true << QByteArray("<meta charset=ISO-8859-1><p>caf\xC3\xA9 x</p>") << QStringList{"x", e}
        << QByteArray("<meta charset=ISO-8859-1><p>caf\xC3\xA9 \xC3\xA9</p>") << "UTF-8";
    // Quotes and small letters do not make it another code page: labels are compared by what they
    // mean, not by their spelling.
    QTest::newRow("utf-8 bytes naming latin-1, name written another way")
        << true << QByteArray("<meta charset=ISO-8859-1><p>caf\xC3\xA9 x</p>")
        << QStringList{"charset=ISO-8859-1", "charset=\"iso-8859-1\"", "x", e}
        << QByteArray("<meta charset=\"iso-8859-1\"><p>caf\xC3\xA9 \xC3\xA9</p>") << "UTF-8";
    // Once only ASCII is left, the bytes no longer show UTF-8, and a new read would go by the
    // declaration. The document has to take on Windows-1252 as well, or its next save would differ
    // from that of a reopened file.
    QTest::newRow("utf-8 bytes naming latin-1, only ascii left")
        << true << QByteArray("<meta charset=ISO-8859-1><p>caf\xC3\xA9 x</p>") << QStringList{"caf\u00E9 x", "cafe"}
        << QByteArray("<meta charset=ISO-8859-1><p>cafe</p>") << "Windows-1252";
    // C4 85 is U+0105 in UTF-8. The new name is followed, so it becomes B1 and the typed letter
    // E9.
    QTest::newRow("utf-8 bytes naming latin-1, declaration changed to latin-2")
        << true << QByteArray("<meta charset=ISO-8859-1><p>\xC4\x85 x</p>")
        << QStringList{"ISO-8859-1", "ISO-8859-2", "x", e}
        << QByteArray("<meta charset=ISO-8859-2><p>\xB1 \xE9</p>") << "ISO-8859-2";
    // The declaration is the one a browser finds: a meta tag in a comment,
    // or "charset=" in another meta's content, names nothing.
    QTest::newRow("old latin-1 declaration in a comment, then utf-8")
        << true << QByteArray("<!-- old: <meta charset=\"iso-8859-1\"> -->\n<meta charset=\"utf-8\">\n<p>x</p>")
        << QStringList{"x", e}
        << QByteArray("<!-- old: <meta charset=\"iso-8859-1\"> -->\n<meta charset=\"utf-8\">\n<p>\xC3\xA9</p>")
        << "UTF-8";
    // Taking the first "charset" in the file would save this page as UTF-8 under a declaration
    // that names Latin-1.
    QTest::newRow("utf-8 declaration in a comment, then latin-1")
        << true << QByteArray("<!-- <meta charset=\"utf-8\"> -->\n<meta charset=\"iso-8859-1\">\n<p>x</p>")
        << QStringList{"x", e}
        << QByteArray("<!-- <meta charset=\"utf-8\"> -->\n<meta charset=\"iso-8859-1\">\n<p>\xE9</p>")
        << "Windows-1252";
    // The content of a description is plain text; it could name a charset only in a meta tag with
    // http-equiv for the content type.
    QTest::newRow("charset= in a description, then latin-1")
        << true
        << QByteArray("<meta name=\"description\" content=\"charset=utf-8 notes\"><meta charset=\"iso-8859-1\">"
                      "<p>x</p>")
        << QStringList{"x", e}
        << QByteArray("<meta name=\"description\" content=\"charset=utf-8 notes\"><meta charset=\"iso-8859-1\">"
                      "<p>\xE9</p>")
        << "Windows-1252";
    // What a read cannot see the save does not see either: a declaration
    // that the bytes before it push out of the first 1024.
    QTest::newRow("declaration out of a read's reach")
        << true
        << QByteArray("<p>") + QByteArray("\xC3\xA9").repeated(550) + "</p><meta charset=ISO-8859-1><p>x</p>"
        << QStringList{"x", e}
        << QByteArray("<p>") + QByteArray("\xC3\xA9").repeated(550) + "</p><meta charset=ISO-8859-1><p>\xC3\xA9</p>"
        << "UTF-8";
    // A script or a text is no page: a meta tag in it names nothing.
    QTest::newRow("script holding a latin-1 meta tag in a string")
        << false << QByteArray("document.write('<meta charset=\"ISO-8859-1\">'); // x")
        << QStringList{"x", e} << QByteArray("document.write('<meta charset=\"ISO-8859-1\">'); // \xC3\xA9")
        << "UTF-8";
    // The same replacement is made in the text and in the expected bytes. QByteArray(head) makes a
    // copy first, because replace changes the array it is called on.
    for (const auto &[name, head] : lateHeads())
        QTest::newRow(qPrintable(QStringLiteral("ascii page, %1, declaration changed to utf-8").arg(name)))
            << true << QByteArray(head + "</head><p>x</p>") << QStringList{"iso-8859-1", "utf-8", "x", e}
            << QByteArray(QByteArray(head).replace("iso-8859-1", "utf-8") + "</head><p>\xC3\xA9</p>") << "UTF-8";
    // The title alone has 1100 bytes, so the added tag counts only because it stands in the head.
    QTest::newRow("ascii page, late latin-1 declaration put in the head")
        << true << QByteArray("<html><head><title>" + QByteArray("t").repeated(1100) + "</title></head><p>x</p>")
        << QStringList{"</title>", "</title><meta charset=latin1>", "x", e}
        << QByteArray("<html><head><title>" + QByteArray("t").repeated(1100)
                      + "</title><meta charset=latin1></head><p>\xE9</p>")
        << "Windows-1252";
    // B1 followed by a blank is no UTF-8, so the script is read as Windows-1252. The typed letter
    // is E9 in Latin-2 too, so it is the encoding afterwards that shows the tag was not followed.
    QTest::newRow("script holding a latin-2 meta tag, latin-1 bytes")
        << false << QByteArray("s = '<meta charset=ISO-8859-2>'; // \xB1 x") << QStringList{"x", e}
        << QByteArray("s = '<meta charset=ISO-8859-2>'; // \xB1 \xE9") << "Windows-1252";
}

void TestTextEncodings::savedInTheCodePageNamedAtTheSave()
{
    QFETCH(bool, page);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, edits);
    QFETCH(QByteArray, saved);
    QFETCH(QString, after);
    // The same page flag goes to each step that takes one; a read and a save that disagree about
    // it could look for a declaration in one and not in the other.
    const TextRead r = TextFile::decode(bytes, page);
    // Unedited, the page goes back as it came.
    QCOMPARE(TextFile::saveFormat(r.text, r.format, page), r.format);
    QString text = r.text;
    // Edits are taken in pairs, each on the text the earlier ones left, and each replaces the last
    // occurrence. A missing "from" stops the test and is named, so a mistyped row cannot pass as
    // an unedited one.
    for (qsizetype i = 0; i + 1 < edits.size(); i += 2) {
        const qsizetype at = text.lastIndexOf(edits[i]);
        QVERIFY2(at >= 0, qPrintable(edits[i]));
        text.replace(at, edits[i].size(), edits[i + 1]);
    }
    // saveFormat gets text but has to judge by the bytes a read will see. In the row with 550
    // accented letters the meta tag starts at character 557, yet at byte 1107 in UTF-8, past the
    // first 1024.
    const TextFormat format = TextFile::saveFormat(text, r.format, page);
    const TextEncoded e = TextFile::encode(text, format, page);
    QVERIFY(e.ok());
    QCOMPARE(e.bytes, saved);
    // The flag says that there are as many bytes as code units. In UTF-8 without a mark that holds
    // only for pure ASCII: the row that ends in "cafe" has 36 of each. In a single-byte code page
    // it holds for accented letters too.
    const TextFormat kept = TextFile::formatWritten(format, e.bytes.size() == text.size());
    QCOMPARE(TextFile::encodingName(kept).toUpper(), after.toUpper());
    // A read of what was written finds what the document keeps (its lines
    // aside, which the text decides), and the text.
    const TextRead again = TextFile::decode(saved, page);
    QCOMPARE(int(again.format.encoding), int(kept.encoding));
    QCOMPARE(again.format.charset, kept.charset);
    QCOMPARE(again.format.declared, kept.declared);
    // A reference such as "&#261;" is read back as those six characters, so the texts differ in
    // such rows.
    if (e.references == 0)
        QCOMPARE(again.text, text);
    // And a second save of it, unedited, writes the same bytes.
    QCOMPARE(TextFile::saveFormat(again.text, again.format, page), again.format);
}

void TestTextEncodings::noPageKeepsTheCodePageItWasReadIn_data()
{
    // A page read from "page.html" is saved under another name, a letter
    // typed into it: a name that is no page keeps the code page the page was
    // read in, whatever its declaration says; a page's name goes by it.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("typedBytes");

    const QByteArray latin1 = "<html><head><meta charset=\"ISO-8859-1\"></head><body><p>x</p></body></html>\n";
    const QString e = QStringLiteral("\u00E9");
    // None of these names ends like a page's, and the last has no extension at all; the typed
    // letter must still be written as E9, as the page was read.
    for (const char *name : {"header.inc", "page.tpl", "notes.txt", "Home"})
        QTest::newRow(qPrintable(QStringLiteral("ascii page naming latin-1, saved as %1").arg(name)))
            << latin1 << name << e << QByteArray("\xE9");
    QTest::newRow("latin-2 bytes naming latin-2, saved as header.inc")
        << QByteArray("<meta charset=ISO-8859-2><p>\xB3\xF3" "d\xBC x</p>") << "header.inc"
        << QStringLiteral("\u0105") << QByteArray("\xB1");
    // The bytes were read as UTF-8 in spite of the declaration, and it is this reading that is
    // kept, not the name in the tag.
    QTest::newRow("utf-8 bytes naming latin-1, saved as header.inc")
        << QByteArray("<meta charset=ISO-8859-1><p>caf\xC3\xA9 x</p>") << "header.inc" << e
        << QByteArray("\xC3\xA9");
    // The control row: here the declaration is followed, and it leads to the same byte.
    QTest::newRow("ascii page naming latin-1, saved as page.htm")
        << latin1 << "page.htm" << e << QByteArray("\xE9");
}

void TestTextEncodings::noPageKeepsTheCodePageItWasReadIn()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QByteArray, typedBytes);
    // The page flag is given to decode by hand below, so this makes sure that the name the page is
    // said to come from really counts as a page.
    QVERIFY(TextFile::isMarkupFile("page.html"));
    const TextRead r = TextFile::decode(bytes, true);
    QString text = r.text;
    const qsizetype x = text.lastIndexOf(u'x');
    text.replace(x, 1, typed);
    // The flag now comes from the new name, so the read and the save may differ in it. Both
    // saveFormat and encode must get the new one.
    const bool page = TextFile::isMarkupFile(name);
    const TextFormat format = TextFile::saveFormat(text, r.format, page);
    const TextEncoded saved = TextFile::encode(text, format, page);
    QVERIFY(saved.ok());
    // As the UTF-8 row has a two-byte letter before the "x", its place in the bytes is looked up
    // apart from its place in the text.
    const qsizetype at = bytes.lastIndexOf('x');
    QCOMPARE(saved.bytes, bytes.left(at) + typedBytes + bytes.mid(at + 1));
    // The file goes on in that code page: saved again unedited, it is the same.
    const TextFormat kept = TextFile::formatWritten(format, saved.bytes.size() == text.size());
    // Goes on from the format kept after the save, as an open document does, without reading the
    // file again; the code page must not drift at the second save.
    QCOMPARE(TextFile::encode(text, TextFile::saveFormat(text, kept, page), page).bytes, saved.bytes);
}

void TestTextEncodings::declarationMadeToNameUtf8_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("changed");
    // A flat list of pairs, both numbers counted from 0, and empty when nothing is to be changed.
    QTest::addColumn<QList<qsizetype>>("places");  // line, column of each change

    // The label starts after the 15 characters of the tag before it, on the third line. Its
    // replacement follows its case: capitals give "UTF-8", small letters "utf-8".
    QTest::newRow("meta charset")
        << QStringLiteral("<html>\r\n<head>\r\n<meta charset=\"ISO-8859-1\">")
        << QStringLiteral("<html>\r\n<head>\r\n<meta charset=\"UTF-8\">") << QList<qsizetype>{2, 15};
    QTest::newRow("http-equiv in small letters, lf breaks")
        << QStringLiteral("<head>\n\n  <meta http-equiv=content-type content='text/html; charset=windows-1252'>")
        << QStringLiteral("<head>\n\n  <meta http-equiv=content-type content='text/html; charset=utf-8'>")
        << QList<qsizetype>{2, 60};
    // A lone CR ends a line as well. A page can name its encoding in both places, and both are
    // changed so that they agree.
    QTest::newRow("xml declaration and meta, cr breaks")
        << QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\r<html>\r<meta charset=koi8-r>")
        << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<html>\r<meta charset=utf-8>")
        << QList<qsizetype>{0, 30, 2, 14};
    // Columns count UTF-16 code units: the title's tag takes 7, the arrow 1 and the pair 2, then
    // come 8 for the end tag and 14 up to the label, 32 in all.
    QTest::newRow("characters beyond latin-1 before it")
        << QStringLiteral("<title>\u2192\U0001F600</title><meta charset=latin1>")
        << QStringLiteral("<title>\u2192\U0001F600</title><meta charset=utf-8>") << QList<qsizetype>{0, 32};
    // Made shorter, the first name brings into reach a meta tag whose end the
    // head cut, which declared nothing before.
    const QString between = QString(980, u'a');
    // The second tag ends at 1028, past 1024, until the first label becomes 7 characters shorter
    // and brings that end to 1021. Its place is still given in the original text, 27 + 980 + 14 =
    // 1021, so one look at the original is not enough to find all changes.
    QTest::newRow("a declaration brought into reach")
        << QStringLiteral("<meta charset=windows-1252>") + between + QStringLiteral("<meta charset=koi8-r>")
        << QStringLiteral("<meta charset=utf-8>") + between + QStringLiteral("<meta charset=utf-8>")
        << QList<qsizetype>{0, 14, 0, 1021};
    // Past the first 1024 characters, the head's first declaration is the
    // one a read takes, and only it.
    const QString title = QStringLiteral("<head><title>") + QString(1100, u't') + QStringLiteral("</title>");
    // The label stands at 13 + 1100 + 8 + 14 = 1135. The second tag is left alone, since a read
    // stops at the first.
    QTest::newRow("a declaration past the first 1024 in the head")
        << title + QStringLiteral("<meta charset=latin1><meta charset=koi8-r></head>")
        << title + QStringLiteral("<meta charset=utf-8><meta charset=koi8-r></head>") << QList<qsizetype>{0, 1135};
    // Past that limit a tag in the body declares nothing, so the text has to come back unchanged.
    QTest::newRow("a declaration past the first 1024 in the body")
        << title + QStringLiteral("</head><p><meta charset=latin1>") << title + QStringLiteral("</head><p><meta charset=latin1>")
        << QList<qsizetype>{};
    // What a browser does not read is no declaration, and is left as it is.
    QTest::newRow("an old declaration in a comment")
        << QStringLiteral("<!-- <meta charset=iso-8859-2> -->\n<meta charset=koi8-r>")
        << QStringLiteral("<!-- <meta charset=iso-8859-2> -->\n<meta charset=utf-8>") << QList<qsizetype>{1, 14};
    // "utf8" is another label for UTF-8, so there is nothing to change.
    QTest::newRow("utf-8 already") << QStringLiteral("<meta charset=utf8><p>") << QStringLiteral("<meta charset=utf8><p>")
                                   << QList<qsizetype>{};
    // The words stand in a paragraph and not in a tag.
    QTest::newRow("no declaration") << QStringLiteral("<p>charset=latin1</p>") << QStringLiteral("<p>charset=latin1</p>")
                                    << QList<qsizetype>{};
}

void TestTextEncodings::declarationMadeToNameUtf8()
{
    QFETCH(QString, text);
    QFETCH(QString, changed);
    QFETCH(QList<qsizetype>, places);
    const QList<TextChange> changes = TextFile::utf8Declaration(text);
    // Checked before the loop, so that the index into places stays inside the list.
    QCOMPARE(changes.size(), places.size() / 2);
    for (qsizetype i = 0; i < changes.size(); ++i) {
        QCOMPARE(changes[i].line, places[2 * i]);
        QCOMPARE(changes[i].column, places[2 * i + 1]);
    }
    QString out = text;
    // The changes carry places in the original text, so applying them must allow for two on one
    // line, where the first shortens what comes before the second.
    TextFile::applyChanges(out, changes);
    QCOMPARE(out, changed);
    // Written in UTF-8, the page says so.
    const TextFormat utf8;
    // The changed text is searched again: it must declare nothing a read would find, or a label
    // that means UTF-8.
    QVERIFY(TextFile::declaredIn(out, utf8).isEmpty()
            || CharsetLabel::IsUtf8Label(TextFile::declaredIn(out, utf8)));
}

// These tests work on bytes and strings in memory and run without an application object. The moc
// file is included below because the class with Q_OBJECT is declared in this source file and not
// in a header.
QTEST_APPLESS_MAIN(TestTextEncodings)
#include "tst_textencodings.moc"
