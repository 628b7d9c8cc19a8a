// The document's saver on its own: the bytes a page takes, the question when its encoding cannot hold a character, and what a failed write tells.
#include "document/documentsaver.h"
#include "platform/prompts.h"
#include "support/filesizelimit.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <cstdio>

#include <unistd.h>

class TestDocumentSaver : public QObject
{
    Q_OBJECT
private slots:
    void write_data();
    void write();
    void failedWriteKeepsTheOldFile_data();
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

// A write that fails part way (the disk fills up: a file size limit here),
// whether the text comes whole or in pieces, and whether the page is replaced
// or written over in place (a page of two names): the person is told the
// cause and the old page stays byte for byte. Written over, should its old
// contents not go back, the person is told where their copy is.
void TestDocumentSaver::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("inPieces");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<bool>("inPlace");
    QTest::addColumn<bool>("putBackFails");
    const int ansi = int(TextEncoding::Windows1252), utf8 = int(TextEncoding::Utf8);
    QTest::newRow("whole text, Windows-1252") << false << ansi << false << false;
    QTest::newRow("whole text, UTF-8") << false << utf8 << false << false;
    QTest::newRow("in pieces, UTF-8") << true << utf8 << false << false;
    QTest::newRow("whole text, Windows-1252, in place") << false << ansi << true << false;
    QTest::newRow("in pieces, UTF-8, in place") << true << utf8 << true << false;
    QTest::newRow("in pieces, in place, not put back") << true << utf8 << true << true;
}

void TestDocumentSaver::failedWriteKeepsTheOldFile()
{
    QFETCH(bool, inPieces);
    QFETCH(int, encoding);
    QFETCH(bool, inPlace);
    QFETCH(bool, putBackFails);
    TestEnv env;
    // Old contents larger than the limit, when they are not to go back.
    const QByteArray old = putBackFails ? QByteArray("<p>the old page</p>\r\n").repeated(100)
                                        : QByteArray("<p>the old page, caf\xE9</p>\r\n<p>its second line</p>\r\n");
    const QString path = env.writeFile("page.html", old);
    QStringList names{"page.html"};
    if (inPlace) {
        QCOMPARE(link(QFile::encodeName(path).constData(), QFile::encodeName(env.scratch() + "/other.html").constData()), 0);
        names.prepend("other.html");
    }
    const QString text = QString("<p>a new page</p>\n").repeated(200);
    const TextFormat format{TextEncoding(encoding), false, LineBreak::CrLf, QByteArray()};
    // The limit comes with the first piece when the old contents must first be copied whole.
    QVERIFY(RunWithFileSizeLimit(putBackFails ? RLIM_INFINITY : 1000, [&] {
        ScriptedPrompts prompts;
        prompts.expectMessage(MsgResult::Ok);
        DocumentSaver::Written w;
        if (inPieces) {
            w = DocumentSaver().Write(path, [&](const DocumentSaver::Sink &sink) {
                if (putBackFails)
                    LimitFileSizes(100);
                for (qsizetype at = 0; at < text.size(); at += 100) {
                    if (!sink(QStringView(text).sliced(at, qMin<qsizetype>(100, text.size() - at))))
                        return false;
                }
                return true;
            }, format);
        } else {
            w = DocumentSaver().Write(path, text, format);
        }
        if (w.saved || !prompts.allAnswered() || prompts.messages().size() != 1)
            return false;
        // The cause in the system's own words.
        const QString told = prompts.messages().constFirst();
        if (!putBackFails)
            return told == "Can't save '" + path + "'\n\nFile too large";
        static const QRegularExpression lost(QStringLiteral(
            "^Can't save '.*/page\\.html'\n\nFile too large\n\nIts old contents could not be put back \\(File too "
            "large\\): they are kept in '.*/Temp/Backup/[a-z0-9]+-page\\.html'\\.$"));
        if (lost.match(told).hasMatch())
            return true;
        std::fprintf(stderr, "%s\n", qPrintable(told));
        return false;
    }));
    QCOMPARE(QDir(env.scratch()).entryList(QDir::Files | QDir::Hidden), names);
    const QDir backups(env.programFolder() + "/Temp/Backup");
    const QStringList copies = backups.entryList(QDir::Files | QDir::Hidden);
    if (!putBackFails) {
        QCOMPARE(TestEnv::readFile(path), old);
        QCOMPARE(copies, QStringList());
    } else {
        // The copy, and the record of the write that did not finish.
        QCOMPARE(copies.size(), 2);
        const QStringList records = copies.filter(".record");
        QCOMPARE(records.size(), 1);
        QCOMPARE(TestEnv::readFile(backups.filePath(copies[copies.indexOf(records[0]) == 0 ? 1 : 0])), old);
    }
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
