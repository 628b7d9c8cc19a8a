// The Goto dialog and Insert Bookmark on real document windows and editors.
#include "commands/bookmarks.h"
#include "commands/form16.h"
#include "commands/insertbookmark.h"
#include "document/tst_frmdocument_fixture.h"
#include "platform/intervaltimer.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Drives Insert Bookmark and the Goto dialog as a user would, through clicks, typed keys and
// scripted answers, and checks caret, text, selection and modified flag afterwards. Each test
// builds its own DocumentFixture, whose main window holds the documents and whose prompts stand in
// for input and message boxes. Expected prompts have to be queued before the action that raises
// them, because they are answered while that action runs. The _data slots supply rows to the test
// of the same name. Goto tests hold the dialog in a QPointer, so a dialog deleted on closing and
// one merely hidden both count as closed.
class TestGoto : public QObject
{
    Q_OBJECT
private slots:
    void insertBookmark_data();
    void insertBookmark();
    void insertBookmarkReplacesSelection();
    void insertBookmarkWithoutDocument();
    void modes_data();
    void modes();
    void bookmarkMode_data();
    void bookmarkMode();
    void okEnabling();
    void keyboard();
    void withoutDocument();
    void menuItemsAreBound();
};

namespace {

const QString kPrompt = "Enter a unique bookmark name (For example: 'table start').";
const QString kApostrophe = "You can not use the character  '  in the bookmark name";
const QString kTooLong = "The name can not be longer than 50 characters";

// Script steps: "?name" answers the name question, "x" cancels it, "!text"
// expects a message box holding text.
void queue(ScriptedPrompts &prompts, const QStringList &steps)
{
    // Steps are queued in list order, which is the order the command has to ask in. The test for
    // "x" is an exact match and comes first. A step that is neither "x" nor starts with "?"
    // becomes a message expectation with its first character dropped, so a forgotten "!" would
    // cost the text its first letter.
    for (const QString &s : steps) {
        if (s == "x")
            prompts.expectInput(std::nullopt);
        else if (s.startsWith('?'))
            prompts.expectInput(s.mid(1));
        else
            prompts.expectMessage(MsgResult::Ok, s.mid(1));
    }
}

// Uses show() and not a blocking call, so the test keeps control and can click and type while the
// dialog is open.
Form16 *openGoto(frmMain *main)
{
    auto *dlg = new Form16(main);
    dlg->show();
    return dlg;
}

// Looks the button up by object name, so a data row can choose the mode with a string such as
// "Option3". A misspelt name yields a null pointer, which the caller uses without a check.
QRadioButton *option(Form16 *dlg, const QString &name)
{
    return dlg->findChild<QRadioButton *>(name);
}

} // namespace

void TestGoto::insertBookmark_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("written"); // empty: nothing written

    // Exactly 50 characters is the longest accepted name. The row with "b" appended has 51 and
    // must bring the length message and then a second question.
    const QString n50(50, 'a');
    QTest::newRow("default answer") << QStringList{"?Bookmark"} << "Bookmark";
    QTest::newRow("50 characters") << QStringList{"?" + n50} << n50;
    QTest::newRow("51 characters, asked again")
        << QStringList{"?" + n50 + "b", "!" + kTooLong, "?short"} << "short";
    QTest::newRow("apostrophe, then cancel") << QStringList{"?it's", "!" + kApostrophe, "x"} << "";
    // This answer breaks both rules at once, with an apostrophe and 51 characters in total, yet
    // only the apostrophe message is queued. A length check that ran first would show a different
    // text and fail the row.
    QTest::newRow("apostrophe before length is checked")
        << QStringList{"?'" + n50, "!" + kApostrophe, "?ok"} << "ok";
    QTest::newRow("cancel") << QStringList{"x"} << "";
    // An empty answer has the same outcome as a cancel: no message, no second question and nothing
    // written.
    QTest::newRow("empty answer") << QStringList{"?"} << "";
}

void TestGoto::insertBookmark()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, written);
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("<p>ab</p>\r\n");
    // Reset after setText, so that a "1" at the end can be put down to the command and a "0" shows
    // that a cancel left the flag alone.
    doc->Modyfied->setText("0");
    // Position 3 lies just behind "<p>", so the marker must land between the tag and "ab".
    doc->rtfText->setSelStart(3);
    queue(f.prompts, steps);

    InsertBookmark(f.main.get());

    QVERIFY(f.prompts.allAnswered());
    // The same prompt text is required for each question asked, including the repeated one after a
    // refused name.
    for (const ScriptedPrompts::Asked &a : f.prompts.asked())
        if (a.kind == ScriptedPrompts::Kind::Input)
            QCOMPARE(a.text, kPrompt);
    // Cancelled and empty answers end here: the text must be unchanged and the document must not
    // count as modified.
    if (written.isEmpty()) {
        QCOMPARE(doc->rtfText->Text(), QString("<p>ab</p>\r\n"));
        QCOMPARE(doc->Modyfied->text(), QString("0"));
        return;
    }
    const QString marker = BookmarkComment(written);
    QCOMPARE(doc->rtfText->Text(), "<p>" + marker + "ab</p>\r\n");
    // The caret ends up behind the inserted marker, at 3 plus its length, so typing goes on after
    // it.
    QCOMPARE(doc->rtfText->SelStart(), 3 + marker.size());
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    // Every name the command accepts is listed again by the scan.
    QCOMPARE(Bookmarks::Scan(doc->rtfText->Text()).names, QStringList{written});
}

void TestGoto::insertBookmarkReplacesSelection()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("one\r\ntwo\r\n");
    // Puts the text just set on record for undo; the single Undo at the end has to bring back
    // exactly this state.
    doc->rtfText->AddUndo();
    doc->rtfText->setSelection(5, 3); // "two"
    f.prompts.expectInput("here");
    // Through the menu item, as Ctrl+G reaches it.
    QAction *item = f.main->menuItem("mnuInsertBookmark");
    // The pointer is tested before isEnabled(), so a missing menu item fails the test instead of
    // crashing it.
    QVERIFY(item && item->isEnabled());
    item->trigger();
    QCOMPARE(doc->rtfText->Text(), "one\r\n" + BookmarkComment("here") + "\r\n");
    QCOMPARE(doc->rtfText->SelLength(), qsizetype(0));
    // One undo takes the marker away again.
    doc->rtfText->Undo();
    QCOMPARE(doc->rtfText->Text(), QString("one\r\ntwo\r\n"));
}

// The name is asked for even when no document is open. The answer is then dropped without a
// message, and no document is created to hold it.
void TestGoto::insertBookmarkWithoutDocument()
{
    DocumentFixture f;
    f.prompts.expectInput("lost");
    InsertBookmark(f.main.get());
    QVERIFY(f.prompts.allAnswered());
    QVERIFY(f.prompts.messages().isEmpty());
    QCOMPARE(f.openCount(), 0);
}

void TestGoto::modes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("caret");   // -1: where it was
    QTest::addColumn<bool>("invalid"); // "Invalid line number!" and the dialog stays

    // Positions count a line break as two characters whichever breaks the text was given with.
    for (const QString &br : {QString("\n"), QString("\r\n")}) {
        // With two characters for each break, "one" takes 0 to 2, "two" starts at 5, "three"
        // starts at 10 and the end is 15. The LF rows expect these same numbers, although the
        // string handed over is two characters shorter.
        const QString text = "one" + br + "two" + br + "three";
        const QString tag = br == "\n" ? "LF " : "CRLF ";
        // Returns the row after its first column, so each line below only adds mode, box, caret
        // and invalid. The LF or CRLF tag keeps row names distinct across the two passes.
        auto row = [&](const char *name) -> QTestData & { return QTest::newRow(qPrintable(tag + name)) << text; };
        row("line 1") << "Option1" << "1" << 0 << false;
        row("line 2") << "Option1" << "2" << 5 << false;
        // Blanks around the number are accepted, as is the plus sign in "+7" further down.
        row("last line") << "Option1" << " 3 " << 10 << false;
        row("line past the end") << "Option1" << "4" << -1 << true;
        row("line 0") << "Option1" << "0" << -1 << true;
        row("negative line") << "Option1" << "-2" << -1 << true;
        row("letters for a line") << "Option1" << "two" << -1 << true;
        row("character 0") << "Option2" << "0" << 0 << false;
        row("character after a break") << "Option2" << "+7" << 7 << false;
        // Unlike a negative line, a negative character number gives no message: the dialog closes
        // and the caret stays at 2.
        row("negative character") << "Option2" << "-3" << -1 << false;
        row("letters for a character") << "Option2" << "x1" << -1 << true;
        // A number past the end is cut to the text length, so 500 leads to 15. A line number past
        // the end is refused instead.
        row("character past the end") << "Option2" << "500" << 15 << false;
        row("start") << "Option3" << "" << 0 << false;
        row("end") << "Option4" << "" << 15 << false;
    }
}

void TestGoto::modes()
{
    QFETCH(QString, text);
    QFETCH(QString, mode);
    QFETCH(QString, box);
    QFETCH(int, caret);
    QFETCH(bool, invalid);

    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText(text);
    // Compared with what the editor gives back and not with the row's text, so the check does not
    // depend on how the editor stores the breaks.
    const QString before = doc->rtfText->Text();
    // No row expects position 2 as its target, so a caret found there at the end has not moved.
    doc->rtfText->setSelStart(2);
    QPointer<Form16> dlg = openGoto(f.main.get());
    option(dlg, mode)->click();
    // The Start and End rows leave the box empty; those modes disable it, and OK must work without
    // a number.
    if (!box.isEmpty())
        QTest::keyClicks(dlg->Txtgo, box);
    // OK is enabled even for "two" or "-2". The number is judged on the click, not while typing.
    QVERIFY(dlg->Command1->isEnabled());
    if (invalid)
        f.prompts.expectMessage(MsgResult::Ok, "Invalid line number!");
    dlg->Command1->click();

    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(doc->rtfText->SelStart(), qsizetype(caret < 0 ? 2 : caret));
    QCOMPARE(doc->rtfText->SelLength(), qsizetype(0));
    QCOMPARE(doc->rtfText->Text(), before);
    // The dialog stays open exactly when the entry was refused. A deleted dialog makes the left
    // side false, the same as a hidden one.
    QCOMPARE(dlg && dlg->isVisible(), invalid);
    if (invalid)
        QCOMPARE(f.prompts.messages(), QStringList{"Invalid line number!"});
}

void TestGoto::bookmarkMode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<int>("pick");     // entry chosen in the list
    QTest::addColumn<QString>("target"); // marker the caret lands on (its first occurrence)

    const QString n59(59, 'n');
    const QString n60(60, 'm');
    // The markers sit behind different numbers of breaks, so a position counted with the wrong
    // break length would miss the target in one of the two passes.
    for (const QString &br : {QString("\n"), QString("\r\n")}) {
        const QString tag = br == "\n" ? "LF " : "CRLF ";
        // "table" is also the beginning of "table start", which comes first in the text. A search
        // for the bare name or an unfinished marker would stop at the wrong one.
        QTest::newRow(qPrintable(tag + "table after table start"))
            << "<html>" + br + BookmarkComment("table start") + br + "<p>x</p>" + br + BookmarkComment("table") + br
            << QStringList{"table start", "table"} << 1 << BookmarkComment("table");
        // Both duplicates are listed, but picking the second one (index 1) still leads to the
        // first marker.
        QTest::newRow(qPrintable(tag + "duplicates lead to the first"))
            << "a" + br + BookmarkComment("dup") + br + "b" + br + BookmarkComment("dup")
            << QStringList{"dup", "dup"} << 1 << BookmarkComment("dup");
        // A name of 59 characters is listed and one of 60 is not. The 60 blanks keep the unclosed
        // opening well away from the next marker, so the valid marker after it must still be
        // found.
        QTest::newRow(qPrintable(tag + "59 listed, 60 and unclosed skipped"))
            << BookmarkComment(n60) + br + QString(Bookmarks::Opening) + "open" + br + QString(60, ' ') + br
                   + BookmarkComment(n59)
            << QStringList{n59} << 0 << BookmarkComment(n59);
    }
}

void TestGoto::bookmarkMode()
{
    QFETCH(QString, text);
    QFETCH(QStringList, listed);
    QFETCH(int, pick);
    QFETCH(QString, target);

    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText(text);
    const QString before = doc->rtfText->Text();
    // Starts with three characters selected, so a selection length of 0 at the end shows that the
    // jump cleared it.
    doc->rtfText->setSelection(0, 3);
    QPointer<Form16> dlg = openGoto(f.main.get());
    dlg->Option5->click();
    QVERIFY(dlg->CMBBook->isVisible());
    QVERIFY(!dlg->Txtgo->isVisible());
    QCOMPARE(dlg->Label1->text(), QString("Select Bookmark"));
    QStringList entries;
    for (int i = 0; i < dlg->CMBBook->count(); ++i)
        entries << dlg->CMBBook->itemText(i);
    QCOMPARE(entries, listed);
    QCOMPARE(dlg->CMBBook->currentIndex(), 0);

    dlg->CMBBook->setCurrentIndex(pick);
    // Runs the timer's handler directly, so the test need not wait for the 100 ms tick that would
    // enable OK.
    dlg->Timer1_Timer();
    QVERIFY(dlg->Command1->isEnabled());
    dlg->Command1->click();
    QVERIFY(!dlg || !dlg->isVisible());
    // indexOf gives the first occurrence, which is also what the duplicates row demands.
    QCOMPARE(doc->rtfText->SelStart(), before.indexOf(target));
    QCOMPARE(doc->rtfText->SelLength(), qsizetype(0));
    QCOMPARE(doc->rtfText->Text(), before);
}

void TestGoto::okEnabling()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("<p>plain</p>");
    QPointer<Form16> dlg = openGoto(f.main.get());

    // As it opens.
    QCOMPARE(dlg->windowTitle(), QString("Goto"));
    QVERIFY(dlg->Option1->isChecked());
    // This label is only there on opening. Clicking Option1 later changes it to "Enter Line
    // number", as checked further down.
    QCOMPARE(dlg->Label1->text(), QString("Enter number"));
    QVERIFY(dlg->Txtgo->isVisible() && dlg->Txtgo->isEnabled() && dlg->Txtgo->text().isEmpty());
    QVERIFY(!dlg->CMBBook->isVisible());
    QVERIFY(!dlg->Command1->isEnabled());
    QVERIFY(dlg->Command1->isDefault());
    QVERIFY(dlg->Timer1->isActive());
    QCOMPARE(dlg->Timer1->Interval(), 100);

    // The number box decides.
    QTest::keyClick(dlg->Txtgo, Qt::Key_5);
    QVERIFY(dlg->Command1->isEnabled());
    QTest::keyClick(dlg->Txtgo, Qt::Key_Backspace);
    QVERIFY(!dlg->Command1->isEnabled());
    QTest::keyClicks(dlg->Txtgo, "12");

    // Start and End need no number: the box greys out and keeps its text.
    for (QRadioButton *o : {dlg->Option3, dlg->Option4}) {
        // Emptied before the click, so an enabled OK must come from the Start or End mode and not
        // from a leftover number.
        dlg->Txtgo->clear();
        o->click();
        QVERIFY(dlg->Command1->isEnabled());
        QVERIFY(!dlg->Txtgo->isEnabled());
        QCOMPARE(dlg->Label1->text(), QString());
    }
    dlg->Txtgo->setText("12");
    dlg->Option2->click();
    QCOMPARE(dlg->Label1->text(), QString("Enter Character number"));
    QVERIFY(dlg->Txtgo->isEnabled());
    // Returning to a number mode selects the old number, so the next key typed replaces it.
    QCOMPARE(dlg->Txtgo->selectedText(), QString("12"));
    QVERIFY(dlg->Command1->isEnabled());

    // No markers: the list stays empty and OK keeps its state, timer or not.
    dlg->Txtgo->clear();
    dlg->Option1->click();
    QCOMPARE(dlg->Label1->text(), QString("Enter Line number"));
    QVERIFY(!dlg->Command1->isEnabled());
    dlg->Option5->click();
    QCOMPARE(dlg->CMBBook->count(), 0);
    dlg->Timer1_Timer();
    QVERIFY(!dlg->Command1->isEnabled());

    // Markers: the timer enables OK, and keeps it enabled back in Line mode
    // with an empty box, where OK then refuses the empty number.
    doc->rtfText->setSelStart(0);
    doc->rtfText->setSelText(BookmarkComment("b"));
    // Option5 is already checked here. Clicking it again must read the document anew, since the
    // list was empty and now has to show "b".
    dlg->Option5->click();
    QCOMPARE(dlg->CMBBook->currentText(), QString("b"));
    dlg->Timer1_Timer();
    QVERIFY(dlg->Command1->isEnabled());
    dlg->Option1->click();
    QVERIFY(!dlg->Command1->isEnabled());
    // The list still holds "b", so the tick enables OK although the mode is Line and the box is
    // empty.
    dlg->Timer1_Timer();
    QVERIFY(dlg->Command1->isEnabled());
    f.prompts.expectMessage(MsgResult::Ok, "Invalid line number!");
    dlg->Command1->click();
    QVERIFY(f.prompts.allAnswered());
    QVERIFY(dlg && dlg->isVisible());
}

void TestGoto::keyboard()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("one\r\ntwo");
    doc->rtfText->setSelStart(1);
    QPointer<Form16> dlg = openGoto(f.main.get());

    QList<QWidget *> chain{dlg->Option1};
    // Walks the tab order from Option1 and leaves out widgets that take no focus, such as labels.
    // The focus chain is a ring, so with fewer than nine focusable widgets the walk would come
    // round to Option1 again and the comparison would fail instead of hanging.
    for (QWidget *w = dlg->Option1->nextInFocusChain(); chain.size() < 9; w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus)
            chain << w;
    // Option3 comes after Option5 in the tab order, and the number box is last.
    const QList<QWidget *> order{dlg->Option1, dlg->Option2, dlg->Option4, dlg->Option5, dlg->Option3,
                                 dlg->CMBBook, dlg->Command1, dlg->Command2, dlg->Txtgo};
    QCOMPARE(chain, order);

    // Escape is not Cancel.
    QTest::keyClick(dlg->Txtgo, Qt::Key_Escape);
    QVERIFY(dlg && dlg->isVisible());
    // Enter does nothing while OK is disabled, and presses it once enabled.
    QTest::keyClick(dlg->Txtgo, Qt::Key_Return);
    QVERIFY(dlg && dlg->isVisible());
    QTest::keyClicks(dlg->Txtgo, "2");
    QTest::keyClick(dlg->Txtgo, Qt::Key_Return);
    QVERIFY(!dlg || !dlg->isVisible());
    QCOMPARE(doc->rtfText->SelStart(), qsizetype(5));
    QVERIFY(f.prompts.messages().isEmpty());

    // Cancel closes without moving anything.
    dlg = openGoto(f.main.get());
    QTest::keyClicks(dlg->Txtgo, "1");
    dlg->Command2->click();
    QVERIFY(!dlg || !dlg->isVisible());
    QCOMPARE(doc->rtfText->SelStart(), qsizetype(5));
}

// Without a document the bookmark list is empty, and OK neither closes the dialog nor shows a
// message. This holds for Start as well as for a well-formed line number.
void TestGoto::withoutDocument()
{
    DocumentFixture f;
    QPointer<Form16> dlg = openGoto(f.main.get());
    dlg->Option5->click();
    QCOMPARE(dlg->CMBBook->count(), 0);
    dlg->Option3->click();
    dlg->Command1->click();
    QVERIFY(dlg && dlg->isVisible());
    dlg->Option1->click();
    QTest::keyClicks(dlg->Txtgo, "3");
    dlg->Command1->click();
    QVERIFY(dlg && dlg->isVisible());
    QVERIFY(f.prompts.messages().isEmpty());
}

void TestGoto::menuItemsAreBound()
{
    DocumentFixture f;
    QVERIFY(frmMain::windowBuilt("Form16"));
    QVERIFY(f.main->hasCommand("mnuGoto"));
    QVERIFY(f.main->hasCommand("mnuInsertBookmark"));
    // Safe to follow the pointer only because the hasCommand check above has passed. Ctrl+G
    // belongs to Insert Bookmark, not to Goto.
    QCOMPARE(f.main->menuItem("mnuInsertBookmark")->shortcut(), QKeySequence("Ctrl+G"));
}

TARNEL_TEST_MAIN(TestGoto)
#include "tst_goto.moc"
