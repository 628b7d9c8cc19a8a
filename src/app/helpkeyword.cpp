#include "app/helpkeyword.h"

#include "document/tagreader.h"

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
    if (const auto tag = FindTagAtCaret(text, selStart)) {
        start = tag->first;
        length = tag->second;
    }
    if (start < 0 || length < 0 || start + length > text.size())
        return QString();
    return HelpKeywordFromSelection(text.mid(start, length));
}
