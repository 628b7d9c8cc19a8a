// End to end on a real X server: on a real page Insert > Form is picked from
// the menu bar, a text field and a submit button are added with the tool
// strip and filled in, and OK writes the form at the caret.
#include "dialogs/page/frmform.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

// Fills the form dialog from a callback that is registered before the menu item is clicked, then
// compares the editor's whole text with the original plus one inserted block. The flag set at the
// end of the callback links the two halves, because the text is compared after the flag is seen.
class TestFormBuilderE2e : public QObject
{
    Q_OBJECT
private slots:
    void buildAndInsertAForm();
};

namespace {

// Matches on the action's "index" property, not its place in the toolbar; if no action carries
// that index, nothing is clicked.
void press(frmForm *dlg, int position)
{
    for (QAction *a : dlg->Toolbar1->actions()) {
        if (a->property("index").toInt() == position)
            QTest::mouseClick(dlg->Toolbar1->widgetForAction(a), Qt::LeftButton);
    }
}

} // namespace

void TestFormBuilderE2e::buildAndInsertAForm()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    frmMain main;
    StartedPage page;
    QVERIFY(StartOnDocPage(env, main, "index.html", "site/index.html", page));
    frmDocument *doc = page.doc;
    const QString before = page.original;
    // One past the first '>' at or after the body offset: with "<h1>" starting at offset 100, the
    // '>' is at 103 and the caret goes to 104.
    const qsizetype at = before.indexOf(QLatin1Char('>'), page.body) + 1;
    doc->rtfText->setSelStart(int(at));

    bool built = false;
    whenModalOpens<frmForm>(
        [&](frmForm *dlg) {
            QTest::keyClicks(dlg->Text1, "search.cgi");
            press(dlg, 3); // Textbox
            QLineEdit *name = dlg->Textbox[0].TextName;
            QVERIFY(name->isVisible());
            QTest::mouseClick(name, Qt::LeftButton);
            QTest::keyClicks(name, "q");
            press(dlg, 9); // Button
            QComboBox *action = dlg->Buttons[0].ButtonType;
            QVERIFY(action->isVisible());
            action->setCurrentIndex(1);
            QTest::keyClicks(dlg->Buttons[0].ButtonValue, "Search");
            QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
            // Set last, since a check that fails inside the callback leaves just the callback; the
            // wait below then fails too.
            built = true;
        },
        true);
    QVERIFY(main.menuItem("mnuForm")->isEnabled());
    QVERIFY(ClickMenuItem(main, "mnuInsert", "mnuForm"));
    QTRY_VERIFY(built);

    QString after = before;
    after.insert(at, "<form action=\"search.cgi\">\r\n<input type=\"text\" name=\"q\">\r\n"
                     "<input type=\"Submit\" value=\"Search\">\r\n\r\n</form>");
    QTRY_COMPARE(doc->rtfText->Text(), after);
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    QVERIFY(prompts.messages().isEmpty());
    // The window is a local that is destroyed on return, so the global pointer is cleared first.
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestFormBuilderE2e)
#include "tst_formbuilder.moc"
