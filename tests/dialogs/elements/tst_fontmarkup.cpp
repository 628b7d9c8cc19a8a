// Font element and CSS declarations from the font dialog's choices, and the font list's pictures.
#include "dialogs/elements/fontmarkup.h"
#include "support/needs.h"
#include "support/pythonreadstag.h"

#include <QTest>

// Qt Test stores column values in QVariant, so addColumn and QFETCH need this type registered. The
// macro has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(FontChoices)

class TestFontMarkup : public QObject
{
    Q_OBJECT
private slots:
    void typedQuoteReadsBack_data();
    void typedQuoteReadsBack();
    void insertions_data();
    void insertions();
    void previewPoints_data();
    void previewPoints();
    void pictures_data();
    void pictures();
};

namespace {

// Only faces, size and colour are set; the switches keep the defaults of FontChoices. An empty
// colour means that none was chosen.
FontChoices make(const QStringList &faces, const QString &size, const QString &colour = QString())
{
    FontChoices c;
    c.faces = faces;
    c.size = size;
    c.selectedColor = colour;
    return c;
}

// Works on its own copy, so a row can use the same choices once as an element and once as a style.
FontChoices styled(FontChoices c)
{
    c.styleForm = true;
    return c;
}

// The colour travels as decimal text with red in the lowest byte. 0xFF0000 therefore comes out as
// #0000FF, and "255" as #FF0000.
const QString kBlue = QString::number(0xFF0000); // blue in the highest byte

} // namespace

// The element form yields a list with one string per tag pair, beginning with the font element.
// The style form yields a single string with all declarations, each ending in a line break.
void TestFontMarkup::insertions_data()
{
    QTest::addColumn<FontChoices>("choices");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("nothing, element") << make({}, "") << QStringList{"<font ></font>"};
    // Family and size are written even when nothing is chosen, but colour, weight and the rest
    // appear only when set.
    QTest::newRow("nothing, style") << styled(make({}, ""))
                                    << QStringList{" font-family;\r\n font-size:;\r\n"};
    QTest::newRow("size 4 and two fonts") << make({"Arial", "Verdana"}, "4")
                                          << QStringList{"<font size=\"4\" face=\"Arial,Verdana\" ></font>"};
    // The style form turns the sizes 1 to 7 into points, here 4 into 14. Any other text, such as
    // the 5pt below, is written as typed.
    QTest::newRow("size 4 and two fonts, style")
        << styled(make({"Arial", "Verdana"}, "4"))
        << QStringList{" font-family:'Arial','Verdana';\r\n font-size:14;\r\n"};
    QTest::newRow("typed size") << make({}, "5pt") << QStringList{"<font size=\"5pt\" ></font>"};
    QTest::newRow("typed size, style") << styled(make({}, "5pt"))
                                       << QStringList{" font-family;\r\n font-size:5pt;\r\n"};
    QTest::newRow("size 7, style") << styled(make({"Tahoma"}, "7"))
                                   << QStringList{" font-family:'Tahoma';\r\n font-size:36;\r\n"};
    // The blank before ">" is present without a colour and absent when the color attribute ends
    // the tag.
    QTest::newRow("pure blue") << make({"Arial"}, "3", kBlue)
                               << QStringList{"<font size=\"3\" face=\"Arial\" color=\"#0000FF\"></font>"};
    QTest::newRow("pure blue, style") << styled(make({}, "", kBlue))
                                      << QStringList{" font-family;\r\n font-size:;\r\n color:#0000FF;\r\n"};
    QTest::newRow("pure red") << make({}, "", "255") << QStringList{"<font color=\"#FF0000\"></font>"};

    FontChoices bu = make({}, "");
    bu.bold = true;
    bu.underline = true;
    QTest::newRow("bold and underline") << bu << QStringList{"<font ></font>", "<b></b>", "<u></u>"};

    FontChoices all = make({}, "");
    // Subscript stays off here and has rows of its own.
    all.bold = all.italic = all.underline = all.strike = all.superscript = true;
    // The tags come in a fixed order: sup, b, i, strike, u.
    QTest::newRow("every switch, superscript")
        << all << QStringList{"<font ></font>", "<sup></sup>", "<b></b>", "<i></i>", "<strike></strike>", "<u></u>"};
    QTest::newRow("every switch, superscript, style")
        << styled(all)
        << QStringList{" font-family;\r\n font-size:;\r\n font-weight:bold;\r\n font-style:italic;\r\n"
                       " text-decoration:underline line-through;\r\n vertical-align:super;\r\n"};

    FontChoices sub = make({}, "");
    sub.subscript = true;
    QTest::newRow("subscript") << sub << QStringList{"<font ></font>", "<sub></sub>"};
    QTest::newRow("subscript, style") << styled(sub)
                                      << QStringList{" font-family;\r\n font-size:;\r\n vertical-align:sub;\r\n"};

    // The blank before line-through belongs to that word. It separates the two values when
    // underline is also set, and remains after the colon when strikethrough stands alone.
    FontChoices strike = make({}, "");
    strike.strike = true;
    QTest::newRow("strikethrough alone, style")
        << styled(strike) << QStringList{" font-family;\r\n font-size:;\r\n text-decoration: line-through;\r\n"};
    FontChoices under = make({}, "");
    under.underline = true;
    QTest::newRow("underline alone, style")
        << styled(under) << QStringList{" font-family;\r\n font-size:;\r\n text-decoration:underline;\r\n"};
}

void TestFontMarkup::insertions()
{
    QFETCH(FontChoices, choices);
    QFETCH(QStringList, expected);
    // Comparing whole lists checks the number and order of the strings along with their text.
    QCOMPARE(FontInsertions(choices), expected);
}

void TestFontMarkup::previewPoints_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("points");
    // The sizes start at 1 and the array at 0, hence points[i - 1]: size 1 gives 8 points and size
    // 7 gives 36.
    const int points[] = {8, 10, 12, 14, 18, 24, 36};
    for (int i = 1; i <= 7; ++i)
        QTest::addRow("%d", i) << QString::number(i) << points[i - 1];
    // 0 reports that the text is not one of the sizes 1 to 7. The whole text must match, so "1pt"
    // and "12" fail although they begin with a valid digit.
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("eight") << "8" << 0;
    QTest::newRow("with unit") << "1pt" << 0;
    QTest::newRow("two digits") << "12" << 0;
}

void TestFontMarkup::previewPoints()
{
    QFETCH(QString, size);
    QFETCH(int, points);
    QCOMPARE(FontSizePoints(size), points);
}

// Names go in unsorted. The keys column follows the sorted order, so each key belongs to the name
// at the same position in the sorted column.
void TestFontMarkup::pictures_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("sorted");
    QTest::addColumn<QStringList>("keys");

    // "Aardvark" sorts first and takes the first picture whatever its name.
    const QString first = "Aardvark";
    QTest::newRow("prefixes") << QStringList{"Arial Narrow", first, "Times New Roman Baltic", "Times New"}
                              << QStringList{first, "Arial Narrow", "Times New", "Times New Roman Baltic"}
                              << QStringList{"underline", "font", "truetype", "font"};
    // Tahoma and Tahoma Bold get different pictures, so a known name at the start is not enough in
    // this case. Compare Arial Narrow above, which gets the same key as arial.
    QTest::newRow("whole names") << QStringList{first, "Lucida Sans Unicode", "Tahoma Bold", "Tahoma", "webdings"}
                                 << QStringList{first, "Lucida Sans Unicode", "Tahoma", "Tahoma Bold", "webdings"}
                                 << QStringList{"underline", "font", "font", "truetype", "font"};
    // Modern, roman and Script have an empty key, whatever their capitals. Scripts is a different
    // name and gets the ordinary truetype key.
    QTest::newRow("generic families") << QStringList{first, "Modern", "roman", "Script", "Scripts"}
                                      << QStringList{first, "Modern", "Script", "Scripts", "roman"}
                                      << QStringList{"underline", "", "", "truetype", ""};
    // Sorting happens before the pictures are given out: Verdana moves to the front and takes the
    // first picture, while modern keeps its empty key.
    QTest::newRow("first name, whatever it is") << QStringList{"modern", "Verdana"}
                                                << QStringList{"Verdana", "modern"}
                                                << QStringList{"underline", ""};
    QTest::newRow("capitals before small letters, duplicates kept")
        << QStringList{"arial", "Zapf", "Zapf", "DejaVu Sans"}
        << QStringList{"DejaVu Sans", "Zapf", "Zapf", "arial"}
        << QStringList{"underline", "truetype", "truetype", "font"};
    // With no names there is no first entry to give a picture to, and the result must simply be
    // empty.
    QTest::newRow("no fonts") << QStringList{} << QStringList{} << QStringList{};
}

// Names and keys are compared separately, so a failure tells a wrong order from a wrong picture.
void TestFontMarkup::pictures()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, sorted);
    QFETCH(QStringList, keys);
    const QList<FontPicture> entries = FontPictures(names);
    QStringList gotNames, gotKeys;
    for (const FontPicture &e : entries) {
        gotNames << e.name;
        gotKeys << e.key;
    }
    QCOMPARE(gotNames, sorted);
    QCOMPARE(gotKeys, keys);
}


void TestFontMarkup::typedQuoteReadsBack_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("read");
    FontChoices c;
    c.faces = QStringList{"My \"Serif\"", "Sans"};
    // Both typed values contain a double quote, the character that also encloses attribute values
    // in the tag, so an unescaped one would end the value early.
    c.size = "3\"";
    // The expected list holds the tag name and then each attribute as name=value, with the quotes
    // decoded and the faces joined by a comma.
    QTest::newRow("face and size") << BuildFontTags(c).first()
                                   << QStringList{"font", "size=3\"", "face=My \"Serif\",Sans"};
}

void TestFontMarkup::typedQuoteReadsBack()
{
    // Python's html.parser, a reader that owes nothing to this program, must
    // read the typed value back whole from the tag the builder wrote.
    SKIP_WITHOUT_PACKAGE(Needs::program("python3"), "python3");
    QFETCH(QString, written);
    QFETCH(QStringList, read);
    QCOMPARE(PythonReadsTag(written), read);
}

// No GUI application is needed, because the tests pass font names in as plain lists.
QTEST_GUILESS_MAIN(TestFontMarkup)
#include "tst_fontmarkup.moc"
