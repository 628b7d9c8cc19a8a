// The macro list of a document window: List Macros and its placement, picks with the list keys, Ctrl+Shift letters, Ctrl+W and Shift+Tab.
#include "commands/frmmacro.h"
#include "commands/macrolist.h"
#include "document/tst_frmdocument_fixture.h"
#include "platform/intervaltimer.h"
#include "platform/units.h"
#include "support/whenmodal.h"
#include "widgets/popuplist.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QDir>
#include <QFile>
#include <QTest>

// A macro file in the program's Macro folder.
inline void writeMacro(const TestEnv &env, const QString &fileName, const QByteArray &bytes)
{
    // QFile::open does not create missing folders, so the path is made first; mkpath also succeeds
    // when the folder is already there, which lets a test write several macros.
    QDir().mkpath(env.programFolder() + "/Macro");
    QFile f(env.programFolder() + "/Macro/" + fileName);
    // Without the Text flag the bytes land on disk as given, so line breaks and code page bytes in
    // the tests are exact. WriteOnly replaces an earlier file of the same name.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

namespace {

// The inner Qt editor, which the tests need for key events, the viewport and the caret rectangle.
QPlainTextEdit *area(frmDocument *doc)
{
    return doc->rtfText->richControl();
}

// List Macros from the menu, with the list unrolled by Mac's ticks.
void listMacros(DocumentFixture &f, frmDocument *doc)
{
    // A failed check in this helper returns from the helper alone; the calling test then goes on
    // with its next line.
    QAction *item = f.main->menuItem("mnuList");
    QVERIFY(item);
    item->setEnabled(true);   // the menu refresh decides this in the program
    item->trigger();
    MacroList *macros = MacroList::of(doc);
    QVERIFY(macros);
    // The interval doubles as the running flag: 20 after the menu click means the unrolling has
    // begun, and 0 means it has ended.
    QCOMPARE(macros->Mac()->Interval(), 20);
    // The ticks are called by hand, so no real time has to pass. The cap of 100 turns a timer that
    // does not stop into a failed check below instead of an endless loop.
    for (int tick = 0; tick < 100 && macros->Mac()->Interval() != 0; ++tick)
        macros->Mac_Timer();
    QCOMPARE(macros->Mac()->Interval(), 0);
}

} // namespace

// Each test function builds its own DocumentFixture and writes its own macro files, so none
// depends on what another one left behind.
class TestMacroList : public QObject
{
    Q_OBJECT
private slots:
    void ctrlShiftLettersFollowTheSortedList_data();
    void ctrlShiftLettersFollowTheSortedList();
    void listMacrosPopsUpBesideTheCaret();
    void listMacrosOnAnEmptyFolder();
    void pickWithDownAndEnter();
    void enterRightAwayPlaysTheFirstMacro_data();
    void enterRightAwayPlaysTheFirstMacro();
    void aMacroThatCannotBeReadIsToldOnce();
    void escapeWhileUnrollingKeepsTheListClosed();
    void ctrlWClosesWithTheSaveQuestion();
    void shiftTabDoesNothing();
};

void TestMacroList::ctrlShiftLettersFollowTheSortedList_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");

    QTest::newRow("A plays Alpha") << int(Qt::Key_A) << "alpha|";
    QTest::newRow("B plays beta") << int(Qt::Key_B) << "beta|";
    QTest::newRow("C plays gamma, by its real file name") << int(Qt::Key_C) << "gamma|";
    // Three macros are listed, so A, B and C stand for indexes 0 to 2. D would be index 3, which
    // does not exist: the text stays empty with the caret at 0.
    QTest::newRow("a letter past the list plays nothing") << int(Qt::Key_D) << "|";
}

void TestMacroList::ctrlShiftLettersFollowTheSortedList()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    DocumentFixture f;
    // Made in this order; the blank name is the macro editor's only.
    writeMacro(f.env, "beta.mac", "beta");
    writeMacro(f.env, "Alpha.mac", "alpha");
    writeMacro(f.env, "gamma.MAC", "gamma");
    writeMacro(f.env, " .mac", "blank");
    writeMacro(f.env, "notes.txt", "no macro");
    frmDocument *doc = f.newDocument();
    f.main->show();
    // List Macros has not been used at this point, so the letter has to work without the list
    // having been popped up first.
    QTest::keyClick(area(doc), Qt::Key(key), Qt::ControlModifier | Qt::ShiftModifier);
    QString shown = doc->rtfText->Text();
    // Puts the caret into the comparison: after "alpha" is played SelStart is 5, which gives
    // "alpha|".
    shown.insert(doc->rtfText->SelStart(), u'|');
    QCOMPARE(shown, text);
    // Five files were written but three names are expected: the blank name and the .txt file are
    // left out, and gamma.MAC loses its extension although that is in capitals.
    QCOMPARE(MacroList::of(doc)->List4()->texts(), (QStringList{"Alpha", "beta", "gamma"}));
    QVERIFY(f.prompts.messages().isEmpty());
}

void TestMacroList::listMacrosPopsUpBesideTheCaret()
{
    DocumentFixture f;
    writeMacro(f.env, "one.mac", "1");
    writeMacro(f.env, "Two.mac", "2");
    frmDocument *doc = f.newDocument();
    f.main->show();
    doc->rtfText->setText("first line\r\nsecond");
    // Offsets count a line break as two characters: "first line" takes 0 to 9, the break 10 and
    // 11, so 15 is in the second line, after "sec".
    doc->rtfText->setSelStart(15);
    listMacros(f, doc);
    PopupList *list = MacroList::of(doc)->List4();
    QVERIFY(list->isVisibleTo(doc));
    // This order needs a sort that ignores letter case; by character code the capital T of "Two"
    // would come before "one".
    QCOMPARE(list->texts(), (QStringList{"one", "Two"}));
    // On its first macro, the one Ctrl+Shift+A plays.
    QCOMPARE(list->selectedIndex(), 0);
    QCOMPARE(list->height(), Units::twipsToPixels(MacroList::kUnrolledTwips));
    const QPoint caret = area(doc)->cursorRect().topLeft();
    // cursorRect is relative to the viewport, while the list's position is compared in the
    // document's coordinates. Mapping the viewport's corner into the document gives the offset to
    // add to the caret.
    const QPoint origin = area(doc)->viewport()->mapTo(doc, QPoint(0, 0));
    QCOMPARE(list->pos(), QPoint(origin.x() + caret.x() + Units::twipsToPixels(470),
                                 origin.y() + caret.y() + Units::twipsToPixels(300)));
    // The editor keeps the caret where it was.
    QCOMPARE(doc->rtfText->SelStart(), qsizetype(15));
}

void TestMacroList::listMacrosOnAnEmptyFolder()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    f.main->show();
    listMacros(f, doc);
    PopupList *list = MacroList::of(doc)->List4();
    QVERIFY(list->isVisibleTo(doc));
    QCOMPARE(list->count(), 0);
    // The answer and the modal hook have to be in place before the click, because the question and
    // the macro editor both come up while mouseClick is still running.
    f.prompts.expectMessage(MsgResult::Yes, "You haven't made any macros yet! Do you want to add one now?");
    bool editorShown = false;
    whenModalOpens<frmMacro>([&editorShown](frmMacro *) { editorShown = true; });
    // With no entries in the list, this point lies on its blank area, and the click there brings
    // up the question.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(f.prompts.allAnswered());
    QVERIFY(editorShown);
    QVERIFY(!list->isVisibleTo(doc));
}

void TestMacroList::pickWithDownAndEnter()
{
    DocumentFixture f;
    writeMacro(f.env, "a.mac", "first");
    writeMacro(f.env, "b.mac", "second");
    frmDocument *doc = f.newDocument();
    f.main->show();
    listMacros(f, doc);
    PopupList *list = MacroList::of(doc)->List4();
    // The keys go to the editor, not to the list: while the list is open, the editor's key
    // handling passes them on to it.
    QTest::keyClick(area(doc), Qt::Key_Down);
    QTest::keyClick(area(doc), Qt::Key_Down);
    // The two entries have indexes 0 and 1, so a selection that wrapped round past the last entry
    // would not end here.
    QCOMPARE(list->selectedIndex(), 1);
    QTest::keyClick(area(doc), Qt::Key_Return);
    // The exact text also shows that Return was taken by the list and put no line break into the
    // document.
    QCOMPARE(doc->rtfText->Text(), QString("second"));
    QVERIFY(!list->isVisibleTo(doc));

    // A click on an entry plays it too.
    listMacros(f, doc);
    // visualItemRect is in viewport coordinates, so the click is sent to the viewport. The caret
    // still stands after "second", which is why "first" is appended to it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QCOMPARE(doc->rtfText->Text(), QString("secondfirst"));
    QVERIFY(f.prompts.messages().isEmpty());
}

void TestMacroList::enterRightAwayPlaysTheFirstMacro_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// A macro written into the folder by hand, as a person does (another letter
// case of the extension, bare line feeds, the old code page): the list
// pops up on it and the key right away plays its file, the one
// Ctrl+Shift+A plays; the macro editor's unnamed text is not played.
void TestMacroList::enterRightAwayPlaysTheFirstMacro()
{
    QFETCH(int, key);
    DocumentFixture f;
    // A lone E9 byte is é in the Latin-1 code page and is not valid UTF-8. The blank after it also
    // ends the hex escape in the C++ literal.
    writeMacro(f.env, "Sig.MAC", "-- Caf\xE9 Sig\n");
    // The base name is empty here, so this file must not show up in the list, where it could take
    // the place of "Sig" at index 0.
    writeMacro(f.env, ".mac", "unnamed\r\n");
    frmDocument *doc = f.newDocument();
    f.main->show();
    listMacros(f, doc);
    PopupList *list = MacroList::of(doc)->List4();
    QCOMPARE(list->texts(), QStringList{"Sig"});
    QTest::keyClick(area(doc), Qt::Key(key));
    // The line feed that ends the file does not go into the document.
    QCOMPARE(doc->rtfText->Text(), QStringLiteral("-- Caf\u00E9 Sig"));
    QVERIFY(!list->isVisibleTo(doc));

    QTest::keyClick(area(doc), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(doc->rtfText->Text(), QStringLiteral("-- Caf\u00E9 Sig-- Caf\u00E9 Sig"));
    QVERIFY2(f.prompts.messages().isEmpty(), qPrintable(f.prompts.messages().join("\n")));
}

// A listed macro whose file has gone: one question, naming the file; No
// leaves the list open on it.
void TestMacroList::aMacroThatCannotBeReadIsToldOnce()
{
    DocumentFixture f;
    writeMacro(f.env, "gone.mac", "x");
    frmDocument *doc = f.newDocument();
    f.main->show();
    listMacros(f, doc);
    PopupList *list = MacroList::of(doc)->List4();
    const QString file = f.env.programFolder() + "/Macro/gone.mac";
    // Removed after the list was filled, so the entry is still there to pick while reading its
    // file fails.
    QVERIFY(QFile::remove(file));
    f.prompts.expectMessage(MsgResult::No, QStringLiteral("The macro file '%1' cannot be read").arg(file));
    QTest::keyClick(area(doc), Qt::Key_Return);
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.prompts.messages().size(), 1);
    QVERIFY(list->isVisibleTo(doc));
    QCOMPARE(list->selectedIndex(), 0);
    QCOMPARE(doc->rtfText->Text(), QString());
}

void TestMacroList::escapeWhileUnrollingKeepsTheListClosed()
{
    DocumentFixture f;
    writeMacro(f.env, "a.mac", "first");
    frmDocument *doc = f.newDocument();
    f.main->show();
    MacroList *macros = MacroList::of(doc);
    // listMacros would run the timer to its end. Calling the click handler and a single tick
    // leaves the list visible but still unrolling when Escape arrives.
    f.main->mnuList_Click();
    macros->Mac_Timer();
    QVERIFY(macros->List4()->isVisibleTo(doc));
    QTest::keyClick(area(doc), Qt::Key_Escape);
    QVERIFY(!macros->List4()->isVisibleTo(doc));
    // Plays out whatever ticks Escape may have left pending. If it stopped the timer the loop does
    // not run; if not, a tick that showed the list again would fail the last check.
    for (int tick = 0; tick < 100 && macros->Mac()->Interval() != 0; ++tick)
        macros->Mac_Timer();
    QVERIFY(!macros->List4()->isVisibleTo(doc));
}

void TestMacroList::ctrlWClosesWithTheSaveQuestion()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    f.main->show();
    // Turns null when the document is deleted, so the end of the test can ask about it without
    // touching a dead object.
    QPointer<frmDocument> guard(doc);
    QTest::keyClicks(area(doc), "typed");
    QVERIFY(doc->isModified());

    // Cancel has to leave the document open and its text intact, as the second Ctrl+W works on the
    // same window.
    f.prompts.expectMessage(MsgResult::Cancel, "Do you want save");
    QTest::keyClick(area(doc), Qt::Key_W, Qt::ControlModifier);
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.openCount(), 1);
    QCOMPARE(doc->rtfText->Text(), QString("typed"));

    f.prompts.expectMessage(MsgResult::No, "Do you want save");
    QTest::keyClick(area(doc), Qt::Key_W, Qt::ControlModifier);
    QVERIFY(f.prompts.allAnswered());
    // Deletion may come after the key handler has returned, so this runs the event loop until the
    // pointer is null.
    QTRY_VERIFY(!guard);
    QCOMPARE(f.openCount(), 0);
}

void TestMacroList::shiftTabDoesNothing()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    f.main->show();
    doc->rtfText->setText("ab");
    doc->rtfText->setSelStart(1);
    int code = 9;
    // The handler changes the key code passed to it: 9 goes in and 0 comes back, which marks the
    // key as used up.
    doc->rtfText_KeyDown(code, 1);
    QCOMPARE(code, 0);
    // Qt reports Shift+Tab as Key_Backtab, not as Key_Tab with Shift, so the real key path is
    // tested with that code.
    QTest::keyClick(area(doc), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(doc->rtfText->Text(), QString("ab"));
    QCOMPARE(doc->rtfText->SelStart(), qsizetype(1));

    // Over selected lines completion takes the indent back first.
    doc->rtfText->setText("  a\r\n  b");
    // Three characters, two for the line break and three more make 8, so the selection covers the
    // whole text and both lines lose their two blanks.
    doc->rtfText->setSelection(0, 8);
    QTest::keyClick(area(doc), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(doc->rtfText->Text(), QString("a\r\nb"));
}

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
TARNEL_TEST_MAIN(TestMacroList)
#include "tst_macrolist.moc"
