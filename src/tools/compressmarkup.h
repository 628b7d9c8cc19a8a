// Compress source's view of a page: the pieces it may shorten and those it must leave as written.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

// What the page's style sheets say that matters for compressing: which
// elements keep their blanks and line breaks, and which tag names some rule
// or script refers to.
class StyleFacts
{
public:
    // Reads one style sheet's text.
    void addStyleSheet(const QString &css);
    // A script's text: a tag name it mentions may be looked up by name.
    void addScript(const QString &script);
    // A sheet or script the page uses whose text is not known: any tag name
    // may be named in it.
    void addUnknown() { m_unknown = true; }

    // True when an element with this tag name and these attributes keeps its
    // white space, as far as the rules read say (over-approximated: the last
    // part of a selector alone decides).
    bool keepsWhiteSpace(const QString &tagName, const QString &classes, const QString &id) const;
    // True when no sheet or script read names the tag, and none is unknown.
    bool mayRename(const QString &tagName) const;

private:
    struct Compound
    {
        QString type; // lower case; "*" or empty for any
        QStringList classes;
        QString id;
    };
    QVector<Compound> m_keeping;
    QStringList m_texts; // sheets and scripts, for names they mention
    mutable QHash<QString, bool> m_mayRename;
    bool m_unknown = false;
};

// A part of a page as compressing sees it. Joined in order the pieces give the
// page back character for character.
struct MarkupPiece
{
    enum Kind {
        Text,   // text between tags: its white space may be shortened
        Title,  // the title's text: white space may be shortened, it holds no tags
        Tag,    // a start or end tag
        Script, // a script's content: it may only lose blank lines
        Kept,   // anything else that stays exactly as written: comments (conditional
                // ones and those holding server code among them), server blocks,
                // declarations, style sheets, and the content of pre, textarea and
                // every element whose style keeps white space
    };
    Kind kind;
    QString text;
};

QVector<MarkupPiece> SplitMarkup(const QString &page, const StyleFacts &facts = StyleFacts());
QString JoinMarkup(const QVector<MarkupPiece> &pieces);

// The style facts of a page: its style elements, its scripts and, through
// readLinked (given the address as written; nothing when it cannot be read),
// the style sheets and scripts it links to.
StyleFacts PageStyleFacts(const QString &page,
                          const std::function<std::optional<QString>(const QString &)> &readLinked = {});

// One attribute of a tag as written.
struct MarkupAttribute
{
    QString name;
    QString beforeEquals; // blanks between the name and "="
    QString afterEquals;  // blanks between "=" and the value
    QString value;        // as written, quotes included
    bool hasValue = false;
    bool quoted = false;
};

// A tag whose every part is understood. Tags holding server code, stray
// quotes or slashes and the like are not read: they stay as written.
struct MarkupTag
{
    bool end = false;
    QString name;        // as written
    QStringList gaps;    // gaps[k]: the blanks before attribute k; the last one before the end
    QVector<MarkupAttribute> attributes;
    bool selfClosing = false; // ends in "/>"

    QString lowerName() const { return name.toLower(); }
    // The value of an attribute without its quotes; empty when missing.
    QString attribute(const QString &lowerName) const;
    QString write() const;
};

std::optional<MarkupTag> ParseTag(const QString &tag);
