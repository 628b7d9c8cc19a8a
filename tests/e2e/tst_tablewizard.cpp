// End to end on a real X server: Ctrl+T builds a table through the wizard at
// the caret of a real page, and the toolbar's Table button drops the picker
// whose click inserts a table of the chosen size.
#include "app/frmmain.h"
#include "dialogs/elements/frmtable.h"
#include "dialogs/elements/frmtables.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "platform/settingsstore.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Drives one frmMain window through two ways of inserting a table at the same offset of one page.
// Both halves share the document, the page's original text and the offset, so the second expects
// the first one's table still in place. Each result is compared with the whole text, which also
// proves that nothing around the insertion changed.
class TestTableWizard : public QObject
{
    Q_OBJECT
private slots:
    void wizardAndPickerIntoAPage();
};

void TestTableWizard::wizardAndPickerIntoAPage()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    // Stored before the main window is built; the tags expected below are lower case.
    SaveSetting("Editor", "TagCase", "1");
    frmMain main;
    StartedPage page;
    QVERIFY(StartOnDocPage(env, main, "about.html", "site/about.html", page));
    frmDocument *doc = page.doc;
    const QString original = page.original;
    const qsizetype at = page.body;

    // Ctrl+T in the editor: one column, numbered cells, Finish.
    doc->rtfText->setSelStart(at);
    doc->rtfText->SetFocus();
    // Focus may rest on a child widget of the editor, so either counts.
    auto editorFocused = [doc] {
        QWidget *fw = QApplication::focusWidget();
        return fw && (fw == doc->rtfText || doc->rtfText->isAncestorOf(fw));
    };
    QTRY_VERIFY_WITH_TIMEOUT(editorFocused(), kEventWait);
    // Set up before the key press, because the modal dialog holds up the code that opens it.
    whenModalOpens<frmTables>([](frmTables *dlg) {
        QTest::mouseClick(dlg->Command4, Qt::LeftButton);
        QTest::mouseClick(dlg->Command5, Qt::LeftButton);
        QTest::mouseClick(dlg->Command5, Qt::LeftButton);
        QTest::mouseClick(dlg->Option2, Qt::LeftButton);
        // Command5 also moved the wizard on, so its caption shows that the next click ends it.
        QCOMPARE(dlg->Command5->text(), QString("&Finish"));
        QTest::mouseClick(dlg->Command5, Qt::LeftButton);
    }, true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
    // A failed check inside the lambda leaves only the lambda, so the test has to stop here
    // itself.
    if (QTest::currentTestFailed())
        return;
    const QString table = "<table border=\"0\" align=\"Left\">\r\n"
                          " <tr>\r\n  <td valign=\"Top\">Cell 1,1</td>\r\n </tr>\r\n"
                          " <tr>\r\n  <td valign=\"Top\">Cell 2,1</td>\r\n </tr>\r\n\r\n</table>";
    QTRY_COMPARE(doc->rtfText->Text(), original.left(at) + table + original.mid(at));
    QVERIFY(doc->isModified());

    // The toolbar's Table button drops the picker below it; point and click.
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main, kEventWait));
    // The caret goes back to the same offset, so the grid lands in front of the wizard's table.
    doc->rtfText->setSelStart(at);
    QAction *button = main.ToolbarButton("Toolbar1", 25);
    QVERIFY(button && button->isEnabled());
    button->trigger();
    auto *picker = qobject_cast<frmTable *>(main.loadedWindow("frmTable"));
    QVERIFY(picker);
    QVERIFY(QTest::qWaitForWindowExposed(picker, kEventWait));
    QTest::mouseMove(picker, frmTable::cellRect(1, 1).center());
    QTest::mouseMove(picker, frmTable::cellRect(2, 1).center());
    QTRY_COMPARE(picker->highlightedRows(), 2);
    // The click destroys the picker; the QPointer then turns null where the plain pointer would
    // dangle.
    QPointer<frmTable> guard = picker;
    QTest::mouseClick(picker, Qt::LeftButton, {}, frmTable::cellRect(2, 1).center());
    QTRY_VERIFY(guard.isNull());
    // Two rows of one column: here the second number counts the rows, while in the wizard's "Cell
    // 2,1" the first does.
    const QString grid = "<table>\r\n"
                         " <tr>\r\n  <td>\r\n   <! -- Cell (1,1) -- !>\r\n  </td>\r\n </tr>\r\n"
                         " <tr>\r\n  <td>\r\n   <! -- Cell (1,2) -- !>\r\n  </td>\r\n </tr>\r\n</table>";
    QCOMPARE(doc->rtfText->Text(), original.left(at) + grid + table + original.mid(at));
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestTableWizard)
#include "tst_tablewizard.moc"
