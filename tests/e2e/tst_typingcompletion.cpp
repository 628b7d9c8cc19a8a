// End to end on a real X server: a tag typed at an ordinary pace into a real
// page goes in exactly as typed, while the completion popups come and go.
#include "app/frmmain.h"
#include "app/startup.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "platform/settingsstore.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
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
    SaveSetting("Options", "Show Tips at Startup", "0");
    SaveSetting("Settings", "Startup", "6");
    SaveSetting("Settings", "Mode", "HTML");
    const QString source = QStringLiteral("/usr/share/doc/python3-doc/html/about.html");
    QVERIFY2(QFile::exists(source), "python3-doc is not installed");
    const QString path = env.scratch() + "/site/about.html";
    QDir().mkpath(env.scratch() + "/site");
    QVERIFY(QFile::copy(source, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    frmMain main;
    fMainForm = &main;
    main.MDIForm_Load(nullptr, path);
    main.showAsStored();
    // Xvfb runs no window manager: the window asks for the focus itself.
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    CodeHighlight *editor = doc->rtfText;
    const QString original = editor->Text();
    const qsizetype at = original.indexOf(QStringLiteral("</h1>"));
    QVERIFY(at > 0);
    const qsizetype caret = at + 5;
    editor->setSelStart(caret);
    editor->setFocus();
    QTRY_VERIFY(editor->isAncestorOf(QApplication::focusWidget()));

    const QString typed = QStringLiteral("<p class=\"x\">Hi");
    QTest::keyClicks(QApplication::focusWidget(), typed, Qt::NoModifier, 100);
    QCOMPARE(editor->Text(), original.left(caret) + typed + original.mid(caret));
    QCOMPARE(editor->SelStart(), caret + typed.size());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestTypingCompletion)
#include "tst_typingcompletion.moc"
