/*
 * Fills a text document in one walk through the RTF. read() handles braces, escapes and plain
 * characters and passes control words to controlWord(), which changes m_state or adds text. Text
 * gathers in m_text and takes its format from m_state only at flush(), so a change of format has
 * to flush first. An opening brace pushes m_state and the closing one restores it, which also ends
 * a skipped group or the colour table. read(), controlWord() and skipFallback() all move the
 * shared position m_pos.
 */
#include "platform/rtfreader.h"

#include "platform/rtfcodepage.h"
#include "platform/rtfword.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>

namespace {


// Groups whose content is never text.
const QSet<QString> &SkippedDestinations()
{
    static const QSet<QString> names = {
        "fonttbl", "stylesheet", "info", "pict", "object", "header", "headerl", "headerr",
        "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "listtable",
        "listoverridetable", "revtbl", "rsidtbl", "generator", "xmlnstbl", "filetbl",
        "themedata", "colorschememapping", "latentstyles", "datastore", "fldinst", "pn",
        "pntxta", "pntxtb", "nonshppict", "shp", "userprops", "docvar", "bkmkstart",
        "bkmkend", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn",
    };
    return names;
}

// What an opening brace saves and its closing brace brings back. The groups inside start with a
// copy, so skip holds for them too.
struct State
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int colour = 0;
    int halfPoints = 0;
    int uc = 1;
    Qt::Alignment align = Qt::AlignLeft;
    bool skip = false;
    bool colourTable = false;
};

class Reader
{
public:
    explicit Reader(QTextDocument *document) : m_cursor(document) {}

    void read(const QString &rtf);

private:
    void controlWord(const QString &word, const QString &param, bool groupStart);
    void addText(const QString &text);
    void flush();
    void newParagraph();
    void applyAlignment();
    void skipFallback();
    QTextCharFormat format() const;

    QString m_rtf;
    qsizetype m_pos = 0;
    QTextCursor m_cursor;
    State m_state;
    QList<State> m_stack;
    QString m_text;
    RtfCodePage m_codePage;
    // Indexed by the number of \cf; an entry without red, green or blue is empty and stands for
    // the text colour.
    QList<std::optional<QColor>> m_colours;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_entryHasColour = false;
    bool m_endsWithParagraph = false;
};

void Reader::read(const QString &rtf)
{
    m_rtf = rtf;
    bool groupStart = false;
    while (m_pos < m_rtf.size()) {
        const QChar c = m_rtf[m_pos];
        if (c == u'{') {
            flush();
            m_stack.append(m_state);
            m_state.colourTable = false;
            groupStart = true;
            ++m_pos;
            continue;
        }
        if (c == u'}') {
            flush();
            if (!m_stack.isEmpty()) {
                const Qt::Alignment before = m_state.align;
                m_state = m_stack.takeLast();
                if (m_state.align != before && !m_state.skip)
                    applyAlignment();
            }
            groupStart = false;
            ++m_pos;
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            ++m_pos;
            continue;
        }
        if (c != u'\\') {
            if (m_state.colourTable && c == u';') {
                // An entry without components still takes its place, so the indexes hold:
                // "\colortbl ;\red255;" gives an empty entry 0 and red as entry 1.
                m_colours.append(m_entryHasColour ? std::optional<QColor>(QColor(m_red, m_green, m_blue))
                                                  : std::nullopt);
                m_red = m_green = m_blue = 0;
                m_entryHasColour = false;
            } else if (!m_state.skip && !m_state.colourTable) {
                addText(QString(c));
            }
            groupStart = false;
            ++m_pos;
            continue;
        }
        // A backslash.
        if (m_pos + 1 >= m_rtf.size()) {
            ++m_pos;
            continue;
        }
        const QChar n = m_rtf[m_pos + 1];
        if (IsRtfLetter(n)) {
            const RtfWord w = ReadRtfWord(m_rtf, m_pos);
            controlWord(w.word, w.param, groupStart);
        } else if (n == u'\'') {
            // Two hex digits must follow: "\'e9" gives byte 233 and moves on by 4. Otherwise only
            // the backslash and the quote are passed over and reading goes on after them.
            const bool hex = m_pos + 3 < m_rtf.size() && IsRtfHex(m_rtf[m_pos + 2])
                             && IsRtfHex(m_rtf[m_pos + 3]);
            if (hex && !m_state.skip && !m_state.colourTable)
                addText(m_codePage.decode(uchar(m_rtf.mid(m_pos + 2, 2).toInt(nullptr, 16))));
            m_pos += hex ? 4 : 2;
        } else {
            m_pos += 2;
            if (n == u'*' && groupStart)
                m_state.skip = true;
            else if (!m_state.skip && !m_state.colourTable) {
                if (n == u'\\' || n == u'{' || n == u'}')
                    addText(QString(n));
                else if (n == u'~')
                    addText(QString(QChar(0xA0)));
                else if (n == u'_')
                    addText(QStringLiteral("-"));
            }
        }
        groupStart = false;
    }
    flush();
    // The last paragraph mark ends the text; it opens no empty paragraph.
    if (m_endsWithParagraph)
        m_cursor.deletePreviousChar();
}

void Reader::controlWord(const QString &word, const QString &param, bool groupStart)
{
    bool ok = false;
    const int number = param.toInt(&ok);
    // Comes before the test of skip: pictures lie in skipped groups, and a brace among their raw
    // bytes would otherwise upset the stack. m_pos already stands after the word and its one
    // space.
    if (word == u"bin" && ok && number > 0) {
        // Raw bytes follow; they are never text.
        m_pos = qMin(m_rtf.size(), m_pos + number);
        return;
    }
    if (groupStart && word == u"colortbl") {
        m_state.colourTable = true;
        m_colours.clear();
        return;
    }
    if (groupStart && SkippedDestinations().contains(word))
        m_state.skip = true;
    if (m_state.skip)
        return;
    if (m_state.colourTable) {
        const int value = ok ? qBound(0, number, 255) : 0;
        if (word == u"red")
            m_red = value;
        else if (word == u"green")
            m_green = value;
        else if (word == u"blue")
            m_blue = value;
        else
            return;
        m_entryHasColour = true;
        return;
    }
    const bool on = param.isEmpty() || (ok && number != 0);
    if (word == u"par" || word == u"cell" || word == u"sect" || word == u"page") {
        newParagraph();
    } else if (word == u"line") {
        addText(QString(QChar::LineSeparator));
    } else if (word == u"tab") {
        addText(QStringLiteral("\t"));
    } else if (word == u"u" && ok) {
        // The parameter is a signed 16-bit number, so units from 0x8000 up come as negative:
        // -10179 + 65536 = 55357, which is 0xD83D, the first half of a surrogate pair.
        const int unit = number < 0 ? number + 65536 : number;
        if (unit >= 0 && unit <= 0xFFFF)
            addText(QString(QChar(char16_t(unit))));
        skipFallback();
    } else if (word == u"uc" && ok) {
        // Kept in the state, so a closing brace brings back the count of the group around it.
        m_state.uc = qBound(0, number, 16);
    } else if (word == u"ansicpg" && ok) {
        m_codePage.setPage(number);
    } else if (word == u"emdash") {
        addText(QString(QChar(0x2014)));
    } else if (word == u"endash") {
        addText(QString(QChar(0x2013)));
    } else if (word == u"bullet") {
        addText(QString(QChar(0x2022)));
    } else if (word == u"lquote") {
        addText(QString(QChar(0x2018)));
    } else if (word == u"rquote") {
        addText(QString(QChar(0x2019)));
    } else if (word == u"ldblquote") {
        addText(QString(QChar(0x201C)));
    } else if (word == u"rdblquote") {
        addText(QString(QChar(0x201D)));
    } else if (word == u"b") {
        // What is gathered so far still has the old weight; without the flush it would change
        // along with the text to come. The format words below flush for the same reason.
        flush();
        m_state.bold = on;
    } else if (word == u"i") {
        flush();
        m_state.italic = on;
    } else if (word == u"ul") {
        flush();
        m_state.underline = on;
    } else if (word == u"ulnone") {
        flush();
        m_state.underline = false;
    } else if (word == u"cf") {
        flush();
        m_state.colour = ok ? number : 0;
    } else if (word == u"fs") {
        flush();
        // 0 leaves the size unset, so the document's own applies; a missing number or one outside
        // 1 to 3999 gives that.
        m_state.halfPoints = ok && number > 0 && number < 4000 ? number : 0;
    } else if (word == u"plain") {
        flush();
        m_state.bold = m_state.italic = m_state.underline = false;
        m_state.colour = 0;
        m_state.halfPoints = 0;
    } else if (word == u"pard") {
        flush();
        m_state.align = Qt::AlignLeft;
        applyAlignment();
    } else if (word == u"qc" || word == u"qr" || word == u"ql" || word == u"qj") {
        flush();
        m_state.align = word == u"qc" ? Qt::AlignHCenter
                        : word == u"qr" ? Qt::AlignRight
                        : word == u"qj" ? Qt::AlignJustify
                                        : Qt::AlignLeft;
        applyAlignment();
    }
}

// The characters a \u escape carries for readers that do not know it.
void Reader::skipFallback()
{
    for (int left = m_state.uc; left > 0 && m_pos < m_rtf.size(); --left) {
        const QChar c = m_rtf[m_pos];
        if (c == u'{' || c == u'}')
            return;
        if (c != u'\\') {
            ++m_pos;
            continue;
        }
        if (m_pos + 1 >= m_rtf.size())
            return;
        const QChar n = m_rtf[m_pos + 1];
        if (n == u'\'') {
            m_pos = qMin(m_rtf.size(), m_pos + 4);
        } else if (IsRtfLetter(n)) {
            ReadRtfWord(m_rtf, m_pos);
        } else {
            m_pos += 2;
        }
    }
}

void Reader::addText(const QString &text)
{
    m_text += text;
    m_endsWithParagraph = false;
}

void Reader::flush()
{
    if (m_text.isEmpty())
        return;
    m_cursor.insertText(WithoutLoneSurrogates(m_text), format());
    m_text.clear();
}

void Reader::newParagraph()
{
    flush();
    m_cursor.insertBlock();
    applyAlignment();
    // Cleared again by addText, so at the end it is set only when no text followed the last mark,
    // as in "a\par}"; read() then takes the empty block away.
    m_endsWithParagraph = true;
}

void Reader::applyAlignment()
{
    QTextBlockFormat block = m_cursor.blockFormat();
    if (block.alignment() == m_state.align)
        return;
    block.setAlignment(m_state.align);
    m_cursor.setBlockFormat(block);
}

QTextCharFormat Reader::format() const
{
    QTextCharFormat f;
    f.setFontWeight(m_state.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(m_state.italic);
    f.setFontUnderline(m_state.underline);
    // Index 0, an index past the table and an empty entry leave the foreground unset, so the text
    // shows in the default colour.
    if (m_state.colour > 0 && m_state.colour < m_colours.size() && m_colours[m_state.colour])
        f.setForeground(*m_colours[m_state.colour]);
    if (m_state.halfPoints > 0)
        f.setFontPointSize(m_state.halfPoints / 2.0);
    return f;
}

} // namespace

void ReadRtfInto(const QString &rtf, QTextDocument *document)
{
    // Emptied first, so the reader's cursor starts in an empty document. A Reader serves one call,
    // as read() does not reset its position or stack.
    document->clear();
    Reader reader(document);
    reader.read(rtf);
}
