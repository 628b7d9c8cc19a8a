// The document's saver on its own: the bytes a page takes, the question when its encoding cannot hold a character, and what a failed write tells.
#include "document/documentsaver.h"
#include "platform/prompts.h"
#include "support/filesizelimit.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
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
    void utf8InsteadNamesUtf8_data();
    void utf8InsteadNamesUtf8();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void changedOnDiskAsks_data();
    void changedOnDiskAsks();
    void noOwnFileWritesNothing();
};

namespace {

const TextFormat Ansi{TextEncoding::Windows1252, false, LineBreak::CrLf, QByteArray(), QByteArray()};

// The own file of a document that read the file at path (or was given the
// name while nothing stood there).
DocumentSaver::OwnFile ownOf(const QString &path)
{
    const DiskStamp now = DiskStamp::of(path);
    return DocumentSaver::OwnFile{QFileInfo(path).absoluteFilePath(),
                                  now.size >= 0 ? std::optional<FileIdentity>(now.file) : std::nullopt};
}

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

    const DocumentSaver::Written w = DocumentSaver().Write(path, ownOf(path), text, Ansi);
    QCOMPARE(w.saved, saved);
    QVERIFY(prompts.allAnswered());
    QCOMPARE(TestEnv::readFile(path), bytes);
    QCOMPARE(int(w.format.encoding), encoding);
    QCOMPARE(w.format.lineBreak, LineBreak::CrLf);
    QCOMPARE(!w.notice.isEmpty(), notice);
    if (notice)
        QVERIFY(w.notice.contains("character references"));
}

// A page whose code page has no place for a character where a reference
// would not read back: Yes writes UTF-8 and makes the page's declaration say
// so, in the bytes and in the changes the editor is to make too.
void TestDocumentSaver::utf8InsteadNamesUtf8_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inPieces");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QByteArray>("bytes");  // "old": nothing written
    QTest::addColumn<QList<qsizetype>>("changes");  // line, column of each

    const QString page = QStringLiteral("<meta charset=\"ISO-8859-1\">\r\n<script>s='\u2192'</script><p>caf\u00E9</p>");
    const QByteArray utf8 = "<meta charset=\"UTF-8\">\r\n<script>s='\xE2\x86\x92'</script><p>caf\xC3\xA9</p>";
    const QString asked = "'%1' names ISO-8859-1 as its encoding, which has no place for some of its characters "
                          "(the first on line 2).\n\nSave it as UTF-8 instead? Its declaration will be changed to "
                          "UTF-8 to match.";
    QTest::newRow("yes") << page << false << int(MsgResult::Yes) << asked << utf8 << QList<qsizetype>{0, 15};
    QTest::newRow("yes, in pieces") << page << true << int(MsgResult::Yes) << asked << utf8
                                    << QList<qsizetype>{0, 15};
    QTest::newRow("no") << page << false << int(MsgResult::No) << asked << QByteArray("old") << QList<qsizetype>{};
    QTest::newRow("xml declaration and meta")
        << QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<html>\n<meta http-equiv=\"Content-"
                          "Type\" content=\"text/html; charset=iso-8859-1\">\n<script>s='\u2192'</script>")
        << true << int(MsgResult::Yes)
        << "'%1' names windows-1252 as its encoding, which has no place for some of its characters (the first "
           "on line 4).\n\nSave it as UTF-8 instead? Its declaration will be changed to UTF-8 to match."
        << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<html>\n<meta http-equiv=\"Content-Type\" "
                      "content=\"text/html; charset=utf-8\">\n<script>s='\xE2\x86\x92'</script>")
        << QList<qsizetype>{0, 30, 2, 60};
}

void TestDocumentSaver::utf8InsteadNamesUtf8()
{
    QFETCH(QString, text);
    QFETCH(bool, inPieces);
    QFETCH(int, answer);
    QFETCH(QString, asked);
    QFETCH(QByteArray, bytes);
    QFETCH(QList<qsizetype>, changes);
    TestEnv env;
    ScriptedPrompts prompts;
    const QString path = env.writeFile("page.html", "old");
    prompts.expectMessage(MsgResult(answer), asked.arg(path));

    // Read as a page naming a code page is.
    TextFormat format = Ansi;
    format.declared = TextFile::declaredIn(text, format);
    DocumentSaver::Written w;
    if (inPieces) {
        w = DocumentSaver().Write(path, ownOf(path), text, [&](const DocumentSaver::Sink &sink) {
            for (qsizetype at = 0; at < text.size(); at += 7)
                if (!sink(QStringView(text).sliced(at, qMin<qsizetype>(7, text.size() - at))))
                    return false;
            return true;
        }, format);
    } else {
        w = DocumentSaver().Write(path, ownOf(path), text, format);
    }
    QVERIFY(prompts.allAnswered());
    QCOMPARE(prompts.messages().size(), 1);
    QCOMPARE(prompts.messages().constFirst(), asked.arg(path));
    QCOMPARE(w.saved, answer == int(MsgResult::Yes));
    QCOMPARE(TestEnv::readFile(path), bytes);
    QCOMPARE(w.changes.size(), changes.size() / 2);
    QString changed = text;
    TextFile::applyChanges(changed, w.changes);
    for (qsizetype i = 0; i < w.changes.size(); ++i) {
        QCOMPARE(w.changes[i].line, changes[2 * i]);
        QCOMPARE(w.changes[i].column, changes[2 * i + 1]);
    }
    if (!w.saved)
        return;
    // The text the editor is to show is the text written.
    QCOMPARE(changed.toUtf8(), bytes);
    QCOMPARE(w.format.encoding, TextEncoding::Utf8);
    QCOMPARE(w.format.declared, QByteArray(w.changes.first().text.toLatin1().toLower()));
    // An independent reader finds the page naming the encoding it is in.
    QProcess py;
    py.start("python3", {"-c",
                         "import sys, re; b = open(sys.argv[1], 'rb').read(); t = b.decode('utf-8'); "
                         "print(','.join(re.findall(r'(?:charset|encoding)=\\W?([\\w-]+)', t[:1024])))",
                         path});
    QVERIFY(py.waitForFinished(20000));
    QCOMPARE(py.exitCode(), 0);
    const QStringList named = QString::fromUtf8(py.readAllStandardOutput()).trimmed().split(',');
    QVERIFY(!named.isEmpty());
    for (const QString &n : named)
        QCOMPARE(n.toLower(), QString("utf-8"));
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
    const TextFormat format{TextEncoding(encoding), false, LineBreak::CrLf, QByteArray(), QByteArray()};
    // The limit comes with the first piece when the old contents must first be copied whole.
    QVERIFY(RunWithFileSizeLimit(putBackFails ? RLIM_INFINITY : 1000, [&] {
        ScriptedPrompts prompts;
        prompts.expectMessage(MsgResult::Ok);
        DocumentSaver::Written w;
        if (inPieces) {
            w = DocumentSaver().Write(path, ownOf(path), QStringView(text).first(1024), [&](const DocumentSaver::Sink &sink) {
                if (putBackFails)
                    LimitFileSizes(100);
                for (qsizetype at = 0; at < text.size(); at += 100) {
                    if (!sink(QStringView(text).sliced(at, qMin<qsizetype>(100, text.size() - at))))
                        return false;
                }
                return true;
            }, format);
        } else {
            w = DocumentSaver().Write(path, ownOf(path), text, format);
        }
        if (w.saved || !prompts.allAnswered() || prompts.messages().size() != 1)
            return false;
        // The cause in the system's own words.
        const QString told = prompts.messages().constFirst();
        if (!putBackFails)
            return told == "Can't save '" + path + "'\n\n" + FileTooLarge();
        static const QRegularExpression lost(
            QStringLiteral("^Can't save '.*/page\\.html'\n\n%1\n\nIts old contents could not be put back \\(%1\\): "
                           "they are kept in '.*/Temp/Backup/[a-z0-9]+-page\\.html'\\.$")
                .arg(QRegularExpression::escape(FileTooLarge())));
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

// A saver that was never told which file is the document's writes nothing,
// whatever path it is handed: a path alone never says which file is meant.
void TestDocumentSaver::noOwnFileWritesNothing()
{
    TestEnv env;
    ScriptedPrompts prompts;
    const QString path = env.writeFile("page.html", "old");
    prompts.expectMessage(MsgResult::Ok, "Can't save '" + path + "'\n\nTarnel was not told which file");
    QVERIFY(!DocumentSaver().Write(path, std::nullopt, QStringLiteral("<p>new</p>"), Ansi).saved);
    QVERIFY(prompts.allAnswered());
    QCOMPARE(TestEnv::readFile(path), QByteArray("old"));
}

QTEST_MAIN(TestDocumentSaver)
#include "tst_documentsaver.moc"
