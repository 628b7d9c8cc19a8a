// A page's source with everything a browser would rewrite or drop (server blocks, processing instructions, scripts, style text) taken out and put back byte for byte.
#pragma once

#include <QString>
#include <QStringList>

// Between tags each piece becomes a comment "<!--tarnel-keep:N:label-->",
// which the parser keeps wherever it stands (head, table, before the
// doctype), and so does a whole script element; inside a tag, in title or
// textarea text and as the text of a style element it becomes a marker of
// two private-use characters around the number, which survives as an
// attribute or as text.
class ProtectedSource
{
public:
    ProtectedSource() = default;
    explicit ProtectedSource(const QString &source);

    // The source as it was given.
    const QString &source() const { return m_source; }
    // The source with placeholders, for the browser.
    const QString &text() const { return m_text; }
    const QStringList &pieces() const { return m_pieces; }

    // Puts the pieces back in place of their placeholders (and of the
    // design view's marker elements). Text without placeholders is unchanged.
    QString restore(const QString &html) const;

    // Turns the design view's marker elements back into the comment
    // placeholders they were made from.
    QString normalize(const QString &html) const;

    // The comment that stands for piece n between tags.
    QString commentFor(qsizetype n) const;

    // The element the design view shows in place of a comment placeholder.
    static constexpr const char *MarkerTag = "tarnel-keep";

private:
    QString token(qsizetype n) const;
    qsizetype addPiece(const QString &piece);

    QString m_source;
    QString m_text;
    QStringList m_pieces;
};
