// The horizontal rule, list, start tag and comment dialogs on real document windows.
#include "app/helpwindow.h"
#include "app/htmlhelp.h"
#include "dialogs/elements/frmcomment.h"
#include "dialogs/elements/frmlist.h"
#include "dialogs/elements/frmtag.h"
#include "dialogs/elements/horizontal.h"
#include "dialogs/elements/previewline.h"
#include "document/tst_frmdocument_fixture.h"
#include "support/whenmodal.h"
#include "widgets/fbutton.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Drives the rule, list, start tag and comment dialogs against a real document and compares the
// document's whole text with the markup each choice should give. The usual path is a
// DocumentFixture for the main window, documentWith for a filled document and its caret, open for
// a dialog that is shown without blocking, and then clicks on its own widgets. The dialogs delete
// themselves after closing, and they do it through the event loop, so tests that care about it
// hold a QPointer and wait for it to turn null. The menu test instead works from inside the
// running command, and the help test builds its own main window without the fixture.
class TestElementDialogs : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls okLandsAtCaret once for each row that its _data function adds, so each row
    // gets a fixture of its own.
    void okLandsAtCaret_data();
    void okLandsAtCaret();
    void startTagWrapsSelection();
    void enterKey_data();
    void enterKey();
    void ruleColourAndPreview();
    void listEditing();
    void commentOkState();
    void cancelWritesNothing();
    void withoutDocument();
    void menuItemsOpenTheirDialogs();
    void helpButtons();
};

namespace {

// Opens the named dialog on the main window as the menu would make it.
QDialog *open(frmMain *main, const QString &name)
{
    // The main window is passed as parent. A name that matches none of the first three gives the
    // comment dialog, so a misspelt name is not caught here and shows up later as a wrong widget
    // or text.
    QDialog *dlg = nullptr;
    if (name == "HorizontaL")
        dlg = new HorizontaL(main);
    else if (name == "frmList")
        dlg = new frmList(main);
    else if (name == "frmTag")
        dlg = new frmTag(main);
    else
        dlg = new frmComment(main);
    // show returns at once, unlike a modal run, so the test can go on to work the widgets itself.
    dlg->show();
    return dlg;
}

// Finds a widget by type and object name, for tests that hold a plain QDialog and cannot reach the
// members of its class. Both must match: a QLineEdit called Text1 is not found when a
// QPlainTextEdit is asked for, and the result is then null.
template<class T>
T *child(QWidget *dlg, const char *name)
{
    return dlg->findChild<T *>(QLatin1String(name));
}

// Makes the document that a dialog will write to. The text goes in first because the caret is a
// position within it, counted from 0: in "before|after", 7 stands just behind the bar.
// okLandsAtCaret also relies on FillText leaving the document unmodified.
frmDocument *documentWith(DocumentFixture &f, const QString &text, int caret)
{
    frmDocument *doc = f.newDocument();
    doc->FillText(text);
    doc->rtfText->setSelStart(caret);
    return doc;
}

} // namespace

void TestElementDialogs::okLandsAtCaret_data()
{
    // The column names must be the same as those fetched in okLandsAtCaret, since QFETCH looks
    // them up by variable name.
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("tagCase");
    QTest::addColumn<QString>("inserted");

    // The blank before the closing bracket belongs to the expected text. The opening alignment is
    // Center, which is left out of the tag, and the blank behind the size stays.
    QTest::newRow("rule, lower") << "HorizontaL" << "1" << "<hr size=\"1\" >";
    QTest::newRow("rule, upper") << "HorizontaL" << "0" << "<HR SIZE=\"1\" >";
    QTest::newRow("list, lower") << "frmList" << "1" << "<ul type=disc>\r\n <li>New Item\r\n</ul>";
    // The setting changes the case of tag and attribute names but not of values: UL, TYPE and LI
    // become capitals while disc and New Item stay as they are.
    QTest::newRow("list, upper") << "frmList" << "0" << "<UL TYPE=disc>\r\n <LI>New Item\r\n</UL>";
    QTest::newRow("start tag, lower") << "frmTag" << "1" << "<a>";
    QTest::newRow("start tag, upper") << "frmTag" << "0" << "<A>";
    // The comment is written as typed under either setting.
    QTest::newRow("comment, lower") << "frmComment" << "1" << "<!-- Mixed <B>Case</B> -->";
    QTest::newRow("comment, upper") << "frmComment" << "0" << "<!-- Mixed <B>Case</B> -->";
}

void TestElementDialogs::okLandsAtCaret()
{
    QFETCH(QString, dialog);
    QFETCH(QString, tagCase);
    QFETCH(QString, inserted);
    DocumentFixture f;
    // The setting is stored before the document and the dialog are made, so it is in place
    // whenever either of them reads it. In the rows, 1 gives lower case and 0 gives capitals.
    SaveSetting("Editor", "TagCase", tagCase);
    frmDocument *doc = documentWith(f, "before|after", 7);
    // Filling must not count as a change, or the check for a modified document after OK would
    // prove nothing.
    QVERIFY(!doc->isModified());

    QPointer<QDialog> dlg = open(f.main.get(), dialog);
    if (dialog == "frmComment")
        QTest::keyClicks(child<QPlainTextEdit>(dlg, "Text1"), "Mixed <B>Case</B>");
    // Nothing reaches the document before OK.
    QCOMPARE(doc->rtfText->Text(), QString("before|after"));
    child<QPushButton>(dlg, "Command1")->click();

    // The caret was at 7, so the markup stands between the bar and "after", and the text on both
    // sides is unchanged.
    QCOMPARE(doc->rtfText->Text(), "before|" + inserted + "after");
    QVERIFY(doc->isModified());
    // Closing only schedules the deletion, so the test lets events run until the pointer turns
    // null.
    QTRY_VERIFY(dlg.isNull());
}

void TestElementDialogs::startTagWrapsSelection()
{
    DocumentFixture f;
    frmDocument *doc = documentWith(f, "say hello now", 4);
    // Four characters are in front of "hello" and it is five long, so start 4 and length 5 select
    // exactly that word.
    doc->rtfText->setSelLength(5);
    auto *dlg = static_cast<frmTag *>(open(f.main.get(), "frmTag"));
    // The same number is checked on InsertTagNames in the markup tests; here it shows that the
    // whole list reached the dialog.
    QCOMPARE(dlg->List1->count(), 111);
    QCOMPARE(dlg->List1->currentItem()->text(), QString("A"));
    dlg->List1->setCurrentItem(dlg->List1->findItems("TABLE", Qt::MatchExactly).value(0));
    // With the end tag asked for, the selection is kept and ends up between the two tags instead
    // of being replaced. The list shows TABLE in capitals, but the document gets lower case
    // although this test stores no TagCase.
    dlg->Check1->setChecked(true);
    dlg->Command1->click();
    QCOMPARE(doc->rtfText->Text(), QString("say <table>hello</table> now"));
}

void TestElementDialogs::enterKey_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("control"); // where Enter is pressed
    QTest::addColumn<QString>("inserted"); // empty: nothing
    QTest::addColumn<bool>("closes");

    // In the text and check boxes of the rule dialog Enter acts as OK, and the tag shows the
    // opening values since nothing was changed.
    QTest::newRow("rule, width box") << "HorizontaL" << "Text1" << "<hr size=\"1\" >" << true;
    QTest::newRow("rule, thickness box") << "HorizontaL" << "Combo1" << "<hr size=\"1\" >" << true;
    QTest::newRow("rule, no shading") << "HorizontaL" << "Check1" << "<hr size=\"1\" >" << true;
    // With the focus on a button other than OK, Enter neither presses that button nor reaches OK,
    // so the dialog stays open and the document stays empty.
    QTest::newRow("rule, on Cancel") << "HorizontaL" << "Command2" << "" << false;
    QTest::newRow("list, item box") << "frmList" << "Text1" << "<ul type=disc>\r\n <li>New Item\r\n</ul>" << true;
    QTest::newRow("list, list box") << "frmList" << "List1" << "<ul type=disc>\r\n <li>New Item\r\n</ul>" << true;
    QTest::newRow("list, on New") << "frmList" << "Command3" << "" << false;
    QTest::newRow("start tag, name list") << "frmTag" << "List1" << "<a>" << true;
    // The comment names no default button: Enter is a line break.
    QTest::newRow("comment, text") << "frmComment" << "Text1" << "" << false;
}

void TestElementDialogs::enterKey()
{
    QFETCH(QString, dialog);
    QFETCH(QString, control);
    QFETCH(QString, inserted);
    QFETCH(bool, closes);
    DocumentFixture f;
    frmDocument *doc = documentWith(f, "", 0);
    QPointer<QDialog> dlg = open(f.main.get(), dialog);
    // Qt lets a focused button with autoDefault take Enter for itself, which would break the rows
    // that expect OK or nothing. The loop therefore checks the property on each push button, and
    // names the button that fails.
    for (QPushButton *b : dlg->findChildren<QPushButton *>())
        QVERIFY2(!b->autoDefault(), qPrintable(b->objectName()));
    // The temporary byte array lives to the end of this statement, which covers the lookup that
    // uses its characters.
    auto *target = child<QWidget>(dlg, control.toLatin1().constData());
    QVERIFY(target);
    // An editable combo box is typed into through its inner line edit, so the focus and the key
    // have to go there.
    if (auto *combo = qobject_cast<QComboBox *>(target))
        target = combo->lineEdit();
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(doc->rtfText->Text(), inserted);
    if (closes) {
        // The dialog deletes itself a little after OK, hence the wait.
        QTRY_VERIFY(dlg.isNull());
    } else {
        // The pointer is tested first, as a deleted dialog would otherwise be dereferenced. In the
        // list dialog a pressed Command3 would have added a second item, so a count of 1 shows
        // that it was not pressed.
        QVERIFY(dlg && dlg->isVisible());
        // Nor did Enter press the button it stood on.
        if (dialog == "frmList")
            QCOMPARE(child<QListWidget>(dlg, "List1")->count(), 1);
        dlg->close();
    }
}

void TestElementDialogs::ruleColourAndPreview()
{
    DocumentFixture f;
    frmDocument *doc = documentWith(f, "", 0);
    auto *dlg = static_cast<HorizontaL *>(open(f.main.get(), "HorizontaL"));
    QCOMPARE(dlg->windowTitle(), QString("Horisontal Ruler"));
    QCOMPARE(dlg->Combo1->count(), 9);
    QCOMPARE(dlg->Combo2->currentText(), QString("Center"));
    QVERIFY(dlg->Option2->isChecked());

    // Thickness: a number moves the preview, anything else leaves it.
    dlg->Combo1->setEditText("5");
    // The preview follows the edit text at once. "x" is no number and "0" gives no visible line,
    // so both leave the width at 5.
    QCOMPARE(dlg->Line1->BorderWidth(), 5);
    dlg->Combo1->setEditText("x");
    QCOMPARE(dlg->Line1->BorderWidth(), 5);
    dlg->Combo1->setEditText("0");
    QCOMPARE(dlg->Line1->BorderWidth(), 5);
    dlg->Combo1->setCurrentIndex(2);
    // Index 2 is the entry 3. This choice stays to the end of the test and is the size="3" in the
    // final tag.
    QCOMPARE(dlg->Line1->BorderWidth(), 3);
    // Typed values add no item to the lists.
    QCOMPARE(dlg->Combo1->count(), 9);

    // A picked colour fills the box and the preview, red pair first, padded.
    f.prompts.expectColor(QColor(1, 2, 3));
    // Command3 has a signal of its own named Click, which is emitted directly. The answer for the
    // colour prompt has to be queued before this, because the prompt is raised while the signal is
    // handled.
    emit dlg->Command3->Click();
    QCOMPARE(dlg->Text2->text(), QString("#010203"));
    QCOMPARE(dlg->Line1->BorderColor(), QColor(1, 2, 3));
    f.prompts.expectColor(QColor(255, 0, 0));
    emit dlg->Command3->Click();
    QCOMPARE(dlg->Text2->text(), QString("#FF0000"));
    // Cancelled: both keep what they had.
    f.prompts.expectColor(std::nullopt);
    emit dlg->Command3->Click();
    // This shows that the third, cancelled prompt was really asked for. Without it the next two
    // checks would also pass if no prompt had come up.
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(dlg->Text2->text(), QString("#FF0000"));
    QCOMPARE(dlg->Line1->BorderColor(), QColor(255, 0, 0));

    // Option1 takes over from Option2, which was checked on opening, and turns the typed 50 into
    // 50%.
    QTest::keyClicks(dlg->Text1, "50");
    dlg->Option1->setChecked(true);
    dlg->Check1->setChecked(true);
    dlg->Combo2->setCurrentIndex(2);
    dlg->Command1->click();
    // The width, size, colour, shading and alignment come in this fixed order. The builder itself
    // writes Noshade, as its own tests show; here the name is lowered with the other attribute
    // names while the values Right and #FF0000 keep their case.
    QCOMPARE(doc->rtfText->Text(), QString("<hr width=\"50%\" size=\"3\" color=\"#FF0000\" noshade align=\"Right\">"));
}

void TestElementDialogs::listEditing()
{
    DocumentFixture f;
    frmDocument *doc = documentWith(f, "", 0);
    // The main window is shown and the dialog made active because QApplication::focusWidget is
    // null while no window of the program is active.
    f.main->show();
    auto *dlg = static_cast<frmList *>(open(f.main.get(), "frmList"));
    dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dlg));
    // Reads the list afresh on each call, so one helper serves for the state after every step.
    auto items = [dlg] {
        QStringList out;
        for (int i = 0; i < dlg->List1->count(); ++i)
            out << dlg->List1->item(i)->text();
        return out;
    };

    // Opening: one item, its text selected in the box that has the focus.
    QCOMPARE(items(), QStringList{"New Item"});
    QCOMPARE(dlg->List1->currentRow(), 0);
    // The focus and the selection may settle only after some events have run, so both are polled.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dlg->Text1));
    QTRY_COMPARE(dlg->Text1->selectedText(), QString("New Item"));

    // Typing replaces the selected item at once.
    QTest::keyClicks(dlg->Text1, "a");
    QCOMPARE(items(), QStringList{"a"});
    // Command3 adds an item with the opening text and selects it, and the box shows that text. It
    // is selected before typing, as "b" would otherwise be added to "New Item".
    dlg->Command3->click();
    QCOMPARE(dlg->Text1->text(), QString("New Item"));
    dlg->Text1->selectAll();
    QTest::keyClicks(dlg->Text1, "b");
    dlg->Command3->click();
    dlg->Text1->selectAll();
    QTest::keyClicks(dlg->Text1, "c");
    QCOMPARE(items(), (QStringList{"a", "b", "c"}));

    // Up on the first and down on the last change nothing.
    dlg->List1->setCurrentRow(0);
    dlg->Command6->click();
    dlg->List1->setCurrentRow(2);
    dlg->Command7->click();
    QCOMPARE(items(), (QStringList{"a", "b", "c"}));
    // Up on the last, then down on the first.
    dlg->Command6->click();
    // Command6 swaps the current item with the one above: from a, b, c with row 2 current comes a,
    // c, b. The selection moves along with the item to row 1.
    QCOMPARE(items(), (QStringList{"a", "c", "b"}));
    QCOMPARE(dlg->List1->currentRow(), 1);
    dlg->List1->setCurrentRow(0);
    dlg->Command7->click();
    // Command7 does the same downwards: a at row 0 of a, c, b changes places with c, giving c, a,
    // b with row 1 current.
    QCOMPARE(items(), (QStringList{"c", "a", "b"}));
    QCOMPARE(dlg->List1->currentRow(), 1);

    // A click on an item puts it in the box.
    QListWidgetItem *third = dlg->List1->item(2);
    // A real mouse event is sent to the viewport, since that is the widget in which an item view
    // receives clicks and to which visualItemRect refers.
    QTest::mouseClick(dlg->List1->viewport(), Qt::LeftButton, {},
                      dlg->List1->visualItemRect(third).center());
    QCOMPARE(dlg->List1->currentRow(), 2);
    QCOMPARE(dlg->Text1->text(), QString("b"));
    // A key moves in the list, and the box follows the item it lands on.
    dlg->List1->setFocus();
    QTest::keyClick(dlg->List1, Qt::Key_Up);
    QCOMPARE(dlg->List1->currentRow(), 1);
    QCOMPARE(dlg->Text1->text(), QString("a"));
    // The key also hands the focus back to the box, so typing can go on there.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dlg->Text1));

    // Deleting the selected third item selects the second; the box keeps the
    // removed text until typing changes the newly selected item.
    dlg->List1->setCurrentRow(2);
    // The row has to be set first, because text put in the box is written to the selected item.
    // With row 1 still current, this line would turn "a" into "b".
    dlg->Text1->setText("b");
    dlg->Command4->click();
    QCOMPARE(items(), (QStringList{"c", "a"}));
    QCOMPARE(dlg->List1->currentRow(), 1);
    QCOMPARE(dlg->Text1->text(), QString("b"));
    // Text set by code counts like typing and changes the item that is now selected, from "a" to
    // "A2".
    dlg->Text1->setText("A2");
    QCOMPARE(items(), (QStringList{"c", "A2"}));

    // Emptied, then typing starts the list again.
    dlg->Command4->click();
    // Two items are left, so two clicks empty the list, and the third click further down must be
    // harmless.
    dlg->Command4->click();
    QCOMPARE(dlg->List1->count(), 0);
    dlg->Command4->click(); // nothing left to delete
    // The box can still hold text from a removed item, so it is emptied to make the new item "z"
    // and nothing more.
    dlg->Text1->clear();
    QTest::keyClicks(dlg->Text1, "z");
    QCOMPARE(items(), QStringList{"z"});
    QCOMPARE(dlg->List1->currentRow(), 0);

    // Option2 chooses the numbered list and Check1 adds the closing item tags. The second item is
    // typed as markup and goes out unescaped.
    dlg->Option2->setChecked(true);
    dlg->Check1->setChecked(true);
    dlg->Command3->click();
    dlg->Text1->selectAll();
    QTest::keyClicks(dlg->Text1, "<b>y</b>");
    dlg->Command1->click();
    QCOMPARE(doc->rtfText->Text(), QString("<ol>\r\n <li>z</li>\r\n <li><b>y</b></li>\r\n</ol>"));
}

void TestElementDialogs::commentOkState()
{
    DocumentFixture f;
    frmDocument *doc = documentWith(f, "x", 1);
    auto *dlg = static_cast<frmComment *>(open(f.main.get(), "frmComment"));
    QCOMPARE(dlg->windowTitle(), QString("Insert Comment"));
    QVERIFY(!dlg->Command1->isEnabled());
    // A single blank is enough to enable OK, so the text is not trimmed before it is tested for
    // being empty. Taking it out again disables the button.
    QTest::keyClick(dlg->Text1, Qt::Key_Space);
    QVERIFY(dlg->Command1->isEnabled());
    QTest::keyClick(dlg->Text1, Qt::Key_Backspace);
    QVERIFY(!dlg->Command1->isEnabled());
    // A disabled OK writes nothing.
    QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    QCOMPARE(doc->rtfText->Text(), QString("x"));

    QTest::keyClicks(dlg->Text1, "a -->");
    QTest::keyClick(dlg->Text1, Qt::Key_Return);
    QTest::keyClicks(dlg->Text1, "b");
    dlg->Command1->click();
    // The typed text is copied as it is, and the line break made by Enter arrives in the document
    // as carriage return and line feed.
    QCOMPARE(doc->rtfText->Text(), QString("x<!-- a -->\r\nb -->"));
}

void TestElementDialogs::cancelWritesNothing()
{
    const QStringList names{"HorizontaL", "frmList", "frmTag", "frmComment"};
    for (const QString &name : names) {
        // Each dialog gets a new fixture, so a document changed by one of them cannot hide or
        // cause a failure in the next.
        DocumentFixture f;
        frmDocument *doc = documentWith(f, "keep", 2);
        QPointer<QDialog> dlg = open(f.main.get(), name);
        if (name == "frmComment")
            QTest::keyClicks(child<QPlainTextEdit>(dlg, "Text1"), "text");
        child<QPushButton>(dlg, "Command2")->click();
        QTRY_VERIFY2(dlg.isNull(), qPrintable(name));
        // The close box acts as Cancel.
        dlg = open(f.main.get(), name);
        // The second dialog is closed without a button. The document is compared after both ways
        // out, and the modified flag shows that not even an equal text was written back.
        dlg->close();
        QTRY_VERIFY2(dlg.isNull(), qPrintable(name));
        QCOMPARE(doc->rtfText->Text(), QString("keep"));
        QVERIFY2(!doc->isModified(), qPrintable(name));
    }
}

void TestElementDialogs::withoutDocument()
{
    DocumentFixture f;
    for (const QString name : {"HorizontaL", "frmList", "frmTag", "frmComment"}) {
        QPointer<QDialog> dlg = open(f.main.get(), name);
        // OK in the comment dialog is disabled while the text is empty. Without this typing the
        // click would do nothing and the wait for the dialog to go would run out.
        if (name == QLatin1String("frmComment"))
            QTest::keyClicks(child<QPlainTextEdit>(dlg, "Text1"), "text");
        child<QPushButton>(dlg, "Command1")->click();
        QTRY_VERIFY2(dlg.isNull(), qPrintable(name));
    }
    // OK with nowhere to write simply closes the dialog and does not make a document.
    QCOMPARE(f.openCount(), 0);
}

void TestElementDialogs::menuItemsOpenTheirDialogs()
{
    DocumentFixture f;
    frmDocument *doc = documentWith(f, "", 0);
    f.main->show();
    const QList<QPair<QString, QString>> items{
        {"mnuHR", "HorizontaL"}, {"mnuInsertList", "frmList"}, {"mnuStartTag", "frmTag"},
        {"mnuInsertComment", "frmComment"}};
    for (const auto &[item, window] : items) {
        QAction *action = f.main->menuItem(item);
        QVERIFY2(action && action->isEnabled(), qPrintable(item));
        QString seen;
        // The handler is set up before the command runs, since the dialog is answered while
        // trigger is still at work. For the same reason it is fine to capture a local variable by
        // reference: it is read right after trigger returns.
        whenModalOpens<QDialog>([&seen](QDialog *dlg) {
            seen = dlg->objectName();
            // This lookup matches in the comment dialog alone, where Text1 is a QPlainTextEdit;
            // the typed "c" enables its OK.
            if (auto *text = child<QPlainTextEdit>(dlg, "Text1"))
                QTest::keyClicks(text, "c");
            child<QPushButton>(dlg, "Command1")->click();
        });
        action->trigger();
        QCOMPARE(seen, window);
        // One showing only: the next command makes the window anew.
        QTRY_VERIFY(!f.main->loadedWindow(window));
    }
    // A text that goes on after its first tag leaves the caret behind that tag.
    QCOMPARE(doc->rtfText->Text(),
             QString("<hr size=\"1\" ><ul type=disc><a><!-- c -->\r\n <li>New Item\r\n</ul>"));
}

void TestElementDialogs::helpButtons()
{
    // The main window is declared last, so it is destroyed before the prompts and the environment
    // it was built under.
    TestEnv env(true);
    ScriptedPrompts prompts;
    frmMain main;
    fMainForm = &main;
    auto *list = new frmList(&main);
    list->Command5->click();
    // The pointer is kept and used again for the rule dialog, so the test also shows that the
    // second help button loads its page into the same window.
    HelpWindow *w = main.hHelp()->HHWndHandle();
    QVERIFY(w && w->isVisible());
    QCOMPARE(main.hHelp()->HHKeyword(), QString("LIST"));
    QCOMPARE(w->currentUrl().fileName(), QString("list.html"));
    list->close();

    auto *rule = new HorizontaL(&main);
    rule->Command4->click();
    QVERIFY(w->currentUrl().path().endsWith("/tags/hr.html"));
    // The rule dialog asks for a place within its page, not just the page.
    QCOMPARE(w->currentUrl().fragment(), QString("dialog"));
    rule->close();
    // A failed help call would be expected to tell the user, so no message may have been shown.
    QVERIFY(prompts.messages().isEmpty());
    // The global must not outlive the local window it points to.
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestElementDialogs)
#include "tst_elementdialogs.moc"
