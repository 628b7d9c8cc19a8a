// End to end on a real X server: F11 pops the macro list up beside the caret, Down and Enter play
// the pick into a real page, and Ctrl+Shift+A plays the first macro directly.
#include "commands/macrolist.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "platform/intervaltimer.h"
#include "platform/units.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "widgets/popuplist.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QDir>
#include <QFile>
#include <QTest>

// A macro file in the program's Macro folder.
inline void writeMacro(const TestEnv &env, const QString &fileName, const QByteArray &bytes)
{
    QDir().mkpath(env.programFolder() + "/Macro");
    QFile f(env.programFolder() + "/Macro/" + fileName);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

class TestMacroPlayerEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void listAndShortcut();
};

void TestMacroPlayerEndToEnd::listAndShortcut()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    QString page = CopyDocPage(env, "about.html", "site/about.html");
    if (page.isEmpty())
        page = env.writeFile("site/about.html", "<html><body><p>About</p></body></html>\r\n");
    writeMacro(env, "Sign.mac", "[Move Cursor='0']<!-- Signed -->\r\n");
    writeMacro(env, "footer.mac", "<p>[Insert Tag='<B>']End</b></p>");
    frmMain main;
    QVERIFY(StartOnPage(main, page));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QPlainTextEdit *area = doc->rtfText->richControl();
    area->setFocus();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(area), kEventWait);
    const QString original = doc->rtfText->Text();
    doc->rtfText->setSelStart(doc->rtfText->TextLength());
    // The editor lays the page out after the start and its scroll bars take
    // their final ranges then; a scroll closes an open list, so the list pops
    // up after that.
    QTest::qWait(1000);

    // F11 is the menu's shortcut for List Macros.
    QTest::keyClick(area, Qt::Key_F11);
    PopupList *list = MacroList::of(doc)->List4();
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->texts(), (QStringList{"footer", "Sign"}));
    // It unrolls downwards on its timer.
    QTRY_COMPARE(MacroList::of(doc)->Mac()->Interval(), 0);
    QCOMPARE(list->height(), Units::twipsToPixels(MacroList::kUnrolledTwips));
    QTest::keyClick(area, Qt::Key_Down);
    QTest::keyClick(area, Qt::Key_Down);
    QTest::keyClick(area, Qt::Key_Return);
    QVERIFY(!list->isVisible());
    QCOMPARE(doc->rtfText->Text(), QString("<!-- Signed -->") + original);
    QVERIFY(doc->isModified());

    // Ctrl+Shift+A plays the first macro of the sorted list.
    doc->rtfText->setSelStart(doc->rtfText->TextLength());
    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(doc->rtfText->Text().endsWith(QStringLiteral("<p><b>End</b></p>")));
    QVERIFY(prompts.messages().isEmpty());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestMacroPlayerEndToEnd)
#include "tst_macroplayer.moc"
