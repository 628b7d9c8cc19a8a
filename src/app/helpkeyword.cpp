#include "app/helpkeyword.h"

bool TagAroundCaret(const QString &text, qsizetype caret, qsizetype &start, qsizetype &length)
{
    const qsizetype n = text.size();
    if (caret < 0 || caret > n)
        return false;

    qsizetype from = -1;
    for (qsizetype i = 0; i <= 200; ++i) {
        const qsizetype at = caret - i - 1;
        if (at < 0)
            return false;
        if (text[at] == u'<') {
            from = at;
            break;
        }
        if (text[at] == u'>')
            return false;
    }
    if (from < 0)
        return false;

    for (qsizetype j = 0; j <= 200; ++j) {
        const qsizetype at = caret + j - 1;
        if (at >= n)
            return false;
        if (text[at] == u'>') {
            start = from;
            length = at + 1 - from;
            return true;
        }
    }
    return false;
}

QString HelpKeywordFromSelection(const QString &selText)
{
    QString t = selText;
    if (t.isEmpty())
        return QString();

    // A start tag with attributes keeps only its name; a tag broken over two
    // lines has its name end at the line break just as at a blank.
    qsizetype blank = -1;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i].isSpace()) {
            blank = i;
            break;
        }
    if (blank >= 0)
        t = t.left(blank) + u'>';

    // The angle brackets. A single character is gone after the first cut.
    t.chop(1);
    if (t.isEmpty())
        return QString();
    t.remove(0, 1);

    if (t.startsWith(u'\\') || t.startsWith(u'/'))
        t.remove(0, 1);
    t = t.toLower();
    if (t == QLatin1String("!doctype"))
        t = QStringLiteral("doctype");
    return t;
}

QString HelpKeywordAtCaret(const QString &text, qsizetype selStart, qsizetype selLength)
{
    qsizetype start = selStart, length = selLength;
    TagAroundCaret(text, selStart, start, length);
    if (start < 0 || length < 0 || start + length > text.size())
        return QString();
    return HelpKeywordFromSelection(text.mid(start, length));
}
