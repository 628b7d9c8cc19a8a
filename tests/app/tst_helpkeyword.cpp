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
    void tagAroundCaret_data();
    void tagAroundCaret();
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
    QTest::newRow("word") << "Hello" << "ell";
    QTest::newRow("words") << "Some Words" << "ome";
    QTest::newRow("nothing selected") << "" << "";
    QTest::newRow("one character") << "x" << "";
    QTest::newRow("empty tag") << "<>" << "";
}

void TestHelpKeyword::fromSelection()
{
    QFETCH(QString, selection);
    QFETCH(QString, keyword);
    QCOMPARE(HelpKeywordFromSelection(selection), keyword);
}

void TestHelpKeyword::tagAroundCaret_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("tag");
    const QString page = "<p>Hi <b>there</b></p>";
    QTest::newRow("right after <") << page << 1 << true << "<p>";
    QTest::newRow("inside the name") << page << 7 << true << "<b>";
    QTest::newRow("before >") << page << 8 << true << "<b>";
    QTest::newRow("right after >") << page << 3 << false << "";
    QTest::newRow("in text") << page << 5 << false << "";
    QTest::newRow("start of text") << page << 0 << false << "";
    QTest::newRow("end tag") << page << 16 << true << "</b>";
    QTest::newRow("no closing >") << "<p class=x" << 4 << false << "";
    const QString longAttr = "<a title=\"" + QString(195, 'x') + "\">";
    QTest::newRow("< 200 back") << longAttr << 200 << true << longAttr;
    QTest::newRow("< 202 back") << longAttr << 202 << false << "";
    const QString farEnd = "<a title=\"" + QString(300, 'x') + "\">";
    QTest::newRow("> too far on") << farEnd << 5 << false << "";
}

void TestHelpKeyword::tagAroundCaret()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(bool, found);
    QFETCH(QString, tag);
    qsizetype start = -1, length = -1;
    QCOMPARE(TagAroundCaret(text, caret, start, length), found);
    if (found)
        QCOMPARE(text.mid(start, length), tag);
}

void TestHelpKeyword::atCaret_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("keyword");
    const QString page = "<HTML>\r\n<Body>\r\n<IMG SRC=\"a.gif\" ALT=\"x\"> there\r\n</bOdY>\r\n</HTML>";
    QTest::newRow("image tag, caret inside") << page << int(page.indexOf("SRC")) << 0 << "img";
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
