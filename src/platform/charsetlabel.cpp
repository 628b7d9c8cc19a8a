#include "platform/charsetlabel.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <optional>

namespace {

using CharsetLabel::LabelPlace;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

char lowered(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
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

// An attribute of a tag as a browser's pre-scan reads it: its name in small
// letters and where its value stands in the bytes (the value is never
// unescaped, so it is the bytes between valueAt and valueEnd).
struct Attribute
{
    QByteArray name;
    qsizetype valueAt = 0;
    qsizetype valueEnd = 0;
};

// What a browser looks at to find the encoding a page declares. Before it
// parses the page, the first 1024 bytes, tag by tag (declarations): comments,
// other tags and their attributes are stepped over, so that a declaration is
// only found where the parser would find a meta element later. Running out of
// bytes anywhere ends that scan: a tag cut by the 1024th byte declares
// nothing. When they name none, the browser reads on while the encoding is
// still its guess: a meta it meets in the page's head still decides it
// (inHead).
class PreScan
{
public:
    // reach: how many bytes of body the scan may look at.
    PreScan(QByteArrayView body, qsizetype reach) : m_head(body.first(qMin(body.size(), reach))) {}

    // Every declaration in order; with first set, only the one a browser
    // takes, at which it stops.
    QList<LabelPlace> declarations(bool first)
    {
        QList<LabelPlace> found;
        if (const std::optional<LabelPlace> xml = xmlDeclaration()) {
            found.append(*xml);
            if (first)
                return found;
        }
        for (m_at = 0; m_at < m_head.size(); ++m_at) {
            if (startsWith("<!--")) {
                // The dashes that open the comment may close it too ("<!-->").
                const qsizetype end = m_head.indexOf("-->", m_at + 2);
                if (end < 0)
                    break;
                m_at = end + 2;
            } else if (startsWith("<meta") && m_at + 5 < m_head.size()
                       && (isBlank(m_head[m_at + 5]) || m_head[m_at + 5] == '/')) {
                m_at += 6;
                const std::optional<LabelPlace> declared = meta();
                if (m_ranOut)
                    break;
                if (declared) {
                    found.append(*declared);
                    if (first)
                        break;
                }
            } else if (m_at + 1 < m_head.size() && m_head[m_at] == '<'
                       && (isLetter(m_head[m_at + 1])
                           || (m_head[m_at + 1] == '/' && m_at + 2 < m_head.size() && isLetter(m_head[m_at + 2])))) {
                // Another tag: its name, then its attributes, whose values
                // may hold anything, a "<meta" too.
                while (m_at < m_head.size() && !isBlank(m_head[m_at]) && m_head[m_at] != '>')
                    ++m_at;
                while (attribute()) {
                }
                if (m_ranOut)
                    break;
            } else if (startsWith("<!") || startsWith("</") || startsWith("<?")) {
                const qsizetype end = m_head.indexOf('>', m_at + 1);
                if (end < 0)
                    break;
                m_at = end;
            }
        }
        return found;
    }

    // The first declaration the browser meets reading on through the page's
    // head, tag by tag from the start: the text of a title, style sheet or
    // script is passed over whole (a noscript's is read as tags), and the
    // head ends at a tag
    // that has no place in it (any but html, head, meta, link, base, title,
    // style, script, noscript and object, or the end of html or head), once
    // past the first 1024 bytes. Empty, *ranOut set, when the bytes end
    // before the head does: more of the page could still name one.
    std::optional<LabelPlace> inHead(bool *ranOut)
    {
        static const char *const headTags[] = {"html",  "head",   "meta",   "link",     "base",
                                               "title", "style",  "script", "noscript", "object"};
        bool head = true;
        *ranOut = false;
        m_ranOut = false;
        for (m_at = 0;;) {
            if (!head && m_at >= CharsetLabel::DeclarationReach)
                return std::nullopt;
            const qsizetype open = m_head.indexOf('<', m_at);
            if (open < 0 || open + 2 >= m_head.size())
                break;
            m_at = open;
            if (startsWith("<!--")) {
                const qsizetype end = m_head.indexOf("-->", m_at + 2);
                if (end < 0)
                    break;
                m_at = end + 3;
                continue;
            }
            const bool endTag = m_head[m_at + 1] == '/';
            qsizetype i = m_at + (endTag ? 2 : 1);
            if (i >= m_head.size())
                break;
            if (!isLetter(m_head[i])) {
                if (!endTag && m_head[m_at + 1] != '!' && m_head[m_at + 1] != '?') {
                    ++m_at;  // a "<" of the text
                    continue;
                }
                const qsizetype end = m_head.indexOf('>', m_at + 1);
                if (end < 0)
                    break;
                m_at = end + 1;
                continue;
            }
            QByteArray name;
            for (; i < m_head.size() && !isBlank(m_head[i]) && m_head[i] != '/' && m_head[i] != '>'; ++i)
                name += lowered(m_head[i]);
            m_at = i;
            if (!endTag && name == "meta") {
                const std::optional<LabelPlace> declared = meta();
                if (m_ranOut)
                    break;
                if (declared)
                    return declared;
            } else {
                while (attribute()) {
                }
                if (m_ranOut)
                    break;
            }
            ++m_at;  // past the tag's ">"
            if (!isOneOf(name, headTags) || (endTag && (name == "html" || name == "head")))
                head = false;
            if (!endTag && (name == "title" || name == "style" || name == "script")) {
                m_at = rawTextEnd(name, name == "script");
                if (m_at < 0)
                    break;
            }
        }
        *ranOut = true;
        return std::nullopt;
    }

private:
    bool startsWith(const char *lower) const
    {
        const qsizetype n = qsizetype(qstrlen(lower));
        if (m_at + n > m_head.size())
            return false;
        for (qsizetype i = 0; i < n; ++i)
            if (lowered(m_head[m_at + i]) != lower[i])
                return false;
        return true;
    }

    // The byte at the scan's place; false (and the scan over) past the head.
    bool here(char *c)
    {
        if (m_at >= m_head.size()) {
            m_ranOut = true;
            return false;
        }
        *c = m_head[m_at];
        return true;
    }

    // The next attribute of a tag from the scan's place, the place left after
    // it; empty at the tag's end (the place then at its ">") or at the head's.
    std::optional<Attribute> attribute()
    {
        char c = 0;
        while (here(&c) && (isBlank(c) || c == '/'))
            ++m_at;
        if (m_ranOut || c == '>')
            return std::nullopt;
        Attribute a;
        // The name, up to "=", a blank, "/" or ">" ("=" when first is part of it).
        for (;; ++m_at) {
            if (!here(&c))
                return std::nullopt;
            if (c == '=' && !a.name.isEmpty())
                break;
            if (isBlank(c))
                break;
            if (c == '/' || c == '>')
                return a;
            a.name += lowered(c);
        }
        if (c != '=') {
            while (here(&c) && isBlank(c))
                ++m_at;
            if (m_ranOut)
                return std::nullopt;
            if (c != '=')
                return a;  // a name alone, its value empty
        }
        ++m_at;
        while (here(&c) && isBlank(c))
            ++m_at;
        if (m_ranOut)
            return std::nullopt;
        if (c == '"' || c == '\'') {
            const qsizetype end = m_head.indexOf(c, m_at + 1);
            if (end < 0) {
                m_ranOut = true;
                return std::nullopt;
            }
            a.valueAt = m_at + 1;
            a.valueEnd = end;
            m_at = end + 1;
            return a;
        }
        if (c == '>')
            return a;
        a.valueAt = m_at;
        while (here(&c) && !isBlank(c) && c != '>')
            ++m_at;
        if (m_ranOut)
            return std::nullopt;
        a.valueEnd = m_at;
        return a;
    }

    // The value's bytes in small letters.
    QByteArray valueOf(const Attribute &a) const
    {
        return m_head.sliced(a.valueAt, a.valueEnd - a.valueAt).toByteArray().toLower();
    }

    // A label in [at, end) of the head, blanks around it taken off, when it
    // names an encoding; empty when it names none.
    std::optional<LabelPlace> encodingAt(qsizetype at, qsizetype end) const
    {
        while (at < end && isBlank(m_head[at]))
            ++at;
        while (end > at && isBlank(m_head[end - 1]))
            --end;
        const QByteArray label = m_head.sliced(at, end - at).toByteArray().toLower();
        if (!CharsetLabel::IsEncodingLabel(label))
            return std::nullopt;
        return LabelPlace{at, end - at};
    }

    // The charset named in a meta's content ("text/html; charset=..."): the
    // first "charset" followed by "=", its value quoted or up to a blank or
    // ";". Empty when there is none, or it names no encoding.
    std::optional<LabelPlace> contentCharset(const Attribute &a) const
    {
        const QByteArray s = valueOf(a);
        const qsizetype n = s.size();
        for (qsizetype from = 0;;) {
            const qsizetype word = s.indexOf("charset", from);
            if (word < 0)
                return std::nullopt;
            qsizetype i = word + 7;
            while (i < n && isBlank(s[i]))
                ++i;
            if (i >= n || s[i] != '=') {
                from = i;
                continue;
            }
            ++i;
            while (i < n && isBlank(s[i]))
                ++i;
            if (i >= n)
                return std::nullopt;
            if (s[i] == '"' || s[i] == '\'') {
                const qsizetype close = s.indexOf(s[i], i + 1);
                if (close < 0)
                    return std::nullopt;
                return encodingAt(a.valueAt + i + 1, a.valueAt + close);
            }
            qsizetype end = i;
            while (end < n && !isBlank(s[end]) && s[end] != ';')
                ++end;
            return encodingAt(a.valueAt + i, a.valueAt + end);
        }
    }

    // A meta tag's attributes from the scan's place: the encoding it
    // declares, if any. A charset attribute declares it; a content's
    // "charset=" only when the tag's http-equiv is Content-Type. Each
    // attribute counts the first time it stands in the tag.
    std::optional<LabelPlace> meta()
    {
        QList<QByteArray> seen;
        bool gotPragma = false;
        std::optional<bool> needPragma;
        bool named = false;  // charset holds an encoding's label, or no encoding (failure)
        std::optional<LabelPlace> charset;
        while (const std::optional<Attribute> a = attribute()) {
            if (seen.contains(a->name))
                continue;
            seen.append(a->name);
            if (a->name == "http-equiv") {
                if (valueOf(*a) == "content-type")
                    gotPragma = true;
            } else if (a->name == "content") {
                if (!named) {
                    if (const std::optional<LabelPlace> c = contentCharset(*a)) {
                        charset = c;
                        named = true;
                        needPragma = true;
                    }
                }
            } else if (a->name == "charset") {
                charset = encodingAt(a->valueAt, a->valueEnd);
                named = true;
                needPragma = false;
            }
        }
        if (m_ranOut || !needPragma || (*needPragma && !gotPragma))
            return std::nullopt;
        return charset;
    }

    // The encoding an XML declaration at the very start names:
    // <?xml ... encoding="label" ...>, the label quoted.
    std::optional<LabelPlace> xmlDeclaration() const
    {
        if (!m_head.startsWith("<?xml"))
            return std::nullopt;
        const qsizetype end = m_head.indexOf('>');
        if (end < 0)
            return std::nullopt;
        qsizetype i = m_head.indexOf("encoding", 5);
        if (i < 0 || i >= end)
            return std::nullopt;
        i += 8;
        while (i < end && isBlank(m_head[i]))
            ++i;
        if (i >= end || m_head[i] != '=')
            return std::nullopt;
        ++i;
        while (i < end && isBlank(m_head[i]))
            ++i;
        if (i >= end || (m_head[i] != '"' && m_head[i] != '\''))
            return std::nullopt;
        const qsizetype close = m_head.indexOf(m_head[i], i + 1);
        if (close < 0 || close > end)
            return std::nullopt;
        for (qsizetype k = i + 1; k < close; ++k)
            if (uchar(m_head[k]) <= 0x20)
                return std::nullopt;
        return encodingAt(i + 1, close);
    }

    // The end of the text of an element whose content holds no tags (a
    // title, a style sheet, a script) that starts at the scan's place: the
    // place after its end tag, or -1 when the bytes end first.
    qsizetype rawTextEnd(const QByteArray &name, bool script) const
    {
        enum class Script { Plain, Escaped, DoubleEscaped } state = Script::Plain;
        for (qsizetype i = m_at; i < m_head.size(); ++i) {
            if (m_head[i] != '<' && m_head[i] != '-')
                continue;
            if (script && state != Script::Plain && tagAt(i, "-->", false)) {
                state = Script::Plain;
                i += 2;
            } else if (script && state == Script::Plain && tagAt(i, "<!--", false)) {
                state = Script::Escaped;
                i += 3;
            } else if (script && state == Script::Escaped && tagAt(i, "<script", true)) {
                state = Script::DoubleEscaped;
            } else if (m_head[i] == '<' && i + 1 < m_head.size() && m_head[i + 1] == '/'
                       && tagAt(i + 2, name.constData(), true)) {
                if (state == Script::DoubleEscaped) {
                    state = Script::Escaped;
                    continue;
                }
                const qsizetype end = m_head.indexOf('>', i);
                return end < 0 ? -1 : end + 1;
            }
        }
        return -1;
    }

    // Whether lower (small letters) stands at i in any case; with ended, only
    // when a blank, "/" or ">" follows it, as a tag's name ends.
    bool tagAt(qsizetype i, const char *lower, bool ended) const
    {
        const qsizetype n = qsizetype(qstrlen(lower));
        if (i + n > m_head.size())
            return false;
        for (qsizetype k = 0; k < n; ++k)
            if (lowered(m_head[i + k]) != lower[k])
                return false;
        if (!ended)
            return true;
        if (i + n >= m_head.size())
            return false;
        const char c = m_head[i + n];
        return isBlank(c) || c == '/' || c == '>';
    }

    QByteArrayView m_head;
    qsizetype m_at = 0;
    bool m_ranOut = false;
};

} // namespace

namespace CharsetLabel {

QByteArray DeclaredCharset(QByteArrayView body)
{
    const QList<LabelPlace> places = DeclarationPlaces(body, true);
    if (places.isEmpty())
        return QByteArray();
    return body.sliced(places.first().at, places.first().length).toByteArray();
}

QList<LabelPlace> DeclarationPlaces(QByteArrayView body, bool first)
{
    QList<LabelPlace> places = PreScan(body, DeclarationReach).declarations(first);
    if (places.isEmpty())
        places = InHeadDeclaration(body).place;
    return places;
}

HeadDeclaration InHeadDeclaration(QByteArrayView body)
{
    HeadDeclaration found;
    if (const std::optional<LabelPlace> place = PreScan(body, body.size()).inHead(&found.ranOut))
        found.place.append(*place);
    return found;
}

bool IsLabelCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
        || c == '.' || c == ':' || c == '+';
}

bool IsUtf8Label(const QByteArray &label)
{
    return isOneOf(label, kUtf8Labels);
}

bool IsWindows1252Label(const QByteArray &label)
{
    return isOneOf(label, kWindows1252Labels);
}

bool IsKnownCharset(QByteArrayView charset)
{
    if (charset.isEmpty())
        return false;
    const QByteArray name = charset.toByteArray();
    return QStringDecoder(name.constData()).isValid() && QStringEncoder(name.constData()).isValid();
}

bool IsEncodingLabel(const QByteArray &label)
{
    if (label.isEmpty() || !std::all_of(label.begin(), label.end(), IsLabelCharacter))
        return false;
    return IsUtf8Label(label) || IsWindows1252Label(label) || IsKnownCharset(label);
}

} // namespace CharsetLabel
