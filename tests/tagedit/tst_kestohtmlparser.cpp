/*
 * Feeds short HTML strings to KestoHTMLParser and compares the exact sequence of its signals with
 * an expected list. A Recorder is connected before ParseHTML runs and turns the signals into
 * strings, so their order, number and arguments are checked in one list comparison. That list can
 * be read as soon as ParseHTML returns, because the signals arrive directly, inside the scan. One
 * test is driven by a table that covers malformed markup as well as regular tags; the other starts
 * a second scan from inside a signal handler.
 */
#include "tagedit/kestohtmlparser.h"

#include <QTest>

namespace {

// Records every event of a scan as one line: "Begin(a)", "Property(href;x)".
struct Recorder
{
    QStringList events;
    // The lambdas capture this, so a Recorder must not be copied, moved or destroyed while the
    // parser can still emit. The connections have no receiver object and end with the parser, not
    // with the Recorder. Declaring the parser first, as the tests do, destroys the Recorder first,
    // once scanning is over.
    explicit Recorder(KestoHTMLParser &p)
    {
        QObject::connect(&p, &KestoHTMLParser::HTMLTagBegin, [this](const QString &t) { events << "Begin(" + t + ")"; });
        QObject::connect(&p, &KestoHTMLParser::HTMLProperty, [this](const QString &n, const QString &v) {
            events << "Property(" + n + ";" + v + ")";
        });
        QObject::connect(&p, &KestoHTMLParser::HTMLTagEnd, [this](const QString &t) { events << "End(" + t + ")"; });
        QObject::connect(&p, &KestoHTMLParser::HTMLTagClose, [this](const QString &t) { events << "Close(" + t + ")"; });
        QObject::connect(&p, &KestoHTMLParser::HTMLText, [this](const QString &t) { events << "Text(" + t + ")"; });
    }
};

} // namespace

class TestKestoHTMLParser : public QObject
{
    Q_OBJECT
private slots:
    void events_data();
    void events();
    void handlerMayScanAgain();
};

// In these rows, once a blank follows the tag name, End comes only if the > stands directly after
// a closing double quote. Otherwise the events stop after Begin and the properties found so far.
void TestKestoHTMLParser::events_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("one attribute") << "<a href=\"page.htm\">"
                                   << QStringList{"Begin(a)", "Property(href;page.htm)", "End(a)"};
    QTest::newRow("two attributes") << "<a href=\"page.htm\" target=\"_top\">"
                                    << QStringList{"Begin(a)", "Property(href;page.htm)", "Property(target;_top)", "End(a)"};
    QTest::newRow("bare tag") << "<br>" << QStringList{"Begin(br)", "End(br)"};
    QTest::newRow("end tag") << "</table>" << QStringList{"Close(table)"};
    // The blank after Hello is missing from the expected text, so text is trimmed before it is
    // reported.
    QTest::newRow("text between tags")
        << "<p>Hello <b>world</b></p>"
        << QStringList{"Begin(p)", "End(p)", "Text(Hello)", "Begin(b)", "End(b)", "Text(world)", "Close(b)", "Close(p)"};
    // A name runs up to the next =, so an attribute without a value is taken as the start of the
    // following name.
    QTest::newRow("bare attribute joins the next") << "<td nowrap align=\"left\">"
                                                    << QStringList{"Begin(td)", "Property(nowrap align;left)", "End(td)"};
    // No quoted value follows disabled, so End is missing, and the text behind the tag is not
    // reported either.
    QTest::newRow("last attribute bare") << "<input type=\"radio\" disabled>Text"
                                         << QStringList{"Begin(input)", "Property(type;radio)"};
    QTest::newRow("unquoted value") << "<font size=3>" << QStringList{"Begin(font)"};
    QTest::newRow("blank before >") << "<a href=\"page.htm\" >" << QStringList{"Begin(a)", "Property(href;page.htm)"};
    QTest::newRow("xhtml empty element") << "<br />" << QStringList{"Begin(br)"};
    QTest::newRow("single quotes") << "<a href='page.htm'>" << QStringList{"Begin(a)"};
    // The blank before = stays in the name, giving "href ", while the one between = and the quote
    // is dropped.
    QTest::newRow("blanks around =") << "<a href = \"page.htm\">"
                                     << QStringList{"Begin(a)", "Property(href ;page.htm)", "End(a)"};
    QTest::newRow("value trimmed") << "<a title=\" Home \">" << QStringList{"Begin(a)", "Property(title;Home)", "End(a)"};
    // A quoted value with no = before it is skipped, whereas the next row has the = and reports an
    // empty name.
    QTest::newRow("value without name") << "<a \"page.htm\">" << QStringList{"Begin(a)", "End(a)"};
    QTest::newRow("empty name") << "<a =\"page.htm\">" << QStringList{"Begin(a)", "Property(;page.htm)", "End(a)"};
    // Without a blank after the closing quote, title="y" is not read as an attribute but ends up
    // attached to the tag name in End.
    QTest::newRow("no blank after quote") << "<a href=\"x\"title=\"y\">"
                                          << QStringList{"Begin(a)", "Property(href;x)", "End(atitle=\"y\")"};
    // A tab is removed and does not separate, so the name and the attribute become one long tag
    // name.
    QTest::newRow("tab joins name") << "<img\tsrc=\"a.gif\">"
                                    << QStringList{"Begin(imgsrc=\"a.gif\")", "End(imgsrc=\"a.gif\")"};
    QTest::newRow("line break is a blank") << "<img\r\nsrc=\"a.gif\">"
                                           << QStringList{"Begin(img)", "Property(src;a.gif)", "End(img)"};
    QTest::newRow("> inside quotes") << "<a title=\"1 > 0\">"
                                     << QStringList{"Begin(a)", "Property(title;1 > 0)", "End(a)"};
    QTest::newRow("comment") << "<!-- note -->" << QStringList{"Begin(!--)"};
    QTest::newRow("comment without blanks") << "<!--note-->" << QStringList{"Begin(!--note--)", "End(!--note--)"};
    QTest::newRow("doctype") << "<!DOCTYPE html>" << QStringList{"Begin(!DOCTYPE)"};
    // The blank makes this a start tag named "/a" rather than a Close.
    QTest::newRow("end tag with blank") << "</a >" << QStringList{"Begin(/a)"};
    QTest::newRow("empty end tag") << "</>" << QStringList{"Close()"};
    QTest::newRow("empty tag") << "<>" << QStringList{"Begin()", "End()"};
    QTest::newRow("empty text") << "" << QStringList{};
    QTest::newRow("no tag") << "just words" << QStringList{};
    // Text is reported only when another tag follows it, so "tail" yields no event.
    QTest::newRow("text after the last tag") << "<p>tail" << QStringList{"Begin(p)", "End(p)"};
    QTest::newRow("blank-only name before quote") << "<a   \"x\" href=\"y\">"
                                                  << QStringList{"Begin(a)", "Property(href;y)", "End(a)"};
    QTest::newRow("unclosed value") << "<a href=\"x>" << QStringList{"Begin(a)"};
}

void TestKestoHTMLParser::events()
{
    QFETCH(QString, html);
    QFETCH(QStringList, expected);
    KestoHTMLParser parser;
    Recorder rec(parser);
    parser.ParseHTML(html);
    QCOMPARE(rec.events, expected);
}

void TestKestoHTMLParser::handlerMayScanAgain()
{
    // A handler that scans another text on the same instance: the inner scan
    // reports its own events, and the outer one goes on where it was.
    KestoHTMLParser parser;
    // Connected before the lambda below, and Qt calls slots in connection order, so
    // Property(href;x) is recorded before the inner scan adds its events.
    Recorder rec(parser);
    bool nested = false;
    connect(&parser, &KestoHTMLParser::HTMLProperty, [&](const QString &, const QString &) {
        // The inner scan emits HTMLProperty for class and comes back here; without the flag it
        // would start scan after scan without end.
        if (nested)
            return;
        nested = true;
        parser.ParseHTML("<b class=\"x\">inner</b>");
    });
    parser.ParseHTML("<a href=\"x\" title=\"y\">outer</a>");
    QCOMPARE(rec.events, (QStringList{"Begin(a)", "Property(href;x)", "Begin(b)", "Property(class;x)", "End(b)",
                                      "Text(inner)", "Close(b)", "Property(title;y)", "End(a)", "Text(outer)", "Close(a)"}));
}

QTEST_APPLESS_MAIN(TestKestoHTMLParser)
#include "tst_kestohtmlparser.moc"
