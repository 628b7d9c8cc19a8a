// End to end on a real X server: Ctrl+F2 closes the open element in the
// source editor, and in design view a choice in the format bar's Style box
// turns the selection into a heading.
#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QMenu>
#include <QTest>

class TestInsertFormat : public QObject
{
    Q_OBJECT
private slots:
    void endTagThenHeading();
};

void TestInsertFormat::endTagThenHeading()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env(true);
    ScriptedPrompts prompts;
    PlainStartSettings();
    const QString path = env.writeFile("site/page.html", "<p>hello <b>bold");
    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);

    // The Insert menu comes on once the document's state refresh has run.
    QTRY_VERIFY(main.menuItem("mnuEndTag")->isEnabled() && main.menu("mnuInsert")->menuAction()->isEnabled());
    doc->rtfText->setSelStart(doc->rtfText->TextLength());
    doc->rtfText->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(doc->rtfText->isAncestorOf(QApplication::focusWidget()) || doc->rtfText->hasFocus(), kEventWait);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2, Qt::ControlModifier);
    QTRY_COMPARE(doc->rtfText->Text(), QString("<p>hello <b>bold</b>"));

    main.mnuViewMode_Click("Design");
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), 30000);
    QTRY_VERIFY(main.Picture2->isVisible());
    doc->Design->ExecCommand(DesignView::SelectAll);
    QTRY_COMPARE_WITH_TIMEOUT(main.cobFormat->currentText(), QString("Paragraph"), 30000);

    // One step down the Style box from "Address" is "Heading 1".
    main.cobFormat->setCurrentIndex(main.cobFormat->findText("Address"));
    // Xvfb has no window manager to hand the activation back after the
    // design view's web page took it: the main window asks for it itself.
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main, kEventWait));
    main.cobFormat->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(main.cobFormat->hasFocus(), kEventWait);
    QTest::keyClick(main.cobFormat, Qt::Key_Down);
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->DocumentHTML().contains("<h1>hello <b>bold</b></h1>"), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(main.cobFormat->currentText(), QString("Heading 1"), 30000);
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestInsertFormat)
#include "tst_insertformat.moc"
