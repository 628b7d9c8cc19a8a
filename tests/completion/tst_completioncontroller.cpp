/*
 * Drives the editor's completion popups with real key and mouse events, then compares text, caret,
 * open popups, timers and signals with what is expected. Most tests use a bare editor with a
 * controller attached directly. The key-sequence table runs in a full document window, because it
 * also checks the modified flag and undo. Each test creates its scratch environment first and
 * saves settings before the keys that depend on them. Popups open from timers, so a test has to
 * let the event loop run before it looks for one. Positions count characters of the text, with a
 * line break as two.
 */
#include "app/startup.h"
#include "completion/completionattach.h"
#include "completion/completioncontroller.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "platform/settingsstore.h"
#include "platform/units.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "widgets/popuplist.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QHash>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace {

// A document window in miniature: an editor with its completion attached.
struct Doc
{
    // The editor is a descendant of this widget, which caretInWindow() relies on when it maps up
    // to it. Nothing in this struct deletes the two pointers below.
    QWidget window;
    CodeHighlight *editor;
    CompletionController *c;

    // A small height leaves no room below the caret, which is how a test makes a list open
    // upwards.
    explicit Doc(int height = 500)
    {
        window.resize(700, height);
        editor = new CodeHighlight(&window);
        // The 30 pixels above the editor make window coordinates differ from editor coordinates,
        // so a position test that mixed up the two would fail.
        editor->setGeometry(0, 30, 700, height - 30);
        c = new CompletionController(&window, editor);
        // The editor's first margin refresh closes the popups once; let it pass.
        QSignalSpy firstRefresh(editor, &CodeHighlight::RemoveLists);
        // The spy has to exist before this call, because the refresh may come while the window is
        // being shown.
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        editor->SetFocus();
        // wait() looks only for a new emission. If the signal has already come, calling it would
        // idle for the full two seconds.
        if (firstRefresh.isEmpty())
            firstRefresh.wait(2000);
    }
    QPlainTextEdit *rich() const { return editor->richControl(); }
    void type(const QString &s) { QTest::keyClicks(rich(), s); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(rich(), k, m); }
    // The caret is set after the text and counts both characters of each "\r\n", so in "a\r\nb"
    // the b is at position 3.
    void set(const QString &text, qsizetype caret)
    {
        editor->setText(text);
        editor->setSelStart(caret);
    }
    QString text() const { return editor->Text(); }
    qsizetype caret() const { return editor->SelStart(); }
    // Types "<" and waits for the tag list.
    bool openTagList()
    {
        type("<");
        // The list opens with a delay, so this runs the event loop until it shows. After two
        // seconds without a list the result is false, which callers check with QVERIFY.
        return QTest::qWaitFor([&] { return c->List2()->isVisible(); }, 2000);
    }
    // cursorRect() is relative to the viewport, while the tests compare with popup positions in
    // the window, so the point has to be mapped up.
    QPoint caretInWindow() const
    {
        return editor->richControl()->viewport()->mapTo(&window, editor->richControl()->cursorRect().topLeft());
    }
};

// A document window with its completion attached as the program attaches it,
// so its modified flag follows what the keys do.
struct Window
{
    frmDocument doc;
    CompletionController *c;

    // Follows the same order as Doc: attach, spy, show, then let the first refresh pass. Without
    // that wait a late refresh could close a popup in the middle of a test.
    Window()
    {
        c = AttachCompletion(&doc);
        doc.resize(700, 500);
        doc.rtfText->setLanguage(3);
        QSignalSpy firstRefresh(doc.rtfText, &CodeHighlight::RemoveLists);
        doc.show();
        (void)QTest::qWaitForWindowExposed(&doc);
        doc.rtfText->SetFocus();
        if (firstRefresh.isEmpty())
            firstRefresh.wait(2000);
    }
    CodeHighlight *editor() const { return doc.rtfText; }
    QWidget *rich() const { return doc.rtfText->richControl(); }
    // Text with the caret at "|", or a selection between "[" and "]".
    void set(const QString &marked)
    {
        // The markers are removed wherever they stand, so a row's text cannot itself contain a
        // "|", "[" or "]". In "a[b\r\nc]d" the brackets are at 1 and 6. The start holds for the
        // stripped text too, and the length is 6 - 1 - 1 = 4, the last 1 being the opening bracket
        // itself.
        QString text = marked;
        text.remove('|').remove('[').remove(']');
        doc.FillText(text);
        if (marked.contains('['))
            editor()->setSelection(marked.indexOf('['), marked.indexOf(']') - marked.indexOf('[') - 1);
        else
            editor()->setSelStart(marked.indexOf('|'));
        // As after opening: the text is the first undo step, and unmodified.
        editor()->AddUndo();
    }
    // The editor's text marked the same way.
    QString marked() const
    {
        // Works on a copy of the text, so the markers never reach the editor. The direction of a
        // selection is not shown: one made backwards with Shift+Home looks the same as one made
        // forwards.
        QString t = editor()->Text();
        const qsizetype start = editor()->SelStart();
        const qsizetype length = editor()->SelLength();
        if (length == 0)
            return t.insert(start, '|');
        // The closing bracket goes in first. Inserting the opening one first would shift the end
        // of the selection by one.
        return t.insert(start + length, ']').insert(start, '[');
    }
    // Gives the object names of the visible lists in the order List1 to List5, separated by
    // blanks. An empty string therefore means that all five are closed.
    QString openPopups() const
    {
        QStringList open;
        for (PopupList *l : {c->List1(), c->List2(), c->List3(), c->List4(), c->List5()})
            if (l->isVisible())
                open << l->objectName();
        return open.join(' ');
    }
};

// Keys of the table below: "{Home}", "{^Home}" (Ctrl), "{^+Home}" (Ctrl+Shift)
// and the like.
bool pressNamedKey(QWidget *w, const QString &name)
{
    static const QHash<QString, Qt::Key> keys = {
        {"Space", Qt::Key_Space}, {"Enter", Qt::Key_Return}, {"Home", Qt::Key_Home}, {"End", Qt::Key_End},
        {"Tab", Qt::Key_Tab},     {"Esc", Qt::Key_Escape},   {"Del", Qt::Key_Delete}, {"BS", Qt::Key_Backspace},
        {"Down", Qt::Key_Down},   {"Left", Qt::Key_Left},    {"V", Qt::Key_V},        {"Z", Qt::Key_Z},
        {"Y", Qt::Key_Y}};
    Qt::KeyboardModifiers mods;
    QString key = name;
    // Takes the prefixes off one by one in whatever order they stand: "^+Home" gives Ctrl and
    // Shift and leaves "Home".
    while (key.startsWith('^') || key.startsWith('+')) {
        mods |= key.startsWith('^') ? Qt::ControlModifier : Qt::ShiftModifier;
        key.remove(0, 1);
    }
    // An unknown name is reported to the caller instead of pressing nothing, so a misspelt step in
    // the table makes its row fail.
    if (!keys.contains(key))
        return false;
    Qt::Key k = keys.value(key);
    // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier still set, so the test has to
    // send it that way to match a real keyboard.
    if (k == Qt::Key_Tab && (mods & Qt::ShiftModifier))
        k = Qt::Key_Backtab;
    QTest::keyClick(w, k, mods);
    return true;
}

} // namespace

// Qt Test runs a slot ending in _data first and then the slot of the same name once for each row
// it added. Each run builds its own environment and window. The clipboard is shared by the whole
// process, so a test that depends on it sets or clears it itself.
class TestCompletionController : public QObject
{
    Q_OBJECT
private slots:
    void controlsAreCreatedWithTheirNames();
    void keySequences_data();
    void keySequences();
    void tagListOpensAtTheCaretAndNarrows();
    void tagListOpensAboveTheCaretNearTheBottom();
    void acceptTagName_data();
    void acceptTagName();
    void popupKeysWalkAndClose();
    void backspaceShortensTheTypedText();
    void backspaceAtTheStartChangesNothing();
    void endTagOnTypedGreater_data();
    void endTagOnTypedGreater();
    void shortcutsInsertTheirTexts_data();
    void shortcutsInsertTheirTexts();
    void ctrlVRunsThePasteCommand();
    void smartHome_data();
    void smartHome();
    void enterIndentsLikeTheLineAbove_data();
    void enterIndentsLikeTheLineAbove();
    void editingKeysReportAnEdit();
    void delaysComeFromTheSettings();
    void attributeListOffersTheTagsAttributes();
    void attributeListIsClearedWhenNoTagIsFound();
    void acceptingAnAttributeOffersItsValues();
    void colourValue();
    void fileValueInsertsARelativePath();
    void clickingAnItemAcceptsIt();
    void mouseReleaseClosesListsAndRightButtonAsksForTheEditMenu();
    void scrollingClosesEveryPopup();
    void statusPanelsFollowTheCaret();
    void colourSwatch();
    void picturePreview_data();
    void picturePreview();
    void entityStrip_data();
    void entityStrip();
};

// Checks the state before any key is pressed: the controls can be found by object name, the timers
// are stopped and the listed popups are hidden.
void TestCompletionController::controlsAreCreatedWithTheirNames()
{
    TestEnv env;
    Doc d;
    for (const char *name : {"List1", "List2", "List3", "List4", "List5", "Text1", "Text2", "Text3", "Text4",
                             "Picture1", "Picture2", "Picture3", "Image1", "Label1", "Letters"})
        QVERIFY2(d.window.findChild<QWidget *>(name), name);
    for (const char *name : {"Timer1", "Timer4", "Values"}) {
        auto *t = d.window.findChild<QTimer *>(name);
        // The name is the failure message, so a failing loop tells which control is missing or
        // which timer is already running.
        QVERIFY2(t && !t->isActive(), name);
    }
    // The accessor and the lookup by name must lead to the same object. The cast gives both sides
    // of the comparison the same type.
    QCOMPARE(d.window.findChild<QWidget *>("Label1"), static_cast<QWidget *>(d.c->Label1()));
    QCOMPARE(d.c->List2()->count(), 113);
    // Sizes are given in twips and converted, so the check does not depend on a fixed pixel count.
    // At 15 twips to the pixel this would be 153 by 86.
    QCOMPARE(d.c->List2()->size(), QSize(Units::twipsToPixels(2295), Units::twipsToPixels(1290)));
    QCOMPARE(d.c->List3()->height(), Units::twipsToPixels(240));
    // The controls have different classes, and a braced list in a range-based for needs one
    // element type, hence the casts.
    for (QWidget *w : {static_cast<QWidget *>(d.c->List1()), static_cast<QWidget *>(d.c->List2()),
                       static_cast<QWidget *>(d.c->List3()), static_cast<QWidget *>(d.c->List5()),
                       static_cast<QWidget *>(d.c->Label1()), static_cast<QWidget *>(d.c->Picture2()),
                       static_cast<QWidget *>(d.c->Picture3())})
        QVERIFY(!w->isVisible());
}

// The rows are run by keySequences() in a Window. Each one states the whole outcome, so an
// expected empty popup list is a real check that nothing stayed open.
void TestCompletionController::keySequences_data()
{
    // before / after: the text with the caret at "|" or a selection in "[ ]".
    // steps: typed text (a key every 20 ms), a named key "{^Home}", "{wait
    // List2}" until that popup shows, "{sleep 200}", "{caret 3}" (the caret
    // put there as a click would, with the value list left open).
    // undo: the text after Ctrl+Z ("" skips it); Ctrl+Y must then give after again.
    // plainAt: a position whose character must show in the plain colour (-1: none).
    QTest::addColumn<QString>("settings");  // "Section/Key=value" separated by ";"
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("popups");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("undo");
    QTest::addColumn<int>("plainAt");
    // Cuts the wait for the attribute popup to 30 ms. Without this setting the delay is 700 ms, as
    // delaysComeFromTheSettings() checks.
    const QString fastAttributes = "Auto/AttributeDuration=30";

    // A Space that accepts a tag name keeps its blank and arms the attribute popup.
    QTest::newRow("space after a whole name") << fastAttributes << "|</p>"
        << QStringList{"<", "{wait List2}", "a", "{Space}", "{wait List1}"} << "<a |</p>" << "List1" << true << "" << -1;
    // The default delay applies here, so the "h" typed shortly after the Space stops the attribute
    // timer and no popup is open at the end.
    QTest::newRow("space after a completed name") << "" << "|"
        << QStringList{"<", "{wait List2}", "ta", "{Space}", "href"} << "<table href|" << "" << true << "" << -1;
    // The name, its ">" and the end tag go in together, and the blank of the Space follows the
    // ">", inside the element.
    QTest::newRow("space after name and >") << "Auto/TagInsertGT=1;Auto/ClosetagVersion=1" << "|"
        << QStringList{"<", "{wait List2}", "p", "{Space}"} << "<p> |</p>" << "" << true << "" << -1;

    // A blank right after "<" is a comparison: it closes the tag list and stays.
    QTest::newRow("a < b in a script") << "" << "<script>\r\n|\r\n</script>"
        << QStringList{"if (a <", "{wait List2}", " b) x = 1;"} << "<script>\r\nif (a < b) x = 1;|\r\n</script>"
        << "" << true << "" << -1;
    // There is no wait for the list here, so the blank may arrive while the list has yet to open.
    // The text must come out the same either way.
    QTest::newRow("a < b in a script, typed straight on") << "" << "<script>\r\n|\r\n</script>"
        << QStringList{"if (a < b) x = 1;"} << "<script>\r\nif (a < b) x = 1;|\r\n</script>" << "" << true << ""
        << -1;
    QTest::newRow("$n < 10 in php") << "" << "<?php |?>" << QStringList{"if ($n <", "{wait List2}", " 10) $n++;"}
        << "<?php if ($n < 10) $n++;|?>" << "" << true << "" << -1;
    QTest::newRow("< and a blank in text") << "" << "<p>|</p>" << QStringList{"<", "{wait List2}", " "}
        << "<p>< |</p>" << "" << true << "" << -1;
    // Elsewhere Shift+Space puts in "&nbsp;". With the tag list open and nothing typed after the
    // "<" it gives a plain blank and accepts nothing.
    QTest::newRow("shift+space after <") << "" << "|" << QStringList{"<", "{wait List2}", "{+Space}"} << "< |" << ""
        << true << "" << -1;
    // Enter, a picked entry and Ctrl+Space still accept.
    QTest::newRow("enter after <") << "" << "|" << QStringList{"<", "{wait List2}", "{Enter}"} << "<a|" << "" << true
        << "" << -1;
    // Down moves from "a" to "abbr". That counts as a choice, so the Space accepts although
    // nothing was typed after the "<".
    QTest::newRow("space after a picked entry") << "" << "|" << QStringList{"<", "{wait List2}", "{Down}", "{Space}"}
        << "<abbr |" << "" << true << "" << -1;
    // Ctrl+Space accepts the first entry without adding a blank, and its usual "&nbsp;" does not
    // appear either.
    QTest::newRow("ctrl+space after <") << "" << "|" << QStringList{"<", "{wait List2}", "{^Space}"} << "<a|" << ""
        << true << "" << -1;

    // Home with Ctrl goes to the start of the text; End keeps the editor's own.
    QTest::newRow("ctrl+home") << "" << "a\r\n  bc|" << QStringList{"{^Home}"} << "|a\r\n  bc" << "" << false << "" << -1;
    // The selection runs back to the very start of the text, past the indentation where a plain
    // Home would stop.
    QTest::newRow("ctrl+shift+home") << "" << "a\r\n  bc|" << QStringList{"{^+Home}"} << "[a\r\n  bc]" << "" << false
                                     << "" << -1;
    QTest::newRow("ctrl+end") << "" << "|a\r\n  bc" << QStringList{"{^End}"} << "a\r\n  bc|" << "" << false << "" << -1;
    QTest::newRow("ctrl+shift+end") << "" << "a|\r\n  bc" << QStringList{"{^+End}"} << "a[\r\n  bc]" << "" << false
                                    << "" << -1;

    // The value timer of a quote leaves the end-tag offer alone.
    QTest::newRow("value timer keeps the offer") << "Settings/Value=50" << "|"
        << QStringList{"<div class=\"intro\">", "{sleep 200}"} << "<div class=\"intro\">|" << "List3" << true << ""
        << -1;

    // Home, smart or not, closes the popups as Left and Right do.
    QTest::newRow("home closes the tag list") << "" << "x\r\n  ab|" << QStringList{"<", "{wait List2}", "{Home}"}
        << "x\r\n  |ab<" << "" << true << "" << -1;
    // With Shift the selection reaches the line start and takes in the two blanks of the
    // indentation. The plain Home in the row above stops at the first letter.
    QTest::newRow("shift+home closes the tag list") << "" << "x\r\n  ab|" << QStringList{"<", "{wait List2}", "{+Home}"}
        << "x\r\n[  ab<]" << "" << true << "" << -1;

    // A "<" with the end-tag offer open opens the tag list.
    QTest::newRow("< after the offer") << "" << "|" << QStringList{"<b>", "{wait List3}", "x<", "{wait List2}"}
        << "<b>x<|" << "List2" << true << "" << -1;

    // Backspace right after a line break deletes it, value list open or not.
    QTest::newRow("backspace after a line break") << "Settings/Value=1" << "x\r\n<font color=|"
        << QStringList{"\"", "{wait List5}", "{caret 3}", "{BS}"} << "x|<font color=\"" << "" << true << "" << -1;

    // Edits made at key-down are one undo step each.
    QTest::newRow("tab, undo") << "" << "ab|" << QStringList{"{Tab}"} << "ab    |" << "" << true << "ab|" << -1;
    QTest::newRow("ctrl+space, undo") << "" << "ab|" << QStringList{"{^Space}"} << "ab&nbsp;|" << "" << true << "ab|" << -1;
    // Undo takes back the acceptance alone and leaves the "<ta" that was typed by hand.
    QTest::newRow("accepted tag name, undo") << "" << "|" << QStringList{"<", "{wait List2}", "ta", "{Enter}"}
        << "<table|" << "" << true << "<ta|" << -1;
    // The completed name, the ">" and the end tag must go with a single Ctrl+Z. If they were
    // separate steps, undo would stop at a half-finished tag.
    QTest::newRow("accepted name with its end tag, undo") << "Auto/TagInsertGT=1;Auto/ClosetagVersion=1" << "|"
        << QStringList{"<", "{wait List2}", "ta", "{Enter}"} << "<table>|</table>" << "" << true << "<ta|" << -1;
    // DoValue=0 keeps the value list from opening inside the new quotes, so no popup is expected.
    // The blank was typed before the acceptance and so survives the undo.
    QTest::newRow("accepted attribute, undo") << fastAttributes + ";Settings/DoValue=0" << "<table|>"
        << QStringList{" ", "{wait List1}", "{Down}", "{Enter}"} << "<table align=\"|\">" << "" << true
        << "<table |>" << -1;
    // The typed ">" and the end tag it brought are one step, so undo goes straight back to "<b".
    QTest::newRow("end tag of a typed >, undo") << "Auto/ClosetagVersion=1" << "<b|" << QStringList{">"} << "<b>|</b>"
        << "" << true << "<b|" << -1;

    // Tab over several lines indents them; Shift+Tab takes the indent back.
    QTest::newRow("tab over lines") << "" << "[a\r\nb\r\n]c" << QStringList{"{Tab}"} << "[    a\r\n    b\r\n]c" << ""
                                    << true << "|a\r\nb\r\nc" << -1;
    // A selection that starts and ends inside lines still indents them whole, and afterwards it
    // covers both lines completely.
    QTest::newRow("tab over lines from mid-line") << "" << "a[b\r\nc]d" << QStringList{"{Tab}"}
                                                  << "[    ab\r\n    cd]" << "" << true << "" << -1;
    // At most four blanks are taken from each line: six become two, two become none, and a line
    // without indentation stays as it is.
    QTest::newRow("shift+tab over lines") << "" << "[      a\r\n  b\r\nc]" << QStringList{"{+Tab}"}
                                          << "[  a\r\nb\r\nc]" << "" << true << "" << -1;
    // A selection inside one line is not indented but replaced by the four blanks, as typing over
    // it would do.
    QTest::newRow("tab within a line") << "" << "a[b]c\r\nd" << QStringList{"{Tab}"} << "a    |c\r\nd" << "" << true
                                       << "" << -1;

    // Only a change of the text marks the document modified.
    QTest::newRow("delete at the end") << "" << "ab|" << QStringList{"{Del}"} << "ab|" << "" << false << "" << -1;
    QTest::newRow("backspace at the start") << "" << "|ab" << QStringList{"{BS}"} << "|ab" << "" << false << "" << -1;
    QTest::newRow("escape") << "" << "ab|" << QStringList{"{Esc}"} << "ab|" << "" << false << "" << -1;
    // keySequences() empties the clipboard before the window is built, so the paste has nothing to
    // put in and the document must stay unmodified.
    QTest::newRow("ctrl+v, empty clipboard") << "" << "ab|" << QStringList{"{^V}"} << "ab|" << "" << false << "" << -1;
    QTest::newRow("typing") << "" << "ab|" << QStringList{"c"} << "abc|" << "" << true << "ab|" << -1;

    // Typed text takes the plain colour, not that of the tag before it.
    QTest::newRow("text after a table tag") << "" << "|" << QStringList{"<table>", "Hi"} << "<table>Hi|" << "List3"
                                            << true << "" << 7;
}

// Saves the settings, sets up the text, plays the steps and then compares. The undo part comes
// last because it changes the text that the earlier checks look at.
void TestCompletionController::keySequences()
{
    QFETCH(QString, settings);
    QFETCH(QString, before);
    QFETCH(QStringList, steps);
    QFETCH(QString, after);
    QFETCH(QString, popups);
    QFETCH(bool, modified);
    QFETCH(QString, undo);
    QFETCH(int, plainAt);
    TestEnv env;
    ScriptedPrompts prompts;
    LargeFileLimit = 20000;
    // Skipping empty parts makes an empty settings column mean no setting at all.
    for (const QString &s : settings.split(';', Qt::SkipEmptyParts)) {
        // "Auto/AttributeDuration=30" splits at the first "=" into key and value, and the key at
        // the first "/" into the section "Auto" and the name "AttributeDuration".
        const QString key = s.section('=', 0, 0);
        SaveSetting(key.section('/', 0, 0), key.section('/', 1), s.section('=', 1));
    }
    // The clipboard outlives a single test, so text left by an earlier one would change what
    // Ctrl+V does here.
    QApplication::clipboard()->clear();
    Window w;
    w.set(before);
    for (const QString &step : steps) {
        // The longer prefixes are tested before the plain "{", which would otherwise take "{wait
        // List2}" for a key name. mid(6) drops "{wait " and chopped(1) the closing brace, leaving
        // "List2".
        if (step.startsWith("{wait ")) {
            auto *list = w.doc.findChild<PopupList *>(step.mid(6).chopped(1));
            QVERIFY2(list && QTest::qWaitFor([list] { return list->isVisible(); }, 3000), qPrintable(step));
        } else if (step.startsWith("{sleep ")) {
            QTest::qWait(step.mid(7).chopped(1).toInt());
        } else if (step.startsWith("{caret ")) {
            // Moves the caret without a key press. With "x\r\n" in front, "{caret 3}" puts it
            // right after the line break.
            w.editor()->setSelStart(step.mid(7).chopped(1).toInt());
        } else if (step.startsWith('{')) {
            QVERIFY2(pressNamedKey(w.rich(), step.mid(1).chopped(1)), qPrintable(step));
        } else {
            // Characters go in one at a time with a pause that runs the event loop, so short
            // timers can fire between keys as they do when someone types.
            for (QChar ch : step) {
                QTest::keyClicks(w.rich(), QString(ch));
                QTest::qWait(20);
            }
        }
    }
    QCOMPARE(w.marked(), after);
    QCOMPARE(w.openPopups(), popups);
    QCOMPARE(w.doc.Modyfied->text() == "1", modified);
    if (plainAt >= 0) {
        QTextCursor cur(w.editor()->document());
        // A cursor's charFormat() describes the character before it, so the position is one
        // further on. For "<table>Hi" and 7 the cursor stands after the "H". The conversion is
        // needed because the text counts line breaks as two characters.
        cur.setPosition(int(w.editor()->toDocumentPosition(plainAt)) + 1);
        QVERIFY(!cur.charFormat().hasProperty(QTextFormat::ForegroundBrush));
    }
    // Undo must restore both text and caret. After redo only the text is compared, so the markers
    // are stripped from the expected string first.
    if (!undo.isEmpty()) {
        pressNamedKey(w.rich(), "^Z");
        QCOMPARE(w.marked(), undo);
        pressNamedKey(w.rich(), "^Y");
        QCOMPARE(w.editor()->Text(), QString(after).remove('|').remove('[').remove(']'));
    }
}

// Follows one list from opening to closing: where it appears, how typed letters move the
// selection, and what shuts it.
void TestCompletionController::tagListOpensAtTheCaretAndNarrows()
{
    TestEnv env;
    Doc d;
    d.type("x ");
    QVERIFY(d.openTagList());
    QCOMPARE(d.c->List2()->selectedText(), QString("a"));
    const QPoint caret = d.caretInWindow();
    // The caret is read after the "<" was typed, since the list is placed from there and not from
    // where the caret stood before.
    QCOMPARE(d.c->List2()->pos(), caret + QPoint(Units::twipsToPixels(400), Units::twipsToPixels(300)));

    d.type("ta");
    // The box keeps the letters typed since the "<", and the list selects by them. The same
    // letters also stay in the editor's text.
    QCOMPARE(d.c->Text2()->text(), QString("ta"));
    QCOMPARE(d.c->List2()->selectedText(), QString("table"));
    QCOMPARE(d.text(), QString("x <ta"));
    // No entry starts with "tax", so the selection goes away, but the list stays open.
    d.type("x");
    QCOMPARE(d.c->List2()->selectedIndex(), -1);
    QVERIFY(d.c->List2()->isVisible());
    // "/" right after "<" starts an end tag: the tag list closes.
    d.key(Qt::Key_Escape);
    QVERIFY(!d.c->List2()->isVisible());
    QVERIFY(d.openTagList());
    d.type("/");
    QVERIFY(!d.c->List2()->isVisible());
}

void TestCompletionController::tagListOpensAboveTheCaretNearTheBottom()
{
    TestEnv env;
    Doc d(160);
    // The first three lines take 5 + 5 + 7 = 17 characters, so position 20 is in the last line,
    // close to the bottom of the low window.
    d.set("one\r\ntwo\r\nthree\r\nfour ", 20);
    QVERIFY(d.openTagList());
    const QPoint caret = d.caretInWindow();
    const QRect list = d.c->List2()->geometry();
    // Top plus height gives the lower edge, which lies 10 twips below the top of the caret. Opened
    // downwards, the list would start 300 twips below it and run out of the window.
    QCOMPARE(list.top(), caret.y() + Units::twipsToPixels(10) - list.height());
}

void TestCompletionController::acceptTagName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("downs");
    QTest::addColumn<bool>("space");          // accept with Space instead of Enter
    QTest::addColumn<QString>("insertGT");
    // Version 1 puts the end tag into the text at once. Version 2 only offers it in List3, so the
    // text then ends after the ">".
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("offer");       // the end tag offered in List3, empty: none
    QTest::newRow("plain name") << "ta" << 0 << false << "0" << "2" << "<table" << 6 << "";
    QTest::newRow("with >") << "ta" << 0 << false << "1" << "2" << "<table>" << 7 << "</table>";
    // Space keeps its blank after the accepted name.
    QTest::newRow("space accepts") << "ta" << 0 << true << "0" << "2" << "<table " << 7 << "";
    // The order is name, ">" and blank, so the caret ends at 8, one further than with Enter.
    QTest::newRow("space accepts, with >") << "ta" << 0 << true << "1" << "2" << "<table> " << 8 << "</table>";
    // Letters typed all in capitals turn the completed name and its end tag into capitals.
    QTest::newRow("capitals") << "TA" << 0 << false << "1" << "2" << "<TABLE>" << 7 << "</TABLE>";
    // With mixed case the typed "Ta" stays and only the missing "ble" is added. The end tag
    // repeats the spelling that results.
    QTest::newRow("mixed keeps typed") << "Ta" << 0 << false << "1" << "2" << "<Table>" << 7 << "</Table>";
    // Down moves from "table" to "tbody", which does not start with the typed "ta". The typed
    // letters have to be replaced, as appending to them would give a wrong name.
    QTest::newRow("no prefix match") << "ta" << 1 << false << "1" << "2" << "<tbody>" << 7 << "</tbody>";
    QTest::newRow("at once") << "ta" << 0 << false << "1" << "1" << "<table></table>" << 7 << "";
    QTest::newRow("br empty") << "br" << 0 << false << "1" << "1" << "<br>" << 4 << "";
    QTest::newRow("BR empty") << "BR" << 0 << false << "1" << "2" << "<BR>" << 4 << "";
    QTest::newRow("IMG capitals gets one") << "IMG" << 0 << false << "1" << "2" << "<IMG>" << 5 << "</IMG>";
    // "frames" is the shortest input that passes "frame", and neither a direct end tag nor an
    // offer may follow.
    QTest::newRow("frameset like frame") << "frames" << 0 << false << "1" << "1" << "<frameset>" << 10 << "";
    QTest::newRow("col bare gets one") << "col" << 0 << false << "1" << "1" << "<col></col>" << 5 << "";
    // Typing "col" alone would select "col", so the "g" is needed to reach this entry.
    QTest::newRow("colgroup") << "colg" << 0 << false << "1" << "1" << "<colgroup></colgroup>" << 10 << "";
}

void TestCompletionController::acceptTagName()
{
    QFETCH(QString, typed);
    QFETCH(int, downs);
    QFETCH(bool, space);
    QFETCH(QString, insertGT);
    QFETCH(QString, version);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, offer);
    TestEnv env;
    // The settings are saved before the window exists, so the whole run works under them.
    SaveSetting("Auto", "TagInsertGT", insertGT);
    SaveSetting("Auto", "ClosetagVersion", version);
    Doc d;
    QVERIFY(d.openTagList());
    d.type(typed);
    for (int i = 0; i < downs; ++i)
        d.key(Qt::Key_Down);
    d.key(space ? Qt::Key_Space : Qt::Key_Return);
    QCOMPARE(d.text(), text);
    QCOMPARE(int(d.caret()), caret);
    QVERIFY(!d.c->List2()->isVisible());
    QCOMPARE(d.c->List3()->isVisible(), !offer.isEmpty());
    if (!offer.isEmpty()) {
        QCOMPARE(d.c->List3()->texts(), QStringList{offer});
        // The offer opens with nothing selected, which is why the Enter below breaks the line and
        // does not insert the end tag.
        QCOMPARE(d.c->List3()->selectedIndex(), -1);
        // Enter with nothing selected closes the offer and breaks the line.
        d.key(Qt::Key_Return);
        QVERIFY(!d.c->List3()->isVisible());
        QCOMPARE(d.text(), text + "\r\n");
    }
}

// Covers the ends of the list, closing by key, and Enter when there is nothing to accept.
void TestCompletionController::popupKeysWalkAndClose()
{
    TestEnv env;
    Doc d;
    QVERIFY(d.openTagList());
    // The first entry is already selected, and Up must stay there without wrapping to the end or
    // dropping the selection.
    d.key(Qt::Key_Up);
    QCOMPARE(d.c->List2()->selectedIndex(), 0);
    d.type("xm");
    QCOMPARE(d.c->List2()->selectedText(), QString("xml"));
    d.key(Qt::Key_Down);
    QCOMPARE(d.c->List2()->selectedText(), QString("xmp"));
    // "xmp" is the last entry, so a second Down has nowhere to go.
    d.key(Qt::Key_Down);
    QCOMPARE(d.c->List2()->selectedText(), QString("xmp"));
    // Walking through the list changes only the selection. The text keeps what was typed until an
    // entry is accepted.
    QCOMPARE(d.text(), QString("<xm"));
    d.key(Qt::Key_Left);
    QVERIFY(!d.c->List2()->isVisible());

    // Escape closes every popup and still reaches the editor.
    d.c->List1()->show();
    // The lists are shown by hand, without their timers, so that several are open when the one
    // Escape arrives.
    d.c->List5()->show();
    d.c->List3()->show();
    d.key(Qt::Key_Escape);
    for (PopupList *l : {d.c->List1(), d.c->List2(), d.c->List3(), d.c->List4(), d.c->List5()})
        QVERIFY(!l->isVisible());

    // Enter with nothing selected: the list closes and the line breaks.
    d.set("", 0);
    QVERIFY(d.openTagList());
    d.type("q1");
    QCOMPARE(d.c->List2()->selectedIndex(), -1);
    d.key(Qt::Key_Return);
    QVERIFY(!d.c->List2()->isVisible());
    QCOMPARE(d.text(), QString("<q1\r\n"));
}

void TestCompletionController::backspaceShortensTheTypedText()
{
    TestEnv env;
    Doc d;
    QVERIFY(d.openTagList());
    d.type("ta");
    d.key(Qt::Key_Backspace);
    QCOMPARE(d.text(), QString("<t"));
    QCOMPARE(d.c->Text2()->text(), QString("t"));
    QVERIFY(d.c->List2()->isVisible());
    // This takes the last typed letter. The box is then empty, so the list closes while the "<"
    // stays in the text.
    d.key(Qt::Key_Backspace);
    QCOMPARE(d.text(), QString("<"));
    QVERIFY(!d.c->List2()->isVisible());

    // With both the attribute and the tag list holding typed text, one
    // Backspace still takes one character from the tag list's box.
    d.set("<ab", 3);
    d.c->List1()->show();
    d.c->List2()->show();
    d.c->Text1()->setText("x");
    d.c->Text2()->setText("ab");
    d.key(Qt::Key_Backspace);
    QCOMPARE(d.text(), QString("<a"));
    QCOMPARE(d.c->Text2()->text(), QString("a"));

    // The value list: an ordinary character goes with the typed text, the
    // opening quote closes the list and is deleted by the editor.
    d.c->List2()->hide();
    d.c->List1()->hide();
    d.set("<b x=\"ce", 8);
    d.c->List5()->show();
    d.c->Text4()->setText("ce");
    d.key(Qt::Key_Backspace);
    QCOMPARE(d.text(), QString("<b x=\"c"));
    QCOMPARE(d.c->Text4()->text(), QString("c"));
    QVERIFY(d.c->List5()->isVisible());
    // With the box empty, the character before the caret is the quote itself and not typed text,
    // which is the case where the list has to close.
    d.c->Text4()->setText("");
    d.c->List5()->show();
    d.set("<b x=\"", 6);
    d.key(Qt::Key_Backspace);
    QVERIFY(!d.c->List5()->isVisible());
    QCOMPARE(d.text(), QString("<b x="));
}

// The boxes claim a typed letter although the caret is at 0 with nothing before it. Backspace must
// then leave the text alone and still close the list.
void TestCompletionController::backspaceAtTheStartChangesNothing()
{
    TestEnv env;
    Doc d;
    d.set("abc", 0);
    d.c->List5()->show();
    d.c->Text4()->setText("a");
    d.key(Qt::Key_Backspace);
    QCOMPARE(d.text(), QString("abc"));
    QVERIFY(!d.c->List5()->isVisible());
    d.c->List2()->show();
    d.c->Text2()->setText("a");
    d.key(Qt::Key_Backspace);
    QCOMPARE(d.text(), QString("abc"));
    QVERIFY(!d.c->List2()->isVisible());
}

void TestCompletionController::endTagOnTypedGreater_data()
{
    QTest::addColumn<QString>("before");   // text, caret at the "|"
    QTest::addColumn<QString>("closetag");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("after");    // text after ">", caret at the "|"
    QTest::addColumn<QString>("offer");
    QTest::newRow("offer") << "<b|" << "1" << "2" << "<b>|" << "</b>";
    QTest::newRow("at once") << "<b|" << "1" << "1" << "<b>|</b>" << "";
    // The check for an existing end tag ignores case: "</B>" counts as the end of "<b>", so no
    // second one is added.
    QTest::newRow("already there") << "<b|</B>" << "1" << "1" << "<b>|</B>" << "";
    // The name ends at the first blank, so the attribute does not get into the end tag, and the
    // capitals are kept.
    QTest::newRow("keeps case with attributes") << "<TABLE border=1|" << "1" << "2" << "<TABLE border=1>|" << "</TABLE>";
    QTest::newRow("lower table") << "<table border=\"1\"|" << "1" << "2" << "<table border=\"1\">|" << "</table>";
    QTest::newRow("trailing blank") << "<td |" << "1" << "1" << "<td >|</td >" << "";
    QTest::newRow("br") << "<br|" << "1" << "1" << "<br>|" << "";
    QTest::newRow("comment") << "<!-- x --|" << "1" << "1" << "<!-- x -->|" << "";
    QTest::newRow("li with attribute") << "<li type=\"a\"|" << "1" << "1" << "<li type=\"a\">|</li>" << "";
    QTest::newRow("end tag") << "</b|" << "1" << "1" << "</b>|" << "";
    // Without a "<" before it the typed ">" is plain text and brings no end tag.
    QTest::newRow("no start tag") << "text|" << "1" << "1" << "text>|" << "";
    // Closetag=0 switches the feature off whatever the version says.
    QTest::newRow("switched off") << "<b|" << "0" << "1" << "<b>|" << "";
}

void TestCompletionController::endTagOnTypedGreater()
{
    QFETCH(QString, before);
    QFETCH(QString, closetag);
    QFETCH(QString, version);
    QFETCH(QString, after);
    QFETCH(QString, offer);
    TestEnv env;
    SaveSetting("Auto", "Closetag", closetag);
    SaveSetting("Auto", "ClosetagVersion", version);
    Doc d;
    d.set(QString(before).remove('|'), before.indexOf('|'));
    d.type(">");
    QCOMPARE(d.text(), QString(after).remove('|'));
    QCOMPARE(int(d.caret()), int(after.indexOf('|')));
    QCOMPARE(d.c->List3()->isVisible(), !offer.isEmpty());
    if (!offer.isEmpty()) {
        QCOMPARE(d.c->List3()->texts(), QStringList{offer});
        // Down selects the offer, Enter inserts it with the caret before it.
        d.key(Qt::Key_Down);
        d.key(Qt::Key_Return);
        // In each row with an offer the caret is at the end of the text, so the expected result is
        // simply the text followed by the end tag.
        QCOMPARE(d.text(), QString(after).remove('|') + offer);
        QCOMPARE(int(d.caret()), int(after.indexOf('|')));
        QVERIFY(!d.c->List3()->isVisible());
    }
}

void TestCompletionController::shortcutsInsertTheirTexts_data()
{
    // Key and modifiers are stored as plain integers and turned back into Qt types at the key
    // press.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("before");   // selection in [ ], caret at |
    QTest::addColumn<QString>("after");    // caret at |
    const int ctrl = int(Qt::ControlModifier);
    const int shift = int(Qt::ShiftModifier);
    // The selection is wrapped and the caret lands before the end tag, so further typing continues
    // inside the element.
    QTest::newRow("ctrl+b wraps") << int(Qt::Key_B) << ctrl << "a [word] b" << "a <b>word|</b> b";
    QTest::newRow("ctrl+b empty") << int(Qt::Key_B) << ctrl << "a |b" << "a <b>|</b>b";
    QTest::newRow("ctrl+i") << int(Qt::Key_I) << ctrl << "|" << "<i>|</i>";
    QTest::newRow("ctrl+u") << int(Qt::Key_U) << ctrl << "|" << "<u>|</u>";
    QTest::newRow("ctrl+e") << int(Qt::Key_E) << ctrl << "[x]" << "<div align=\"center\">x|</div>";
    QTest::newRow("ctrl+l") << int(Qt::Key_L) << ctrl << "[x]" << "<div align=\"left\">x|</div>";
    QTest::newRow("ctrl+r") << int(Qt::Key_R) << ctrl << "|" << "<div align=\"right\">|</div>";
    // Here the selection is replaced and not wrapped, as with the two shortcuts for "<br>" and
    // "&nbsp;" below.
    QTest::newRow("ctrl+enter") << int(Qt::Key_Return) << ctrl << "a[bc]" << "a<p>|";
    QTest::newRow("shift+enter") << int(Qt::Key_Return) << shift << "a[bc]" << "a<br>|";
    QTest::newRow("ctrl+space") << int(Qt::Key_Space) << ctrl << "a[bc]" << "a&nbsp;|";
    QTest::newRow("shift+space") << int(Qt::Key_Space) << shift << "a[bc]" << "a&nbsp;|";
    // The row sends the keypad modifier together with Ctrl, so this is the numeric pad's plus and
    // not the one on the main keys.
    QTest::newRow("numpad plus") << int(Qt::Key_Plus) << (ctrl | int(Qt::KeypadModifier)) << "|" << "<big>|</big>";
    QTest::newRow("numpad minus") << int(Qt::Key_Minus) << (ctrl | int(Qt::KeypadModifier)) << "|"
                                  << "<small>|</small>";
    QTest::newRow("tab") << int(Qt::Key_Tab) << 0 << "a|" << "a    |";
    QTest::newRow("ctrl+alt+tab") << int(Qt::Key_Tab) << (ctrl | int(Qt::AltModifier)) << "[ab]" << "    |";
}

void TestCompletionController::shortcutsInsertTheirTexts()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, before);
    QFETCH(QString, after);
    TestEnv env;
    Doc d;
    const QString plain = QString(before).remove('[').remove(']').remove('|');
    d.editor->setText(plain);
    if (before.contains('['))
        d.editor->setSelection(before.indexOf('['), before.indexOf(']') - before.indexOf('[') - 1);
    else
        d.editor->setSelStart(before.indexOf('|'));
    // The spy is made after the text and selection are set, so only signals caused by the key
    // press are counted.
    QSignalSpy edited(d.c, &CompletionController::edited);
    QTest::keyClick(d.rich(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(d.text(), QString(after).remove('|'));
    QCOMPARE(int(d.caret()), int(after.indexOf('|')));
    QVERIFY(edited.count() >= 1);
}

void TestCompletionController::ctrlVRunsThePasteCommand()
{
    TestEnv env;
    Doc d;
    int pastes = 0;
    // Replaces the paste callback with a counter, which shows that the key reaches it exactly
    // once.
    d.c->paste = [&] { ++pastes; };
    QSignalSpy edited(d.c, &CompletionController::edited);
    d.key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(pastes, 1);
    QCOMPARE(d.text(), QString());
    // The signal comes although the callback changed no text. So edited by itself does not prove a
    // change, and the modified flag in keySequences() stays clear after an empty paste.
    QVERIFY(edited.count() >= 1);
}

// In an indented line below the first, Home goes to the first letter, and from there or from
// inside the indentation to the line start.
void TestCompletionController::smartHome_data()
{
    QTest::addColumn<QString>("before");   // caret at |
    QTest::addColumn<QString>("after");    // caret at |, text as it must be
    QTest::newRow("to the first letter") << "<p>\r\n    word|\r\n" << "<p>\r\n    |word\r\n";
    // The caret already stands at the first letter, so Home goes on from position 9 to 5, the
    // start of the line.
    QTest::newRow("then to the line start") << "<p>\r\n    |word\r\n" << "<p>\r\n|    word\r\n";
    QTest::newRow("inside the indentation") << "<p>\r\n  |  word" << "<p>\r\n|    word";
    // The first line behaves differently: Home goes straight to the line start and does not stop
    // after its four blanks.
    QTest::newRow("first line") << "    wo|rd" << "|    word";
    QTest::newRow("end of the text adds nothing") << "a\r\n  bc|" << "a\r\n  |bc";
    // The line start lies 402 characters back, so the search for it must not give up after a short
    // stretch.
    QTest::newRow("long line") << "a\r\n  " + QString(400, 'x') + "|" << "a\r\n  |" + QString(400, 'x');
}

void TestCompletionController::smartHome()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    TestEnv env;
    Doc d;
    d.set(QString(before).remove('|'), before.indexOf('|'));
    d.key(Qt::Key_Home);
    // Home may only move the caret, and comparing the text catches a stray character left behind
    // by the search.
    QCOMPARE(d.text(), QString(after).remove('|'));
    QCOMPARE(int(d.caret()), int(after.indexOf('|')));
}

void TestCompletionController::enterIndentsLikeTheLineAbove_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("four blanks") << "<p>\r\n    word|\r\nnext" << "<p>\r\n    word\r\n    |\r\nnext";
    QTest::newRow("end of the text adds no blank") << "<p>\r\n  word|" << "<p>\r\n  word\r\n  |";
    // The blanks of the first line are not carried over, just as smart Home does not stop after
    // them.
    QTest::newRow("first line") << "    word|" << "    word\r\n|";
    QTest::newRow("tabs are no indentation") << "<p>\r\n\tword|" << "<p>\r\n\tword\r\n|";
    // The one blank to copy lies 300 characters before the caret, so the line start has to be
    // found across a long line.
    QTest::newRow("long line") << "a\r\n " + QString(300, 'x') + "|" << "a\r\n " + QString(300, 'x') + "\r\n |";
}

void TestCompletionController::enterIndentsLikeTheLineAbove()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    TestEnv env;
    Doc d;
    d.set(QString(before).remove('|'), before.indexOf('|'));
    d.key(Qt::Key_Return);
    QCOMPARE(d.text(), QString(after).remove('|'));
    QCOMPARE(int(d.caret()), int(after.indexOf('|')));
}

void TestCompletionController::editingKeysReportAnEdit()
{
    TestEnv env;
    SaveSetting("Auto", "AttributeDuration", "1");
    Doc d;
    QSignalSpy edited(d.c, &CompletionController::edited);
    // Clears earlier emissions and then runs the edit, so the answer concerns that one action
    // alone.
    const auto marks = [&](const std::function<void()> &edit) {
        edited.clear();
        edit();
        return edited.count() > 0;
    };
    d.set("abc", 1);
    QVERIFY(marks([&] { d.key(Qt::Key_Delete); }));
    QCOMPARE(d.text(), QString("ac"));
    QVERIFY(marks([&] { d.key(Qt::Key_Tab); }));
    QVERIFY(marks([&] { d.key(Qt::Key_Space, Qt::ControlModifier); }));
    QVERIFY(marks([&] { d.key(Qt::Key_B, Qt::ControlModifier); }));
    QVERIFY(marks([&] { d.type("q"); }));
    d.set("<table>", 6);
    d.type(" ");
    QTRY_VERIFY(d.c->List1()->isVisible());
    d.key(Qt::Key_Down);
    QVERIFY(marks([&] { d.key(Qt::Key_Return); }));
    QCOMPARE(d.text(), QString("<table align=\"\">"));
    // Copying is no edit.
    QVERIFY(!marks([&] { d.key(Qt::Key_C, Qt::ControlModifier); }));
}

// Reads the timers themselves instead of waiting for popups, first with the defaults and then with
// saved settings.
void TestCompletionController::delaysComeFromTheSettings()
{
    TestEnv env;
    Doc d;
    d.set("<font color=", 12);
    d.type("\"");
    QVERIFY(d.c->Values()->isActive());
    QCOMPARE(d.c->Values()->interval(), 500);
    d.key(Qt::Key_Escape);
    d.set("<table", 6);
    d.type(" ");
    QVERIFY(d.c->Timer4()->isActive());
    QCOMPARE(d.c->Timer4()->interval(), 700);
    // Any key stops the pending tag and attribute popups.
    d.key(Qt::Key_Right);
    QVERIFY(!d.c->Timer4()->isActive());

    // The window is already open here. The next keys must follow the new values, so the settings
    // cannot be read only once at construction.
    SaveSetting("Auto", "AttributeDuration", "250");
    SaveSetting("Auto", "TagDuration", "0");
    SaveSetting("Settings", "DoValue", "0");
    d.type(" ");
    QCOMPARE(d.c->Timer4()->interval(), 250);
    d.type("<");
    QVERIFY(!d.c->Timer1()->isActive());
    // The quote typed earlier may have left this timer running, which would spoil the check below.
    d.c->Values()->stop();
    d.type("\"");
    QVERIFY(!d.c->Values()->isActive());
    SaveSetting("Auto", "Attribute", "0");
    d.type(" ");
    QVERIFY(!d.c->Timer4()->isActive());
}

void TestCompletionController::attributeListOffersTheTagsAttributes()
{
    TestEnv env;
    SaveSetting("Auto", "AttributeDuration", "1");
    Doc d;
    // The mixed case shows that the tag name is looked up without regard to case.
    d.set("<TaBlE>", 6);
    d.type(" ");
    QTRY_VERIFY(d.c->List1()->isVisible());
    QCOMPARE(d.c->List1()->count(), 24);
    QCOMPARE(d.c->List1()->texts().first(), QString("align="));
    QCOMPARE(d.c->List1()->selectedIndex(), -1);
    QCOMPARE(d.c->List1()->pos(), d.caretInWindow() + QPoint(Units::twipsToPixels(400), Units::twipsToPixels(300)));
    // The popup must not take the keyboard, or the letters that follow would not reach the editor.
    // The second half covers a test platform that gives no widget the focus.
    QVERIFY(d.rich()->hasFocus() || !QApplication::focusWidget());
    d.type("bo");
    QCOMPARE(d.c->List1()->selectedText(), QString("border="));

    // A blank inside an end tag offers nothing.
    d.key(Qt::Key_Escape);
    d.set("</table>", 7);
    d.type(" ");
    // The list still held the table's 24 names, so a count of 0 shows that the timer has fired and
    // cleared it. Checking visibility alone could pass before that.
    QTRY_COMPARE(d.c->List1()->count(), 0);
    QVERIFY(!d.c->List1()->isVisible());
}

void TestCompletionController::attributeListIsClearedWhenNoTagIsFound()
{
    TestEnv env;
    SaveSetting("Auto", "AttributeDuration", "1");
    Doc d;
    d.set("<body>", 5);
    d.type(" ");
    QTRY_VERIFY(d.c->List1()->isVisible());
    d.key(Qt::Key_Escape);
    // Far from any tag: no list, and not the body's names again.
    d.set(QString(300, 'x'), 300);
    d.type(" ");
    QTRY_COMPARE(d.c->List1()->count(), 0);
    QVERIFY(!d.c->List1()->isVisible());
    // An unknown tag leaves the list empty.
    d.set("<body>", 5);
    d.type(" ");
    QTRY_VERIFY(d.c->List1()->isVisible());
    d.key(Qt::Key_Escape);
    // The tag is found but has no known attributes. The names of the body tag loaded just before
    // must not remain.
    d.set("<server>", 7);
    d.type(" ");
    QTRY_COMPARE(d.c->List1()->count(), 0);
    QVERIFY(!d.c->List1()->isVisible());
}

void TestCompletionController::acceptingAnAttributeOffersItsValues()
{
    TestEnv env;
    SaveSetting("Auto", "AttributeDuration", "1");
    // Sets the delay of the value list to 1 ms in place of the default 500 ms.
    SaveSetting("Settings", "Value", "1");
    Doc d;
    d.set("<table>", 6);
    d.type(" ");
    QTRY_VERIFY(d.c->List1()->isVisible());
    d.type("bo");
    d.key(Qt::Key_Return);
    QCOMPARE(d.text(), QString("<table border=\"\">"));
    // The opening tag name, blank, attribute name, "=" and first quote take 6 + 1 + 6 + 1 + 1 = 15
    // characters, so the caret is between the quotes, where the value goes.
    QCOMPARE(int(d.caret()), 15);
    QVERIFY(!d.c->List1()->isVisible());
    QTRY_VERIFY(d.c->List5()->isVisible());
    QCOMPARE(d.c->List5()->texts(), QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    QCOMPARE(d.c->List5()->selectedIndex(), -1);
    d.key(Qt::Key_Down);
    QCOMPARE(d.c->List5()->selectedText(), QString("0"));
    d.type("3");
    QCOMPARE(d.c->List5()->selectedText(), QString("3"));
    d.key(Qt::Key_Return);
    // The typed "3" is already in the text, and accepting the same entry must not put in a second
    // one.
    QCOMPARE(d.text(), QString("<table border=\"3\">"));
    QVERIFY(!d.c->List5()->isVisible());

    // A bare attribute adds no quotes and arms nothing.
    d.set("<ul>", 3);
    d.type(" ");
    QTRY_VERIFY(d.c->List1()->isVisible());
    d.type("id");
    QCOMPARE(d.c->List1()->selectedText(), QString("id"));
    d.key(Qt::Key_Space);
    // Unlike with a tag name, the accepting Space leaves no blank of its own here. The one blank
    // in the text is the one typed before.
    QCOMPARE(d.text(), QString("<ul id>"));
    QVERIFY(!d.c->Values()->isActive());

    // Typed text that is no prefix of the chosen item is replaced by it.
    d.set("<font x>", 7);
    d.c->List5()->clear();
    d.c->List5()->addSorted(QStringList{"center", "left"});
    d.c->List5()->show();
    d.type("cen");
    d.key(Qt::Key_Down);
    // The typed "cen" had selected "center", and Down moves on to "left", which does not start
    // with those letters.
    QCOMPARE(d.c->List5()->selectedText(), QString("left"));
    d.key(Qt::Key_Return);
    QCOMPARE(d.text(), QString("<font xleft>"));
}

void TestCompletionController::colourValue()
{
    TestEnv env;
    SaveSetting("Settings", "Value", "1");
    ScriptedPrompts prompts;
    Doc d;
    d.set("<font color=>", 12);
    d.type("\"");
    QTRY_VERIFY(d.c->List5()->isVisible());
    QCOMPARE(d.c->List5()->texts(), QStringList{"(color)"});
    // Cancelled: nothing inserted, the caret stays.
    d.key(Qt::Key_Down);
    // The answer must be queued before the key press, because the dialog opens during it. An empty
    // answer stands for Cancel.
    prompts.expectColor(std::nullopt);
    d.key(Qt::Key_Return);
    QCOMPARE(d.text(), QString("<font color=\">"));
    QCOMPARE(int(d.caret()), 13);
    QVERIFY(!d.c->List5()->isVisible());

    // The cancelled choice closed the list, so it is shown again by hand for the second attempt.
    d.c->List5()->show();
    d.key(Qt::Key_Down);
    prompts.expectColor(QColor(255, 0, 0));
    d.key(Qt::Key_Return);
    QCOMPARE(d.text(), QString("<font color=\"#FF0000>"));
    // The caret moves from 13 past the seven characters of "#FF0000" to 20.
    QCOMPARE(int(d.caret()), 20);
    QVERIFY(prompts.allAnswered());
}

void TestCompletionController::fileValueInsertsARelativePath()
{
    TestEnv env;
    SaveSetting("Settings", "Value", "1");
    ScriptedPrompts prompts;
    const QString picture = env.writeFile("site/img/logo.gif", "GIF89a");
    Doc d;
    // The callback captures env by reference, which works because env is declared before the
    // window and so outlives it.
    d.c->projectFolder = [&] { return env.scratch() + "/site"; };
    d.set("<img src=>", 9);
    d.type("\"");
    QTRY_VERIFY(d.c->List5()->isVisible());
    d.key(Qt::Key_Down);
    prompts.expectOpenFile(picture);
    d.key(Qt::Key_Return);
    // The project folder is cut off the chosen path and forward slashes are kept:
    // "site/img/logo.gif" seen from "site" is "img/logo.gif".
    QCOMPARE(d.text(), QString("<img src=\"img/logo.gif>"));
    QCOMPARE(int(d.caret()), 22);

    d.c->List5()->show();
    d.key(Qt::Key_Down);
    // A cancelled file dialog must leave the text and the caret from the first choice untouched.
    prompts.expectOpenFile(std::nullopt);
    d.key(Qt::Key_Return);
    QCOMPARE(d.text(), QString("<img src=\"img/logo.gif>"));
    QCOMPARE(int(d.caret()), 22);
}

void TestCompletionController::clickingAnItemAcceptsIt()
{
    TestEnv env;
    Doc d;
    QVERIFY(d.openTagList());
    d.type("ta");
    const int before = d.editor->undoRing().count();
    PopupList *list = d.c->List2();
    // visualItemRect() is relative to the list's viewport, so the click below goes to the viewport
    // and not to the list.
    const QRect rect = list->visualItemRect(list->item(list->findString("table")));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QCOMPARE(d.text(), QString("<table"));
    QVERIFY(!list->isVisible());
    // A click does not pass through the editor's keys, so it has to record an undo step of its
    // own.
    QVERIFY(d.editor->undoRing().count() > before);

    // With nothing typed after "<" a click still accepts, where a blank would not.
    d.set(QString(), 0);
    QVERIFY(d.openTagList());
    const QRect first = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
    QCOMPARE(d.text(), QString("<a"));
    QVERIFY(!list->isVisible());
}

void TestCompletionController::mouseReleaseClosesListsAndRightButtonAsksForTheEditMenu()
{
    TestEnv env;
    Doc d;
    d.set("<p>hello</p>", 4);
    QVERIFY(d.openTagList());
    // Both spies start after the list has opened, so they count what the mouse clicks cause.
    QSignalSpy menu(d.c, &CompletionController::editMenuRequested);
    QSignalSpy status(d.c, &CompletionController::caretStatusChanged);
    QTest::mouseClick(d.rich()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!d.c->List2()->isVisible());
    QCOMPARE(menu.count(), 0);
    QVERIFY(status.count() >= 1);

    d.set("<p>", 3);
    d.type(" ");
    // Makes sure that the attribute timer is running, since otherwise the check after the click
    // would prove nothing.
    QVERIFY(d.c->Timer4()->isActive());
    QTest::mouseClick(d.rich()->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!d.c->Timer4()->isActive());
    QCOMPARE(menu.count(), 1);
}

void TestCompletionController::scrollingClosesEveryPopup()
{
    TestEnv env;
    Doc d;
    QVERIFY(d.openTagList());
    d.c->List5()->show();
    // Sends the editor's own signal directly, so the test needs no text long enough to scroll.
    emit d.editor->RemoveLists();
    QVERIFY(!d.c->List2()->isVisible());
    QVERIFY(!d.c->List5()->isVisible());
    QVERIFY(!d.c->Timer1()->isActive());
}

void TestCompletionController::statusPanelsFollowTheCaret()
{
    TestEnv env;
    Doc d;
    QSignalSpy status(d.c, &CompletionController::caretStatusChanged);
    QSignalSpy selection(d.c, &CompletionController::selectionStateChanged);
    d.set("ab\r\ncd\r\nef", 0);
    // "ab" and its line break take four characters, so position 4 is the start of the second line.
    d.editor->setSelStart(4);
    QVERIFY(status.count() >= 1);
    QCOMPARE(status.last().at(0).toString(), QString("Line: 2"));
    // The character number counts from the start of the whole text, beginning at 0, and not from
    // the start of the line.
    QCOMPARE(status.last().at(1).toString(), QString("Character: 4"));
    QCOMPARE(selection.last().at(0).toBool(), false);
    d.editor->setSelStart(0);
    QCOMPARE(status.last().at(0).toString(), QString("Line: 1"));
    QCOMPARE(status.last().at(1).toString(), QString("Character: 0"));
    d.editor->setSelection(8, 2);
    QCOMPARE(status.last().at(0).toString(), QString("Line: 3"));
    // For a selection from 8 to 10 the status shows its start.
    QCOMPARE(status.last().at(1).toString(), QString("Character: 8"));
    QCOMPARE(selection.last().at(0).toBool(), true);
    QApplication::clipboard()->setText("x");
    // The second value tells whether there is text to paste. The caret is moved after each
    // clipboard change so that the signal is sent again with a fresh value.
    d.editor->setSelStart(1);
    QCOMPARE(selection.last().at(1).toBool(), true);
    QApplication::clipboard()->clear();
    d.editor->setSelStart(2);
    QCOMPARE(selection.last().at(1).toBool(), false);
}

void TestCompletionController::colourSwatch()
{
    TestEnv env;
    Doc d;
    d.set("<body bgcolor=\"#FF0000\" text=\"#123456\">", 0);
    // The "#" of the first colour is at 15 and that of the second at 30. The selection must cover
    // all seven characters without the quotes.
    d.editor->setSelection(15, 7);
    QVERIFY(d.c->Label1()->isVisible());
    QCOMPARE(d.c->Label1()->palette().color(QPalette::Window), QColor(255, 0, 0));
    const QPoint caret = d.caretInWindow();
    QCOMPARE(d.c->Label1()->y(), caret.y() + Units::twipsToPixels(300));
    // The offset fixes the right edge of the swatch, so it extends to the left from there whatever
    // its width.
    QCOMPARE(d.c->Label1()->x(), caret.x() + Units::twipsToPixels(470) - d.c->Label1()->width());
    d.editor->setSelection(30, 7);
    // Three different components reveal a swap of red and blue, which pure red tested by itself
    // could hide just as well as a fixed colour.
    QCOMPARE(d.c->Label1()->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    // "#FF0" is not a full six-digit colour, so the swatch left from the previous selection must
    // disappear.
    d.editor->setSelection(15, 4);
    QVERIFY(!d.c->Label1()->isVisible());
}

void TestCompletionController::picturePreview_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("shown");   // size of Image1, empty: no preview
    QTest::addColumn<QSize>("frame");   // Picture3: 20 twips more each way
    QTest::newRow("small") << QSize(30, 20) << "logo.BMP" << QSize(30, 20) << QSize(31, 21);
    // The sizes fit a longest side of 1100 twips at 15 to the pixel: 1100 by 550 gives 73 by 37.
    // The frame is worked out in twips, 1120 by 570, which gives 75 by 38 and not the rounded
    // picture plus one.
    QTest::newRow("wide") << QSize(200, 100) << "wide.bmp" << QSize(73, 37) << QSize(75, 38);
    QTest::newRow("tall") << QSize(40, 100) << "tall.bmp" << QSize(29, 73) << QSize(31, 75);
    // The file exists and can be read, so it is the extension alone that rules it out.
    QTest::newRow("png does not qualify") << QSize(30, 20) << "logo.png" << QSize() << QSize();
    QTest::newRow("missing file") << QSize() << "gone.gif" << QSize() << QSize();
}

void TestCompletionController::picturePreview()
{
    QFETCH(QSize, pixels);
    QFETCH(QString, name);
    QFETCH(QSize, shown);
    QFETCH(QSize, frame);
    TestEnv env;
    // A default QSize is invalid, so the row for the missing file writes none.
    if (pixels.isValid()) {
        QImage image(pixels, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(env.scratch() + "/" + name, name.endsWith("png") ? "PNG" : "BMP"));
    }
    Doc d;
    d.c->projectFolder = [&] { return env.scratch(); };
    d.set("<img src=\"" + name + "\">", 0);
    // The file name starts after the ten characters of the tag's beginning up to the first quote.
    d.editor->setSelection(10, name.size());
    QCOMPARE(d.c->Picture3()->isVisible(), shown.isValid());
    if (shown.isValid()) {
        QCOMPARE(d.c->Image1()->size(), shown);
        QCOMPARE(d.c->Picture3()->size(), frame);
        // A click on the picture hides it.
        QTest::mouseClick(d.c->Image1(), Qt::LeftButton);
        QVERIFY(!d.c->Picture3()->isVisible());
    }
}

void TestCompletionController::entityStrip_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("caption");   // empty: the strip is hidden
    QTest::newRow("numbered") << "&#65;" << "Numbered entitie = 'A'";
    QTest::newRow("hexadecimal") << "&#x41;" << "Numbered entitie = 'A'";
    // In Windows-1252 the code 128 is the euro sign, while Unicode has a control character there,
    // so the number cannot be used directly as a code point.
    QTest::newRow("windows-1252") << "&#128;" << QString::fromUtf8("Numbered entitie = '€'");
    QTest::newRow("named") << "&copy;" << QString::fromUtf8("Entitie = '© '");
    QTest::newRow("nbsp") << "&nbsp;" << "Entitie = '  '";
    QTest::newRow("unknown") << "&amp;" << "";
    // "ZZ" is no hexadecimal number, so the strip must hide and not show a character for 0.
    QTest::newRow("invalid number") << "&#xZZ;" << "";
}

void TestCompletionController::entityStrip()
{
    QFETCH(QString, entity);
    QFETCH(QString, caption);
    TestEnv env;
    Doc d;
    // A previous entity is showing; a selection that does not match must not keep it.
    d.set("&#66; " + entity, 0);
    // Selects the "&#66;" in front, which takes positions 0 to 4. With the blank after it, the
    // entity under test starts at 6.
    d.editor->setSelection(0, 5);
    QVERIFY(d.c->Picture2()->isVisible());
    d.editor->setSelection(6, entity.size());
    QCOMPARE(d.c->Picture2()->isVisible(), !caption.isEmpty());
    if (!caption.isEmpty()) {
        QCOMPARE(d.c->Letters()->text(), caption);
        QCOMPARE(d.c->Picture2()->pos(), d.caretInWindow() + QPoint(Units::twipsToPixels(470), Units::twipsToPixels(300)));
    }
}

TARNEL_TEST_MAIN(TestCompletionController)
#include "tst_completioncontroller.moc"
