/*
 * Splits one start tag into name, attributes and closing, and joins such parts into a tag again.
 * ReadStartTag moves one index from left to right: after the name, each round of its loop skips
 * blanks and then either meets the end of the tag or takes one attribute. The functions share no
 * state.
 */
#include "tagedit/tagreader.h"

#include "document/textutils.h"

std::optional<StartTag> ReadStartTag(const QString &text, qsizetype from)
{
    const qsizetype n = text.size();
    if (from < 0 || from >= n || text.at(from) != QLatin1Char('<'))
        return std::nullopt;

    StartTag tag;
    qsizetype i = from + 1;
    // The name; a "/" right after "<" belongs to it (an end tag).
    while (i < n && !IsTagBlank(text.at(i)) && text.at(i) != QLatin1Char('>')
           && !(i > from + 1 && IsTagSlashClose(text, i)))
        tag.name += text.at(i++);

    for (;;) {
        const qsizetype beforeSpace = i;
        while (i < n && IsTagBlank(text.at(i)))
            ++i;
        if (i >= n)
            return std::nullopt;
        if (text.at(i) == QLatin1Char('>')) {
            tag.length = i + 1 - from;
            return tag;
        }
        if (IsTagSlashClose(text, i)) {
            // In "<br />" the name ends at index 3 and the slash stands at 4, so a blank came
            // before it: the closing is " />" and the length 4 + 2 = 6.
            tag.closing = i > beforeSpace ? QStringLiteral(" />") : QStringLiteral("/>");
            tag.length = i + 2 - from;
            return tag;
        }

        TagAttribute a;
        // A name takes at least one character, so a stray "=" or "/" is kept
        // as a name of its own rather than lost.
        a.name += text.at(i++);
        while (i < n && !IsTagBlank(text.at(i)) && text.at(i) != QLatin1Char('=')
               && text.at(i) != QLatin1Char('>') && !IsTagSlashClose(text, i))
            a.name += text.at(i++);

        // Looks past blanks with a second index, so that "width = 50" is one attribute. Without a
        // "=" there, i stays right after the name and the next round sees the blanks, which decide
        // between "/>" and " />".
        qsizetype j = i;
        while (j < n && IsTagBlank(text.at(j)))
            ++j;
        if (j < n && text.at(j) == QLatin1Char('=')) {
            i = j + 1;
            while (i < n && IsTagBlank(text.at(i)))
                ++i;
            if (i >= n)
                return std::nullopt;
            const QChar q = text.at(i);
            if (q == QLatin1Char('"') || q == QLatin1Char('\'')) {
                const qsizetype end = text.indexOf(q, i + 1);
                if (end < 0)
                    return std::nullopt;
                a.value = text.mid(i + 1, end - i - 1);
                a.quote = q == QLatin1Char('"') ? AttributeQuote::Double : AttributeQuote::Single;
                i = end + 1;
            } else {
                // An unquoted value ends only at a blank or ">", so a "/" inside it is kept; in
                // "<a href=x/>" the value is "x/" and the closing ">".
                a.quote = AttributeQuote::Unquoted;
                while (i < n && !IsTagBlank(text.at(i)) && text.at(i) != QLatin1Char('>'))
                    a.value += text.at(i++);
            }
        }
        tag.attributes << a;
    }
}

// Needs no ">" in the text, unlike ReadStartTag. A "/" stops the name, so "<br/>" gives "br" and
// "</p>" gives an empty name.
QString TagKindName(const QString &text)
{
    if (!text.startsWith(QLatin1Char('<')))
        return QString();
    qsizetype i = 1;
    while (i < text.size() && !IsTagBlank(text.at(i)) && text.at(i) != QLatin1Char('/')
           && text.at(i) != QLatin1Char('>'))
        ++i;
    return text.mid(1, i - 1);
}

QString WriteStartTag(const QString &name, const QList<TagAttribute> &attributes, const QString &closing)
{
    QString out = QLatin1Char('<') + name.toLower();
    for (const TagAttribute &a : attributes) {
        out += QLatin1Char(' ') + a.name;
        if (a.value.isEmpty())
            continue;
        const bool keepSingle = a.quote != AttributeQuote::Double && a.value.contains(QLatin1Char('"'))
                                && !a.value.contains(QLatin1Char('\''));
        const QChar q = keepSingle ? QLatin1Char('\'') : QLatin1Char('"');
        out += QLatin1Char('=') + q + a.value + q;
    }
    return out + closing;
}
