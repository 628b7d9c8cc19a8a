#include "platform/webpage.h"

#include <QList>
#include <QStringDecoder>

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

namespace WebPage {

bool Body::announce(qint64 length)
{
    if (length > m_limit)
        m_tooLarge = true;
    return !m_tooLarge;
}

bool Body::append(QByteArrayView piece)
{
    if (m_tooLarge)
        return false;
    if (piece.size() > m_limit - m_bytes.size()) {
        m_tooLarge = true;
        // What came is of no use once the page is known to be cut.
        m_bytes = QByteArray();
        return false;
    }
    m_bytes.append(piece);
    return true;
}

QByteArray CharsetOfContentType(QByteArrayView contentType)
{
    const QList<QByteArray> parts = contentType.toByteArray().split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray part = parts.at(i).trimmed();
        const qsizetype eq = part.indexOf('=');
        if (eq < 0 || part.left(eq).trimmed().toLower() != "charset")
            continue;
        QByteArray value = part.mid(eq + 1).trimmed();
        if (value.size() >= 2 && (value.startsWith('"') || value.startsWith('\''))
            && value.endsWith(value.at(0)))
            value = value.mid(1, value.size() - 2).trimmed();
        return value;
    }
    return QByteArray();
}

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

std::optional<TextFormat> FormatOfCharset(QByteArrayView charset, QByteArrayView body, QString *notice)
{
    const QByteArray label = charset.toByteArray().trimmed().toLower();
    if (label.isEmpty())
        return std::nullopt;
    if (isOneOf(label, kUtf8Labels)) {
        TextFormat f = TextFile::detect(body, notice);
        // A UTF-16 mark decides on its own (see Format); without one the
        // bytes are UTF-8 or, when they are not, Windows-1252.
        if (f.encoding == TextEncoding::Utf16LE || f.encoding == TextEncoding::Utf16BE)
            return std::nullopt;
        return f;
    }
    if (notice)
        notice->clear();
    TextFormat f;
    if (isOneOf(label, kWindows1252Labels)) {
        f.encoding = TextEncoding::Windows1252;
        return f;
    }
    if (label == "utf-16" || label == "utf-16le" || label == "utf-16be") {
        f.encoding = label == "utf-16be" ? TextEncoding::Utf16BE : TextEncoding::Utf16LE;
        if (!TextFile::isUtf16(body, f.encoding))
            return std::nullopt;
        return f;
    }
    if (!TextFile::isKnownCharset(label))
        return std::nullopt;
    f.encoding = TextEncoding::Named;
    f.charset = QStringDecoder(label.constData()).name();
    if (f.charset.isEmpty())
        f.charset = label;
    return f;
}

TextFormat Format(QByteArrayView body, QByteArrayView contentType, QString *notice)
{
    // A byte-order mark says more than any label.
    {
        QString markNotice;
        const TextFormat byMark = TextFile::detect(body, &markNotice);
        if (byMark.byteOrderMark) {
            if (notice)
                *notice = markNotice;
            return byMark;
        }
    }
    if (std::optional<TextFormat> f = FormatOfCharset(CharsetOfContentType(contentType), body, notice))
        return *f;
    // A page that says it is UTF-16 cannot have said so in ASCII if it were:
    // browsers read such a declaration as UTF-8, and so does the rule below.
    const QByteArray declared = DeclaredCharset(body).toLower();
    if (!declared.startsWith("utf-16"))
        if (std::optional<TextFormat> f = FormatOfCharset(declared, body, notice))
            return *f;
    return TextFile::detect(body, notice);
}

QString Decode(QByteArrayView body, const TextFormat &format)
{
    const QByteArray mark = TextFile::markBytes(format);
    return TextFile::decodeAs(body.startsWith(mark) ? body.sliced(mark.size()) : body, format);
}

} // namespace WebPage
