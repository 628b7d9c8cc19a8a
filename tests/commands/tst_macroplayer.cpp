// The macro player on a real document with a temporary Macro folder: text pieces, every command, faults and their questions.
#include "commands/frmmacro.h"
#include "commands/macrolist.h"
#include "commands/macroplayer.h"
#include "document/insertroutines.h"
#include "document/skeletons.h"
#include "document/tst_frmdocument_fixture.h"
#include "platform/intervaltimer.h"
#include "support/fakelauncher.h"
#include "support/whenmodal.h"
#include "widgets/popuplist.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

// A macro file in the program's Macro folder.
inline void writeMacro(const TestEnv &env, const QString &fileName, const QByteArray &bytes)
{
    // Creating an existing folder again is no error, so a test may write several macros or write
    // the same one anew.
    QDir().mkpath(env.programFolder() + "/Macro");
    QFile f(env.programFolder() + "/Macro/" + fileName);
    // An existing file is replaced, which lets one test play several macros under the one name
    // m.mac. No text mode is set, so the bytes are stored unchanged.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

namespace {

// "|" marks the caret, "«" and "»" a selection.
void setMarked(CodeHighlight *ed, const QString &marked)
{
    QString text = marked;
    const qsizetype open = text.indexOf(u'«');
    if (open >= 0) {
        // The opening mark goes first, so that the index found for the closing mark already counts
        // in the plain text. "«ab»cd" becomes "ab»cd" with the closing mark at 2: selection start
        // 0, length 2.
        text.remove(open, 1);
        const qsizetype close = text.indexOf(u'»');
        text.remove(close, 1);
        ed->setText(text);
        ed->setSelection(open, close - open);
        // With a selection the caret mark is not looked for; a "|" in such a text would stay in it
        // as an ordinary character.
        return;
    }
    const qsizetype caret = text.indexOf(u'|');
    if (caret >= 0)
        text.remove(caret, 1);
    // The text has to be in place before the caret is set, as the offset refers to it. Without a
    // mark the caret goes to the end.
    ed->setText(text);
    ed->setSelStart(caret >= 0 ? caret : text.size());
}

QString marked(const CodeHighlight *ed)
{
    QString text = ed->Text();
    const qsizetype start = ed->SelStart();
    const qsizetype length = ed->SelLength();
    if (length == 0)
        return text.insert(start, u'|');
    // The closing mark is inserted first, because the opening one would shift its position. With
    // start 1 and length 3 in "abcdef" the marks go in at 4 and then at 1, giving "a«bcd»ef".
    text.insert(start + length, u'»');
    return text.insert(start, u'«');
}

// Counts the beeps of macros for as long as the object lives. The beeper is shared by the whole
// MacroPlayer class, so one object at a time should exist.
struct Beeps
{
    int count = 0;
    Beeps() { MacroPlayer::setBeeper([this] { ++count; }); }
    // The installed function holds a pointer to this object, so it has to be taken out before the
    // object is gone.
    ~Beeps() { MacroPlayer::setBeeper({}); }
};

// Writes the macro m.mac and plays it from the document's macro list, as a
// pick in the list does.
void playFromList(DocumentFixture &f, frmDocument *doc, const QByteArray &macro)
{
    writeMacro(f.env, "m.mac", macro);
    MacroList *macros = MacroList::of(doc);
    QVERIFY(macros);
    // Reads the folder again so that the file just written is in the list; without it the name
    // lookup on the next line could miss it.
    macros->fill();
    // The entry is looked up by name and not by position, since a test may have put other macros
    // into the same folder.
    macros->List4()->selectIndex(macros->List4()->texts().indexOf("m"));
    // Returns when the macro has ended, waits included, so callers can check the document on their
    // next line.
    macros->PlayMacro();
}

} // namespace

// Most of the tests go through playFromList, with a fresh DocumentFixture for each document state.
// The clipboard and the player's beeper outlive a fixture, so init() and Beeps reset them.
class TestMacroPlayer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void plays_data();
    void plays();
    void playedTextMarksModifiedAndUndoesInOneStep();
    void copyAndCutCarryTheFileText();
    void searchForThenFindNext();
    void mainWindowCommands();
    void newHtmlGoesOnInTheNewPage();
    void faultQuestion_data();
    void faultQuestion();
    void waitLetsEventsRunInOrder();
    void waitZeroLetsNothingRun();
    void closingTheDocumentEndsAWait_data();
    void closingTheDocumentEndsAWait();
    void aMacroStartedDuringAWaitIsIgnored();
    void runStartsAProgramWithoutAShell();
    void runThatFailsAsks();
    void sendKeyTypesIntoTheEditor();
    void endAsksToSaveAndMayBeCancelled();
};

void TestMacroPlayer::init()
{
    // Qt Test calls init() before each test function and each data row. The clipboard belongs to
    // the whole process, so text cut in one row could otherwise be pasted in the next.
    QApplication::clipboard()->clear();
}

void TestMacroPlayer::plays_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QByteArray>("macro");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("beeps");

    // The last line break of the file is dropped, while the one between the two lines goes in.
    QTest::newRow("no bracket") << "x|" << QByteArray("Hello\r\nworld\r\n") << "xHello\r\nworld|" << 0;
    QTest::newRow("text around a command") << "|" << QByteArray("Hello[Beep]World") << "HelloWorld|" << 1;
    QTest::newRow("case of commands") << "|" << QByteArray("[Beep][beep][BEEP]") << "|" << 3;
    // The blanks are not trimmed, so this is no command. Unknown brackets go in as text, brackets
    // included, but in lower case.
    QTest::newRow("blanks inside brackets") << "|" << QByteArray("[ Beep ]") << "[ beep ]|" << 0;
    QTest::newRow("empty and unknown brackets") << "|" << QByteArray("[][Hello]") << "[][hello]|" << 0;
    QTest::newRow("comma and quotes kept") << "|" << QByteArray("  Hello, \"world\"\r\n") << "  Hello, \"world\"|"
                                           << 0;
    // Dropping the final line break leaves nothing to play, and no question is asked. A file of
    // zero bytes is a fault instead, see faultQuestion_data.
    QTest::newRow("a new macro's empty line plays nothing") << "a|b" << QByteArray("\r\n") << "a|b" << 0;
    // Text without a tag goes in with the caret after it, as any insertion.
    QTest::newRow("insert tag gets lower-cased text")
        << "|" << QByteArray("[Insert Tag='Hello World']") << "hello world|" << 0;
    // A bare number is an absolute offset, a signed one is relative. X goes in at 0 and leaves the
    // caret at 1; +2 makes it 3, where Y goes in and leaves it at 4; -1 returns to 3, so Z lands
    // before Y.
    QTest::newRow("move cursor forms")
        << "abcdef|" << QByteArray("[Move Cursor='0']X[Move Cursor='+2']Y[Move Cursor='-1']Z")
        << "XabZ|Ycdef" << 0;
    // 1 + 99 lies past the end of a two-character text, so the caret stops at 2.
    QTest::newRow("move cursor stops at the end") << "a|b" << QByteArray("[Move Cursor='+99']!") << "ab!|" << 0;
    // The two ends differ: 1 - 5 is below zero and the move is ignored, so the caret stays at 1
    // and is not pulled to 0.
    QTest::newRow("move cursor before the start stays")
        << "a|b" << QByteArray("[Move Cursor='-5']!") << "a!|b" << 0;
    // The caret offset is kept as a number, not moved with the text: it is 4 before and 4 after,
    // which now falls right behind the longer first word. The search ignores letter case.
    QTest::newRow("replace all keeps the caret offset")
        << "red |Red RED" << QByteArray("[Replace all 'red' with 'blue']") << "blue| blue blue" << 0;
    QTest::newRow("replace all lower-cases its arguments")
        << "|xX" << QByteArray("[Replace all 'x' with 'Y']") << "|yy" << 0;
    // An empty search text would match everywhere; it has to leave the document alone and raise no
    // question.
    QTest::newRow("replace all with nothing to find") << "ab|" << QByteArray("[Replace all '' with 'z']") << "ab|"
                                                      << 0;
    QTest::newRow("selection length") << "|abcdef" << QByteArray("[Move Cursor='1'][Selection Length='3']")
                                       << "a«bcd»ef" << 0;
    // From offset 2 just two characters are left, so a length of 99 is cut down to 2.
    QTest::newRow("selection length stops at the end") << "ab|cd" << QByteArray("[Selection Length='99']")
                                                       << "ab«cd»" << 0;
    // The cut leaves "cd" with the caret at 0, +2 takes it to the end, and the paste goes in
    // there.
    QTest::newRow("cut then paste") << "«ab»cd" << QByteArray("[Cut][Move Cursor='+2'][Paste]") << "cdab|" << 0;
    QTest::newRow("copy then paste") << "«ab»" << QByteArray("[Copy][Move Cursor='2'][Paste]") << "abab|" << 0;
    QTest::newRow("select all then text") << "abc|" << QByteArray("[Select All]X") << "X|" << 0;
    // The caret is inside the tag, and the selection grows outwards to include both angle
    // brackets.
    QTest::newRow("select tag") << "a<b|r>c" << QByteArray("[Select Tag]") << "a«<br>»c" << 0;
    QTest::newRow("line breaks go in as the editor's")
        << "|" << QByteArray("a\r\n[Beep]b\r\nc") << "a\r\nb\r\nc|" << 1;
}

void TestMacroPlayer::plays()
{
    QFETCH(QString, before);
    QFETCH(QByteArray, macro);
    QFETCH(QString, after);
    QFETCH(int, beeps);
    DocumentFixture f;
    Beeps beeper;
    frmDocument *doc = f.newDocument();
    setMarked(doc->rtfText, before);
    playFromList(f, doc, macro);
    QCOMPARE(marked(doc->rtfText), after);
    QCOMPARE(beeper.count, beeps);
    QVERIFY(f.prompts.messages().isEmpty());
    // The playing state is shared by all documents and keeps other macros from starting, so it has
    // to be cleared when a macro ends.
    QVERIFY(!MacroPlayer::isPlaying());
}

void TestMacroPlayer::playedTextMarksModifiedAndUndoesInOneStep()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->FillText("<p>x</p>");
    QVERIFY(!doc->isModified());
    doc->rtfText->setSelStart(3);
    // Set to false beforehand so that the check for true further down can be met only by the
    // macro's own work.
    doc->KeyDone = false;
    // The caret is between "<p>" and "x": "a" and "b" go in there, giving "<p>abx</p>", and the
    // replacement turns x into y. A single Undo has to take back these three edits together.
    playFromList(f, doc, "a[Beep]b[Replace all 'x' with 'y']");
    QCOMPARE(doc->rtfText->Text(), QString("<p>aby</p>"));
    QVERIFY(doc->isModified());
    QVERIFY(doc->KeyDone);
    doc->rtfText->Undo();
    QCOMPARE(doc->rtfText->Text(), QString("<p>x</p>"));
}

void TestMacroPlayer::copyAndCutCarryTheFileText()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    // The file has bare line feeds, but the editor counts a break as two characters. From offset
    // 3, "a", the no-break space and "b" make 3, "</p>" 4, the break 2 and "<p" 2: the 11
    // characters selected below.
    const QString path = f.env.writeFile("page.html", QStringLiteral("<p>a\u00A0b</p>\n<p>c</p>\n").toUtf8());
    QVERIFY(doc->LoadDocumentFile(path));
    // The same text as Edit > Copy and Edit > Cut: the no-break space and the
    // page's own line break.
    doc->rtfText->setSelection(3, 11);
    playFromList(f, doc, "[Copy]");
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("a\u00A0b</p>\n<p"));
    // Emptied so that the check after [Cut] cannot pass on what [Copy] left behind.
    QApplication::clipboard()->clear();
    doc->rtfText->setSelection(3, 11);
    playFromList(f, doc, "[Cut]");
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("a\u00A0b</p>\n<p"));
    QCOMPARE(doc->rtfText->Text(), QString("<p>>c</p>\r\n"));
}

void TestMacroPlayer::searchForThenFindNext()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    f.main->Check3->setChecked(false);
    setMarked(doc->rtfText, "|A table, a Table, TABLE");
    // The argument is lower-cased before the search, so the search box receives "table". The caret
    // is at 0 and the first match starts at 2.
    playFromList(f, doc, "[Search for 'Table']");
    QCOMPARE(marked(doc->rtfText), QString("A «table», a Table, TABLE"));
    QCOMPARE(f.main->Text1->text(), QString("table"));
    // Goes on with the term left in the search box, from the current match: the next one starts at
    // 11 and is found although its T is a capital.
    playFromList(f, doc, "[Find Next]");
    QCOMPARE(marked(doc->rtfText), QString("A table, a «Table», TABLE"));
    // No match leaves the selection as it was.
    playFromList(f, doc, "[Search for 'chair']");
    QCOMPARE(marked(doc->rtfText), QString("A table, a «Table», TABLE"));
    // The search box takes the new term even when nothing is found.
    QCOMPARE(f.main->Text1->text(), QString("chair"));
}

void TestMacroPlayer::mainWindowCommands()
{
    DocumentFixture f;
    SaveSetting("ShowOnlyOnce", "Open", "1");
    frmDocument *doc = f.newDocument();
    QAction *toolbox = f.main->menuItem("mnuToolboxs");
    // Set to 0 first, so that the interval of 50 checked at the end can come only from [Refresh
    // Browser].
    doc->Refresher->setInterval(0);
    // The table wizard is modal: the macro goes on once it closes.
    QString wizard;
    // Registered before playing, because the wizard blocks the macro in its own modal loop until
    // this function closes it.
    whenModalOpens<QDialog>([&](QDialog *dlg) {
        wizard = dlg->objectName();
        QVERIFY(MacroPlayer::isPlaying());
        dlg->close();
    });
    Beeps beeper;
    // New Doc shows the toolbox at its New Document layer; the toggle then hides it.
    // Refresh Browser comes after the wizard: its timer would fire while the wizard is up.
    playFromList(f, doc, "[New Doc][Show/Hide Toolbox][Table Wizard][Refresh Browser][Beep]");
    QCOMPARE(wizard, QString("frmTables"));
    QCOMPARE(beeper.count, 1);
    QVERIFY(!toolbox->isChecked());
    QVERIFY(!f.main->Toolbox->isVisibleTo(f.main.get()));
    QCOMPARE(doc->Refresher->Interval(), 50);
    QCOMPARE(f.main->Label1->text(), QString("New Document"));
    // The document count is still 1: [New Doc] brings up the toolbox layer and does not open a
    // document by itself.
    QCOMPARE(f.openCount(), 1);
    QVERIFY(f.prompts.messages().isEmpty());
}

void TestMacroPlayer::newHtmlGoesOnInTheNewPage()
{
    DocumentFixture f;
    frmDocument *first = f.newDocument();
    setMarked(first->rtfText, "keep|");
    // The rest of the macro follows the newly made page, not the document whose list started it;
    // the first document has to stay as it was.
    playFromList(f, first, "[New HTML]Hi[Insert Tag='<B>']");
    QCOMPARE(f.openCount(), 2);
    frmDocument *made = f.main->ActiveForm();
    QVERIFY(made != first);
    QCOMPARE(marked(first->rtfText), QString("keep|"));
    // The editor returns its text with CR LF breaks, so the skeleton is converted before
    // comparing, and HtmlCaret is used as an offset into that converted text.
    const QString skeleton = InsertText::ToCrLf(Skeletons::HtmlSkeleton());
    QString expected = skeleton;
    expected.insert(Skeletons::HtmlCaret, "Hi<b>");
    QCOMPARE(made->rtfText->Text(), expected);
    // "Hi" and the lower-cased "<b>" add 2 + 3 = 5 characters, and the caret ends up behind them.
    QCOMPARE(made->rtfText->SelStart(), qsizetype(Skeletons::HtmlCaret + 5));
}

void TestMacroPlayer::faultQuestion_data()
{
    QTest::addColumn<QByteArray>("macro");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("question");

    // Positions count from 1: "ab" is 1 and 2, "[Beep]" is 3 to 8, so the unclosed bracket is
    // character 9. The "ab" left in the text shows that pieces before the fault are played.
    QTest::newRow("missing ]") << QByteArray("ab[Beep][Insert Tag='x'") << "ab|"
                               << "There is an error in the macro. Please check your code!\n\nError message: The \"[\" "
                                  "at character 9 has no \"]\" after it\nError number: 5\n\n Do you want to try to fix "
                                  "the problem?";
    QTest::newRow("empty file") << QByteArray() << "|" << "Error message: The macro file is empty\nError number: 62";
    // The "x" before the fault stays in the document and the "y" after it is not played.
    QTest::newRow("bad number") << QByteArray("x[Move Cursor='abc']y") << "x|"
                                << "Error message: \"abc\" is not a number\nError number: 13";
}

void TestMacroPlayer::faultQuestion()
{
    QFETCH(QByteArray, macro);
    QFETCH(QString, left);
    QFETCH(QString, question);
    // The fixture is built inside the loop, so the second answer starts with a new document and no
    // questions from the first.
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        DocumentFixture f;
        frmDocument *doc = f.newDocument();
        MacroList *macros = MacroList::of(doc);
        // playFromList does not pop up the list, so it is shown by hand; otherwise hiding it on
        // Yes could not be seen.
        macros->List4()->show();
        f.prompts.expectMessage(answer, question);
        bool editorShown = false;
        // The hook is set for Yes alone, as No opens no dialog for it to catch.
        if (answer == MsgResult::Yes)
            whenModalOpens<frmMacro>([&editorShown](frmMacro *) { editorShown = true; });
        playFromList(f, doc, macro);
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(f.prompts.asked().size(), 1);
        QCOMPARE(f.prompts.asked().first().title, QString("Tarnel"));
        QCOMPARE(marked(doc->rtfText), left);
        // Yes hides the list and opens the macro editor; No leaves the list
        // as it was (where no played text has moved the caret away from it).
        QCOMPARE(editorShown, answer == MsgResult::Yes);
        if (answer == MsgResult::Yes)
            QVERIFY(!macros->List4()->isVisibleTo(doc));
        else if (left == "|")
            QVERIFY(macros->List4()->isVisibleTo(doc));
    }
}

void TestMacroPlayer::waitLetsEventsRunInOrder()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    QString during;
    // A zero timer fires when the event loop next runs, which first happens inside the wait. It
    // sees "A" but not "B", so the text before the wait is already in the editor by then.
    QTimer::singleShot(0, doc, [&] { during = doc->rtfText->Text(); });
    playFromList(f, doc, "A[Wait '20']B");
    QCOMPARE(during, QString("A"));
    QCOMPARE(marked(doc->rtfText), QString("AB|"));
}

void TestMacroPlayer::waitZeroLetsNothingRun()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    bool ran = false;
    // The counterpart with a wait of 0: the pending timer would fire if the player ran the event
    // loop at any point in the macro.
    QTimer::singleShot(0, doc, [&] { ran = true; });
    playFromList(f, doc, "A[Wait '0']B[Beep]C");
    QVERIFY(!ran);
    QCOMPARE(marked(doc->rtfText), QString("ABC|"));
    // Shows that the timer was really pending and was held back merely because no events ran.
    QTRY_VERIFY(ran);
}

void TestMacroPlayer::closingTheDocumentEndsAWait_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("picked in the list") << false;
    // Started from the editor's key handler, which is still running when
    // the wait ends: the window must outlive it.
    QTest::newRow("Ctrl+Shift+A") << true;
}

void TestMacroPlayer::closingTheDocumentEndsAWait()
{
    QFETCH(bool, byKey);
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    QPointer<frmDocument> guard(doc);
    QMdiSubWindow *frame = DocumentFixture::windowOf(doc);
    f.prompts.expectMessage(MsgResult::No, "Do you want save");
    // Closes the window from inside the wait. By then "A" has changed the document, which is why
    // the save question is expected.
    QTimer::singleShot(0, frame, [frame] { frame->close(); });
    Beeps beeper;
    // The wait is far longer than the test should take, so the macro has to end because of the
    // close and not because the time is up.
    const QByteArray macro = "A[Wait '60000']B[Beep]";
    if (byKey) {
        writeMacro(f.env, "m.mac", macro);
        f.main->show();
        // The key handler is on the call stack for the whole wait, so deleting the document at
        // once would pull it away from under running code.
        QTest::keyClick(doc->rtfText->richControl(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    } else {
        playFromList(f, doc, macro);
    }
    QVERIFY(f.prompts.allAnswered());
    // The window is only waiting to be deleted; nothing after the wait played.
    QVERIFY(guard);
    QCOMPARE(doc->rtfText->Text(), QString("A"));
    QCOMPARE(beeper.count, 0);
    QVERIFY(f.prompts.messages().size() == 1);
    QVERIFY(!MacroPlayer::isPlaying());
    // Runs the event loop, which carries out the pending deletion.
    QTRY_VERIFY(!guard);
    QCOMPARE(f.openCount(), 0);
}

void TestMacroPlayer::aMacroStartedDuringAWaitIsIgnored()
{
    DocumentFixture f;
    frmDocument *other = f.newDocument();
    frmDocument *doc = f.newDocument();
    writeMacro(f.env, "n.mac", "nested");
    // Fires during the wait of the other document's macro and tries a normal pick in a second
    // window. The playing state is shared, so this attempt has to end without text and without a
    // question.
    QTimer::singleShot(0, other, [&] {
        QVERIFY(MacroPlayer::isPlaying());
        MacroList *macros = MacroList::of(other);
        macros->fill();
        macros->List4()->selectIndex(macros->List4()->texts().indexOf("n"));
        macros->PlayMacro();
    });
    playFromList(f, doc, "A[Wait '20']B");
    QCOMPARE(doc->rtfText->Text(), QString("AB"));
    QCOMPARE(other->rtfText->Text(), QString());
    QVERIFY(f.prompts.messages().isEmpty());
}

void TestMacroPlayer::runStartsAProgramWithoutAShell()
{
    DocumentFixture f;
    FakeLauncher launcher;
    frmDocument *doc = f.newDocument();
    // The command is split at blanks, with double quotes holding words together. The unquoted path
    // therefore breaks after "Tidy" and "Up" becomes the first argument, while "My Page.HTML"
    // stays whole. Unlike a tag's text, letter case is kept.
    playFromList(f, doc, "a[Run='/opt/Tools/Tidy Up \"My Page.HTML\" -Q']b");
    QCOMPARE(launcher.calls.size(), 1);
    QCOMPARE(launcher.calls[0].program, QString("/opt/Tools/Tidy"));
    QCOMPARE(launcher.calls[0].arguments, (QStringList{"Up", "My Page.HTML", "-Q"}));
    // The macro goes on at once.
    QCOMPARE(doc->rtfText->Text(), QString("ab"));
}

void TestMacroPlayer::runThatFailsAsks()
{
    DocumentFixture f;
    FakeLauncher launcher;
    launcher.succeed = false;
    frmDocument *doc = f.newDocument();
    // A program that does not start is handled as a fault like the others: the question is asked
    // and the "b" after the command is not played.
    f.prompts.expectMessage(MsgResult::No, "Error message: \"tool\" cannot be started: not started\nError number: 53");
    playFromList(f, doc, "a[Run='tool']b");
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(doc->rtfText->Text(), QString("a"));
}

void TestMacroPlayer::sendKeyTypesIntoTheEditor()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    f.main->show();
    // The posted keys go to the widget with the focus, so the window is shown and the editor
    // focused before the macro runs.
    doc->rtfText->SetFocus();
    setMarked(doc->rtfText, "x|");
    playFromList(f, doc, "[Send Key='ab{enter}+c{left}']!");
    // The keys are posted: they arrive after the macro's own text.
    QCOMPARE(doc->rtfText->Text(), QString("x!"));
    // Waits for the posted keys. They follow "x!": "ab", a line break, then "+c", which is c with
    // Shift and so "C", and {left} puts the caret back before it.
    QTRY_COMPARE(marked(doc->rtfText), QString("x!ab\r\n|C"));
}

void TestMacroPlayer::endAsksToSaveAndMayBeCancelled()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    f.main->show();
    // The "changed" played first modifies the document, so [End] has something to ask about;
    // Cancel then has to stop the closing of the whole program.
    f.prompts.expectMessage(MsgResult::Cancel, "Do you want save");
    Beeps beeper;
    playFromList(f, doc, "changed[End][Beep]");
    QVERIFY(f.prompts.allAnswered());
    // Nothing after [End] played, and the cancelled close keeps everything open.
    QCOMPARE(beeper.count, 0);
    QCOMPARE(doc->rtfText->Text(), QString("changed"));
    QCOMPARE(f.openCount(), 1);
    QVERIFY(f.main->isVisible());
}

// The .moc file is included at the end because the Q_OBJECT class lives in this .cpp file and not
// in a header.
TARNEL_TEST_MAIN(TestMacroPlayer)
#include "tst_macroplayer.moc"
