/*
 * Drives the popups and previews of one source editor: lists of tags, attributes, values and end
 * tags at the caret, and swatches, pictures and entity strips for the selected text. A key reaches
 * rtfText_KeyDown first, which stops the two repeating timers and lets an open popup act on the
 * key. rtfText_KeyPress then feeds the typed character to the hidden box of an open list and arms
 * the timers again, so a list opens once typing pauses. A key code set to 0 on the way means the
 * key is used up. The controller's own insertions go through replaceSelection or insertSource,
 * which emit edited(), and rtfText_SelChange refreshes previews and status.
 */
#include "completion/completioncontroller.h"

#include "commands/specialcharacters.h"
#include "completion/attributecompletiontable.h"
#include "completion/attributevaluetable.h"
#include "completion/completionrules.h"
#include "completion/completionsettings.h"
#include "completion/completiontagnames.h"
#include "completion/keybridge.h"
#include "completion/previewrules.h"
#include "document/codehighlight.h"
#include "document/insertroutines.h"
#include "document/keycodes.h"
#include "document/textutils.h"
#include "platform/clipboardtext.h"
#include "platform/plainpicture.h"
#include "platform/prompts.h"
#include "platform/units.h"
#include "widgets/popuplist.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

using namespace KeyCodes;
using Units::twipsToPixels;

namespace {

// A delay timer stands still at interval 0 (a bare QTimer would fire at once).
void arm(QTimer *timer, std::optional<int> ms)
{
    if (!ms || *ms < 0)
        return; // a delay that does not read leaves the timer as it is
    // 0 stops a running timer; 300 starts it, or begins the 300 ms afresh if it is already
    // running.
    if (*ms == 0)
        timer->stop();
    else
        timer->start(*ms);
}

// The parent owns the timer, and the object name lets it be found with findChild.
QTimer *makeTimer(QObject *parent, const char *name, bool singleShot)
{
    auto *t = new QTimer(parent);
    t->setObjectName(QLatin1String(name));
    t->setSingleShot(singleShot);
    return t;
}

// Sizes are in twips, 1440 to the inch: at 96 dots per inch a width of 2295 is 153 pixels and a
// height of 1290 is 86. The size is fixed here because placeListAtCaret reads the height before
// the list is shown.
PopupList *makeList(QWidget *parent, const char *name, int heightTwips)
{
    auto *list = new PopupList(parent);
    list->setObjectName(QLatin1String(name));
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(8.25);
    list->setFont(f);
    list->setFixedSize(twipsToPixels(2295), twipsToPixels(heightTwips));
    list->hide();
    return list;
}

// A box is a typing buffer, not a field for the user: it stays hidden and refuses focus, so the
// keyboard remains with the editor. Its use lies in textChanged, which moves the selection of the
// list paired with it.
QLineEdit *makeBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setFocusPolicy(Qt::NoFocus);
    box->hide();
    return box;
}

bool isEnterOrSpace(int keyCode)
{
    return keyCode == Enter || keyCode == Space;
}

// Shortening the box fires textChanged, so the list selects again for the shorter text: "wid"
// becomes "wi". An empty box is left alone.
void chopLast(QLineEdit *box)
{
    QString t = box->text();
    if (!t.isEmpty()) {
        t.chop(1);
        box->setText(t);
    }
}

} // namespace

// Both pointers must be valid, since the editor is used right here. The lists, boxes, timers and
// preview frames become children of the window, so they can lie over the editor and be moved in
// window coordinates.
CompletionController::CompletionController(QWidget *window, CodeHighlight *editor)
    : QObject(window)
    , m_window(window)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("Completion"));

    m_list2 = makeList(window, "List2", 1290);
    // The tag names do not depend on the caret, so this list is filled once; the attribute, value
    // and end-tag lists are refilled before they are shown.
    m_list2->addSorted(CompletionTagNames::names());
    m_list1 = makeList(window, "List1", 1290);
    m_list5 = makeList(window, "List5", 1290);
    // The end-tag offer holds a single entry, so the list is one row high (240 twips, 16 pixels at
    // 96 dots per inch) and goes without a scroll bar, which would cover part of that row.
    m_list3 = makeList(window, "List3", 240);
    m_list3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list4 = makeList(window, "List4", 1290);

    m_text1 = makeBox(window, "Text1");
    m_text2 = makeBox(window, "Text2");
    m_text3 = makeBox(window, "Text3");
    m_text4 = makeBox(window, "Text4");
    connect(m_text1, &QLineEdit::textChanged, this, [this] { typeAhead(m_list1, m_text1); });
    connect(m_text2, &QLineEdit::textChanged, this, [this] { typeAhead(m_list2, m_text2); });
    connect(m_text3, &QLineEdit::textChanged, this, [this] { typeAhead(m_list3, m_text3); });
    // textChanged fires on a real change only, so a value list that opens with its box already
    // empty stays open. Once the last typed character is taken back, the box becomes empty and the
    // list closes.
    connect(m_text4, &QLineEdit::textChanged, this, [this] {
        if (m_text4->text().isEmpty())
            m_list5->hide();
        typeAhead(m_list5, m_text4);
    });

    // Timer1 and Timer4 keep ticking until a key, a click or RemoveLists stops
    // them; Values switches itself off at its tick.
    m_timer1 = makeTimer(window, "Timer1", false);
    m_timer4 = makeTimer(window, "Timer4", false);
    m_values = makeTimer(window, "Values", true);
    connect(m_timer1, &QTimer::timeout, this, &CompletionController::Timer1_Timer);
    connect(m_timer4, &QTimer::timeout, this, &CompletionController::Timer4_Timer);
    connect(m_values, &QTimer::timeout, this, &CompletionController::Values_Timer);

    // Previews beside the caret.
    m_label1 = new QLabel(window);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setFixedSize(twipsToPixels(375), twipsToPixels(375));
    m_label1->setAutoFillBackground(true);
    m_label1->setFrameShape(QFrame::Box);
    m_label1->setFocusPolicy(Qt::NoFocus);
    m_label1->hide();

    m_picture1 = new QFrame(window);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setFocusPolicy(Qt::NoFocus);
    m_picture1->hide();

    m_picture3 = new QFrame(window);
    m_picture3->setObjectName(QStringLiteral("Picture3"));
    m_picture3->setAutoFillBackground(true);
    m_picture3->setBackgroundRole(QPalette::Base);
    m_picture3->setFocusPolicy(Qt::NoFocus);
    m_picture3->hide();
    m_image1 = new QLabel(m_picture3);
    m_image1->setObjectName(QStringLiteral("Image1"));
    // The label stretches its pixmap to its own geometry, which is how showPicture scales a
    // preview without resampling the image.
    m_image1->setScaledContents(true);
    m_image1->move(0, 0);
    m_image1->installEventFilter(this);

    m_picture2 = new QFrame(window);
    m_picture2->setObjectName(QStringLiteral("Picture2"));
    m_picture2->setFixedSize(twipsToPixels(1935), twipsToPixels(255));
    m_picture2->setAutoFillBackground(true);
    m_picture2->setBackgroundRole(QPalette::ToolTipBase);
    m_picture2->setFocusPolicy(Qt::NoFocus);
    m_picture2->hide();
    m_picture2->installEventFilter(this);
    m_letters = new QLabel(m_picture2);
    m_letters->setObjectName(QStringLiteral("Letters"));
    m_letters->move(0, 0);
    m_letters->setMinimumSize(twipsToPixels(975), twipsToPixels(195));
    m_letters->setAutoFillBackground(true);
    m_letters->setBackgroundRole(QPalette::ToolTipBase);
    m_letters->setForegroundRole(QPalette::Text);

    // Mouse events of a scrolling item view arrive at its viewport, so the filter has to sit
    // there; on the list itself it would miss the clicks on items.
    for (PopupList *list : {m_list1, m_list2, m_list3, m_list4})
        list->viewport()->installEventFilter(this);

    // The right button shows the main window's Edit menu instead of the text
    // control's own menu.
    m_editor->richControl()->setContextMenuPolicy(Qt::NoContextMenu);

    // handlesKey tells the bridge whether a key belongs to completion at this moment. It must
    // agree with what rtfText_KeyDown does, so a new key needs a change in both places.
    m_bridge = new KeyBridge(m_editor->richControl(),
                             [this](int code, int shift) { return handlesKey(code, shift); }, this);
    // The handler works on a translated copy of the key, so the one result handed back to the
    // editor is 0, for a key that is used up. Other changes to the copy are dropped.
    connect(m_editor, &CodeHighlight::KeyDown, this, [this](int &code, int &shift) {
        int key = m_bridge->keyCode(code);
        rtfText_KeyDown(key, shift);
        if (key == 0)
            code = 0;
    });
    connect(m_editor, &CodeHighlight::KeyPress, this, [this](int &ascii) { rtfText_KeyPress(ascii); });
    connect(m_editor, &CodeHighlight::SelChange, this, &CompletionController::rtfText_SelChange);
    connect(m_editor, &CodeHighlight::Change, this, &CompletionController::rtfText_Change);
    connect(m_editor, &CodeHighlight::MouseDown, this, &CompletionController::rtfText_MouseDown);
    connect(m_editor, &CodeHighlight::MouseUp, this, &CompletionController::rtfText_MouseUp);
    // A host may cut this connection and call RemoveLists through its own hook, as
    // AttachCompletion does.
    connect(m_editor, &CodeHighlight::RemoveLists, this, &CompletionController::RemoveLists);
}

// Nothing is deleted by hand: the widgets and timers go with the window, and the bridge is a child
// of this controller.
CompletionController::~CompletionController() = default;

// ---------------------------------------------------------------- placement

QPoint CompletionController::caretPoint() const
{
    return m_editor->richControl()->cursorRect().topLeft();
}

QPoint CompletionController::editorOrigin() const
{
    // The caret is measured from the text area, so the lists are placed from
    // the text area's corner in the window.
    return m_editor->richControl()->viewport()->mapTo(m_window, QPoint(0, 0));
}

// The list must have its final height before this call, because that height decides whether it
// opens below or above the caret.
void CompletionController::placeListAtCaret(QWidget *list)
{
    const QPoint caret = caretPoint();
    const QPoint origin = editorOrigin();
    const int left = origin.x() + caret.x() + twipsToPixels(400);
    int top = origin.y() + caret.y() + twipsToPixels(300);
    int toolbar = 0;
    if (auto *tb = m_window->findChild<QWidget *>(QStringLiteral("Toolbar1")))
        toolbar = tb->height();
    // Near the bottom of the window the list opens above the caret line. The
    // window's outer height counts its frame and title bar.
    const QWidget *outer = m_window->parentWidget() ? m_window->parentWidget() : m_window;
    // Twice the toolbar height is held back at the bottom. With an outer height of 600, a toolbar
    // of 30, a top of 480 and a list 86 high, 540 is less than 566, so the list's lower edge moves
    // up to about the top of the caret line.
    if (outer->height() - 2 * toolbar < top + list->height())
        top = origin.y() + caret.y() + twipsToPixels(10) - list->height();
    list->move(left, top);
}

void CompletionController::placeEndTagOffer()
{
    const QPoint caret = caretPoint();
    const QPoint origin = editorOrigin();
    m_list3->move(origin.x() + caret.x() + twipsToPixels(480 - 90), origin.y() + caret.y() + twipsToPixels(300));
}

// With subtractWidth the preview's right edge, not its left, lies 470 twips right of the caret, so
// most of a wide preview extends to the left. The width is read here, so a preview must be sized
// before it is placed.
void CompletionController::placeBesideCaret(QWidget *preview, bool subtractWidth)
{
    const QPoint caret = caretPoint();
    const QPoint origin = editorOrigin();
    int left = origin.x() + caret.x() + twipsToPixels(470);
    if (subtractWidth)
        left -= preview->width();
    preview->move(left, origin.y() + caret.y() + twipsToPixels(300));
}

// The popups share the window with the editor and other children, so showing one is not enough:
// raise puts it above its siblings.
void CompletionController::showPopup(QWidget *w)
{
    w->show();
    w->raise();
}

void CompletionController::raiseLists()
{
    for (PopupList *list : {m_list1, m_list2, m_list3, m_list4})
        list->raise();
}

// Replaces whatever was offered before with this one end tag. It starts unselected, so Enter or
// Space closes the offer and still reaches the editor until Down or typing selects the entry.
void CompletionController::offerEndTag(const QString &endTag)
{
    m_list3->clear();
    m_list3->addSorted(endTag);
    placeEndTagOffer();
    showPopup(m_list3);
    m_list3->selectIndex(-1);
}

// ---------------------------------------------------------------- editing

void CompletionController::replaceSelection(const QString &text)
{
    m_editor->setSelText(text);
    emit edited();
}

// The host's insertSourceText takes precedence when it is set. Unlike replaceSelection this is the
// route for whole pieces of source: shortcut texts, colours and file paths.
void CompletionController::insertSource(const QString &text)
{
    if (insertSourceText)
        insertSourceText(text);
    else
        InsertSourceText(m_editor, text);
    emit edited();
}

// Hiding leaves the typed text in the boxes; rtfText_KeyPress clears the box of a hidden list at
// the next character.
void CompletionController::hideAllLists()
{
    for (PopupList *list : {m_list1, m_list2, m_list3, m_list4, m_list5})
        list->hide();
}

// Runs on each change of a box's text, so the selection follows the typing without the list having
// the focus.
void CompletionController::typeAhead(PopupList *list, QLineEdit *box)
{
    list->selectIndex(list->findString(box->text()));
}

// ---------------------------------------------------------------- key down

bool CompletionController::handlesKey(int keyCode, int shift) const
{
    const CompletionRules::Shortcut s = CompletionRules::shortcutFor(keyCode, shift);
    // Without a paste callback shortcutStep leaves the key to the editor, so it must not be
    // claimed here.
    if (s.kind == CompletionRules::Shortcut::Paste)
        return bool(paste);
    if (s.kind != CompletionRules::Shortcut::None)
        return true;
    if (keyCode == Home && shift == 0)
        return true;
    if (keyCode == Tab && shift != CtrlMask && selectionSpansLines())
        return true;
    // These keys mean something to completion only while a list is open; otherwise they are plain
    // editing keys.
    const bool popupOpen = m_list1->isVisible() || m_list2->isVisible() || m_list3->isVisible()
        || m_list4->isVisible() || m_list5->isVisible();
    switch (keyCode) {
    case Escape: case Up: case Down: case Enter: case Space: case Backspace:
        return popupOpen;
    default:
        return false;
    }
}

// The order of the tests decides which popup gets a key when several are open. Handlers clear
// KeyCode when they use the key up; a key that keeps its code goes on to the editor.
void CompletionController::rtfText_KeyDown(int &KeyCode, int Shift)
{
    // A pending popup belongs to the text before this key. Stopping must come ahead of the key
    // press that arms the timers again, or the new delay would be cancelled at once.
    m_timer4->stop();
    m_timer1->stop();

    if (Shift != ShiftMask && (KeyCode == Delete || KeyCode == Backspace))
        emit edited();
    // Smart Home is Home alone; with Ctrl or Alt the editor's own Home runs.
    // Either way a caret that moves leaves the popups behind.
    if (KeyCode == Home && Shift == 0) {
        hideAllLists();
        smartHome(KeyCode);
        return;
    }

    // Escape does not return here: it runs on to shortcutStep, which refreshes the previews and
    // the caret status.
    if (KeyCode == Escape)
        hideAllLists();

    switch (KeyCode) {
    case Left: case Right: case Home: case End: case PageUp: case PageDown:
        hideAllLists();
        return;
    default:
        break;
    }

    if (KeyCode == Backspace) {
        // The tag list has its own handler; the others share backspaceInPopup, each with its own
        // box. The first open list in this order takes the key.
        if (m_list2->isVisible()) {
            backspaceInTagList(KeyCode);
            return;
        }
        if (m_list1->isVisible()) {
            backspaceInPopup(m_list1, m_text1, KeyCode);
            return;
        }
        if (m_list5->isVisible()) {
            backspaceInPopup(m_list5, m_text4, KeyCode);
            return;
        }
        if (m_list3->isVisible()) {
            backspaceInPopup(m_list3, m_text3, KeyCode);
            return;
        }
    }

    if (KeyCode == Down || KeyCode == Up) {
        for (PopupList *list : {m_list1, m_list5, m_list2, m_list3, m_list4}) {
            if (list->isVisible()) {
                moveSelection(list, KeyCode);
                KeyCode = 0;
                return;
            }
        }
    }

    // The key only picks the macro: the list stays as the player left it
    // (open after an error question answered No).
    if (isEnterOrSpace(KeyCode) && m_list4->isVisible()) {
        KeyCode = 0;
        if (playMacro)
            playMacro();
        return;
    }
    // No return is needed: acceptValue sets KeyCode to 0, so the Enter and Space tests below fail
    // and the code goes on to give the editor the focus and refresh the previews.
    if (isEnterOrSpace(KeyCode) && m_list5->isVisible())
        acceptValue(KeyCode);
    if (isEnterOrSpace(KeyCode) && m_list1->isVisible()) {
        acceptAttribute(KeyCode);
        return;
    }
    if (isEnterOrSpace(KeyCode) && m_list3->isVisible()) {
        acceptEndTag(KeyCode);
        return;
    }
    if (isEnterOrSpace(KeyCode) && m_list2->isVisible()) {
        // A blank right after "<" is a comparison, not the start of a tag: it
        // closes the list and goes in as typed.
        if (KeyCode == Space && !m_clickAccepts && (Shift & ~ShiftMask) == 0
            && CompletionRules::blankLeavesTagList(m_editor->Text(), m_editor->SelStart(), m_text2->text(),
                                                   m_list2->selectedIndex())) {
            m_list2->hide();
            return;
        }
        acceptTagName(KeyCode, Shift);
        return;
    }

    m_editor->SetFocus();
    shortcutStep(KeyCode, Shift);
}

// Moves the caret to the first non-blank of its line. With a line starting at 20 and 4 blanks,
// Home from 30 goes to 24 and uses up the key; pressed again at 24 it keeps its code, and the
// editor's own Home runs.
bool CompletionController::smartHome(int &keyCode)
{
    // On the first line Home is the editor's own.
    if (m_editor->LineIndex() == 0)
        return false;
    const qsizetype caret = m_editor->SelStart();
    const CompletionRules::LineStart ls = CompletionRules::lineStart(m_editor->Text(), caret);
    const qsizetype target = ls.start + ls.blanks;
    if (target == caret)
        return false;
    m_editor->setSelStart(target);
    keyCode = 0;
    return true;
}

// Shortens the typed text and the document together. With "wid" typed, the box becomes "wi", the
// "d" before the caret is deleted here and the key is cleared, so the editor does not delete a
// second character.
void CompletionController::backspaceInPopup(PopupList *list, QLineEdit *box, int &keyCode)
{
    const qsizetype caret = m_editor->SelStart();
    if (caret == 0) {
        // Nothing stands before the caret: leave the popup, change no text.
        list->hide();
        box->clear();
        keyCode = 0;
        return;
    }
    // Nothing typed to shorten (the caret was put elsewhere): the editor's
    // own Backspace runs.
    const bool nothingTyped = box->text().isEmpty();
    chopLast(box);
    const QString before = m_editor->Text().mid(caret - 1, 1);
    QString boundary = QStringLiteral(" <>\r\n");
    // A value starts after an equals sign or a quote, so for the value list these two also mark
    // the place where the popup began.
    if (list == m_list5)
        boundary += QStringLiteral("=\"");
    if (nothingTyped || before.isEmpty() || boundary.contains(before)) {
        // Deleting the character that opened the popup leaves it; the editor
        // deletes the character itself.
        list->hide();
        box->clear();
        m_editor->setSelStart(caret);
        m_editor->SetFocus();
        return;
    }
    m_editor->setSelection(caret - 1, 1);
    replaceSelection(QString());
    m_editor->SetFocus();
    keyCode = 0;
}

// Same idea as backspaceInPopup, but the list stays open as long as typed letters remain. After
// "<b" the Backspace deletes the "b", empties the box and closes the list, while the "<" stays.
void CompletionController::backspaceInTagList(int &keyCode)
{
    if (m_text1->text().isEmpty())
        m_list1->hide();
    else if (m_text2->text().isEmpty())
        m_list2->hide();

    const qsizetype caret = m_editor->SelStart();
    if (caret == 0) {
        m_list2->hide();
        m_text2->clear();
        keyCode = 0;
        return;
    }
    const QString before = m_editor->Text().mid(caret - 1, 1);
    // The character that opened the list, or a blank or line break, is left to the editor: the key
    // code is not cleared on this path.
    if (before.isEmpty() || QStringLiteral(" <>\r\n").contains(before)) {
        m_list2->hide();
        m_text2->clear();
        m_editor->setSelStart(caret);
        m_editor->SetFocus();
        return;
    }
    m_editor->setSelection(caret - 1, 1);
    replaceSelection(QString());
    m_editor->SetFocus();
    chopLast(m_text2);
    keyCode = 0;
    if (m_text1->text().isEmpty())
        m_list1->hide();
    if (m_text2->text().isEmpty())
        m_list2->hide();
}

// The selection stops at both ends and does not wrap. With nothing selected, Down picks the first
// entry and Up does nothing.
void CompletionController::moveSelection(PopupList *list, int keyCode)
{
    const int cur = list->selectedIndex();
    if (keyCode == Down) {
        if (cur < 0) {
            if (list->count() > 0)
                list->selectIndex(0);
        } else if (cur < list->count() - 1) {
            list->selectIndex(cur + 1);
        }
    } else if (cur > 0) {
        list->selectIndex(cur - 1);
    }
}

// Inserts the chosen value, or asks for one first if the entry is "(color)" or "(file)". The key
// is used up on every path, so no blank or line break follows the value.
void CompletionController::acceptValue(int &keyCode)
{
    keyCode = 0;
    const QString item = m_list5->selectedText();
    if (m_list5->selectedIndex() < 0) {
        m_list5->hide();
        return;
    }
    if (item == u"(color)") {
        m_list5->hide();
        std::optional<QString> colour;
        if (chooseColour) {
            colour = chooseColour();
        } else if (const std::optional<QColor> c = Prompts::instance().color(Qt::white)) {
            // The colour is written as a hash sign and six upper-case hex digits; pure red gives
            // #FF0000.
            colour = c->name(QColor::HexRgb).toUpper();
        }
        m_editor->SetFocus();
        // A cancelled dialog leaves text and caret as they were.
        if (colour) {
            // The start is noted before the insertion, so the caret can be put right behind the
            // new text wherever insertSource leaves it.
            const qsizetype start = m_editor->SelStart();
            insertSource(*colour);
            m_editor->setSelStart(start + colour->size());
        }
        return;
    }
    if (item == u"(file)") {
        m_list5->hide();
        FileDialogRequest req;
        req.title = QStringLiteral("Open");
        req.filter = QStringLiteral("All files (*)");
        const std::optional<QString> file = Prompts::instance().openFile(req);
        m_editor->SetFocus();
        // A cancelled dialog gives no file: text and caret stay as they were, and the editor
        // already has the focus back.
        if (!file || file->isEmpty())
            return;
        const QString folder = projectFolder ? projectFolder() : QString();
        const QString base = folder.isEmpty() ? QDir::currentPath() : folder;
        // From a folder /site the file /site/img/a.png becomes img/a.png, and /other/a.png becomes
        // ../other/a.png. The file is made absolute first so that both paths start from the root.
        const QString path = QDir(base).relativeFilePath(QFileInfo(*file).absoluteFilePath());
        const qsizetype start = m_editor->SelStart();
        insertSource(path);
        m_editor->setSelStart(start + path.size());
        return;
    }
    // The typed beginning gives way to the whole entry: with "r" typed and "red" chosen, one
    // character is replaced by three.
    replaceTyped(m_text4->text().size(), item);
    m_list5->hide();
}

// With "wi" typed and "width=" chosen, the rest of the name, the equals sign and two quotes are
// added and the caret steps back between the quotes. With nothing selected the key keeps its code,
// so the blank or line break is typed as usual.
void CompletionController::acceptAttribute(int &keyCode)
{
    if (m_list1->selectedIndex() < 0) {
        m_list1->hide();
        return;
    }
    const QString item = m_list1->selectedText();
    const QString typed = m_text1->text();
    // Quotes follow a name that takes a value, unless the whole name was typed already.
    const bool fullyTyped = item.startsWith(typed, Qt::CaseInsensitive) && typed.size() == item.size();
    const bool takesValue = item.endsWith(u'=') && !fullyTyped;
    completeTyped(item, typed, takesValue ? item + QStringLiteral("\"\"") : item);
    if (takesValue) {
        // The caret goes between the quotes, where the value popup will offer values.
        m_editor->setSelStart(m_editor->SelStart() - 1);
        if (CompletionSettings::valuePopup())
            arm(m_values, CompletionSettings::valueDelay());
    }
    m_list1->hide();
    keyCode = 0;
}

// item is compared with what was typed, text is what ends up in the document, and the first
// typed.size() characters of text must stand for the typed ones. Typed "WI" keeps its capitals and
// gains "dth=".
void CompletionController::completeTyped(const QString &item, const QString &typed, const QString &text)
{
    // Typed text that begins the item stays, and only the rest is added;
    // otherwise the typed characters give way to the whole text.
    if (item.startsWith(typed, Qt::CaseInsensitive)) {
        replaceSelection(text.mid(typed.size()));
        return;
    }
    replaceTyped(typed.size(), text);
    m_editor->SetFocus();
}

void CompletionController::replaceTyped(qsizetype typed, const QString &text)
{
    // The typed characters stand right before the caret.
    const qsizetype caret = m_editor->SelStart();
    // Both values are clamped to the start of the text: with the caret at 2 and 5 characters
    // typed, the selection starts at 0 and is 2 long.
    m_editor->setSelection(qMax<qsizetype>(0, caret - typed), qMin(caret, typed));
    replaceSelection(text);
}

// The caret ends up in front of the completed tag, so typing goes on inside the element: after
// "</p>" ends at 14, the caret returns to 10.
void CompletionController::acceptEndTag(int &keyCode)
{
    if (m_list3->selectedIndex() < 0) {
        m_list3->hide();
        return;
    }
    const QString item = m_list3->selectedText();
    completeTyped(item, m_text3->text(), item);
    // The caret stands where the end tag begins.
    m_editor->setSelStart(qMax<qsizetype>(0, m_editor->SelStart() - item.size()));
    m_list3->hide();
    keyCode = 0;
}

// Completes the name, adds ">" if the setting asks for it, and then lets endTagStep look after the
// end tag. endTagStep relies on that ">" standing right before the caret, so it has to run after
// completeTyped.
void CompletionController::acceptTagName(int &keyCode, int shift)
{
    if (m_list2->selectedIndex() < 0) {
        m_list2->hide();
        return;
    }
    // Space never loses its blank: it goes in after the accepted name (the
    // editor types it), and arms the attribute popup as any typed blank does.
    const bool blank = keyCode == Space && shift == 0;
    const QString item = m_list2->selectedText();
    const QString typed = m_text2->text();
    const QString suffix = CompletionSettings::tagInsertGT() ? QStringLiteral(">") : QString();
    const QString name = CompletionRules::tagNameInTypedCase(item, typed);
    completeTyped(item, typed, name + suffix);
    endTagStep(keyCode);
    m_list2->hide();
    // Overrides whatever endTagStep left in the key code. A click on the list also arrives as
    // Space, but eventFilter drops the code afterwards, so a click adds no blank.
    keyCode = blank ? int(Space) : 0;
}

// Closes a tag that was completed from the list with its ">". For "<b>" the caret is at 3; "</b>"
// is inserted there and the caret is set back to 3, or the end tag is offered in its list. End
// tags and empty elements get nothing.
void CompletionController::endTagStep(int &keyCode)
{
    if (!CompletionSettings::closeTag() || !CompletionSettings::tagInsertGT())
        return;
    const qsizetype p = m_editor->SelStart();
    const QString text = m_editor->Text();
    // Testing p first keeps the index p - 1 inside the text.
    if (p < 1 || text.at(p - 1) != u'>')
        return;
    const QString c = CompletionRules::startTagBefore(text, p - 1);
    if (c.isEmpty() || CompletionRules::isEndTag(c))
        return;
    if (CompletionRules::isEmptyElement(c)) {
        m_list2->hide();
        keyCode = 0;
        return;
    }
    m_editor->setSelStart(p);
    const QString endTag = CompletionRules::endTagFor(c, true);
    if (CompletionSettings::closeTagAtOnce()) {
        replaceSelection(endTag);
        m_editor->setSelStart(p);
    } else {
        offerEndTag(endTag);
    }
}

bool CompletionController::selectionSpansLines() const
{
    const QString sel = m_editor->SelText();
    return sel.contains(u'\n') || sel.contains(u'\r');
}

// Returns false when indentLines has no result, so that Tab goes on to its ordinary meaning in
// shortcutStep.
bool CompletionController::indentSelectedLines(bool back)
{
    const std::optional<CompletionRules::LineIndent> r =
        CompletionRules::indentLines(m_editor->Text(), m_editor->SelStart(), m_editor->SelLength(), back);
    if (!r)
        return false;
    // Taking back an indent where there is none changes nothing; skipping the replacement then
    // keeps edited() from being emitted.
    if (r->text != m_editor->Text().mid(r->start, r->length)) {
        m_editor->setSelection(r->start, r->length);
        replaceSelection(r->text);
    }
    // The replacement disturbs the selection, so it is set again from the result and a further Tab
    // works on the lines it names.
    m_editor->setSelection(r->selStart, r->selLength);
    return true;
}

// The last step for a key that no popup has taken. Whatever the branch, it ends in
// rtfText_SelChange, so the previews and the caret status match the text after the key.
void CompletionController::shortcutStep(int &keyCode, int shift)
{
    // Tab over several lines indents them (Shift+Tab takes the indent back)
    // instead of replacing them with blanks.
    if (keyCode == Tab && shift != CtrlMask && indentSelectedLines(shift & ShiftMask)) {
        keyCode = 0;
        rtfText_SelChange();
        return;
    }
    const CompletionRules::Shortcut s = CompletionRules::shortcutFor(keyCode, shift);
    switch (s.kind) {
    case CompletionRules::Shortcut::None:
        break;
    case CompletionRules::Shortcut::InsertSource:
        insertSource(s.text);
        keyCode = 0;
        break;
    case CompletionRules::Shortcut::ReplaceSelection:
        replaceSelection(s.text);
        keyCode = 0;
        break;
    case CompletionRules::Shortcut::Paste:
        // Without the main window's paste command the editor pastes itself.
        if (paste) {
            paste();
            keyCode = 0;
        }
        emit edited();
        break;
    }
    rtfText_SelChange();
}

// ---------------------------------------------------------------- key press

void CompletionController::rtfText_KeyPress(int &KeyAscii)
{
    // Every typed character counts as an edit, Escape included; the
    // characters of Ctrl chords (copy, select all) do not.
    const bool chord = m_bridge->controlChord() || (KeyAscii < 32 && KeyAscii != 8 && KeyAscii != 9
                                                    && KeyAscii != 10 && KeyAscii != 13 && KeyAscii != 27);
    if (!chord)
        emit edited();
    const QChar ch{char16_t(KeyAscii)};

    // A quote typed while the value list is open ends the value and closes the list; otherwise it
    // may begin a value, so the list is armed.
    if (KeyAscii == CharQuote) {
        if (m_list5->isVisible())
            m_list5->hide();
        else if (CompletionSettings::valuePopup())
            arm(m_values, CompletionSettings::valueDelay());
    }
    if (KeyAscii == CharGreater || KeyAscii == CharBackslash || KeyAscii == CharSlash) {
        m_list1->hide();
        m_list2->hide();
    }
    if (KeyAscii == CharGreater)
        m_list3->hide();
    // A "<" starts a new tag: the end-tag offer gives way to the tag list.
    if (KeyAscii == CharLess)
        m_list3->hide();

    // This must follow the hiding above. A "/" has just closed the tag list, so the tag box is
    // cleared instead of gaining the "/". An open list's box grows by the character, and its
    // textChanged moves the selection.
    const std::pair<PopupList *, QLineEdit *> pairs[] = {
        {m_list1, m_text1}, {m_list2, m_text2}, {m_list3, m_text3}, {m_list5, m_text4}};
    for (const auto &[list, box] : pairs) {
        if (list->isVisible())
            box->setText(box->text() + ch);
        else
            box->clear();
    }

    if (KeyAscii == CharBlank && CompletionSettings::attributePopup())
        arm(m_timer4, CompletionSettings::attributeDelay());
    if (KeyAscii == CharLess && CompletionSettings::tagPopup() && !m_list3->isVisible())
        arm(m_timer1, CompletionSettings::tagDelay());

    if (KeyAscii == CharEnter)
        autoIndent(KeyAscii);
    if (KeyAscii == CharGreater && CompletionSettings::closeTag())
        completeEndTag(KeyAscii);
}

// Inserts the line break together with as many blanks as the current line begins with: after a
// line indented by 4, the new line starts with 4 blanks. The blanks are counted before the break
// goes in, while the caret is still on the old line.
void CompletionController::autoIndent(int &keyAscii)
{
    // The first line has nothing above it to follow.
    if (m_editor->LineIndex() == 0)
        return;
    const CompletionRules::LineStart ls = CompletionRules::lineStart(m_editor->Text(), m_editor->SelStart());
    replaceSelection(QStringLiteral("\r\n") + QString(ls.blanks, u' '));
    keyAscii = 0;
}

void CompletionController::completeEndTag(int &keyAscii)
{
    // The ">" goes in here, ahead of the editor, because the search for the start tag needs it in
    // the text; p - 1 is then its position.
    replaceSelection(QStringLiteral(">"));
    keyAscii = 0;
    const qsizetype p = m_editor->SelStart();
    const QString text = m_editor->Text();
    const QString c = CompletionRules::startTagBefore(text, p - 1);
    if (c.isEmpty() || CompletionRules::isEndTag(c))
        return;
    if (CompletionRules::isEmptyElement(c)) {
        m_list2->hide();
        return;
    }
    m_editor->setSelStart(p);
    const QString endTag = CompletionRules::endTagFor(c, false);
    if (CompletionSettings::closeTagAtOnce()) {
        // An end tag that already follows the caret is not doubled: typing ">" directly before
        // "</b>" inserts nothing more. Case is ignored, so "</B>" counts too.
        if (!text.mid(p, endTag.size()).startsWith(endTag, Qt::CaseInsensitive)) {
            replaceSelection(endTag);
            m_editor->setSelStart(p);
        }
    } else {
        offerEndTag(endTag);
    }
}

// ---------------------------------------------------------------- other events

void CompletionController::RemoveLists()
{
    // Runs when the source scrolls, also while the person types somewhere
    // else (the live search scrolls to its hit): closing the lists must not
    // take the keyboard to the editor.
    m_timer4->stop();
    // Without this a tick after the scroll would open the tag list again.
    m_timer1->stop();
    hideAllLists();
}

void CompletionController::rtfText_Change()
{
    // The end-tag offer and the attribute list would overlap.
    if (m_list3->isVisible())
        m_list1->hide();
}

// The button is remembered because rtfText_MouseUp disregards the button it is given.
void CompletionController::rtfText_MouseDown(int Button, int, float, float)
{
    m_leftMouseDown = Button == 1;
}

void CompletionController::rtfText_MouseUp(int, int, float, float)
{
    m_list1->hide();
    m_list2->hide();
    m_list3->hide();
    m_timer4->stop();
    m_timer1->stop();
    // A release that did not begin with the left button asks for the Edit menu at the pointer.
    if (!m_leftMouseDown)
        emit editMenuRequested(QCursor::pos());
    rtfText_SelChange();
}

bool CompletionController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_list1->viewport() || watched == m_list2->viewport() || watched == m_list3->viewport()) {
            // A click on an item accepts it as Space does.
            m_editor->AddUndo();
            // The click borrows the Space branch of rtfText_KeyDown. m_clickAccepts skips the test
            // that lets a typed blank leave the tag list, and has to be reset straight after the
            // call or the next real Space would count as a click.
            int code = Space;
            m_clickAccepts = true;
            rtfText_KeyDown(code, 0);
            m_clickAccepts = false;
            m_editor->SetFocus();
        } else if (watched == m_list4->viewport()) {
            if (playMacro)
                playMacro();
        } else if (watched == m_image1) {
            m_picture3->hide();
        } else if (watched == m_picture2) {
            m_picture2->raise();
        }
    }
    // The clicks are watched, not swallowed: the event is passed on, so the list still handles its
    // own release.
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- timers

void CompletionController::Timer1_Timer()
{
    if (!m_timer1->isActive() || m_list2->isVisible())
        return;
    placeListAtCaret(m_list2);
    m_list2->selectIndex(0);
    showPopup(m_list2);
}

// Reads the tag around the caret and offers its attributes. Ticks go on while the timer runs, so a
// hidden list is rebuilt from the text as it is now; with no tag label the list stays empty and
// hidden.
void CompletionController::Timer4_Timer()
{
    if (m_list1->isVisible())
        return;
    const QString label = CompletionRules::tagLabelAtCaret(m_editor->Text(), m_editor->SelStart());
    // Always this window's own list, and never the names of an earlier tag.
    m_list1->clear();
    if (!label.isEmpty())
        m_list1->addSorted(AttributeCompletionTable::items(label));
    // Nothing is preselected, so Enter or Space right after the list opens still goes to the
    // editor.
    m_list1->selectIndex(-1);
    if (m_list1->count() > 0 && m_timer4->isActive()) {
        placeListAtCaret(m_list1);
        showPopup(m_list1);
    }
}

// Looks up the attribute at the caret when the delay ends, not when the quote was typed, so the
// values fit the place the caret has reached by then. With no attribute there, the popups stay as
// they are.
void CompletionController::Values_Timer()
{
    m_values->stop();
    const std::optional<QString> name =
        CompletionRules::attributeNameAtCaret(m_editor->Text(), m_editor->SelStart());
    if (!name)
        return;
    m_list5->clear();
    m_list5->addSorted(AttributeValueTable::items(*name));
    m_list5->selectIndex(-1);
    placeListAtCaret(m_list5);
    // The timer answers for the value list alone: the other popups (an end
    // tag offered since the quote was typed) go only where the value list
    // takes their place at the caret.
    if (m_list5->count() > 0) {
        m_list3->hide();
        m_list2->hide();
        m_list1->hide();
        showPopup(m_list5);
    }
}

// ---------------------------------------------------------------- caret status and previews

void CompletionController::rtfText_SelChange()
{
    m_list4->hide();
    const QString sel = m_editor->SelText();
    showColourSwatch(sel);
    showPicture(sel);
    showEntity(sel);

    const bool hasSelection = m_editor->SelLength() != 0;
    // What the clipboard held at its last change: asking it at every caret
    // move would wait on whichever program holds it.
    emit selectionStateChanged(hasSelection, ClipboardText::holdsText());
    emit caretStatusChanged(PreviewRules::linePanelText(m_editor->LineIndex()),
                            PreviewRules::characterPanelText(m_editor->SelStart()));
}

void CompletionController::showColourSwatch(const QString &sel)
{
    // The check comes before HtmlToColor, so ordinary selected words are not converted and merely
    // close the swatch.
    if (!PreviewRules::isColourSelection(sel)) {
        m_label1->hide();
        return;
    }
    QPalette pal = m_label1->palette();
    // The label fills its background from the palette's Window colour, so changing that role is
    // what paints the swatch.
    pal.setColor(QPalette::Window, Units::colorFromValue(HtmlToColor(sel)));
    m_label1->setPalette(pal);
    placeBesideCaret(m_label1, true);
    showPopup(m_label1);
}

// A document without a folder falls back to the current directory, as the "(file)" choice in
// acceptValue does.
QString CompletionController::pictureFolder() const
{
    const QString folder = projectFolder ? projectFolder() : QString();
    return folder.isEmpty() ? QDir::currentPath() : folder;
}

void CompletionController::showPicture(const QString &sel)
{
    if (!PreviewRules::isPictureSelection(sel)) {
        m_picture3->hide();
        return;
    }
    const QImage image = PlainPicture::read(pictureFolder() + u'/' + sel);
    // A missing or unreadable file gives a null image; an earlier preview is hidden so that it
    // does not stand beside the wrong name.
    if (image.isNull()) {
        m_picture3->hide();
        return;
    }
    // scaledPictureSize works in twips, so the pixel size is converted there and back: at 96 dots
    // per inch a 100 by 50 picture goes in as 1500 by 750.
    const QSize natural(qRound(Units::pixelsToTwips(image.width())), qRound(Units::pixelsToTwips(image.height())));
    const QSize shown = PreviewRules::scaledPictureSize(natural);
    const QSize shownPx(twipsToPixels(shown.width()), twipsToPixels(shown.height()));
    m_image1->setPixmap(QPixmap::fromImage(image));
    m_image1->setGeometry(0, 0, shownPx.width(), shownPx.height());
    // The frame is 20 twips larger than the picture both ways. It has to be sized before
    // placeBesideCaret, which subtracts its width.
    m_picture3->setFixedSize(twipsToPixels(shown.width() + 20), twipsToPixels(shown.height() + 20));
    placeBesideCaret(m_picture3, true);
    showPopup(m_picture3);
}

// Shows a strip of characters for the selected entity text, chosen from the special characters; a
// selection without a strip hides the old one.
void CompletionController::showEntity(const QString &sel)
{
    const std::optional<QString> caption = PreviewRules::entityStripText(sel, SpecialCharacters::items());
    if (!caption) {
        m_picture2->hide();
        return;
    }
    m_letters->setText(*caption);
    // The label grows with its text but keeps the minimum size set in the constructor, while the
    // frame around it has a fixed size.
    m_letters->adjustSize();
    placeBesideCaret(m_picture2, false);
    showPopup(m_picture2);
}
