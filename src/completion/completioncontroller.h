// Code completion of one document window: the popups at the caret, the editor's key and typing handlers, caret status and previews.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

class CodeHighlight;
class KeyBridge;
class PopupList;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QTimer;
class QWidget;

// A document window attaches it with AttachCompletion (completionattach.h),
// which also ties it to the window and to the main window. On its own,
//
//     new CompletionController(window, editor);
//
// creates the popups, type-ahead boxes, timers and previews as children of the
// window (objectNames List1 to List5, Text1 to Text4, Timer1, Timer4, Values,
// Picture1 to Picture3, Image1, Label1, Letters) and connects itself to the
// editor's KeyDown, KeyPress, SelChange, Change, MouseDown, MouseUp and
// RemoveLists events; the controller itself is the window's child
// "Completion". The hooks and signals below tie it to the rest of the program:
// the window calls RemoveLists() in its view switch and raiseLists() when it is
// activated, and connects edited() to its KeyDone (its modified flag follows
// the editor's Change, as for every other change of the text); the main window
// connects caretStatusChanged (status bar panels 1 and 2), selectionStateChanged
// (Copy, Cut, Case, Format HTML, Delete Selected Text, Paste, toolbar buttons 8
// and 9) and editMenuRequested (its Edit menu with Edit Tag), and sets paste to
// its mnuEditPaste_Click.
class CompletionController : public QObject
{
    Q_OBJECT

public:
    CompletionController(QWidget *window, CodeHighlight *editor);
    ~CompletionController() override;

    // ----- hooks -----
    // Inserts a text at the caret with the tag-case rule and selection wrapping.
    // Unset: the shared InsertSourceText on this editor.
    std::function<void(const QString &)> insertSourceText;
    // Edit > Paste (mnuEditPaste_Click), run by Ctrl+V. Unset: the editor's own paste runs.
    std::function<void()> paste;
    // Folder of the document (no trailing "/"): base of relative file paths and
    // folder of previewed pictures. Unset or empty: the current folder.
    std::function<QString()> projectFolder;
    // The colour for the "(color)" value as "#RRGGBB"; nullopt when cancelled.
    // Unset: the prompt service's colour picker.
    std::function<std::optional<QString>()> chooseColour;
    // Plays the macro selected in List4 (a click on it, or Enter/Space while it is open).
    std::function<void()> playMacro;

    // ----- handlers of the editor's events (called through the connections) -----
    void rtfText_KeyDown(int &KeyCode, int Shift);
    void rtfText_KeyPress(int &KeyAscii);
    void rtfText_SelChange();
    void rtfText_Change();
    void rtfText_MouseDown(int Button, int Shift, float X, float Y);
    void rtfText_MouseUp(int Button, int Shift, float X, float Y);

    // Closes every popup and stops the tag and attribute timers. Unlike an
    // Escape typed in the editor it leaves the keyboard where it is.
    void RemoveLists();
    // Brings the popup lists to the front of the window.
    void raiseLists();

    // Timer ticks.
    void Timer1_Timer();
    void Timer4_Timer();
    void Values_Timer();

    // ----- controls -----
    PopupList *List1() const { return m_list1; }
    PopupList *List2() const { return m_list2; }
    PopupList *List3() const { return m_list3; }
    PopupList *List4() const { return m_list4; }
    PopupList *List5() const { return m_list5; }
    QLineEdit *Text1() const { return m_text1; }
    QLineEdit *Text2() const { return m_text2; }
    QLineEdit *Text3() const { return m_text3; }
    QLineEdit *Text4() const { return m_text4; }
    QTimer *Timer1() const { return m_timer1; }
    QTimer *Timer4() const { return m_timer4; }
    QTimer *Values() const { return m_values; }
    QLabel *Label1() const { return m_label1; }
    QFrame *Picture2() const { return m_picture2; }
    QFrame *Picture3() const { return m_picture3; }
    QLabel *Image1() const { return m_image1; }
    QLabel *Letters() const { return m_letters; }

signals:
    // A key that edits reached the editor (typed characters, Delete,
    // Backspace, the shortcuts): the window sets KeyDone to true. Whether the
    // text really changed is the editor's Change, which alone marks the
    // document modified.
    void edited();
    // Texts of status bar panels 1 and 2: "Line: 3", "Character: 57".
    void caretStatusChanged(const QString &linePanel, const QString &characterPanel);
    // Enabled state of the selection commands (Copy, Cut, Case, Format HTML,
    // Delete Selected Text, toolbar buttons 8 and 9) and of Paste.
    void selectionStateChanged(bool hasSelection, bool canPaste);
    // A mouse button other than the left one alone was released over the
    // editor: show the Edit menu (with Edit Tag) at globalPos.
    void editMenuRequested(const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // True when the handlers act on this key now (kept from window shortcuts).
    bool handlesKey(int keyCode, int shift) const;

    // Key steps.
    bool smartHome(int &keyCode);
    void backspaceInPopup(PopupList *list, QLineEdit *box, int &keyCode);
    void backspaceInTagList(int &keyCode);
    static void moveSelection(PopupList *list, int keyCode);
    void acceptValue(int &keyCode);
    void acceptAttribute(int &keyCode);
    void acceptEndTag(int &keyCode);
    void acceptTagName(int &keyCode, int shift);
    void endTagStep(int &keyCode);
    void shortcutStep(int &keyCode, int shift);
    bool selectionSpansLines() const;
    // Indents (back: outdents) the lines a selection spans; false when it spans none.
    bool indentSelectedLines(bool back);
    // Typing steps.
    void autoIndent(int &keyAscii);
    void completeEndTag(int &keyAscii);

    // Placement at the caret.
    QPoint caretPoint() const;
    QPoint editorOrigin() const;
    void placeListAtCaret(QWidget *list);
    void placeEndTagOffer();
    void offerEndTag(const QString &endTag);
    void placeBesideCaret(QWidget *preview, bool subtractWidth);
    void showPopup(QWidget *w);

    // Editing through the editor; each marks the document edited.
    void replaceSelection(const QString &text);
    // Completes what was typed in the type-ahead box to item, inserting text.
    void completeTyped(const QString &item, const QString &typed, const QString &text);
    // Replaces the last `typed` characters before the caret with text.
    void replaceTyped(qsizetype typed, const QString &text);
    void insertSource(const QString &text);
    void hideAllLists();
    void typeAhead(PopupList *list, QLineEdit *box);

    // Previews.
    void showColourSwatch(const QString &sel);
    void showPicture(const QString &sel);
    void showEntity(const QString &sel);
    QString pictureFolder() const;

    QWidget *m_window;
    CodeHighlight *m_editor;
    KeyBridge *m_bridge = nullptr;

    PopupList *m_list1 = nullptr;
    PopupList *m_list2 = nullptr;
    PopupList *m_list3 = nullptr;
    PopupList *m_list4 = nullptr;
    PopupList *m_list5 = nullptr;
    QLineEdit *m_text1 = nullptr;
    QLineEdit *m_text2 = nullptr;
    QLineEdit *m_text3 = nullptr;
    QLineEdit *m_text4 = nullptr;
    QTimer *m_timer1 = nullptr;
    QTimer *m_timer4 = nullptr;
    QTimer *m_values = nullptr;
    QLabel *m_label1 = nullptr;
    QFrame *m_picture1 = nullptr;
    QFrame *m_picture2 = nullptr;
    QFrame *m_picture3 = nullptr;
    QLabel *m_image1 = nullptr;
    QLabel *m_letters = nullptr;

    bool m_leftMouseDown = false;
    // A click on a popup's item runs the Space handling: it accepts what a
    // typed blank may leave.
    bool m_clickAccepts = false;
};
