// End to end on a real X server: Insert > Horizontal Ruler and Insert > List
// build their markup from typed values and put it at the caret of a real page.
#include "app/frmmain.h"
#include "app/startup.h"
#include "dialogs/elements/frmlist.h"
#include "dialogs/elements/horizontal.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "platform/settingsstore.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Opens a real page and runs two modal insert dialogs on it in turn, comparing the whole editor
// text after each. The steps for a dialog are handed to whenModalOpens before the menu action is
// triggered, and the checks that follow rely on the dialog having closed by then. The list goes in
// directly behind the rule, so its check depends on the first insertion too.
class TestInsertDialogs : public QObject
{
    Q_OBJECT
private slots:
    void ruleAndListIntoAPage();
};

namespace {

// The keys go to whichever widget has the focus at that moment, so callers set the focus or wait
// for it first.
void typeIntoFocus(const QString &text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}

} // namespace

void TestInsertDialogs::ruleAndListIntoAPage()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Editor", "TagCase", "1");
    frmMain main;
    StartedPage page;
    QVERIFY(StartOnDocPage(env, main, "about.html", "site/about.html", page));
    frmDocument *doc = page.doc;
    const QString original = page.original;
    const qsizetype at = page.body;

    // Insert > Horizontal Ruler: 50 percent wide, aligned left, confirmed with Enter.
    doc->rtfText->setSelStart(at);
    whenModalOpens<HorizontaL>([](HorizontaL *dlg) {
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(dlg->Text1), kEventWait);
        typeIntoFocus("50");
        QTest::mouseClick(dlg->Option1, Qt::LeftButton);
        dlg->Combo2->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        // Home and then Shift+End select the text already in the box, so "Left" replaces it
        // instead of being added to it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ShiftModifier);
        typeIntoFocus("Left");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }, true);
    main.menuItem("mnuHR")->trigger();
    // A failed check in the callback leaves only the callback, so the test has to stop itself
    // here.
    if (QTest::currentTestFailed())
        return;
    const QString rule = "<hr width=\"50%\" size=\"1\" align=\"Left\">";
    QCOMPARE(doc->rtfText->Text(), original.left(at) + rule + original.mid(at));
    QVERIFY(doc->isModified());

    // Insert > List: two numbered items typed in place, confirmed with OK.
    const qsizetype listAt = at + rule.size();
    doc->rtfText->setSelStart(listAt);
    whenModalOpens<frmList>([](frmList *dlg) {
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(dlg->Text1), kEventWait);
        typeIntoFocus("first");
        QTest::mouseClick(dlg->Command3, Qt::LeftButton);
        // The second word must not be typed before the focus is back in the text box.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(dlg->Text1), kEventWait);
        typeIntoFocus("second");
        QTest::mouseClick(dlg->Option2, Qt::LeftButton);
        // Command3 was clicked only once, between the two words, yet the second word must count as
        // an item as well.
        QCOMPARE(dlg->List1->count(), 2);
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    main.menuItem("mnuInsertList")->trigger();
    if (QTest::currentTestFailed())
        return;
    const QString list = "<ol>\r\n <li>first\r\n <li>second\r\n</ol>";
    QCOMPARE(doc->rtfText->Text(), original.left(at) + rule + list + original.mid(at));
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestInsertDialogs)
#include "tst_insertdialogs.moc"
