// Faded text and its colour-text conversions, and wave text.
#include "dialogs/elements/fadedtext.h"
#include "dialogs/elements/wavetext.h"

#include <QTest>

// Checks the text functions behind the faded and wave text dialogs without opening a window. Each
// test runs over a table of inputs and exact results. Colours travel as a 32-bit number with red
// in the lowest byte, so the conversion tests and generateCode() all depend on that byte order:
// HTML2RGB() turns the typed ends into numbers and GenerateCode() fades between them, one font
// element per character.
class TestTextArt : public QObject
{
    Q_OBJECT
private slots:
    void generateCode_data();
    void generateCode();
    void rgb2html_data();
    void rgb2html();
    void html2rgb_data();
    void html2rgb();
    void hex2dec_data();
    void hex2dec();
    void legalHex_data();
    void legalHex();
    void wave_data();
    void wave();
};

namespace {

// Builds one expected element. The first two fade rows spell their markup out in full, so the
// format is also checked without this helper. The character goes in as it is, which lets the line
// break rows pass "\r" and "\n" singly.
QString font(const char *colour, const QString &ch)
{
    return QStringLiteral("<font color=\"") + QLatin1String(colour) + QStringLiteral("\">") + ch
           + QStringLiteral("</font>");
}

} // namespace

void TestTextArt::generateCode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("markup");

    // The fade is cut into one step more than there are characters, so neither end colour appears
    // itself. Three characters give quarters: 255/4 is 63.75, cut down to 63 or 3F, then 127 or
    // 7F, then 191 or BF.
    QTest::newRow("abc, black to white")
        << "abc" << "#000000" << "#FFFFFF"
        << "<font color=\"#3F3F3F\">a</font><font color=\"#7F7F7F\">b</font><font color=\"#BFBFBF\">c</font>";
    // Two characters give thirds of 255, which is 85: red falls to 170 (AA) and 85 (55) while blue
    // rises through the same values.
    QTest::newRow("ab, red to blue") << "ab" << "#FF0000" << "#0000FF"
                                     << "<font color=\"#AA0055\">a</font><font color=\"#5500AA\">b</font>";
    QTest::newRow("empty") << "" << "#000000" << "#FFFFFF" << "";
    // The end colour has no hash and still reads as the same colour. The blank gets an element
    // like any letter.
    QTest::newRow("same colours") << "a b" << "#123456" << "123456"
                                  << font("#123456", "a") + font("#123456", " ") + font("#123456", "b");
    // CR and LF count as two characters, so four characters move in fifths of 255, which is 51 or
    // 33 in hex.
    QTest::newRow("line break, one element each")
        << "a\r\nb" << "#000000" << "#FFFFFF"
        << font("#333333", "a") + font("#666666", "\r") + font("#999999", "\n") + font("#CCCCCC", "b");
    // Black to white over one character lands halfway, at 127 or 7F. A start read as anything but
    // black would move that value.
    QTest::newRow("unreadable start reads black") << "x" << "#GG0000" << "#FFFFFF" << font("#7F7F7F", "x");
    QTest::newRow("too many digits read black") << "x" << "#FFFFFFF" << "#FFFFFF" << font("#7F7F7F", "x");
    // A letter beyond the first plane is one character, never split.
    QTest::newRow("surrogate pair") << QString::fromUtf8("a\xF0\x9F\x98\x80") << "#000000" << "#FFFFFF"
                                    << font("#555555", "a") + font("#AAAAAA", QString::fromUtf8("\xF0\x9F\x98\x80"));
}

void TestTextArt::generateCode()
{
    QFETCH(QString, text);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, markup);
    // The ends pass through HTML2RGB() first, so a row can also cover how a badly typed colour
    // fades.
    QCOMPARE(GenerateCode(text, HTML2RGB(from), HTML2RGB(to)), markup);
}

void TestTextArt::rgb2html_data()
{
    // The column type must match the row data exactly, hence the u suffixes and quint32 casts
    // below; a plain int would stop the test.
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("red") << 255u << "#FF0000";
    QTest::newRow("white") << 16777215u << "#FFFFFF";
    QTest::newRow("ten") << 10u << "#0A0000";
    QTest::newRow("blue") << 0xFF0000u << "#0000FF";
    QTest::newRow("black") << 0u << "#000000";
    // Three different bytes show a swap of any two: red 12 is the lowest byte, green 34 is
    // multiplied by 256 and blue 56 by 65536.
    QTest::newRow("mixed") << quint32(0x12 + 0x34 * 256 + 0x56 * 65536) << "#123456";
}

void TestTextArt::rgb2html()
{
    QFETCH(quint32, value);
    QFETCH(QString, text);
    QCOMPARE(RGB2HTML(value), text);
    const ColorBytes b = RGB2Bytes(value);
    // Putting the bytes back together must give the number they came from, which ties RGB2Bytes()
    // to the same order as RGB2HTML().
    QCOMPARE(b.red + 256 * b.green + 65536 * b.blue, value);
}

void TestTextArt::html2rgb_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("value");
    QTest::newRow("red") << "#FF0000" << 255u;
    QTest::newRow("blue") << "#0000FF" << 0xFF0000u;
    QTest::newRow("without hash") << "00FF00" << 0xFF00u;
    QTest::newRow("small letters") << "#00ff0a" << quint32(0xFF00 + 0x0A * 65536);
    QTest::newRow("bad pair is zero") << "#GG0000" << 0u;
    // Each pair is read by itself: the unreadable GG gives zero green, while red and blue keep FF.
    QTest::newRow("bad middle pair only") << "#FFGGFF" << quint32(0xFF + 0xFF * 65536);
    // Pairs are taken from the left, so FFF splits into FF for red and a lone F, worth 15, for
    // green; blue has no digits and is zero.
    QTest::newRow("odd length") << "#FFF" << quint32(0xFF + 0x0F * 256);
    QTest::newRow("empty") << "" << 0u;
    QTest::newRow("hash alone") << "#" << 0u;
    // More than six digits give zero for the whole colour, not the first six digits read.
    QTest::newRow("seven digits") << "#1234567" << 0u;
    QTest::newRow("eight digits") << "FFFFFFFF" << 0u;
    QTest::newRow("two hashes") << "##FF0000" << 0u;
}

void TestTextArt::html2rgb()
{
    QFETCH(QString, text);
    QFETCH(quint32, value);
    QCOMPARE(HTML2RGB(text), value);
    const ColorBytes b = HTML2Bytes(text);
    // HTML2Bytes() must agree with HTML2RGB() on every row, the malformed ones included.
    QCOMPARE(b.red + 256 * b.green + 65536 * b.blue, value);
}

void TestTextArt::hex2dec_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint64>("value");
    QTest::newRow("empty") << "" << quint64(0);
    QTest::newRow("FF") << "FF" << quint64(255);
    QTest::newRow("small letters") << "ff" << quint64(255);
    QTest::newRow("one digit") << "A" << quint64(10);
    // One bad character makes the whole result zero; the valid 1 before it is not kept. The blank
    // in the next row counts as bad too.
    QTest::newRow("bad character") << "1G" << quint64(0);
    QTest::newRow("blank") << "1 " << quint64(0);
    // These two rows fix the length limit: 254 zeros and an F still read as 15, and one more zero
    // gives 0.
    QTest::newRow("255 characters") << QString(254, '0') + "F" << quint64(15);
    QTest::newRow("256 characters") << QString(255, '0') + "F" << quint64(0);
}

void TestTextArt::hex2dec()
{
    QFETCH(QString, text);
    QFETCH(quint64, value);
    QCOMPARE(Hex2Dec(text), value);
}

void TestTextArt::legalHex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("legal");
    QTest::newRow("mixed case") << "#00ff0A" << true;
    // Unlike HTML2RGB(), this check wants the hash and exactly six characters after it.
    QTest::newRow("five digits") << "#00FF0" << false;
    QTest::newRow("no hash") << "00FF00A" << false;
    QTest::newRow("colon passes") << "#12:456" << true;
    QTest::newRow("letter beyond F") << "#00FF0G" << false;
    QTest::newRow("semicolon") << "#12;456" << false;
    QTest::newRow("too long") << "#00FF00F" << false;
    QTest::newRow("empty") << "" << false;
}

void TestTextArt::legalHex()
{
    QFETCH(QString, text);
    QFETCH(bool, legal);
    QCOMPARE(LegalHex(text), legal);
}

void TestTextArt::wave_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("markup");

    // The size runs 4, 3, 2, 3 from a start of 3: big adds one and small takes one away. Tags stay
    // open along the text, so each letter builds on the one before. The closing tags come together
    // at the end, every big before every small.
    QTest::newRow("abcd from 3")
        << "abcd" << "3" << "<font size=\"3\"><big>a<small>b<small>c<big>d</big></big></small></small></font>";
    QTest::newRow("empty") << "" << "3" << "<font size=\"3\"></font>";
    // Here the sizes are 5, 6 and 7, with no turn in the three letters.
    QTest::newRow("from 4 only rises") << "abc" << "4"
                                       << "<font size=\"4\"><big>a<big>b<big>c</big></big></big></font>";
    QTest::newRow("from 7 only rises") << "ab" << "7" << "<font size=\"7\"><big>a<big>b</big></big></font>";
    // From 2 the wave turns after three steps up and four down: c runs 3, 4, 5, 4, 3, 2, 1, 2.
    QTest::newRow("from 2") << "abcdefgh" << "2"
                            << "<font size=\"2\"><big>a<big>b<big>c<small>d<small>e<small>f<small>g<big>h"
                               "</big></big></big></big></small></small></small></small></font>";
    // CR and LF each take a step of the wave, so b stands at the fourth step just as d does in
    // "abcd".
    QTest::newRow("line break, one element each") << "a\r\nb" << "3"
                                                  << "<font size=\"3\"><big>a<small>\r<small>\n<big>b"
                                                     "</big></big></small></small></font>";
}

void TestTextArt::wave()
{
    QFETCH(QString, text);
    QFETCH(QString, size);
    QFETCH(QString, markup);
    QCOMPARE(BuildWaveText(text, size), markup);
}

QTEST_GUILESS_MAIN(TestTextArt)
#include "tst_textart.moc"
