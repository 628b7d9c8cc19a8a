#include "platform/charsetlabel.h"

namespace {

using CharsetLabel::LabelPlace;

// Where the value after a name ends at in lower (the page's head in lower
// case) stands: blanks, "=", blanks, an optional quote, then the name's
// characters. Empty when the name is not followed by "=" or the value is empty.
LabelPlace valueAfter(const QByteArray &lower, qsizetype at, qsizetype end)
{
    auto skipBlanks = [&](qsizetype i) {
        while (i < end && (lower[i] == ' ' || lower[i] == '\t' || lower[i] == '\n' || lower[i] == '\r'
                           || lower[i] == '\f'))
            ++i;
        return i;
    };
    qsizetype i = skipBlanks(at);
    if (i >= end || lower[i] != '=')
        return LabelPlace();
    i = skipBlanks(i + 1);
    if (i < end && (lower[i] == '"' || lower[i] == '\''))
        ++i;
    const qsizetype start = i;
    while (i < end && CharsetLabel::IsLabelCharacter(lower[i]))
        ++i;
    return LabelPlace{start, i - start};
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
    const QList<LabelPlace> places = DeclarationPlaces(body);
    if (places.isEmpty())
        return QByteArray();
    return body.sliced(places.first().at, places.first().length).toByteArray();
}

QList<LabelPlace> DeclarationPlaces(QByteArrayView body)
{
    QList<LabelPlace> places;
    const QByteArray lower = body.first(qMin(body.size(), DeclarationReach)).toByteArray().toLower();
    // An XML declaration stands first, before anything else.
    if (lower.startsWith("<?xml")) {
        qsizetype end = lower.indexOf("?>");
        if (end < 0)
            end = lower.size();
        const qsizetype at = lower.indexOf("encoding", 5);
        if (at >= 0 && at < end) {
            const LabelPlace value = valueAfter(lower, at + 8, end);
            if (value.length > 0)
                places.append(value);
        }
    }
    for (qsizetype from = 0;;) {
        const qsizetype meta = lower.indexOf("<meta", from);
        if (meta < 0)
            return places;
        qsizetype end = lower.indexOf('>', meta);
        if (end < 0)
            end = lower.size();
        for (qsizetype at = lower.indexOf("charset", meta); at >= 0 && at < end;
             at = lower.indexOf("charset", at + 7)) {
            const LabelPlace value = valueAfter(lower, at + 7, end);
            if (value.length == 0)
                continue;
            // A "<meta" inside another tag's value finds that tag's charset again.
            if (places.isEmpty() || places.last().at < value.at)
                places.append(value);
            break;
        }
        from = meta + 5;
    }
}

bool IsLabelCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
        || c == '.' || c == ':' || c == '+';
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
