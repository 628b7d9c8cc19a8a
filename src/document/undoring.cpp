/*
 * Keeps an edit history as differences between neighbouring texts. Slot i holds the difference
 * between texts i and i + 1, so a step either way reads the earlier slot of the pair, and the last
 * slot's difference stays empty. A new change is cut down to what differs, written into the
 * current slot and followed by an empty slot that becomes current. m_bytes is the running sum of
 * sizeOf over the slots, so code that alters a slot's strings must adjust it too.
 */
#include "document/undoring.h"

#include <cstring>

namespace {

// Length of the common beginning of a and b.
qsizetype commonPrefix(const QChar *a, const QChar *b, qsizetype n)
{
    qsizetype i = 0;
    constexpr qsizetype Chunk = 2048;
    while (i + Chunk <= n && std::memcmp(a + i, b + i, Chunk * sizeof(QChar)) == 0)
        i += Chunk;
    // Finds the exact end within the block that differed, or in a rest shorter than a block.
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

// Length of the common ending of a[0..na) and b[0..nb), at most limit.
qsizetype commonSuffix(const QChar *a, qsizetype na, const QChar *b, qsizetype nb, qsizetype limit)
{
    qsizetype s = 0;
    constexpr qsizetype Chunk = 2048;
    while (s + Chunk <= limit
           && std::memcmp(a + na - s - Chunk, b + nb - s - Chunk, Chunk * sizeof(QChar)) == 0)
        s += Chunk;
    while (s < limit && a[na - 1 - s] == b[nb - 1 - s])
        ++s;
    return s;
}

} // namespace

UndoRing::UndoRing(int maxCount, qsizetype maxBytes)
    : m_maxCount(qMax(1, maxCount)), m_maxBytes(maxBytes)
{
}

void UndoRing::dropAfterCurrent()
{
    while (qsizetype(m_slots.size()) > m_current + 1) {
        m_bytes -= sizeOf(m_slots.back());
        m_slots.pop_back();
    }
    // The current slot's difference led to a snapshot that is now gone. Its bytes come off before
    // the strings are cleared, since sizeOf reads them.
    if (m_current >= 0) {
        Slot &cur = m_slots[size_t(m_current)];
        m_bytes -= sizeOf(cur);
        cur.older.clear();
        cur.newer.clear();
        cur.pos = 0;
    }
}

void UndoRing::trim()
{
    // Oldest first, but never the snapshot just taken.
    while (m_slots.size() > 1 && m_current > 0
           && (qsizetype(m_slots.size()) > m_maxCount || bytes() > m_maxBytes)) {
        // The size is read before the slot goes, and m_current moves down because every index
        // shifts by one.
        m_bytes -= sizeOf(m_slots.front());
        m_slots.pop_front();
        --m_current;
    }
}

bool UndoRing::canUndo() const
{
    // At m_current 1 the second test asks for index -1, which emptyAt answers with false, so an
    // empty first snapshot can still be reached.
    return m_current > 0 && !(emptyAt(m_current - 1) && emptyAt(m_current - 2));
}

bool UndoRing::canRedo() const
{
    return m_current + 1 < qsizetype(m_slots.size()) && !(emptyAt(m_current + 1) && emptyAt(m_current + 2));
}

void UndoRing::addFirst(qsizetype length, qsizetype caret)
{
    clear();
    m_slots.push_back(Slot{caret, length, 0, {}, {}});
    m_current = 0;
}

void UndoRing::addChange(qsizetype pos, const QString &older, const QString &newer, qsizetype caret)
{
    if (m_current < 0) {
        // With no snapshot to change, newer counts as the whole text; pos and older are not used.
        addFirst(newer.size(), caret);
        return;
    }
    dropAfterCurrent();
    Slot &cur = m_slots[size_t(m_current)];
    // Only what differs is kept.
    const qsizetype shortest = qMin(older.size(), newer.size());
    const qsizetype head = commonPrefix(older.constData(), newer.constData(), shortest);
    // The limit keeps the ending from overlapping the beginning: "aa" to "aaa" gives head 2 and
    // limit 0, so one "a" is inserted at pos + 2.
    const qsizetype tail = commonSuffix(older.constData(), older.size(), newer.constData(),
                                        newer.size(), shortest - head);
    cur.pos = pos + head;
    cur.older = older.mid(head, older.size() - head - tail);
    cur.newer = newer.mid(head, newer.size() - head - tail);
    m_bytes += sizeOf(cur);
    m_slots.push_back(Slot{caret, cur.length - older.size() + newer.size(), 0, {}, {}});
    // Moved on before trimming, so that bytes() counts the new text and the new slot is the one
    // kept.
    ++m_current;
    trim();
}

const UndoRing::Change *UndoRing::changeBack()
{
    if (!canUndo())
        return nullptr;
    --m_current;
    const Slot &prev = m_slots[size_t(m_current)];
    m_change = Change{prev.pos, prev.newer.size(), prev.older, prev.caret};
    return &m_change;
}

const UndoRing::Change *UndoRing::changeForward()
{
    if (!canRedo())
        return nullptr;
    const Slot &cur = m_slots[size_t(m_current)];
    m_change = Change{cur.pos, cur.older.size(), cur.newer, m_slots[size_t(m_current) + 1].caret};
    ++m_current;
    return &m_change;
}

void UndoRing::setLimits(int maxCount, qsizetype maxBytes)
{
    m_maxCount = qMax(1, maxCount);
    m_maxBytes = maxBytes;
    trim();
}

void UndoRing::clear()
{
    m_slots.clear();
    m_current = -1;
    m_bytes = 0;
    m_change = Change();
}
