/*
 * Translates between QTextDocument positions, which count a line break as one character, and
 * positions that count it as two. The two differ by the number of breaks before them, which is the
 * block number, so each direction only adds or subtracts that.
 */
#include "document/crlfpositions.h"

#include <QTextBlock>
#include <QTextDocument>

namespace CrLfPositions {

qsizetype toDocument(const QTextDocument *doc, qsizetype q)
{
    if (q <= 0)
        return 0;
    // The line whose CR LF start is the last one not after q.
    int lo = 0, hi = doc->blockCount() - 1;
    while (lo < hi) {
        // Rounds up, since with hi = lo + 1 a mid equal to lo would never end the loop.
        const int mid = lo + (hi - lo + 1) / 2;
        if (qsizetype(doc->findBlockByNumber(mid).position()) + mid <= q)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock b = doc->findBlockByNumber(lo);
    const qsizetype offset = q - (qsizetype(b.position()) + lo);
    const qsizetype len = b.length() - 1;
    if (offset <= len)
        return b.position() + offset;
    // For the lines "ab" and "cd", q = 3 has offset 3 > len 2 and gives 3, where "cd" starts.
    return b.next().isValid() ? b.position() + len + 1 : b.position() + len;
}

qsizetype fromDocument(const QTextDocument *doc, qsizetype p)
{
    const qsizetype last = doc->characterCount() - 1;
    p = qBound<qsizetype>(0, p, last);
    return p + doc->findBlock(int(p)).blockNumber();
}

qsizetype length(const QTextDocument *doc)
{
    return qsizetype(doc->characterCount()) - 1 + (doc->blockCount() - 1);
}

QString toCrLf(QString s)
{
    s.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return s;
}

} // namespace CrLfPositions
