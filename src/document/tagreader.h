// Reads one start tag as written (name, every attribute with its quoting, the closing), finds the tag around a caret, and writes a tag or a value back.
#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>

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
// breaks; the tag ends at the first ">" outside them, as a browser reads it.
// Values are kept as they stand in the text (entities and all). No value when
// from holds no "<" or the tag has no end in the text (an unclosed quote or a
// missing ">").
std::optional<StartTag> ReadStartTag(const QString &text, qsizetype from = 0);

// The tag around a caret in text: the start of its "<" and its length through
// its closing ">". Every command that takes the tag at the caret goes through
// here, so they all agree on where a tag ends: a ">" inside a quoted value
// belongs to the tag, wherever the caret stands in it, and a tag standing in
// a quoted value of another is part of that other. A "<" further left than the
// nearest counts only where it opens a tag (a letter, "/", "!" or "?" after
// it), so the "<" of "a < b" never draws the text after it into a tag. The
// caret counts as inside from right after the "<" to right before the ">". The "<" is looked
// for at most 201 characters to the left of the caret and the ">" at most 200
// to the right. A quote that does not close within that reach cannot be read
// the browser's way; the tag then ends at the first ">" after its "<", as long
// as no ">" stands between the "<" and the caret.
std::optional<std::pair<qsizetype, qsizetype>> FindTagAtCaret(const QString &text, qsizetype caret);

// The name a tag starting at text[0] carries for choosing its dialog: the
// characters after "<" up to a blank, tab, line break, "/" or ">". Empty when
// the text does not begin with "<".
QString TagKindName(const QString &text);

// A value as it goes into a tag, quotes included: in double quotes, with a
// double quote inside it written as "&quot;" so the value cannot end early
// and break the tag; an "&" or an entity already in it stays as typed. A value
// that stood in single quotes (stood is AttributeQuote::Single) and holds a
// double quote but no apostrophe keeps its single quotes, so such a tag read
// and written back is unchanged.
QString QuotedAttributeValue(const QString &value, AttributeQuote stood = AttributeQuote::Double);

// A value as it stood in a tag, turned back into what the person typed: each
// "&quot;" becomes a double quote, the reverse of QuotedAttributeValue. Every
// other entity stays as it stands.
QString TypedAttributeValue(const QString &written);

// "<" + the name in lower case, then each attribute as a blank and its name,
// followed by "=" and QuotedAttributeValue of the value when the value is not
// empty, then the closing. Names are written as they stand.
QString WriteStartTag(const QString &name, const QList<TagAttribute> &attributes,
                      const QString &closing = QStringLiteral(">"));
