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

// Starts the program on page with the keyboard in its source editor; the
// page's document, or null when the window never came up.
frmDocument *startInTheEditor(frmMain &main, const QString &page)
{
    if (!StartOnPage(main, page) || !main.ActiveForm())
        return nullptr;
    frmDocument *doc = main.ActiveForm();
    QPlainTextEdit *area = doc->rtfText->richControl();
    area->setFocus();
    if (!QTest::qWaitFor([area] { return QApplication::focusWidget() == area; }, kEventWait))
        return nullptr;
    // The editor lays the page out after the start and its scroll bars take
    // their final ranges then; a scroll closes an open list, so the list pops
    // up after that.
    QTest::qWait(1000);
    return doc;
}

class TestMacroPlayerEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void listAndShortcut();
    void handWrittenMacroRightAway();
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
    frmDocument *doc = startInTheEditor(main, page);
    QVERIFY(doc);
    QPlainTextEdit *area = doc->rtfText->richControl();
    const QString original = doc->rtfText->Text();
    doc->rtfText->setSelStart(doc->rtfText->TextLength());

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

// The only macro, its file written by hand as the help allows (capital
// extension, bare line feeds): F11 and Return at once play it, the same
// file Ctrl+Shift+A plays, and nothing is asked.
void TestMacroPlayerEndToEnd::handWrittenMacroRightAway()
{
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    const QString page = env.writeFile("site/page.html", "<html><body><p>Page</p></body></html>\r\n");
    writeMacro(env, "Sig.MAC", "-- Sig\n");
    frmMain main;
    frmDocument *doc = startInTheEditor(main, page);
    QVERIFY(doc);
    QPlainTextEdit *area = doc->rtfText->richControl();
    const QString original = doc->rtfText->Text();
    doc->rtfText->setSelStart(0);

    QTest::keyClick(area, Qt::Key_F11);
    PopupList *list = MacroList::of(doc)->List4();
    QTRY_VERIFY(list->isVisible());
    QTest::qWait(200);
    QTest::keyClick(area, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(doc->rtfText->Text(), QString("-- Sig") + original);

    QTest::qWait(200);
    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(doc->rtfText->Text(), QString("-- Sig-- Sig") + original);
    QVERIFY2(prompts.messages().isEmpty(), qPrintable(prompts.messages().join("\n")));
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestMacroPlayerEndToEnd)
#include "tst_macroplayer.moc"
