// The marquee element built from the dialog's choices, and the preview's movement per tick.
#include "dialogs/elements/marqueemarkup.h"
#include "support/needs.h"
#include "support/pythonreadstag.h"

#include <QTest>

// Makes MarqueeChoices usable as a column type for addColumn and QFETCH. The build rows compare
// finished elements with literals, which fixes both the order of the attributes and the cases
// where one is left out. The step rows feed single label positions to MarqueeStep against one
// fixed preview box, just before and at the points where the label starts over.
Q_DECLARE_METATYPE(MarqueeChoices)

class TestMarqueeMarkup : public QObject
{
    Q_OBJECT
private slots:
    void typedQuoteReadsBack_data();
    void typedQuoteReadsBack();
    void build_data();
    void build();
    void step_data();
    void step();
};

void TestMarqueeMarkup::build_data()
{
    QTest::addColumn<MarqueeChoices>("choices");
    QTest::addColumn<QString>("markup");

    const MarqueeChoices defaults;
    QTest::newRow("defaults") << defaults << R"(<marquee direction="Right">Marquee</marquee>)";

    MarqueeChoices c = defaults;
    c.direction = MarqueeDirection::Up;
    c.behavior = "Alternate";
    c.loop = "3";
    c.width = "200";
    QTest::newRow("up and alternate")
        << c << R"(<marquee direction="Up" behavior="Alternate" loop="3" width="200">Marquee</marquee>)";

    // All three spellings mean an endless marquee, and the attribute is left out for each.
    // FromRight is written as "Left", because the attribute names the side the text moves to and
    // the enumerator the side it comes from.
    for (const char *endless : {"0", "-1", ""}) {
        c = defaults;
        c.direction = MarqueeDirection::FromRight;
        c.loop = endless;
        QTest::newRow(qPrintable(QString("loop '%1' left out").arg(endless)))
            << c << R"(<marquee direction="Left">Marquee</marquee>)";
    }
    c = defaults;
    c.direction = MarqueeDirection::Down;
    // Apart from the endless spellings the loop is not checked, so "abc" goes into the tag as it
    // is.
    c.loop = "abc";
    c.text.clear();
    QTest::newRow("loop as typed, empty text") << c << R"(<marquee direction="Down" loop="abc"></marquee>)";

    c = defaults;
    c.align = "Absmiddle";
    c.bgcolor = "Teal";
    c.loop = "10";
    c.height = "50";
    c.hspace = "4";
    c.vspace = "5";
    // The text is raw HTML content: its quotes and tags are not escaped, in contrast to the
    // attribute values.
    c.text = "a \"b\" <i>c</i>";
    QTest::newRow("every attribute")
        << c << "<marquee direction=\"Right\" align=\"Absmiddle\" bgcolor=\"Teal\" loop=\"10\" height=\"50\" "
                "hspace=\"4\" vspace=\"5\">a \"b\" <i>c</i></marquee>";
}

void TestMarqueeMarkup::build()
{
    QFETCH(MarqueeChoices, choices);
    QFETCH(QString, markup);
    QCOMPARE(BuildMarqueeTag(choices), markup);
}

void TestMarqueeMarkup::step_data()
{
    // The direction travels as an int, so the enum needs no meta-type of its own; the test casts
    // it back.
    QTest::addColumn<int>("direction");
    QTest::addColumn<QRect>("label");
    QTest::addColumn<QPoint>("next");

    // The preview stands at (120, 120) in the dialog, 5775 x 855.
    const int left = int(MarqueeDirection::FromLeft);
    const int right = int(MarqueeDirection::FromRight);
    const int down = int(MarqueeDirection::Down);
    const int up = int(MarqueeDirection::Up);
    // A tick moves the label by 15, here from 2400 to 2415.
    QTest::newRow("from left moves right") << left << QRect(2400, 240, 1500, 300) << QPoint(2415, 240);
    QTest::newRow("from left stays up to the box's right plus its left") << left << QRect(5880, 240, 1500, 300) << QPoint(5895, 240);
    // The turning point is 120 + 5775 = 5895, the box's right edge. The label restarts at 120 -
    // 1500 = -1380, so its right edge just touches the box's left edge.
    QTest::newRow("from left comes round") << left << QRect(5895, 240, 1500, 300) << QPoint(120 - 1500, 240);
    QTest::newRow("from right moves left") << right << QRect(300, 240, 1500, 300) << QPoint(285, 240);
    // At -1500 the label, 1500 wide, ends at 0. It restarts at 5775, which is the box's width
    // without its left offset.
    QTest::newRow("from right comes round") << right << QRect(-1500, 240, 1500, 300) << QPoint(5775, 240);
    // Vertical movement sets x to 20 whatever it was before, while y advances by 15.
    QTest::newRow("down keeps to the left") << down << QRect(2400, 240, 1500, 300) << QPoint(20, 255);
    // The label turns once its top reaches the box's height of 855 and restarts its own height
    // above zero, at -300.
    QTest::newRow("down comes round") << down << QRect(20, 855, 1500, 300) << QPoint(20, -300);
    QTest::newRow("up moves up") << up << QRect(20, 240, 1500, 300) << QPoint(20, 225);
    // The label is gone upwards when y reaches minus its height. It restarts at its height plus
    // the box's, 300 + 855 = 1155.
    QTest::newRow("up comes round") << up << QRect(20, -300, 1500, 300) << QPoint(20, 300 + 855);
}

void TestMarqueeMarkup::step()
{
    QFETCH(int, direction);
    QFETCH(QRect, label);
    QFETCH(QPoint, next);
    QCOMPARE(MarqueeStep(MarqueeDirection(direction), label, QRect(120, 120, 5775, 855)), next);
}


void TestMarqueeMarkup::typedQuoteReadsBack_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("read");
    MarqueeChoices c;
    // A width is free text as far as the builder is concerned, so a quote can turn up even in a
    // field meant for numbers.
    c.width = "1\"0";
    QTest::newRow("width") << BuildMarqueeTag(c) << QStringList{"marquee", "direction=Right", "width=1\"0"};
}

void TestMarqueeMarkup::typedQuoteReadsBack()
{
    // Python's html.parser, a reader that owes nothing to this program, must
    // read the typed value back whole from the tag the builder wrote.
    SKIP_WITHOUT_PACKAGE(Needs::program("python3"), "python3");
    QFETCH(QString, written);
    QFETCH(QStringList, read);
    QCOMPARE(PythonReadsTag(written), read);
}

QTEST_APPLESS_MAIN(TestMarqueeMarkup)
#include "tst_marqueemarkup.moc"
