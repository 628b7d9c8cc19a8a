// The compress passes on small texts: which options shorten what, and the percentage shown.
#include "tools/compresspasses.h"

#include <QTest>

Q_DECLARE_METATYPE(CompressOptions)

class TestCompressPasses : public QObject
{
    Q_OBJECT
private slots:
    void run_data();
    void run();
    void percent_data();
    void percent();
};

namespace {

CompressOptions only(bool lineBreaks, bool spaces, bool simplify, bool unnecessary, bool unused)
{
    CompressOptions o;
    o.removeLineBreaks = lineBreaks;
    o.removeExtraSpaces = spaces;
    o.simplifyTags = simplify;
    o.removeUnnecessaryTags = unnecessary;
    o.removeUnusedTags = unused;
    return o;
}

} // namespace

void TestCompressPasses::run_data()
{
    QTest::addColumn<CompressOptions>("options");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const CompressOptions none = only(false, false, false, false, false);
    const CompressOptions spaces = only(false, true, false, false, false);
    const CompressOptions all;
    QTest::newRow("all off: tabs only") << none << "<P>\ta  b\r\n<em>x</em></img>"
                                        << "<P> a  b\r\n<em>x</em></img>";
    QTest::newRow("16 blanks become one") << spaces << "a" + QString(16, ' ') + "b" << "a b";
    QTest::newRow("17 blanks become two") << spaces << "a" + QString(17, ' ') + "b" << "a  b";
    QTest::newRow("blank paragraph, spaces only") << spaces << "<p> </p>" << "<p></p>";
    QTest::newRow("blank paragraph, spaces and unused tags") << only(false, true, false, false, true)
                                                             << "x<p> </p>y" << "xy";
    QTest::newRow("STRONG in capitals") << only(false, false, true, false, false) << "<STRONG>x</STRONG>"
                                        << "<b>x</b>";
    QTest::newRow("empty i inside b stays an empty b") << all << "<b><i></i></b>" << "<b></b>";
    QTest::newRow("two lines joined by one blank") << only(true, false, false, false, false) << "one\r\ntwo"
                                                   << "one two";
    QTest::newRow("embed keeps its name") << only(false, false, true, false, false)
                                          << "<EM>a</EM><embed src=\"x\"><em\r\nclass=y>"
                                          << "<i>a</i><embed src=\"x\"><i\r\nclass=y>";
    QTest::newRow("end tags of empty elements") << only(false, false, false, true, false)
                                                << "<img src=a></img><br></br>" << "<img src=a><br>";
    QTest::newRow("empty text") << all << QString() << QString();
}

void TestCompressPasses::run()
{
    QFETCH(CompressOptions, options);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    CompressRun run(text, options);
    run.runAll();
    QVERIFY(run.finished());
    QCOMPARE(run.text(), expected);
}

void TestCompressPasses::percent_data()
{
    QTest::addColumn<qsizetype>("now");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<int>("expected");
    QTest::newRow("nothing shortened") << qsizetype(40) << qsizetype(40) << 100;
    QTest::newRow("12.5 shows 12") << qsizetype(1) << qsizetype(8) << 12;
    QTest::newRow("37.5 shows 38") << qsizetype(3) << qsizetype(8) << 38;
    QTest::newRow("empty start") << qsizetype(0) << qsizetype(0) << -1;
}

void TestCompressPasses::percent()
{
    QFETCH(qsizetype, now);
    QFETCH(qsizetype, start);
    QFETCH(int, expected);
    QCOMPARE(CompressPercent(now, start), expected);
}

QTEST_GUILESS_MAIN(TestCompressPasses)
#include "tst_compresspasses.moc"
