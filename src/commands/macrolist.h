// Macro list of a document window: the macros popped up beside the caret, their playing, and the window's macro keys.
#pragma once

#include <QObject>
#include <QString>

class IntervalTimer;
class PopupList;
class frmDocument;

// Made for every document window before its completion controller, so that
// its key handler sees the editor's keys first:
//
//     auto *macros = new MacroList(doc);
//     auto *c = new CompletionController(doc, doc->rtfText);
//     macros->attach(c->List4());
//     c->playMacro = [macros] { macros->PlayMacro(); };
//
// The list itself is the controller's List4, which moves with Up and Down and
// plays on Enter, Space or a click; the one-shot timer Mac (a child of the
// window) pops it up beside the caret. The object is the window's child
// "MacroList".
class MacroList : public QObject
{
    Q_OBJECT
public:
    explicit MacroList(frmDocument *doc);

    // Takes the completion controller's List4, which plays on its keys and
    // clicks; chains the window's key handling: macro keys, then completion,
    // then Shift+Tab.
    void attach(PopupList *list);

    // The macro list of a document window; nullptr for none.
    static MacroList *of(frmDocument *doc);

    // Tools > Macro > List Macros: fills the list, its first macro chosen,
    // and arms Mac.
    void mnuList();
    // Fills the list with the Macro folder's macros, sorted, none selected.
    void fill();
    // Mac's tick: places the list beside the caret and unrolls it downwards,
    // one step a tick, then switches Mac off.
    void Mac_Timer();
    // Plays the macro selected in the list (the file ".mac" when none is).
    void PlayMacro();
    // The window's own keys: Ctrl+W closes it; with Ctrl+Shift held the list
    // is filled again, and Ctrl+Shift+A to Z play the macros at positions 0
    // to 25. A key it handles comes back as 0.
    void Form_KeyDown(int &KeyCode, int Shift);

    PopupList *List4() const { return m_list; }
    IntervalTimer *Mac() const { return m_mac; }

    // The list's height once unrolled, in twips.
    static constexpr int kUnrolledTwips = 1481;

private:
    // Shift+Tab does nothing in a document window, once completion has had
    // its turn (which takes the indent back from selected lines).
    void swallowShiftTab(int &KeyCode, int Shift);
    void askAboutFault(int number, const QString &description);
    QString selectedFileName() const;

    frmDocument *m_doc;
    PopupList *m_list = nullptr;
    IntervalTimer *m_mac = nullptr;
    int m_unrolled = -1;   // twips unrolled so far; -1 before the first tick
};
