// End to end on a real X server: Insert > Java Applet puts an applet for a class file beside a real page, and Insert > ActiveX lists the controls of a Wine prefix and inserts one.
#include "app/frmmain.h"
#include "dialogs/page/frmactivex.h"
#include "dialogs/page/frmjava.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "platform/settingsstore.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"
#include "widgets/fbutton.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// Two insertions are made at the same offset of one document, each through its own modal dialog
// driven by a callback armed before the menu click. The page text is saved first, and each result
// is compared with that text split at the offset, so a stray change anywhere else in the page
// fails too. The second expected text builds on the first, which is why the test stops early if
// the applet step failed.
class TestObjectDialogsE2e : public QObject
{
    Q_OBJECT
private slots:
    void appletAndControlFromTheMenu();
};

void TestObjectDialogsE2e::appletAndControlFromTheMenu()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Editor", "TagCase", "1");
    qputenv("WINEPREFIX", (TestEnv::fixtures() + "/wineprefix").toLocal8Bit());
    const QString page = CopyDocPage(env, "about.html", "site/about.html");
    QVERIFY(!page.isEmpty());
    const QString classFile = env.writeFile("site/applets/Clock.class", "\xCA\xFE\xBA\xBE");
    frmMain main;
    QVERIFY(StartOnPage(main, page));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    const QString original = doc->rtfText->Text();
    const qsizetype at = original.indexOf("<body");
    QVERIFY(at > 0);
    // The caret goes just before the body tag, so the text must split exactly there.
    doc->rtfText->setSelStart(at);

    // Queued ahead of the dialog, this answers the file prompt that FButton1 brings up.
    prompts.expectOpenFile(classFile);
    whenModalOpens<frmJava>([](frmJava *dlg) {
        QTest::keyClicks(dlg->Text5, "clock");
        QTest::mouseClick(dlg->FButton1, Qt::LeftButton);
        QCOMPARE(dlg->Text1->text(), QString("Clock.class"));
        // The folder is relative to the page's own: site/applets/Clock.class seen from
        // site/about.html gives applets/.
        QCOMPARE(dlg->Text2->text(), QString("applets/"));
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    QVERIFY(ClickMenuItem(main, "mnuInsert", "mnuJava"));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    if (QTest::currentTestFailed())
        return;
    const QString applet = "<applet name=\"clock\" code=\"Clock.class\" codebase=\"applets/\"></applet>";
    QCOMPARE(doc->rtfText->Text(), original.left(at) + applet + original.mid(at));

    // With the caret back at the same offset, the object lands in front of the applet.
    doc->rtfText->setSelStart(at);
    whenModalOpens<frmActiveX>([](frmActiveX *dlg) {
        QTRY_VERIFY(dlg->List1->count() == 9);
        // Rows count from 0, so this is the third of the nine controls.
        dlg->List1->setCurrentRow(2);
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    QVERIFY(ClickMenuItem(main, "mnuInsert", "mnuActiveX"));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    const QString object =
        "<object id=\"Lower Grid\" classid=\"CLSID:00000001-0000-0000-C000-000000000046\" height=\"80\" width=\"80\">";
    QCOMPARE(doc->rtfText->Text(), original.left(at) + object + applet + original.mid(at));
    qunsetenv("WINEPREFIX");
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestObjectDialogsE2e)
#include "tst_objectdialogs.moc"
