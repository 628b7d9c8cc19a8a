/*
 * Works out from plain text and a position what completion should insert, look up or leave alone,
 * without touching a widget or keeping state between calls. startTagBefore yields a tag without
 * its ">", which is the form isEmptyElement, isEndTag and endTagFor expect. Caret and selection
 * positions are clamped or range-checked here, whereas startTagBefore relies on its index lying
 * within the text. The shortcut rules only describe an action as a kind and a text; carrying it
 * out is left to the caller.
 */
#include "completion/completionrules.h"

#include "document/keycodes.h"
#include "document/tagreader.h"

#include <QStringList>

namespace {

// Strips U+0020 only, unlike QString::trimmed(), which would also take tabs and line breaks. A
// string of nothing but blanks comes out empty, since b stops at a.
QString trimBlanks(const QString &s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a) == u' ')
        ++a;
    while (b > a && s.at(b - 1) == u' ')
        --b;
    return s.mid(a, b - a);
}

} // namespace

namespace CompletionRules {

bool isEmptyElement(const QString &c)
{
    // Compared as a whole: used as a beginning, "<li" would also take in "<listing".
    static const QStringList whole = {"<br", "<meta", "<hr", "<bgsound", "<li"};
    // The blank in "<col " keeps "<colgroup" out, while "<!" takes in comments and the doctype
    // alike.
    static const QStringList beginning = {"<!", "<param", "<frame", "<wbr", "<spacer", "<link", "<keygen",
                                          "<isindex", "<input", "<img", "<hr", "<col ", "<basefont", "<base",
                                          "<area"};
    for (const QString &w : whole)
        if (c.compare(w, Qt::CaseInsensitive) == 0)
            return true;
    for (const QString &b : beginning)
        if (c.startsWith(b, Qt::CaseSensitive))
            return true;
    return false;
}

QString startTagBefore(const QString &text, qsizetype gt)
{
    // k is both the distance from gt and the length of the result: in "<b>" with gt 2, k = 2
    // reaches the "<" and gives "<b".
    for (qsizetype k = 1; k <= 100; ++k) {
        const qsizetype from = gt - k;
        if (from < 0)
            return {};
        const QChar first = text.at(from);
        if (first == u'>')
            return {};
        if (first == u'<')
            return text.mid(from, k);
    }
    return {};
}

bool isEndTag(const QString &c)
{
    // The size test comes first because a lone "<" has no character at index 1.
    return c.size() > 1 && (c.at(1) == u'/' || c.at(1) == u'\\');
}

QString endTagFor(const QString &c, bool upperCaseWithAttributes)
{
    const qsizetype blank = c.indexOf(u' ');
    if (blank < 0 || blank == c.size() - 1)
        return QStringLiteral("</") + c.mid(1) + u'>';
    // In "<table border" the blank is at 6, so the 5 characters from index 1 give "table".
    QString name = c.mid(1, blank - 1);
    if (upperCaseWithAttributes)
        name = name.toUpper();
    return QStringLiteral("</") + name + u'>';
}

LineStart lineStart(const QString &text, qsizetype caret)
{
    LineStart r;
    caret = qBound<qsizetype>(0, caret, text.size());
    // The scan stops on a line break or at -1, so i + 1 is the line start either way. With "ab",
    // CR LF and two blanks before caret 6, it stops at 3 and gives start 4 with 2 blanks.
    qsizetype i = caret - 1;
    while (i >= 0 && text.at(i) != u'\r' && text.at(i) != u'\n')
        --i;
    r.start = i + 1;
    while (r.start + r.blanks < caret && text.at(r.start + r.blanks) == u' ')
        ++r.blanks;
    return r;
}

QString tagLabelAtCaret(const QString &text, qsizetype caret)
{
    caret = qBound<qsizetype>(0, caret, text.size());
    // The blank just typed is skipped: the tag is the one around the caret
    // before it, found the way every command finds the tag at the caret.
    const auto found = FindTagAtCaret(text, caret - 1);
    if (!found)
        return {};
    const QString tag = text.mid(found->first, found->second);
    if (isEndTag(tag))
        return {};
    // Without a blank the name has not been left yet, so there is no label; in "<table " the blank
    // at 6 ends the name and gives "<TABLE>".
    const qsizetype blank = tag.indexOf(u' ');
    if (blank < 0)
        return {};
    return u'<' + tag.mid(1, blank - 1).toUpper() + u'>';
}

std::optional<QString> attributeNameAtCaret(const QString &text, qsizetype caret)
{
    caret = qBound<qsizetype>(0, caret, text.size());
    // Backward position k is the character at index caret - k.
    qsizetype equals = 0;
    // Starting at 1 would meet the quote that was just typed and give up at once. As k is at least
    // 2, equals can use 0 for "not found".
    for (qsizetype k = 2; k <= 101; ++k) {
        const qsizetype i = caret - k;
        if (i < 0)
            return std::nullopt;
        const QChar ch = text.at(i);
        if (ch == u'=') {
            equals = k;
            break;
        }
        if (ch == u'>' || ch == u'<' || ch == u'"')
            return std::nullopt;
    }
    if (equals == 0)
        return std::nullopt;

    // The name starts after the nearest blank before the character ahead of
    // the "="; at the start of the text it starts there.
    qsizetype from = -1;
    // The character directly before the "=" is passed over, so a blank there does not cut the name
    // off: both href=" and href =" give "href".
    for (qsizetype k = equals + 2; k <= 102; ++k) {
        const qsizetype i = caret - k;
        if (i < 0) {
            from = 0;
            break;
        }
        if (text.at(i) == u' ') {
            from = i;
            break;
        }
    }
    // No blank within reach: the name is cut at a fixed distance, which can fall below 0 for a
    // caret just past 100, hence the clamp.
    if (from < 0)
        from = qMax<qsizetype>(0, caret - 103);
    // Only blanks are trimmed: a line break or a tab next to the name keeps it
    // from matching any attribute.
    QString name = trimBlanks(text.mid(from, (caret - 2) - from)).toLower();
    // The cut ends two characters before the caret, so with a blank between "=" and the quote, as
    // in href= ", the "=" is still attached and has to go.
    if (name.endsWith(u'=')) {
        name.chop(1);
        name = trimBlanks(name);
    }
    return name;
}

bool blankLeavesTagList(const QString &text, qsizetype caret, const QString &typed, int selected)
{
    // A negative row (nothing selected) counts like row 0, and the caret tests must precede at(),
    // which needs a valid index.
    return typed.isEmpty() && selected <= 0 && caret > 0 && caret <= text.size() && text.at(caret - 1) == u'<';
}

QString tagNameInTypedCase(const QString &name, const QString &typed)
{
    // For table, "T" gives "TABLE" and "Ta" gives "table". The empty test is needed because an
    // empty string equals its own upper case.
    if (!typed.isEmpty() && typed == typed.toUpper())
        return name.toUpper();
    return name.toLower();
}

// Widens the selection to whole lines, rebuilds them one by one and keeps each line break as it
// was. Example: "ab" and "cd", each followed by CR LF, all 8 characters selected: the replaced
// range is 0 to 6, the new text has 14 characters, and the new selection is 16 long because it
// takes in the untouched last CR LF again.
std::optional<LineIndent> indentLines(const QString &text, qsizetype selStart, qsizetype selLength, bool back)
{
    selStart = qBound<qsizetype>(0, selStart, text.size());
    const qsizetype selEnd = qBound<qsizetype>(selStart, selStart + selLength, text.size());
    const QStringView selected = QStringView(text).mid(selStart, selEnd - selStart);
    if (!selected.contains(u'\n') && !selected.contains(u'\r'))
        return std::nullopt;
    LineIndent r;
    r.start = lineStart(text, selStart).start;
    // A selection that ends at the start of a line leaves that line alone.
    qsizetype last = selEnd;
    const bool endsAtLineStart = last > r.start && (text.at(last - 1) == u'\n' || text.at(last - 1) == u'\r');
    if (endsAtLineStart) {
        --last;
        // CR LF is stepped over as one break; stopping between the two would leave the CR in the
        // block and make it count as one more line.
        if (last > r.start && text.at(last) == u'\n' && text.at(last - 1) == u'\r')
            --last;
    } else {
        while (last < text.size() && text.at(last) != u'\r' && text.at(last) != u'\n')
            ++last;
    }
    r.length = last - r.start;
    const QString block = text.mid(r.start, r.length);
    static const QString blanks = QStringLiteral("    ");
    qsizetype i = 0;
    // "<=" lets an empty line at the end of the block, or a wholly empty block, still get its
    // turn; the break below ends the loop.
    while (i <= block.size()) {
        qsizetype eol = i;
        while (eol < block.size() && block.at(eol) != u'\r' && block.at(eol) != u'\n')
            ++eol;
        const QStringView line = QStringView(block).mid(i, eol - i);
        if (back) {
            // Only blanks are removed, so a line starting with two loses two and one starting with
            // a tab loses nothing.
            qsizetype n = 0;
            while (n < 4 && n < line.size() && line.at(n) == u' ')
                ++n;
            r.text += line.mid(n);
        } else {
            r.text += blanks;
            r.text += line;
        }
        if (eol >= block.size())
            break;
        const qsizetype breakLength = block.mid(eol, 2) == QLatin1String("\r\n") ? 2 : 1;
        r.text += block.mid(eol, breakLength);
        i = eol + breakLength;
    }
    r.selStart = r.start;
    r.selLength = r.text.size() + (endsAtLineStart ? selEnd - last : 0);
    return r;
}

Shortcut shortcutFor(int keyCode, int shift)
{
    using namespace KeyCodes;
    // An exact match, so Ctrl+Alt, which Windows also reports for AltGr, triggers none of these
    // while a character is being typed.
    if (shift == CtrlMask) {
        switch (keyCode) {
        case NumPadPlus: return {Shortcut::InsertSource, QStringLiteral("<BIG></BIG>")};
        case Enter: return {Shortcut::InsertSource, QStringLiteral("<P>")};
        case NumPadMinus: return {Shortcut::InsertSource, QStringLiteral("<SMALL></SMALL>")};
        case Space: return {Shortcut::ReplaceSelection, QStringLiteral("&nbsp;")};
        case KeyB: return {Shortcut::InsertSource, QStringLiteral("<B></B>")};
        case KeyI: return {Shortcut::InsertSource, QStringLiteral("<I></I>")};
        case KeyU: return {Shortcut::InsertSource, QStringLiteral("<U></U>")};
        case KeyV: return {Shortcut::Paste, QString()};
        case KeyL: return {Shortcut::InsertSource, QStringLiteral("<div align=\"left\"></div>")};
        case KeyE: return {Shortcut::InsertSource, QStringLiteral("<div align=\"center\"></div>")};
        case KeyR: return {Shortcut::InsertSource, QStringLiteral("<div align=\"right\"></div>")};
        default: return {};
        }
    }
    // A bit test, unlike the one above: Ctrl+Shift+Enter also gives "<BR>". Returning here for
    // other keys keeps Shift+Tab from reaching the Tab rule below.
    if (shift & ShiftMask) {
        if (keyCode == Enter)
            return {Shortcut::InsertSource, QStringLiteral("<BR>")};
        if (keyCode == Space)
            return {Shortcut::InsertSource, QStringLiteral("&nbsp;")};
        return {};
    }
    if (keyCode == Tab)
        return {Shortcut::ReplaceSelection, QStringLiteral("    ")};
    return {};
}

} // namespace CompletionRules
