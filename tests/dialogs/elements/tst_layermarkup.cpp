// The layer's div: sizes from twips, the style pieces in order, and the numbers typed into the spin boxes.
#include "dialogs/elements/layermarkup.h"
#include "dialogs/elements/typednumber.h"
#include "support/needs.h"
#include "support/pythonreadstag.h"

#include <QTest>

// Lets a whole LayerChoices travel through a test column: addColumn and QFETCH need its type known
// to Qt's meta-type system before they are used. The build rows start from the default choices,
// change a few fields and compare the finished div with a literal. The size and number tests cover
// the arithmetic that comes before it, from a size in twips to the CSS figure and from typed text
// to a number within a range.
Q_DECLARE_METATYPE(LayerChoices)

class TestLayerMarkup : public QObject
{
    Q_OBJECT
private slots:
    void typedQuoteReadsBack_data();
    void typedQuoteReadsBack();
    void build_data();
    void build();
    void sizes_data();
    void sizes();
    void typedNumber_data();
    void typedNumber();
};

void TestLayerMarkup::build_data()
{
    QTest::addColumn<LayerChoices>("choices");
    QTest::addColumn<QString>("markup");

    const LayerChoices defaults;
    // Position, offsets, background and border are absent by default, while id, height, width and
    // visibility are written.
    QTest::newRow("defaults") << defaults
                              << R"(<div id="Layer1" style="height:222;width:333;visibility:visible;"></div>)";

    // The row copies the choices when they are streamed in, so one variable can be reset and
    // filled again for the next case.
    LayerChoices c = defaults;
    c.heightTwips = 4275;
    c.visible = false;
    c.id.clear();
    // An empty id still gives id="". The height is 4275 / 18 = 237.5, rounded to 238.
    QTest::newRow("hidden, empty id, 4275 twips")
        << c << R"(<div id="" style="height:238;width:333;visibility:hidden;"></div>)";

    c = defaults;
    c.title = "Menu";
    c.align = "Center";
    // The content goes between the tags as raw HTML with its line break, unlike title, which is an
    // attribute value.
    c.content = "<p>a</p>\r\nb";
    QTest::newRow("title, align and content")
        << c << "<div id=\"Layer1\" title=\"Menu\" align=\"Center\" style=\"height:222;width:333;visibility:visible;\">"
                "<p>a</p>\r\nb</div>";

    c = defaults;
    c.position = "Absolute";
    c.top = "10";
    c.left = "20px";
    c.background = "Transparent";
    // The offsets are written as typed: "10" gains no unit and "20px" keeps its own.
    QTest::newRow("position, top, left, transparent")
        << c << R"(<div id="Layer1" style="height:222;width:333;visibility:visible; position:Absolute; top:10; left:20px; background-color:Transparent;"></div>)";

    c = defaults;
    c.borderStyle = "Solid";
    // With no width the blank after "border:" remains, and no blank stands before the word border.
    // Both are part of the exact text compared.
    QTest::newRow("border style only") << c
        << R"(<div id="Layer1" style="height:222;width:333;visibility:visible;border: Solid;"></div>)";
    c = defaults;
    c.borderWidth = "Thin";
    c.borderColor = "Red";
    QTest::newRow("border width and colour") << c
        << R"(<div id="Layer1" style="height:222;width:333;visibility:visible;border:Thin Red;"></div>)";
    // The choices are not reset here on purpose: width and colour carry over from the row above,
    // and the style goes between them.
    c.borderStyle = "Double";
    QTest::newRow("border of three parts") << c
        << R"(<div id="Layer1" style="height:222;width:333;visibility:visible;border:Thin Double Red;"></div>)";
}

void TestLayerMarkup::build()
{
    QFETCH(LayerChoices, choices);
    QFETCH(QString, markup);
    QCOMPARE(BuildLayerTag(choices), markup);
}

void TestLayerMarkup::sizes_data()
{
    // The column type must match the streamed values exactly, which is why the numbers carry the
    // LL suffix.
    QTest::addColumn<qlonglong>("asked");
    QTest::addColumn<qlonglong>("held");
    QTest::addColumn<qlonglong>("css");

    // The held size is a whole multiple of 15 twips: 4000 / 15 is 266.67, rounded to 267, and 267
    // * 15 = 4005. The CSS figure is the held size divided by 18.
    QTest::newRow("start height") << 4000LL << 4005LL << 222LL;   // 222.5 to the even side
    QTest::newRow("start width") << 6000LL << 6000LL << 333LL;
    QTest::newRow("odd half up") << 4275LL << 4275LL << 238LL;    // 237.5
    QTest::newRow("smallest") << 120LL << 120LL << 7LL;           // 6.67
    // 60000 does not fit a signed 16-bit integer, so the row fails if the sum is done in one.
    QTest::newRow("beyond 16 bits") << 60000LL << 60000LL << 3333LL;
}

void TestLayerMarkup::sizes()
{
    QFETCH(qlonglong, asked);
    QFETCH(qlonglong, held);
    QFETCH(qlonglong, css);
    QCOMPARE(WholePixelTwips(asked), held);
    QCOMPARE(LayerCssPixels(held), css);
}

void TestLayerMarkup::typedNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("value"); // -99999: refused

    QTest::newRow("leading zeros") << "007" << 0 << 32767 << 7;
    QTest::newRow("blanks") << " 12 " << 0 << 32767 << 12;
    // Exact halves go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. Ordinary rounding
    // would give 3 for the first.
    QTest::newRow("half to even down") << "2.5" << 0 << 32767 << 2;
    QTest::newRow("half to even up") << "3.5" << 0 << 32767 << 4;
    QTest::newRow("top") << "32767" << 0 << 32767 << 32767;
    QTest::newRow("above") << "32768" << 0 << 32767 << -99999;
    QTest::newRow("below") << "-1" << 0 << 32767 << -99999;
    QTest::newRow("empty") << "" << 0 << 32767 << -99999;
    QTest::newRow("word") << "ten" << 0 << 32767 << -99999;
    // This and 1e300 are valid floating-point text, but neither fits an int, so they must be
    // refused before a conversion.
    QTest::newRow("infinite") << "inf" << 0 << 32767 << -99999;
    QTest::newRow("huge") << "1e300" << 0 << 32767 << -99999;
    QTest::newRow("balance low") << "-10000" << -10000 << 10000 << -10000;
    QTest::newRow("balance high") << "10000" << -10000 << 10000 << 10000;
    QTest::newRow("balance over") << "10001" << -10000 << 10000 << -99999;
    // The range is applied after rounding: 10000.4 lies above the limit as typed, yet it rounds to
    // 10000 and is accepted.
    QTest::newRow("rounds into range") << "10000.4" << -10000 << 10000 << 10000;
}

void TestLayerMarkup::typedNumber()
{
    QFETCH(QString, text);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, value);
    const std::optional<int> got = ReadTypedNumber(text, low, high);
    // -99999 lies outside both ranges used in the rows, so it cannot be mistaken for an accepted
    // value.
    QCOMPARE(got.value_or(-99999), value);
}


void TestLayerMarkup::typedQuoteReadsBack_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("read");
    LayerChoices c;
    c.id = "a\"b";
    c.title = "A \"red\" layer";
    // The quote sits inside the style text here, so the style attribute as a whole needs escaping,
    // not just the plain fields.
    c.background = "\"x\"";
    QTest::newRow("id, title and style") << BuildLayerTag(c)
        << QStringList{"div", "id=a\"b", "title=A \"red\" layer",
                       "style=height:222;width:333;visibility:visible; background-color:\"x\";"};
}

void TestLayerMarkup::typedQuoteReadsBack()
{
    // Python's html.parser, a reader that owes nothing to this program, must
    // read the typed value back whole from the tag the builder wrote.
    SKIP_WITHOUT_PACKAGE(Needs::program("python3"), "python3");
    QFETCH(QString, written);
    QFETCH(QStringList, read);
    QCOMPARE(PythonReadsTag(written), read);
}

// Runs without any application object, so nothing tested here may rely on one.
QTEST_APPLESS_MAIN(TestLayerMarkup)
#include "tst_layermarkup.moc"
