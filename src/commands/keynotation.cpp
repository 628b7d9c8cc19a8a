/*
 * Reads a key notation text by recursive descent: Reader walks it with one shared position, m_pos,
 * while the modifiers gathered so far travel down the calls as the argument held. A stroke comes
 * from the name table or from a single character, then passes through add, which merges the held
 * modifiers, settles the typed text and enforces the total limit. A failure at any depth stores
 * its reason through fail and unwinds as false, and parse then returns no list at all.
 */
#include "commands/keynotation.h"

namespace {

struct NamedKey
{
    const char *name;
    int key;
    // Adds Qt::KeypadModifier to the stroke, which tells {add} from a plain "+" character: both
    // have the key Qt::Key_Plus.
    bool keypad;
    char16_t text;   // what the key types, 0 for nothing
};

// Every name the notation knows; several keys have more than one.
const NamedKey kNamedKeys[] = {
    {"backspace", Qt::Key_Backspace, false, 0},
    {"bs", Qt::Key_Backspace, false, 0},
    {"bksp", Qt::Key_Backspace, false, 0},
    {"break", Qt::Key_Pause, false, 0},
    {"capslock", Qt::Key_CapsLock, false, 0},
    {"delete", Qt::Key_Delete, false, 0},
    {"del", Qt::Key_Delete, false, 0},
    {"down", Qt::Key_Down, false, 0},
    {"end", Qt::Key_End, false, 0},
    {"enter", Qt::Key_Return, false, u'\r'},
    {"esc", Qt::Key_Escape, false, 0},
    {"help", Qt::Key_Help, false, 0},
    {"home", Qt::Key_Home, false, 0},
    {"insert", Qt::Key_Insert, false, 0},
    {"ins", Qt::Key_Insert, false, 0},
    {"left", Qt::Key_Left, false, 0},
    {"numlock", Qt::Key_NumLock, false, 0},
    {"pgdn", Qt::Key_PageDown, false, 0},
    {"pgup", Qt::Key_PageUp, false, 0},
    {"prtsc", Qt::Key_Print, false, 0},
    {"right", Qt::Key_Right, false, 0},
    {"scrolllock", Qt::Key_ScrollLock, false, 0},
    {"tab", Qt::Key_Tab, false, u'\t'},
    {"up", Qt::Key_Up, false, 0},
    {"add", Qt::Key_Plus, true, u'+'},
    {"subtract", Qt::Key_Minus, true, u'-'},
    {"multiply", Qt::Key_Asterisk, true, u'*'},
    {"divide", Qt::Key_Slash, true, u'/'},
};

// Returns false so that a caller can store the reason and give up in one statement; error may be
// null.
bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

class Reader
{
public:
    Reader(QStringView text, QString *error)
        : m_text(text)
        , m_error(error)
    {
    }

    // An empty text is no error: the loop does not run and strokes stays empty.
    bool run()
    {
        while (m_pos < m_text.size()) {
            if (!oneKey(Qt::NoModifier))
                return false;
        }
        return true;
    }

    // After a failed run this may still hold the strokes read before the fault, so it counts only
    // when run returned true.
    QList<KeyStroke> strokes;

private:
    // One key, a braced key or a group, with the modifiers held before it.
    bool oneKey(Qt::KeyboardModifiers held)
    {
        const QChar c = m_text[m_pos];
        switch (c.unicode()) {
        case u'+':
        case u'^':
        case u'%': {
            ++m_pos;
            if (m_pos >= m_text.size())
                return fail(m_error, QStringLiteral("\"%1\" at the end has no key to hold it for").arg(c));
            const Qt::KeyboardModifier m = c == u'+' ? Qt::ShiftModifier
                                         : c == u'^' ? Qt::ControlModifier
                                                     : Qt::AltModifier;
            // Recursion lets modifiers pile up: "^+a" reaches the letter with Ctrl and Shift both
            // held. When a group follows, its keys receive the same set, and it ends with the
            // group because held is passed by value.
            return oneKey(held | m);
        }
        case u'(': {
            ++m_pos;
            while (m_pos < m_text.size() && m_text[m_pos] != u')') {
                if (!oneKey(held))
                    return false;
            }
            if (m_pos >= m_text.size())
                return fail(m_error, QStringLiteral("A \"(\" has no \")\" after it"));
            ++m_pos;
            return true;
        }
        case u')':
            return fail(m_error, QStringLiteral("A \")\" has no \"(\" before it"));
        case u'{':
            return braced(held);
        case u'}':
            return fail(m_error, QStringLiteral("A \"}\" has no \"{\" before it"));
        case u'~':
            ++m_pos;
            // The optional is dereferenced unchecked, which relies on "enter" staying in
            // kNamedKeys.
            return add(*KeyNotation::namedKey(u"enter"), held, 1);
        default:
            ++m_pos;
            return add(KeyNotation::characterKey(c, Qt::NoModifier), held, 1);
        }
    }

    bool braced(Qt::KeyboardModifiers held)
    {
        const qsizetype open = m_pos;
        // "{}}" is the closing brace itself; otherwise the name runs to the next "}".
        qsizetype close = m_text.indexOf(u'}', open + 1);
        // For "{}}" at position 0 the first "}" is at 1, directly after the brace, and another
        // follows, so close moves to 2 and inside becomes "}".
        if (close == open + 1 && close + 1 < m_text.size() && m_text[close + 1] == u'}')
            ++close;
        if (close < 0)
            return fail(m_error, QStringLiteral("A \"{\" has no \"}\" after it"));
        QStringView inside = m_text.mid(open + 1, close - open - 1);
        m_pos = close + 1;
        if (inside.isEmpty())
            return fail(m_error, QStringLiteral("\"{}\" names no key"));

        int count = 1;
        // A count follows the name after a blank: {left 3}. A single blank
        // character is the blank key itself.
        const qsizetype blank = inside.lastIndexOf(u' ');
        // A blank at index 0 starts no count, which keeps "{ }" as the blank key; in "{  3}" the
        // last blank is at 1, giving the blank key three times.
        if (blank > 0) {
            bool ok = false;
            const QStringView digits = inside.mid(blank + 1);
            const qlonglong n = digits.toLongLong(&ok);
            // The conversion takes a sign, so signs are refused separately. "{left }" fails too,
            // as no digits follow the blank, while a count of 0 is accepted and adds no stroke.
            if (!ok || n < 0 || digits.startsWith(u'+') || digits.startsWith(u'-'))
                return fail(m_error, QStringLiteral("\"%1\" is no count of keys").arg(digits));
            // Checked before the narrowing to int, so a huge count cannot wrap into a small one.
            if (n > KeyNotation::kMaxStrokes)
                return fail(m_error, QStringLiteral("More than %1 keys at once").arg(KeyNotation::kMaxStrokes));
            count = int(n);
            inside = inside.left(blank);
        }
        if (inside.size() == 1)
            return add(KeyNotation::characterKey(inside[0], Qt::NoModifier), held, count);
        const std::optional<KeyStroke> named = KeyNotation::namedKey(inside);
        if (!named)
            return fail(m_error, QStringLiteral("\"%1\" is no key name").arg(inside));
        return add(*named, held, count);
    }

    bool add(KeyStroke stroke, Qt::KeyboardModifiers held, int count)
    {
        // Merged rather than assigned, so the keypad mark of a named key and the Shift of a
        // capital survive.
        stroke.modifiers |= held;
        if (held & (Qt::ControlModifier | Qt::AltModifier))
            stroke.text = typedWith(stroke, held);
        else if (held & Qt::ShiftModifier)
            stroke.text = stroke.text.toUpper();
        // Bounds the whole text, not one key: "{a 6000}{b 6000}" fails at the second brace. It
        // runs before appending, and both terms are at most kMaxStrokes, so the sum cannot
        // overflow.
        if (strokes.size() + count > KeyNotation::kMaxStrokes)
            return fail(m_error, QStringLiteral("More than %1 keys at once").arg(KeyNotation::kMaxStrokes));
        for (int i = 0; i < count; ++i)
            strokes.append(stroke);
        return true;
    }

    // Ctrl with a letter types its control character, as a keyboard does;
    // any other key held with Ctrl or Alt types nothing.
    static QString typedWith(const KeyStroke &stroke, Qt::KeyboardModifiers held)
    {
        // Ctrl with C gives 3, counted from A as 1. The key code decides, not the text, so "^c"
        // and "^C" type the same character.
        if ((held & Qt::ControlModifier) && !(held & Qt::AltModifier) && stroke.key >= Qt::Key_A
            && stroke.key <= Qt::Key_Z)
            return QString(QChar(char16_t(stroke.key - Qt::Key_A + 1)));
        return QString();
    }

    QStringView m_text;
    QString *m_error;
    qsizetype m_pos = 0;
};

} // namespace

std::optional<KeyStroke> KeyNotation::namedKey(QStringView name)
{
    for (const NamedKey &k : kNamedKeys) {
        if (name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) {
            KeyStroke s;
            s.key = k.key;
            s.modifiers = k.keypad ? Qt::KeypadModifier : Qt::NoModifier;
            if (k.text)
                s.text = QString(QChar(k.text));
            return s;
        }
    }
    // F1 to F16.
    if (name.size() >= 2 && name.size() <= 3 && (name[0] == u'f' || name[0] == u'F')) {
        bool ok = false;
        const int n = name.mid(1).toInt(&ok);
        // Spellings such as "F05" and "f+5" would convert to 5 as well and are turned away here.
        // "F5" yields Qt::Key_F1 + 4, as Qt numbers its function keys consecutively.
        if (ok && n >= 1 && n <= 16 && name[1] != u'0' && name[1] != u'+')
            return KeyStroke{Qt::Key_F1 + n - 1, Qt::NoModifier, QString()};
    }
    return std::nullopt;
}

KeyStroke KeyNotation::characterKey(QChar c, Qt::KeyboardModifiers modifiers)
{
    KeyStroke s;
    s.modifiers = modifiers;
    s.text = QString(c);
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z') {
        s.key = Qt::Key_A + (u - u'a');
    } else if (u >= u'A' && u <= u'Z') {
        // A capital is typed with Shift, as on a keyboard.
        s.key = Qt::Key_A + (u - u'A');
        s.modifiers |= Qt::ShiftModifier;
    } else if (u == u'\n' || u == u'\r') {
        // Both line break characters become Enter typing "\r"; a CR LF pair in the text therefore
        // gives two strokes.
        s.key = Qt::Key_Return;
        s.text = QStringLiteral("\r");
    } else if (u == u'\t') {
        s.key = Qt::Key_Tab;
    } else if (u >= 0x20 && u < 0x7F) {
        // Qt's codes of the printable ASCII keys are the characters themselves.
        s.key = u;
    } else {
        // A character outside printable ASCII has no key code here, but the stroke still carries
        // it in text.
        s.key = Qt::Key_unknown;
    }
    return s;
}

std::optional<QList<KeyStroke>> KeyNotation::parse(QStringView text, QString *error)
{
    Reader reader(text, error);
    if (!reader.run())
        return std::nullopt;
    return reader.strokes;
}
