// A page fetched from the web: how much of it is taken, and how its bytes stand for its characters.
#pragma once

#include "platform/charsetlabel.h"
#include "platform/textfile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace WebPage {

// The most of a page the program takes in: a larger one would make the
// editor, its colouring and its undo ring hold several times that much.
constexpr qint64 SizeLimit = qint64(64) << 20;

// The body of a page as it arrives, kept up to a limit: nothing past it is
// ever held, so an endless or huge answer costs no more than the limit.
class Body
{
public:
    explicit Body(qint64 limit = SizeLimit) : m_limit(limit) {}

    // The length the server announced (Content-Length; negative: none).
    // False when it is past the limit: the transfer need not go on.
    bool announce(qint64 length);
    // Adds a piece; false once the body has gone past the limit (then
    // nothing more is kept and tooLarge() says so).
    bool append(QByteArrayView piece);

    bool tooLarge() const { return m_tooLarge; }
    qint64 limit() const { return m_limit; }
    const QByteArray &bytes() const { return m_bytes; }
    QByteArray take() { return std::move(m_bytes); }

private:
    qint64 m_limit;
    QByteArray m_bytes;
    bool m_tooLarge = false;
};

// The charset parameter of a Content-Type header value ("text/html;
// charset=ISO-8859-1"), quotes taken off; empty when there is none.
QByteArray CharsetOfContentType(QByteArrayView contentType);

// The charset a page names for itself (CharsetLabel::DeclaredCharset).
using CharsetLabel::DeclaredCharset;

// The format a charset label stands for with these bytes: UTF-8 labels follow
// the rule for files (UTF-8 when the bytes are valid UTF-8, else
// Windows-1252), ISO-8859-1 and US-ASCII are read as Windows-1252 as browsers
// read them, UTF-16 labels need whole UTF-16, any other known charset is a
// Named one. Empty for a label no converter knows. *notice as
// TextFile::detect gives it.
std::optional<TextFormat> FormatOfCharset(QByteArrayView charset, QByteArrayView body,
                                          QString *notice = nullptr);

// How a page's bytes stand for its characters: a byte-order mark first, then
// the charset of the Content-Type header, then the page's own declaration,
// then the rule for files. A charset nothing knows counts as none. The page
// keeps this format when it is saved, as a file keeps the one it was read in.
TextFormat Format(QByteArrayView body, QByteArrayView contentType, QString *notice = nullptr);

// The text of a page in its format (the byte-order mark taken off).
QString Decode(QByteArrayView body, const TextFormat &format);

} // namespace WebPage
