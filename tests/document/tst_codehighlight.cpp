/*
 * Drives a CodeHighlight editor through its calls and through simulated keys, and checks its text,
 * positions, colours, undo history and saved files. Positions count a line break as two
 * characters, CR LF, while the QTextDocument beneath holds one, so most checks depend on that
 * conversion. Snapshots for Undo are taken by a timer after typing, and tests that go on to Undo
 * or count snapshots first wait for it with settle(). LargeFileLimit is shared by the tests and
 * set again before each of them.
 */
#include "app/startup.h"
#include "document/codehighlight.h"
#include "document/crlfpositions.h"
#include "platform/settingsstore.h"
#include "platform/units.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <functional>

// Lets the editor's snapshot timer run out, however busy the machine is.
static void settle(CodeHighlight &ed)
{
    // The timer is found by its object name, so renaming it in the editor breaks the tests that
    // wait here. A failed check leaves only this helper: the calling test is marked as failed but
    // runs on.
    QTimer *snapshot = ed.findChild<QTimer *>(QStringLiteral("Timer2"));
    QVERIFY(snapshot);
    QTRY_VERIFY_WITH_TIMEOUT(!snapshot->isActive(), 10000);
}

namespace {

QByteArray readAll(const QString &path)
{
    // Opened without the Text flag, so CR LF and LF come back as they lie on disk, which the
    // byte-for-byte comparisons need.
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Takes a position counted with CR LF. A text without a colour of its own gives an invalid QColor,
// which the tests compare with QColor() to mean plain.
QColor colourAt(CodeHighlight &ed, qsizetype crlfPos)
{
    QTextCursor c(ed.document());
    // charFormat() gives the format of the character before the cursor, so the cursor goes one
    // past the character asked for. It is a cursor of its own and leaves the editor's caret alone.
    c.setPosition(int(ed.toDocumentPosition(crlfPos)) + 1);
    const QTextCharFormat f = c.charFormat();
    return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor();
}

constexpr int Utf8 = 0, Utf8Bom = 1, Cp1252 = 2;

int encodingOf(const CodeHighlight &ed)
{
    // The byte order mark matters only for UTF-8 here, so Windows-1252 is sorted out first.
    if (ed.format().encoding == TextEncoding::Windows1252)
        return Cp1252;
    return ed.format().byteOrderMark ? Utf8Bom : Utf8;
}

} // namespace

class TestCodeHighlight : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init() before each test function. largeTextStaysPlain() lowers this global to
    // 10, and the tests after it would otherwise lose their colours.
    void init() { LargeFileLimit = 20000; }
    void positionsCountLineBreaksTwice_data();
    void positionsCountLineBreaksTwice();
    void selectionRoundTrips();
    void lineMembers();
    void lineIsTheSelectionStartsLine_data();
    void lineIsTheSelectionStartsLine();
    void searchSelectsWhatItFinds();
    void everyTextChangeSignalsOnce();
    void colouringIsNoChange();
    void languageRecoloursOnlyOnChange();
    void largeTextStaysPlain();
    void loadSaveRoundTrip_data();
    void loadSaveRoundTrip();
    void largeFileLoadsPieceByPiece_data();
    void largeFileLoadsPieceByPiece();
    void unreadableFileLeavesTextAlone();
    void failedSaveReportsAndKeepsOldFile();
    void typingTakesSnapshots();
    void keysRecordWhatTheyLeave_data();
    void keysRecordWhatTheyLeave();
    void undoRedoRestoreTextAndCaret();
    void undoAtStartOnlyRaisesKeyDone();
    void loadedTextIsTheFirstUndoStep();
    void hostCanSwallowOrChangeKeys();
    void tabIndentsSelectedLines();
    void typingColoursTheLine();
    void textReplacedWholeIsColouredByWhatItHolds();
    void enterAddsALineBreak();
    void storedPropertiesDefaults();
    void textStaysInStepWithEdits();
};

void TestCodeHighlight::positionsCountLineBreaksTwice_data()
{
    QTest::addColumn<QString>("text");
    // The two breaks in a row make an empty line, whose start and end are the same position.
    QTest::newRow("crlf lines") << QStringLiteral("ab\r\n\r\ncd\r\ne");
    QTest::newRow("ends with break") << QStringLiteral("x\r\n");
    QTest::newRow("one line") << QStringLiteral("<p>a</p>");
    // QTextDocument::toPlainText() turns U+00A0 into a blank, so this row fails if the text is
    // read that way.
    QTest::newRow("non-breaking space kept") << QStringLiteral("a\u00A0b\r\nc");
}

void TestCodeHighlight::positionsCountLineBreaksTwice()
{
    QFETCH(QString, text);
    CodeHighlight ed;
    ed.setText(text);
    QCOMPARE(ed.Text(), text);
    QCOMPARE(ed.TextLength(), text.size());
    // Every caret position that is not inside a line break comes back as set.
    for (qsizetype p = 0; p <= text.size(); ++p) {
        // Between CR and LF there is no place in the document for a caret. In "x\r\n" the
        // positions 0, 1 and 3 are tried and 2 is left out.
        if (p > 0 && text[p - 1] == u'\r' && p < text.size() && text[p] == u'\n')
            continue;
        ed.setSelStart(p);
        QCOMPARE(ed.SelStart(), p);
        QCOMPARE(ed.SelLength(), 0);
    }
}

void TestCodeHighlight::selectionRoundTrips()
{
    CodeHighlight ed;
    const QString text = QStringLiteral("one\r\ntwo\r\n\r\nthree");
    ed.setText(text);
    // Pairs of start and length. The range 5, 10 runs from "two" across two breaks into "three",
    // and 10, 2 is exactly the break of the empty line.
    const QList<QPair<int, int>> ranges = {{0, 3}, {2, 5}, {5, 10}, {0, int(text.size())}, {10, 2}};
    for (const auto &r : ranges) {
        // The start has to be set before the length, since setting it collapses the selection.
        ed.setSelStart(r.first);
        ed.setSelLength(r.second);
        QCOMPARE(ed.SelStart(), r.first);
        QCOMPARE(ed.SelLength(), r.second);
        QCOMPARE(ed.SelText(), text.mid(r.first, r.second));
    }
    // Replacing a selection that spans lines.
    ed.setSelStart(2);
    ed.setSelLength(5);
    // Positions 2 to 7 hold "e", the break and "tw". The new text is four characters long with its
    // break, so the caret ends at 2 + 4 = 6.
    ed.setSelText(QStringLiteral("X\r\nY"));
    QCOMPARE(ed.Text(), QStringLiteral("onX\r\nYo\r\n\r\nthree"));
    QCOMPARE(ed.SelStart(), 6);
}

void TestCodeHighlight::lineMembers()
{
    CodeHighlight ed;
    ed.setText(QStringLiteral("first\r\n\r\nthird line"));
    QCOMPARE(ed.LineStartPos(0), 0);
    // "first" takes 0 to 4 and its break 5 and 6, so the empty line starts at 7, and its own break
    // puts the third line at 9.
    QCOMPARE(ed.LineStartPos(1), 7);
    QCOMPARE(ed.LineStartPos(2), 9);
    QCOMPARE(ed.LineStartPos(3), -1);
    // LineLength() takes a position in the text, not a line number: 3 lies in "first", 7 is the
    // empty line and 12 lies in "third line". The break is not counted.
    QCOMPARE(ed.LineLength(3), 5);
    QCOMPARE(ed.LineLength(7), 0);
    QCOMPARE(ed.LineLength(12), 10);
    QCOMPARE(ed.LineCount(), 3);

    ed.setLineIndex(2);
    QCOMPARE(ed.SelStart(), 9);
    QCOMPARE(ed.LineIndex(), 2);
    QCOMPARE(ed.Line(99), QStringLiteral("third line"));
    ed.setLineIndex(1);
    QCOMPARE(ed.Line(), QString());
    ed.setLineIndex(7);  // past the last line
    // A line that does not exist puts the caret at position 1, neither at the start of the text
    // nor on its last line.
    QCOMPARE(ed.SelStart(), 1);
}

// Positions 1 and 6 lie in "abc" and "def". The first two rows select the same text from opposite
// ends, so the line has to come from where the selection starts and not from where the caret
// stands.
void TestCodeHighlight::lineIsTheSelectionStartsLine_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("line");
    QTest::newRow("forward selection into the next line") << 1 << 6 << "abc";
    QTest::newRow("backward selection from the next line") << 6 << 1 << "abc";
    QTest::newRow("caret alone") << 7 << 7 << "def";
}

void TestCodeHighlight::lineIsTheSelectionStartsLine()
{
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, line);
    CodeHighlight ed;
    ed.setText(QStringLiteral("abc\r\ndef"));
    // The cursor is set by hand because setSelStart() and setSelLength() describe a start and a
    // length, and cannot say at which end the caret stands.
    QTextCursor c = ed.richControl()->textCursor();
    c.setPosition(int(ed.toDocumentPosition(anchor)));
    c.setPosition(int(ed.toDocumentPosition(position)), QTextCursor::KeepAnchor);
    ed.richControl()->setTextCursor(c);
    QCOMPARE(ed.Line(), line);
    // LineIndex() has to name the same line as Line(), or a host that joins the two would work on
    // the wrong one.
    QCOMPARE(ed.Line(), ed.Text().mid(ed.LineStartPos(ed.LineIndex()), line.size()));
}

void TestCodeHighlight::searchSelectsWhatItFinds()
{
    CodeHighlight ed;
    ed.setText(QStringLiteral("<P>\r\nHello <b>WORLD</b>"));
    ed.setSelStart(1);
    // A search without a hit returns -1 and leaves the caret where it was.
    QCOMPARE(ed.Search(QStringLiteral("nothing"), 0), -1);
    QCOMPARE(ed.SelStart(), 1);
    // "world" finds "WORLD", so case is ignored. The break after "<P>" counts as two, which puts
    // the word at 14.
    QCOMPARE(ed.Search(QStringLiteral("world"), 0), 14);
    QCOMPARE(ed.SelStart(), 14);
    QCOMPARE(ed.SelText(), QStringLiteral("WORLD"));
    // The search begins at the given position: the "<" at 0 and at 11 are passed over and the one
    // of "</b>" at 19 is found.
    QCOMPARE(ed.Search(QStringLiteral("<"), 15), 19);
}

void TestCodeHighlight::everyTextChangeSignalsOnce()
{
    TestEnv env;
    CodeHighlight ed;
    // With a language set the edits below are coloured too, so a signal let out by the colouring
    // would show up as an extra count.
    ed.setLanguage(3);
    QSignalSpy change(&ed, &CodeHighlight::Change);

    ed.setText(QStringLiteral("<p>a</p>\r\n<b>b</b>"));
    QCOMPARE(change.count(), 1);
    ed.setSelStart(3);
    ed.setSelText(QStringLiteral("<i>x</i>"));
    QCOMPARE(change.count(), 2);

    const QString path = env.writeFile("a.html", "<p>\n</p>\n");
    QVERIFY(ed.LoadFile(path));
    QCOMPARE(change.count(), 3);

    // Records the loaded text before the key, so that the Undo below has an earlier state to go
    // back to.
    ed.AddUndo();
    ed.show();
    ed.richControl()->setFocus();
    QTest::keyClick(ed.richControl(), Qt::Key_Z);
    QCOMPARE(change.count(), 4);
    settle(ed);  // the snapshot after typing
    ed.Undo();
    QCOMPARE(change.count(), 5);
    ed.Redo();
    QCOMPARE(change.count(), 6);

    QApplication::clipboard()->setText(QStringLiteral("<em>pasted</em>"));
    // Pasting several characters is a single change to the host.
    QTest::keyClick(ed.richControl(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(change.count(), 7);
    QVERIFY(ed.Text().contains(QStringLiteral("<em>pasted</em>")));
}

void TestCodeHighlight::colouringIsNoChange()
{
    CodeHighlight ed;
    ed.setText(QStringLiteral("<p>one</p>\r\n<b>two</b>\r\nthree"));
    QSignalSpy change(&ed, &CodeHighlight::Change);
    // QTextDocument reports applied formats through contentsChanged as well, so the editor has to
    // tell them from edits. Otherwise a host listening to Change would take a recoloured page for
    // an edited one.
    ed.setLanguage(3);
    ed.setSelStart(2);
    ed.setSelStart(20);  // leaving a line re-colours it
    ed.ColourLines(0, -1);
    QCOMPARE(change.count(), 0);
    // Shows that colouring really took place, without which a count of 0 would prove nothing.
    QCOMPARE(colourAt(ed, 0), Units::colorFromValue(ed.DelimiterColor()));
}

void TestCodeHighlight::languageRecoloursOnlyOnChange()
{
    CodeHighlight ed;
    ed.setText(QStringLiteral("<b>x</b> &amp;"));
    QCOMPARE(colourAt(ed, 0), QColor());
    ed.setSelStart(2);
    // That the caret stays at 2 is the sign that nothing ran: a real change of language, below,
    // moves it to the end of the text.
    ed.setLanguage(0);  // the value it has: nothing happens
    QCOMPARE(ed.SelStart(), 2);
    ed.setLanguage(3);
    QCOMPARE(colourAt(ed, 0), Units::colorFromValue(ed.DelimiterColor()));
    // Position 9 is the "&" of the entity, which has a colour apart from the tags. Position 3, the
    // "x" between the tags, stays plain.
    QCOMPARE(colourAt(ed, 9), Units::colorFromValue(ed.FunctionColor()));
    QCOMPARE(colourAt(ed, 3), QColor());
    QCOMPARE(ed.SelStart(), ed.TextLength());
    ed.setLanguage(0);
    QCOMPARE(colourAt(ed, 0), QColor());
}

void TestCodeHighlight::largeTextStaysPlain()
{
    TestEnv env;
    SaveSetting("Settings", "Bigfile", "False");
    CodeHighlight ed;
    ed.setLanguage(3);
    // The text below has 20 characters, twice this limit. It must arrive whole and only its
    // colours may be missing, although a language is set.
    LargeFileLimit = 10;
    const QString text = QStringLiteral("<b>more than ten</b>");
    ed.setText(text);
    QCOMPARE(ed.Text(), text);
    QCOMPARE(colourAt(ed, 0), QColor());
}

void TestCodeHighlight::loadSaveRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("encoding");
    // The editor's text has CR LF whatever the file had, so saving has to know that the file used
    // LF and write that again.
    QTest::newRow("utf-8 lf") << QByteArray("<p>caf\xC3\xA9</p>\n<b>x</b>\n")
                              << QStringLiteral("<p>caf\u00E9</p>\r\n<b>x</b>\r\n")
                              << Utf8;
    // The mark is not part of the text. It is remembered in the format and written again on
    // saving.
    QTest::newRow("utf-8 bom crlf") << QByteArray("\xEF\xBB\xBF<p>\xE2\x82\xAC</p>\r\nx")
                                    << QStringLiteral("<p>\u20AC</p>\r\nx")
                                    << Utf8Bom;
    // A lone 0x80 cannot occur in UTF-8, so these bytes are read as Windows-1252, where 0x80 is
    // the euro sign and 0x93 and 0x94 are curly quotes.
    QTest::newRow("windows-1252") << QByteArray("<p>\x80 caf\xE9 \x93q\x94</p>\r\n")
                                  << QStringLiteral("<p>\u20AC caf\u00E9 \u201Cq\u201D</p>\r\n")
                                  << Cp1252;
    // An empty file gives no hint of its encoding and counts as UTF-8 without a mark.
    QTest::newRow("empty") << QByteArray() << QString() << Utf8;
    QTest::newRow("no final break") << QByteArray("a\nb") << QStringLiteral("a\r\nb")
                                    << Utf8;
}

void TestCodeHighlight::loadSaveRoundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, encoding);
    TestEnv env;
    const QString in = env.writeFile("in.html", bytes);
    CodeHighlight ed;
    ed.setLanguage(3);
    QVERIFY(ed.LoadFile(in));
    QCOMPARE(ed.Text(), text);
    QCOMPARE(encodingOf(ed), encoding);
    // After loading the caret stands at the end of the text.
    QCOMPARE(ed.SelStart(), text.size());
    const QString out = env.scratch() + "/out.html";
    QVERIFY(ed.SaveFile(out));
    QCOMPARE(readAll(out), bytes);
}

void TestCodeHighlight::largeFileLoadsPieceByPiece_data()
{
    // Lines of 16 bytes with two-, three- and four-byte UTF-8 sequences and a
    // CR LF: the file is read in pieces of a power of two bytes, and each
    // padding puts the ends of the pieces at another byte of a line.
    QTest::addColumn<int>("padding");
    QTest::addColumn<bool>("windows1252");
    // A line has 16 bytes, so the paddings 0 to 15 shift it through all its offsets. A piece's end
    // then falls inside each of the longer sequences and between CR and LF in some row.
    for (int p = 0; p < 16; ++p)
        QTest::addRow("utf-8, pieces end at byte %d of a line", p) << p << false;
    QTest::addRow("windows-1252 byte after the first pieces") << 5 << true;
}

void TestCodeHighlight::largeFileLoadsPieceByPiece()
{
    QFETCH(int, padding);
    QFETCH(bool, windows1252);
    const QByteArray line("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\r\n");
    QByteArray bytes(padding, 'x');
    // The file runs 4 KiB past 1 MiB, so a boundary at 1 MiB or at a smaller power of two lies
    // inside it.
    while (bytes.size() < (1 << 20) + 4096)
        bytes += line;
    // 0xE9 followed by CR is not valid UTF-8, and it comes only near the end. By then the pieces
    // before it look like good UTF-8, yet the whole file has to be read as Windows-1252.
    if (windows1252)
        bytes += "caf\xE9\r\n";
    bytes += "end";

    TestEnv env;
    const QString in = env.writeFile("big.html", bytes);
    CodeHighlight ed;
    // The load has to replace this text, not add to it.
    ed.setText(QStringLiteral("old"));
    QVERIFY(ed.LoadFile(in));
    if (windows1252) {
        QCOMPARE(ed.format().encoding, TextEncoding::Windows1252);
        // Every byte maps to the code page's character, the UTF-8 sequences included.
        QCOMPARE(ed.TextLength(), bytes.size());
        // The two bytes of "é" become two characters and the three of the euro sign become three,
        // which shows that the early pieces were not left decoded as UTF-8.
        QVERIFY(ed.Text().startsWith(QStringLiteral("xxxxxcaf\u00C3\u00A9 \u00E2\u201A\u00AC")));
        QVERIFY(ed.Text().endsWith(QStringLiteral("caf\u00E9\r\nend")));
    } else {
        QCOMPARE(ed.format().encoding, TextEncoding::Utf8);
        // The file has CR LF throughout, so its decoded bytes equal the editor's text without any
        // conversion of breaks.
        QCOMPARE(ed.Text(), QString::fromUtf8(bytes));
    }
    QCOMPARE(ed.LineCount(), int(bytes.count('\n')) + 1);
    const QString out = env.scratch() + "/out.html";
    QVERIFY(ed.SaveFile(out));
    QVERIFY(readAll(out) == bytes);
}

void TestCodeHighlight::unreadableFileLeavesTextAlone()
{
    TestEnv env;
    CodeHighlight ed;
    ed.setText(QStringLiteral("kept"));
    QSignalSpy change(&ed, &CodeHighlight::Change);
    QVERIFY(!ed.LoadFile(env.scratch() + "/missing.html"));
    // A folder exists but cannot be read as a file, so a test for existence alone would not be
    // enough to refuse it.
    QVERIFY(!ed.LoadFile(env.scratch()));  // a folder
    QCOMPARE(ed.Text(), QStringLiteral("kept"));
    // A failed load must not signal Change, or the host would take the kept text for a new one.
    QCOMPARE(change.count(), 0);
}

void TestCodeHighlight::failedSaveReportsAndKeepsOldFile()
{
    TestEnv env;
    ScriptedPrompts prompts;
    Prompts::install(&prompts);
    CodeHighlight ed;
    ed.setText(QStringLiteral("new text"));
    const QString bad = env.scratch() + "/no/such/folder/x.html";
    // The message has to be expected before the save, because SaveFile() asks during the call.
    prompts.expectMessage(MsgResult::Ok, "Can't save '" + bad + "'");
    QVERIFY(!ed.SaveFile(bad));
    // Proves that the message was really shown, not only that the save returned false.
    QVERIFY(prompts.allAnswered());

    // A file that stands where the folder should be: the write fails, the file stays.
    const QString blocker = env.writeFile("blocker", "old contents");
    prompts.expectMessage(MsgResult::Ok, "Can't save '");
    QVERIFY(!ed.SaveFile(blocker + "/x.html"));
    QCOMPARE(readAll(blocker), QByteArray("old contents"));
    QCOMPARE(ed.Text(), QStringLiteral("new text"));
    // Only the address of the local prompts object was installed, so it has to be taken out before
    // the function ends and the object goes.
    Prompts::install(nullptr);
}

void TestCodeHighlight::typingTakesSnapshots()
{
    CodeHighlight ed;
    ed.show();
    QWidget *rich = ed.richControl();
    // Waiting after each key gives each its own snapshot, hence three for three keys.
    for (Qt::Key k : {Qt::Key_A, Qt::Key_B, Qt::Key_C}) {
        QTest::keyClick(rich, k);
        settle(ed);
    }
    QCOMPARE(ed.undoRing().count(), 3);

    CodeHighlight ed2;
    ed2.show();
    QTest::keyClick(ed2.richControl(), Qt::Key_A);
    settle(ed2);
    QTest::keyClick(ed2.richControl(), Qt::Key_Space);  // colours the line, no snapshot
    settle(ed2);
    QTest::keyClick(ed2.richControl(), Qt::Key_B);
    settle(ed2);
    // Three keys but two snapshots: the blank is in the text, yet the state "a " was not recorded
    // by itself.
    QCOMPARE(ed2.undoRing().count(), 2);
    QCOMPARE(ed2.Text(), QStringLiteral("a b"));

    // Moving the caret changes no text and adds no snapshot, while the Backspace that follows
    // does.
    QTest::keyClick(ed2.richControl(), Qt::Key_Left);
    settle(ed2);
    QCOMPARE(ed2.undoRing().count(), 2);
    QTest::keyClick(ed2.richControl(), Qt::Key_Backspace);
    settle(ed2);
    QCOMPARE(ed2.undoRing().count(), 3);
}

void TestCodeHighlight::keysRecordWhatTheyLeave_data()
{
    // Steps: text to type, or ^V (Ctrl+V), +Ins (Shift+Insert), ^X (Ctrl+X),
    // +Del (Shift+Delete), +Left (Shift+Left), Tab, Undo, Redo. The clipboard
    // holds "XYZ".
    QTest::addColumn<QString>("host");
    // The host column picks what the handlers in the test below do; an empty one leaves the keys
    // alone. The text column is what must stand after the last step.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("text");
    // Typing ">" puts in the end tag and "x" goes between the tags. Undo takes back only the "x",
    // so the text the host put in must have been recorded although its key was cancelled.
    QTest::newRow("end tag the host types for a cancelled >")
        << "end tag" << QStringList{"<b>x", "Undo"} << "<b></b>";
    // Undo takes back the "d" alone, so the paste has to be a step of its own.
    QTest::newRow("Ctrl+V") << "" << QStringList{"abc", "^V", "d", "Undo"} << "abcXYZ";
    QTest::newRow("Shift+Insert, Undo, Redo")
        << "" << QStringList{"abc", "+Ins", "Undo", "Redo"} << "abcXYZ";
    // Shift+Left selects the "d" and the cut leaves "abc". Undo then removes only the "e" and does
    // not bring the "d" back.
    QTest::newRow("Ctrl+X") << "" << QStringList{"abcd", "+Left", "^X", "e", "Undo"} << "abc";
    QTest::newRow("paste the host cancels") << "cancel paste" << QStringList{"abc", "^V"} << "abc";
    // The host below cancels only the character 22, so this row holds only if Shift+Insert raises
    // KeyPress with the same value as Ctrl+V. Shift+Delete is tied to 24, as Ctrl+X is, in the
    // same way.
    QTest::newRow("Shift+Insert the host cancels") << "cancel paste" << QStringList{"abc", "+Ins"} << "abc";
    QTest::newRow("cut the host cancels") << "cancel cut" << QStringList{"abcd", "+Left", "^X"} << "abcd";
    QTest::newRow("Shift+Delete the host cancels")
        << "cancel cut" << QStringList{"abcd", "+Left", "+Del"} << "abcd";
    // The host edits at key-down (an indent, an accepted completion): one step of its own.
    QTest::newRow("key-down edit, Undo") << "tab" << QStringList{"ab", "Tab", "Undo"} << "ab";
    QTest::newRow("key-down edit, Undo, Redo") << "tab" << QStringList{"ab", "Tab", "Undo", "Redo"} << "ab    ";
    // The blank took no snapshot, so the text has to be recorded before the indent goes in.
    // Otherwise Undo would fall back to "a" and lose the blank.
    QTest::newRow("key-down edit after a blank") << "tab" << QStringList{"a ", "Tab", "Undo"} << "a ";
    QTest::newRow("key-down edit, typing, two Undo") << "tab" << QStringList{"a", "Tab", "b", "Undo", "Undo"} << "a";
    // The last snapshot holds "ab", as the blank after it takes none. Undo has to record "ab "
    // before it goes back, or Redo could not restore the blank.
    QTest::newRow("Undo, then Redo of the unrecorded typing") << "" << QStringList{"a", "b ", "Undo", "Redo"} << "ab ";
}

void TestCodeHighlight::keysRecordWhatTheyLeave()
{
    QFETCH(QString, host);
    QFETCH(QStringList, steps);
    QFETCH(QString, text);
    QApplication::clipboard()->setText(QStringLiteral("XYZ"));
    CodeHighlight ed;
    ed.show();
    QWidget *rich = ed.richControl();
    // The host changes the key through the reference, and 0 cancels it. 22 and 24 below are the
    // control characters of Ctrl+V and Ctrl+X, the letter's code less 64.
    connect(&ed, &CodeHighlight::KeyPress, &ed, [&](int &ascii) {
        if (host == QLatin1String("end tag") && ascii == '>') {
            // As the completion layer closes a tag: the end tag goes in and the key is cancelled.
            ed.setSelText(QStringLiteral("></b>"));
            // "</b>" has four characters. After "<b" and the inserted "></b>" the caret stands at
            // 7, so it goes back to 3, between the tags.
            ed.setSelStart(ed.SelStart() - 4);
            ascii = 0;
        } else if (host == QLatin1String("cancel paste") && ascii == 22) {
            ascii = 0;
        } else if (host == QLatin1String("cancel cut") && ascii == 24) {
            ascii = 0;
        }
    });
    connect(&ed, &CodeHighlight::KeyDown, &ed, [&](int &code, int &) {
        // 9 is the Tab key. Setting the code to 0 keeps the editor from acting on the key as well,
        // so only the four blanks go in.
        if (host == QLatin1String("tab") && code == 9) {
            ed.setSelText(QStringLiteral("    "));
            code = 0;
        }
    });
    for (const QString &step : steps) {
        if (step == QLatin1String("^V"))
            QTest::keyClick(rich, Qt::Key_V, Qt::ControlModifier);
        else if (step == QLatin1String("+Ins"))
            QTest::keyClick(rich, Qt::Key_Insert, Qt::ShiftModifier);
        else if (step == QLatin1String("^X"))
            QTest::keyClick(rich, Qt::Key_X, Qt::ControlModifier);
        else if (step == QLatin1String("+Del"))
            QTest::keyClick(rich, Qt::Key_Delete, Qt::ShiftModifier);
        else if (step == QLatin1String("+Left"))
            QTest::keyClick(rich, Qt::Key_Left, Qt::ShiftModifier);
        else if (step == QLatin1String("Tab"))
            QTest::keyClick(rich, Qt::Key_Tab);
        else if (step == QLatin1String("Undo"))
            ed.Undo();
        else if (step == QLatin1String("Redo"))
            ed.Redo();
        else
            for (QChar ch : step) {
                QTest::keyClicks(rich, QString(ch));
                settle(ed);  // each key's snapshot
            }
        // A snapshot started by this step must be taken before the next step begins, or two steps
        // would run into one.
        settle(ed);
    }
    QCOMPARE(ed.Text(), text);
}

void TestCodeHighlight::undoRedoRestoreTextAndCaret()
{
    CodeHighlight ed;
    ed.setLanguage(3);
    QSignalSpy keyDone(&ed, &CodeHighlight::KeyDone);
    const QStringList texts = {QStringLiteral("<p>one</p>"), QStringLiteral("<p>one</p>\r\ntwo"),
                               QStringLiteral("<p>on</p>\r\ntwo\r\n<b>three</b>")};
    const QList<qsizetype> carets = {3, 14, 7};
    for (int i = 0; i < 3; ++i) {
        ed.setText(texts[i]);
        // AddUndo() records the caret with the text, so it has to be in place first. Position 14
        // in the second text is just before the "o" of "two", counting the break as two.
        ed.setSelStart(carets[i]);
        ed.AddUndo();
    }
    ed.Undo();
    ed.Undo();
    QCOMPARE(ed.Text(), texts[0]);
    QCOMPARE(ed.SelStart(), carets[0]);
    ed.Redo();
    QCOMPARE(ed.Text(), texts[1]);
    ed.Redo();
    QCOMPARE(ed.Text(), texts[2]);
    QCOMPARE(ed.SelStart(), carets[2]);
    // Two Undo and two Redo, each of which restored a text, raised KeyDone once each.
    QCOMPARE(keyDone.count(), 4);
    // Restored text is coloured again.
    QCOMPARE(colourAt(ed, 17), Units::colorFromValue(ed.DelimiterColor()));
    ed.Redo();  // nothing after the latest
    QCOMPARE(ed.Text(), texts[2]);
    // A Redo with nothing to restore raises no KeyDone, unlike an Undo at the start of the
    // history.
    QCOMPARE(keyDone.count(), 4);

    // A new snapshot after Undo drops the snapshots after it.
    ed.Undo();
    // The Undo above went back to the second text. The snapshot taken now stands in place of the
    // third, so Redo finds nothing newer and Undo leads to the second text again.
    ed.setText(QStringLiteral("other"));
    ed.AddUndo();
    ed.Redo();
    QCOMPARE(ed.Text(), QStringLiteral("other"));
    ed.Undo();
    QCOMPARE(ed.Text(), texts[1]);
}

void TestCodeHighlight::undoAtStartOnlyRaisesKeyDone()
{
    CodeHighlight ed;
    QSignalSpy keyDone(&ed, &CodeHighlight::KeyDone);
    QSignalSpy change(&ed, &CodeHighlight::Change);
    // No snapshot exists yet. The Undo after the first AddUndo() has no earlier state either, and
    // both raise KeyDone without touching the text. The one Change comes from setText().
    ed.Undo();
    ed.setText(QStringLiteral("a"));
    ed.AddUndo();
    ed.Undo();
    QCOMPARE(ed.Text(), QStringLiteral("a"));
    QCOMPARE(keyDone.count(), 2);
    QCOMPARE(change.count(), 1);

    // Two empty texts in a row are the start of the history as well, but with
    // earlier snapshots behind them: no KeyDone.
    CodeHighlight later;
    // Going back from "B" meets an empty text with another empty one before it. That counts as the
    // start, so Undo stops there and "A" is not reached.
    for (const char *t : {"", "A", "", "", "B"}) {
        later.setText(QString::fromLatin1(t));
        later.AddUndo();
    }
    QSignalSpy laterKeyDone(&later, &CodeHighlight::KeyDone);
    QSignalSpy laterChange(&later, &CodeHighlight::Change);
    later.Undo();
    QCOMPARE(later.Text(), QStringLiteral("B"));
    QCOMPARE(laterKeyDone.count(), 0);
    QCOMPARE(laterChange.count(), 0);
}

void TestCodeHighlight::loadedTextIsTheFirstUndoStep()
{
    TestEnv env;
    const QString path = env.writeFile("page.html", "<p>one</p>\n");
    CodeHighlight ed;
    ed.setLanguage(3);
    ed.show();
    QVERIFY(ed.LoadFile(path));
    ed.setSelStart(3);
    // The first change, typed or inserted, goes back to the loaded text exactly.
    QTest::keyClick(ed.richControl(), Qt::Key_X);
    settle(ed);  // the snapshot after typing
    ed.Undo();
    // The text comes back with its break and nothing else altered, though no AddUndo() was called
    // after the load.
    QCOMPARE(ed.Text(), QStringLiteral("<p>one</p>\r\n"));
    ed.Redo();
    QCOMPARE(ed.Text(), QStringLiteral("<p>xone</p>\r\n"));

    CodeHighlight filled;
    QVERIFY(filled.LoadFile(path));
    filled.setSelStart(0);
    // No key and no timer are involved here: text put in by the host must itself leave the loaded
    // text to go back to.
    filled.setSelText(QStringLiteral("<b>"));
    filled.Undo();
    QCOMPARE(filled.Text(), QStringLiteral("<p>one</p>\r\n"));
}

void TestCodeHighlight::hostCanSwallowOrChangeKeys()
{
    CodeHighlight ed;
    ed.show();
    QWidget *rich = ed.richControl();
    auto press = connect(&ed, &CodeHighlight::KeyPress, &ed, [](int &ascii) {
        if (ascii == 'x')
            ascii = 0;
        else if (ascii == 'a')
            ascii = 'b';
    });
    auto down = connect(&ed, &CodeHighlight::KeyDown, &ed, [](int &code, int &) {
        // KeyDown carries the key's code, a capital for a letter, even when a small "q" is typed.
        if (code == 'Q')
            code = 0;
    });
    // "x" is cancelled at KeyPress, "a" turns into "b", "q" is stopped at KeyDown and "c" goes
    // through, which leaves "bc".
    QTest::keyClicks(rich, QStringLiteral("xaqc"));
    QCOMPARE(ed.Text(), QStringLiteral("bc"));
    disconnect(press);
    disconnect(down);
}

void TestCodeHighlight::tabIndentsSelectedLines()
{
    CodeHighlight ed;
    ed.show();
    ed.setText(QStringLiteral("a\r\nb\r\nc\r\nd"));
    ed.setSelStart(0);
    ed.setSelLength(7);  // "a", "b", "c"
    QSignalSpy change(&ed, &CodeHighlight::Change);
    QTest::keyClick(ed.richControl(), Qt::Key_Tab);
    QCOMPARE(ed.Text(), QStringLiteral("\ta\r\n\tb\r\n\tc\r\nd"));
    QCOMPARE(ed.SelStart(), 0);
    // The selection grows with the three tabs, from 7 to 10, so a second Tab would indent the same
    // lines again.
    QCOMPARE(ed.SelLength(), 10);
    // The indent touches three lines but is one change to the host.
    QCOMPARE(change.count(), 1);

    // Position 12 is the "d": ten characters of indented lines and the break after "c" come before
    // it.
    ed.setSelStart(12);
    ed.setSelLength(1);  // within one line: the tab replaces it
    QTest::keyClick(ed.richControl(), Qt::Key_Tab);
    QCOMPARE(ed.Text(), QStringLiteral("\ta\r\n\tb\r\n\tc\r\n\t"));
}

// A whole new text, loaded or set, is coloured by what it holds, wherever the
// caret stood in the old one: the edit control would give it the format at
// the caret (here a comment's), which the colouring leaves on plain text.
void TestCodeHighlight::textReplacedWholeIsColouredByWhatItHolds()
{
    const QByteArray page = "<!-- a note -->\r\n<p>words</p>\r\n";
    const qsizetype words = page.indexOf("words");
    // The two ways of replacing a text, LoadBytes() with FinishLoading() and setText(), must give
    // the same colours.
    for (const bool load : {true, false}) {
        CodeHighlight ed;
        ed.setLanguage(3);
        ed.show();
        ed.LoadBytes(page);
        ed.FinishLoading();
        QCOMPARE(colourAt(ed, words), QColor());
        // The caret has to stand in coloured text when the new text arrives, since that is where a
        // stray format would come from.
        ed.setSelStart(5);  // inside the comment
        const QColor comment = colourAt(ed, 5);
        // Makes sure the comment does have a colour; if it had none, the checks below could not
        // tell a stray format from plain text.
        QVERIFY(comment.isValid());
        if (load) {
            ed.LoadBytes(page);
            ed.FinishLoading();
        } else {
            ed.setText(QString::fromLatin1(page));
        }
        // Checked for having no colour at all, with the message telling which of the two ways
        // failed.
        QVERIFY2(!colourAt(ed, words).isValid(), load ? "loaded" : "set");
        QCOMPARE(colourAt(ed, 5), comment);
    }
}

void TestCodeHighlight::typingColoursTheLine()
{
    CodeHighlight ed;
    ed.setLanguage(3);
    ed.show();
    const QColor tag = Units::colorFromValue(ed.DelimiterColor());
    const QColor table = Units::colorFromValue(ed.OperatorColor());
    // The line is coloured again after each typed character: an open tag
    // shows as a tag while it is typed, the text after it in the plain colour.
    QTest::keyClicks(ed.richControl(), QStringLiteral("<b"));
    QCOMPARE(colourAt(ed, 1), tag);
    QTest::keyClicks(ed.richControl(), QStringLiteral(">x"));
    QCOMPARE(colourAt(ed, 0), tag);
    QCOMPARE(colourAt(ed, 2), tag);
    // Typed text takes the format of the character before it, here the tag's, so the editor has to
    // give the "x" the plain colour itself.
    QCOMPARE(colourAt(ed, 3), QColor());
    QSignalSpy changes(&ed, &CodeHighlight::Change);
    QTest::keyClick(ed.richControl(), Qt::Key_Space);
    // The blank has the line coloured again, and that must not add a second Change.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(colourAt(ed, 2), tag);
    QCOMPARE(colourAt(ed, 3), QColor());
    QCOMPARE(ed.Text(), QStringLiteral("<b>x "));

    // Text typed after a table tag on the same line is no table tag.
    CodeHighlight cells;
    cells.setLanguage(3);
    cells.show();
    QTest::keyClicks(cells.richControl(), QStringLiteral("<table>Hi"));
    // The tag takes 0 to 6, so "H" and "i" at 7 and 8 are the first characters that could wrongly
    // keep the table colour.
    QCOMPARE(colourAt(cells, 6), table);
    QCOMPARE(colourAt(cells, 7), QColor());
    QCOMPARE(colourAt(cells, 8), QColor());

    // Without colouring as you type, typed characters still take the plain colour.
    ed.setHighlightCode(0);
    ed.setText(QStringLiteral("<i>"));
    QTest::keyClicks(ed.richControl(), QStringLiteral("y z"));
    // Text that is set whole is still coloured with the option off; only colouring during typing
    // stops.
    QCOMPARE(colourAt(ed, 2), tag);
    QCOMPARE(colourAt(ed, 3), QColor());
    QCOMPARE(colourAt(ed, 5), QColor());

    // In the middle of a coloured line: the line is coloured, then the blank goes in.
    CodeHighlight mid;
    mid.setLanguage(3);
    mid.show();
    mid.setText(QStringLiteral("<b>x</b>\r\nnext"));
    QSignalSpy midChanges(&mid, &CodeHighlight::Change);
    mid.setSelStart(1);
    QTest::keyClick(mid.richControl(), Qt::Key_Space);
    QCOMPARE(midChanges.count(), 1);
    QCOMPARE(mid.Text(), QStringLiteral("< b>x</b>\r\nnext"));
    QCOMPARE(mid.SelStart(), 2);
    // The "<" keeps its tag colour although the blank has cut it off from its name.
    QCOMPARE(colourAt(mid, 0), tag);
}

void TestCodeHighlight::enterAddsALineBreak()
{
    CodeHighlight ed;
    ed.show();
    QTest::keyClicks(ed.richControl(), QStringLiteral("ab"));
    // In Qt's text widgets Shift+Return puts in a line separator within the same paragraph. The
    // editor has to make a real line of it, with CR LF in the text and a line index of 1 after it.
    QTest::keyClick(ed.richControl(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(ed.richControl(), QStringLiteral("c"));
    QCOMPARE(ed.Text(), QStringLiteral("ab\r\nc"));
    QCOMPARE(ed.LineIndex(), 1);
}

void TestCodeHighlight::storedPropertiesDefaults()
{
    CodeHighlight ed;
    // The lowest byte is red and the third is blue: 0xFF0000 here is the blue of 255 that
    // KeywordEntry() gives below.
    QCOMPARE(ed.KeywordColor(), 0xFF0000u);
    QCOMPARE(ed.OperatorColor(), 0x00FFFFu);
    QCOMPARE(ed.DelimiterColor(), 0xFFFF00u);
    QCOMPARE(ed.FunctionColor(), 0xFF00FFu);
    QCOMPARE(ed.ForeColor(), 0x80000008u);
    QCOMPARE(ed.BackColor(), 0x80000005u);
    QCOMPARE(ed.HighlightCode(), 1);
    QCOMPARE(ed.KeywordEntry(), QStringLiteral("\\red0\\green0\\blue255;"));
    // A property at its default is not written, so a new editor gives an empty map.
    QVERIFY(ed.WriteProperties().isEmpty());

    QVariantMap bag{{"Language", 4}, {"KeywordColor", 0x123456}, {"HighlightCode", 0}};
    CodeHighlight tidy;
    tidy.ReadProperties(bag);
    QCOMPARE(tidy.Language(), 4);
    // The same three entries come back and no others, which covers both the values read and the
    // leaving out of defaults.
    QCOMPARE(tidy.WriteProperties(), bag);
    // These children are looked up by object name, so their names have to stay as they are.
    QVERIFY(tidy.findChild<QPlainTextEdit *>("rich"));
    QVERIFY(tidy.findChild<QWidget *>("Label1"));
    QVERIFY(tidy.findChild<QObject *>("Timer1"));
}

void TestCodeHighlight::textStaysInStepWithEdits()
{
    CodeHighlight ed;
    ed.setLanguage(3);
    ed.show();
    QWidget *rich = ed.richControl();
    // Builds the text afresh from the document, as the measure for the one the editor keeps and
    // updates edit by edit.
    auto rebuilt = [&] { return CrLfPositions::toCrLf(ed.document()->toRawText()); };
    ed.setText(QStringLiteral("<p>one</p>\r\n\r\ntwo <b>three</b>\r\nfour"));
    QCOMPARE(ed.Text(), rebuilt());  // the whole text is kept from here on
    // Each edit works on what the one before it left, so their order matters: the Redo needs the
    // Undo before it, and the paste needs the cut's clipboard. Breaks are put in, removed and
    // replaced, since there the two ways of counting positions drift apart most easily.
    const QList<std::function<void()>> edits = {
        [&] { QTest::keyClicks(rich, QStringLiteral("ab <i>")); },
        [&] { QTest::keyClick(rich, Qt::Key_Return); },
        [&] { QTest::keyClick(rich, Qt::Key_Backspace); },
        [&] { QTest::keyClick(rich, Qt::Key_Backspace); },
        [&] { ed.setSelStart(2); QTest::keyClick(rich, Qt::Key_Delete); },
        [&] { ed.setSelection(5, 9); QTest::keyClick(rich, Qt::Key_X); },
        [&] { ed.setSelection(0, 4); QTest::keyClick(rich, Qt::Key_Delete); },
        [&] { ed.setSelection(3, 6); ed.setSelText(QStringLiteral("A\r\nB\r\n")); },
        [&] { ed.setSelection(ed.TextLength() - 2, 2); QTest::keyClick(rich, Qt::Key_Backspace); },
        [&] { ed.setSelStart(ed.TextLength()); QTest::keyClick(rich, Qt::Key_Return); },
        [&] { ed.AddUndo(); ed.Undo(); },
        [&] { ed.Redo(); },
        [&] { ed.setSelection(1, 8); QTest::keyClick(rich, Qt::Key_X, Qt::ControlModifier); },
        [&] { QTest::keyClick(rich, Qt::Key_V, Qt::ControlModifier); },
        [&] { ed.setSelection(0, ed.TextLength()); QTest::keyClick(rich, Qt::Key_Delete); },
        [&] { QTest::keyClicks(rich, QStringLiteral("x")); },
        [&] { ed.setText(QStringLiteral("<p>one</p>\r\ntwo <b>three</b>")); },
        [&] { ed.setSelStart(3); QTest::keyClick(rich, Qt::Key_Space); },
        [&] { ed.setSelStart(ed.LineStartPos(1) + 4); QTest::keyClick(rich, Qt::Key_Less); },
        [&] { ed.setSelStart(ed.TextLength()); QTest::keyClick(rich, Qt::Key_Space); },
    };
    for (qsizetype i = 0; i < edits.size(); ++i) {
        edits[i]();
        // Compared after each edit, so the index in the message names the edit that put the kept
        // text out of step.
        QVERIFY2(ed.Text() == rebuilt(), qPrintable(QString::number(i) + ": " + ed.Text()));
        QCOMPARE(ed.TextLength(), ed.Text().size());
    }
}

TARNEL_TEST_MAIN(TestCodeHighlight)

#include "tst_codehighlight.moc"
