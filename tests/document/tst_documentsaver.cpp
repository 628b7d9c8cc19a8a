// The document's saver on its own: the bytes a page takes, the question when its encoding cannot hold a character, and what a failed write tells.
#include "document/documentsaver.h"
#include "platform/prompts.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QFile>
#include <QTest>

class TestDocumentSaver : public QObject
{
    Q_OBJECT
private slots:
    void write_data();
    void write();
    void failedWriteKeepsTheOldFile();
    void changedOnDiskAsks_data();
    void changedOnDiskAsks();
};

namespace {

const TextFormat Ansi{TextEncoding::Windows1252, false, LineBreak::CrLf, QByteArray()};

} // namespace

void TestDocumentSaver::write_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("answer");  // -1: nothing asked
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<bool>("notice");

    const int none = -1;
    QTest::newRow("held by Windows-1252")
        << "page.html" << QString("<p>caf\u00E9 \u20AC</p>") << none << true
        << QByteArray("<p>caf\xE9 \x80</p>") << int(TextEncoding::Windows1252) << false;
    QTest::newRow("markup: character reference and notice")
        << "page.html" << QString("<p>\u0101</p>") << none << true << QByteArray("<p>&#257;</p>")
        << int(TextEncoding::Windows1252) << true;
    QTest::newRow("plain text: Yes saves as UTF-8")
        << "notes.txt" << QString("\u0101 \u00E9") << int(MsgResult::Yes) << true
        << QByteArray("\xC4\x81 \xC3\xA9") << int(TextEncoding::Utf8) << false;
    QTest::newRow("plain text: No writes nothing")
        << "notes.txt" << QString("\u0101") << int(MsgResult::No) << false << QByteArray("old")
        << int(TextEncoding::Windows1252) << false;
}

void TestDocumentSaver::write()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, answer);
    QFETCH(bool, saved);
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QFETCH(bool, notice);
    TestEnv env;
    ScriptedPrompts prompts;
    if (answer >= 0)
        prompts.expectMessage(MsgResult(answer), "Save it as UTF-8 instead?");
    const QString path = env.writeFile(name, "old");

    const DocumentSaver::Written w = DocumentSaver().Write(path, text, Ansi);
    QCOMPARE(w.saved, saved);
    QVERIFY(prompts.allAnswered());
    QCOMPARE(TestEnv::readFile(path), bytes);
    QCOMPARE(int(w.format.encoding), encoding);
    QCOMPARE(w.format.lineBreak, LineBreak::CrLf);
    QCOMPARE(!w.notice.isEmpty(), notice);
    if (notice)
        QVERIFY(w.notice.contains("character references"));
}

void TestDocumentSaver::failedWriteKeepsTheOldFile()
{
    TestEnv env;
    ScriptedPrompts prompts;
    prompts.expectMessage(MsgResult::Ok, "Can't save '");
    const QString path = env.writeFile("page.html", "old") + "/in/a/file";
    const DocumentSaver::Written w = DocumentSaver().Write(path, "new", TextFormat());
    QVERIFY(!w.saved);
    QVERIFY(prompts.allAnswered());
    QVERIFY(!QFile::exists(path));
}

void TestDocumentSaver::changedOnDiskAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("may");
    QTest::newRow("Yes") << int(MsgResult::Yes) << true;
    QTest::newRow("No") << int(MsgResult::No) << false;
}

void TestDocumentSaver::changedOnDiskAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, may);
    ScriptedPrompts prompts;
    prompts.expectMessage(MsgResult(answer), "'/x/page.html' has been changed by another program");
    QCOMPARE(DocumentSaver::MayOverwriteChanged("/x/page.html"), may);
    QVERIFY(prompts.allAnswered());
    QCOMPARE(prompts.lastMessageDefault, MsgDefault::Second);
}

QTEST_MAIN(TestDocumentSaver)
#include "tst_documentsaver.moc"
