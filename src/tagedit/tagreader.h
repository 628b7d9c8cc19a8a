// Reads one start tag as written (name, every attribute with its quoting, the closing) and writes one back.
#pragma once

#include <QList>
#include <QString>
#include <optional>

// How an attribute's value stood in the tag.
enum class AttributeQuote {
    None,     // a bare name such as nowrap
    Unquoted, // width=50
    Double,   // width="50"
    Single,   // width='50'
};

struct TagAttribute
{
    QString name;
    QString value;
    AttributeQuote quote = AttributeQuote::None;
};

struct StartTag
{
    // The name as written; it ends at a blank, tab, line break, ">" or a
    // closing "/>". An end tag reads as the name "/p".
    QString name;
    // Every attribute in text order, bare, unquoted and quoted ones alike.
    QList<TagAttribute> attributes;
    // What ends the tag after its last attribute: ">", "/>" or " />".
    QString closing = QStringLiteral(">");
    // Characters from "<" to the closing ">" included.
    qsizetype length = 0;
};

// Reads the tag whose "<" stands at from. Quoted values may hold ">" and line
// breaks; the tag ends at the first ">" outside them. No value when from holds
// no "<" or the tag has no end in the text (an unclosed quote or a missing ">").
std::optional<StartTag> ReadStartTag(const QString &text, qsizetype from = 0);

// The name a tag starting at text[0] carries for choosing its dialog: the
// characters after "<" up to a blank, tab, line break, "/" or ">". Empty when
// the text does not begin with "<".
QString TagKindName(const QString &text);

// "<" + the name in lower case, then each attribute as a blank and its name,
// followed by ="value" when the value is not empty, then the closing. Names
// and values are written as they stand. A value that holds a double quote and
// stood in single quotes (or unquoted) keeps single quotes, so a tag read and
// written back unchanged says the same thing.
QString WriteStartTag(const QString &name, const QList<TagAttribute> &attributes,
                      const QString &closing = QStringLiteral(">"));
