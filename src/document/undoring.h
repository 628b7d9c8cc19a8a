// Undo ring of the source editor: whole-text snapshots with their carets, bounded by count and by size.
#pragma once

#include <QString>
#include <deque>

struct UndoSnapshot
{
    QString text;          // the whole text, line breaks as carriage return + line feed
    qsizetype caret = 0;   // caret (selection start) when the snapshot was taken
};

// Only the current snapshot is kept whole; every other one is kept as the
// difference to its neighbour, so a long history of a large page costs little.
class UndoRing
{
public:
    static constexpr int DefaultMaxCount = 999;
    static constexpr qsizetype DefaultMaxBytes = qsizetype(256) * 1024 * 1024;

    explicit UndoRing(int maxCount = DefaultMaxCount, qsizetype maxBytes = DefaultMaxBytes);

    // Records a snapshot after the current one. Snapshots after the current
    // one are dropped first, so Redo never lands on a text from another branch;
    // then the oldest are dropped while the ring holds too many or too much.
    void add(const QString &text, qsizetype caret);
    // The same, for a caller that knows the first sameHead and the last
    // sameTail characters of text are those of the current snapshot: only
    // the rest is compared, so a snapshot of a large text after a key costs
    // what the key changed.
    void add(const QString &text, qsizetype caret, qsizetype sameHead, qsizetype sameTail);

    // Two empty texts in a row mark an end of the history: Undo does not step
    // onto an empty text that has another empty one before it, nor Redo onto
    // one with another after it. The ring knows where its history ends, so an
    // empty first or last snapshot is stepped onto like any other.
    bool canUndo() const;
    bool canRedo() const;
    // Move one snapshot back (forward) and return it; nullptr at the end of the
    // history. The snapshot stays valid until the ring is changed again.
    const UndoSnapshot *back();
    const UndoSnapshot *forward();

    const UndoSnapshot *current() const;
    int count() const { return int(m_slots.size()); }
    int index() const { return int(m_current); }  // -1 while empty
    // Memory held: the current text and every difference, in bytes.
    qsizetype bytes() const { return m_bytes; }
    int maxCount() const { return m_maxCount; }
    qsizetype maxBytes() const { return m_maxBytes; }
    void setLimits(int maxCount, qsizetype maxBytes);
    void clear();

private:
    // How to turn this snapshot's text into the next one's and back.
    struct Slot
    {
        qsizetype caret = 0;
        qsizetype length = 0;  // of this snapshot's text, for the empty-text stop
        qsizetype pos = 0;   // where the texts differ
        QString older;       // this snapshot's text there
        QString newer;       // the next snapshot's text there
    };
    static qsizetype sizeOf(const Slot &s)
    {
        return (s.older.size() + s.newer.size()) * qsizetype(sizeof(QChar));
    }
    bool emptyAt(qsizetype i) const
    {
        return i >= 0 && i < qsizetype(m_slots.size()) && m_slots[size_t(i)].length == 0;
    }
    void trim();
    void dropAfterCurrent();

    std::deque<Slot> m_slots;
    UndoSnapshot m_snap;  // the current snapshot, whole
    qsizetype m_current = -1;
    qsizetype m_bytes = 0;
    int m_maxCount;
    qsizetype m_maxBytes;
};
