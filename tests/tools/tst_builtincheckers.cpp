// The built-in checkers over a scripted host: the exact lines each gives for small texts, the stop caption and a document that goes away.
#include "tools/builtincheckers.h"

#include <QTest>

#include <functional>

namespace {

// A checker host without a window: the test sets the document, tag list and button caption
// beforehand and reads back what the checker did to them. The callback run from the event pump
// plays the user who acts during a check, for instance by closing the document.
class FakeHost : public CheckerHost
{
public:
    // Without a value there is no open document, and then the caption is missing too; an empty
    // string is an open but empty page.
    std::optional<QString> doc;
    QString title = QStringLiteral("page.html");
    QStringList tags{QStringLiteral("<B></B>")};
    QString button = QStringLiteral("Stop");
    QStringList lines;
    // Starts at -2 to mean that the caret was never set. -1 will not do for that, since the
    // checker itself sets it when the title tag is missing.
    qsizetype caret = -2;
    int pumps = 0;
    bool progressShown = false;
    // Counts switches on against switches off, so a check that restores the pointer ends at 0.
    int hourglass = 0;
    // Runs after the pump count has gone up, so a callback that tests for 2 acts during the second
    // pump.
    std::function<void(FakeHost &)> onPump;

    std::optional<QString> text() override { return doc; }
    std::optional<QString> caption() override { return doc ? std::optional<QString>(title) : std::nullopt; }
    int tagCount() override { return int(tags.size()); }
    // An index outside the list gives an empty string, as QList::value does.
    QString tag(int index) override { return tags.value(index); }
    QString buttonCaption() override { return button; }
    void setButtonCaption(const QString &caption) override { button = caption; }
    void clearLines() override { lines.clear(); }
    void addLine(const QString &line) override { lines << line; }
    void setCaret(qsizetype offset) override { caret = offset; }
    void focusEditor() override {}
    void pumpEvents() override
    {
        ++pumps;
        if (onPump)
            onPump(*this);
    }
    void setProgress(double, double) override { progressShown = true; }
    void endProgress() override { progressShown = false; }
    void setHourglass(bool on) override { hourglass += on ? 1 : -1; }
};

// A page with its html and title tags, so only the findings of x show.
QString page(const QString &x)
{
    // The part in front of x is 22 characters long, so x begins at offset 22. The positions in the
    // rows below build on this: a tag that opens x is "Char 22" where the message counts from 0
    // and "Char 23" where it counts from 1.
    return QStringLiteral("<html><title>t</title>") + x + QStringLiteral("</html>");
}

// These lines are compared exactly: 28 dashes, and a last line that holds one blank and is not
// empty.
const QStringList kHeading{"Checking document for errors", QString(28, '-'), " "};

QStringList summary(int errors, int warnings)
{
    return {" ", QString(20, '-'), QStringLiteral("Totally %1 errors").arg(errors),
            QStringLiteral("Totally %1 warnings").arg(warnings)};
}

QStringList total(qsizetype errors)
{
    // The end lines of the other checker: here the first line is empty, while the summary above
    // begins with a line of one blank.
    return {QString(), QString(45, '-'), QStringLiteral("Total Errors: %1").arg(errors)};
}

} // namespace

// Two checkers with similar names are tested here. The errorChecking slots and the similar tag
// test call RunErrorChecking, the errorCheck slots call RunErrorCheck; the two differ in heading,
// end lines, message texts and the way positions are counted.
class TestBuiltinCheckers : public QObject
{
    Q_OBJECT
private slots:
    void getTag_data();
    void getTag();
    void errorChecking_data();
    void errorChecking();
    void errorCheckingStopsAndSkips();
    void similarTagWalkStartsAfterTheFirstTag();
    void errorCheck_data();
    void errorCheck();
    void errorCheckCountsPastSixteenBits();
    void errorCheckEndsWhenTheDocumentCloses();
};

void TestBuiltinCheckers::getTag_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("name");
    // The name keeps its "<" and ends before the first blank. Without a blank the whole text comes
    // back, ">" included, and a blank at the very start leaves nothing.
    QTest::newRow("trailing blank") << "<A " << "<A";
    QTest::newRow("no blank") << "<B>" << "<B>";
    QTest::newRow("attributes") << "<A HREF=\"x\">" << "<A";
    QTest::newRow("leading blank") << " <B>" << "";
    QTest::newRow("tab is no end") << "<A\tHREF=x>" << "<A\tHREF=x>";
}

void TestBuiltinCheckers::getTag()
{
    QFETCH(QString, tag);
    QFETCH(QString, name);
    QCOMPARE(GetTagName(tag), name);
}

void TestBuiltinCheckers::errorChecking_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QStringList>("findings");
    QTest::addColumn<int>("errors");
    QTest::addColumn<int>("warnings");
    // The values in the rows need the exact type of their column, hence the qsizetype around each
    // caret below.
    QTest::addColumn<qsizetype>("caret");
    const QStringList pair{"<B></B>"};

    // The missing title is listed but not counted, so three findings make 2 errors. Its position 0
    // means not found, and the caret, one less than the number shown, becomes -1.
    QTest::newRow("empty text") << QString() << pair
        << QStringList{"A HTML document must include the <HTML> tag", "The </HTML> tag is missing",
                       "Improper or missing tag: <TITLE> (Char:0)"}
        << 2 << 0 << qsizetype(-1);
    // Three starts against two ends make the one counted error. The nesting lines are not counted;
    // they name the outer tag of each pair, counted from 1: offsets 22 and 26 show as 23 and 27.
    QTest::newRow("start tags against end tags, nested in themselves") << page("<b>1<b>2<b>3</B></B>") << pair
        << QStringList{"There are 1 more <B> than </B>", "Redundant nested tags <B> (Char 23)",
                       "Redundant nested tags <B> (Char 27)"}
        << 1 << 0 << qsizetype(-2);
    QTest::newRow("more end tags, anchors counted with their blank") << page("<a href=x></a></a>")
        << QStringList{"<A></A>"} << QStringList{"There are 1 more </A> than <A>"} << 1 << 0 << qsizetype(-2);
    // The page has two <p> and no </p>, and yet no difference is reported for the pair in the tag
    // list.
    QTest::newRow("single tags and <P> take no part") << page("<p><p><br><!DOCTYPE>")
        << QStringList{"<BR>", "<!DOCTYPE>", "<P></P>"} << QStringList{} << 0 << 0 << qsizetype(-2);
    // The two messages count differently: "</br>" at offset 28 shows as 29, while the second
    // "<html>" at offset 22 shows as 22.
    QTest::newRow("forbidden end tag by position, second html by offset") << page("<html></br>") << pair
        << QStringList{"No endtag allowed: </br>. (Char 29)   ", "Only one <HTML> tag allowed. (Char 22)   "}
        << 2 << 0 << qsizetype(-2);
    QTest::newRow("letter at the very start") << QString("\u00e5x") << pair
        << QStringList{"Unknown character! Use &aring;. (Char 0)   ",
                       "A HTML document must include the <HTML> tag", "The </HTML> tag is missing",
                       "Improper or missing tag: <TITLE> (Char:0)"}
        << 2 << 1 << qsizetype(-1);
    QTest::newRow("odd quotes") << page("<p class=\"x>") << pair << QStringList{"Please check your quotemarks"}
        << 1 << 0 << qsizetype(-2);
    // The first picture takes 17 characters from offset 22 and a blank follows, so the second
    // begins at offset 40. The message shows 41, and the caret goes to the "<" itself.
    QTest::newRow("alt in capitals passes, alt with a blank does not")
        << page("<img src=a ALT=b> <img src=c alt =d>") << pair
        << QStringList{"Missing alt attribute: <IMG> (Char 41)"} << 0 << 0 << qsizetype(40);
    // The search goes on two characters after a picture's ">".
    QTest::newRow("picture right after a picture") << page("<img src=a alt=b><img src=c>") << pair
        << QStringList{} << 0 << 0 << qsizetype(-2);
    QTest::newRow("nested font") << page("<font a><font b>x</font></font>") << pair
        << QStringList{"Combinable Nested tag:<FONT>:23\r\n"} << 0 << 0 << qsizetype(22);
    QTest::newRow("font never ended") << page("<font a") << pair << QStringList{} << 0 << 0 << qsizetype(-2);
    // The start tag at offset 14 comes after the end tag at offset 6. Both tags are there, but
    // their order makes the title improper.
    QTest::newRow("title after its end") << QString("<html></title><title></html>") << pair
        << QStringList{"Improper or missing tag: <TITLE> (Char:15)"} << 0 << 0 << qsizetype(14);
    QTest::newRow("empty tag") << page("<>") << pair << QStringList{"Empty tag? Please Check! (Char 22)   "} << 0
        << 1 << qsizetype(-2);
}

void TestBuiltinCheckers::errorChecking()
{
    QFETCH(QString, text);
    QFETCH(QStringList, tags);
    QFETCH(QStringList, findings);
    QFETCH(int, errors);
    QFETCH(int, warnings);
    QFETCH(qsizetype, caret);
    FakeHost host;
    host.doc = text;
    host.tags = tags;
    RunErrorChecking(host);
    // The whole list is compared, so the order of the findings counts as much as their wording.
    QCOMPARE(host.lines, kHeading + findings + summary(errors, warnings));
    QCOMPARE(host.caret, caret);
    // The host begins with "Stop", so this shows that the checker put the caption back at its end.
    QCOMPARE(host.button, QString("Check!"));
    QVERIFY(!host.progressShown);
}

void TestBuiltinCheckers::errorCheckingStopsAndSkips()
{
    // The stop caption before the call: the heading only, the caption kept.
    FakeHost stopped;
    stopped.doc = page("<b>");
    stopped.button = "Check!";
    RunErrorChecking(stopped);
    QCOMPARE(stopped.lines, kHeading);
    // One pump and no more: the run ends before it looks at the tags, and no summary is written.
    QCOMPARE(stopped.pumps, 1);

    // No document: nothing happens at all.
    FakeHost none;
    none.lines = QStringList{"old"};
    RunErrorChecking(none);
    QCOMPARE(none.lines, QStringList{"old"});
    QCOMPARE(none.button, QString("Stop"));

    // The document closed during the pump: the lines so far stay.
    FakeHost closing;
    closing.doc = page("<b>");
    closing.tags = {"<B></B>", "<I></I>"};
    // The document goes away in the second pump, after the finding for the first tag has been
    // written. What follows is neither checked nor summed up, but the progress display must still
    // be ended.
    closing.onPump = [](FakeHost &h) {
        if (h.pumps == 2)
            h.doc.reset();
    };
    RunErrorChecking(closing);
    QCOMPARE(closing.lines, kHeading + QStringList{"There are 1 more <B> than </B>"});
    QVERIFY(!closing.progressShown);
}

void TestBuiltinCheckers::similarTagWalkStartsAfterTheFirstTag()
{
    FakeHost host;
    host.doc = "<p><i><b>x</b><b>y</b>";
    RunErrorChecking(host);
    // Counted from 1: the first of the two neighbours begins at offset 6. The text has no html tag
    // and gives other findings as well, so the test looks for this line alone.
    QVERIFY(host.lines.contains("Similar Immediate Tag <B> (Char 7)"));
    host.doc = "<b>x</b><b>y</b>";
    RunErrorChecking(host);
    QVERIFY(!host.lines.join('\n').contains("Similar Immediate Tag"));
}

// Positions in these messages count from 0 throughout. The script and frameset findings are listed
// without being counted, which is why their rows expect 0 errors.
void TestBuiltinCheckers::errorCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("findings");
    QTest::addColumn<int>("errors");

    const QString stop = "Stop";
    QTest::newRow("empty") << QString() << stop << QStringList{} << 0;
    // A text of one character is still checked although the stop caption is already set; with two
    // characters, in the next row, nothing is found any more.
    QTest::newRow("one character under the stop caption") << ">" << "Check!"
        << QStringList{"Tag ends before previous tag starts (Char: 0)..."} << 1;
    QTest::newRow("stop caption on a longer text") << ">>" << "Check!" << QStringList{} << 0;
    // The second "<" at offset 2 is reported; the third at offset 4 adds no further finding.
    QTest::newRow("tag starts twice before it ends") << "<a<b<c>" << stop
        << QStringList{"Tag starts before previous tag ends (Char 2)..."} << 1;
    // The ">" at offset 2 is reported twice, once for the tag that was never opened and once for
    // the quote still open at that point.
    QTest::newRow("quote then an end with no tag open") << "x\">" << stop
        << QStringList{"Tag ends before previous tag starts (Char: 2)...", "Missing quotation (Char: 2)..."} << 2;
    // Within the open quote the ">" is not taken as the end of the tag, and reaching the end of
    // the text in this state gives no finding.
    QTest::newRow("open quote inside a tag") << "<a href=\"x>" << stop << QStringList{} << 0;
    QTest::newRow("misspelt html tag") << "<HTM>" << stop << QStringList{"Spell Error?. (Char: 0)..."} << 1;
    QTest::newRow("bgcolour in a value") << "<p a=\"BgColour\">" << stop
        << QStringList{"Spell Error? Supposed BGCOLOR. (Char: 6)..."} << 1;
    // The entity proposed follows the case of the letter, and a letter already written as an
    // entity is left alone.
    QTest::newRow("national letters, entity passes") << QString("\u00c5 \u00e5 &aring;") << stop
        << QStringList{"Unknown character (\u00c5), use &Aring; instead. (Char: 0)...",
                       "Unknown character (\u00e5), use &aring; instead. (Char: 2)..."}
        << 2;
    QTest::newRow("script never ended") << "<script>" << stop << QStringList{"No end of script tag..."} << 0;
    QTest::newRow("script start with attributes") << "<script type=x></script>" << stop
        << QStringList{"New script starts before previous script is finished . (Char: 15)..."} << 0;
    QTest::newRow("body before frameset") << "<body><frameset>" << stop
        << QStringList{"Body tag before frameset tag. No frames are shown. (Char: 6)..."} << 0;
    QTest::newRow("frameset before body") << "<frameset><body>" << stop << QStringList{} << 0;
    QTest::newRow("forbidden end tag") << "</BR>" << stop << QStringList{"Closing tag forbidden. (Char: 0)..."} << 1;
    QTest::newRow("empty tag") << "<>" << stop << QStringList{"Spell Error?. (Char: 0)..."} << 1;
}

void TestBuiltinCheckers::errorCheck()
{
    QFETCH(QString, text);
    QFETCH(QString, button);
    QFETCH(QStringList, findings);
    QFETCH(int, errors);
    FakeHost host;
    host.doc = text;
    host.button = button;
    RunErrorCheck(host);
    const QStringList heading{"Checking page.html for errors...", ""};
    QCOMPARE(host.lines, heading + findings + total(errors));
    QCOMPARE(host.button, QString("Check!"));
    // Every switch to the hourglass must have been matched by a switch back.
    QCOMPARE(host.hourglass, 0);
    QVERIFY(!host.progressShown);
}

void TestBuiltinCheckers::errorCheckCountsPastSixteenBits()
{
    FakeHost host;
    // 33000 lies just above 32767, the largest signed 16-bit number, and each character of the
    // text is one finding.
    host.doc = QString(33000, QChar(0xF8));
    RunErrorCheck(host);
    // Two heading lines, one line for each character and the three end lines.
    QCOMPARE(host.lines.size(), 2 + 33000 + 3);
    QCOMPARE(host.lines.last(), QString("Total Errors: 33000"));
}

void TestBuiltinCheckers::errorCheckEndsWhenTheDocumentCloses()
{
    // No document at the start: no heading, the scan stops at once.
    FakeHost none;
    RunErrorCheck(none);
    // The line with the caption is missing since there is no caption, but the empty line after it
    // and the end lines are still written.
    QCOMPARE(none.lines, QStringList{""} + total(0));
    QCOMPARE(none.hourglass, 0);

    // Closed in the middle: the findings so far, no script line.
    FakeHost closing;
    // The letters stand at offsets 8 to 11. With the document gone in the tenth pump, the ones at
    // 8 and 9 are reported and the other two are not.
    closing.doc = QString("<script>\u00e5\u00e5\u00e5\u00e5");
    closing.onPump = [](FakeHost &h) {
        if (h.pumps == 10)
            h.doc.reset();
    };
    RunErrorCheck(closing);
    const QStringList sofar{"Checking page.html for errors...", "",
                            "Unknown character (\u00e5), use &aring; instead. (Char: 8)...",
                            "Unknown character (\u00e5), use &aring; instead. (Char: 9)..."};
    // Only the finished findings are counted. The script is never closed either, but the line
    // about that is left out once the document is gone.
    QCOMPARE(closing.lines, sofar + total(2));
    QCOMPARE(closing.button, QString("Check!"));
}

QTEST_GUILESS_MAIN(TestBuiltinCheckers)
#include "tst_builtincheckers.moc"
