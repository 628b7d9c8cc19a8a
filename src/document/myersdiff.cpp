/*
 * Turns two integer sequences into an ordered list of equal and changed hunks. diff() trims what a
 * range shares at its ends and hands the rest to bisect(), which picks a crossing point and
 * recurses through split(). The recursion runs strictly left to right, because keep() and change()
 * pass no positions: hunks are placed by running cursors. Deletions and insertions stay pending
 * until flush(), so run() must flush once more at the end.
 */
#include "document/myersdiff.h"

#include <algorithm>

namespace {

// Collects the edit script as runs of kept, deleted and inserted items, in order.
class Differ
{
public:
    Differ(const std::vector<int> &a, const std::vector<int> &b) : m_a(a), m_b(b) {}

    std::vector<DiffHunk> run()
    {
        diff(0, qsizetype(m_a.size()), 0, qsizetype(m_b.size()));
        flush();
        return std::move(m_hunks);
    }

private:
    void keep(qsizetype n)
    {
        // Returning before the flush matters: an empty run must not cut one change into two hunks.
        if (n <= 0)
            return;
        flush();
        // Equal runs can touch where two halves meet, a suffix of the left then a prefix of the
        // right; extending the last hunk keeps them one.
        if (!m_hunks.empty() && m_hunks.back().equal) {
            m_hunks.back().a1 += n;
            m_hunks.back().b1 += n;
        } else {
            m_hunks.push_back({m_ai, m_ai + n, m_bi, m_bi + n, true});
        }
        m_ai += n;
        m_bi += n;
    }
    void change(qsizetype deleted, qsizetype inserted)
    {
        m_pendingDel += deleted;
        m_pendingIns += inserted;
    }
    // Changes pile up until the next kept run, so one hunk holds every
    // deletion and insertion between two equal runs.
    void flush()
    {
        if (m_pendingDel == 0 && m_pendingIns == 0)
            return;
        m_hunks.push_back({m_ai, m_ai + m_pendingDel, m_bi, m_bi + m_pendingIns, false});
        m_ai += m_pendingDel;
        m_bi += m_pendingIns;
        m_pendingDel = m_pendingIns = 0;
    }

    void diff(qsizetype aLo, qsizetype aHi, qsizetype bLo, qsizetype bHi)
    {
        qsizetype prefix = 0;
        while (aLo + prefix < aHi && bLo + prefix < bHi && m_a[size_t(aLo + prefix)] == m_b[size_t(bLo + prefix)])
            ++prefix;
        keep(prefix);
        aLo += prefix;
        bLo += prefix;
        // Counted against the already advanced aLo and bLo, so no item is matched twice: [1, 1]
        // against [1] gives a prefix of 1, no suffix and one deletion.
        qsizetype suffix = 0;
        while (aHi - suffix > aLo && bHi - suffix > bLo
               && m_a[size_t(aHi - suffix - 1)] == m_b[size_t(bHi - suffix - 1)])
            ++suffix;
        aHi -= suffix;
        bHi -= suffix;
        if (aLo == aHi || bLo == bHi)
            change(aHi - aLo, bHi - bLo);
        else
            bisect(aLo, aHi, bLo, bHi);
        keep(suffix);
    }

    // Finds the middle snake of the shortest edit by searching from both ends
    // at once, then solves the two halves on each side of it.
    void bisect(qsizetype aLo, qsizetype aHi, qsizetype bLo, qsizetype bHi)
    {
        // Both ranges are non-empty here and differ at their first and last items. For [1, 2]
        // against [2, 3], the searches meet at x = 2, y = 1: the left half deletes 1 and keeps 2,
        // the right half inserts 3.
        const qsizetype n = aHi - aLo, m = bHi - bLo;
        const qsizetype maxD = (n + m + 1) / 2;
        const qsizetype offset = maxD;
        const qsizetype length = 2 * maxD + 2;
        std::vector<qsizetype> v1(size_t(length), -1), v2(size_t(length), -1);
        // Seeds round 0, whose diagonal 0 reads its start from the slot above.
        v1[size_t(offset + 1)] = 0;
        v2[size_t(offset + 1)] = 0;
        const qsizetype delta = n - m;
        // The edit count has the parity of delta, so an odd delta is met in the forward pass, an
        // even one in the reverse pass.
        const bool front = (delta % 2) != 0;
        qsizetype k1start = 0, k1end = 0, k2start = 0, k2end = 0;
        for (qsizetype d = 0; d < maxD; ++d) {
            for (qsizetype k1 = -d + k1start; k1 <= d - k1end; k1 += 2) {
                const qsizetype k1off = offset + k1;
                qsizetype x1;
                // Slots hold the furthest x per diagonal x - y. Coming from k1 + 1 inserts an item
                // of b and leaves x alone; coming from k1 - 1 deletes one of a.
                if (k1 == -d || (k1 != d && v1[size_t(k1off - 1)] < v1[size_t(k1off + 1)]))
                    x1 = v1[size_t(k1off + 1)];
                else
                    x1 = v1[size_t(k1off - 1)] + 1;
                qsizetype y1 = x1 - k1;
                while (x1 < n && y1 < m && m_a[size_t(aLo + x1)] == m_b[size_t(bLo + y1)]) {
                    ++x1;
                    ++y1;
                }
                v1[size_t(k1off)] = x1;
                // Diagonals that ran off the grid are left out of later rounds.
                if (x1 > n) {
                    k1end += 2;
                } else if (y1 > m) {
                    k1start += 2;
                } else if (front) {
                    const qsizetype k2off = offset + delta - k1;
                    // The mirrored diagonal can lie outside the array: n = 6, m = 1 and k1 = -1
                    // give slot 10 of 10.
                    if (k2off >= 0 && k2off < length && v2[size_t(k2off)] != -1) {
                        if (x1 >= n - v2[size_t(k2off)]) {
                            split(aLo, aHi, bLo, bHi, x1, y1);
                            return;
                        }
                    }
                }
            }
            for (qsizetype k2 = -d + k2start; k2 <= d - k2end; k2 += 2) {
                const qsizetype k2off = offset + k2;
                qsizetype x2;
                if (k2 == -d || (k2 != d && v2[size_t(k2off - 1)] < v2[size_t(k2off + 1)]))
                    x2 = v2[size_t(k2off + 1)];
                else
                    x2 = v2[size_t(k2off - 1)] + 1;
                qsizetype y2 = x2 - k2;
                while (x2 < n && y2 < m && m_a[size_t(aLo + n - x2 - 1)] == m_b[size_t(bLo + m - y2 - 1)]) {
                    ++x2;
                    ++y2;
                }
                v2[size_t(k2off)] = x2;
                if (x2 > n) {
                    k2end += 2;
                } else if (y2 > m) {
                    k2start += 2;
                } else if (!front) {
                    const qsizetype k1off = offset + delta - k2;
                    if (k1off >= 0 && k1off < length && v1[size_t(k1off)] != -1) {
                        const qsizetype x1 = v1[size_t(k1off)];
                        // Only x is stored; y follows from the diagonal, k1off - offset.
                        const qsizetype y1 = offset + x1 - k1off;
                        if (x1 >= n - x2) {
                            split(aLo, aHi, bLo, bHi, x1, y1);
                            return;
                        }
                    }
                }
            }
        }
        // Nothing in common.
        change(n, m);
    }

    void split(qsizetype aLo, qsizetype aHi, qsizetype bLo, qsizetype bHi, qsizetype x, qsizetype y)
    {
        // x and y count from aLo and bLo; the left half goes first to keep the cursors right.
        diff(aLo, aLo + x, bLo, bLo + y);
        diff(aLo + x, aHi, bLo + y, bHi);
    }

    const std::vector<int> &m_a;
    const std::vector<int> &m_b;
    std::vector<DiffHunk> m_hunks;
    // Start of the next hunk in a and b; pending changes are not yet counted in.
    qsizetype m_ai = 0, m_bi = 0;
    qsizetype m_pendingDel = 0, m_pendingIns = 0;
};

} // namespace

std::vector<DiffHunk> MyersDiff(const std::vector<int> &a, const std::vector<int> &b)
{
    return Differ(a, b).run();
}
