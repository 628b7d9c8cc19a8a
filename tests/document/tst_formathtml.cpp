/*
 * Runs the HTML formatting functions on short literal snippets and compares the whole result, so a
 * single stray blank or line break fails a case. The compact, hierarchical and tag-name checks are
 * table-driven: Qt Test calls each _data slot first, then its namesake once per row. The remaining
 * slots hold their input inline. No state passes between the cases, so they can run in any order.
 */
#include "document/formathtml.h"
#include "support/testenv.h"

#include <QApplication>
#include <QTest>

class TestFormatHtml : public QObject
{
    Q_OBJECT
private slots:
    void compact_data();
    void compact();
    void simple();
    void hierarchical_data();
    void hierarchical();
    void indentKeepsLeadingText();
    void tagNames_data();
    void tagNames();
    void replaceAllNeverRescans();
    void unclosedTagsIndentBoundedly();
};

void TestFormatHtml::compact_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("paragraph") << "<p>\r\n  <b>bold</b> </p>" << "<p><b>bold</b></p>";
    // These two rows pin the limit of the collapse: a run of 38 blanks shrinks to one, while 39
    // still leaves two.
    QTest::newRow("38 blanks") << "a" + QString(38, ' ') + "b" << "a b";
    QTest::newRow("39 blanks") << "a" + QString(39, ' ') + "b" << "a  b";
    QTest::newRow("tabs") << "a\t\t\tb" << "a b";
    QTest::newRow("spaces in tags") << "< p >x< /p >" << "<p>x</p>";
}

void TestFormatHtml::compact()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(FormatCompact(in), out);
}

void TestFormatHtml::simple()
{
    QCOMPARE(FormatSimple("<p>\r\n  <b>bold</b> </p>"), QStringLiteral("<p>\r\n<b>bold</b>\r\n</p>"));
}

void TestFormatHtml::hierarchical_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // Even the first tag gets a line break before it, and text stays on the line of its opening
    // tag: x follows the td at depth two, and the closing td returns to that depth.
    QTest::newRow("table") << "<table><tr><td>x</td></tr></table>"
                           << "\r\n<table>\r\n <tr>\r\n  <td>x\r\n  </td>\r\n </tr>\r\n</table>";
    // Body adds no level for its content, so the paragraph stands in the same column as body
    // itself.
    QTest::newRow("body with paragraph") << "<body><p>x</p></body>"
                                         << "\r\n<body>\r\n<p>x\r\n</p>\r\n</body>";
    QTest::newRow("page") << "<html><head><title>T</title></head><body><p>x</p></body></html>"
                          << "\r\n<html>\r\n <head>\r\n  <title>T\r\n  </title>\r\n </head>"
                             "\r\n <body>\r\n <p>x\r\n </p>\r\n</body>\r\n</html>";
    QTest::newRow("old indentation removed") << "<ul>\r\n    <li>a</li>\r\n</ul>"
                                             << "\r\n<ul>\r\n <li>a\r\n </li>\r\n</ul>";
    // The slash form counts as an opening tag, so the closing div ends up one blank deep instead
    // of at column 0.
    QTest::newRow("slash form raises") << "<div><br/>x</div>"
                                       << "\r\n<div>\r\n <br/>x\r\n </div>";
}

void TestFormatHtml::hierarchical()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QString text = in;
    QCOMPARE(FormatHierarchical(text), out);
    // The argument is rewritten in place as well as returned, hence the named copy of the input.
    QCOMPARE(text, out);
}

void TestFormatHtml::indentKeepsLeadingText()
{
    QCOMPARE(IndentTags("lead <b>x</b>"), QStringLiteral("lead \r\n<b>x\r\n</b>"));
    QCOMPARE(IndentTags("no tags"), QStringLiteral("no tags"));
}

void TestFormatHtml::tagNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("attributes") << "<a href=x>" << "a";
    QTest::newRow("plain") << "<br>" << "br";
    QTest::newRow("closing") << "</td>" << "/td";
    QTest::newRow("comment") << "<!--x-->" << "!--";
    QTest::newRow("doctype") << "<!DOCTYPE html>" << "!DOCTYPE";
    QTest::newRow("slash form") << "<br/>" << "br/";
}

void TestFormatHtml::tagNames()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    const TagRecord r = NextTag("x" + text, 0);
    QCOMPARE(r.text, text);
    QCOMPARE(r.position, 1);
    // The stored length is one less than the tag's text: 9 for the 10 characters of the row
    // "attributes".
    QCOMPARE(r.length, text.size() - 1);
    QCOMPARE(TagName(r), name);
}

void TestFormatHtml::replaceAllNeverRescans()
{
    QCOMPARE(ReplaceAll("aaa", "a", "aa"), QStringLiteral("aaaaaa"));
    // An empty search string leaves the text as it is.
    QCOMPARE(ReplaceAll("x", "", "y"), QStringLiteral("x"));
    QString t = "< a > <b>";
    QCOMPARE(TightenTagSpaces(t), QStringLiteral("<a><b>"));
    QCOMPARE(NextTag("no tag", -1).text, QString());
}

// Thousands of unclosed elements (a long option list) must not grow the
// result with the square of their number.
void TestFormatHtml::unclosedTagsIndentBoundedly()
{
    QString in = QStringLiteral("<select>\r\n");
    for (int i = 0; i < 4000; ++i)
        in += QStringLiteral("<option>Item %1\r\n").arg(i);
    in += QStringLiteral("</select>");
    QString text = in;
    const QString out = FormatHierarchical(text);
    // One more blank for each of 4000 open options would add about 8 million characters to an
    // input of roughly 75,000.
    QVERIFY2(out.size() < 5 * in.size(), qPrintable(QString::number(out.size())));
    QCOMPARE(out.count(QStringLiteral("<option>")), 4000);
    // Nesting within the bound still indents one blank per level.
    QVERIFY(out.contains(QStringLiteral("\r\n   <option>Item 2\r\n")));
}

TARNEL_TEST_MAIN(TestFormatHtml)
#include "tst_formathtml.moc"

