/*
 * Checks how the editor's text becomes a keyword for the help book, first from a selection alone
 * and then from a whole text with a caret and selection length. Both tests are tables of plain
 * strings and need no window. A tag yields its name in small letters, while other selected text
 * loses its outer characters.
 */
#include "app/helpkeyword.h"
#include "support/testenv.h"

#include <QApplication>
#include <QTest>

class TestHelpKeyword : public QObject
{
    Q_OBJECT
private slots:
    void fromSelection_data();
    void fromSelection();
    void atCaret_data();
    void atCaret();
};

void TestHelpKeyword::fromSelection_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("keyword");
    QTest::newRow("start tag with attributes") << "<IMG SRC=\"logo.gif\">" << "img";
    QTest::newRow("end tag, mixed case") << "</BoDy>" << "body";
    QTest::newRow("end tag, backslash") << "<\\p>" << "p";
    QTest::newRow("document type") << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">" << "doctype";
    QTest::newRow("comment") << "<!-- note -->" << "!--";
    QTest::newRow("tag broken over lines") << "<table\r\nborder=1>" << "table";
    // The first and last characters are dropped as if they were angle brackets, and what remains
    // ends at the first blank: "Some Words" becomes "ome Word" and then "ome".
    QTest::newRow("word") << "Hello" << "ell";
    QTest::newRow("words") << "Some Words" << "ome";
    QTest::newRow("nothing selected") << "" << "";
    // One or two characters leave nothing between the ends, so the keyword is empty.
    QTest::newRow("one character") << "x" << "";
    QTest::newRow("empty tag") << "<>" << "";
}

void TestHelpKeyword::fromSelection()
{
    QFETCH(QString, selection);
    QFETCH(QString, keyword);
    QCOMPARE(HelpKeywordFromSelection(selection), keyword);
}

void TestHelpKeyword::atCaret_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("keyword");
    const QString page = "<HTML>\r\n<Body>\r\n<IMG SRC=\"a.gif\" ALT=\"x\"> there\r\n</bOdY>\r\n</HTML>";
    QTest::newRow("image tag, caret inside") << page << int(page.indexOf("SRC")) << 0 << "img";
    // Offset 3 lies between "b" and "O", inside the name, so the tag has to be found to both sides
    // of the caret.
    QTest::newRow("body end tag") << page << int(page.indexOf("</bOdY>") + 3) << 0 << "body";
    QTest::newRow("word outside a tag") << page << int(page.indexOf("there")) << 5 << "her";
    QTest::newRow("caret outside, nothing selected") << page << int(page.indexOf("there") + 2) << 0 << "";
    QTest::newRow("one character outside") << page << int(page.indexOf("there")) << 1 << "";
}

void TestHelpKeyword::atCaret()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, keyword);
    QCOMPARE(HelpKeywordAtCaret(text, selStart, selLength), keyword);
}

TARNEL_TEST_MAIN(TestHelpKeyword)
#include "tst_helpkeyword.moc"
