/*
 * Remembers details of the latest key press before the editor handles it, so that keyCode() and
 * controlChord() can be asked during that handling. The press itself is passed on, not consumed.
 * Shortcut overrides take a separate path: they are put to the wantsKey callback and leave the
 * remembered key alone.
 */
#include "completion/keybridge.h"

#include "document/codehighlight.h"

#include <QKeyEvent>
#include <QWidget>

KeyBridge::KeyBridge(QWidget *editArea, std::function<bool(int, int)> wantsKey, QObject *parent)
    : QObject(parent)
    , m_editArea(editArea)
    , m_wantsKey(std::move(wantsKey))
{
    // Installed after the editor's own filter, so it sees each event first.
    m_editArea->installEventFilter(this);
}

int KeyBridge::numericPadCode(int qtKey)
{
    // The digits map to 96 to 105, so Key_7 gives 96 + 7 = 103.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 96 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma: return 110;
    case Qt::Key_Slash: return 111;
    default: return 0;
    }
}

int KeyBridge::codeOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::KeypadModifier) {
        // Keypad keys without a code of their own, such as Enter or the arrows, give 0 and fall
        // through to the ordinary mapping.
        if (const int pad = numericPadCode(qtKey))
            return pad;
    }
    return CodeHighlight::KeyCodeFromQtKey(qtKey);
}

int KeyBridge::shiftOf(Qt::KeyboardModifiers modifiers)
{
    return CodeHighlight::ShiftFromModifiers(modifiers);
}

int KeyBridge::keyCode(int editorCode) const
{
    // A code of 0 stays 0 and is not turned back into a key.
    if (m_keypad && editorCode != 0) {
        if (const int pad = numericPadCode(m_qtKey))
            return pad;
    }
    return editorCode;
}

bool KeyBridge::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editArea) {
        if (event->type() == QEvent::KeyPress) {
            const auto *ke = static_cast<QKeyEvent *>(event);
            m_qtKey = ke->key();
            m_keypad = ke->modifiers() & Qt::KeypadModifier;
            // Ctrl+Alt is left out because AltGr arrives that way on Windows and types characters.
            m_controlChord = (ke->modifiers() & Qt::ControlModifier) && !(ke->modifiers() & Qt::AltModifier);
        } else if (event->type() == QEvent::ShortcutOverride && m_wantsKey) {
            auto *ke = static_cast<QKeyEvent *>(event);
            // Accepting the override makes Qt deliver the key as a normal press instead of firing
            // the shortcut.
            if (m_wantsKey(codeOf(ke->key(), ke->modifiers()), shiftOf(ke->modifiers()))) {
                event->accept();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
