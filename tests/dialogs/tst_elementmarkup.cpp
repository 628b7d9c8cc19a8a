// The markup builders of the element dialogs, against the texts they must give.
#include "dialogs/elements/hrtag.h"
#include "dialogs/elements/listmarkup.h"
#include "dialogs/elements/tagmarkup.h"
#include "support/needs.h"
#include "support/pythonreadstag.h"

#include <QTest>

// Compares the text that each markup builder returns with a literal, without opening a dialog or a
// document. The rows fix the order of the parts, the blanks, the line breaks and what is left out,
// and the lettering here is the builders' own, before the TagCase setting has any part in it. A
// separate test hands a built tag to an outside parser to see that a quote in a value survives.
// ListKind is declared as a metatype because the list rows carry it in a test data column.
Q_DECLARE_METATYPE(ListKind)

class TestElementMarkup : public QObject
{
    Q_OBJECT
private slots:
    void typedQuoteReadsBack_data();
    void typedQuoteReadsBack();
    void hrTag_data();
    void hrTag();
    void listMarkup_data();
    void listMarkup();
    void startTag_data();
    void startTag();
    void comment();
    void tagNames();
};

void TestElementMarkup::hrTag_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("color");
    QTest::addColumn<bool>("noShade");
    QTest::addColumn<QString>("align");
    QTest::addColumn<QString>("tag");

    // The width, size, colour and shading parts each bring a blank behind them, and the alignment
    // comes last without one. With the alignment left out, the blank in front of the bracket
    // remains.
    QTest::newRow("opening values") << "" << false << "1" << "" << false << "Center" << "<hr size=\"1\" >";
    // The percent choice adds the sign to the width, so 50 becomes 50%. Noshade has a capital
    // here, which the dialog test sees lowered in the document.
    QTest::newRow("every part, in order")
        << "50" << true << "3" << "#FF0000" << true << "Right"
        << "<hr width=\"50%\" size=\"3\" color=\"#FF0000\" Noshade align=\"Right\">";
    QTest::newRow("pixels add no unit") << "200" << false << "2" << "" << false << "Left"
                                        << "<hr width=\"200\" size=\"2\" align=\"Left\">";
    // The test for center ignores case, and center is left out in either spelling.
    QTest::newRow("center in capitals is left out") << "" << false << "1" << "" << false << "CENTER"
                                                    << "<hr size=\"1\" >";
    QTest::newRow("empty align is left out") << "" << false << "1" << "" << false << "" << "<hr size=\"1\" >";
    // With no part to write, the name and its blank are what is left.
    QTest::newRow("empty size is left out") << "" << false << "" << "" << false << "Center" << "<hr >";
    QTest::newRow("typed percent doubles") << "50%" << true << "" << "" << false << "" << "<hr width=\"50%%\" >";
    // Nothing is trimmed, checked or corrected: the blanks around 7 and a size of "x" come out
    // unchanged.
    QTest::newRow("values go out as typed")
        << " 7 " << false << "x" << "red" << false << "left"
        << "<hr width=\" 7 \" size=\"x\" color=\"red\" align=\"left\">";
}

void TestElementMarkup::hrTag()
{
    QFETCH(QString, width);
    QFETCH(bool, percent);
    QFETCH(QString, size);
    QFETCH(QString, color);
    QFETCH(bool, noShade);
    QFETCH(QString, align);
    QFETCH(QString, tag);
    // HrChoices is filled by field name, so a change in the order of its fields cannot mix up the
    // values here.
    HrChoices c;
    c.width = width;
    c.percent = percent;
    c.size = size;
    c.color = color;
    c.noShade = noShade;
    c.align = align;
    QCOMPARE(BuildHrTag(c), tag);
}

void TestElementMarkup::listMarkup_data()
{
    QTest::addColumn<ListKind>("kind");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("closeItems");
    QTest::addColumn<QString>("markup");

    // Each item starts on a new line with one blank of indent, and the closing tag starts on a
    // line of its own.
    QTest::newRow("opening state") << ListKind::Bullets << QStringList{"New Item"} << false
                                   << "<ul type=disc>\r\n <li>New Item\r\n</ul>";
    QTest::newRow("numbers with </li>") << ListKind::Numbers << QStringList{"a", "b", "c"} << true
                                        << "<ol>\r\n <li>a</li>\r\n <li>b</li>\r\n <li>c</li>\r\n</ol>";
    // The two unnumbered kinds differ in lettering as well as value: type=disc is in lower case,
    // TYPE=square is not.
    QTest::newRow("squares keep the capital attribute")
        << ListKind::Squares << QStringList{"x"} << false << "<ul TYPE=square>\r\n <li>x\r\n</ul>";
    QTest::newRow("bullets with </li>") << ListKind::Bullets << QStringList{"one", "two"} << true
                                        << "<ul type=disc>\r\n <li>one</li>\r\n <li>two</li>\r\n</ul>";
    QTest::newRow("markup in an item stays") << ListKind::Numbers << QStringList{"<b>bold</b> & co"} << false
                                             << "<ol>\r\n <li><b>bold</b> & co\r\n</ol>";
    // With no items there is nothing for the closing item tags to apply to, and just the outer
    // pair remains.
    QTest::newRow("empty list") << ListKind::Squares << QStringList{} << true << "<ul TYPE=square>\r\n</ul>";
}

void TestElementMarkup::listMarkup()
{
    QFETCH(ListKind, kind);
    QFETCH(QStringList, items);
    QFETCH(bool, closeItems);
    QFETCH(QString, markup);
    // The braces fill the argument by position: kind, items, then whether to close the items.
    QCOMPARE(BuildListMarkup({kind, items, closeItems}), markup);
}

void TestElementMarkup::startTag_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("endTag");
    QTest::addColumn<QString>("markup");
    QTest::newRow("start tag") << "A" << false << "<A>";
    QTest::newRow("with end tag") << "TABLE" << true << "<TABLE></TABLE>";
    // An empty name is not refused; the brackets are written around nothing.
    QTest::newRow("nothing chosen") << "" << false << "<>";
}

void TestElementMarkup::startTag()
{
    QFETCH(QString, name);
    QFETCH(bool, endTag);
    QFETCH(QString, markup);
    QCOMPARE(BuildStartTag(name, endTag), markup);
}

void TestElementMarkup::comment()
{
    // The builder puts one blank on each side, so a text of one blank gives three between the
    // dashes.
    QCOMPARE(BuildComment(" "), QString("<!--   -->"));
    QCOMPARE(BuildComment("a --> b\r\nc"), QString("<!-- a --> b\r\nc -->"));
}

void TestElementMarkup::tagNames()
{
    const QStringList &names = InsertTagNames();
    QCOMPARE(names.size(), 111);
    QCOMPARE(names.first(), QString("A"));
    QCOMPARE(names.last(), QString("XML"));
    QStringList sorted = names;
    sorted.sort(Qt::CaseInsensitive);
    // Comparing with a sorted copy proves the order but would pass with duplicates, so the next
    // check counts the distinct names as well.
    QCOMPARE(names, sorted);
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 111);
    // The names are stored in capitals, so lower-case tags from the dialog come from the case
    // setting.
    for (const QString &n : names)
        QCOMPARE(n, n.toUpper());
}


void TestElementMarkup::typedQuoteReadsBack_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("read");
    HrChoices c;
    c.width = "5\"0";
    // The expected list begins with the tag name, followed by one name=value entry for each
    // attribute. Width alone is set, and the other fields' initial values add no attribute.
    QTest::newRow("rule width") << BuildHrTag(c) << QStringList{"hr", "width=5\"0"};
}

void TestElementMarkup::typedQuoteReadsBack()
{
    // Python's html.parser, a reader that owes nothing to this program, must
    // read the typed value back whole from the tag the builder wrote.
    SKIP_WITHOUT_PACKAGE(Needs::program("python3"), "python3");
    QFETCH(QString, written);
    QFETCH(QStringList, read);
    QCOMPARE(PythonReadsTag(written), read);
}

// The builders work on plain strings, so no application object is needed.
QTEST_APPLESS_MAIN(TestElementMarkup)
#include "tst_elementmarkup.moc"
