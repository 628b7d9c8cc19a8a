#include "commands/endtag.h"

#include <QLatin1StringView>

namespace {

// Start tags that take no end tag. A prefix covers every longer name that
// starts with it ("<col" also colgroup, "<!" comments and declarations).
constexpr QLatin1StringView kNeverClosed[] = {
    QLatin1StringView("<br"), QLatin1StringView("<area"), QLatin1StringView("<hr"),
    QLatin1StringView("<base"), QLatin1StringView("<meta"), QLatin1StringView("<col"),
    QLatin1StringView("<!"), QLatin1StringView("<isindex"), QLatin1StringView("<img"),
};

bool neverClosed(QStringView at)
{
    for (QLatin1StringView prefix : kNeverClosed)
        if (at.startsWith(prefix, Qt::CaseSensitive))
            return true;
    return false;
}

} // namespace

QString EndTagFor(const QString &text, qsizetype caret)
{
    caret = qMin(caret, text.size());
    QString lastEnd;
    // The character right before the caret never starts a tag.
    for (qsizetype i = caret - 2; i >= 0; --i) {
        if (text[i] != QLatin1Char('<'))
            continue;
        const qsizetype close = text.indexOf(QLatin1Char('>'), i);
        if (close < 0)
            continue;
        const QStringView at = QStringView(text).mid(i);
        if (at.startsWith(QLatin1String("</"))) {
            lastEnd = text.mid(i, close - i + 1);
            continue;
        }
        if (neverClosed(at))
            continue;
        QString candidate = QLatin1String("</") + text.mid(i + 1, close - i - 1) + QLatin1Char('>');
        // Attributes are cut at the first blank; a line break or a tab after
        // the name is no blank, so such a candidate keeps the rest of the tag.
        const qsizetype blank = candidate.indexOf(QLatin1Char(' '));
        if (blank >= 0)
            candidate = candidate.left(blank) + QLatin1Char('>');
        if (candidate != lastEnd)
            return candidate;
    }
    return QString();
}
