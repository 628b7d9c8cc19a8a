// Meta tags of a page: finding them, building and reading rows, and writing rows back by position.
#include "dialogs/page/metatags.h"
#include "support/needs.h"
#include "support/pythonreadstag.h"

#include <QTest>

// Covers three jobs: ScanMetaTags finds the tags of a text with their start and length,
// BuildMetaRow and ReadMetaRow turn fields into a row and a row into fields, and MetaWriteBack
// turns edited rows into edits by position, which ApplySourceEdits then puts into the text. Each
// _data slot fills the table over which the test of the same name runs once per row, so column
// names and types have to match the QFETCH calls. The tests share no state, so their order does
// not matter.
class TestMetaTags : public QObject
{
    Q_OBJECT
private slots:
    void typedQuoteReadsBack_data();
    void typedQuoteReadsBack();
    void scan_data();
    void scan();
    void scanPositions();
    void buildRow();
    void readRow_data();
    void readRow();
    void writeBack_data();
    void writeBack();
    void unchangedRowsMakeNoEdit();
};

void TestMetaTags::scan_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("any case") << "<META NAME=a><Meta name=b>\r\n<meta name=\"c\">"
                              << QStringList{"<META NAME=a>", "<Meta name=b>", "<meta name=\"c\">"};
    // The match asks for the letters "<meta" and not for the end of the tag name, so "<metadata
    // x>" counts as a row while "<p>" does not.
    QTest::newRow("name beginning with meta") << "<metadata x><p>" << QStringList{"<metadata x>"};
    // A start without a ">" gives no row: the first tag is kept and the open one at the end of the
    // text is dropped.
    QTest::newRow("no closing bracket") << "<meta name=a><meta name=b" << QStringList{"<meta name=a>"};
    // Quotes are not looked at. The ">" inside the value ends the row, and the remaining b"> stays
    // outside it.
    QTest::newRow("up to the first bracket") << "<meta content=\"a>b\">" << QStringList{"<meta content=\"a>"};
    // A "<meta" inside a tag already found is no second tag: the rows never overlap.
    QTest::newRow("meta inside a meta") << "<meta content=\"<meta x\">" << QStringList{"<meta content=\"<meta x\">"};
    QTest::newRow("none") << "<html><head></head></html>" << QStringList{};
}

void TestMetaTags::scan()
{
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    QStringList found;
    for (const MetaTag &t : ScanMetaTags(text)) {
        // Start and length must cut the same text out of the source, because writing back replaces
        // by position and not by searching.
        QCOMPARE(text.mid(t.start, t.length), t.text);
        found << t.text;
    }
    QCOMPARE(found, rows);
}

void TestMetaTags::scanPositions()
{
    // Past 32,767 characters and longer than 201: positions stay exact.
    const QString pad(40000, QLatin1Char('x'));
    const QString longTag = "<meta name=\"description\" content=\"" + QString(500, QLatin1Char('d')) + "\">";
    const QList<MetaTag> tags = ScanMetaTags(pad + longTag + "\r\n");
    QCOMPARE(tags.size(), 1);
    // The pad fills positions 0 to 39999, so the tag begins at 40000. The line break after it must
    // not be counted in the length.
    QCOMPARE(tags[0].start, 40000);
    QCOMPARE(tags[0].length, longTag.size());
}

void TestMetaTags::buildRow()
{
    // The first argument chooses the attribute: false writes name, true writes http-equiv.
    QCOMPARE(BuildMetaRow(false, "Keywords", "a, b"), QString("<meta name=\"Keywords\" content=\"a, b\">"));
    QCOMPARE(BuildMetaRow(true, "Refresh", "5; URL=x.html"),
             QString("<meta http-equiv=\"Refresh\" content=\"5; URL=x.html\">"));
    // Typed exactly, no trimming: only a double quote becomes &quot;, so the tag stays whole.
    QCOMPARE(BuildMetaRow(false, " a\"b", "<x> & y"), QString("<meta name=\" a&quot;b\" content=\"<x> & y\">"));
}

void TestMetaTags::readRow_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("httpEquiv");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("content");

    QTest::newRow("name") << "<meta name=\"Keywords\" content=\"a b\">" << false << "Keywords" << "a b";
    QTest::newRow("http-equiv, upper") << "<META HTTP-EQUIV=\"Expires\" CONTENT=\"0\">" << true << "Expires" << "0";
    // The word http-equiv sets the flag even inside the content value. With no http-equiv value to
    // read, the name falls back to the whole row, while the content is still read normally.
    QTest::newRow("http-equiv in the content")
        << "<meta name=\"x\" content=\"http-equiv\">" << true << "<meta name=\"x\" content=\"http-equiv\">"
        << "http-equiv";
    // With neither attribute present, both fields return the whole row instead of an empty string.
    QTest::newRow("no content") << "<meta charset=\"utf-8\">" << false << "<meta charset=\"utf-8\">"
                                << "<meta charset=\"utf-8\">";
    QTest::newRow("empty row") << "" << false << "" << "";
}

void TestMetaTags::readRow()
{
    QFETCH(QString, row);
    const MetaRowFields f = ReadMetaRow(row);
    QTEST(f.httpEquiv, "httpEquiv");
    QTEST(f.name, "name");
    QTEST(f.content, "content");
}

void TestMetaTags::writeBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("expected");

    const QString a = "<meta name=\"a\" content=\"1\">";
    const QString b = "<meta name=\"b\" content=\"2\">";
    const QString c = "<meta name=\"c\" content=\"3\">";
    const QString page = "<head>\r\n" + a + "\r\n" + b + "\r\n" + c + "\r\n</head>";
    QTest::newRow("unchanged") << page << QStringList{a, b, c} << 0 << 0 << page;
    // Rows go to tags by position: the second place gets C and the third is emptied. The line
    // break after the third stays, hence the two breaks before "</head>".
    QTest::newRow("delete B of A B C")
        << page << QStringList{a, c} << 0 << 0 << "<head>\r\n" + a + "\r\n" + c + "\r\n\r\n</head>";
    QTest::newRow("reordered") << page << QStringList{c, a, b} << 0 << 0
                               << "<head>\r\n" + c + "\r\n" + a + "\r\n" + b + "\r\n</head>";
    // A row beyond the last tag is put behind that tag on a line of its own.
    QTest::newRow("one added") << page << QStringList{a, b, c, "<meta x>"} << 0 << 0
                               << "<head>\r\n" + a + "\r\n" + b + "\r\n" + c + "\r\n<meta x>\r\n</head>";
    // The tags are emptied one by one, and the four line breaks around them remain.
    QTest::newRow("all deleted") << page << QStringList{} << 0 << 0 << "<head>\r\n\r\n\r\n\r\n</head>";

    // Identical tags: the row edited is the one written, wherever its twin stands.
    const QString twins = "<head>" + a + a + "</head>";
    QTest::newRow("second of two identical edited")
        << twins << QStringList{a, b} << 0 << 0 << "<head>" + a + b + "</head>";
    // A tag that differs from an earlier one only in case is still its own.
    QTest::newRow("equal text earlier, other case")
        << "<META A><meta a>" << QStringList{"<META A>", "<meta x>"} << 0 << 0 << "<META A><meta x>";

    const QString longTag = "<meta name=\"description\" content=\"" + QString(300, QLatin1Char('d')) + "\">";
    const QString pad(33000, QLatin1Char(' '));
    // The 336 characters from position 33000 give way to the 27 of the new tag, and the "<p>"
    // behind them must survive the shorter text.
    QTest::newRow("long tag past 32767")
        << pad + longTag + "<p>" << QStringList{a} << 0 << 0 << pad + a + "<p>";

    // With no tag to replace, the rows go in at position 6, right behind "<head>", and take the
    // place of the two selected characters. A line break comes before each row.
    QTest::newRow("no tags: at the caret, over the selection")
        << "<head>XX</head>" << QStringList{a, b} << 6 << 2 << "<head>\r\n" + a + "\r\n" + b + "</head>";
    QTest::newRow("no tags, no rows") << "<head></head>" << QStringList{} << 6 << 0 << "<head></head>";
}

void TestMetaTags::writeBack()
{
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, expected);
    // Scan and edits must use the same text, since the positions hold for that text alone.
    QCOMPARE(ApplySourceEdits(text, MetaWriteBack(ScanMetaTags(text), rows, selStart, selLength)), expected);
}

void TestMetaTags::unchangedRowsMakeNoEdit()
{
    const QString page = "<meta a><meta b><meta c>";
    const QList<MetaTag> tags = ScanMetaTags(page);
    QVERIFY(MetaWriteBack(tags, {"<meta a>", "<meta b>", "<meta c>"}, 0, 0).isEmpty());
    // Only the changed tag gets an edit.
    const QList<SourceEdit> edits = MetaWriteBack(tags, {"<meta a>", "<meta B>", "<meta c>"}, 0, 0);
    QCOMPARE(edits.size(), 1);
    // "<meta a>" is 8 characters long, so the second tag starts at 8 and has length 8.
    QVERIFY(edits[0] == (SourceEdit{8, 8, "<meta B>"}));
}


void TestMetaTags::typedQuoteReadsBack_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("read");
    // The list expected from the parser holds the tag name first, then the attributes as
    // name=value in written order, with &quot; turned back into a quote.
    QTest::newRow("name and content") << BuildMetaRow(false, "a\"b", "Say \"hi\"")
                                      << QStringList{"meta", "name=a\"b", "content=Say \"hi\""};
}

void TestMetaTags::typedQuoteReadsBack()
{
    // Python's html.parser, a reader that owes nothing to this program, must
    // read the typed value back whole from the tag the builder wrote.
    SKIP_WITHOUT_PACKAGE(Needs::program("python3"), "python3");
    QFETCH(QString, written);
    QFETCH(QStringList, read);
    QCOMPARE(PythonReadsTag(written), read);
}

// No application object is created, as the tests handle strings and need no event loop.
QTEST_APPLESS_MAIN(TestMetaTags)
#include "tst_metatags.moc"
