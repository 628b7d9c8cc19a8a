// A page's text down to its candidate keywords, and where the keywords tag goes.
#include "dialogs/page/keywordanalysis.h"
#include "support/needs.h"
#include "support/pythonreadstag.h"

#include <QTest>

// Checks the two halves of the keywords feature as plain functions on strings. KeywordCandidates
// turns a page into a sorted list of lower-case words, and FindKeywordsTagPlace says where the tag
// built by BuildKeywordsTag belongs. The rows give exact words and offsets, so a change in tag
// skipping, word splitting or place finding shows up as a concrete difference. The wizard tests
// cover the same functions' results as they appear in a document.
class TestKeywordAnalysis : public QObject
{
    Q_OBJECT
private slots:
    void typedQuoteReadsBack_data();
    void typedQuoteReadsBack();
    void candidates_data();
    void candidates();
    void stopsWhenAsked();
    void place_data();
    void place();
    void tag();
};

void TestKeywordAnalysis::candidates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    // The text between the script tags is dropped along with the tags, in whatever case these are
    // written. The bare less-than sign in the code does not upset this.
    QTest::newRow("script in capitals") << "<SCRIPT>if (a < b) go();</Script>Hello world" << QStringList{"hello", "world"};
    QTest::newRow("greater-than before a tag") << "<p>x > y <b>z</b></p>" << QStringList{};
    QTest::newRow("style rule") << "<style>p { color: red }</style>Garden" << QStringList{"garden"};
    // This entity is turned into its letter before the words are split, so the word stays in one
    // piece.
    QTest::newRow("aring") << "<p>bl&aring;</p>" << QStringList{QString::fromUtf8("blå")};
    // Here the entity loses its signs and its name is left as a word. A numeric reference leaves
    // only digits, which give no word.
    QTest::newRow("other entities stay words") << "<p>Tom &amp; Jerry</p>" << QStringList{"amp", "jerry", "tom"};
    QTest::newRow("numeric reference") << "<p>&#169;</p>" << QStringList{};
    // Repeated words appear once. In this row and the next two, a word that equals another one
    // plus d or ed is dropped: paged beside page, walked beside walk, and card beside car. Endings
    // in s and ing stay.
    QTest::newRow("page forms") << "<p>pages page paged page</p>" << QStringList{"page", "pages"};
    QTest::newRow("car card") << "<p>card car</p>" << QStringList{"car"};
    QTest::newRow("walk forms") << "<p>walking walked walk</p>" << QStringList{"walk", "walking"};
    // Both forms are replaced by one candidate, which does not occur in the text itself.
    QTest::newRow("donate forms") << "<p>Donate donates</p>" << QStringList{"donation"};
    QTest::newRow("one character first") << QString::fromUtf8("<p>^ zebra ÿ</p>") << QStringList{"^", "zebra"};
    // Carriage return and line feed separate words together or alone. The result is sorted, not in
    // the order of the page.
    QTest::newRow("line breaks") << "<p>Oslo\r\nBergen\rTromso\nMolde</p>" << QStringList{"bergen", "molde", "oslo", "tromso"};
    QTest::newRow("no words") << "<p>12, 34! (--)</p>" << QStringList{};
    QTest::newRow("empty") << "" << QStringList{};
    // A tag that never closes does not swallow what follows it, so "sea" is still found.
    QTest::newRow("unclosed tag") << "<p>river <b sea" << QStringList{"river", "sea"};
}

void TestKeywordAnalysis::candidates()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(KeywordCandidates(text), expected);
}

void TestKeywordAnalysis::stopsWhenAsked()
{
    int calls = 0;
    // The callback answers true on its first call and false on its second. The count of 2 shows
    // that it is not asked again after saying no, and the empty list shows that a stopped analysis
    // returns no partial result.
    const QStringList words = KeywordCandidates("<p>river sea</p>", [&calls] { return ++calls < 2; });
    QVERIFY(words.isEmpty());
    QCOMPARE(calls, 2);
}

void TestKeywordAnalysis::place_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    // The tag starts behind the 6 characters of the head tag and is 32 long including both
    // brackets. The attribute value is found without quotes and in capitals.
    QTest::newRow("keywords in capitals")
        << "<HEAD><META NAME=KEYWORDS CONTENT=\"a\"></HEAD>" << int(KeywordsTagPlace::ReplaceTag) << 6 << 32;
    QTest::newRow("description mentioning keywords kept")
        << "<head><meta name=\"description\" content=\"keywords\"></head>" << int(KeywordsTagPlace::AfterHead) << 6 << 0;
    // The search goes on past a meta tag of another kind. The first tag takes up 20 characters, so
    // the second starts at 20, and its length is 33.
    QTest::newRow("second meta tag")
        << "<meta charset=utf-8><meta name='keywords' content=''>" << int(KeywordsTagPlace::ReplaceTag) << 20 << 33;
    // The place is the end of the head tag with its attributes: 6 for html, 2 for the line break
    // and 14 for the head tag make 22. The length is 0 because nothing is replaced.
    QTest::newRow("head with attributes") << "<html>\r\n<head lang=en>\r\n" << int(KeywordsTagPlace::AfterHead) << 22 << 0;
    QTest::newRow("neither") << "<p>text</p>" << int(KeywordsTagPlace::AtCaret) << 0 << 0;
    // Without a closing bracket the meta tag has no end to replace up to, so the place behind the
    // head is used instead.
    QTest::newRow("unclosed meta") << "<head><meta name=keywords" << int(KeywordsTagPlace::AfterHead) << 6 << 0;
}

void TestKeywordAnalysis::place()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, start);
    QFETCH(int, length);
    const KeywordsTagPlace p = FindKeywordsTagPlace(text);
    QCOMPARE(int(p.kind), kind);
    // For AtCaret the place comes from the document's caret, so the start and length are not
    // compared; the zeros in that row just fill the columns.
    if (p.kind != KeywordsTagPlace::AtCaret) {
        QCOMPARE(int(p.start), start);
        QCOMPARE(int(p.length), length);
    }
}

void TestKeywordAnalysis::tag()
{
    // The words are joined by a comma with no blank.
    QCOMPARE(BuildKeywordsTag({"editor", "html"}), QString("<meta name=\"keywords\" content=\"editor,html\">"));
    QCOMPARE(BuildKeywordsTag({}), QString("<meta name=\"keywords\" content=\"\">"));
}


void TestKeywordAnalysis::typedQuoteReadsBack_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("read");
    // The quote is inside the first word, so this also shows that the comma and the second word
    // behind it are still read as part of the same value.
    QTest::newRow("keywords") << BuildKeywordsTag({"a\"b", "c"}) << QStringList{"meta", "name=keywords", "content=a\"b,c"};
}

void TestKeywordAnalysis::typedQuoteReadsBack()
{
    // Python's html.parser, a reader that owes nothing to this program, must
    // read the typed value back whole from the tag the builder wrote.
    SKIP_WITHOUT_PACKAGE(Needs::program("python3"), "python3");
    QFETCH(QString, written);
    QFETCH(QStringList, read);
    QCOMPARE(PythonReadsTag(written), read);
}

// The functions need no window, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestKeywordAnalysis)
#include "tst_keywordanalysis.moc"
