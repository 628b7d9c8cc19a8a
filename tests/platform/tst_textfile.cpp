/*
 * Exercises reading, encoding and saving of text files, from raw bytes to a string plus its format
 * and back to bytes on disk. Qt Test drives it: a slot whose name ends in _data fills a table, and
 * the slot of the same name then runs once for each row, fetching the columns by name. The tests
 * hold no state in the class, so each one stands alone; those that touch the disk build their own
 * TestEnv. Together they pin down that unchanged text returns byte for byte, and that a failed
 * save leaves the old file as it was.
 */
#include "platform/atomicfile.h"
#include "platform/textfile.h"
#include "platform/windows1252.h"
#include "support/filesizelimit.h"
#include "support/testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

// Qt finds the tests through the private slots, so a new test must be declared there to run. A
// data slot must keep its test's name plus _data, and its column names and types must match the
// QFETCH lines.
class TestTextFile : public QObject
{
    Q_OBJECT
private slots:
    void decode_data();
    void decode();
    void unedittedTextGoesBackByteForByte_data();
    void unedittedTextGoesBackByteForByte();
    void pieceLengthKeepsSequencesWhole();
    void utf8Bytes_data();
    void utf8Bytes();
    void encodeWritesReferencesWhereTheyReadBack_data();
    void encodeWritesReferencesWhereTheyReadBack();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void saveRefusesWhatItCannotWrite();
    void windows1252MapsEveryByte();
};

void TestTextFile::decode_data()
{
    // Enum values travel as int, so the table needs no metatype for them; decode() casts its
    // results the same way.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<int>("lineBreak");
    QTest::addColumn<bool>("notice");
    QTest::newRow("utf-8") << QByteArray("caf\xC3\xA9\n") << QStringLiteral("caf\u00E9\n")
                           << int(TextEncoding::Utf8) << false << int(LineBreak::Lf) << false;
    // Only the first mark is taken off and recorded in the format. The second stays in the text as
    // U+FEFF.
    QTest::newRow("two marks: the second is text") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx\r\n")
                                                   << QStringLiteral("\uFEFFx\r\n") << int(TextEncoding::Utf8)
                                                   << true << int(LineBreak::CrLf) << false;
    // The lone E9 is not valid UTF-8 and there is no valid multi-byte sequence beside it, so the
    // fallback gives no notice.
    QTest::newRow("plain windows-1252") << QByteArray("caf\xE9\r") << QStringLiteral("caf\u00E9\r")
                                        << int(TextEncoding::Windows1252) << false << int(LineBreak::Cr)
                                        << false;
    // One bad byte turns the whole input to Windows-1252, so the valid pair C3 A9 also becomes two
    // characters. That doubtful case is the one that must raise a notice. With no line break
    // present, the format reports LF.
    QTest::newRow("utf-8 with one stray byte") << QByteArray("caf\xC3\xA9 \xE9") << QStringLiteral("caf\u00C3\u00A9 \u00E9")
                                               << int(TextEncoding::Windows1252) << false
                                               << int(LineBreak::Lf) << true;
    // CR LF occurs twice, LF and CR once each, so CR LF is reported while the text keeps every
    // break as it was.
    QTest::newRow("most common break") << QByteArray("a\r\nb\nc\r\nd\re") << QStringLiteral("a\r\nb\nc\r\nd\re")
                                       << int(TextEncoding::Utf8) << false << int(LineBreak::CrLf) << false;
    // Read loosely, ED A0 80 would give U+D800, half of a surrogate pair. It must be rejected, and
    // then each byte maps by itself, 80 becoming the euro sign.
    QTest::newRow("surrogate is no utf-8") << QByteArray("\xED\xA0\x80") << QStringLiteral("\u00ED\u00A0\u20AC")
                                           << int(TextEncoding::Windows1252) << false << int(LineBreak::Lf)
                                           << false;
    // C0 AF is a two-byte spelling of "/", which UTF-8 forbids.
    QTest::newRow("overlong is no utf-8") << QByteArray("\xC0\xAF") << QStringLiteral("\u00C0\u00AF")
                                          << int(TextEncoding::Windows1252) << false << int(LineBreak::Lf)
                                          << false;
}

void TestTextFile::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, encoding);
    QFETCH(bool, bom);
    QFETCH(int, lineBreak);
    QFETCH(bool, notice);
    const TextRead r = TextFile::decode(bytes);
    QCOMPARE(r.text, text);
    QCOMPARE(int(r.format.encoding), encoding);
    QCOMPARE(r.format.byteOrderMark, bom);
    QCOMPARE(int(r.format.lineBreak), lineBreak);
    QCOMPARE(!r.notice.isEmpty(), notice);
    if (notice)
        QVERIFY(r.notice.contains(QStringLiteral("Windows-1252")));
}

void TestTextFile::unedittedTextGoesBackByteForByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("mixed breaks") << QByteArray("a\r\nb\nc\rd\r\n\r");
    // After the mark come U+2029, the noncharacters U+FDD0 and U+FDD1, and a last U+FEFF that is
    // text. None may be dropped or replaced on the way through.
    QTest::newRow("mark and reserved characters")
        << QByteArray("\xEF\xBB\xBF\xE2\x80\xA9 \xEF\xB7\x90 \xEF\xB7\x91 \xEF\xBB\xBF");
    // The first five bytes have no assigned character in Windows-1252 and must still survive. The
    // length is given because the last byte is zero, where a plain C string would end.
    QTest::newRow("windows-1252 control gaps") << QByteArray("\x81\x8D\x8F\x90\x9D\xFF\x00", 7);
}

void TestTextFile::unedittedTextGoesBackByteForByte()
{
    QFETCH(QByteArray, bytes);
    const TextRead r = TextFile::decode(bytes);
    // The format from decode() must be handed on, since the encoding and the mark are not in the
    // text itself.
    const TextEncoded e = TextFile::encode(r.text, r.format, true);
    QVERIFY(e.ok());
    QCOMPARE(e.bytes, bytes);
}

void TestTextFile::pieceLengthKeepsSequencesWhole()
{
    // Offsets: "ab" is 0 to 1, the euro sign 2 to 4, CR 5, LF 6 and "c" 7. A limit inside a
    // sequence moves back to its start, and a limit past the end gives the full size of 8.
    const QByteArray bytes("ab\xE2\x82\xAC\r\nc");
    QCOMPARE(TextFile::pieceLength(bytes, 3), 2);   // not inside the euro sign
    QCOMPARE(TextFile::pieceLength(bytes, 4), 2);
    QCOMPARE(TextFile::pieceLength(bytes, 5), 5);
    QCOMPARE(TextFile::pieceLength(bytes, 6), 5);   // not between CR and LF
    QCOMPARE(TextFile::pieceLength(bytes, 99), bytes.size());
}

// Each case through both encoders that write references: Windows-1252's own
// and a named character set's (ISO-8859-2 holds the same "\u00E9").
void TestTextFile::encodeWritesReferencesWhereTheyReadBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("markup");
    QTest::addColumn<QByteArray>("bytes");   // empty: encoding fails
    QTest::addColumn<int>("failedAt");
    QTest::addColumn<QByteArray>("charset"); // empty: Windows-1252
    // Adds each case twice, once per character set, with the same expected bytes. So a case may
    // only use characters that both sets hold at the same byte, or that neither holds.
    auto row = [](const char *name, const QString &text, bool markup, const QByteArray &bytes, int failedAt) {
        for (const QByteArray charset : {QByteArray(), QByteArray("ISO-8859-2")})
            QTest::addRow("%s, %s", charset.isEmpty() ? "Windows-1252" : charset.constData(), name)
                << text << markup << bytes << failedAt << charset;
    };
    row("text", QStringLiteral("caf\u00E9 \u2192"), true, QByteArray("caf\xE9 &#8594;"), -1);
    row("attribute value", QStringLiteral("<a title=\"\u2192\">"), true, QByteArray("<a title=\"&#8594;\">"), -1);
    // The character takes two UTF-16 units but must give a single reference, as 1F600 hex is
    // 128512.
    row("beyond the first plane", QStringLiteral("x\U0001F600"), true, QByteArray("x&#128512;"), -1);
    row("not markup", QStringLiteral("ab\u2192"), false, QByteArray(), 2);
    // A reference inside a script would stay literal text, so encoding must fail. The index counts
    // from zero: the tag fills 0 to 7, s=' fills 8 to 10, and the arrow is at 11.
    row("script", QStringLiteral("<SCRIPT>s='\u2192'</script>"), true, QByteArray(), 11);
    row("after the script", QStringLiteral("<script>x</script>\u2192"), true,
        QByteArray("<script>x</script>&#8594;"), -1);
    row("style", QStringLiteral("<style>p:after{content:'\u2192'}</style>"), true, QByteArray(), 24);
    row("comment", QStringLiteral("<!-- \u2192 -->"), true, QByteArray(), 5);
    row("right after a comment", QStringLiteral("<!--a-->\u2192"), true, QByteArray("<!--a-->&#8594;"), -1);
    row("between two comments", QStringLiteral("<!--a-->\u2192<!--b-->"), true,
        QByteArray("<!--a-->&#8594;<!--b-->"), -1);
    // The first comment fills 0 to 7 and the second opens at 8 to 11, so the failure is at 12. The
    // scan has to notice a comment that starts right where another ended.
    row("in the second comment", QStringLiteral("<!--a--><!--\u2192-->"), true, QByteArray(), 12);
    row("server block", QStringLiteral("<% x = \"\u2192\" %>"), true, QByteArray(), 8);
    row("scripture is no script", QStringLiteral("<scripture>\u2192"), true, QByteArray("<scripture>&#8594;"), -1);
}

void TestTextFile::encodeWritesReferencesWhereTheyReadBack()
{
    QFETCH(QString, text);
    QFETCH(bool, markup);
    QFETCH(QByteArray, bytes);
    QFETCH(int, failedAt);
    QFETCH(QByteArray, charset);
    TextFormat f;
    f.encoding = charset.isEmpty() ? TextEncoding::Windows1252 : TextEncoding::Named;
    f.charset = charset;
    const TextEncoded e = TextFile::encode(text, f, markup);
    QCOMPARE(e.failedAt, failedAt);
    QCOMPARE(e.bytes, bytes);
    // Counting "&#" in the expected bytes works because no input text contains that pair itself.
    QCOMPARE(e.references, bytes.isEmpty() ? 0 : qsizetype(bytes.count("&#")));
}

// A full disk, made with a file size limit: the write fails part way, and the
// old file must stay whole (also when the new text is smaller than a buffer).
void TestTextFile::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("smaller than a write buffer") << 1000;
    QTest::newRow("larger than a write buffer") << 100000;
}

void TestTextFile::fullDiskKeepsTheOldFile()
{
    QFETCH(int, size);
    TestEnv env;
    const QString path = env.writeFile("page.html", "old page");
    const QByteArray bytes(size, 'x');
    // The limit of 100 is below both sizes, so both rows fail. The lambda returns a bool for the
    // outer QVERIFY, as a QVERIFY inside it would return from the lambda alone.
    QVERIFY(RunWithFileSizeLimit(100, [&] {
        QString error;
        return !TextFile::write(path, Expected::ownFolder(), bytes, &error) && !error.isEmpty();
    }));
    QCOMPARE(TestEnv::readFile(path), QByteArray("old page"));
    // A partly written second file left showing in the folder would fail here.
    QCOMPARE(QDir(env.scratch()).entryList(QDir::Files), QStringList{"page.html"});
    // Without the limit the same write goes through.
    QVERIFY(TextFile::write(path, Expected::ownFolder(), bytes));
    QCOMPARE(TestEnv::readFile(path), bytes);
}

void TestTextFile::saveRefusesWhatItCannotWrite()
{
    TestEnv env;
    const QString path = env.writeFile("notes.txt", "old");
    TextFormat f;
    f.encoding = TextEncoding::Windows1252;
    QString error;
    // Windows-1252 has no arrow, so the save fails with a message and the old content stays.
    QVERIFY(!TextFile::save(path, Expected::ownFolder(), QStringLiteral("\u2192"), f, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(TestEnv::readFile(path), QByteArray("old"));
    // A default TextFormat writes UTF-8 without a mark, which can hold the arrow.
    QVERIFY(TextFile::save(path, Expected::ownFolder(), QStringLiteral("a\u2192"), TextFormat{}, &error));
    QCOMPARE(TestEnv::readFile(path), QByteArray("a\xE2\x86\x92"));
}

// UTF-8 bytes as they stand in the file, after the mark when there is one:
// a half of a surrogate pair alone, wherever it stands, is written as '?',
// never held back, dropped or made a replacement character.
void TestTextFile::utf8Bytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("one to four bytes a character")
        << QStringLiteral("caf\u00E9 \u2192 \U0001F600\r\n")
        << QByteArray("caf\xC3\xA9 \xE2\x86\x92 \xF0\x9F\x98\x80\r\n");
    QTest::newRow("low half at the start") << QChar(0xDE00) + QStringLiteral("ab") << QByteArray("?ab");
    QTest::newRow("high half in the middle")
        << QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b") << QByteArray("a?b");
    QTest::newRow("low half in the middle")
        << QStringLiteral("a") + QChar(0xDE00) + QStringLiteral("b") << QByteArray("a?b");
    QTest::newRow("high half at the end") << QStringLiteral("ab") + QChar(0xD83D) << QByteArray("ab?");
    // The units are DE00, D83D, D83D, DE00. The second is followed by another high half, so it
    // stands alone and becomes '?', while the last two form a pair.
    QTest::newRow("halves the wrong way round, then a pair")
        << QString(QChar(0xDE00)) + QChar(0xD83D) + QStringLiteral("\U0001F600")
        << QByteArray("??\xF0\x9F\x98\x80");
}

void TestTextFile::utf8Bytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // Even the empty text gets its mark when one is asked for. The format says LF, yet a row with
    // CR LF must keep it: encoding does not convert breaks.
    for (const bool mark : {false, true}) {
        const TextFormat f{TextEncoding::Utf8, mark, LineBreak::Lf, QByteArray(), QByteArray()};
        const TextEncoded e = TextFile::encode(text, f, true);
        QVERIFY(e.ok());
        QCOMPARE(e.bytes, (mark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + bytes);
    }
}

void TestTextFile::windows1252MapsEveryByte()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = Windows1252::decode(all);
    QCOMPARE(text.size(), 256);
    // Getting all 256 bytes back shows that no two of them share a character.
    QCOMPARE(Windows1252::encode(text), all);
    // The result is the byte value, not the code point, and -1 means that no byte exists.
    QCOMPARE(Windows1252::byteOf(u'\u20AC'), 0x80);
    QCOMPARE(Windows1252::byteOf(u'\u2192'), -1);
}

// Supplies main() with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
