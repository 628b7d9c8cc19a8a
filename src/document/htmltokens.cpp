#include "document/htmltokens.h"

#include <QHash>

namespace HtmlTokens {

namespace {

bool isAsciiAlnum(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

// End of the tag that starts at i ("<" followed by a letter, "/" or "!"):
// the position after its ">", or the end of the text. Quotes count only
// where a value starts, so an apostrophe in a stray word does not swallow the page.
qsizetype tagEnd(QStringView t, qsizetype i)
{
    const qsizetype n = t.size();
    QChar quote;
    bool afterEquals = false;
    for (qsizetype j = i + 1; j < n; ++j) {
        const QChar c = t.at(j);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'>')
            return j + 1;
        if ((c == u'"' || c == u'\'') && afterEquals) {
            quote = c;
            afterEquals = false;
            continue;
        }
        if (c == u'=')
            afterEquals = true;
        else if (!IsBlank(c))
            afterEquals = false;
    }
    return n;
}

// Named entities seen in real pages; the rest stay as written.
const QHash<QString, char16_t> &namedEntities()
{
    static const QHash<QString, char16_t> table = {
        {"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''},
        {"nbsp", 0x00A0}, {"copy", 0x00A9}, {"reg", 0x00AE}, {"trade", 0x2122},
        {"para", 0x00B6}, {"sect", 0x00A7}, {"middot", 0x00B7}, {"laquo", 0x00AB},
        {"raquo", 0x00BB}, {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C},
        {"rdquo", 0x201D}, {"sbquo", 0x201A}, {"bdquo", 0x201E}, {"mdash", 0x2014},
        {"ndash", 0x2013}, {"hellip", 0x2026}, {"bull", 0x2022}, {"deg", 0x00B0},
        {"plusmn", 0x00B1}, {"times", 0x00D7}, {"divide", 0x00F7}, {"euro", 0x20AC},
        {"pound", 0x00A3}, {"yen", 0x00A5}, {"cent", 0x00A2}, {"shy", 0x00AD},
        {"iexcl", 0x00A1}, {"iquest", 0x00BF}, {"micro", 0x00B5}, {"frac12", 0x00BD},
        {"frac14", 0x00BC}, {"frac34", 0x00BE}, {"sup2", 0x00B2}, {"sup3", 0x00B3},
        {"larr", 0x2190}, {"rarr", 0x2192}, {"uarr", 0x2191}, {"darr", 0x2193},
        {"hearts", 0x2665}, {"dagger", 0x2020}, {"Dagger", 0x2021}, {"permil", 0x2030},
        {"Agrave", 0x00C0}, {"Aacute", 0x00C1}, {"Acirc", 0x00C2}, {"Atilde", 0x00C3},
        {"Auml", 0x00C4}, {"Aring", 0x00C5}, {"AElig", 0x00C6}, {"Ccedil", 0x00C7},
        {"Egrave", 0x00C8}, {"Eacute", 0x00C9}, {"Ecirc", 0x00CA}, {"Euml", 0x00CB},
        {"Igrave", 0x00CC}, {"Iacute", 0x00CD}, {"Icirc", 0x00CE}, {"Iuml", 0x00CF},
        {"Ntilde", 0x00D1}, {"Ograve", 0x00D2}, {"Oacute", 0x00D3}, {"Ocirc", 0x00D4},
        {"Otilde", 0x00D5}, {"Ouml", 0x00D6}, {"Oslash", 0x00D8}, {"Ugrave", 0x00D9},
        {"Uacute", 0x00DA}, {"Ucirc", 0x00DB}, {"Uuml", 0x00DC}, {"Yacute", 0x00DD},
        {"szlig", 0x00DF}, {"agrave", 0x00E0}, {"aacute", 0x00E1}, {"acirc", 0x00E2},
        {"atilde", 0x00E3}, {"auml", 0x00E4}, {"aring", 0x00E5}, {"aelig", 0x00E6},
        {"ccedil", 0x00E7}, {"egrave", 0x00E8}, {"eacute", 0x00E9}, {"ecirc", 0x00EA},
        {"euml", 0x00EB}, {"igrave", 0x00EC}, {"iacute", 0x00ED}, {"icirc", 0x00EE},
        {"iuml", 0x00EF}, {"ntilde", 0x00F1}, {"ograve", 0x00F2}, {"oacute", 0x00F3},
        {"ocirc", 0x00F4}, {"otilde", 0x00F5}, {"ouml", 0x00F6}, {"oslash", 0x00F8},
        {"ugrave", 0x00F9}, {"uacute", 0x00FA}, {"ucirc", 0x00FB}, {"uuml", 0x00FC},
        {"yacute", 0x00FD}, {"yuml", 0x00FF},
    };
    return table;
}

// Decodes the entities of an attribute value; unknown ones stay as written.
QString decodeText(QStringView v)
{
    QString out;
    out.reserve(v.size());
    for (qsizetype i = 0; i < v.size();) {
        if (v.at(i) == u'&') {
            const qsizetype semi = v.indexOf(u';', i + 1);
            if (semi > i + 1 && semi - i <= 12) {
                const QString ch = DecodeEntity(v.mid(i, semi - i + 1));
                if (!ch.isEmpty()) {
                    out += ch;
                    i = semi + 1;
                    continue;
                }
            }
        }
        out += v.at(i);
        ++i;
    }
    return out;
}

QString tagKey(QStringView t)
{
    // Declarations: only the letter case and the spacing may differ.
    if (t.startsWith(u"<!") && !t.startsWith(u"<!--"))
        return t.toString().toLower().simplified();
    QString key;
    key.reserve(t.size());
    const qsizetype n = t.size();
    qsizetype i = 1;
    key += u'<';
    if (i < n && t.at(i) == u'/') {
        key += u'/';
        ++i;
    }
    qsizetype nameStart = i;
    while (i < n && !IsBlank(t.at(i)) && t.at(i) != u'>' && t.at(i) != u'/')
        ++i;
    key += t.mid(nameStart, i - nameStart).toString().toLower();
    for (;;) {
        while (i < n && (IsBlank(t.at(i)) || t.at(i) == u'/'))
            ++i;
        if (i >= n || t.at(i) == u'>')
            break;
        const qsizetype an = i;
        while (i < n && !IsBlank(t.at(i)) && t.at(i) != u'>' && t.at(i) != u'=' && (t.at(i) != u'/' || i == an))
            ++i;
        key += u' ';
        key += t.mid(an, i - an).toString().toLower();
        qsizetype j = i;
        while (j < n && IsBlank(t.at(j)))
            ++j;
        QString value;
        if (j < n && t.at(j) == u'=') {
            ++j;
            while (j < n && IsBlank(t.at(j)))
                ++j;
            if (j < n && (t.at(j) == u'"' || t.at(j) == u'\'')) {
                const QChar q = t.at(j);
                const qsizetype close = t.indexOf(q, j + 1);
                const qsizetype stop = close < 0 ? n : close;
                value = decodeText(t.mid(j + 1, stop - j - 1));
                i = close < 0 ? n : close + 1;
            } else {
                const qsizetype vs = j;
                while (j < n && !IsBlank(t.at(j)) && t.at(j) != u'>')
                    ++j;
                value = decodeText(t.mid(vs, j - vs));
                i = j;
            }
        }
        key += QStringLiteral("=\"") + value + u'"';
    }
    key += u'>';
    return key;
}

} // namespace

std::vector<HtmlToken> Tokenize(QStringView t)
{
    std::vector<HtmlToken> out;
    const qsizetype n = t.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = t.at(i);
        qsizetype end = i + 1;
        if (c == u'<' && i + 1 < n) {
            const QChar next = t.at(i + 1);
            if (t.mid(i, 4) == u"<!--") {
                const qsizetype close = t.indexOf(u"-->", i + 4);
                end = close < 0 ? n : close + 3;
            } else if (IsAsciiLetter(next) || next == u'!' || next == u'?'
                       || (next == u'/' && i + 2 < n && IsAsciiLetter(t.at(i + 2)))) {
                end = tagEnd(t, i);
            }
        } else if (c == u'&') {
            qsizetype j = i + 1;
            if (j < n && t.at(j) == u'#')
                ++j;
            while (j < n && isAsciiAlnum(t.at(j)) && j - i < 12)
                ++j;
            if (j < n && t.at(j) == u';' && j > i + 1)
                end = j + 1;
        } else if (isAsciiAlnum(c)) {
            while (end < n && isAsciiAlnum(t.at(end)))
                ++end;
        } else if (c == u'\r' && end < n && t.at(end) == u'\n') {
            ++end; // a line break is a token of its own, so lines line up
        } else if (c == u'\n') {
        } else if (IsBlank(c)) {
            while (end < n && IsBlank(t.at(end)) && t.at(end) != u'\n' && t.at(end) != u'\r')
                ++end;
        } else if (c.isHighSurrogate() && end < n && t.at(end).isLowSurrogate()) {
            ++end;
        }
        out.push_back({i, end});
        i = end;
    }
    return out;
}

QString DecodeEntity(QStringView e)
{
    if (e.size() < 3 || e.front() != u'&' || e.back() != u';')
        return QString();
    const QStringView body = e.mid(1, e.size() - 2);
    if (body.startsWith(u'#')) {
        bool ok = false;
        uint code = 0;
        if (body.size() > 1 && (body.at(1) == u'x' || body.at(1) == u'X'))
            code = body.mid(2).toUInt(&ok, 16);
        else
            code = body.mid(1).toUInt(&ok, 10);
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return QString();
        const char32_t c = code;
        return QString::fromUcs4(&c, 1);
    }
    const auto it = namedEntities().constFind(body.toString());
    return it == namedEntities().constEnd() ? QString() : QString(QChar(*it));
}

QString Key(QStringView t)
{
    if (t.isEmpty())
        return QString();
    const QChar c = t.front();
    if (c == u'<' && t.size() > 1) {
        if (t.startsWith(u"<!--") || t.at(1) == u'?')
            return t.toString();
        return tagKey(t);
    }
    if (c == u'&' && t.size() > 2 && t.back() == u';') {
        const QString ch = DecodeEntity(t);
        return ch.isEmpty() ? t.toString() : ch;
    }
    if (IsBlank(c)) {
        QString s = t.toString();
        s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        return s;
    }
    return t.toString();
}

QString TagName(QStringView t, bool *endTag, bool *selfClosing)
{
    if (endTag)
        *endTag = false;
    if (selfClosing)
        *selfClosing = false;
    if (t.size() < 3 || t.front() != u'<' || t.back() != u'>')
        return QString();
    qsizetype i = 1;
    if (t.at(i) == u'/') {
        if (endTag)
            *endTag = true;
        ++i;
    }
    if (i >= t.size() || !IsAsciiLetter(t.at(i)))
        return QString();
    const qsizetype s = i;
    while (i < t.size() && !IsBlank(t.at(i)) && t.at(i) != u'>' && t.at(i) != u'/')
        ++i;
    if (selfClosing)
        *selfClosing = t.size() >= 2 && t.at(t.size() - 2) == u'/';
    return t.mid(s, i - s).toString().toLower();
}

bool IsVoidElement(const QString &name)
{
    static const QStringList kVoid = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link",
                                      "meta", "param", "source", "track", "wbr", "keygen", "basefont",
                                      "frame", "isindex"};
    return kVoid.contains(name);
}

qsizetype RawTextEnd(const QString &text, qsizetype from, const QString &name)
{
    const QString close = QStringLiteral("</") + name;
    for (qsizetype at = text.indexOf(close, from, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(close, at + 1, Qt::CaseInsensitive)) {
        const qsizetype after = at + close.size();
        if (after >= text.size() || IsBlank(text[after]) || text[after] == u'>' || text[after] == u'/')
            return at;
    }
    return text.size();
}

} // namespace HtmlTokens
