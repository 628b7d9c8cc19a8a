// End to end on a real X server: a page of one 4 MB line (real pages with
// their lines joined) opens in the default split view, each key typed into
// the middle of the line at a person's pace shows on screen, the saved page
// is the page with those keys in it, a selection made with the keys shows,
// and Undo takes the keys out again. How fast the window answers a key is
// the bench's to say (bench/editor --long-lines), not a test's.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Pages of python3-doc, their lines joined into one line of at least size bytes.
QByteArray joinedPages(qsizetype size)
{
    QByteArray out;
    const QDir dir(QStringLiteral("/usr/share/doc/python3-doc/html/library"));
    const QStringList names = dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        out += TestEnv::readFile(dir.filePath(name));
        if (out.size() >= size)
            break;
    }
    for (char &c : out)
        if (c == '\n' || c == '\r')
            c = ' ';
    return out;
}

// The strip of the editor's screen that holds the caret's row.
QImage caretRow(QPlainTextEdit *rich)
{
    const QRect caret = rich->cursorRect();
    const QRect row(0, caret.top(), rich->viewport()->width(), caret.height());
    return rich->viewport()->grab(row).toImage();
}

} // namespace

class TestLongLine : public QObject
{
    Q_OBJECT
private slots:
    void typingShowsEachKeyInAFourMegabyteLine();
};

void TestLongLine::typingShowsEachKeyInAFourMegabyteLine()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    const QByteArray bytes = joinedPages(4 * 1000 * 1000);
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(bytes.size() >= 4 * 1000 * 1000);
    TestEnv env;
    ScriptedPrompts prompts;
    prompts.expectMessage(MsgResult::Ok, QStringLiteral("This is very large!"));
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    const QString path = env.writeFile(QStringLiteral("line.html"), bytes);
    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QCOMPARE(doc->Status->text(), QString("Split"));
    CodeHighlight *ed = doc->rtfText;
    QTRY_VERIFY_WITH_TIMEOUT(!ed->Loading(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(prompts.allAnswered(), kEventWait);
    QCOMPARE(ed->LineCount(), 1);

    // The caret in the middle of the line, in a paragraph's text (not in a
    // tag, where the completion lists would answer the blanks), on screen.
    QPlainTextEdit *rich = ed->richControl();
    const qsizetype middle = ed->Text().indexOf(QLatin1String("</p>"), ed->TextLength() / 2);
    QVERIFY(middle > 0);
    ed->setSelStart(middle);
    // No blinking caret in the pictures of the screen.
    rich->setCursorWidth(0);
    rich->ensureCursorVisible();
    rich->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(rich->hasFocus(), kEventWait);
    QTest::qWait(300);
    QVERIFY(rich->viewport()->rect().contains(rich->cursorRect()));

    const QString word = QStringLiteral("Tarnel types here");
    for (int i = 0; i < word.size(); ++i) {
        const QImage before = caretRow(rich);
        QTest::keyClicks(rich, word.mid(i, 1));
        QTest::qWait(150);
        // The key is in the text where it was typed, and on screen: the caret
        // stays in view and its row shows something else than before.
        QCOMPARE(ed->SelStart(), middle + i + 1);
        QCOMPARE(ed->Text().mid(middle, i + 1), word.left(i + 1));
        QVERIFY(rich->viewport()->rect().contains(rich->cursorRect()));
        QTRY_VERIFY_WITH_TIMEOUT(caretRow(rich) != before, kEventWait);
    }
    QCOMPARE(ed->LineCount(), 1);

    // The page written back is the page with the keys in it, still one line.
    QString expected = QString::fromUtf8(bytes);
    expected.insert(middle, word);
    const QString copy = env.scratch() + "/copy.html";
    QVERIFY(ed->SaveFile(copy));
    QCOMPARE(TestEnv::readFile(copy), expected.toUtf8());

    // Shift+Left selects what was typed, and the selection shows on screen.
    for (int i = 1; i <= 4; ++i) {
        const QImage before = caretRow(rich);
        QTest::keyClick(rich, Qt::Key_Left, Qt::ShiftModifier);
        QTest::qWait(150);
        QCOMPARE(ed->SelLength(), qsizetype(i));
        QCOMPARE(ed->SelText(), word.right(i));
        QTRY_VERIFY_WITH_TIMEOUT(caretRow(rich) != before, kEventWait);
    }
    // Undo, key after key, takes the typing out again, down to the page as it was.
    QTest::keyClick(rich, Qt::Key_Right);
    int undos = 0;
    while (ed->TextLength() != qsizetype(bytes.size()) && undos < 2 * word.size()) {
        QTest::keyClick(rich, Qt::Key_Z, Qt::ControlModifier);
        QTest::qWait(150);
        ++undos;
    }
    QCOMPARE(ed->Text(), QString::fromUtf8(bytes));
    QCOMPARE(ed->LineCount(), 1);
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestLongLine)
#include "tst_longline.moc"
