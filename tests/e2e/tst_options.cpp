// End to end on a real X server: Tools > Options, a new font size and background colour, OK, and the
// open page's editor shows them.
#include "e2e_program.h"

#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "options/colorbox.h"
#include "options/frmoptions.h"
#include "options/frmoptions_driver.h"
#include "support/whenmodal.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

// Drives the Options dialog as a person would and follows two choices through to the editor and
// the stored settings. The handler given to whenModalOpens is set up before the menu action is
// triggered; it picks a size and a colour, checks them in the dialog and clicks OK. Control then
// comes back to the test, which checks the same editor object and the settings.
class TestOptions : public QObject
{
    Q_OBJECT
private slots:
    void fontSizeAndColour();
};

void TestOptions::fontSizeAndColour()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    const QString path = env.writeFile("site/page.html", "<html>\r\n<body>\r\n<p>one</p>\r\n</body>\r\n</html>\r\n");
    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    CodeHighlight *editor = doc->rtfText;
    // If the editor started at 16 points, the later size check would pass without any change
    // having been applied.
    QVERIFY(editor->Font().pointSizeF() != 16.0);

    bool confirmed = false;
    whenModalOpens<frmOptions>([&](frmOptions *dlg) {
        clickNode(dlg, "Font");
        QListWidgetItem *size = dlg->List2->findItems("16", Qt::MatchExactly).value(0);
        QVERIFY(size);
        // visualItemRect gives viewport coordinates, so the row must be scrolled into view before
        // its centre can be clicked.
        dlg->List2->scrollToItem(size);
        QTest::mouseClick(dlg->List2->viewport(), Qt::LeftButton, {},
                          dlg->List2->visualItemRect(size).center());
        QCOMPARE(dlg->Label14->font().pointSizeF(), 16.0);

        clickNode(dlg, "Colors");
        prompts.expectColor(QColor(0xFF, 0xFF, 0xE0));
        QTest::mouseClick(dlg->Label3, Qt::LeftButton);
        // BackColor keeps red in the lowest byte: red FF, green FF, blue E0 reads as 0xE0FFFF.
        QCOMPARE(dlg->Color1->BackColor(), quint32(0xE0FFFF));

        QTest::mouseClick(dlg->cmdOk, Qt::LeftButton);
        confirmed = true;
    }, true);
    main.menuItem("mnuToolsOptions")->trigger();
    // A failed check inside the handler returns only from the handler, so the test has to stop
    // here itself.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(confirmed);
    QVERIFY(prompts.allAnswered());

    QCOMPARE(main.ActiveForm(), doc);
    QCOMPARE(editor->Font().pointSizeF(), 16.0);
    QCOMPARE(editor->BackColor(), quint32(0xE0FFFF));
    QCOMPARE(GetSetting("Editor", "Fontsize"), QString("16"));
    QCOMPARE(GetSetting("Colors", "Background"), QString::number(0xE0FFFF));
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestOptions)
#include "tst_options.moc"
