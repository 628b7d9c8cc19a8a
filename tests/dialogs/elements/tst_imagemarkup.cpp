// The image dialog's plain work: the tag and its link wrap, the composed alternative text, the alignment item, picture files and their sizes, and the tag written back over a selected one.
#include "dialogs/elements/imagemarkup.h"
#include "dialogs/elements/picturefile.h"
#include "dialogs/elements/sortedaddresses.h"
#include "document/tagreader.h"
#include "support/needs.h"
#include "support/pythonreadstag.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// Checks the path of an image tag through the dialog in both directions. One group builds markup
// from an ImageChoices and compares it to the letter; another takes an existing tag apart, merges
// its foreign attributes into a new one and reads the outcome back. The remaining tests cover what
// feeds the boxes: file paths, measured sizes, typed sizes and the sorted address list. Each test
// sets up its own data, so the order of the slots does not matter.
class TestImageMarkup : public QObject
{
    Q_OBJECT
private slots:
    void typedQuoteReadsBack_data();
    void typedQuoteReadsBack();
    void build_data();
    void build();
    void autoAltText();
    void alignmentItem_data();
    void alignmentItem();
    void keepOtherAttributes_data();
    void keepOtherAttributes();
    void tagAttributes();
    void pictureFile_data();
    void pictureFile();
    void measure();
    void sizeBoxPixels_data();
    void sizeBoxPixels();
    void sortedAddresses();
};

void TestImageMarkup::build_data()
{
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("alt");
    QTest::addColumn<QString>("border");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("align");
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("editMode");
    QTest::addColumn<QString>("markup");

    // src, alt and border are written even when empty. The other attributes appear once they are
    // set, and "(None)" counts as no alignment.
    QTest::newRow("every field as it opens") << "" << "" << "" << "" << "" << "(None)" << "" << false
                                             << "<img src=\"\" alt=\"\" border=\"\">";
    // The columns give width before height, but the tag has them the other way round: 100 is the
    // width and 50 the height.
    QTest::newRow("height before width")
        << "a.gif" << "A" << "0" << "100" << "50" << "(None)" << "" << false
        << "<img src=\"a.gif\" alt=\"A\" border=\"0\" height=\"50\" width=\"100\">";
    QTest::newRow("width alone") << "a.gif" << "" << "" << "100" << "" << "(None)" << "" << false
                                 << "<img src=\"a.gif\" alt=\"\" border=\"\" width=\"100\">";
    QTest::newRow("middle") << "a.gif" << "" << "" << "" << "" << "Middle" << "" << false
                            << "<img src=\"a.gif\" alt=\"\" border=\"\" align=\"Middle\">";
    QTest::newRow("link wrap") << "a.gif" << "" << "2" << "" << "" << "Left" << "home.html" << false
                               << "<a href=\"home.html\"><img src=\"a.gif\" alt=\"\" border=\"2\" align=\"Left\"></a>";
    // In edit mode the link is ignored and the bare tag comes back, although the link field is
    // filled.
    QTest::newRow("no link in edit mode") << "a.gif" << "" << "" << "" << "" << "(None)" << "home.html" << true
                                          << "<img src=\"a.gif\" alt=\"\" border=\"\">";
    // A typed double quote turns into &quot;, since it would otherwise end the attribute. The
    // leading blank and the odd width "1e2" pass through unchecked.
    QTest::newRow("values as typed") << " x y.gif" << "say \"hi\"" << "" << "1e2" << "" << "(None)" << ""
                                     << false
                                     << "<img src=\" x y.gif\" alt=\"say &quot;hi&quot;\" border=\"\" width=\"1e2\">";
}

void TestImageMarkup::build()
{
    QFETCH(QString, src);
    QFETCH(QString, alt);
    QFETCH(QString, border);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, align);
    QFETCH(QString, link);
    QFETCH(bool, editMode);
    QFETCH(QString, markup);
    ImageChoices c;
    c.src = src;
    c.alt = alt;
    c.border = border;
    c.width = width;
    c.height = height;
    c.align = align;
    c.link = link;
    c.editMode = editMode;
    QCOMPARE(ImageMarkup(c), markup);
}

void TestImageMarkup::autoAltText()
{
    QCOMPARE(AutoAltText("pics/a.gif", "100", "50"), QString("Image: pics/a.gif (100x50)"));
    // Empty fields are not skipped: the blanks, the brackets and the "x" between the sizes stay.
    QCOMPARE(AutoAltText("", "", ""), QString("Image:  (x)"));
}

void TestImageMarkup::alignmentItem_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("item");
    QTest::newRow("lower case") << "left" << "Left";
    QTest::newRow("upper case") << "MIDDLE" << "Middle";
    // A value that is not in the list yields an empty string, so the caller can tell it apart from
    // a real item.
    QTest::newRow("not in the list") << "center" << "";
    QTest::newRow("empty") << "" << "";
    // "(None)" is the dialog's word for no alignment, not a value of the attribute, so it is not
    // matched even though case is ignored.
    QTest::newRow("none is no alignment") << "(none)" << "";
}

void TestImageMarkup::alignmentItem()
{
    QFETCH(QString, value);
    QFETCH(QString, item);
    QCOMPARE(AlignmentItem(value), item);
}

void TestImageMarkup::keepOtherAttributes_data()
{
    QTest::addColumn<QString>("oldTag");
    QTest::addColumn<QString>("written");

    // This is what BuildImageTag writes for an ImageChoices with nothing but src set to "b.gif",
    // as the test below does. Rows that expect it unchanged keep nothing of the old tag.
    const QString built = "<img src=\"b.gif\" alt=\"\" border=\"\">";
    // The old width is dropped although the new tag has none. The dialog owns that attribute, so a
    // box left empty must remove it instead of bringing the old value back.
    QTest::newRow("only dialog attributes") << "<img src=\"a.gif\" width=\"5\">" << built;
    QTest::newRow("capitals are dialog attributes too") << "<IMG SRC=a.gif ALT='x' Border=1>" << built;
    // Foreign attributes follow the dialog's own in their old order, with their quotes, capitals
    // and bare names untouched.
    QTest::newRow("every quoting kept as written")
        << "<IMG SRC=\"a.gif\" class=\"pic\" id=logo usemap='#m' ISMAP onclick=\"go('x')\">"
        << "<img src=\"b.gif\" alt=\"\" border=\"\" class=\"pic\" id=logo usemap='#m' ISMAP onclick=\"go('x')\">";
    // The line breaks between the old attributes are not carried over; a single blank separates
    // them.
    QTest::newRow("line breaks inside the old tag")
        << "<img\r\n  src=\"a.gif\"\r\n  hspace=\"4\">" << "<img src=\"b.gif\" alt=\"\" border=\"\" hspace=\"4\">";
    // The closing slash belongs to no attribute and is dropped, so the result ends in a plain
    // bracket.
    QTest::newRow("self-closing old tag") << "<img src=\"a.gif\" lang=en />"
                                          << "<img src=\"b.gif\" alt=\"\" border=\"\" lang=en>";
    // Taking src out of the old tag leaves ismap before a stray "=" whose
    // quote never closes: written bare, ismap would take it as its value.
    QTest::newRow("bare name before a stray equals sign")
        << "<img ismap src=a = \"x>" << "<img src=\"b.gif\" alt=\"\" border=\"\" ismap=\"\" = \"x>";
    // The slash is part of this name. Written bare at the end it would read as the "/>" of a
    // self-closing tag, so an empty value is added to keep the two apart.
    QTest::newRow("bare name with a slash last")
        << "<img nowrap/ src=a>" << "<img src=\"b.gif\" alt=\"\" border=\"\" nowrap/=\"\">";
    QTest::newRow("no tag") << "plain text" << built;
    // An old tag that cannot be read to its end adds nothing, not even the class it started.
    QTest::newRow("unclosed tag") << "<img src=\"a.gif\" class=\"x" << built;
}

void TestImageMarkup::keepOtherAttributes()
{
    QFETCH(QString, oldTag);
    QFETCH(QString, written);
    ImageChoices c;
    c.src = "b.gif";
    const QString got = KeepOtherAttributes(BuildImageTag(c), oldTag);
    QCOMPARE(got, written);

    // The written tag reads back with every other attribute of the old one.
    QList<ImageAttribute> others;
    // Collects the attributes that must survive, using the same split between dialog and foreign
    // names that the merge has to respect.
    for (const ImageAttribute &a : ImageTagAttributes(oldTag)) {
        if (!IsImageDialogAttribute(a.name))
            others << a;
    }
    const std::optional<StartTag> back = ReadStartTag(got, 0);
    // The optional has to hold a tag before the lines below may look into it.
    QVERIFY(back);
    QCOMPARE(back->closing, QString(">"));
    // The first three attributes are src, alt and border from the new tag, so the kept ones start
    // at index 3. The row with every quoting keeps five, which makes eight. The check also ensures
    // that the indexes in the loop exist.
    QCOMPARE(back->attributes.size(), 3 + others.size());
    for (qsizetype k = 0; k < others.size(); ++k) {
        QCOMPARE(back->attributes.at(3 + k).name, others.at(k).name);
        QCOMPARE(back->attributes.at(3 + k).value, others.at(k).value);
    }
}

void TestImageMarkup::tagAttributes()
{
    const QList<ImageAttribute> attrs = ImageTagAttributes("<IMG SRC=a.gif Alt='A b' WIDTH=\"100\" ismap>");
    // The size is checked first because the lines below index the list directly.
    QCOMPARE(attrs.size(), 4);
    // Names keep their case here, so a caller that looks for one must compare without regard to
    // it.
    QCOMPARE(attrs[0].name, QString("SRC"));
    QCOMPARE(attrs[0].value, QString("a.gif"));
    QCOMPARE(attrs[1].value, QString("A b"));
    QCOMPARE(attrs[2].value, QString("100"));
    QCOMPARE(attrs[3].name, QString("ismap"));
    // A bare name has an empty value and cannot be told from name="" by its value.
    QVERIFY(attrs[3].value.isEmpty());
    // The tag must open the text; one further along is not searched for.
    QVERIFY(ImageTagAttributes("x <img src=\"a\">").isEmpty());
    QVERIFY(ImageTagAttributes("").isEmpty());
}

void TestImageMarkup::pictureFile_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("file");
    // A relative source is joined to the folder given as the second argument, "/site" in the test
    // below.
    QTest::newRow("relative") << "pics/a.gif" << "/site/pics/a.gif";
    QTest::newRow("file address") << "file:///tmp/a.gif" << "/tmp/a.gif";
    QTest::newRow("file address in capitals") << "FILE:///tmp/a.gif" << "/tmp/a.gif";
}

void TestImageMarkup::pictureFile()
{
    QFETCH(QString, source);
    QFETCH(QString, file);
    QCOMPARE(PictureFileOf(source, "/site"), file);
}

void TestImageMarkup::measure()
{
    QTemporaryDir dir;
    // Width and height differ so that swapping them would fail the comparison.
    QImage image(100, 50, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (const char *format : {"BMP", "JPG", "PNG", "GIF"}) {
        const QString path = dir.filePath(QString("p.") + QString(format).toLower());
        if (!image.save(path, format))
            continue; // a format this Qt cannot write
        // The expected size is wrapped in an optional because QCOMPARE wants the same type on both
        // sides. An empty result then fails as well.
        QCOMPARE(MeasurePicture(path), std::optional<QSize>(QSize(100, 50)));
    }
    // A page named like a picture, an empty file, a missing one.
    QFile page(dir.filePath("page.gif"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><body>no picture</body></html>");
    // Closing writes out QFile's buffer. Without it the measurement below could meet a file that
    // is still empty.
    page.close();
    QFile empty(dir.filePath("empty.jpg"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QVERIFY(!MeasurePicture(page.fileName()));
    QVERIFY(!MeasurePicture(empty.fileName()));
    QVERIFY(!MeasurePicture(dir.filePath("missing.bmp")));
    // A path that exists but is a folder must give no size either.
    QVERIFY(!MeasurePicture(dir.path()));
}

void TestImageMarkup::sizeBoxPixels_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixels"); // -1: no number
    QTest::newRow("number") << "200" << 200;
    QTest::newRow("blanks") << " 120 " << 120;
    // Fractions are rounded to the nearest pixel and not cut off, so 99.6 becomes 100.
    QTest::newRow("fraction") << "99.6" << 100;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("percent") << "50%" << -1;
    QTest::newRow("words") << "wide" << -1;
    QTest::newRow("negative") << "-5" << -1;
    // This is a proper number but lies far above the largest 32-bit int, 2147483647, so it must be
    // refused before any conversion.
    QTest::newRow("huge") << "1e12" << -1;
}

void TestImageMarkup::sizeBoxPixels()
{
    QFETCH(QString, text);
    QFETCH(int, pixels);
    const std::optional<int> got = SizeBoxPixels(text);
    // Negative input is refused, as the "-5" row shows, which leaves -1 free to stand for no
    // number.
    QCOMPARE(got.value_or(-1), pixels);
}

void TestImageMarkup::sortedAddresses()
{
    // The two lists are merged and sorted without regard to case: "B.gif" comes before "b.html"
    // because g precedes h. The empty entry is kept and goes first.
    QCOMPARE(SortedAddresses({"b.html", "C.html", "a.html"}, {"B.gif", ""}),
             (QStringList{"", "a.html", "B.gif", "b.html", "C.html"}));
}


void TestImageMarkup::typedQuoteReadsBack_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("read");
    ImageChoices c;
    c.src = "a.gif";
    // The ampersand and the "<b>" are included because a value that escapes quotes must also keep
    // text that looks like an entity or a tag intact.
    c.alt = "A \"red\" apple & <b>";
    c.link = "go \"there\".html";
    QTest::newRow("alt") << BuildImageTag(c) << QStringList{"img", "src=a.gif", "alt=A \"red\" apple & <b>", "border="};
    // For the wrapped image the reader reports the outer tag, the anchor, and the img inside it is
    // not listed. Both rows share one ImageChoices, and the first leaves its link out by calling
    // BuildImageTag directly.
    QTest::newRow("link") << ImageMarkup(c) << QStringList{"a", "href=go \"there\".html"};
}

void TestImageMarkup::typedQuoteReadsBack()
{
    // Python's html.parser, a reader that owes nothing to this program, must
    // read the typed value back whole from the tag the builder wrote.
    SKIP_WITHOUT_PACKAGE(Needs::program("python3"), "python3");
    QFETCH(QString, written);
    QFETCH(QStringList, read);
    QCOMPARE(PythonReadsTag(written), read);
}

// No GUI application is needed even for the picture test, since QImage, unlike QPixmap, works
// without one.
QTEST_GUILESS_MAIN(TestImageMarkup)
#include "tst_imagemarkup.moc"
