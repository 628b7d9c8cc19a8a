#include "web/htmlrtfconverter.h"

#include "document/htmltokens.h"
#include "platform/textfile.h"
#include "platform/windows1252.h"
#include "web/htmlentities.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Cells are this wide in twips whatever the page asks for.
constexpr int kCellWidth = 2952;
constexpr int kMaxHalfPoints = 32767;

// Backslash and braces are RTF's own; everything else is written as it is.
QString EscapeRtf(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'{' || c == u'}')
            out += u'\\';
        out += c;
    }
    return out;
}

// The leading number of a text, as the old BASIC Val read it: blanks
// skipped, a sign, digits and one decimal point; 0 when there is none.
double LeadingNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    bool point = false;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9') {
            ++i;
        } else if (c == u'.' && !point) {
            point = true;
            ++i;
        } else {
            break;
        }
    }
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// Rounds halves to the even neighbour, as whole-number conversions of the
// page's numbers always have.
double RoundEven(double value)
{
    return std::nearbyint(value);
}

// The name of a tag in upper case: "<TR ALIGN=LEFT>" gives "TR", "</TD>" gives "/TD".
QString TagName(const QString &tag)
{
    qsizetype end = 1;
    while (end < tag.size() && tag.at(end) != u'>' && !tag.at(end).isSpace())
        ++end;
    return tag.mid(1, end - 1);
}

// Where the next tag of that name (without "<", any case) starts, -1 when there is none.
qsizetype FindTag(const QString &text, const QString &name, qsizetype from)
{
    const QString open = u'<' + name;
    for (qsizetype at = text.indexOf(open, from, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(open, at + open.size(), Qt::CaseInsensitive)) {
        const qsizetype after = at + open.size();
        if (after >= text.size() || text.at(after) == u'>' || text.at(after).isSpace())
            return at;
    }
    return -1;
}

qsizetype CountTags(const QString &text, const QString &name)
{
    qsizetype count = 0;
    for (qsizetype at = FindTag(text, name, 0); at >= 0; at = FindTag(text, name, at + 1))
        ++count;
    return count;
}

// The value after a key in a tag, up to the first blank after it or else to
// the first ">"; the whole rest of the tag when there is neither.
QString ValueToBlankOrEnd(const QString &tag, qsizetype start)
{
    qsizetype end = tag.indexOf(u' ', start);
    if (end < 0)
        end = tag.indexOf(u'>', start);
    if (end < 0)
        end = tag.size();
    return tag.mid(start, end - start);
}

int HexPair(const QString &colour, qsizetype at)
{
    bool ok = false;
    const int value = colour.mid(at, 2).toInt(&ok, 16);
    return ok && value >= 0 ? value : 0;
}

// Appends a colour the list does not have yet; gives its RTF number.
int ColourNumber(QStringList &colours, const QString &value)
{
    if (!value.isEmpty() && !colours.contains(value))
        colours.append(value);
    return FindInArray(colours, value) + 1;
}

using HtmlTokens::IsAsciiLetter;
using HtmlTokens::IsBlank;

// Where the tag starting at i ends (after its ">"), read as a browser reads
// it: a quoted attribute value may hold ">". -1 when it never ends.
qsizetype TagEnd(const QString &html, qsizetype i)
{
    const qsizetype n = html.size();
    for (qsizetype j = i + 1; j < n; ++j) {
        const QChar c = html[j];
        if (c == u'>')
            return j + 1;
        if (c != u'=')
            continue;
        qsizetype k = j + 1;
        while (k < n && IsBlank(html[k]))
            ++k;
        if (k < n && (html[k] == u'"' || html[k] == u'\'')) {
            const qsizetype close = html.indexOf(html[k], k + 1);
            if (close < 0)
                return -1;
            j = close;
        } else {
            j = k - 1;
        }
    }
    return -1;
}

// An attribute's value in a tag as written (any letter case), its
// character references read; empty when the tag has none.
QString AttributeValue(const QString &tag, const QString &name)
{
    const QRegularExpression re(QStringLiteral("[\\s\"'/]") + name
                                    + QStringLiteral("\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(tag);
    if (!m.hasMatch())
        return QString();
    for (int k = 2; k <= 4; ++k) {
        if (m.capturedStart(k) >= 0)
            return HtmlEntities::DecodeAll(m.captured(k));
    }
    return QString();
}

// A page's text as RTF text: RTF's own characters escaped, a no-break space
// and a soft hyphen as RTF's own symbols; in preformatted text line breaks
// and tabs are kept, anywhere else they were made blanks before.
QString EscapeText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += u'\\';
            out += c;
        } else if (u == 0x00A0) {
            out += QLatin1String("\\~");
        } else if (u == 0x00AD) {
            out += QLatin1String("\\-");
        } else if (u == u'\n') {
            out += QLatin1String("\\line ");
        } else if (u == u'\t') {
            out += QLatin1String("\\tab ");
        } else if (u >= 0x20) {
            out += c;
        }
    }
    return out;
}

// Elements that stand on lines of their own.
bool IsBlock(const QString &name)
{
    static const QSet<QString> kBlock = {
        "address", "article", "aside", "blockquote", "center", "dd", "details", "dialog", "dir", "div",
        "dl", "dt", "fieldset", "figcaption", "figure", "footer", "form", "h1", "h2", "h3",
        "h4", "h5", "h6", "header", "hgroup", "hr", "li", "main", "menu", "nav",
        "ol", "p", "pre", "section", "summary", "ul", "caption", "option", "noscript", "listing",
        "xmp", "textarea", "legend"};
    return kBlock.contains(name);
}

class Writer
{
public:
    QString convert(const QString &html);

private:
    void text(const QString &raw);
    void writeText(const QString &text, bool blankStart);
    void paragraph();
    void plain();
    void tag(const QString &html, qsizetype start, qsizetype end);
    void fontAttributes(const QString &tag);
    void highlight(const QString &tag);
    void startRow(const QString &html, qsizetype from);
    void endRow();

    QStringList m_fonts{QStringLiteral("Times New Roman"), QStringLiteral("MS Sans Serif")};
    QStringList m_colours{QStringLiteral("000000"), QStringLiteral("ff0000"), QStringLiteral("00ff00"),
                          QStringLiteral("0000ff")};
    int m_size = 24;
    QString m_firstFace;
    bool m_faceFlag = false;
    bool m_fontEnd = false;
    int m_fontColour = 0; // the colour number text is written in outside links
    QString m_body;

    int m_bold = 0;
    int m_italic = 0;
    int m_underline = 0;
    QList<bool> m_anchors; // for each open a element: whether it is a link
    int m_links = 0;
    bool m_inHead = false;
    int m_pre = 0;
    bool m_lineHasText = false;
    bool m_lastBlank = true; // the text written last ends in a blank, or a line starts
    struct List
    {
        bool ordered;
        int next;
    };
    QList<List> m_lists;
    int m_tables = 0;
    int m_border = 0;
    bool m_rowOpen = false;
    bool m_cellOpen = false;
};

QString Writer::convert(const QString &html)
{
    const qsizetype n = html.size();
    qsizetype i = 0;
    qsizetype textFrom = 0;
    while (i < n) {
        if (html[i] != u'<') {
            ++i;
            continue;
        }
        const QStringView rest = QStringView(html).mid(i);
        qsizetype end = -1;
        bool isTag = false;
        if (rest.startsWith(u"<!--")) {
            const qsizetype close = html.indexOf(QLatin1String("-->"), i + 4);
            end = close < 0 ? n : close + 3;
        } else if (rest.startsWith(u"<%")) {
            const qsizetype close = html.indexOf(QLatin1String("%>"), i + 2);
            end = close < 0 ? n : close + 2;
        } else if (rest.startsWith(u"<!") || rest.startsWith(u"<?")
                   || (rest.startsWith(u"</") && rest.size() > 2 && !IsAsciiLetter(rest[2]))) {
            const qsizetype close = html.indexOf(u'>', i + 1);
            end = close < 0 ? n : close + 1;
        } else if (rest.size() > 1 && (IsAsciiLetter(rest[1]) || (rest[1] == u'/' && rest.size() > 2 && IsAsciiLetter(rest[2])))) {
            end = TagEnd(html, i);
            // A tag that never ends ends the page, as it does in a browser.
            if (end < 0) {
                text(html.mid(textFrom, i - textFrom));
                textFrom = n;
                break;
            }
            isTag = true;
        } else {
            ++i;
            continue;
        }
        text(html.mid(textFrom, i - textFrom));
        textFrom = end;
        if (isTag) {
            tag(html, i, end);
            // Elements whose content is not markup: skipped, or text as written.
            const QString name = QStringView(html).mid(i + 1, end - i - 1).toString().section(
                QRegularExpression(QStringLiteral("[\\s/>]")), 0, 0).toLower();
            static const QSet<QString> kHidden = {"script", "style", "title", "template", "iframe", "noembed",
                                                  "noframes"};
            static const QSet<QString> kLiteral = {"textarea", "xmp"};
            if (html[i + 1] != u'/' && (kHidden.contains(name) || kLiteral.contains(name))) {
                const qsizetype close = HtmlTokens::RawTextEnd(html, end, name);
                if (kLiteral.contains(name) && !m_inHead) {
                    ++m_pre;
                    QString literal = html.mid(end, close - end);
                    if (name == u"textarea")
                        literal = HtmlEntities::DecodeAll(literal);
                    literal.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
                    writeText(literal, false);
                    --m_pre;
                }
                end = close;
                textFrom = close;
            }
        }
        i = end;
    }
    text(html.mid(textFrom));
    if (m_tables > 0) {
        endRow();
        m_body += QLatin1String("\\pard");
    }

    QString fontTable = QStringLiteral("\\deff0{\\fonttbl");
    for (qsizetype k = 0; k < m_fonts.size(); ++k)
        fontTable += QLatin1String("{\\f") + QString::number(k) + QLatin1String("\\fnil\\fcharset0 ") + m_fonts.at(k)
                     + QLatin1String(";}");
    fontTable += u'}';

    QString colourTable = QStringLiteral("{\\colortbl ;");
    for (const QString &colour : std::as_const(m_colours))
        colourTable += QLatin1String("\\red") + QString::number(RedFromHex(colour)) + QLatin1String("\\green")
                       + QString::number(GreenFromHex(colour)) + QLatin1String("\\blue")
                       + QString::number(BlueFromHex(colour)) + u';';
    colourTable += u'}';

    return QLatin1String("{\\rtf1\\ansi") + fontTable + QLatin1String("\r\n") + colourTable
           + QLatin1String("\r\n\\pard\\plain\\tx0") + m_body + u'}';
}

// Text between tags: references read, and, outside preformatted text, every
// run of white space one blank, none at a line's start.
void Writer::text(const QString &raw)
{
    if (raw.isEmpty())
        return;
    QString decoded = HtmlEntities::DecodeAll(raw);
    if (m_inHead) {
        // Text ends the head and starts the body.
        if (std::all_of(decoded.cbegin(), decoded.cend(), IsBlank))
            return;
        m_inHead = false;
    }
    if (m_pre > 0) {
        decoded.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
        writeText(decoded, false);
        return;
    }
    QString collapsed;
    collapsed.reserve(decoded.size());
    for (const QChar c : std::as_const(decoded)) {
        if (!IsBlank(c))
            collapsed += c;
        else if (collapsed.isEmpty() || collapsed.back() != u' ')
            collapsed += u' ';
    }
    writeText(collapsed, true);
}

void Writer::writeText(const QString &text, bool blankStart)
{
    QString t = text;
    if (blankStart && m_lastBlank && t.startsWith(u' '))
        t.remove(0, 1);
    if (t.isEmpty())
        return;
    if (!m_faceFlag && m_fontEnd)
        m_body += QLatin1String("\\f") + QString::number(FindInArray(m_fonts, m_firstFace));
    m_body += QLatin1String("\\fs") + QString::number(m_size) + u' ' + EscapeText(t);
    m_lineHasText = true;
    m_lastBlank = t.endsWith(u' ') || t.endsWith(u'\n');
}

void Writer::paragraph()
{
    if (!m_lineHasText)
        return;
    m_body += QLatin1String("\r\n\\par ");
    m_lineHasText = false;
    m_lastBlank = true;
}

// "\plain" ends every character format; those still open start again.
void Writer::plain()
{
    m_body += QLatin1String("\\plain");
    if (m_bold > 0)
        m_body += QLatin1String("\\b1");
    if (m_italic > 0)
        m_body += QLatin1String("\\i1");
    if (m_underline + m_links > 0)
        m_body += QLatin1String("\\ul1");
}

void Writer::startRow(const QString &html, qsizetype from)
{
    if (m_rowOpen)
        endRow();
    // This row's cells: up to the next row or the table's end.
    static const QRegularExpression rowEnd(QStringLiteral("<(/?tr|/?table|tbody|thead|tfoot)[\\s/>]"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = rowEnd.match(html, from);
    const qsizetype to = m.hasMatch() ? m.capturedStart() : html.size();
    const qsizetype cells = qMax<qsizetype>(1, CountCells(html.mid(from, to - from)));
    m_body += RowToRtf(m_border, int(qMin<qsizetype>(cells, 32))) + QLatin1String("\\intbl");
    m_rowOpen = true;
    m_cellOpen = false;
    m_lineHasText = false;
    m_lastBlank = true;
}

void Writer::endRow()
{
    if (m_cellOpen)
        m_body += QLatin1String("\\cell ");
    if (m_rowOpen)
        m_body += QLatin1String("\\row");
    m_cellOpen = false;
    m_rowOpen = false;
    m_lineHasText = false;
    m_lastBlank = true;
}

void Writer::tag(const QString &html, qsizetype start, qsizetype end)
{
    const QString original = html.mid(start, end - start);
    const QString tag = original.toUpper();
    QString name = TagName(tag).toLower();
    // "<br/>": the slash ends the tag, it is no part of the name.
    while (name.size() > 1 && name.endsWith(u'/'))
        name.chop(1);
    const bool closing = name.startsWith(u'/');
    const QString element = closing ? name.mid(1) : name;

    if (element == u"head") {
        m_inHead = !closing;
        return;
    }
    // What cannot stand in the head ends it, as it does in a browser.
    static const QSet<QString> kHeadContent = {"meta", "link", "title", "style", "script", "base",
                                               "template", "noscript", "basefont", "bgsound"};
    if (m_inHead && !kHeadContent.contains(element))
        m_inHead = false;
    if (m_inHead)
        return;

    if (IsBlock(element))
        paragraph();

    if (element == u"b" || element == u"strong") {
        if (!closing && m_bold++ == 0)
            m_body += QLatin1String("\\b1");
        else if (closing && m_bold > 0 && --m_bold == 0)
            m_body += QLatin1String("\\b0");
    } else if (element == u"i" || element == u"em" || element == u"cite" || element == u"var"
               || element == u"dfn") {
        if (!closing && m_italic++ == 0)
            m_body += QLatin1String("\\i1");
        else if (closing && m_italic > 0 && --m_italic == 0)
            m_body += QLatin1String("\\i0");
    } else if (element == u"u" || element == u"ins") {
        if (!closing && m_underline++ == 0 && m_links == 0)
            m_body += QLatin1String("\\ul1");
        else if (closing && m_underline > 0 && --m_underline == 0 && m_links == 0)
            m_body += QLatin1String("\\ul0");
    } else if (element == u"a") {
        // A link shows its text underlined in blue; its address is not text.
        if (!closing) {
            const bool link = tag.contains(QLatin1String("HREF="));
            m_anchors.push_back(link);
            if (link && m_links++ == 0) {
                if (m_underline == 0)
                    m_body += QLatin1String("\\ul1");
                m_body += QLatin1String("\\cf") + QString::number(FindInArray(m_colours, QStringLiteral("0000ff")) + 1);
            }
        } else if (!m_anchors.isEmpty() && m_anchors.takeLast() && --m_links == 0) {
            if (m_underline == 0)
                m_body += QLatin1String("\\ul0");
            m_body += QLatin1String("\\cf") + QString::number(m_fontColour);
        }
    } else if (element == u"br" && !closing) {
        m_body += QLatin1String("\r\n\\par ");
        m_lineHasText = false;
        m_lastBlank = true;
    } else if (element == u"pre" || element == u"listing") {
        m_pre = closing ? qMax(0, m_pre - 1) : m_pre + 1;
    } else if ((element == u"ul" || element == u"ol" || element == u"dir" || element == u"menu")) {
        if (!closing) {
            bool ok = false;
            const int first = AttributeValue(original, QStringLiteral("start")).toInt(&ok);
            m_lists.push_back({element == u"ol", ok ? first : 1});
        } else if (!m_lists.isEmpty()) {
            m_lists.removeLast();
        }
    } else if (element == u"li" && !closing) {
        QString marker = QStringLiteral("\\bullet\\tab ");
        if (!m_lists.isEmpty() && m_lists.last().ordered)
            marker = QString::number(m_lists.last().next++) + QLatin1String(".\\tab ");
        m_body += QLatin1String("\\fs") + QString::number(m_size) + u' ' + marker;
        m_lineHasText = true;
        m_lastBlank = true;
    } else if (element == u"img" && !closing) {
        // The picture is not in the copy: its text stands in its place.
        const QString alt = AttributeValue(original, QStringLiteral("alt")).simplified();
        if (!alt.isEmpty())
            writeText(u'[' + alt + u']', true);
    } else if (element == u"table") {
        if (!closing) {
            if (++m_tables == 1) {
                plain();
                m_border = TableBorder(tag);
                m_rowOpen = m_cellOpen = false;
            }
        } else if (m_tables > 0 && --m_tables == 0) {
            endRow();
            m_body += QLatin1String("\\pard");
        }
    } else if (element == u"tr" && m_tables == 1) {
        if (!closing)
            startRow(html, end);
        else
            endRow();
    } else if ((element == u"td" || element == u"th") && m_tables == 1) {
        if (!closing) {
            if (!m_rowOpen)
                startRow(html, start);
            else if (m_cellOpen)
                m_body += QLatin1String("\\cell ");
            m_cellOpen = true;
        } else if (m_cellOpen) {
            m_body += QLatin1String("\\cell ");
            m_cellOpen = false;
        }
        m_lineHasText = false;
        m_lastBlank = true;
    } else if ((element == u"td" || element == u"th" || element == u"tr") && closing) {
        // A table inside a cell: its cells and rows still part their text.
        if (element == u"tr")
            paragraph();
        else
            writeText(QStringLiteral(" "), true);
    } else if (name == u"/font") {
        plain();
        m_body += QLatin1String("\\cf1");
        m_fontColour = 1;
        m_fontEnd = true;
    }

    if (!closing && tag.contains(QLatin1String("FONT")))
        fontAttributes(tag);
    highlight(tag);
}

// Font attributes of any start tag that names FONT.
void Writer::fontAttributes(const QString &tag)
{
    m_fontEnd = false;
    const qsizetype face = tag.indexOf(QLatin1String("FACE="));
    m_faceFlag = face >= 0;
    if (face >= 0) {
        const qsizetype start = face + 5;
        qsizetype end = -1;
        // A quoted face may hold blanks ("Times New Roman").
        if (start < tag.size() && tag.at(start) == u'"')
            end = tag.indexOf(u'"', start + 1);
        QString value = end >= 0 ? tag.mid(start, end - start) : ValueToBlankOrEnd(tag, start);
        value.remove(u'"');
        // A ";" would end the name early in the font table.
        value.remove(u';');
        value = EscapeRtf(value);
        if (!value.isEmpty() && !m_fonts.contains(value)) {
            m_fonts.append(value);
            if (m_firstFace.isEmpty())
                m_firstFace = value;
        }
        m_body += QLatin1String("\\f") + QString::number(FindInArray(m_fonts, value));
    }
    const qsizetype sizeKey = tag.indexOf(QLatin1String("SIZE="));
    if (sizeKey >= 0) {
        const QString value = ValueToBlankOrEnd(tag, sizeKey + 5).remove(u'"');
        if (!value.isEmpty())
            m_size = HtmlSizeToHalfPoints(value);
    }
    const qsizetype colorKey = tag.indexOf(QLatin1String("COLOR="));
    if (colorKey >= 0) {
        const QString value = ValueToBlankOrEnd(tag, colorKey + 6).remove(u'"').remove(u'#');
        m_fontColour = ColourNumber(m_colours, value);
        if (m_links == 0)
            m_body += QLatin1String("\\cf") + QString::number(m_fontColour);
    }
}

// Background colours of any tag become highlighting.
void Writer::highlight(const QString &tag)
{
    static const QLatin1String kStyleKey("STYLE=\"BACKGROUND-COLOR:");
    if (const qsizetype key = tag.indexOf(kStyleKey); key >= 0) {
        const qsizetype start = key + kStyleKey.size();
        qsizetype delimiter = tag.indexOf(u' ', start);
        if (delimiter < 0)
            delimiter = tag.indexOf(u'>', start);
        if (delimiter >= 0) {
            QString value = tag.mid(start, delimiter + 7 - start);
            value.remove(u'"').remove(u' ').remove(u'#');
            m_body += QLatin1String("\\highlight") + QString::number(ColourNumber(m_colours, value));
        }
    }
    for (const QLatin1String key : {QLatin1String("BACK="), QLatin1String("BGCOLOR=")}) {
        const qsizetype at = tag.indexOf(key);
        if (at < 0)
            continue;
        QString value = ValueToBlankOrEnd(tag, at + key.size());
        value.remove(u'"').remove(u' ').remove(u'#');
        m_body += QLatin1String("\\highlight") + QString::number(ColourNumber(m_colours, value));
    }
}

QString Convert(const QString &html)
{
    Writer writer;
    return writer.convert(html);
}

} // namespace

QString HtmlToRtf(const QString &html)
{
    try {
        return Convert(html);
    } catch (const std::bad_alloc &) {
        // A page too large to convert gives no RTF rather than a part of one.
        return QString();
    }
}

int TableBorder(const QString &tableTag)
{
    const QString tag = tableTag.toUpper();
    if (const qsizetype at = tag.indexOf(QLatin1String("BORDER"), 5); at >= 0) {
        const QString value = ValueToBlankOrEnd(tag, at + 7).remove(u'"').remove(u'>').trimmed();
        bool ok = false;
        const double number = value.toDouble(&ok);
        // A border that is no number is no border.
        if (ok && std::isfinite(number))
            return int(qBound(0.0, RoundEven(number), double(kMaxHalfPoints)));
    }
    return 0;
}

QString RowToRtf(int border, int cells)
{
    const QString edge = QStringLiteral("\\brdrs\\brdrw") + QString::number(border) + u' ';
    QString out = QStringLiteral("\\trowd\\trgaph108\\trleft-108");
    out += QLatin1String("\\trbrdrt") + edge + QLatin1String("\\trbrdrl") + edge + QLatin1String("\\trbrdrb") + edge
           + QLatin1String("\\trbrdrr") + edge;
    for (qsizetype k = 1; k <= cells; ++k) {
        out += QLatin1String("\\clbrdrt\\brdrw15\\brdrs\\clbrdrl\\brdrw15\\brdrs\\clbrdrb\\brdrw15\\brdrs"
                             "\\clbrdrr\\brdrw15\\brdrs\\cellx")
               + QString::number(qint64(kCellWidth) * k);
    }
    out += QLatin1String("\\pard");
    return out;
}

QString TableRowToRtf(const QString &html, qsizetype position)
{
    const qsizetype open = html.indexOf(u'<', position);
    if (open < 0)
        return QString();
    qsizetype close = html.indexOf(u'>', open);
    if (close < 0)
        close = html.size() - 1;
    const int border = TableBorder(html.mid(open, close - open + 1));

    // A table that is never closed runs to the end of the page.
    qsizetype end = html.size();
    for (qsizetype at = html.indexOf(QLatin1String("</TABLE"), position, Qt::CaseInsensitive); at >= 0;
         at = html.indexOf(QLatin1String("</TABLE"), at + 1, Qt::CaseInsensitive)) {
        const qsizetype after = at + 7;
        if (after < html.size() && (html.at(after) == u'>' || html.at(after).isSpace())) {
            const qsizetype gt = html.indexOf(u'>', after);
            end = gt < 0 ? html.size() : gt + 1;
            break;
        }
    }
    const QString table = html.mid(position, end - position);
    const qsizetype rows = CountRows(table);
    const qsizetype cells = rows > 0 ? qsizetype(RoundEven(double(CountCells(table)) / double(rows))) : 0;
    return RowToRtf(border, int(cells));
}

qsizetype CountCells(const QString &text)
{
    return CountTags(text, QStringLiteral("TD")) + CountTags(text, QStringLiteral("TH"));
}

qsizetype CountRows(const QString &text)
{
    return CountTags(text, QStringLiteral("TR"));
}

int HtmlSizeToHalfPoints(const QString &size)
{
    static const char *const kSizes[] = {"15", "20", "24", "27", "36", "48", "72"};
    for (int i = 0; i < 7; ++i) {
        if (size == QString::number(i + 1))
            return QByteArray(kSizes[i]).toInt();
    }
    // Any other number is taken as points, to one decimal.
    const double halfPoints = RoundEven(RoundEven(LeadingNumber(size) * 10.0) / 10.0 * 2.0);
    return int(qBound(0.0, halfPoints, double(kMaxHalfPoints)));
}

int RedFromHex(const QString &colour)
{
    return HexPair(colour, 0);
}

int GreenFromHex(const QString &colour)
{
    return HexPair(colour, 2);
}

int BlueFromHex(const QString &colour)
{
    return HexPair(colour, 4);
}

int FindInArray(const QStringList &list, const QString &text)
{
    const qsizetype at = list.indexOf(text);
    return at < 0 ? 0 : int(at);
}

QString ReadFileText(const QString &path)
{
    const std::optional<FileBytes> read = TextFile::readPlain(path, ReadBound::Document);
    return read ? Windows1252::decode(read->bytes) : QString();
}
