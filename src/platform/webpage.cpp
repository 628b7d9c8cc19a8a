#include "platform/webpage.h"

#include "platform/charsetlabel.h"

#include <QList>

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

std::optional<TextFormat> FormatOfCharset(QByteArrayView charset, QByteArrayView body, QString *notice)
{
    const QByteArray label = charset.toByteArray().trimmed().toLower();
    if (label.isEmpty())
        return std::nullopt;
    if (CharsetLabel::IsUtf8Label(label)) {
        TextFormat f = TextFile::detect(body, notice);
        // A UTF-16 mark decides on its own (see Format); without one the
        // bytes are UTF-8 or, when they are not, Windows-1252.
        if (f.encoding == TextEncoding::Utf16LE || f.encoding == TextEncoding::Utf16BE)
            return std::nullopt;
        return f;
    }
    if (notice)
        notice->clear();
    if (label == "utf-16" || label == "utf-16le" || label == "utf-16be") {
        TextFormat f;
        f.encoding = label == "utf-16be" ? TextEncoding::Utf16BE : TextEncoding::Utf16LE;
        if (!TextFile::isUtf16(body, f.encoding))
            return std::nullopt;
        return f;
    }
    return TextFile::codePage(label);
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
