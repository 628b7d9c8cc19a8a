// The stop-word table and its one application over a working text.
#include "dialogs/page/stopwords.h"

#include <QTest>

// Checks a find-and-replace table of 363 rows and the single pass that RemoveStopWords makes with
// it over a text. The rows run in table order, each on the result of the rows before it, so
// several expected texts depend on which row comes first. One test compares whole results, the
// other pins single rows by number.
class TestStopWords : public QObject
{
    Q_OBJECT
private slots:
    void oneApplication_data();
    void oneApplication();
    void tableRows_data();
    void tableRows();
};

void TestStopWords::oneApplication_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The two matches would share the middle blank: only the first is taken.
    QTest::newRow("the the") << " the the " << " the ";
    // " a " stands twice in the table, so both go in one application.
    QTest::newRow("a a") << " a a " << " ";
    QTest::newRow("word at the start") << "the house" << "the house";
    QTest::newRow("before a comma") << " the, house " << " the, house ";
    QTest::newRow("enjoy this") << " enjoy this " << " ";
    // Row 3 keeps the second "the"; the "also" row runs later and leaves it whole.
    QTest::newRow("also the") << " also the the " << " the ";
    QTest::newRow("any case") << " THE The tHe " << " The ";
    // Replacing " donate " puts a blank back, so a later match on " donates " still finds its
    // leading blank.
    QTest::newRow("donate donates") << " Donate donates " << " donation donation ";
    QTest::newRow("search engines") << " Search engines " << " search-engine ";
    // The apostrophe goes in row 360, after the row for "doesnt" has run, so the word stays until
    // another application, as in the next case.
    QTest::newRow("don't doesn't") << " don't doesn't " << " doesnt ";
    QTest::newRow("doesnt next time") << " doesnt " << " ";
    // Row 362 takes pairs from left to right without looking again: four blanks are two pairs and
    // become two blanks.
    QTest::newRow("four blanks") << "x    y" << "x  y";
    QTest::newRow("accented letters fold") << " À " << " ";
    QTest::newRow("nbsp and marks") << "ab&NBSP;cd!ef[gh]" << "ab cd ef gh ";
}

void TestStopWords::oneApplication()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The text is changed in place.
    RemoveStopWords(text);
    QCOMPARE(text, expected);
}

void TestStopWords::tableRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::newRow("1") << 1 << "&nbsp;" << " ";
    // Row 1 has to come first: on "ab&nbsp;cd" this row alone would leave "ab ;cd".
    QTest::newRow("2") << 2 << "&nbsp" << " ";
    QTest::newRow("3") << 3 << " the " << " ";
    QTest::newRow("33 spelt so") << 33 << " evereyear " << " ";
    QTest::newRow("49") << 49 << " below " << " ";
    QTest::newRow("50 repeated") << 50 << " below " << " ";
    QTest::newRow("54") << 54 << "!" << " ";
    QTest::newRow("141") << 141 << " donate " << " donation ";
    QTest::newRow("153") << 153 << " while " << "  ";
    QTest::newRow("170") << 170 << QString::fromUtf8(" § ") << " paragraph ";
    QTest::newRow("171") << 171 << " | " << "  ";
    QTest::newRow("178") << 178 << " also " << "  ";
    QTest::newRow("185") << 185 << " search engine " << " search-engine ";
    QTest::newRow("201") << 201 << " users " << " user ";
    QTest::newRow("340 spelt so") << 340 << " usefull " << " ";
    QTest::newRow("360") << 360 << "'" << "";
    QTest::newRow("362") << 362 << "  " << " ";
    QTest::newRow("363") << 363 << " should " << " ";
}

void TestStopWords::tableRows()
{
    QFETCH(int, row);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QCOMPARE(StopWordRowCount(), 363);
    // Rows are numbered from 1, the array from 0. The count is checked first so that the index
    // stays inside it.
    const StopWordRow &r = StopWordRows()[row - 1];
    QCOMPARE(QString::fromUtf16(r.find), find);
    QCOMPARE(QString::fromUtf16(r.replacement), replacement);
}

QTEST_GUILESS_MAIN(TestStopWords)
#include "tst_stopwords.moc"
