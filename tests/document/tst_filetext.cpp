// The text a save writes: each line break as its line has it in the file, lines made since with the
// file's own, the soft breaks of long lines never; the same as copying the whole text gives.
#include "app/startup.h"
#include "document/codehighlight.h"
#include "document/documentglobals.h"
#include "document/softbreaks.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QTest>

class TestFileText : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        Prompts::install(&m_prompts);
        SaveSetting("Settings", "Bigfile", "False");
    }
    void cleanup() { Prompts::install(nullptr); }
    void editedLinesKeepTheirBreaks_data();
    void editedLinesKeepTheirBreaks();

private:
    TestEnv m_env{true};
    ScriptedPrompts m_prompts;
};

void TestFileText::editedLinesKeepTheirBreaks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("rows");
    // After a break put in after "a" (the line before it keeps its own break,
    // the new one is the file's most common) and "X" at the end.
    QTest::addColumn<QByteArray>("saved");
    const QByteArray longLine = QByteArray("<b>long</b> ").repeated(20);
    QTest::newRow("LF file") << QByteArray("a\nb\n") << false << QByteArray("a\n\nb\nX");
    QTest::newRow("CR LF file") << QByteArray("a\r\nb") << false << QByteArray("a\r\n\r\nbX");
    QTest::newRow("CR file") << QByteArray("a\rb\r") << false << QByteArray("a\r\rb\rX");
    QTest::newRow("mixed: the file's common break for new lines")
        << QByteArray("a\r\nb\nc\nd\r") << false << QByteArray("a\r\n\nb\nc\nd\rX");
    QTest::newRow("long lines in rows")
        << QByteArray("a\n" + longLine + "\r\n" + longLine) << true
        << QByteArray("a\n\r\n" + longLine + "\r\n" + longLine + "X");
    QTest::newRow("empty") << QByteArray() << false << QByteArray();
}

void TestFileText::editedLinesKeepTheirBreaks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, rows);
    QFETCH(QByteArray, saved);
    const int limit = LargeFileLimit;
    if (rows) {
        SoftBreaks::setLengths(60, 16);
        LargeFileLimit = 30;
    }
    const QString path = m_env.writeFile("page.html", bytes);
    {
        CodeHighlight ed;
        ed.resize(600, 300);
        ed.setMargin(250000);
        ed.setLanguage(3);
        QVERIFY(ed.LoadFile(path));
        ed.FinishLoading();
        QCOMPARE(ed.FileText(), QString::fromUtf8(bytes));
        if (!bytes.isEmpty()) {
            ed.setSelStart(1);
            ed.setSelText(QStringLiteral("\r\n"));
            ed.setSelStart(ed.TextLength());
            ed.setSelText(QStringLiteral("X"));
            ed.ArrangeRows();
        }
        QCOMPARE(ed.FileText(), QString::fromUtf8(saved));
        // Copying the whole text gives what a save writes.
        ed.setSelStart(0);
        ed.setSelLength(ed.TextLength());
        QCOMPARE(ed.ClipboardText(), ed.FileText());
        const QString out = m_env.scratch() + "/out.html";
        QVERIFY(ed.SaveFile(out));
        QCOMPARE(TestEnv::readFile(out), saved);
    }
    SoftBreaks::setLengths(0, 0);
    LargeFileLimit = limit;
}

TARNEL_TEST_MAIN(TestFileText)
#include "tst_filetext.moc"
