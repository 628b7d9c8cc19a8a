// Reading tidy's error file into rows and totals, and the place a row names.
#include "tools/tidyreport.h"
#include "widgets/sequentialfields.h"

#include <QTest>

class TestTidyReport : public QObject
{
    Q_OBJECT
private slots:
    void fields_data();
    void fields();
    void report_data();
    void report();
    void place_data();
    void place();
};

void TestTidyReport::fields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("comma splits") << "a, b,c\r\nd" << QStringList{"a", "b", "c", "d"};
    QTest::newRow("lf and cr line ends") << "a\nb\rc" << QStringList{"a", "b", "c"};
    QTest::newRow("leading blanks skipped, trailing kept") << "  \tx y  ,z" << QStringList{"x y  ", "z"};
    QTest::newRow("quotes dropped, rest up to comma discarded")
        << "\"a, b\" junk,c" << QStringList{"a, b", "c"};
    QTest::newRow("quote inside a field stays") << "say \"hi\", there" << QStringList{"say \"hi\"", "there"};
    QTest::newRow("empty line and trailing comma give empty fields")
        << "a,\r\n\r\nb" << QStringList{"a", "", "", "b"};
    QTest::newRow("unclosed quote runs to the end") << "\"a,\r\nb" << QStringList{"a,\r\nb"};
    QTest::newRow("a quoted field keeps its blanks") << " \" a \",b" << QStringList{" a ", "b"};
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

    QTest::newRow("tidy's summary lines hold no line")
        << "line 1 column 1 - Warning: missing <!DOCTYPE> declaration\n"
           "Info: Document content looks like HTML5\n"
           "2 warnings, 0 errors were found!\n"
           "Tidy found 1 warning and 0 errors!\n"
        << QStringList{} << QStringList{"line 1 column 1 - Warning: missing <!DOCTYPE> declaration"} << 1 << 0;
    QTest::newRow("comma splits a message, the tail has no line")
        << "line 5 column 1 - Warning: <p> attribute \"align\" has invalid value \"left,right\"\n"
        << QStringList{} << QStringList{"line 5 column 1 - Warning: <p> attribute \"align\" has invalid value \"left"}
        << 1 << 0;
    QTest::newRow("a tail holding line is a row of its own")
        << "line 2 column 3 - Warning: one, then a line\n" << QStringList{}
        << QStringList{"line 2 column 3 - Warning: one", "then a line"} << 1 << 0;
    QTest::newRow("repeated message listed and counted once")
        << "line 4 column 10 - Error: <foo> is not recognized!\r\n"
           "line 4 column 10 - Error: <foo> is not recognized!\r\n"
        << QStringList{} << QStringList{"line 4 column 10 - Error: <foo> is not recognized!"} << 0 << 1;
    QTest::newRow("warning and error in one field count in both")
        << "line 6 column 3 - WARNING: <img> proprietary attribute \"onERROR\"\n" << QStringList{}
        << QStringList{"line 6 column 3 - WARNING: <img> proprietary attribute \"onERROR\""} << 1 << 1;
    QTest::newRow("rows the list holds are skipped")
        << "line 1 column 1 - Warning: a\nline 2 column 1 - Warning: b\n"
        << QStringList{"Checking document...", "", "line 1 column 1 - Warning: a"}
        << QStringList{"line 2 column 1 - Warning: b"} << 1 << 0;
    QTest::newRow("scratch name removed, case must match")
        << "/run/chkdoc.txt: line 3 column 2 - Warning: x\n/RUN/chkdoc.txt: line 4 column 2 - Warning: y\n"
        << QStringList{} << QStringList{"line 3 column 2 - Warning: x", "/RUN/chkdoc.txt: line 4 column 2 - Warning: y"}
        << 2 << 0;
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
    const TidyReport r = ReadTidyReport(text, "/run/chkdoc.txt:", listed);
    QCOMPARE(r.messages, messages);
    QCOMPARE(r.warnings, warnings);
    QCOMPARE(r.errors, errors);
    QCOMPARE(r.totalsRows(), (QStringList{"", QString("Warnings: %1").arg(warnings), QString("Errors: %1").arg(errors)}));
}

void TestTidyReport::place_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::newRow("message") << "line 12 column 5 - Warning: x" << 11 << 4;
    QTest::newRow("line 40000") << "line 40000 column 1 - Error: x" << 39999 << 0;
    QTest::newRow("totals row") << "Warnings: 3" << 0 << 0;
    QTest::newRow("checking row") << "Checking document..." << 0 << 0;
    QTest::newRow("empty row") << "" << 0 << 0;
    QTest::newRow("column must match case") << "line 2 Column 5 - x" << 1 << 0;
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

QTEST_APPLESS_MAIN(TestTidyReport)
#include "tst_tidyreport.moc"
