/*
 * Checks what KeywordTables::Load puts into a HighlightEngine for the language numbers 0 to 4, and
 * what LookupWord then answers from it. Qt Test runs a slot once for each row of its _data slot,
 * and QFETCH finds the columns by name, so names and types must agree in both. Each run builds its
 * own engine, so nothing carries over between rows or slots. The word counts are exact: a word
 * added to or taken from a table needs its number changed here too.
 */
#include "document/highlightengine.h"
#include "document/keywordtables.h"
#include "support/testenv.h"

#include <QApplication>
#include <QTest>

class TestKeywords : public QObject
{
    Q_OBJECT
private slots:
    void tables_data();
    void tables();
    void lookups_data();
    void lookups();
    void unknownLanguageKeepsTables();
    void kindFourAddsARegion();
};

void TestKeywords::tables_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("words");
    QTest::addColumn<QStringList>("tags");  // start|end pairs
    QTest::addColumn<int>("compareCase");
    QTest::addColumn<bool>("correctCase");
    QTest::newRow("none") << 0 << 0 << QStringList() << 0 << false;
    QTest::newRow("visual basic") << 1 << 142 << QStringList({"\"|\"", "'|\r\n"}) << 1 << true;
    QTest::newRow("java") << 2 << 91 << QStringList({"\"|\"", "//|\r\n", "/*|*/", "/**|*/"}) << 0
                          << false;
    QTest::newRow("html") << 3 << 0 << QStringList({"<|>", "&|;"}) << 0 << false;
    QTest::newRow("tidy") << 4 << 79 << QStringList({"//|\r\n", ":|\r\n"}) << 0 << false;
}

void TestKeywords::tables()
{
    QFETCH(int, language);
    QFETCH(int, words);
    QFETCH(QStringList, tags);
    QFETCH(int, compareCase);
    QFETCH(bool, correctCase);
    HighlightEngine e;
    // Language 0 must load as well: a table without words or tags still counts as known, unlike
    // the numbers 7 and -1 further down.
    QVERIFY(KeywordTables::Load(e, language));
    QCOMPARE(e.WordTable().size(), words);
    QStringList got;
    for (const CommentTag &t : e.CommentTags())
        got << t.start + "|" + t.end;
    QCOMPARE(got, tags);
    QCOMPARE(e.CompareCase(), compareCase);
    QCOMPARE(e.GiveCorrectCase(), correctCase);
}

void TestKeywords::lookups_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("spelling");
    QTest::newRow("vb keyword any case") << 1 << "dIM" << 1 << "Dim";
    QTest::newRow("vb function") << 1 << "msgbox" << 3 << "MsgBox";
    QTest::newRow("vb operator") << 1 << "XOR" << 2 << "Xor";
    QTest::newRow("vb unknown") << 1 << "Foo" << 0 << "";
    QTest::newRow("java exact") << 2 << "class" << 1 << "class";
    // Java compares letter case, so "Class" misses the entry "class" and gives kind 0, while
    // Visual Basic finds "Dim" from "dIM".
    QTest::newRow("java other case") << 2 << "Class" << 0 << "";
    QTest::newRow("java new is a keyword") << 2 << "new" << 1 << "new";
    QTest::newRow("java volatile") << 2 << "volatile" << 1 << "volatile";
    QTest::newRow("java operator") << 2 << ">>>=" << 2 << ">>>=";
    QTest::newRow("tidy part") << 4 << "indent" << 1 << "indent";
}

void TestKeywords::lookups()
{
    QFETCH(int, language);
    QFETCH(QString, word);
    QFETCH(int, kind);
    QFETCH(QString, spelling);
    HighlightEngine e;
    KeywordTables::Load(e, language);
    QString got;
    QCOMPARE(e.LookupWord(word, &got), kind);
    QCOMPARE(got, spelling);
}

void TestKeywords::unknownLanguageKeepsTables()
{
    HighlightEngine e;
    KeywordTables::Load(e, 2);
    QVERIFY(!KeywordTables::Load(e, 7));
    QVERIFY(!KeywordTables::Load(e, -1));
    // 91 is the size of the Java table loaded first, so a refused number must leave the engine as
    // it was, not emptied.
    QCOMPARE(e.WordTable().size(), 91);
}

void TestKeywords::kindFourAddsARegion()
{
    HighlightEngine e;
    // A word of kind 4 goes to the comment tags instead of the word table, and the word itself
    // becomes the text that ends the region.
    e.AddWord("$", 4);
    QCOMPARE(e.WordTable().size(), 0);
    QCOMPARE(e.CommentTags().size(), 1);
    QCOMPARE(e.CommentTags().first().end, QStringLiteral("$"));
}

TARNEL_TEST_MAIN(TestKeywords)
#include "tst_keywords.moc"
