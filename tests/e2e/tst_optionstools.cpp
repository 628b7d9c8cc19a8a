// End to end on a real X server: Tools > Options, a colour scheme picked and a browser program browsed for,
// OK, and View page in browser starts that program on the page.
#include "e2e_program.h"

#include "document/frmdocument.h"
#include "options/colorbox.h"
#include "options/frmoptions.h"
#include "options/frmoptions_driver.h"
#include "support/fakelauncher.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"
#include "widgets/fbutton.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// Follows a colour scheme and a browser program from the Options dialog into the settings, and the
// program on into the browser menu and a launch. The handler makes both choices while the dialog
// is open and ends with OK; the checks after the trigger rely on that. FakeLauncher records the
// launch, so the test can compare the program and its first argument.
class TestOptionsTools : public QObject
{
    Q_OBJECT
private slots:
    void schemeAndBrowser();
};

void TestOptionsTools::schemeAndBrowser()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    FakeLauncher launcher;
    PlainStartSettings();
    const QString page = env.writeFile("site/page.html", "<html>\r\n<body>\r\n<p>one</p>\r\n</body>\r\n</html>\r\n");
    const QString program = env.writeFile("bin/opera", "#!/bin/sh\n");
    frmMain main;
    QVERIFY(StartOnPage(main, page));

    bool confirmed = false;
    whenModalOpens<frmOptions>([&](frmOptions *dlg) {
        clickNode(dlg, "Colors");
        // Down from no choice: Dreamweaver, FrontPage, GoLive, Hot Dog.
        dlg->Combo1->setFocus();
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(dlg->Combo1, Qt::Key_Down);
        QCOMPARE(dlg->Combo1->currentText(), QString("Hot Dog"));
        // With red in the lowest byte, 0xFF0000 is pure blue.
        QCOMPARE(dlg->Color2->BackColor(), 0xFF0000u);

        clickNode(dlg, "Browserlist");
        // The answer is queued before the click, because the click is what asks for a file.
        prompts.expectOpenFile(program);
        QTest::mouseClick(dlg->FButtons[1], Qt::LeftButton);
        QCOMPARE(dlg->Text4->text(), program);
        // Nothing is typed here: the name comes with the chosen file, bin/opera giving "Opera".
        QCOMPARE(dlg->Text5->text(), QString("Opera"));

        QTest::mouseClick(dlg->cmdOk, Qt::LeftButton);
        confirmed = true;
    }, true);
    main.menuItem("mnuToolsOptions")->trigger();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(confirmed);
    QVERIFY(prompts.allAnswered());
    // Colours are stored as decimal text: 8421376 is 0x808000, which is red 0, green 128, blue
    // 128.
    QCOMPARE(GetSetting("Colors", "Special"), QString("8421376"));
    QCOMPARE(GetSetting("Browser1", "Path"), program);

    // The menu counts from 0 and the settings sections from 1, so item 0 belongs to Browser1.
    QAction *item = main.menuItem("mnuBrowser", 0);
    QCOMPARE(item->text(), QString("Opera"));
    item->trigger();
    QCOMPARE(launcher.calls.size(), 1);
    QCOMPARE(launcher.calls.first().program, program);
    // value(0) gives an empty string when there are no arguments, so the check fails instead of
    // reading past the list.
    QVERIFY(launcher.calls.first().arguments.value(0).startsWith("file://"));
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestOptionsTools)
#include "tst_optionstools.moc"
