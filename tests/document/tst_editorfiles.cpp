// The editor's loading and saving of a user's page: nothing of it may be lost or changed.
#include "app/startup.h"
#include "document/codehighlight.h"
#include "platform/prompts.h"
#include "support/filesizelimit.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

class TestEditorFiles : public QObject
{
    Q_OBJECT
private slots:
    void init() { LargeFileLimit = 20000; }
    void loadSaveGivesBackTheSameBytes_data();
    void loadSaveGivesBackTheSameBytes();
    void addedLinesTakeTheCommonBreak();
    void strayByteOpensWithANotice();
    void unencodableCharactersBecomeReferences();
    void saveAsksWhereAReferenceWouldNotReadBack_data();
    void saveAsksWhereAReferenceWouldNotReadBack();
    void utf8InsteadNamesUtf8InTheText_data();
    void utf8InsteadNamesUtf8InTheText();
    void fullDiskKeepsTheOldPage_data();
    void fullDiskKeepsTheOldPage();
    void saveWritesTheTextShown_data();
    void saveWritesTheTextShown();
    void loadingNeverRespells();
    void typingRespellsOnlyInItsScript_data();
    void typingRespellsOnlyInItsScript();
};

void TestEditorFiles::loadSaveGivesBackTheSameBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("language");
    QTest::newRow("mixed breaks") << QByteArray("<p>a</p>\r\nb\nc\rd\r\n") << 3;
    QTest::newRow("lone cr at the end of a cr lf file") << QByteArray("a\r\nb\r\nc\r") << 3;
    QTest::newRow("lf file with one cr lf") << QByteArray("a\nb\r\nc\nd") << 0;
    QTest::newRow("the text document's own separators")
        << QByteArray("a\xE2\x80\xA9" "b\xEF\xB7\x90" "c\xEF\xB7\x91" "d\xE2\x80\xA8" "e") << 3;
    QTest::newRow("separators beside private-use characters")
        << QByteArray("\xEE\x80\x80\xE2\x80\xA9\xEE\x80\x81") << 3;
    QTest::newRow("a second byte-order mark") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF<p>x</p>") << 3;
    QTest::newRow("windows-1252 mixed breaks") << QByteArray("caf\xE9\r\n\x80\n") << 3;
    QTest::newRow("vb words in prose") << QByteArray("<p>if the end of the line</p>\r\n") << 1;
    // A U+FEFF just past the first 256 KiB the file is read in.
    QByteArray big(1 << 18, 'x');
    big += "\xEF\xBB\xBFy";
    QTest::newRow("mark at a read boundary") << big << 0;

    // Pages written out piece by piece: lines of every length and break,
    // characters of two UTF-16 units, a long line shown in rows.
    QString lines;
    const QString breaks[] = {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")};
    for (int i = 0; lines.size() < 600000; ++i)
        lines += QString(i % 97, QLatin1Char('a' + i % 26)) + QStringLiteral("\u00E9\U0001F600")
            + breaks[i % 3];
    QTest::newRow("several pieces") << lines.toUtf8() << 3;
    QString longLine;
    while (longLine.size() < 400000)
        longLine += QStringLiteral("\U0001F600<b>x</b>");
    QTest::newRow("a long line in rows") << (longLine + "\r\nend").toUtf8() << 0;
    QByteArray utf16("\xFF\xFE");
    for (QChar c : lines)
        utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
    QTest::newRow("utf-16 in pieces") << utf16 << 3;
    QTest::newRow("utf-8 mark in pieces") << "\xEF\xBB\xBF" + lines.toUtf8() << 3;
}

void TestEditorFiles::loadSaveGivesBackTheSameBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, language);
    TestEnv env;
    ScriptedPrompts prompts;  // nothing is to be asked
    Prompts::install(&prompts);
    CodeHighlight ed;
    ed.setLanguage(language);
    QVERIFY(ed.LoadFile(env.writeFile("in.html", bytes)));
    const QString out = env.scratch() + "/out.html";
    QVERIFY(ed.SaveFile(out));
    Prompts::install(nullptr);
    QCOMPARE(TestEnv::readFile(out), bytes);
}

void TestEditorFiles::addedLinesTakeTheCommonBreak()
{
    TestEnv env;
    CodeHighlight ed;
    QVERIFY(ed.LoadFile(env.writeFile("in.html", "a\r\nb\r\nc\nd")));
    ed.setSelStart(ed.TextLength());
    ed.setSelText(QStringLiteral("\r\ne\r\nf"));
    const QString out = env.scratch() + "/out.html";
    QVERIFY(ed.SaveFile(out));
    QCOMPARE(TestEnv::readFile(out), QByteArray("a\r\nb\r\nc\nd\r\ne\r\nf"));
}

void TestEditorFiles::strayByteOpensWithANotice()
{
    TestEnv env;
    CodeHighlight ed;
    QSignalSpy notice(&ed, &CodeHighlight::Notice);
    QVERIFY(ed.LoadFile(env.writeFile("in.html", "<p>caf\xC3\xA9 \xE9</p>")));
    QCOMPARE(ed.Text(), QStringLiteral("<p>caf\u00C3\u00A9 \u00E9</p>"));
    QCOMPARE(notice.count(), 1);
    QVERIFY(notice.at(0).at(0).toString().contains(QStringLiteral("Windows-1252")));
    // A page that is plainly one encoding or the other says nothing.
    QVERIFY(ed.LoadFile(env.writeFile("plain.html", "<p>caf\xE9</p>")));
    QVERIFY(ed.LoadFile(env.writeFile("utf8.html", "<p>caf\xC3\xA9</p>")));
    QCOMPARE(notice.count(), 1);
}

void TestEditorFiles::unencodableCharactersBecomeReferences()
{
    TestEnv env;
    CodeHighlight ed;
    QSignalSpy notice(&ed, &CodeHighlight::Notice);
    QVERIFY(ed.LoadFile(env.writeFile("in.html", "<p>caf\xC3\xA9 \xE9</p>")));
    ed.setSelStart(ed.TextLength() - 4);
    ed.setSelText(QStringLiteral(" \u2192"));
    const QString out = env.scratch() + "/out.html";
    notice.clear();
    QVERIFY(ed.SaveFile(out));
    // Every character already there keeps its bytes; the new one is a reference.
    QCOMPARE(TestEnv::readFile(out), QByteArray("<p>caf\xC3\xA9 \xE9 &#8594;</p>"));
    QCOMPARE(ed.format().encoding, TextEncoding::Windows1252);
    QCOMPARE(notice.count(), 1);
    QVERIFY(notice.at(0).at(0).toString().contains(QStringLiteral("reference")));
    // The next save of the same text says it again: once for each save.
    QVERIFY(ed.SaveFile(out));
    QCOMPARE(notice.count(), 2);
}

void TestEditorFiles::saveAsksWhereAReferenceWouldNotReadBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("written");  // empty: the old file stays
    QTest::newRow("script, no") << "in.html" << QStringLiteral("<script>s='\u2192'</script>") << int(MsgResult::No)
                                << QByteArray();
    QTest::newRow("script, yes") << "in.html" << QStringLiteral("<script>s='\u2192'</script>")
                                 << int(MsgResult::Yes) << QByteArray("<script>s='\xE2\x86\x92'</script>");
    QTest::newRow("not a page") << "in.txt" << QStringLiteral("caf\u00E9 \u2192") << int(MsgResult::No)
                                << QByteArray();
}

void TestEditorFiles::saveAsksWhereAReferenceWouldNotReadBack()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, answer);
    QFETCH(QByteArray, written);
    TestEnv env;
    ScriptedPrompts prompts;
    Prompts::install(&prompts);
    CodeHighlight ed;
    const QString path = env.writeFile(name, "caf\xE9");
    QVERIFY(ed.LoadFile(path));
    ed.setText(text);
    prompts.expectMessage(MsgResult(answer), QStringLiteral("UTF-8"));
    QCOMPARE(ed.SaveFile(path), !written.isEmpty());
    QVERIFY(prompts.allAnswered());
    QCOMPARE(TestEnv::readFile(path), written.isEmpty() ? QByteArray("caf\xE9") : written);
    QCOMPARE(ed.format().encoding, written.isEmpty() ? TextEncoding::Windows1252 : TextEncoding::Utf8);
    Prompts::install(nullptr);
}

void TestEditorFiles::utf8InsteadNamesUtf8InTheText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("saved");  // after an arrow is typed into the script and Yes answered
    QTest::newRow("lf breaks")
        << QByteArray("<html>\n<meta charset=\"ISO-8859-1\">\n<script>s=''</script>\n<p>caf\xE9</p>\n")
        << QByteArray("<html>\n<meta charset=\"UTF-8\">\n<script>s='\xE2\x86\x92'</script>\n<p>caf\xC3\xA9</p>\n");
    QTest::newRow("cr lf breaks, xml declaration and http-equiv")
        << QByteArray("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<html>\r\n<meta http-equiv=\"Content-Type\" "
                      "content=\"text/html; charset=ISO-8859-1\">\r\n<script>s=''</script>\r\n<p>caf\xE9</p>")
        << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<html>\r\n<meta http-equiv=\"Content-Type\" "
                      "content=\"text/html; charset=UTF-8\">\r\n<script>s='\xE2\x86\x92'</script>\r\n<p>caf\xC3\xA9</p>");
}

// A page naming a code page that has no place for a character typed into
// its script: Yes saves it in UTF-8 and the text shown names UTF-8 too, as
// an undo step of its own, the caret where it was.
void TestEditorFiles::utf8InsteadNamesUtf8InTheText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, saved);
    TestEnv env;
    ScriptedPrompts prompts;
    Prompts::install(&prompts);
    CodeHighlight ed;
    ed.setLanguage(3);
    const QString path = env.writeFile("page.html", bytes);
    QVERIFY(ed.LoadFile(path));
    QCOMPARE(ed.format().encoding, TextEncoding::Windows1252);
    const QString loaded = ed.Text();
    ed.setSelStart(loaded.indexOf("s='") + 3);
    QTest::sendKeyEvent(QTest::Click, ed.richControl(), Qt::Key_unknown, QStringLiteral("\u2192"), Qt::NoModifier);
    const QString typed = ed.Text();
    QCOMPARE(typed.size(), loaded.size() + 1);
    const qsizetype caret = ed.SelStart();
    QSignalSpy change(&ed, &CodeHighlight::Change);

    prompts.expectMessage(MsgResult::Yes, QStringLiteral("Its declaration will be changed to UTF-8 to match."));
    QVERIFY(ed.SaveFile(path));
    QVERIFY(prompts.allAnswered());
    QCOMPARE(TestEnv::readFile(path), saved);
    // The text shown is the text written, the caret on the same character.
    QString shown = QString::fromUtf8(saved);
    if (!bytes.contains("\r\n"))
        shown.replace(u'\n', QStringLiteral("\r\n"));
    QCOMPARE(ed.Text(), shown);
    QCOMPARE(ed.FileText().toUtf8(), saved);
    QCOMPARE(ed.SelStart(), caret + (shown.size() - typed.size()));
    QCOMPARE(ed.SelLength(), 0);
    QCOMPARE(change.count(), 1);
    QCOMPARE(ed.format().encoding, TextEncoding::Utf8);
    // Saved again, nothing is asked and the same bytes go.
    QVERIFY(ed.SaveFile(path));
    QCOMPARE(TestEnv::readFile(path), saved);
    // Undo gives the old declaration back, then takes the arrow away.
    ed.Undo();
    QCOMPARE(ed.Text(), typed);
    ed.Undo();
    QCOMPARE(ed.Text(), loaded);
    ed.Redo();
    ed.Redo();
    QCOMPARE(ed.Text(), shown);
    Prompts::install(nullptr);
}

void TestEditorFiles::fullDiskKeepsTheOldPage_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("limit");
    QTest::newRow("at the first piece") << 2000 << 100;
    QTest::newRow("pieces on") << 600000 << 300000;
}

void TestEditorFiles::fullDiskKeepsTheOldPage()
{
    QFETCH(int, length);
    QFETCH(int, limit);
    TestEnv env;
    const QString path = env.writeFile("page.html", "<p>old page</p>");
    CodeHighlight ed;
    QVERIFY(ed.LoadFile(path));
    QString text;
    while (text.size() < length)
        text += QStringLiteral("<p>line</p>\r\n");
    ed.setText(text);
    QVERIFY(RunWithFileSizeLimit(rlim_t(limit), [&] {
        ScriptedPrompts prompts;
        Prompts::install(&prompts);
        prompts.expectMessage(MsgResult::Ok, "Can't save '" + path + "'");
        const bool saved = ed.SaveFile(path);
        Prompts::install(nullptr);
        return !saved && prompts.allAnswered();
    }));
    QCOMPARE(TestEnv::readFile(path), QByteArray("<p>old page</p>"));
    QCOMPARE(QDir(env.scratch()).entryList(QDir::Files | QDir::Hidden), QStringList{"page.html"});
}

// The save writes from the editor's own copy of the text. Should a change of
// the text shown slip past the copy (here: made with the document's signals
// blocked), the copy, compared with the text shown character by character, is
// made again from it before the save, which writes that, and says so in the log.
void TestEditorFiles::saveWritesTheTextShown_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("at");  // -1: the copy stays in step
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("in step") << QByteArray("abc\r\ndef") << -1 << 0 << QString() << QByteArray("abc\r\ndef");
    QTest::newRow("text the copy never saw")
        << QByteArray("a\r\nb\nc") << 0 << 0 << QStringLiteral("XYZ") << QByteArray("XYZa\r\nb\nc");
    QTest::newRow("text taken out behind its back")
        << QByteArray("abc\r\ndef") << 1 << 2 << QString() << QByteArray("a\r\ndef");
    // The same length, other letters: the length alone would not tell.
    QTest::newRow("text changed behind its back, same length")
        << QByteArray("abc\r\ndef") << 4 << 2 << QStringLiteral("XY") << QByteArray("abc\r\nXYf");
}

void TestEditorFiles::saveWritesTheTextShown()
{
    QFETCH(QByteArray, file);
    QFETCH(int, at);
    QFETCH(int, removed);
    QFETCH(QString, inserted);
    QFETCH(QByteArray, saved);
    TestEnv env;
    ScriptedPrompts prompts;  // nothing is to be asked
    Prompts::install(&prompts);
    CodeHighlight ed;
    QVERIFY(ed.LoadFile(env.writeFile("in.html", file)));
    // A save before finds the copy in step; the one after the change still
    // looks at the text again.
    QVERIFY(ed.SaveFile(env.scratch() + "/before.html"));
    QCOMPARE(TestEnv::readFile(env.scratch() + "/before.html"), file);
    if (at >= 0) {
        const QSignalBlocker quiet(ed.document());
        QTextCursor c(ed.document());
        c.setPosition(at);
        c.setPosition(at + removed, QTextCursor::KeepAnchor);
        c.insertText(inserted);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^The editor's copy of the text \\(\\d+ characters\\) no "
                                                               "longer matched the text shown \\(\\d+\\) and was made "
                                                               "again from it before saving '.*/out.html'\\.$")));
    } else {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("copy of the text")));
    }
    const QString out = env.scratch() + "/out.html";
    QVERIFY(ed.SaveFile(out));
    Prompts::install(nullptr);
    QCOMPARE(TestEnv::readFile(out), saved);
    // The copy is in step again: Text(), Find and Undo read what is shown.
    QCOMPARE(ed.Text(), QString::fromUtf8(saved).replace("\r\n", "\n").replace("\n", "\r\n"));
    QCOMPARE(ed.Text().size(), ed.TextLength());
}

void TestEditorFiles::loadingNeverRespells()
{
    TestEnv env;
    CodeHighlight ed;
    ed.setLanguage(1);
    QSignalSpy change(&ed, &CodeHighlight::Change);
    const QString text = QStringLiteral("<p>if the end of the line</p>\r\n<script language=\"vbscript\">\r\n"
                                        "dim x\r\n</script>");
    QVERIFY(ed.LoadFile(env.writeFile("in.html", text.toUtf8())));
    QCOMPARE(ed.Text(), text);
    QCOMPARE(change.count(), 1);  // the load itself
    ed.setText(text);
    QCOMPARE(ed.Text(), text);
    ed.setSelStart(0);
    ed.setSelText(QStringLiteral("<p>next</p>"));
    QCOMPARE(ed.Text(), QStringLiteral("<p>next</p>") + text);
}

void TestEditorFiles::typingRespellsOnlyInItsScript_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::newRow("vb script") << QStringLiteral("<script language=\"VBScript\">\r\n\r\n</script>") << "dim x"
                               << QStringLiteral("<script language=\"VBScript\">\r\nDim x\r\n</script>");
    QTest::newRow("server block") << QStringLiteral("<%\r\n\r\n%>") << "dim x" << QStringLiteral("<%\r\nDim x\r\n%>");
    QTest::newRow("prose") << QStringLiteral("<p>\r\n\r\n</p>") << "if the end"
                           << QStringLiteral("<p>\r\nif the end\r\n</p>");
    QTest::newRow("java script") << QStringLiteral("<script>\r\n\r\n</script>") << "dim x"
                                 << QStringLiteral("<script>\r\ndim x\r\n</script>");
    QTest::newRow("script file") << QStringLiteral("\r\n") << "dim x" << QStringLiteral("Dim x\r\n");
}

void TestEditorFiles::typingRespellsOnlyInItsScript()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    CodeHighlight ed;
    ed.setLanguage(1);
    ed.show();
    ed.setText(before);
    // The caret on the empty line.
    const qsizetype at = before.indexOf(QStringLiteral("\r\n\r\n"));
    ed.setSelStart(at < 0 ? 0 : at + 2);
    QTest::keyClicks(ed.richControl(), typed);
    QCOMPARE(ed.Text(), after);
}

TARNEL_TEST_MAIN(TestEditorFiles)
#include "tst_editorfiles.moc"
