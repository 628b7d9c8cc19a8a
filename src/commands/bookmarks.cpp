/*
 * Writes bookmark markers and finds them again by plain text search on the shared opening part.
 */
#include "commands/bookmarks.h"

namespace Bookmarks {

ScanResult Scan(const QString &text)
{
    ScanResult result;
    const qsizetype length = text.size();
    qsizetype from = 0;
    while (from < length) {
        const qsizetype at = text.indexOf(Opening, from, Qt::CaseSensitive);
        if (at < 0)
            return result;
        const qsizetype nameStart = at + Opening.size();
        const qsizetype close = text.indexOf(QLatin1Char('\''), nameStart);
        // Without the limit, an unclosed marker would take its name up to some later apostrophe.
        if (close >= 0 && close - nameStart < ScanWindow)
            result.names.append(text.mid(nameStart, close - nameStart));
        from = nameStart;
    }
    // Reached only when the text is empty or ends exactly with an opening part.
    result.ranPastEnd = true;
    return result;
}

qsizetype Find(const QString &text, const QString &name)
{
    return text.indexOf(QString(Opening) + name + QLatin1Char('\''), 0, Qt::CaseSensitive);
}

} // namespace Bookmarks

QString BookmarkComment(const QString &name)
{
    return QString(Bookmarks::Opening) + name + QString(Bookmarks::Closing);
}
