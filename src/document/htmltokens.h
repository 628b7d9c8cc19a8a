// Cuts HTML into the pieces a difference works on (tags, comments, words, entities, blanks, single characters) and gives each a comparison key.
#pragma once

#include <QString>
#include <QStringView>
#include <vector>

struct HtmlToken
{
    qsizetype start = 0, end = 0;
    qsizetype size() const { return end - start; }
};

namespace HtmlTokens {

// Consecutive tokens that cover the whole text. A tag or comment is one token
// (quoted attribute values may hold ">"); a word is a run of ASCII letters and
// digits; a line break is one token, other white space a run; an entity is "&...;"; anything else
// is one character.
std::vector<HtmlToken> Tokenize(QStringView text);

// What a token means rather than how it is written, so a page and a browser's
// rewrite of it line up: tag and attribute names in lower case, attribute
// values unquoted and decoded, entities decoded, CR LF as LF.
QString Key(QStringView token);

// The character an entity ("&copy;", "&#169;", "&#xA9;") stands for; empty
// when it is not one this program knows.
QString DecodeEntity(QStringView entity);

// Tag name of a start or end tag token, in lower case; empty for other tokens.
QString TagName(QStringView token, bool *endTag = nullptr, bool *selfClosing = nullptr);

// Elements that have no end tag.
bool IsVoidElement(const QString &lowerName);

// Where the end tag of a raw-text element (a script, a style sheet, a
// textarea) of that name starts, looking from from on, in any letter case;
// the end of the text when none follows. "</scripts>" ends no script.
qsizetype RawTextEnd(const QString &text, qsizetype from, const QString &name);

// The characters HTML treats as letters of a tag name's start and as blanks.
inline bool IsAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}
inline bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

} // namespace HtmlTokens
