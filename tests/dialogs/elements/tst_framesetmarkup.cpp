// The frameset dialog's plain work: the frameset text and the splitter's drag arithmetic.
#include "dialogs/elements/framesetmarkup.h"
#include "support/needs.h"
#include "support/pythonreadstag.h"

#include <QTest>

// Checks the text and number work behind the frameset dialog without opening a window. In the
// data-driven tests a _data slot fills a table, and the slot of the same name runs once per row
// and fetches the columns by name. FramesetChoices goes into BuildFrameset, whose text is compared
// character for character or read back by Python; DragSplitter gets a position and a delta and is
// judged on the sizes it returns. FramesetChoices is made a metatype so that it can be a table
// column.
Q_DECLARE_METATYPE(FramesetChoices)

class TestFramesetMarkup : public QObject
{
    Q_OBJECT
private slots:
    void typedQuoteReadsBack_data();
    void typedQuoteReadsBack();
    void build_data();
    void build();
    void defaultNoFramesText();
    void drag_data();
    void drag();
    void pixelSizesAddUp();
};

namespace {

// Two untouched frames as markup: empty src, Auto scrolling, no margin attributes, and CRLF after
// each tag.
const QString kFrames = "    <frame name=\"Page1\" src=\"\" scrolling=\"Auto\">\r\n"
                        "    <frame name=\"Page2\" src=\"\" scrolling=\"Auto\">\r\n";

} // namespace

void TestFramesetMarkup::build_data()
{
    QTest::addColumn<FramesetChoices>("choices");
    QTest::addColumn<QString>("text");

    // One object is changed from row to row and each row stores a copy, so changes carry on: the
    // vertical row still has its no-frames text cleared and expects no noframes block.
    FramesetChoices c;
    QTest::newRow("defaults") << c
                              << "<frameset cols=\"100%\" rows=\"50,50\">\r\n" + kFrames + "</frameset>\r\n<noframes>"
                                     + DefaultNoFramesText() + "</noframes>";

    c.noFrames.clear();
    QTest::newRow("empty no-frames text")
        << c << "<frameset cols=\"100%\" rows=\"50,50\">\r\n" + kFrames + "</frameset>\r\n";

    c.vertical = true;
    c.size1 = "30";
    c.size2 = "70";
    QTest::newRow("vertical 30 70") << c << "<frameset cols=\"30,70\" rows=\"0%\">\r\n" + kFrames + "</frameset>\r\n";

    FramesetChoices only;
    only.framesOnly = true;
    only.noFrames = "ignored";
    QTest::newRow("frames only") << only << kFrames;

    FramesetChoices margins;
    margins.framesOnly = true;
    margins.frame1.name = "top";
    margins.frame1.src = "menu.html";
    margins.frame1.scrolling = "No";
    // Margins go out unquoted and only when filled in: 5 gives marginwidth=5, the unset height
    // gives nothing, and 0 counts as filled.
    margins.frame1.marginWidth = "5";
    margins.frame1.noResize = true;
    margins.frame2.name = "";
    margins.frame2.src = "main.html";
    margins.frame2.scrolling = "yes";
    margins.frame2.marginHeight = "0";
    QTest::newRow("unquoted margins, noresize, empty name")
        << margins
        << "    <frame name=\"top\" src=\"menu.html\" scrolling=\"No\" marginwidth=5 noresize>\r\n"
           "    <frame name=\"\" src=\"main.html\" scrolling=\"yes\" marginheight=0>\r\n";

    FramesetChoices typed;
    typed.size1 = "a\"b";
    typed.size2 = "";
    typed.noFrames = "x";
    QTest::newRow("values as typed")
        << typed << "<frameset cols=\"100%\" rows=\"a&quot;b,\">\r\n" + kFrames + "</frameset>\r\n<noframes>x</noframes>";
}

void TestFramesetMarkup::build()
{
    QFETCH(FramesetChoices, choices);
    QFETCH(QString, text);
    QCOMPARE(BuildFrameset(choices), text);
}

void TestFramesetMarkup::defaultNoFramesText()
{
    const QString text = DefaultNoFramesText();
    QVERIFY(text.startsWith("Your browser does not have support for frames. Please upgrade your browser. \r\n<P>\r\n"
                            "<OL>\r\n<LI><A href=\""));
    QVERIFY(text.endsWith(">Internet Explorer</A>\r\n</OL>\r\n"));
    // Seven CRLF pairs and seven line feeds in total mean that no line feed stands alone.
    QCOMPARE(text.count("\r\n"), 7);
    QCOMPARE(text.count('\n'), 7);
    QVERIFY(!text.contains("://"));
    QVERIFY(text.indexOf(">Netscape</A>") < text.indexOf(">Opera</A>"));
}

void TestFramesetMarkup::drag_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QString>("size1");
    QTest::addColumn<QString>("size2");

    // A 200-pixel preview on a 1000 by 800 screen.
    QTest::newRow("vertical percent") << true << 100 << -40 << true << true << "30" << "70";
    // 4 of 200 pixels is exactly 2 % and still moves; 3 pixels is 1.5 % and is refused. Refused
    // rows leave their sizes blank because drag() returns before comparing them.
    QTest::newRow("vertical at 2 %") << true << 10 << -6 << true << true << "2" << "98";
    QTest::newRow("vertical below 2 %") << true << 10 << -7 << true << false << "" << "";
    QTest::newRow("vertical at 98 %") << true << 190 << 6 << true << true << "98" << "2";
    QTest::newRow("vertical beyond 98 %") << true << 190 << 7 << true << false << "" << "";
    // 101 of 200 is 50.5 %, which goes to the even 50; 103 is 51.5 %, which goes to the even 52.
    // Rounding halves up would give 51 here.
    QTest::newRow("half rounds to even") << true << 100 << 1 << true << true << "50" << "50";
    QTest::newRow("half rounds up to even") << true << 100 << 3 << true << true << "52" << "48";
    QTest::newRow("vertical pixels") << true << 100 << -50 << false << true << "250" << "750";
    // Horizontal drags are not refused: 20 - 60 = -40 is -20 %, held to 0. In pixels the same
    // place gives -40 / 200 * 800 = -160, and the second size fills up to 800 with 960.
    QTest::newRow("horizontal above the preview") << false << 20 << -60 << true << true << "0" << "100";
    QTest::newRow("horizontal below the preview") << false << 180 << 60 << true << true << "100" << "0";
    QTest::newRow("horizontal pixels, no clamp") << false << 20 << -60 << false << true << "-160" << "960";
}

void TestFramesetMarkup::drag()
{
    QFETCH(bool, vertical);
    QFETCH(int, position);
    QFETCH(int, delta);
    QFETCH(bool, percent);
    QFETCH(bool, moved);
    QFETCH(QString, size1);
    QFETCH(QString, size2);
    const int screen = vertical ? 1000 : 800;
    const SplitterMove m = DragSplitter(vertical, position, delta, 200, percent, screen);
    QCOMPARE(m.moved, moved);
    if (!moved)
        return;
    QCOMPARE(m.position, position + delta);
    QCOMPARE(m.size1, size1);
    QCOMPARE(m.size2, size2);
}

void TestFramesetMarkup::pixelSizesAddUp()
{
    // The first size is seldom a whole number (5 of 320 gives 18.73 of 1199), yet after rounding
    // the pair must still fill the screen exactly.
    for (int pos = 5; pos < 320; pos += 7) {
        const SplitterMove m = DragSplitter(false, pos, 0, 320, false, 1199);
        QCOMPARE(m.size1.toInt() + m.size2.toInt(), 1199);
    }
    // With an extent of zero there is no share to work out, so the move is refused.
    QVERIFY(!DragSplitter(true, 10, 5, 0, true, 100).moved);
}


void TestFramesetMarkup::typedQuoteReadsBack_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("read");
    // Both frames are written, but the expected list describes the first tag alone: its element
    // name, then its attributes in written order.
    FramesetChoices c;
    c.frame1.name = "say \"hi\"";
    c.frame1.src = "a\"b.html";
    c.framesOnly = true;
    QTest::newRow("frame name and source") << BuildFrameset(c)
                                          << QStringList{"frame", "name=say \"hi\"", "src=a\"b.html", "scrolling=Auto"};
}

void TestFramesetMarkup::typedQuoteReadsBack()
{
    // Python's html.parser, a reader that owes nothing to this program, must
    // read the typed value back whole from the tag the builder wrote.
    SKIP_WITHOUT_PACKAGE(Needs::program("python3"), "python3");
    QFETCH(QString, written);
    QFETCH(QStringList, read);
    QCOMPARE(PythonReadsTag(written), read);
}

QTEST_GUILESS_MAIN(TestFramesetMarkup)
#include "tst_framesetmarkup.moc"
