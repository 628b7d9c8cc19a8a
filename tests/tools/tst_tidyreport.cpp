// Reading tidy's error file into rows and totals, and the place a row names.
#include "tools/tidyreport.h"
#include "widgets/sequentialfields.h"

#include <QTest>

// Feeds literal reports to the functions and the reader that turn tidy's error output into rows,
// totals and places, and compares the results with values written out by hand. Most tests come as
// a pair: a slot ending in _data fills a table, and the slot of the same name runs once for each
// of its rows, fetching the columns by name. The cases follow a report's path: bytes are decoded
// to text, text is split into fields, fields holding "line" become messages, and a message's row
// gives a line and column. The two tests that read in sittings use the result of reading at once
// as their yardstick, so they lean on the tests of that reading. No state passes from one test to
// another.
class TestTidyReport : public QObject
{
    Q_OBJECT
private slots:
    void fields_data();
    void fields();
    void report_data();
    void report();
    void listedUpToTheBound_data();
    void listedUpToTheBound();
    void readInSittings_data();
    void readInSittings();
    void bytesReadInSittings_data();
    void bytesReadInSittings();
    void reportText_data();
    void reportText();
    void place_data();
    void place();
};

void TestTidyReport::fields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");
    // The blank after a comma is skipped, and CR LF counts as one line end; taken as two it would
    // put an empty field between "c" and "d".
    QTest::newRow("comma splits") << "a, b,c\r\nd" << QStringList{"a", "b", "c", "d"};
    QTest::newRow("lf and cr line ends") << "a\nb\rc" << QStringList{"a", "b", "c"};
    QTest::newRow("leading blanks skipped, trailing kept") << "  \tx y  ,z" << QStringList{"x y  ", "z"};
    // The comma inside the quotes belongs to the field. What follows the closing quote, here "
    // junk", is dropped until the next comma.
    QTest::newRow("quotes dropped, rest up to comma discarded")
        << "\"a, b\" junk,c" << QStringList{"a, b", "c"};
    // A quote opens a quoted field only where the field starts; later ones are ordinary
    // characters, so the comma after them still splits.
    QTest::newRow("quote inside a field stays") << "say \"hi\", there" << QStringList{"say \"hi\"", "there"};
    // The comma ends "a", the first line end closes an empty field after it, and the empty line
    // gives a second one, hence two empty entries before "b".
    QTest::newRow("empty line and trailing comma give empty fields")
        << "a,\r\n\r\nb" << QStringList{"a", "", "", "b"};
    QTest::newRow("unclosed quote runs to the end") << "\"a,\r\nb" << QStringList{"a,\r\nb"};
    QTest::newRow("a quoted field keeps its blanks") << " \" a \",b" << QStringList{" a ", "b"};
    // Empty text gives no field at all, not one empty field.
    QTest::newRow("empty text") << "" << QStringList{};
}

void TestTidyReport::fields()
{
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    QCOMPARE(SequentialFields(text), fields);
}

void TestTidyReport::report_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<int>("errors");

    // Of the seven fields here just the first holds "line". The summaries name warnings and errors
    // too, but without "line" they are neither listed nor counted, so the totals come from the
    // messages and not from tidy's own sums.
    QTest::newRow("tidy's summary lines hold no line")
        << "line 1 column 1 - Warning: missing <!DOCTYPE> declaration\n"
           "Info: Document content looks like HTML5\n"
           "2 warnings, 0 errors were found!\n"
           "Tidy found 1 warning and 0 errors!\n"
        << QStringList{} << QStringList{"line 1 column 1 - Warning: missing <!DOCTYPE> declaration"} << 1 << 0;
    // The quote stands inside the field, so it does not shield the comma: the row stops after
    // "left".
    QTest::newRow("comma splits a message, the tail has no line")
        << "line 5 column 1 - Warning: <p> attribute \"align\" has invalid value \"left,right\"\n"
        << QStringList{} << QStringList{"line 5 column 1 - Warning: <p> attribute \"align\" has invalid value \"left"}
        << 1 << 0;
    // Being a row and being counted are separate: "then a line" is listed for its "line" but names
    // neither a warning nor an error, so the total stays at 1.
    QTest::newRow("a tail holding line is a row of its own")
        << "line 2 column 3 - Warning: one, then a line\n" << QStringList{}
        << QStringList{"line 2 column 3 - Warning: one", "then a line"} << 1 << 0;
    QTest::newRow("repeated message listed and counted once")
        << "line 4 column 10 - Error: <foo> is not recognized!\r\n"
           "line 4 column 10 - Error: <foo> is not recognized!\r\n"
        << QStringList{} << QStringList{"line 4 column 10 - Error: <foo> is not recognized!"} << 0 << 1;
    // Both words are looked for in any letter case and anywhere in the field, so "WARNING" and the
    // end of "onERROR" each add one.
    QTest::newRow("warning and error in one field count in both")
        << "line 6 column 3 - WARNING: <img> proprietary attribute \"onERROR\"\n" << QStringList{}
        << QStringList{"line 6 column 3 - WARNING: <img> proprietary attribute \"onERROR\""} << 1 << 1;
    // The row already in the list is left out of the totals as well: two warnings are read, one is
    // new, and the count is 1.
    QTest::newRow("rows the list holds are skipped")
        << "line 1 column 1 - Warning: a\nline 2 column 1 - Warning: b\n"
        << QStringList{"Checking document...", "", "line 1 column 1 - Warning: a"}
        << QStringList{"line 2 column 1 - Warning: b"} << 1 << 0;
    // The blank after the removed name goes too. The row that keeps its name is still a message
    // and still counted, which makes 2 warnings.
    QTest::newRow("scratch name removed, case must match")
        << "/run/chkdoc.txt: line 3 column 2 - Warning: x\n/RUN/chkdoc.txt: line 4 column 2 - Warning: y\n"
        << QStringList{} << QStringList{"line 3 column 2 - Warning: x", "/RUN/chkdoc.txt: line 4 column 2 - Warning: y"}
        << 2 << 0;
    // "line" is found inside the word "InLINE" as well. The line of blanks becomes an empty field
    // and gives no row.
    QTest::newRow("line in any letter case, blanks only skipped")
        << "   \nInLINE thing\n" << QStringList{} << QStringList{"InLINE thing"} << 0 << 0;
}

void TestTidyReport::report()
{
    QFETCH(QString, text);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, messages);
    QFETCH(int, warnings);
    QFETCH(int, errors);
    // The scratch name is handed over with its colon, as it stands in front of a message.
    const TidyReport r = ReadTidyReport(text, "/run/chkdoc.txt:", listed);
    QCOMPARE(r.messages, messages);
    QCOMPARE(r.warnings, warnings);
    QCOMPARE(r.errors, errors);
    // The totals open with an empty row. No row about unlisted messages is expected, as these
    // short reports stay below the default bound.
    QCOMPARE(r.totalsRows(), (QStringList{"", QString("Warnings: %1").arg(warnings), QString("Errors: %1").arg(errors)}));
}

namespace {

// n positioned warnings, "line 1 ..." to "line n ...", each on its own line.
QString warnings(int n, int from = 1)
{
    QString text;
    for (int i = from; i < from + n; ++i)
        text += QString("line %1 column 1 - Warning: w%1\n").arg(i);
    return text;
}

} // namespace

// The first messages are listed, the rest counted: in the totals and in one
// row after the listed ones.
void TestTidyReport::listedUpToTheBound_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mostListed");
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("notListed");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<QString>("moreRow");   // empty: none
    QTest::newRow("below the bound") << warnings(4) << 5 << 4 << 0 << 4 << QString();
    QTest::newRow("at the bound") << warnings(5) << 5 << 5 << 0 << 5 << QString();
    // A single unlisted message takes the singular, "1 more is"; the rows below take "more are".
    QTest::newRow("one past the bound")
        << warnings(6) << 5 << 5 << 1 << 6 << "The first 5 messages are listed; 1 more is counted in the totals below.";
    QTest::newRow("many past the bound") << warnings(12345) << 5000 << 5000 << 7345 << 12345
                                         << "The first 5000 messages are listed; 7345 more are counted in the totals below.";
    QTest::newRow("a repeat past the bound counts once")
        << warnings(7) + warnings(3, 5) << 5 << 5 << 2 << 7
        << "The first 5 messages are listed; 2 more are counted in the totals below.";
    // With the list exactly full, a field that is no message must not start the count of unlisted
    // ones.
    QTest::newRow("fields without line are no messages")
        << warnings(5) + "Info: Document content looks like HTML5\n7 warnings, 0 errors were found!\n" << 5 << 5 << 0
        << 5 << QString();
    // The expected numbers are built from the constant, so this row holds when the bound is
    // changed.
    QTest::newRow("the program's bound") << warnings(TidyReport::MostListed + 2) << TidyReport::MostListed
                                         << TidyReport::MostListed << 2 << TidyReport::MostListed + 2
                                         << QString("The first %1 messages are listed; 2 more are counted in the totals below.")
                                                .arg(TidyReport::MostListed);
}

void TestTidyReport::listedUpToTheBound()
{
    QFETCH(QString, text);
    QFETCH(int, mostListed);
    QFETCH(int, listed);
    QFETCH(int, notListed);
    QFETCH(int, warnings);
    QFETCH(QString, moreRow);
    const TidyReport r = ReadTidyReport(text, "/run/chkdoc.txt:", {}, mostListed);
    // A mismatch here leaves the test, so the loop below does not index past the end of a shorter
    // list.
    QCOMPARE(r.messages.size(), listed);
    // The listed ones are the first, in the report's order.
    for (int i = 0; i < listed; ++i)
        QCOMPARE(r.messages[i], QString("line %1 column 1 - Warning: w%1").arg(i + 1));
    QCOMPARE(r.notListed, notListed);
    QCOMPARE(r.warnings, warnings);
    QCOMPARE(r.errors, 0);
    // The rows expected after the messages, in order: the optional one about unlisted messages, an
    // empty one, then the two totals.
    QStringList after{"", QString("Warnings: %1").arg(warnings), "Errors: 0"};
    if (!moreRow.isEmpty())
        after.prepend(moreRow);
    QCOMPARE(r.totalsRows(), after);
    // Two from the end is right after the empty row and before "Warnings", whether or not the
    // optional row stands first.
    after.insert(after.size() - 2, "The check stopped here: it was stopped. The messages above are those read so far.");
    QCOMPARE(r.totalsRows("it was stopped"), after);
}

// A report read in sittings of any length is read as it is at once: a
// sitting may end in the middle of a line, a quoted field or a line break.
void TestTidyReport::readInSittings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("sitting");
    const QString text = "line 1 column 1 - Warning: a, then a line\r\n"
                         "\"line 2 column 3 - Error: quoted, with a comma\" junk, line 9 tail\r\n"
                         "/run/chkdoc.txt: line 3 column 1 - Warning: named\n"
                         "line 1 column 1 - Warning: a\n"
                         "line 4 column 2 - Warning: <img> onerror\r"
                         + warnings(20) + "Tidy found 22 warnings and 1 error!\n";
    // A sitting of 1 cuts between all characters, CR and LF included; 1000 is longer than the
    // whole text.
    for (int sitting : {1, 2, 7, 40, 1000})
        QTest::newRow(qPrintable(QString("sittings of %1").arg(sitting))) << text << sitting;
}

void TestTidyReport::readInSittings()
{
    QFETCH(QString, text);
    QFETCH(int, sitting);
    const TidyReport whole = ReadTidyReport(text, "/run/chkdoc.txt:", {"line 9 tail"}, 10);
    TidyReportReader reader(text, "/run/chkdoc.txt:", {"line 9 tail"}, 10);
    int sittings = 0;
    // read() returns true once the end is reached. The count stops a reader that makes no headway,
    // which would otherwise loop forever.
    while (!reader.read(sitting))
        QVERIFY(++sittings <= text.size());
    QVERIFY(reader.atEnd());
    QCOMPARE(reader.report().messages, whole.messages);
    QCOMPARE(reader.report().notListed, whole.notListed);
    QCOMPARE(reader.report().warnings, whole.warnings);
    QCOMPARE(reader.report().errors, whole.errors);
    // Fixed values are checked as well, since two readings that are wrong in the same way would
    // still agree.
    QCOMPARE(whole.messages.mid(0, 5),
             (QStringList{"line 1 column 1 - Warning: a", "then a line", "line 2 column 3 - Error: quoted, with a comma",
                          "line 3 column 1 - Warning: named", "line 4 column 2 - Warning: <img> onerror"}));
    // Five messages from the opening lines and the 20 generated ones; with the bound of 10 that is
    // 10 listed and 15 counted.
    QCOMPARE(whole.messages.size() + whole.notListed, 25);
    // "a", "named" and the <img> row, plus the 20 generated ones. Tidy's closing "22 warnings and
    // 1 error" plays no part.
    QCOMPARE(whole.warnings, 23);
    QCOMPARE(whole.errors, 2);
    // One sitting never stops short of its length unless the text ends.
    TidyReportReader once(text, "/run/chkdoc.txt:");
    QVERIFY(once.read(text.size()));
}

// A report's bytes decoded and read in sittings of any length (a piece may
// end inside a character) give what its text read at once gives.
void TestTidyReport::bytesReadInSittings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("cutShort");
    QTest::addColumn<int>("sitting");
    const QByteArray utf8 = "line 1 column 1 - Warning: \xc3\xa9t\xc3\xa9, line \xe2\x82\xac\r\n"
                            "line 2 column 1 - Error: \xf0\x9f\x98\x80 <x>\n"
                            "line 3 column 1 - Warning: caf\xc3";
    // \xe9 before a line break and a lone \x80 are not valid UTF-8, so this report takes the other
    // decoding.
    const QByteArray latin = "line 1 column 1 - Warning: caf\xe9\nline 2 column 1 - Error: \x80\n";
    for (int sitting : {1, 2, 3, 5, 1000}) {
        QTest::newRow(qPrintable(QString("UTF-8 cut short, sittings of %1").arg(sitting))) << utf8 << true << sitting;
        QTest::newRow(qPrintable(QString("UTF-8 whole, sittings of %1").arg(sitting)))
            << utf8 + "\xa9\n" << false << sitting;
        QTest::newRow(qPrintable(QString("Windows-1252, sittings of %1").arg(sitting))) << latin << false << sitting;
    }
}

void TestTidyReport::bytesReadInSittings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, cutShort);
    QFETCH(int, sitting);
    // The bound of 2 leaves messages unlisted in the UTF-8 reports, so notListed is compared at
    // values other than zero.
    const TidyReport whole = ReadTidyReport(TidyReportText(bytes, cutShort), "/run/chkdoc.txt:", {}, 2);
    // Keeps the comparisons below from passing on two empty reports.
    QVERIFY(!whole.messages.isEmpty());
    TidyReportReader reader(bytes, cutShort, "/run/chkdoc.txt:", {}, 2);
    int sittings = 0;
    // The limit just has to end a reader that makes no headway, so it is set well above one
    // sitting for each byte.
    while (!reader.read(sitting))
        QVERIFY(++sittings <= 3 * bytes.size() + 3);
    QCOMPARE(reader.report().messages, whole.messages);
    QCOMPARE(reader.report().notListed, whole.notListed);
    QCOMPARE(reader.report().warnings, whole.warnings);
    QCOMPARE(reader.report().errors, whole.errors);
}

// Tidy writes its report in UTF-8. One ended at its bound may stop anywhere,
// even inside a character: only its whole lines are read, and they stay UTF-8.
void TestTidyReport::reportText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("cutShort");
    QTest::addColumn<QString>("text");
    const QByteArray first = "line 1 column 1 - Warning: <p> attribute \"title\" has invalid value \"\xc3\xa9t\xc3\xa9\"\n";
    const QString firstText = QString::fromUtf8(first);
    QTest::newRow("whole report") << first << false << firstText;
    QTest::newRow("cut inside a two-byte character")
        << first + "line 2 column 1 - Warning: caf\xc3" << true << firstText;
    QTest::newRow("cut inside a three-byte character")
        << first + "line 2 column 1 - Warning: \xe2\x82" << true << firstText;
    QTest::newRow("cut inside a four-byte character")
        << first + "line 2 column 1 - Warning: \xf0\x9f\x98" << true << firstText;
    QTest::newRow("cut after the first byte of a line") << first + "l" << true << firstText;
    QTest::newRow("cut right after a line break") << first << true << firstText;
    // A CR alone ends a line, so this line is whole. It keeps its CR, and no LF is added.
    QTest::newRow("cut between CR and LF")
        << QByteArray("line 1 column 1 - Warning: \xc3\xa9\r") << true << QString::fromUtf8("line 1 column 1 - Warning: \xc3\xa9\r");
    // Without a line break there is no whole line, and nothing is left.
    QTest::newRow("cut in the first line") << QByteArray("line 1 column 1 - Warning: \xc3") << true << QString();
    // The same kind of ending as above, but the report was not cut short, so its last line counts
    // as whole.
    QTest::newRow("a whole last line without its break stays")
        << first + "line 2 column 1 - Warning: caf\xc3\xa9" << false
        << firstText + QString::fromUtf8("line 2 column 1 - Warning: caf\xc3\xa9");
    QTest::newRow("byte-order mark dropped") << "\xef\xbb\xbf" + first << false << firstText;
    // A tidy told to write another encoding: the whole report is read in it.
    QTest::newRow("not UTF-8: Windows-1252")
        << QByteArray("line 1 column 1 - Warning: caf\xe9 \x80\nline 2 column 1 - Warning: \xc3") << true
        << QString::fromUtf8("line 1 column 1 - Warning: caf\xc3\xa9 \xe2\x82\xac\n");
    // The length is given because the bytes hold zeros. The last full unit, \x0a\x20, is the
    // character 0x200A and not a line break, though its first byte is that of LF; a search by
    // bytes would cut in the wrong place. The odd "x" at the end is half a unit.
    QTest::newRow("UTF-16LE cut short: whole units")
        << QByteArray("\xff\xfel\0\xe9\0\n\0\x0a\x20x", 11) << true << QString::fromUtf8("l\xc3\xa9\n");
    // The same trap in the other byte order: \x0a\0 is the character 0x0A00, so the last break is
    // the CR.
    QTest::newRow("UTF-16BE cut short: whole units")
        << QByteArray("\xfe\xff\0l\0\r\x0a\0\0", 9) << true << QString("l\r");
    // The LF byte has lost its second half, so it is no line break and the text comes out empty.
    QTest::newRow("UTF-16 without a break") << QByteArray("\xff\xfel\0\n", 5) << true << QString();
    QTest::newRow("empty") << QByteArray() << true << QString();
}

void TestTidyReport::reportText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, cutShort);
    QFETCH(QString, text);
    QCOMPARE(TidyReportText(bytes, cutShort), text);
}

void TestTidyReport::place_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    // Rows count lines and columns from 1, a place counts from 0: 12 and 5 become 11 and 4.
    QTest::newRow("message") << "line 12 column 5 - Warning: x" << 11 << 4;
    QTest::newRow("line 40000") << "line 40000 column 1 - Error: x" << 39999 << 0;
    QTest::newRow("totals row") << "Warnings: 3" << 0 << 0;
    QTest::newRow("checking row") << "Checking document..." << 0 << 0;
    QTest::newRow("empty row") << "" << 0 << 0;
    // "Column" is not taken for "column", so the column falls back to 0 while the line is still
    // read.
    QTest::newRow("column must match case") << "line 2 Column 5 - x" << 1 << 0;
    // The number does not fit an int, so the line falls back to 0; the column is read on its own
    // and still gives 2.
    QTest::newRow("number too large") << "line 99999999999 column 3 - x" << 0 << 2;
    QTest::newRow("column at the end") << "line 2 column 7" << 1 << 6;
}

void TestTidyReport::place()
{
    QFETCH(QString, row);
    QFETCH(int, line);
    QFETCH(int, column);
    const TidyPlace p = TidyRowPlace(row);
    QCOMPARE(p.line, line);
    QCOMPARE(p.column, column);
}

// No application object is created, so tests added here cannot rely on an event loop or on
// widgets.
QTEST_APPLESS_MAIN(TestTidyReport)
#include "tst_tidyreport.moc"
