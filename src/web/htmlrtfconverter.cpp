#include "web/htmlrtfconverter.h"

#include "platform/windows1252.h"

#include <QFile>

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

QString Convert(QString html)
{
    html.replace(QLatin1String("<STRONG>"), QLatin1String("<B>"));
    html.replace(QLatin1String("</STRONG>"), QLatin1String("</B>"));
    html.replace(QLatin1String("<EM>"), QLatin1String("<I>"));
    html.replace(QLatin1String("</EM>"), QLatin1String("</I>"));
    // A line break separates words like a blank: "one\r\ntwo" stays two words.
    html.replace(QLatin1String("\r\n"), QLatin1String(" "));
    html.replace(u'\r', u' ');
    html.replace(u'\n', u' ');

    QStringList fonts{QStringLiteral("Times New Roman"), QStringLiteral("MS Sans Serif")};
    QStringList colours{QStringLiteral("000000"), QStringLiteral("ff0000"), QStringLiteral("00ff00"),
                        QStringLiteral("0000ff")};
    int size = 24;
    QString firstFace;
    bool faceFlag = false;
    bool fontEnd = false;
    QString body;

    qsizetype cursor = 0;
    for (qsizetype counter = 1; counter <= html.size(); ++counter) {
        const qsizetype tagStart = html.indexOf(u'<', cursor);
        if (tagStart < 0)
            break;
        // An unclosed "<" ends the page as its end would.
        const qsizetype tagEnd = html.indexOf(u'>', tagStart);
        if (tagEnd < 0)
            break;
        const QString tag = html.mid(tagStart, tagEnd - tagStart + 1).toUpper();
        const QString name = TagName(tag);

        // Tags matched whole; table tags by name, whatever attributes they carry.
        struct Mapped
        {
            const char *tag;
            const char *rtf;
        };
        static const Mapped kWhole[] = {{"<B>", "\\b1"},   {"</B>", "\\b0"},   {"<I>", "\\i1"},
                                        {"</I>", "\\i0"},  {"<U>", "\\ul1"},  {"</U>", "\\ul0"},
                                        {"<BR>", "\r\n\\par "}, {"</P>", "\r\n\\par "}};
        static const Mapped kNamed[] = {{"TR", "\\intbl"}, {"/TR", "\\row"}, {"/TD", "\\cell "}};
        const auto whole = std::find_if(std::begin(kWhole), std::end(kWhole),
                                        [&tag](const Mapped &m) { return tag == QLatin1String(m.tag); });
        const auto named = std::find_if(std::begin(kNamed), std::end(kNamed),
                                        [&name](const Mapped &m) { return name == QLatin1String(m.tag); });
        if (whole != std::end(kWhole)) {
            body += QLatin1String(whole->rtf);
        } else if (named != std::end(kNamed)) {
            body += QLatin1String(named->rtf);
        } else if (tag == QLatin1String("</FONT>")) {
            body += QLatin1String("\\plain\\cf1");
            fontEnd = true;
        } else if (name == QLatin1String("TABLE")) {
            body += QLatin1String("\\plain") + TableRowToRtf(html, tagStart);
        }

        // Font attributes: any start tag that names FONT.
        if (tag.contains(QLatin1String("FONT")) && tag.at(1) != u'/') {
            fontEnd = false;
            const qsizetype face = tag.indexOf(QLatin1String("FACE="));
            faceFlag = face >= 0;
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
                if (!value.isEmpty() && !fonts.contains(value)) {
                    fonts.append(value);
                    if (firstFace.isEmpty())
                        firstFace = value;
                }
                body += QLatin1String("\\f") + QString::number(FindInArray(fonts, value));
            }
            const qsizetype sizeKey = tag.indexOf(QLatin1String("SIZE="));
            if (sizeKey >= 0) {
                const QString value = ValueToBlankOrEnd(tag, sizeKey + 5).remove(u'"');
                if (!value.isEmpty())
                    size = HtmlSizeToHalfPoints(value);
            }
            const qsizetype colorKey = tag.indexOf(QLatin1String("COLOR="));
            if (colorKey >= 0) {
                const QString value = ValueToBlankOrEnd(tag, colorKey + 6).remove(u'"').remove(u'#');
                body += QLatin1String("\\cf") + QString::number(ColourNumber(colours, value));
            }
        }

        // Background colours of any tag become highlighting.
        static const QLatin1String kStyleKey("STYLE=\"BACKGROUND-COLOR:");
        if (const qsizetype key = tag.indexOf(kStyleKey); key >= 0) {
            const qsizetype start = key + kStyleKey.size();
            qsizetype delimiter = tag.indexOf(u' ', start);
            if (delimiter < 0)
                delimiter = tag.indexOf(u'>', start);
            if (delimiter >= 0) {
                QString value = tag.mid(start, delimiter + 7 - start);
                value.remove(u'"').remove(u' ').remove(u'#');
                body += QLatin1String("\\highlight") + QString::number(ColourNumber(colours, value));
            }
        }
        for (const QLatin1String key : {QLatin1String("BACK="), QLatin1String("BGCOLOR=")}) {
            const qsizetype at = tag.indexOf(key);
            if (at < 0)
                continue;
            QString value = ValueToBlankOrEnd(tag, at + key.size());
            value.remove(u'"').remove(u' ').remove(u'#');
            body += QLatin1String("\\highlight") + QString::number(ColourNumber(colours, value));
        }

        // Links: the address in angle brackets, underlined in blue.
        if (const qsizetype href = tag.indexOf(QLatin1String("HREF=")); href >= 0) {
            // A quoted address runs to its closing quote, a bare one to the next blank.
            const qsizetype start = href + 5;
            QString value;
            if (start < tag.size() && tag.at(start) == u'"') {
                if (const qsizetype end = tag.indexOf(u'"', start + 1); end > start)
                    value = tag.mid(start + 1, end - start - 1);
            } else {
                value = ValueToBlankOrEnd(tag, start);
            }
            if (!value.isEmpty()) {
                body += QLatin1String("\\ul1\\cf")
                        + QString::number(FindInArray(colours, QStringLiteral("0000ff")) + 1) + u'<'
                        + EscapeRtf(value.toLower()) + QLatin1String(">\\ul0");
            }
        }

        // The text up to the next tag.
        cursor = html.indexOf(u'<', tagEnd);
        if (cursor < 0)
            break;
        if (cursor > tagEnd + 1) {
            QString text = EscapeRtf(html.mid(tagEnd + 1, cursor - tagEnd - 1));
            text.replace(QLatin1String("&nbsp;"), QLatin1String("\\~"));
            if (!faceFlag && fontEnd)
                body += QLatin1String("\\f") + QString::number(FindInArray(fonts, firstFace));
            body += QLatin1String("\\fs") + QString::number(size) + u' ' + text;
        }
    }

    QString fontTable = QStringLiteral("\\deff0{\\fonttbl");
    for (qsizetype i = 0; i < fonts.size(); ++i)
        fontTable += QLatin1String("{\\f") + QString::number(i) + QLatin1String("\\fnil\\fcharset0 ") + fonts.at(i)
                     + QLatin1String(";}");
    fontTable += u'}';

    QString colourTable = QStringLiteral("{\\colortbl ;");
    for (const QString &colour : std::as_const(colours))
        colourTable += QLatin1String("\\red") + QString::number(RedFromHex(colour)) + QLatin1String("\\green")
                       + QString::number(GreenFromHex(colour)) + QLatin1String("\\blue")
                       + QString::number(BlueFromHex(colour)) + u';';
    colourTable += u'}';

    return QLatin1String("{\\rtf1\\ansi") + fontTable + QLatin1String("\r\n") + colourTable
           + QLatin1String("\r\n\\pard\\plain\\tx0") + body + u'}';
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

QString TableRowToRtf(const QString &html, qsizetype position)
{
    const qsizetype open = html.indexOf(u'<', position);
    if (open < 0)
        return QString();
    qsizetype close = html.indexOf(u'>', open);
    if (close < 0)
        close = html.size() - 1;
    const QString tag = html.mid(open, close - open + 1).toUpper();

    int border = 0;
    if (const qsizetype at = tag.indexOf(QLatin1String("BORDER"), 5); at >= 0) {
        const QString value = ValueToBlankOrEnd(tag, at + 7).remove(u'"').trimmed();
        bool ok = false;
        const double number = value.toDouble(&ok);
        // A border that is no number is no border.
        if (ok && std::isfinite(number))
            border = int(qBound(0.0, RoundEven(number), double(kMaxHalfPoints)));
    }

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

qsizetype CountCells(const QString &text)
{
    return CountTags(text, QStringLiteral("TD"));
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return Windows1252::decode(file.readAll());
}
