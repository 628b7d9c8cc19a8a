// End to end on a real X server: a tag typed at an ordinary pace into a real
// page goes in exactly as typed, while the completion popups come and go, and
// so does a comparison typed into a script of a real page in split view.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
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
    void comparisonInAScriptStaysAsTyped();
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

// "<" opens the tag list at once; the blank after it is the comparison's and
// must neither accept a tag nor be lost.
void TestTypingCompletion::comparisonInAScriptStaysAsTyped()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    QuietStartSettings();
    SaveSetting("Settings", "Bigfile", "False"); // the too-large-to-colour notice is told elsewhere
    frmMain main;
    StartedPage page;
    QVERIFY2(StartOnDocPage(env, main, "py-modindex.html", "site/py-modindex.html", page),
             "python3-doc is not installed");
    frmDocument *doc = page.doc;
    QCOMPARE(doc->Status->text(), QString("Split"));
    CodeHighlight *editor = doc->rtfText;
    const QString &original = page.original;
    const QString line = QStringLiteral("COLLAPSE_INDEX = true;");
    const qsizetype at = original.indexOf(line);
    QVERIFY(at > 0 && original.lastIndexOf(QStringLiteral("<script>"), at) > 0);
    const qsizetype caret = at + line.size();
    editor->setSelStart(caret);
    editor->setFocus();
    QTRY_VERIFY(EditorHasFocus(main, doc));

    // A new line (indented like the one above), then the statement at a
    // person's pace.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    const QString statement = QStringLiteral("if (a < b) x = 1;");
    TypeSlowly(QApplication::focusWidget(), statement, 150);
    const QString indent = QStringLiteral("\r\n      ");
    QCOMPARE(editor->Text(), original.left(caret) + indent + statement + original.mid(caret));
    QCOMPARE(editor->SelStart(), caret + indent.size() + statement.size());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestTypingCompletion)
#include "tst_typingcompletion.moc"
