// End to end on a real X server: Insert > Color opens the colour dialog, the
// mouse picks red on the bar, a typed green value lands after its delay, and
// OK puts the colour at the caret.
#include "colour/colorpickers.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

class TestSelectColor : public QObject
{
    Q_OBJECT
private slots:
    void pickByMouseAndKeyboard();
};

void TestSelectColor::pickByMouseAndKeyboard()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    const QString path = env.writeFile("site/page.html", "<p style=\"color:\">x</p>\r\n");
    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    doc->rtfText->setSelStart(16);

    bool picked = false;
    whenModalOpens<ColorPickers>(
        [&](ColorPickers *dlg) {
            QTest::mouseClick(dlg->optRed, Qt::LeftButton);
            QTest::mousePress(dlg->imgBar, Qt::LeftButton, {}, QPoint(8, 40));
            QTest::mouseMove(dlg->imgBar, QPoint(8, 0));
            QTest::mouseRelease(dlg->imgBar, Qt::LeftButton, {}, QPoint(8, 0));
            QCOMPARE(dlg->txtRed->text(), QString("255"));
            QTest::mouseClick(dlg->txtGreen, Qt::LeftButton);
            dlg->txtGreen->selectAll();
            QTest::keyClicks(dlg->txtGreen, "128");
            // The typed value applies half a second after the last key.
            QTRY_COMPARE(dlg->txtNewColor->text(), QString("FF8000"));
            picked = true;
            QTest::mouseClick(dlg->cmdOk, Qt::LeftButton);
        },
        true);
    main.menuItem("mnuInsertColor")->trigger();
    QVERIFY(picked);
    QCOMPARE(doc->rtfText->Text(), QString("<p style=\"color:#FF8000\">x</p>\r\n"));
    QVERIFY(doc->isModified());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestSelectColor)
#include "tst_selectcolor.moc"
