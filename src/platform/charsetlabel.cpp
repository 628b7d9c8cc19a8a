#include "platform/charsetlabel.h"

namespace {

// How far into a page its own declaration is looked for, as browsers do.
constexpr qsizetype kDeclarationReach = 1024;

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
        || c == '.' || c == ':' || c == '+';
}

// The value after "name" at or after from in text (lower-cased ASCII): blanks,
// "=", blanks, an optional quote, then the name's characters. Empty when the
// word is not followed by "=".
QByteArray valueAfter(const QByteArray &lower, const QByteArray &original, qsizetype at, qsizetype end)
{
    auto skipBlanks = [&](qsizetype i) {
        while (i < end && (lower[i] == ' ' || lower[i] == '\t' || lower[i] == '\n' || lower[i] == '\r'
                           || lower[i] == '\f'))
            ++i;
        return i;
    };
    qsizetype i = skipBlanks(at);
    if (i >= end || lower[i] != '=')
        return QByteArray();
    i = skipBlanks(i + 1);
    if (i < end && (lower[i] == '"' || lower[i] == '\''))
        ++i;
    const qsizetype start = i;
    while (i < end && isNameChar(lower[i]))
        ++i;
    return original.mid(start, i - start);
}

const char *const kWindows1252Labels[] = {
    "windows-1252", "cp1252",     "x-cp1252", "iso-8859-1",      "iso8859-1", "iso88591",
    "iso_8859-1",   "iso_8859-1:1987", "iso-ir-100", "latin1", "l1",        "csisolatin1",
    "cp819",        "ibm819",     "us-ascii", "ascii",           "ansi_x3.4-1968",
};

const char *const kUtf8Labels[] = {"utf-8", "utf8", "unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8",
                                   "x-unicode20utf8"};

template <size_t N>
bool isOneOf(const QByteArray &label, const char *const (&labels)[N])
{
    for (const char *l : labels)
        if (label == l)
            return true;
    return false;
}

} // namespace

namespace CharsetLabel {

QByteArray DeclaredCharset(QByteArrayView body)
{
    const QByteArray original = body.first(qMin(body.size(), kDeclarationReach)).toByteArray();
    const QByteArray lower = original.toLower();
    // An XML declaration stands first, before anything else.
    if (lower.startsWith("<?xml")) {
        qsizetype end = lower.indexOf("?>");
        if (end < 0)
            end = lower.size();
        const qsizetype at = lower.indexOf("encoding", 5);
        if (at >= 0 && at < end) {
            const QByteArray value = valueAfter(lower, original, at + 8, end);
            if (!value.isEmpty())
                return value;
        }
    }
    for (qsizetype from = 0;;) {
        const qsizetype meta = lower.indexOf("<meta", from);
        if (meta < 0)
            return QByteArray();
        qsizetype end = lower.indexOf('>', meta);
        if (end < 0)
            end = lower.size();
        for (qsizetype at = lower.indexOf("charset", meta); at >= 0 && at < end;
             at = lower.indexOf("charset", at + 7)) {
            const QByteArray value = valueAfter(lower, original, at + 7, end);
            if (!value.isEmpty())
                return value;
        }
        from = meta + 5;
    }
}

bool IsUtf8Label(const QByteArray &label)
{
    return isOneOf(label, kUtf8Labels);
}

bool IsWindows1252Label(const QByteArray &label)
{
    return isOneOf(label, kWindows1252Labels);
}

} // namespace CharsetLabel
