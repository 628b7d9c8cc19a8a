// End to end on a real X server: the toolbox inserts a special character, a
// file of the page's folder, numeric character references and a copied text
// from the clipboard history, which is saved and loaded back whole.
#include "app/clipboardlayer.h"
#include "app/frmmain.h"
#include "commands/frmtagcode.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

class TestToolboxInsertE2E : public QObject
{
    Q_OBJECT
private slots:
    void insertFromTheToolbox();
};

namespace {

void doubleClick(QListWidget *list, QListWidgetItem *item)
{
    QVERIFY(item);
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

void TestToolboxInsertE2E::insertFromTheToolbox()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Editor", "TagCase", "1");
    env.writeFile("site/Logo.GIF", "GIF89a");
    const QString path = env.writeFile("site/page.html", "<p></p>");
    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    doc->rtfText->setSelStart(3);

    // Special Characters layer: the character and its reference by code.
    main.menuItem("mnuCharacter")->trigger();
    QTRY_VERIFY(main.List7->isVisible());
    doubleClick(main.List7, main.List7->findItems("© - &copy;", Qt::MatchExactly).value(0));
    whenModalOpens<frmTagCode>([](frmTagCode *dlg) {
        QTest::sendKeyEvent(QTest::Click, dlg->Text1, Qt::Key_unknown, QStringLiteral("é"), Qt::NoModifier);
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    QTest::mouseClick(main.Button1.value(4), Qt::LeftButton);
    QTRY_COMPARE(doc->rtfText->Text(), QString("<p>&copy;&#233;</p>"));

    // Project layer: the page's folder, a picture as an image tag.
    main.menuItem("mnuToolBoxProject")->trigger();
    QTRY_VERIFY(!main.listView1->findItems("Logo.GIF", Qt::MatchExactly).isEmpty());
    doubleClick(main.listView1, main.listView1->findItems("Logo.GIF", Qt::MatchExactly).value(0));
    QCOMPARE(doc->rtfText->Text(), QString("<p>&copy;&#233;<img src = \"Logo.GIF\"></p>"));

    // Clipboard layer: a copied text shows up within the monitor's second.
    main.menuItem("mnuClipboard")->trigger();
    auto *layer = main.findChild<ClipboardLayer *>("ClipboardLayer");
    QVERIFY(layer);
    QGuiApplication::clipboard()->setText("one, \"two\"\nthree");
    QTRY_COMPARE_WITH_TIMEOUT(main.List8->count(), 1, kEventWait);

    const QString clp = env.scratch() + "/history.clp";
    prompts.expectSaveFile(clp)
        .expectMessage(MsgResult::Yes, "completly clear the clipboard")
        .expectOpenFile(clp);
    main.menuItem("SaveClipboard")->trigger();
    QTest::mouseClick(main.Button1.value(0), Qt::LeftButton);
    QCOMPARE(main.List8->count(), 0);
    main.menuItem("LoadClipboard")->trigger();
    QVERIFY(prompts.allAnswered());
    QCOMPARE(layer->entries(), QStringList{"one, \"two\"\nthree"});

    doc->rtfText->setSelStart(0);
    doubleClick(main.List8, main.List8->item(0));
    QVERIFY(doc->rtfText->Text().startsWith("one, \"two\"\r\nthree<p>"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("one, \"two\"\nthree"));
}

TARNEL_TEST_MAIN(TestToolboxInsertE2E)
#include "tst_toolboxinsert.moc"
