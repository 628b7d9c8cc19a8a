/*
 * Turns the text of Wine registry files into a lookup of keys and values by lower-case name.
 * merge() walks the lines in order: a section line picks the current key through ensureKey(), and
 * the value lines after it are stored there, replacing equal names from an earlier file. Lookups
 * normalise their path with the same keyOf() that section names go through, so both sides must
 * change together. classesRoot() merges system.reg before user.reg, and that order decides whose
 * values win.
 */
#include "platform/wineregistry.h"

#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringView>

namespace {

// Answers -1 for a character that is no hexadecimal digit; 0 is a valid digit, so callers test for
// >= 0.
int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Reads an escaped text from pos up to the first unescaped end character;
// pos then stands just past that character (or at the end of the line when
// it never comes). Returns the text with the escapes undone.
QString readEscaped(QStringView line, qsizetype &pos, QChar end, bool *closed = nullptr)
{
    const qsizetype start = pos;
    while (pos < line.size() && line.at(pos) != end) {
        // An escaped character is stepped over together with its backslash, so the quote in a\"b
        // does not end the text. A lone backslash at the end of the line counts as an ordinary
        // character.
        if (line.at(pos) == QLatin1Char('\\') && pos + 1 < line.size())
            ++pos;
        ++pos;
    }
    // The escapes are undone after the end is found; undone earlier, \" would become a bare quote
    // and end the text too soon.
    const QString text = WineRegistry::unescape(line.mid(start, pos - start).toString());
    // Taken before pos moves on: afterwards an end character in the last place and a missing one
    // would both leave pos at the line's size.
    if (closed)
        *closed = pos < line.size();
    if (pos < line.size())
        ++pos;
    return text;
}

// Empty parts are dropped, so leading, trailing and doubled backslashes make no difference to a
// path.
QStringList pathParts(const QString &path)
{
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

} // namespace

QString WineRegistry::unescape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash with nothing after it stays in the text.
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar e = text.at(++i);
        switch (e.unicode()) {
        case 'a': out += QChar(7); break;
        case 'b': out += QChar(8); break;
        case 'e': out += QChar(27); break;
        case 'f': out += QChar(12); break;
        case 'n': out += QChar(10); break;
        case 'r': out += QChar(13); break;
        case 't': out += QChar(9); break;
        case 'v': out += QChar(11); break;
        case 'x': {
            // Up to four hexadecimal digits; "\x" with none stands for itself.
            uint code = 0;
            int digits = 0;
            // Digits are taken greedily: \x41 gives code 65, "A", while \x41b is the single
            // character 0x41b.
            while (digits < 4 && i + 1 < text.size() && hexDigit(text.at(i + 1)) >= 0) {
                code = code * 16 + uint(hexDigit(text.at(++i)));
                ++digits;
            }
            out += digits ? QChar(char16_t(code)) : e;
            break;
        }
        default:
            if (e >= QLatin1Char('0') && e <= QLatin1Char('7')) {
                uint code = uint(e.unicode() - '0');
                // At most three octal digits: \101 gives 1*64 + 0*8 + 1 = 65, "A", and a fourth
                // digit is ordinary text.
                for (int n = 1; n < 3 && i + 1 < text.size() && text.at(i + 1) >= QLatin1Char('0')
                                && text.at(i + 1) <= QLatin1Char('7');
                     ++n)
                    code = code * 8 + uint(text.at(++i).unicode() - '0');
                out += QChar(char16_t(code));
            } else {
                out += e; // \\ and \" and any other character stand for themselves
            }
        }
    }
    return out;
}

QString WineRegistry::keyOf(const QString &path)
{
    return pathParts(path).join(QLatin1Char('\\')).toLower();
}

// Walks down from the root and creates each missing key on the way, so a stored key has all its
// parents stored too. "CLSID\{A}" adds the keys "clsid" and "clsid\{a}", with "CLSID" and "{A}" as
// child names. The reference holds until another key is added.
WineRegistry::Key &WineRegistry::ensureKey(const QString &path)
{
    const QStringList parts = pathParts(path);
    QString parent; // lower-case path of the key built so far
    Key *key = &m_keys[QString()];
    for (const QString &part : parts) {
        const QString lower = parent.isEmpty() ? part.toLower() : parent + QLatin1Char('\\') + part.toLower();
        if (!m_keys.contains(lower)) {
            // The name goes into the parent before the insert, which may move the entries of
            // m_keys and leave key dangling; key is fetched anew below.
            key->children << part;
            m_keys.insert(lower, Key());
        }
        parent = lower;
        key = &m_keys[lower];
    }
    return *key;
}

void WineRegistry::merge(const QString &fileText, const QString &root)
{
    const QString rootKey = keyOf(root);
    const QStringList lines = fileText.split(QLatin1Char('\n'));
    Key *current = nullptr; // the key the value lines belong to; none outside root
    bool continued = false; // the line before ended a value with a continuation mark
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The value itself was stored as type Other when its first line was read.
        if (continued) {
            // The rest of a long hex value, spread over several lines.
            continued = line.endsWith(QLatin1Char('\\'));
            continue;
        }
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        qsizetype pos = 0;
        if (line.startsWith(QLatin1Char('['))) {
            pos = 1;
            const QString name = readEscaped(line, pos, QLatin1Char(']'));
            const QString lower = keyOf(name);
            // Cleared first, so values of a section outside root do not land in the key before it.
            current = nullptr;
            // The backslash after rootKey keeps out a neighbour such as "Software\ClassesOld".
            // From "Software\Classes\CLSID\{A}" the two parts of root are cut, leaving
            // "CLSID\{A}"; name is passed rather than lower, so children keep their spelling.
            if (lower == rootKey)
                current = &ensureKey(QString());
            else if (lower.startsWith(rootKey + QLatin1Char('\\')))
                current = &ensureKey(pathParts(name).mid(pathParts(root).size()).join(QLatin1Char('\\')));
            continue;
        }
        QString valueName;
        if (line.startsWith(QLatin1Char('@'))) {
            pos = 1;
        } else if (line.startsWith(QLatin1Char('"'))) {
            pos = 1;
            bool closed = false;
            valueName = readEscaped(line, pos, QLatin1Char('"'), &closed);
            if (!closed)
                continue;
        } else {
            continue;
        }
        if (pos >= line.size() || line.at(pos) != QLatin1Char('='))
            continue;
        ++pos;
        const QStringView data = QStringView(line).mid(pos);
        Value value;
        if (data.startsWith(QLatin1Char('"'))) {
            qsizetype at = pos + 1;
            bool closed = false;
            value.text = readEscaped(line, at, QLatin1Char('"'), &closed);
            if (!closed)
                continue;
            value.type = ValueType::Text;
        } else if (data.startsWith(QLatin1String("dword:"))) {
            bool ok = false;
            // The digits are hexadecimal: dword:0000001f gives 31. If they do not parse, the line
            // is dropped and a value merged earlier stays.
            value.number = data.mid(6).trimmed().toUInt(&ok, 16);
            if (!ok)
                continue;
            value.type = ValueType::Number;
        } else {
            // str(2):, str(7):, hex:, hex(N): and whatever else: another type.
            // Hex data may go on over the following lines.
            continued = data.startsWith(QLatin1String("hex")) && line.endsWith(QLatin1Char('\\'));
        }
        // Lines outside root are parsed too and dropped only here, because the continuation lines
        // of their hex values must still be recognised.
        if (current)
            current->values.insert(valueName.toLower(), value);
    }
}

QString WineRegistry::prefixFolder()
{
    const QString prefix = qEnvironmentVariable("WINEPREFIX");
    if (!prefix.isEmpty())
        return prefix;
    return QDir::homePath() + QStringLiteral("/.wine");
}

WineRegistry WineRegistry::classesRoot()
{
    WineRegistry registry;
    const QString folder = prefixFolder();
    for (const char *file : {"system.reg", "user.reg"}) {
        const std::optional<TextRead> text = TextFile::read(folder + QLatin1Char('/') + QLatin1String(file), ReadBound::Registry);
        if (text)
            registry.merge(text->text, QStringLiteral("Software\\Classes"));
    }
    return registry;
}

bool WineRegistry::hasKey(const QString &path) const
{
    return m_keys.contains(keyOf(path));
}

// A missing key and a missing value both give an empty optional; hasKey() tells them apart. A
// value of type Other comes back with empty text.
std::optional<WineRegistry::Value> WineRegistry::value(const QString &path, const QString &name) const
{
    const auto key = m_keys.constFind(keyOf(path));
    if (key == m_keys.constEnd())
        return std::nullopt;
    const auto found = key->values.constFind(name.toLower());
    if (found == key->values.constEnd())
        return std::nullopt;
    return *found;
}

QStringList WineRegistry::subkeys(const QString &path) const
{
    const auto key = m_keys.constFind(keyOf(path));
    return key == m_keys.constEnd() ? QStringList() : key->children;
}
