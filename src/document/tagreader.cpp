#include "document/tagreader.h"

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
                a.quote = AttributeQuote::Unquoted;
                while (i < n && !IsTagBlank(text.at(i)) && text.at(i) != QLatin1Char('>'))
                    a.value += text.at(i++);
            }
        }
        tag.attributes << a;
    }
}

namespace {

// Whether the "<" at i opens a tag as a browser reads one: a letter, "/", "!"
// or "?" right after it. A "<" of plain text ("a < b") opens none.
bool OpensTag(const QString &text, qsizetype i)
{
    if (i + 1 >= text.size())
        return false;
    const QChar c = text.at(i + 1);
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'/' || c == u'!' || c == u'?';
}

} // namespace

std::optional<std::pair<qsizetype, qsizetype>> FindTagAtCaret(const QString &text, qsizetype c)
{
    if (c < 1 || c > text.size())
        return std::nullopt;
    // Only the reach around the caret is read, so a quote left open in the
    // page can never carry the tag on through the rest of it.
    const qsizetype lo = qMax<qsizetype>(0, c - 201);
    const qsizetype hi = qMin<qsizetype>(text.size(), c + 200);
    const QString reach = text.mid(lo, hi - lo);
    const qsizetype caret = c - lo;

    // Every "<" to the left could open the tag the caret stands in, the
    // nearest one included even when it stands inside a quoted value of a tag
    // further left: the furthest tag that still holds the caret wins, as a
    // browser would read it from its start.
    qsizetype nearest = -1;
    std::optional<std::pair<qsizetype, qsizetype>> found;
    for (qsizetype p = caret - 1; p >= 0; --p) {
        if (reach.at(p) != QLatin1Char('<'))
            continue;
        const bool isNearest = nearest < 0;
        if (isNearest)
            nearest = p;
        else if (!OpensTag(reach, p))
            continue;
        const std::optional<StartTag> tag = ReadStartTag(reach, p);
        if (tag && p + tag->length - 1 >= caret)
            found = std::make_pair(lo + p, tag->length);
        else if (!tag && isNearest && !reach.mid(p + 1, caret - p - 1).contains(QLatin1Char('>'))) {
            // A quote that never closes in reach: the tag ends at its first ">".
            const qsizetype end = reach.indexOf(QLatin1Char('>'), caret);
            if (end >= 0)
                found = std::make_pair(lo + p, end + 1 - p);
        }
    }
    return found;
}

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

QString QuotedAttributeValue(const QString &value, AttributeQuote stood)
{
    if (stood == AttributeQuote::Single && value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\'')))
        return QLatin1Char('\'') + value + QLatin1Char('\'');
    QString written = value;
    written.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return QLatin1Char('"') + written + QLatin1Char('"');
}

QString TypedAttributeValue(const QString &written)
{
    QString typed = written;
    typed.replace(QLatin1String("&quot;"), QLatin1String("\""));
    return typed;
}

QString WriteStartTag(const QString &name, const QList<TagAttribute> &attributes, const QString &closing)
{
    QString out = QLatin1Char('<') + name.toLower();
    for (const TagAttribute &a : attributes) {
        out += QLatin1Char(' ') + a.name;
        if (!a.value.isEmpty())
            out += QLatin1Char('=') + QuotedAttributeValue(a.value, a.quote);
    }
    return out + closing;
}
