#include "web/rtf.h"

#include "platform/rtfcodepage.h"
#include "platform/rtfword.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <array>
#include <optional>

namespace {

const QString kBoldEnd = QStringLiteral("</b>");
const QString kItalicEnd = QStringLiteral("</i>");
const QString kUnderlineEnd = QStringLiteral("</u>");
const QString kFontEnd = QStringLiteral("</font>");
const QString kTableEnd = QStringLiteral("</td></tr></table>");

// The entities the text may already hold when a \u escape's fallback is
// skipped: one of them stands for one character of the fallback.
const std::array<QLatin1StringView, 9> kEntities = {
    QLatin1StringView("&amp;"),    QLatin1StringView("&lt;"),     QLatin1StringView("&gt;"),
    QLatin1StringView("&aring;"),  QLatin1StringView("&Aring;"),  QLatin1StringView("&oslash;"),
    QLatin1StringView("&Oslash;"), QLatin1StringView("&aelig;"),  QLatin1StringView("&AElig;"),
};


// A brace that a backslash escapes is text, not a group boundary.
bool IsLiteralBrace(const QString &text, qsizetype i)
{
    qsizetype slashes = 0;
    for (qsizetype k = i - 1; k >= 0 && text[k] == u'\\'; --k)
        ++slashes;
    return slashes % 2 == 1;
}

QString Hex2(int value)
{
    return QString::number(value, 16).toUpper().rightJustified(2, u'0');
}

// Spaces and line breaks off both ends.
QString TrimLineBreaks(const QString &text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && (text[from] == u' ' || text[from] == u'\n'))
        ++from;
    while (to > from && (text[to - 1] == u' ' || text[to - 1] == u'\n'))
        --to;
    return text.mid(from, to - from);
}

// One unit of an RTF line.
struct Token
{
    enum Kind { None, Open, Close, Word, Text } kind = None;
    QString word;   // control word or symbol, without the backslash
    QString param;  // its numeric parameter as written, sign included
    QString text;   // HTML of a text run
};

struct Code
{
    QString end;
    QString begin; // empty: closed, written out before the next text
};

// The formatting a group starts with, given back when the group ends.
struct GroupState
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString colour;
    QString sizeText;
    QString align;

    bool operator==(const GroupState &) const = default;
};

class Converter
{
public:
    QString convert(QString rtf);

private:
    // Removing groups and reading the colour table.
    static QString cutGroup(QString &text, qsizetype p);
    static QString dropIgnoredGroups(const QString &text);
    void readColorTable(const QString &group);

    Token nextToken(QStringView text, qsizetype &pos);
    void readText(QStringView text, qsizetype &pos, QString &out);
    void skipFallback(QStringView line, qsizetype &pos) const;
    void appendChar(QString &out, char32_t c) const;

    void act(const Token &token);
    void actOnWord(const QString &word, const QString &param);
    void actOnText(const QString &text);
    void openGroup();
    void closeGroup();

    // The open and pending code lists.
    bool isOpen(const QString &end) const;
    bool isPending(const QString &end) const;
    void closeCode(const QString &end);
    void setPendingBegin(const QString &end, const QString &begin);
    void removePending(const QString &end);
    void commit();
    QString allEndTags() const;
    QString allBeginTags() const;
    void purgeClosed();
    void closeAll();

    void request(const QString &end, const QString &begin);
    void endCode(const QString &end);
    void fontRule(const QString &tag);
    void tableRule(const QString &align);
    void queueReplacing(const QString &end, const QString &tag);
    QString buildFontTag() const;

    QList<Code> m_open;
    QList<Code> m_pending;
    QStringList m_colours;
    QString m_colour;
    QString m_sizeText;
    QString m_fontTag;
    QString m_tableTag;
    QString m_html;
    QString m_pendingEnds;
    QString m_pendingBreaks;
    QString m_pendingBegins;
    int m_skip = 0;
    bool m_lineStart = true;
    GroupState m_state;            // what the words asked for so far
    QList<GroupState> m_groups;    // the state at each open brace
    int m_ucSkip = 1;
    RtfCodePage m_codePage;
};

QString Converter::convert(QString rtf)
{
    // Text characters that HTML reads as markup first, so that every later
    // step sees them only as entities.
    rtf.replace(u'&', QLatin1StringView("&amp;"));
    rtf.replace(u'<', QLatin1StringView("&lt;"));
    rtf.replace(u'>', QLatin1StringView("&gt;"));
    rtf.replace(QLatin1StringView("\\'e5"), QLatin1StringView("&aring;"));
    rtf.replace(QLatin1StringView("\\'c5"), QLatin1StringView("&Aring;"));
    rtf.replace(QLatin1StringView("\\'f8"), QLatin1StringView("&oslash;"));
    rtf.replace(QLatin1StringView("\\'d8"), QLatin1StringView("&Oslash;"));
    rtf.replace(QLatin1StringView("\\'e6"), QLatin1StringView("&aelig;"));
    rtf.replace(QLatin1StringView("\\'c6"), QLatin1StringView("&AElig;"));
    // Files written on Linux or old Macs end lines with a lone LF or CR; any of
    // the three ends a line, so a control word never runs into the next one.
    rtf.replace(QLatin1StringView("\r\n"), QLatin1StringView("\n"));
    rtf.replace(u'\r', u'\n');

    QString text = TrimLineBreaks(rtf);
    if (text.size() >= 2 && text.startsWith(u'{') && text.endsWith(u'}'))
        text = text.mid(1, text.size() - 2);

    const qsizetype colours = text.indexOf(QLatin1StringView("\\colortbl"));
    if (colours >= 0)
        readColorTable(cutGroup(text, colours));
    for (const char *table : {"\\fonttbl", "\\stylesheet", "\\info", "\\listtable", "\\listoverridetable"}) {
        const qsizetype at = text.indexOf(QLatin1StringView(table));
        if (at >= 0)
            cutGroup(text, at);
    }
    text = dropIgnoredGroups(text);

    // Line breaks in the file are not text: a word or a run simply goes on
    // after them, and a brace is a brace wherever it stands.
    const QStringView all(text);
    qsizetype pos = 0;
    while (pos < all.size()) {
        const Token token = nextToken(all, pos);
        if (token.kind != Token::None)
            act(token);
    }

    commit();
    // Line breaks still pending after the last text are dropped.
    return WithoutLoneSurrogates(m_html + m_pendingEnds + allEndTags());
}

// Removes the brace group around position p and returns it. An opening brace
// at the very start of the text, or none at all, leaves the first character
// behind; a group that never closes runs to the character before the last.
QString Converter::cutGroup(QString &text, qsizetype p)
{
    qsizetype open = -1;
    int depth = 1;
    for (qsizetype i = p - 1; i >= 0; --i) {
        const QChar c = text[i];
        if ((c != u'{' && c != u'}') || IsLiteralBrace(text, i))
            continue;
        depth += c == u'}' ? 1 : -1;
        if (depth == 0) {
            open = i;
            break;
        }
    }
    qsizetype close = -1;
    depth = 1;
    for (qsizetype i = p + 1; i < text.size() - 1; ++i) {
        const QChar c = text[i];
        if ((c != u'{' && c != u'}') || IsLiteralBrace(text, i))
            continue;
        depth += c == u'{' ? 1 : -1;
        if (depth == 0) {
            close = i;
            break;
        }
    }
    const qsizetype start = open <= 0 ? 1 : open;
    const qsizetype end = close < 0 ? text.size() - 2 : close;
    if (end < start)
        return QString();
    const QString group = text.mid(start, end - start + 1);
    text.remove(start, end - start + 1);
    return group;
}

// Drops, in one pass, every group whose content is not text: "{\*" groups
// (destinations a reader may skip) and pictures, whose hex data would
// otherwise come out as text.
QString Converter::dropIgnoredGroups(const QString &text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        bool skip = false;
        if (c == u'{' && !IsLiteralBrace(text, i)) {
            const QStringView after = QStringView(text).mid(i + 1);
            skip = after.startsWith(u"\\*")
                   || (after.startsWith(u"\\pict") && (after.size() == 5 || !IsRtfLetter(after[5])));
        }
        if (!skip) {
            out += c;
            ++i;
            continue;
        }
        int depth = 0;
        qsizetype k = i;
        for (; k < text.size(); ++k) {
            const QChar d = text[k];
            if ((d != u'{' && d != u'}') || IsLiteralBrace(text, k))
                continue;
            depth += d == u'{' ? 1 : -1;
            if (depth == 0)
                break;
        }
        i = k + 1;
    }
    return out;
}

// Reads the digits right after a colour word: none read as 0, and a value
// never exceeds one byte.
int ColourNumber(const QString &group, qsizetype from)
{
    int value = 0;
    for (qsizetype i = from; i < group.size() && i < from + 3 && IsRtfDigit(group[i]); ++i)
        value = value * 10 + group[i].digitValue();
    return qMin(value, 255);
}

void Converter::readColorTable(const QString &group)
{
    m_colours.clear();
    const qsizetype word = group.indexOf(QLatin1StringView("\\colortbl"));
    if (word < 0)
        return;
    const qsizetype last = group.indexOf(QLatin1StringView(";}"), word);
    if (last < 0)
        return;
    qsizetype red = group.indexOf(QLatin1StringView("\\red"), word);
    while (red >= 0 && red <= last) {
        const qsizetype green = group.indexOf(QLatin1StringView("\\green"), red);
        const qsizetype blue = group.indexOf(QLatin1StringView("\\blue"), green < 0 ? red : green);
        const int r = ColourNumber(group, red + 4);
        const int g = green < 0 ? 0 : ColourNumber(group, green + 6);
        const int b = blue < 0 ? 0 : ColourNumber(group, blue + 5);
        m_colours << Hex2(r) + Hex2(g) + Hex2(b);
        if (blue < 0)
            break;
        red = group.indexOf(QLatin1StringView("\\red"), blue);
    }
}

Token Converter::nextToken(QStringView text, qsizetype &pos)
{
    Token token;
    const QChar c = text[pos];
    if (c == u'}' || c == u'{') {
        ++pos;
        token.kind = c == u'{' ? Token::Open : Token::Close;
        return token;
    }
    if (c == u'\n') {
        ++pos;
        return token;
    }
    if (c == u'\\') {
        if (pos + 1 >= text.size()) {
            ++pos;
            return token;
        }
        const QChar n = text[pos + 1];
        if (IsRtfLetter(n)) {
            qsizetype after = pos;
            const RtfWord w = ReadRtfWord(text, after);
            if (!(w.word == u"u" && !w.param.isEmpty())) {
                pos = after;
                token.kind = Token::Word;
                token.word = w.word;
                token.param = w.param;
            }
        } else if (n == u'\n') {
            // A backslash before a line break is a paragraph break.
            pos += 2;
            token.kind = Token::Word;
            token.word = QStringLiteral("par");
        } else if (n != u'\\' && n != u'{' && n != u'}' && n != u'\'') {
            // A control symbol with no text of its own (\~, \-, \_ and the like).
            pos += 2;
            token.kind = Token::Word;
            token.word = n;
        }
    }
    if (token.kind == Token::None) {
        token.kind = Token::Text;
        readText(text, pos, token.text);
        if (token.text.isEmpty())
            token.kind = Token::None;
    }
    return token;
}

// A run of text: plain characters and the escapes that stand for characters,
// up to the next brace or control word.
void Converter::readText(QStringView line, qsizetype &pos, QString &out)
{
    while (pos < line.size()) {
        const QChar c = line[pos];
        if (c == u'{' || c == u'}')
            return;
        if (c == u'\n') {
            ++pos;
            continue;
        }
        if (c != u'\\') {
            out += c;
            ++pos;
            continue;
        }
        if (pos + 1 >= line.size()) {
            ++pos;
            return;
        }
        const QChar n = line[pos + 1];
        if (n == u'\\' || n == u'{' || n == u'}') {
            out += n;
            pos += 2;
        } else if (n == u'\'') {
            const bool hex = pos + 3 < line.size() && IsRtfHex(line[pos + 2])
                             && IsRtfHex(line[pos + 3]);
            if (!hex) {
                pos += 2;
                continue;
            }
            const uchar byte = uchar(line.mid(pos + 2, 2).toString().toInt(nullptr, 16));
            pos += 4;
            const QString decoded = m_codePage.decode(byte);
            for (const QChar d : decoded)
                appendChar(out, d.unicode());
        } else if (IsRtfLetter(n)) {
            qsizetype after = pos;
            const RtfWord w = ReadRtfWord(line, after);
            if (w.word != u"u" || w.param.isEmpty())
                return;
            pos = after;
            bool ok = false;
            int value = w.param.toInt(&ok);
            if (ok && value < 0)
                value += 65536;
            if (ok && value >= 0 && value <= 0xFFFF)
                appendChar(out, char32_t(value));
            skipFallback(line, pos);
        } else {
            return;
        }
    }
}

// Skips the characters a \u escape carries for readers that do not know it;
// an escape or an entity counts as one of them.
void Converter::skipFallback(QStringView line, qsizetype &pos) const
{
    for (int left = m_ucSkip; left > 0 && pos < line.size(); --left) {
        const QChar c = line[pos];
        if (c == u'{' || c == u'}')
            return;
        if (c == u'\n') {
            ++pos;
            ++left; // a line break in the file is not a character
            continue;
        }
        if (c == u'\\') {
            if (pos + 1 >= line.size())
                return;
            const QChar n = line[pos + 1];
            if (n == u'\\' || n == u'{' || n == u'}')
                pos += 2;
            else if (n == u'\'')
                pos = qMin(line.size(), pos + 4);
            else
                return;
            continue;
        }
        if (c == u'&') {
            qsizetype length = 1;
            for (const QLatin1StringView entity : kEntities) {
                if (line.mid(pos).startsWith(entity)) {
                    length = entity.size();
                    break;
                }
            }
            pos += length;
            continue;
        }
        ++pos;
    }
}

void Converter::appendChar(QString &out, char32_t c) const
{
    switch (c) {
    case U'&': out += QLatin1StringView("&amp;"); return;
    case U'<': out += QLatin1StringView("&lt;"); return;
    case U'>': out += QLatin1StringView("&gt;"); return;
    default: break;
    }
    if (c < 0x20 && c != U'\t')
        return;
    out += QChar(char16_t(c));
}

void Converter::act(const Token &token)
{
    // Braces always count: a skipped list number must not leave its group open.
    if (token.kind == Token::Open) {
        openGroup();
        return;
    }
    if (token.kind == Token::Close) {
        closeGroup();
        return;
    }
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    switch (token.kind) {
    case Token::Word: actOnWord(token.word, token.param); break;
    case Token::Text: actOnText(token.text); break;
    default: break;
    }
}

void Converter::openGroup()
{
    m_groups.push_back(m_state);
}

// A group ends where its brace says: the formatting it changed goes back to
// what it was when the group began, and nothing set outside it ends.
void Converter::closeGroup()
{
    if (m_groups.isEmpty()) {
        closeAll();
        return;
    }
    const GroupState was = m_groups.takeLast();
    if (was == m_state)
        return;
    const GroupState now = m_state;
    if (now.align != was.align) {
        if (was.align.isEmpty()) {
            endCode(kTableEnd);
            m_tableTag.clear();
        } else {
            tableRule(was.align);
        }
    }
    if (now.colour != was.colour || now.sizeText != was.sizeText) {
        m_colour = was.colour;
        m_sizeText = was.sizeText;
        if (was.colour.isEmpty() && (was.sizeText.isEmpty() || was.sizeText == u"2")) {
            endCode(kFontEnd);
            m_fontTag.clear();
        } else {
            m_fontTag = buildFontTag();
            fontRule(m_fontTag);
        }
    }
    const struct
    {
        bool now, was;
        const QString &end;
        const char *begin;
    } codes[] = {{now.bold, was.bold, kBoldEnd, "<b>"},
                 {now.italic, was.italic, kItalicEnd, "<i>"},
                 {now.underline, was.underline, kUnderlineEnd, "<u>"}};
    for (const auto &code : codes) {
        if (code.now && !code.was)
            endCode(code.end);
        else if (!code.now && code.was)
            request(code.end, QLatin1String(code.begin));
    }
    m_state = was;
}

void Converter::actOnWord(const QString &word, const QString &param)
{
    bool ok = false;
    const int number = param.toInt(&ok);
    // Words that stand for characters.
    static const QHash<QString, QString> kCharacters = {
        {QStringLiteral("bullet"), QStringLiteral("\u2022")},    {QStringLiteral("endash"), QStringLiteral("\u2013")},
        {QStringLiteral("emdash"), QStringLiteral("\u2014")},    {QStringLiteral("lquote"), QStringLiteral("\u2018")},
        {QStringLiteral("rquote"), QStringLiteral("\u2019")},    {QStringLiteral("ldblquote"), QStringLiteral("\u201C")},
        {QStringLiteral("rdblquote"), QStringLiteral("\u201D")}, {QStringLiteral("_"), QStringLiteral("\u2011")},
        {QStringLiteral("~"), QStringLiteral("&nbsp;")},
    };
    if (param.isEmpty()) {
        if (const auto c = kCharacters.constFind(word); c != kCharacters.constEnd()) {
            actOnText(*c);
            return;
        }
    }
    if (word == u"b" && param.isEmpty()) {
        request(kBoldEnd, QStringLiteral("<b>"));
        m_state.bold = true;
    } else if (word == u"b" && param == u"0") {
        endCode(kBoldEnd);
        m_state.bold = false;
    } else if (word == u"i" && param.isEmpty()) {
        request(kItalicEnd, QStringLiteral("<i>"));
        m_state.italic = true;
    } else if (word == u"i" && param == u"0") {
        endCode(kItalicEnd);
        m_state.italic = false;
    } else if (word == u"ul" && param.isEmpty()) {
        request(kUnderlineEnd, QStringLiteral("<u>"));
        m_state.underline = true;
    } else if ((word == u"ulnone" && param.isEmpty()) || (word == u"ul" && param == u"0")) {
        endCode(kUnderlineEnd);
        m_state.underline = false;
    } else if (word == u"cf" && param == u"0") {
        endCode(kFontEnd); // the remembered colour stays
        m_state.colour.clear();
        m_state.sizeText.clear();
    }
    else if (word == u"cf" && ok) {
        if (number >= 1 && number <= m_colours.size())
            m_colour = u'#' + m_colours[number - 1];
        m_fontTag = buildFontTag();
        fontRule(m_fontTag);
        m_state.colour = m_colour;
        m_state.sizeText = m_sizeText;
    } else if (word == u"fs" && ok) {
        // Half points to the seven HTML sizes, floored; 8 is let through.
        const qint64 sixths = number >= 0 ? number / 6 : -((-qint64(number) + 5) / 6);
        const int size = int(qBound(qint64(1), sixths, qint64(8)));
        m_sizeText = QString::number(size);
        m_state.colour = m_colour;
        m_state.sizeText = m_sizeText;
        if (m_sizeText == u"2")
            return;
        m_fontTag = buildFontTag();
        fontRule(m_fontTag);
    } else if ((word == u"par" || word == u"line" || word == u"row") && param.isEmpty()) {
        // A row's end parts it from the next row as a paragraph's end does.
        m_pendingBreaks += QLatin1StringView("<br>");
        m_lineStart = true;
    } else if ((word == u"cell" || word == u"tab") && param.isEmpty()) {
        // A cell's end, or a tab, parts what stands before it from what
        // follows; at a line's start there is nothing to part.
        if (!m_lineStart)
            actOnText(QStringLiteral(" "));
    } else if ((word == u"pard" || word == u"plain") && param.isEmpty())
        closeAll();
    else if ((word == u"pntxta" || word == u"pntxtb") && param.isEmpty())
        m_skip = 1; // the list number's text that follows
    else if (word == u"qc" && param.isEmpty()) {
        tableRule(QStringLiteral("center"));
        m_state.align = QStringLiteral("center");
    } else if (word == u"qr" && param.isEmpty()) {
        tableRule(QStringLiteral("right"));
        m_state.align = QStringLiteral("right");
    }
    else if (word == u"ansicpg" && ok)
        m_codePage.setPage(number);
    else if (word == u"uc" && ok)
        m_ucSkip = qBound(0, number, 16);
}

void Converter::actOnText(const QString &text)
{
    if (text.count(u' ') == text.size()) {
        if (m_lineStart)
            m_html += QStringLiteral("&nbsp;").repeated(text.size());
        else
            m_html += text;
        return;
    }
    m_pendingEnds += allEndTags();
    commit();
    m_pendingBegins = allBeginTags();
    purgeClosed();
    m_html += m_pendingEnds + m_pendingBreaks + m_pendingBegins + text;
    m_pendingEnds.clear();
    m_pendingBreaks.clear();
    m_pendingBegins.clear();
    m_lineStart = false;
}

bool Converter::isOpen(const QString &end) const
{
    for (const Code &code : m_open) {
        if (code.end == end && !code.begin.isEmpty())
            return true;
    }
    return false;
}

bool Converter::isPending(const QString &end) const
{
    for (const Code &code : m_pending) {
        if (code.end == end)
            return true;
    }
    return false;
}

void Converter::closeCode(const QString &end)
{
    qsizetype at = m_open.size() - 1;
    while (at >= 0 && !(m_open[at].end == end && !m_open[at].begin.isEmpty()))
        --at;
    if (at < 0)
        return;
    m_open[at].begin.clear();
    // Codes opened inside the closed one close with it and open again before
    // the next text, so the tags stay nested.
    for (qsizetype k = at + 1; k < m_open.size(); ++k) {
        if (m_open[k].begin.isEmpty())
            continue;
        m_pending.append(m_open[k]);
        m_open[k].begin.clear();
    }
}

void Converter::setPendingBegin(const QString &end, const QString &begin)
{
    for (Code &code : m_pending) {
        if (code.end == end) {
            code.begin = begin;
            return;
        }
    }
}

void Converter::removePending(const QString &end)
{
    for (qsizetype k = 0; k < m_pending.size(); ++k) {
        if (m_pending[k].end == end) {
            m_pending.removeAt(k);
            return;
        }
    }
}

void Converter::commit()
{
    m_open.append(m_pending);
    m_pending.clear();
}

QString Converter::allEndTags() const
{
    QString tags;
    for (qsizetype k = m_open.size() - 1; k >= 0; --k)
        tags += m_open[k].end;
    return tags;
}

QString Converter::allBeginTags() const
{
    QString tags;
    for (const Code &code : m_open)
        tags += code.begin;
    return tags;
}

void Converter::purgeClosed()
{
    m_open.removeIf([](const Code &code) { return code.begin.isEmpty(); });
}

void Converter::closeAll()
{
    m_state = GroupState();
    for (Code &code : m_open)
        code.begin.clear();
    m_colour.clear();
    m_sizeText.clear();
    m_fontTag.clear();
    m_tableTag.clear();
}

void Converter::request(const QString &end, const QString &begin)
{
    if (!m_open.isEmpty() && m_open.last().end == end && !m_open.last().begin.isEmpty())
        return;
    m_pending.append({end, begin});
}

void Converter::endCode(const QString &end)
{
    if (isOpen(end))
        closeCode(end);
    else if (isPending(end))
        removePending(end);
}

void Converter::queueReplacing(const QString &end, const QString &tag)
{
    if (isPending(end)) {
        setPendingBegin(end, tag);
    } else if (isOpen(end)) {
        m_pending.append({end, tag});
        closeCode(end);
    } else {
        m_pending.append({end, tag});
    }
}

void Converter::fontRule(const QString &tag) { queueReplacing(kFontEnd, tag); }

void Converter::tableRule(const QString &align)
{
    // A second alignment before any text keeps the first.
    if (!isPending(kTableEnd))
        m_tableTag = QStringLiteral("<table width=100%><tr><td align=\"") + align + QStringLiteral("\">");
    queueReplacing(kTableEnd, m_tableTag);
}

QString Converter::buildFontTag() const
{
    QString tag = QStringLiteral("<font");
    if (!m_colour.isEmpty())
        tag += QStringLiteral(" color=\"") + m_colour + u'"';
    if (!m_sizeText.isEmpty() && m_sizeText != u"2")
        tag += QStringLiteral(" size=") + m_sizeText;
    return tag + u'>';
}

} // namespace

QString RtfToHtml(const QString &rtf)
{
    Converter converter;
    return converter.convert(rtf);
}
