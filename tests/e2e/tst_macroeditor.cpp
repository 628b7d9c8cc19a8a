// End to end on a real X server: Tools > Macro > Edit Macros makes a macro, takes typed text and a
// picked command, keeps them in the macro's file, and shows the macro again at the next opening.
#include "commands/frmmacro.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// One frmMain serves two visits to the macro window: the first creates and fills a macro, the
// second only reads it back. Each visit is a callback armed with whenModalOpens before the menu
// action is triggered, and it ends by clicking Command1. The file on disk is compared between the
// two visits, so the second one starts from a file already known to be right.
class TestMacroEditor : public QObject
{
    Q_OBJECT
private slots:
    void makeAndReopen();
};

void TestMacroEditor::makeAndReopen()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    const QString path = env.writeFile("site/page.html", "<p>hello</p>\r\n");
    frmMain main;
    QVERIFY(StartOnPage(main, path));
    QVERIFY(main.ActiveForm());
    const QString file = env.programFolder() + "/Macro/Greeting.mac";

    QAction *item = main.menuItem("mnuEditMacro");
    QVERIFY(item && item->isEnabled());
    whenModalOpens<frmMacro>([&prompts](frmMacro *dlg) {
        // The answer is queued before the click because the name is asked for while the click is
        // being handled.
        prompts.expectInput("Greeting");
        QTest::mouseClick(dlg->Command2, Qt::LeftButton);
        QVERIFY(prompts.allAnswered());
        QCOMPARE(dlg->List1->selectedItems().size(), 1);
        QCOMPARE(dlg->Label5->text(), QString("Ctrl + Shift + A"));
        QTest::mouseClick(dlg->Text1->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        // The keys below go to whatever widget has the focus, so typing waits until that is Text1.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(dlg->Text1), kEventWait);
        QTest::keyClicks(QApplication::focusWidget(), "Hello");
        // The first command of the box, chosen with the keyboard.
        dlg->Combo1->setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(dlg->Combo1), kEventWait);
        // Focus returning to Text1 shows that the pick was handled; the command then stands at the
        // caret, giving Hello[Beep].
        QTest::keyClick(dlg->Combo1, Qt::Key_Down);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(dlg->Text1), kEventWait);
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    item->trigger();
    // A failed check inside the callback returns only from the callback, so the test has to stop
    // itself here.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(TestEnv::readFile(file), QByteArray("Hello[Beep]\r\n"));

    QString shown;
    whenModalOpens<frmMacro>([&shown](frmMacro *dlg) {
        QCOMPARE(dlg->List1->count(), 1);
        QTest::mouseClick(dlg->List1->viewport(), Qt::LeftButton, {},
                          dlg->List1->visualItemRect(dlg->List1->item(0)).center());
        shown = dlg->List1->item(0)->text() + "|" + dlg->Text1->toPlainText() + "|" + dlg->Label5->text();
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    item->trigger();
    // The editor's text has a bare line feed where the file has CR LF.
    QCOMPARE(shown, QString("Greeting|Hello[Beep]\n|Ctrl + Shift + A"));
    QVERIFY(prompts.messages().isEmpty());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestMacroEditor)
#include "tst_macroeditor.moc"
