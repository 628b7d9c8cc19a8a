// Key notation: the text of a macro's [Send Key] command read as a list of keystrokes.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <Qt>

#include <optional>

// One keystroke: a key with its modifiers and the text it types.
struct KeyStroke
{
    int key = 0;                                  // a Qt::Key
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text;                                 // what the key types ("" for none)

    bool operator==(const KeyStroke &) const = default;
};

// The notation: every character stands for the key that types it; "~" is
// Enter; "+", "^" and "%" hold Shift, Ctrl and Alt for the next key, or for
// every key of a group in parentheses ("+(ab)"). Braces name a key ({enter},
// {f5}, {pgdn}, names matched without regard to case) or hold one character
// typed as it is ({+}, {(}, {{}, {}}), optionally with a count ({left 3}).
class KeyNotation
{
public:
    // The keystrokes of a text; empty optional, with the reason in *error,
    // for a text that breaks the notation (an unknown key name, an unclosed
    // brace or group, a modifier with no key after it).
    static std::optional<QList<KeyStroke>> parse(QStringView text, QString *error = nullptr);

    // The keystroke of a named key ("enter", "F5"; any case); nullopt when
    // the name is none of the notation's.
    static std::optional<KeyStroke> namedKey(QStringView name);
    // The keystroke that types one character, with modifiers held.
    static KeyStroke characterKey(QChar c, Qt::KeyboardModifiers modifiers);

    // The most keystrokes one text may give: a count such as {a 99999999}
    // would otherwise queue keys for minutes.
    static constexpr int kMaxStrokes = 10000;
};
