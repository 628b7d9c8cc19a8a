// End to end on a real X server: a tag typed at an ordinary pace into a real
// page goes in exactly as typed, while the completion popups come and go.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QTest>

class TestTypingCompletion : public QObject
{
    Q_OBJECT
private slots:
    void tagTypedAtNormalSpeed();
};

void TestTypingCompletion::tagTypedAtNormalSpeed()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    const QString path = CopyDocPage(env, "about.html", "site/about.html");
    QVERIFY2(!path.isEmpty(), "python3-doc is not installed");

    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    CodeHighlight *editor = doc->rtfText;
    const QString original = editor->Text();
    const qsizetype at = original.indexOf(QStringLiteral("</h1>"));
    QVERIFY(at > 0);
    const qsizetype caret = at + 5;
    editor->setSelStart(caret);
    editor->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(editor->isAncestorOf(QApplication::focusWidget()), kEventWait);

    const QString typed = QStringLiteral("<p class=\"x\">Hi");
    QTest::keyClicks(QApplication::focusWidget(), typed, Qt::NoModifier, 100);
    QCOMPARE(editor->Text(), original.left(caret) + typed + original.mid(caret));
    QCOMPARE(editor->SelStart(), caret + typed.size());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestTypingCompletion)
#include "tst_typingcompletion.moc"
