// End to end on a real X server: a real page stored as UTF-16 (either byte order) opens as text, takes typed text and is saved as UTF-16 with its mark; a file with NUL bytes opens with a notice and is saved back byte for byte.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>

class TestUtf16Pages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void utf16PageIsEditedAndSavedAsUtf16_data();
    void utf16PageIsEditedAndSavedAsUtf16();
    void fileWithNulBytesKeepsItsBytes();
};

namespace {

QByteArray utf16(const QString &text, bool little)
{
    QByteArray out(little ? "\xFF\xFE" : "\xFE\xFF");
    for (QChar c : text) {
        const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
        out += little ? QByteArray{} + lo + hi : QByteArray{} + hi + lo;
    }
    return out;
}

} // namespace

void TestUtf16Pages::init()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
}

void TestUtf16Pages::utf16PageIsEditedAndSavedAsUtf16_data()
{
    QTest::addColumn<bool>("little");
    QTest::newRow("little-endian") << true;
    QTest::newRow("big-endian") << false;
}

void TestUtf16Pages::utf16PageIsEditedAndSavedAsUtf16()
{
    QFETCH(bool, little);
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    const QString source = CopyDocPage(env, "tutorial/appetite.html", "utf8.html");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!source.isEmpty());
    const QString page = QString::fromUtf8(TestEnv::readFile(source));
    const QString path = env.writeFile("appetite.html", utf16(page, little));

    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QTRY_VERIFY(!doc->rtfText->Loading());
    QCOMPARE(doc->Status->text(), QString("Split"));
    // Text, not bytes: the editor shows the page's own characters.
    QCOMPARE(doc->rtfText->Text(), QString(page).replace("\n", "\r\n"));
    QVERIFY(!main.sbStatusBar->currentMessage().contains("NUL"));

    // Words typed at the top of the page, then Ctrl+S.
    QPlainTextEdit *rich = doc->rtfText->richControl();
    rich->setFocus();
    QTest::keyClick(rich, Qt::Key_Home, Qt::ControlModifier);
    const QString typed = QString::fromUtf8("caf\u00e9 ok");
    TypeSlowly(rich, typed);
    QTest::keyClick(rich, Qt::Key_Return);
    QVERIFY(doc->isModified());
    QTest::keyClick(rich, Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!doc->isModified());
    QVERIFY(prompts.asked().isEmpty());

    // Written back as UTF-16 in its byte order, with its mark; the new line
    // takes the page's own line break.
    const QString expected = typed + "\n" + page;
    const QByteArray written = TestEnv::readFile(path);
    QCOMPARE(written, utf16(expected, little));
    QCOMPARE(ReadByPython(path, "utf-16"), expected);
    fMainForm = nullptr;
}

void TestUtf16Pages::fileWithNulBytesKeepsItsBytes()
{
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    // A picture of python3-doc: NUL bytes and no byte-order mark.
    const QByteArray bytes = TestEnv::readFile("/usr/share/doc/python3-doc/html/_static/file.png");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!bytes.isEmpty());
    QVERIFY(bytes.contains('\0'));
    const QString path = env.writeFile("file.png", bytes);

    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QTRY_VERIFY(main.sbStatusBar->currentMessage().contains("not a text the editor can change safely"));
    QVERIFY(!doc->isModified());
    QPlainTextEdit *rich = doc->rtfText->richControl();
    rich->setFocus();
    QTest::keyClick(rich, Qt::Key_S, Qt::ControlModifier);
    QTest::qWait(300);
    QCOMPARE(TestEnv::readFile(path), bytes);
    QVERIFY(prompts.asked().isEmpty());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestUtf16Pages)
#include "tst_utf16pages.moc"
