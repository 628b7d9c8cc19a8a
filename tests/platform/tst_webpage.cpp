// A page from the web: the size kept of it, the charset it declares and the format it is read and saved in.
#include "platform/webpage.h"

#include <QTest>

// Checks the three steps a fetched page goes through: WebPage::Body collects its bytes up to a
// limit, DeclaredCharset looks for the charset the markup names, and Format settles the encoding
// from byte-order mark, header, markup and the bytes themselves. The format test also decodes the
// page and encodes it again, which must give back the same bytes. The tables work on literals
// alone, without network or files.
class TestWebPage : public QObject
{
    Q_OBJECT
private slots:
    void bodyStopsAtTheLimit();
    void declaredCharset_data();
    void declaredCharset();
    void format_data();
    void format();
};

void TestWebPage::bodyStopsAtTheLimit()
{
    WebPage::Body body(10);
    // -1 stands for an unannounced length, which can't be refused in advance; the limit then
    // applies to the bytes appended.
    QVERIFY(body.announce(-1));
    QVERIFY(body.announce(10));
    QVERIFY(body.append("12345"));
    // 5 and 5 bytes make exactly 10, which is still allowed.
    QVERIFY(body.append("67890"));
    QCOMPARE(body.bytes(), QByteArray("1234567890"));
    QVERIFY(!body.tooLarge());
    // One byte past it: nothing of the cut page is kept, and nothing more taken.
    QVERIFY(!body.append("x"));
    QVERIFY(body.tooLarge());
    QVERIFY(body.bytes().isEmpty());
    // Once over the limit, even an empty piece is refused, so a caller that checks only the last
    // append still learns of it.
    QVERIFY(!body.append(""));

    WebPage::Body announced(10);
    // 11 announced bytes are refused before one has arrived.
    QVERIFY(!announced.announce(11));
    QVERIFY(announced.tooLarge());
    // This byte would fit, but the refusal is final.
    QVERIFY(!announced.append("1"));
    QCOMPARE(WebPage::SizeLimit, qint64(64) * 1024 * 1024);
}

void TestWebPage::declaredCharset_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("charset");
    QTest::newRow("meta charset") << QByteArray("<html><head><meta charset=\"ISO-8859-1\">") << QByteArray("ISO-8859-1");
    QTest::newRow("unquoted, upper case") << QByteArray("<META CHARSET=koi8-r>") << QByteArray("koi8-r");
    QTest::newRow("http-equiv") << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">")
                                << QByteArray("windows-1251");
    QTest::newRow("xml declaration") << QByteArray("<?xml version=\"1.0\" encoding='Shift_JIS'?><html>")
                                     << QByteArray("Shift_JIS");
    // The text is the same as in a declaration, but only a meta tag's attribute counts.
    QTest::newRow("charset outside a meta tag") << QByteArray("<p>charset=latin1</p>") << QByteArray();
    QTest::newRow("meta without a charset") << QByteArray("<meta name=\"charset\" content=\"x\">") << QByteArray();
    // Past the first 1024 bytes a declaration still counts while the head
    // lasts, as a browser's tree builder meets it; after the body's content
    // it does not.
    QTest::newRow("past the first 1024 bytes, in the head")
        << QByteArray(1100, ' ') + "<meta charset=\"iso-8859-2\">" << QByteArray("iso-8859-2");
    // The paragraph starts the body's content and so ends the head; the declaration after it comes
    // too late.
    QTest::newRow("past the first 1024 bytes, after the body's content")
        << "<p>" + QByteArray(1100, ' ') + "</p><meta charset=\"iso-8859-2\">" << QByteArray();
    // The input ends before a value and before the closing bracket, so there is nothing to report.
    QTest::newRow("tag cut at the end") << QByteArray("<meta charset=") << QByteArray();
    // As a browser's pre-scan finds it: comments, other tags' attributes and
    // metas that declare nothing are passed over, tag by tag.
    QTest::newRow("declaration in a comment") << QByteArray("<!-- <meta charset=utf-8> --><meta charset=koi8-r>")
                                              << QByteArray("koi8-r");
    // The '>' after "a -" does not close the comment, only "-->" does. Stopping early would take
    // the utf-8 inside it.
    QTest::newRow("comment holding a \">\"")
        << QByteArray("<!-- a -> b: <meta charset=utf-8> --><meta charset=koi8-r>") << QByteArray("koi8-r");
    // An unclosed comment swallows the rest of the page, including the second line's declaration.
    QTest::newRow("comment never closed")
        << QByteArray("<!-- <meta charset=\"iso-8859-2\">\n<meta charset=\"koi8-r\">") << QByteArray();
    // "<!-->" is a complete comment. A search for the next "-->" would run past the declaration
    // that follows.
    QTest::newRow("shortest comment") << QByteArray("<!--><meta charset=koi8-r>") << QByteArray("koi8-r");
    QTest::newRow("charset= in a description")
        << QByteArray("<meta name=\"description\" content=\"charset=utf-8 notes\"><meta charset=koi8-r>")
        << QByteArray("koi8-r");
    // The attributes are gathered first and judged at the end of the tag, so their order does not
    // matter.
    QTest::newRow("http-equiv after content")
        << QByteArray("<meta content=\"text/html; charset=koi8-r\" http-equiv=\"Content-Type\">")
        << QByteArray("koi8-r");
    // Only an http-equiv of content-type gives the content attribute a say in the charset; the
    // scan goes on to the next meta.
    QTest::newRow("http-equiv of a refresh")
        << QByteArray("<meta http-equiv=refresh content=\"0; charset=iso-8859-2\"><meta charset='koi8-r'>")
        << QByteArray("koi8-r");
    // When one tag has both, its own charset attribute beats the one inside content.
    QTest::newRow("charset attribute before content's")
        << QByteArray("<meta http-equiv=content-type content=\"text/html;charset=iso-8859-2\" charset=koi8-r>")
        << QByteArray("koi8-r");
    QTest::newRow("an attribute's second time is passed over")
        << QByteArray("<meta charset=\"koi8-r\" charset=\"iso-8859-2\">") << QByteArray("koi8-r");
    QTest::newRow("a meta in another tag's value")
        << QByteArray("<div title=\"<meta charset=iso-8859-2>\"><meta charset=koi8-r>") << QByteArray("koi8-r");
    // An unknown name does not end the search, so a later usable declaration still counts.
    QTest::newRow("a name no encoding has, then one")
        << QByteArray("<meta charset=\"no-such-set\"><meta charset=koi8-r>") << QByteArray("koi8-r");
    QTest::newRow("a tag whose name starts with meta") << QByteArray("<metadata charset=koi8-r>") << QByteArray();
    // A slash separates attributes like a blank. The blanks inside the quotes are trimmed, but the
    // case is returned as written.
    QTest::newRow("slash after meta, blanks around the name")
        << QByteArray("<META/CHARSET = \" KOI8-R \">") << QByteArray("KOI8-R");
    // The tag is 23 bytes long, so 1001 blanks put its '>' on byte 1024. The next row moves it to
    // byte 1025, and the result must not change.
    QTest::newRow("tag ending with the 1024th byte")
        << QByteArray(1001, ' ') + "<meta charset=\"koi8-r\">" << QByteArray("koi8-r");
    QTest::newRow("tag ending past the 1024th byte")
        << QByteArray(1002, ' ') + "<meta charset=\"koi8-r\">" << QByteArray("koi8-r");
    // An XML declaration counts only from the very first byte, and here a blank comes before it.
    QTest::newRow("xml declaration not at the start")
        << QByteArray(" <?xml version=\"1.0\" encoding=\"koi8-r\"?>") << QByteArray();
}

void TestWebPage::declaredCharset()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, charset);
    QCOMPARE(WebPage::DeclaredCharset(body), charset);
}

void TestWebPage::format_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("charset");
    QTest::addColumn<QString>("text");

    const QByteArray latin1Page = "<html><head><meta charset=\"ISO-8859-1\"></head><body>\xA9 2001</body></html>";
    // A page labelled ISO-8859-1 is read as Windows-1252, as browsers do. The charset name stays
    // empty because the encoding value already says everything.
    QTest::newRow("latin-1 declared by the page") << latin1Page << QByteArray("text/html") << int(TextEncoding::Windows1252)
                                                  << QByteArray()
                                                  << QString::fromLatin1(latin1Page);
    QTest::newRow("latin-1 from the header") << QByteArray("\xA9") << QByteArray("text/html; charset=iso-8859-1")
                                             << int(TextEncoding::Windows1252) << QByteArray()
                                             << QStringLiteral("\u00A9");
    QTest::newRow("header wins over the page") << QByteArray("<meta charset=\"utf-8\">\x93")
                                               << QByteArray("text/html; charset=windows-1252")
                                               << int(TextEncoding::Windows1252) << QByteArray()
                                               << QStringLiteral("<meta charset=\"utf-8\">\u201C");
    // An encoding without an enum value of its own is Named and carries its charset. B1 is an a
    // with ogonek in ISO-8859-2, and the name comes back as "ISO-8859-2" although the page writes
    // it in lower case.
    QTest::newRow("a charset of its own") << QByteArray("<meta charset=iso-8859-2>\xB1")
                                          << QByteArray() << int(TextEncoding::Named) << QByteArray("ISO-8859-2")
                                          << QStringLiteral("<meta charset=iso-8859-2>\u0105");
    // E9 as the last byte can't be UTF-8, so the page's claim is dropped and the bytes are read as
    // Windows-1252.
    QTest::newRow("declared utf-8 that is not") << QByteArray("<meta charset=utf-8>\xE9") << QByteArray()
                                                << int(TextEncoding::Windows1252) << QByteArray()
                                                << QStringLiteral("<meta charset=utf-8>\u00E9");
    QTest::newRow("unknown charset, utf-8 bytes") << QByteArray("ok \xC3\xA9")
                                                  << QByteArray("text/html; charset=no-such-set")
                                                  << int(TextEncoding::Utf8) << QByteArray() << QStringLiteral("ok \u00E9");
    // The length of 8 is given because the literal holds zero bytes, at which the plain
    // constructor would stop. FF FE selects little-endian UTF-16 and is not part of the text.
    QTest::newRow("mark beats the header") << QByteArray("\xFF\xFE<\0p\0>\0", 8)
                                           << QByteArray("text/html; charset=iso-8859-1")
                                           << int(TextEncoding::Utf16LE) << QByteArray() << QStringLiteral("<p>");
    // Without a mark the header settles the byte order: 00 3C and 00 70 are "<p" with the high
    // byte first.
    QTest::newRow("utf-16 header without a mark") << QByteArray("\0<\0p", 4)
                                                  << QByteArray("text/html; charset=UTF-16BE")
                                                  << int(TextEncoding::Utf16BE) << QByteArray() << QStringLiteral("<p");
    // UTF-16 needs pairs of bytes. Three bytes can't be that, so the header is ignored.
    QTest::newRow("utf-16 header on odd bytes") << QByteArray("abc") << QByteArray("text/html; charset=utf-16")
                                                << int(TextEncoding::Utf8) << QByteArray() << QStringLiteral("abc");
    // A tag readable as ASCII disproves its own claim of utf-16, so the page is taken as UTF-8.
    QTest::newRow("a page saying utf-16 in ascii") << QByteArray("<meta charset=utf-16>")
                                                   << QByteArray() << int(TextEncoding::Utf8) << QByteArray()
                                                   << QStringLiteral("<meta charset=utf-16>");
}

void TestWebPage::format()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(int, encoding);
    QFETCH(QByteArray, charset);
    QFETCH(QString, text);
    const TextFormat f = WebPage::Format(body, contentType);
    // The table stores the encoding as an int, which spares the enum a metatype declaration; hence
    // the casts.
    QCOMPARE(int(f.encoding), encoding);
    QCOMPARE(f.charset, charset);
    QCOMPARE(WebPage::Decode(body, f), text);
    // Saved unedited, the page is the bytes it came as.
    const TextEncoded back = TextFile::encode(text, f, true);
    QVERIFY(back.ok());
    QCOMPARE(back.bytes, body);
}

// Only functions on bytes and strings are called, so no application object or event loop is
// created.
QTEST_APPLESS_MAIN(TestWebPage)
#include "tst_webpage.moc"
