// End to end on a real X server: Insert > Hyperlink links a real page to a file picked beside it, and the next use offers the address again.
#include "app/frmmain.h"
#include "dialogs/elements/frmhyperlink.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"
#include "widgets/fbutton.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestHyperlink : public QObject
{
    Q_OBJECT
private slots:
    void linkToAFileBesideThePage();
};

void TestHyperlink::linkToAFileBesideThePage()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Editor", "TagCase", "1");
    const QString target = CopyDocPage(env, "copyright.html", "site/legal/copyright.html");
    QVERIFY(!target.isEmpty());
    frmMain main;
    StartedPage page;
    QVERIFY(StartOnDocPage(env, main, "about.html", "site/about.html", page));
    frmDocument *doc = page.doc;
    const QString original = page.original;
    const qsizetype at = page.body;

    // Insert > Hyperlink with the caret before the body: the folder button picks the
    // file, the link text is typed, Enter in the text box presses nothing
    // and the OK button is clicked.
    doc->rtfText->setSelStart(at);
    prompts.expectOpenFile(target);
    whenModalOpens<frmHyperlink>([](frmHyperlink *dlg) {
        QTest::mouseClick(dlg->Command4, Qt::LeftButton);
        QCOMPARE(dlg->AutoComplete1->currentText(), QString("legal/copyright.html"));
        dlg->Text1->setFocus();
        QTest::keyClicks(dlg->Text1, "Copyright");
        QTest::keyClick(dlg->Text1, Qt::Key_Return);
        QVERIFY(dlg->isVisible());
        QTest::mouseClick(dlg->Command2, Qt::LeftButton);
    }, true);
    main.menuItem("mnuInsertHyperlink")->trigger();
    QTRY_VERIFY(!QApplication::activeModalWidget());
    if (QTest::currentTestFailed())
        return;
    QVERIFY(prompts.allAnswered());
    const QString link = "<a href=\"legal/copyright.html\">Copyright</a>";
    QCOMPARE(doc->rtfText->Text(), original.left(at) + link + original.mid(at));
    QVERIFY(doc->isModified());

    // The next use offers the address in the address list.
    QStringList offered;
    whenModalOpens<frmHyperlink>([&offered](frmHyperlink *dlg) {
        for (int i = 0; i < dlg->AutoComplete1->count(); ++i)
            offered << dlg->AutoComplete1->itemText(i);
        QTest::mouseClick(dlg->Command3, Qt::LeftButton);
    }, true);
    main.menuItem("mnuInsertHyperlink")->trigger();
    QCOMPARE(offered, QStringList{"legal/copyright.html"});
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestHyperlink)
#include "tst_hyperlink.moc"
