/*
 * Finds and replaces text without regard to letter case, and converts hit positions to list items
 * and back. The item format is shared by HitItemText, which writes it, and HitItemPosition, which
 * reads it, so the two must change together. The window snapping at the end is independent of the
 * rest.
 */
#include "commands/searchhits.h"

#include <QStringMatcher>

QList<qsizetype> FindAllHits(const QString &text, const QString &what)
{
    QList<qsizetype> hits;
    if (what.isEmpty())
        return hits;
    const QStringMatcher matcher(what, Qt::CaseInsensitive);
    // The search resumes one character after the last hit's start, not after its end; that is what
    // finds overlapping hits.
    for (qsizetype at = matcher.indexIn(text, 0); at >= 0; at = matcher.indexIn(text, at + 1))
        hits.append(at);
    return hits;
}

QString HitItemText(qsizetype position)
{
    return QStringLiteral("Char: ") + QString::number(position);
}

QStringList HitItemTexts(const QList<qsizetype> &positions)
{
    QStringList items;
    items.reserve(positions.size());
    for (qsizetype p : positions)
        items.append(HitItemText(p));
    return items;
}

std::optional<qsizetype> HitItemPosition(const QString &item)
{
    bool ok = false;
    // The 6 is the length of "Char: ", so "Char: 12" leaves "12". An item with nothing after the
    // prefix fails the conversion.
    const qlonglong n = item.mid(6).toLongLong(&ok);
    if (!ok || n < 0)
        return std::nullopt;
    return qsizetype(n);
}

QString ReplaceAllIgnoringCase(const QString &text, const QString &what, const QString &with)
{
    QString result = text;
    // QString::replace with an empty search text would insert the replacement around every
    // character, hence the check.
    if (!what.isEmpty())
        result.replace(what, with, Qt::CaseInsensitive);
    return result;
}

double SnapToScreenEdge(double position, double size, double screenStart, double screenSize)
{
    constexpr double kSnap = 200;
    // The near edge is tested first and wins when both are in reach. With a screen from 0 to 12000
    // and a window of 3000, position 150 gives 0, 8900 gives 9000 since it exceeds 8800, and
    // exactly 200 stays put. A position beyond an edge is also brought back to it.
    if (position - screenStart < kSnap)
        return screenStart;
    if (screenStart + screenSize - size - kSnap < position)
        return screenStart + screenSize - size;
    return position;
}
