// End to end on a real X server: Insert > Layer, Marquee and Sound put their
// div, marquee and sound tag at the caret of a real page.
#include "app/frmmain.h"
#include "dialogs/elements/frmlayer.h"
#include "dialogs/elements/frmmarquee.h"
#include "dialogs/elements/frmsound.h"
#include "dialogs/elements/layeranchor.h"
#include "dialogs/elements/layersizer.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "platform/settingsstore.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"
#include "widgets/fbutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

// Runs three insert dialogs on one page, each started from the Insert menu and steered by a
// callback registered beforehand. All three insertions use the same offset, just before </body>,
// so each new element lands in front of the earlier ones and the final order is player, marquee,
// layer. Each comparison covers the whole text, which also shows that the earlier elements and the
// rest of the page stay as they were.
class TestLayerMarqueeSound : public QObject
{
    Q_OBJECT
private slots:
    void threeElementsIntoAPage();
};

void TestLayerMarqueeSound::threeElementsIntoAPage()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Editor", "TagCase", "1");
    const QString path = CopyDocPage(env, "about.html", "site/about.html");
    QVERIFY(!path.isEmpty());
    // The four bytes only make the file exist; its place in a folder below the page's own is what
    // gives the relative src "media/bell.wav".
    const QString sound = env.writeFile("site/media/bell.wav", "RIFF");
    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    const QString original = doc->rtfText->Text();
    const qsizetype at = original.indexOf("</body>");
    QVERIFY(at > 0);
    doc->rtfText->setSelStart(at);

    // The layer: a corner drag with the mouse, an id, then typed content.
    whenModalOpens<frmLayer>([](frmLayer *dlg) {
        QWidget *corner = dlg->Sizer->Label5;
        QTest::mousePress(corner, Qt::LeftButton, {}, QPoint(2, 2));
        // Positions are relative to the corner widget, so negative values lie up and to the left
        // of it: from (2, 2) to (-130, -100) is 132 pixels left and 102 up.
        QTest::mouseMove(corner, QPoint(-130, -100));
        QTest::mouseRelease(corner, Qt::LeftButton, {}, QPoint(-130, -100));
        QTest::mouseClick(dlg->Command5, Qt::LeftButton);
        dlg->Text1->selectAll();
        dlg->Text1->setFocus();
        QTest::keyClicks(dlg->Text1, "Note");
        QTest::mouseClick(dlg->Command5, Qt::LeftButton);
        dlg->Codes->SetFocus();
        // The keys must go to the widget inside Codes that takes the input, so wait until the
        // focus is there.
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() && dlg->Codes->isAncestorOf(QApplication::focusWidget()), kEventWait);
        QTest::keyClicks(QApplication::focusWidget(), "Hello");
        QTest::mouseClick(dlg->Command5, Qt::LeftButton);
    }, true);
    QVERIFY(ClickMenuItem(main, "mnuInsert", "mnuInsertLayer"));
    const QString layer = "<div id=\"Note\" style=\"height:139;width:225;visibility:visible;\">Hello</div>";
    QTRY_COMPARE(doc->rtfText->Text(), original.left(at) + layer + original.mid(at));
    if (QTest::currentTestFailed())
        return;

    // The marquee, rising, confirmed with Enter.
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main, kEventWait));
    // Back to the same offset, which is now the start of the layer's div.
    doc->rtfText->setSelStart(at);
    whenModalOpens<frmMarquee>([](frmMarquee *dlg) {
        QTest::mouseClick(dlg->Option4, Qt::LeftButton);
        dlg->Text1->setFocus();
        dlg->Text1->selectAll();
        QTest::keyClicks(dlg->Text1, "Up it goes");
        QTest::keyClick(dlg->Text1, Qt::Key_Return);
    }, true);
    QVERIFY(ClickMenuItem(main, "mnuInsert", "mnuMarquee"));
    const QString marquee = "<marquee direction=\"Up\">Up it goes</marquee>";
    QTRY_COMPARE(doc->rtfText->Text(), original.left(at) + marquee + layer + original.mid(at));

    // The embedded player for a file picked beside the page.
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main, kEventWait));
    doc->rtfText->setSelStart(at);
    // The answer has to be queued before the callback clicks the button that asks for a file.
    prompts.expectOpenFile(sound);
    whenModalOpens<frmSound>([](frmSound *dlg) {
        QTest::mouseClick(dlg->FButton2, Qt::LeftButton, {}, QPoint(3, 3));
        // Clicks near the left edge at half height, where the box is drawn, because the middle of
        // a wide check box can lie outside the area that reacts.
        QTest::mouseClick(dlg->Check2, Qt::LeftButton, {}, QPoint(4, dlg->Check2->height() / 2));
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    QVERIFY(ClickMenuItem(main, "mnuInsert", "mnuSound"));
    const QString player = "<embed src=\"media/bell.wav\" loop=\"False\" autostart=\"True\" hidden=\"False\">";
    QTRY_COMPARE(doc->rtfText->Text(), original.left(at) + player + marquee + layer + original.mid(at));
    QVERIFY(prompts.allAnswered());
    QVERIFY(doc->isModified());
    // The main window is a local object, so the global pointer to it is cleared before it is
    // destroyed.
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestLayerMarqueeSound)
#include "tst_layermarqueesound.moc"
