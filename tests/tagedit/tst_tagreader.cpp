/*
 * Checks how a start tag is read from HTML text into a name, attributes and a closing part, and
 * how such parts are written back as a tag. The reading rows flatten the result into one string,
 * so that name, quoting, values and closing are compared at once, with the length compared apart.
 * The writing rows hand what was read straight to the writer, which shows what a round trip
 * changes and what it leaves. Texts without a complete tag must give an empty result.
 */
#include "tagedit/tagreader.h"

#include <QTest>

namespace {

// One line per attribute: name, the quoting as a letter, and the value.
QString describe(const StartTag &t)
{
    QStringList parts{t.name};
    for (const TagAttribute &a : t.attributes) {
        const char *q = a.quote == AttributeQuote::None       ? "-"
                        : a.quote == AttributeQuote::Unquoted ? "u"
                        : a.quote == AttributeQuote::Double   ? "d"
                                                              : "s";
        // The value is left out for an attribute without one, so a bare "nowrap" gives "nowrap -",
        // while an empty quoted value still leaves its separating blank, as in "alt d ".
        parts << a.name + " " + q + (a.quote == AttributeQuote::None ? QString() : " " + a.value);
    }
    // The closing goes in untrimmed: "<br />" gives "br |  />" with two blanks, one from the
    // separator and one from the tag itself.
    parts << t.closing;
    return parts.join(" | ");
}

} // namespace

class TestTagReader : public QObject
{
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void noTag_data();
    void noTag();
    void writeKeepsWhatWasRead_data();
    void writeKeepsWhatWasRead();
    void writeRows();
    void kindName_data();
    void kindName();
};

void TestTagReader::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("length");

    // The length runs from "<" up to and including the closing ">", so the four letters of "rest"
    // are not in the 31.
    QTest::newRow("double quotes") << "<table border=\"1\" width=\"100%\">rest"
                                   << "table | border d 1 | width d 100% | >" << 31;
    QTest::newRow("every kind") << "<td nowrap width=50 align='left' bgcolor=\"#fff\">"
                                << "td | nowrap - | width u 50 | align s left | bgcolor d #fff | >" << 48;
    QTest::newRow("tabs and line breaks") << "<img\tsrc=\"a.gif\"\r\n  alt = \"A\"\n>"
                                          << "img | src d a.gif | alt d A | >" << 31;
    QTest::newRow("xhtml with blank") << "<br />" << "br |  />" << 6;
    QTest::newRow("xhtml without blank") << "<img src=\"a\"/>x" << "img | src d a | />" << 14;
    // The ">" at offset 12 stands inside quotes and must not end the tag; the one that does is the
    // 24th character.
    QTest::newRow("quoted >") << "<a title=\"1 > 0\" href=x>" << "a | title d 1 > 0 | href u x | >" << 24;
    QTest::newRow("quote of the other kind inside") << "<p title='say \"hi\"'>"
                                                    << "p | title s say \"hi\" | >" << 20;
    QTest::newRow("empty quoted value") << "<img alt=\"\">" << "img | alt d  | >" << 12;
    QTest::newRow("upper case kept") << "<TD WIDTH=\"50\">" << "TD | WIDTH d 50 | >" << 15;
    QTest::newRow("end tag") << "</p>" << "/p | >" << 4;
    // With no name in front of the equals sign, the whole piece becomes the name of an attribute
    // without a value.
    QTest::newRow("stray equals") << "<a =\"x\">" << "a | =\"x\" - | >" << 8;
    QTest::newRow("empty tag") << "<>" << " | >" << 2;
    QTest::newRow("first tag only") << "<b><i>" << "b | >" << 3;
}

void TestTagReader::read()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(int, length);
    const auto tag = ReadStartTag(text);
    // QVERIFY leaves the function when it fails, so the lines below never dereference an empty
    // result.
    QVERIFY(tag);
    QCOMPARE(describe(*tag), expected);
    QCOMPARE(tag->length, qsizetype(length));
    // Read from inside a longer text, the tag is found at its "<".
    const auto inside = ReadStartTag("ab" + text, 2);
    QVERIFY(inside);
    // The length is counted from the "<" and not from the start of the longer text, so the two
    // letters in front do not change it.
    QCOMPARE(inside->length, qsizetype(length));
}

void TestTagReader::noTag_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("no <") << "p>";
    QTest::newRow("no >") << "<p class=\"x\"";
    // The open quote takes the ">" into the value, which leaves the tag without an end.
    QTest::newRow("unclosed quote") << "<p class=\"x>";
    QTest::newRow("unclosed single quote") << "<p class='x>";
}

void TestTagReader::noTag()
{
    QFETCH(QString, text);
    QVERIFY(!ReadStartTag(text));
}

void TestTagReader::writeKeepsWhatWasRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "<table border=\"1\">" << "<table border=\"1\">";
    // The tag name is written in lower case while attribute names keep theirs, and an unquoted
    // value gets double quotes.
    QTest::newRow("bare and unquoted") << "<TD nowrap WIDTH=50>" << "<td nowrap WIDTH=\"50\">";
    QTest::newRow("single quotes") << "<a href='x.htm'>" << "<a href=\"x.htm\">";
    // The single quotes of the row above become double ones; here the value holds double quotes
    // itself, so it keeps its single ones.
    QTest::newRow("single quotes around a double quote") << "<p title='say \"hi\"'>" << "<p title='say \"hi\"'>";
    QTest::newRow("tabs and line breaks") << "<img\tsrc=\"a\"\r\nalt=\"b\">" << "<img src=\"a\" alt=\"b\">";
    QTest::newRow("xhtml") << "<br />" << "<br />";
    QTest::newRow("xhtml tight") << "<img src=\"a\"/>" << "<img src=\"a\"/>";
    // An empty value is written as the bare name, so the equals sign and the quotes are lost on
    // the way.
    QTest::newRow("empty value") << "<img alt=\"\">" << "<img alt>";
}

void TestTagReader::writeKeepsWhatWasRead()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    const auto tag = ReadStartTag(text);
    QVERIFY(tag);
    QCOMPARE(WriteStartTag(tag->name, tag->attributes, tag->closing), written);
}

void TestTagReader::writeRows()
{
    // Names and values as they stand: no case change, no trimming, no escaping;
    // an empty name still takes its blank.
    const QList<TagAttribute> rows{{"width", "50%", AttributeQuote::Double},
                                   {"nowrap", "", AttributeQuote::None},
                                   {"bgcolor", "#FFFFFF", AttributeQuote::Double},
                                   {"", "v", AttributeQuote::Double},
                                   {"title", "a \"b\"", AttributeQuote::Double}};
    // Without a third argument the tag is closed with a plain ">".
    QCOMPARE(WriteStartTag("TD", rows),
             QString("<td width=\"50%\" nowrap bgcolor=\"#FFFFFF\" =\"v\" title=\"a \"b\"\">"));
    QCOMPARE(WriteStartTag("BR", {}), QString("<br>"));
}

void TestTagReader::kindName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("blank") << "<a href=\"x\">" << "a";
    QTest::newRow("longer name") << "<abbr title=\"x\">" << "abbr";
    QTest::newRow(">") << "<title>" << "title";
    QTest::newRow("/") << "<br/>" << "br";
    QTest::newRow("tab") << "<img\tsrc=x>" << "img";
    QTest::newRow("line break") << "<body\r\nbgcolor=x>" << "body";
    // A text that does not begin with a tag gives an empty name, not an error.
    QTest::newRow("not a tag") << "text" << "";
}

void TestTagReader::kindName()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QCOMPARE(TagKindName(text), name);
}

QTEST_APPLESS_MAIN(TestTagReader)
#include "tst_tagreader.moc"
