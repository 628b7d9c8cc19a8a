/*
 * Tracks which block separators of a QTextDocument are soft: a line was cut into rows there, and
 * the text itself has no break. The positions in m_at are shared by all queries, which search them
 * by halving, so every change must keep them ascending. They drive the conversion between document
 * positions, where a separator is one character, and text positions, where a hard break is two and
 * a soft one none. Each edit of the document needs an update, or the positions go stale; findAgain
 * rebuilds them from the marks in the formats.
 */
#include "document/softbreaks.h"

#include "document/crlfpositions.h"
#include "document/documentglobals.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <limits>

namespace {

constexpr int DefaultSplit = 8192;
constexpr int DefaultRow = 500;
int SplitLength = DefaultSplit;
int RowLength = DefaultRow;

// The mark a soft break's format carries.
constexpr int SoftMark = QTextFormat::UserProperty + 0x50f7;

} // namespace

int SoftBreaks::splitLength() { return qMax(SplitLength, LargeFileLimit); }
int SoftBreaks::rowLength() { return RowLength; }
// Half the split length, 4096 for the default 8192, but not below LargeFileLimit; it never exceeds
// splitLength().
int SoftBreaks::joinLength() { return qMax(SplitLength / 2, LargeFileLimit); }

void SoftBreaks::setLengths(int split, int row)
{
    SplitLength = split > 0 ? split : DefaultSplit;
    RowLength = row > 0 ? qMax(row, 2) : DefaultRow;
}

QTextCharFormat SoftBreaks::softFormat(const QTextCharFormat &plain)
{
    QTextCharFormat f = plain;
    f.setProperty(SoftMark, true);
    return f;
}

bool SoftBreaks::isSoftFormat(const QTextCharFormat &f) { return f.boolProperty(SoftMark); }

int SoftBreaks::before(int p) const
{
    return int(std::lower_bound(m_at.begin(), m_at.end(), p) - m_at.begin());
}

bool SoftBreaks::isSoft(int p) const
{
    return std::binary_search(m_at.begin(), m_at.end(), p);
}

bool SoftBreaks::endsSoft(const QTextBlock &b) const
{
    return !m_at.empty() && b.isValid() && isSoft(b.position() + b.length() - 1);
}

bool SoftBreaks::continues(const QTextBlock &b) const
{
    return !m_at.empty() && b.isValid() && b.position() > 0 && isSoft(b.position() - 1);
}

// Expects m_at still in the positions from before the edit, and the document already changed. With
// breaks at 10, 20 and 30, update(15, 10, 4) drops 20 and moves 30 to 24; new breaks are then
// looked for at 15 to 18.
void SoftBreaks::update(int from, int removed, int added)
{
    auto lo = std::lower_bound(m_at.begin(), m_at.end(), from);
    auto hi = std::lower_bound(lo, m_at.end(), from + removed);
    const int delta = added - removed;
    for (auto it = hi; it != m_at.end(); ++it)
        *it += delta;
    lo = m_at.erase(lo, hi);
    if (!m_everMarked || added <= 0)
        return;
    // Breaks in the part that came: a soft one keeps its mark.
    std::vector<int> found;
    const int to = from + added;
    for (QTextBlock b = m_doc->findBlock(from); b.isValid(); b = b.next()) {
        const int end = b.position() + b.length() - 1;
        if (end >= to || !b.next().isValid())
            break;
        if (end >= from && isSoftFormat(b.next().charFormat()))
            found.push_back(end);
    }
    m_at.insert(lo, found.begin(), found.end());
}

void SoftBreaks::addKnown(const std::vector<int> &at)
{
    if (at.empty())
        return;
    m_everMarked = true;
    // Appending keeps the order only when the new positions all come later, and at must itself be
    // ascending. An equal position takes the merge below, which drops duplicates.
    if (m_at.empty() || m_at.back() < at.front()) {
        m_at.insert(m_at.end(), at.begin(), at.end());
        return;
    }
    std::vector<int> merged;
    merged.reserve(m_at.size() + at.size());
    std::merge(m_at.begin(), m_at.end(), at.begin(), at.end(), std::back_inserter(merged));
    merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
    m_at.swap(merged);
}

void SoftBreaks::findAgain()
{
    m_at.clear();
    if (!m_everMarked)
        return;
    for (QTextBlock b = m_doc->begin(); b.isValid() && b.next().isValid(); b = b.next())
        if (isSoftFormat(b.next().charFormat()))
            m_at.push_back(b.position() + b.length() - 1);
}

void SoftBreaks::clear()
{
    m_at.clear();
    m_at.shrink_to_fit();
    m_everMarked = false;
}

// ----- positions and lines -----

qsizetype SoftBreaks::toText(qsizetype p) const
{
    if (m_at.empty())
        return CrLfPositions::fromDocument(m_doc, p);
    const qsizetype last = m_doc->characterCount() - 1;
    p = qBound<qsizetype>(0, p, last);
    // The block number adds one for each separator before p, which makes every break two
    // characters; a soft one must count none, so two come off. For "abc", a soft break and "def",
    // position 4 gives 4 + 1 - 2 = 3.
    return p + m_doc->findBlock(int(p)).blockNumber() - 2 * qsizetype(before(int(p)));
}

qsizetype SoftBreaks::toDocument(qsizetype q) const
{
    if (m_at.empty())
        return CrLfPositions::toDocument(m_doc, q);
    if (q <= 0)
        return 0;
    // The block whose text start is the last one not after q.
    auto startOf = [this](const QTextBlock &b) {
        return qsizetype(b.position()) + b.blockNumber() - 2 * qsizetype(before(b.position()));
    };
    // Text starts never decrease from block to block, so halving works. The end of a soft row and
    // the start of the next share one text position, and the later row wins: with "abc" and "def"
    // as above, 3 leads to 4.
    int lo = 0, hi = m_doc->blockCount() - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (startOf(m_doc->findBlockByNumber(mid)) <= q)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock b = m_doc->findBlockByNumber(lo);
    const qsizetype offset = q - startOf(b);
    const qsizetype len = b.length() - 1;
    if (offset <= len)
        return b.position() + offset;
    // Reached between the two characters of a hard break, which leads to the next block's start,
    // or past the end of the text, which leads to the end of the last block.
    return b.next().isValid() ? b.position() + len + 1 : b.position() + len;
}

qsizetype SoftBreaks::textLength() const
{
    return CrLfPositions::length(m_doc) - 2 * qsizetype(m_at.size());
}

int SoftBreaks::lineCount() const { return m_doc->blockCount() - int(m_at.size()); }

int SoftBreaks::lineOf(const QTextBlock &b) const
{
    if (!b.isValid())
        return -1;
    return b.blockNumber() - (m_at.empty() ? 0 : before(b.position()));
}

int SoftBreaks::lineOfBreak(int i) const
{
    return m_doc->findBlock(m_at[size_t(i)]).blockNumber() - i;
}

int SoftBreaks::firstBreakOfLine(int line) const
{
    int lo = 0, hi = int(m_at.size());
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (lineOfBreak(mid) < line)
            lo = mid + 1;
        else
            hi = mid;
    }
    // This is also the number of soft breaks in earlier lines, even when the line has none of its
    // own; firstRow and lastRow rely on that.
    return lo;
}

QTextBlock SoftBreaks::firstRow(int line) const
{
    if (line < 0)
        return QTextBlock();
    if (m_at.empty())
        return m_doc->findBlockByNumber(line);
    // Each soft break of an earlier line adds a row before it.
    return m_doc->findBlockByNumber(line + firstBreakOfLine(line));
}

QTextBlock SoftBreaks::firstRow(const QTextBlock &row) const
{
    if (!continues(row))
        return row;
    return firstRow(lineOf(row));
}

QTextBlock SoftBreaks::lastRow(const QTextBlock &row) const
{
    if (!endsSoft(row))
        return row;
    const int line = lineOf(row);
    // The breaks of this line from this row on, each one row more.
    const int first = before(row.position());
    const int last = firstBreakOfLine(line + 1);
    return m_doc->findBlockByNumber(row.blockNumber() + (last - first));
}

// ----- the text -----

QString SoftBreaks::text(int from, int to, const BreakText &breakText) const
{
    QString out;
    if (to <= from)
        return out;
    // Room for a two-character break in place of each separator: the text
    // is not copied again on the way.
    const int blocks = m_doc->findBlock(to).blockNumber() - m_doc->findBlock(from).blockNumber();
    out.reserve(qsizetype(to - from) + qMax(blocks, 0) + 64);
    // The limit is out of reach, so the whole text gathers in out, and the one flush at the end
    // must leave it untouched.
    pieces(from, to, breakText, out, std::numeric_limits<qsizetype>::max(),
           [](QString &) { return true; });
    return out;
}

bool SoftBreaks::pieces(int from, int to, const BreakText &breakText, QString &out,
                        qsizetype flushAt, const Flush &flush) const
{
    from = qMax(from, 0);
    to = qMin(to, m_doc->characterCount() - 1);
    QTextBlock b = m_doc->findBlock(from);
    if (from >= to || !b.isValid())
        return out.isEmpty() || flush(out);
    // Block by block, each a run of fragments: a fragment's text is one
    // piece of the document's buffer, whatever its length.
    auto soft = std::lower_bound(m_at.begin(), m_at.end(), from);
    for (; b.isValid(); b = b.next()) {
        const int start = b.position();
        if (start >= to)
            break;
        const int end = start + b.length() - 1;  // the block's separator
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int a = qMax(from, f.position());
            const int z = qMin(to, f.position() + f.length());
            if (a < z)
                out += QStringView(f.text()).mid(a - f.position(), z - a);
        }
        if (end >= to)
            break;
        while (soft != m_at.end() && *soft < end)
            ++soft;
        if (soft == m_at.end() || *soft != end)
            out += breakText(b);
        // Flushing waits for the end of a block, so a piece can be longer than flushAt. A soft
        // break may fall inside a surrogate pair; the text is then held back until both halves are
        // in one piece.
        if (out.size() >= flushAt && !out.back().isHighSurrogate()) {
            if (!flush(out))
                return false;
            out.resize(0);
        }
    }
    return out.isEmpty() || flush(out);
}
