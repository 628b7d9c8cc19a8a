// End to end on a real X server: Ctrl+G writes a bookmark, Edit > Goto jumps
// to it and to a line, and a click on the status bar's line panel opens Goto.
#include "app/frmmain.h"
#include "app/startup.h"
#include "commands/bookmarks.h"
#include "commands/form16.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "platform/settingsstore.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <functional>

class TestGoto : public QObject
{
    Q_OBJECT
private slots:
    void bookmarkAndGoto();
};

namespace {

// The editor holds the focus once the main window is active again. Without a
// window manager nobody hands the activation back when a dialog closes.
bool editorHasFocus(frmMain *main, frmDocument *doc)
{
    if (!main->isActiveWindow())
        main->activateWindow();
    QWidget *fw = QApplication::focusWidget();
    return fw && (fw == doc->rtfText || doc->rtfText->isAncestorOf(fw));
}

} // namespace

void TestGoto::bookmarkAndGoto()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    const QString path
        = env.writeFile("site/page.html", "<html>\r\n<body>\r\n<p>one</p>\r\n<p>two</p>\r\n</body>\r\n</html>\r\n");
    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);

    // Ctrl+G at the start of the fourth line writes the marker there.
    const qsizetype line4 = doc->rtfText->LineStartPos(3);
    doc->rtfText->setSelStart(line4);
    doc->rtfText->SetFocus();
    QTRY_VERIFY_WITH_TIMEOUT(editorHasFocus(&main, doc), kEventWait);
    prompts.expectInput("second para");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
    QTRY_VERIFY(prompts.allAnswered());
    const QString marker = BookmarkComment("second para");
    QCOMPARE(doc->rtfText->Text().indexOf(marker), line4);
    QCOMPARE(doc->Modyfied->text(), QString("1"));

    // Edit > Goto, Bookmark: the timer enables OK for the listed name.
    doc->rtfText->setSelStart(0);
    whenModalOpens<Form16>([](Form16 *dlg) {
        QTest::mouseClick(dlg->Option5, Qt::LeftButton);
        QCOMPARE(dlg->CMBBook->currentText(), QString("second para"));
        QTRY_VERIFY(dlg->Command1->isEnabled());
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    main.menuItem("mnuGoto")->trigger();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(doc->rtfText->SelStart(), line4);
    QTRY_VERIFY_WITH_TIMEOUT(editorHasFocus(&main, doc), kEventWait);

    // Edit > Goto, Line 2 typed and confirmed with Enter.
    whenModalOpens<Form16>([](Form16 *dlg) {
        QTest::mouseClick(dlg->Txtgo, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(dlg->Txtgo), kEventWait);
        QTest::keyClicks(QApplication::focusWidget(), "2");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }, true);
    main.menuItem("mnuGoto")->trigger();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(doc->rtfText->SelStart(), doc->rtfText->LineStartPos(1));
    QTRY_VERIFY_WITH_TIMEOUT(editorHasFocus(&main, doc), kEventWait);

    // A click on the line panel opens the same dialog; End goes to the end.
    bool opened = false;
    whenModalOpens<Form16>([&opened](Form16 *dlg) {
        opened = true;
        QTest::mouseClick(dlg->Option4, Qt::LeftButton);
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    QTest::mouseClick(main.StatusPanel(main.sbStatusBar, 1), Qt::LeftButton);
    QTRY_VERIFY(opened);
    QCOMPARE(doc->rtfText->SelStart(), doc->rtfText->TextLength());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestGoto)
#include "tst_goto.moc"
