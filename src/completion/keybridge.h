// Follows the editor's key events for the completion handlers: numeric-pad codes, and keeping the handled keys from window shortcuts.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

// The editor raises its key-down event with one code per key, so the plus and
// minus of the numeric pad arrive as the main keyboard's. The bridge watches
// the same key event first and gives the numeric-pad code back while that
// event is being handled. It also claims the keys the completion handlers act
// on (shortcut overrides), so a window shortcut on Ctrl+B or Tab does not take
// them from the editor.
class KeyBridge : public QObject
{
    Q_OBJECT
public:
    // wantsKey(keyCode, shift): true when the handlers act on that key now.
    KeyBridge(QWidget *editArea, std::function<bool(int, int)> wantsKey, QObject *parent = nullptr);

    // The code of the key being handled: the numeric-pad code (96-111) when the
    // key comes from the numeric pad, else editorCode unchanged.
    int keyCode(int editorCode) const;

    // True while a key held with Ctrl (and not Alt) is being handled: its
    // character is a command chord such as copy, not typing.
    bool controlChord() const { return m_controlChord; }

    // Numeric-pad code of a Qt key pressed on the numeric pad; 0 for keys that have none.
    static int numericPadCode(int qtKey);
    // The key code and shift state a Qt key event stands for.
    static int codeOf(int qtKey, Qt::KeyboardModifiers modifiers);
    static int shiftOf(Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_editArea;
    std::function<bool(int, int)> m_wantsKey;
    int m_qtKey = 0;
    bool m_keypad = false;
    bool m_controlChord = false;
};
