/*
 * Checks reading a start tag out of HTML text, writing one back, and quoting attribute values.
 * Data tables feed ReadStartTag, and describe() flattens the result into one string so that name,
 * quoting, values and closing are compared together. The writer is tested on tags just read, on
 * rows built by hand, and by having Python's parser read its output. The rule running through the
 * tables is that a value changes only where its quoting demands it: a double quote may become
 * "&quot;", while other entities, ampersands and angle brackets stay as typed.
 */
#include "document/tagreader.h"
#include "support/needs.h"
#include "support/pythonreadstag.h"

#include <QTest>

// QTest keeps column values by meta-type, and writtenTagReadsBack_data has a column of
// QList<TagAttribute>.
Q_DECLARE_METATYPE(TagAttribute)

namespace {

// One line per attribute: name, the quoting as a letter, and the value.
QString describe(const StartTag &t)
{
    // The name comes first and the closing last, so even a tag without attributes gives two parts:
    // "<>" has an empty name and becomes " | >".
    QStringList parts{t.name};
    for (const TagAttribute &a : t.attributes) {
        const char *q = a.quote == AttributeQuote::None       ? "-"
                        : a.quote == AttributeQuote::Unquoted ? "u"
                        : a.quote == AttributeQuote::Double   ? "d"
                                                              : "s";
        // A bare attribute ends after its letter, while an empty quoted value still gets the
        // blank: alt="" gives "alt d " and a bare nowrap gives "nowrap -". That keeps the two
        // apart in the expected strings.
        parts << a.name + " " + q + (a.quote == AttributeQuote::None ? QString() : " " + a.value);
    }
    parts << t.closing;
    return parts.join(" | ");
}

} // namespace

// QTest runs a slot once for each row of the slot with the same name plus "_data", so the two
// names must be changed together. writeRows has no table and runs once.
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
    void quotedValue_data();
    void quotedValue();
    void typedValueRoundTrip_data();
    void typedValueRoundTrip();
    void writtenTagReadsBack_data();
    void writtenTagReadsBack();
};

void TestTagReader::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("length");

    // The length counts from "<" up to and including the closing ">": 31 here, with "rest" left
    // out.
    QTest::newRow("double quotes") << "<table border=\"1\" width=\"100%\">rest"
                                   << "table | border d 1 | width d 100% | >" << 31;
    QTest::newRow("every kind") << "<td nowrap width=50 align='left' bgcolor=\"#fff\">"
                                << "td | nowrap - | width u 50 | align s left | bgcolor d #fff | >" << 48;
    QTest::newRow("tabs and line breaks") << "<img\tsrc=\"a.gif\"\r\n  alt = \"A\"\n>"
                                          << "img | src d a.gif | alt d A | >" << 31;
    // The closing keeps the blank before the slash, " />" against "/>" in the next row, which is
    // what lets the writer give back either form.
    QTest::newRow("xhtml with blank") << "<br />" << "br |  />" << 6;
    QTest::newRow("xhtml without blank") << "<img src=\"a\"/>x" << "img | src d a | />" << 14;
    // A ">" between quotes does not end the tag; the length of 24 reaches the last one.
    QTest::newRow("quoted >") << "<a title=\"1 > 0\" href=x>" << "a | title d 1 > 0 | href u x | >" << 24;
    QTest::newRow("quote of the other kind inside") << "<p title='say \"hi\"'>"
                                                    << "p | title s say \"hi\" | >" << 20;
    QTest::newRow("empty quoted value") << "<img alt=\"\">" << "img | alt d  | >" << 12;
    QTest::newRow("upper case kept") << "<TD WIDTH=\"50\">" << "TD | WIDTH d 50 | >" << 15;
    // The slash of an end tag is read as part of the name.
    QTest::newRow("end tag") << "</p>" << "/p | >" << 4;
    // An equals sign with no name before it starts a name of its own, so the whole of ="x" becomes
    // one bare attribute.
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
    // QVERIFY leaves the function on failure, so the dereferences below are reached only with a
    // tag in hand.
    QVERIFY(tag);
    QCOMPARE(describe(*tag), expected);
    // The column holds int and the tag's length is a qsizetype; QCOMPARE wants both sides of one
    // type.
    QCOMPARE(tag->length, qsizetype(length));
    // Read from inside a longer text, the tag is found at its "<".
    const auto inside = ReadStartTag("ab" + text, 2);
    QVERIFY(inside);
    // The length is measured from the "<" and not from the start of the text, so the two
    // characters put in front do not add to it.
    QCOMPARE(inside->length, qsizetype(length));
}

void TestTagReader::noTag_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("no <") << "p>";
    QTest::newRow("no >") << "<p class=\"x\"";
    // The open quote swallows the ">", so the tag has no end and nothing is returned, not even the
    // part before the quote.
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
    // The tag name is written in lower case but attribute names keep their case, and an unquoted
    // value gains double quotes.
    QTest::newRow("bare and unquoted") << "<TD nowrap WIDTH=50>" << "<td nowrap WIDTH=\"50\">";
    QTest::newRow("single quotes") << "<a href='x.htm'>" << "<a href=\"x.htm\">";
    // Single quotes survive only where they spare a double quote from being escaped; in the row
    // above they turn into double ones.
    QTest::newRow("single quotes around a double quote") << "<p title='say \"hi\"'>" << "<p title='say \"hi\"'>";
    // Any run of blanks, tabs and line breaks between attributes comes back as a single blank.
    QTest::newRow("tabs and line breaks") << "<img\tsrc=\"a\"\r\nalt=\"b\">" << "<img src=\"a\" alt=\"b\">";
    QTest::newRow("xhtml") << "<br />" << "<br />";
    QTest::newRow("xhtml tight") << "<img src=\"a\"/>" << "<img src=\"a\"/>";
    // An empty value is written as the bare name, although it was read as a quoted one.
    QTest::newRow("empty value") << "<img alt=\"\">" << "<img alt>";
    QTest::newRow("&quot; in a value") << "<p title=\"Say &quot;hi&quot;\">" << "<p title=\"Say &quot;hi&quot;\">";
    // Neither "&amp;" nor the lone "&" is touched: escaping ampersands here would turn "&amp;"
    // into "&amp;amp;" on each read and write.
    QTest::newRow("& and entities") << "<a href=\"x?a=1&amp;b=2&c\" title=\"&lt;go&gt;\">"
                                    << "<a href=\"x?a=1&amp;b=2&c\" title=\"&lt;go&gt;\">";
    QTest::newRow("unquoted double quote") << "<p title=a\"b>" << "<p title=\"a&quot;b\">";
    QTest::newRow("apostrophe in double quotes") << "<p title=\"it's\">" << "<p title=\"it's\">";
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
    // Names and values as they stand: no case change, no trimming; only a
    // double quote in a value is written as "&quot;"; an empty name still
    // takes its blank.
    const QList<TagAttribute> rows{{"width", "50%", AttributeQuote::Double},
                                   {"nowrap", "", AttributeQuote::None},
                                   {"bgcolor", "#FFFFFF", AttributeQuote::Double},
                                   {"", "v", AttributeQuote::Double},
                                   {"title", "a \"b\"", AttributeQuote::Double}};
    QCOMPARE(WriteStartTag("TD", rows),
             QString("<td width=\"50%\" nowrap bgcolor=\"#FFFFFF\" =\"v\" title=\"a &quot;b&quot;\">"));
    // Without a third argument the closing is a plain ">".
    QCOMPARE(WriteStartTag("BR", {}), QString("<br>"));
}

void TestTagReader::kindName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("blank") << "<a href=\"x\">" << "a";
    // The name runs up to a delimiter, so "abbr" is not mistaken for "a".
    QTest::newRow("longer name") << "<abbr title=\"x\">" << "abbr";
    QTest::newRow(">") << "<title>" << "title";
    QTest::newRow("/") << "<br/>" << "br";
    QTest::newRow("tab") << "<img\tsrc=x>" << "img";
    QTest::newRow("line break") << "<body\r\nbgcolor=x>" << "body";
    // Text that does not start with "<" gives an empty name, not an error.
    QTest::newRow("not a tag") << "text" << "";
}

void TestTagReader::kindName()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QCOMPARE(TagKindName(text), name);
}

void TestTagReader::quotedValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("stood"); // AttributeQuote
    QTest::addColumn<QString>("written");
    const int d = int(AttributeQuote::Double), s = int(AttributeQuote::Single), u = int(AttributeQuote::Unquoted);
    QTest::newRow("plain") << "left" << d << "\"left\"";
    // An empty value gets its pair of quotes here, whereas WriteStartTag drops it and writes the
    // name alone.
    QTest::newRow("empty") << "" << d << "\"\"";
    QTest::newRow("double quotes") << "A \"red\" apple" << d << "\"A &quot;red&quot; apple\"";
    QTest::newRow("quote, & and <>") << "Say \"hi\" & <go>" << d << "\"Say &quot;hi&quot; & <go>\"";
    QTest::newRow("entities as typed") << "&amp; &lt;b&gt; &#34; &copy;" << d << "\"&amp; &lt;b&gt; &#34; &copy;\"";
    QTest::newRow("&quot; typed") << "&quot;" << d << "\"&quot;\"";
    QTest::newRow("apostrophe") << "don't" << d << "\"don't\"";
    QTest::newRow("single-quoted with a double quote") << "say \"hi\"" << s << "'say \"hi\"'";
    QTest::newRow("single-quoted without one") << "x" << s << "\"x\"";
    // With both kinds inside, single quotes would end at the apostrophe, so the value goes into
    // double quotes and its own are escaped.
    QTest::newRow("single-quoted with both") << "it's \"x\"" << s << "\"it's &quot;x&quot;\"";
    QTest::newRow("unquoted with a double quote") << "a\"b" << u << "\"a&quot;b\"";
}

void TestTagReader::quotedValue()
{
    QFETCH(QString, value);
    QFETCH(int, stood);
    QFETCH(QString, written);
    QCOMPARE(QuotedAttributeValue(value, AttributeQuote(stood)), written);
}

void TestTagReader::typedValueRoundTrip_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("plain") << "center";
    QTest::newRow("double quotes") << "Say \"hi\" & <go>";
    // "&amp;quot;" must survive: undoing more than "&quot;" on the way back, such as "&amp;"
    // first, would leave a different text.
    QTest::newRow("entities stay") << "&amp; &lt; &#34; &amp;quot;";
    QTest::newRow("only quotes") << "\"\"\"";
}

void TestTagReader::typedValueRoundTrip()
{
    // What a dialog writes and reads back is what the person typed.
    QFETCH(QString, typed);
    // No quoting is passed, so the default applies; for three typed quotes the tag is <p
    // title="&quot;&quot;&quot;">.
    const QString tag = "<p title=" + QuotedAttributeValue(typed) + ">";
    const auto read = ReadStartTag(tag);
    QVERIFY(read);
    QCOMPARE(read->length, tag.size());
    QCOMPARE(read->attributes.size(), 1);
    QCOMPARE(TypedAttributeValue(read->attributes.at(0).value), typed);
    // Only "&quot;" is turned back into a character, and in one pass; "&amp;quot;" and "&lt;" stay
    // as they are.
    QCOMPARE(TypedAttributeValue("a &quot;b&quot; &amp;quot; &lt;"), QString("a \"b\" &amp;quot; &lt;"));
}

void TestTagReader::writtenTagReadsBack_data()
{
    // name, value, how it stood; the rows of one tag each.
    QTest::addColumn<QList<TagAttribute>>("rows");
    // What Python reports: the tag name, then name=value with the quotes gone and entities
    // decoded, or the name alone for a bare attribute.
    QTest::addColumn<QStringList>("read");
    const auto d = AttributeQuote::Double;
    QTest::newRow("heading with quotes, & and <>")
        << QList<TagAttribute>{{"align", "center", d}, {"title", "Say \"hi\" & <go>", d}}
        << QStringList{"h1", "align=center", "title=Say \"hi\" & <go>"};
    QTest::newRow("image alt") << QList<TagAttribute>{{"alt", "A \"red\" apple", d}}
                               << QStringList{"h1", "alt=A \"red\" apple"};
    QTest::newRow("single quotes kept")
        << QList<TagAttribute>{{"title", "Say \"hi\"", AttributeQuote::Single}, {"id", "x", d}}
        << QStringList{"h1", "title=Say \"hi\"", "id=x"};
    QTest::newRow("both quotes") << QList<TagAttribute>{{"title", "it's \"x\"", AttributeQuote::Single}}
                                 << QStringList{"h1", "title=it's \"x\""};
    QTest::newRow("quoted >") << QList<TagAttribute>{{"onclick", "if (a > b) go()", d}, {"nowrap", "", AttributeQuote::None}}
                              << QStringList{"h1", "onclick=if (a > b) go()", "nowrap"};
    // Python decodes "&amp;" to "&", so the expected value differs from the row; ReadStartTag
    // would keep the entity.
    QTest::newRow("entity as typed") << QList<TagAttribute>{{"href", "x?a=1&amp;b=2", d}}
                                     << QStringList{"h1", "href=x?a=1&b=2"};
}

void TestTagReader::writtenTagReadsBack()
{
    // Python's html.parser, a reader that owes nothing to this program, must
    // find the same attributes in the written tag, and nothing after it.
    SKIP_WITHOUT_PACKAGE(Needs::program("python3"), "python3");
    QFETCH(QList<TagAttribute>, rows);
    QFETCH(QStringList, read);
    const QString tag = WriteStartTag("H1", rows);
    // The text and end tag behind the start tag show whether a badly closed quote runs on into
    // them.
    QCOMPARE(PythonReadsTag(tag + "Fruit shop</h1>"), read);
    const auto back = ReadStartTag(tag + "Fruit shop</h1>");
    QVERIFY(back);
    // The program's own reader must stop exactly where the written tag ends, though more text
    // follows.
    QCOMPARE(back->length, tag.size());
}

TARNEL_GUILESS_TEST_MAIN(TestTagReader)
#include "tst_tagreader.moc"
