/*
 * Checks that CRtfEx::DelLine removes one line from a text box and leaves the caret where that
 * line began. Texts and caret positions are given with CR LF line ends and converted around the
 * QPlainTextEdit.
 */
#include "document/crlfpositions.h"
#include "document/crtfex.h"
#include "support/testenv.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

class TestCRtfEx : public QObject
{
    Q_OBJECT
private slots:
    void delLine_data();
    void delLine();
};

void TestCRtfEx::delLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");
    // Lines count from 0 and a CR LF counts as two positions, so the caret after "a\r\n" is at 3.
    QTest::newRow("last line keeps the break before it") << "a\r\nb" << 1 << "a\r\n" << 3;
    QTest::newRow("middle line goes with its break") << "a\r\nbb\r\nc" << 1 << "a\r\nc" << 3;
    QTest::newRow("first line") << "a\r\nb" << 0 << "b" << 0;
    QTest::newRow("only line") << "abc" << 0 << "" << 0;
    // A line number past the end changes nothing.
    QTest::newRow("no such line") << "a\r\nb" << 2 << "a\r\nb" << 0;
}

void TestCRtfEx::delLine()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    QPlainTextEdit box;
    box.setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    CRtfEx ex;
    ex.setTextbox(&box);
    ex.DelLine(line);
    QCOMPARE(CrLfPositions::toCrLf(box.document()->toRawText()), expected);
    QCOMPARE(CrLfPositions::fromDocument(box.document(), box.textCursor().position()), caret);
}

TARNEL_TEST_MAIN(TestCRtfEx)
#include "tst_crtfex.moc"
