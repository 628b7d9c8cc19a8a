// End to end on a real X server: a large real page named on the command line
// shows at once and, once every line is in, is the page exactly.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

class TestLargePage : public QObject
{
    Q_OBJECT
private slots:
    void showsAndHoldsTheWholePage();
};

void TestLargePage::showsAndHoldsTheWholePage()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    prompts.expectMessage(MsgResult::Ok, QStringLiteral("This is very large!"));
    PlainStartSettings();
    const QString path = CopyDocPage(env, QStringLiteral("genindex-all.html"), QStringLiteral("big.html"));
    if (path.isEmpty())
        QSKIP("python3-doc is not installed");
    const QByteArray bytes = TestEnv::readFile(path);
    QVERIFY(bytes.size() > CodeHighlight::loadPieceBytes());
    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(!doc->rtfText->Loading(), 20000);
    // Too large to colour: told once, after the window showed.
    QTRY_VERIFY(prompts.allAnswered());
    // The screen shows the end of the page, where the caret is.
    QCOMPARE(doc->rtfText->SelStart(), doc->rtfText->TextLength());
    QVERIFY(!doc->isModified());
    QCOMPARE(doc->rtfText->LineCount(), int(bytes.count('\n')) + 1);
    QPlainTextEdit *rich = doc->rtfText->richControl();
    const QPoint bottomLeft(2, rich->viewport()->height() - 4);
    QVERIFY(!rich->cursorForPosition(bottomLeft).block().next().isValid());
    const QString copy = env.scratch() + "/copy.html";
    QVERIFY(doc->rtfText->SaveFile(copy));
    QCOMPARE(TestEnv::readFile(copy), bytes);
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestLargePage)
#include "tst_largepage.moc"
