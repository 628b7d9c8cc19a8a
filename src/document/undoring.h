// Undo ring of the source editor: whole-text snapshots with their carets, bounded by count and by size.
#pragma once

#include <QString>
#include <deque>
#include <functional>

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
    bool hasCurrent() const { return m_current >= 0; }

    // ----- a ring that holds no text -----
    // For an owner that holds the text itself (the editor): each snapshot is
    // given as the change from the one before, and Undo and Redo hand back the
    // change that turns the owner's text into the snapshot's.
    struct Change
    {
        qsizetype pos = 0;     // where the texts differ
        qsizetype remove = 0;  // characters of the owner's text to take out there
        QString insert;        // and what goes in
        qsizetype caret = 0;   // the snapshot's caret
    };
    // Switches the ring to changes; current() then gives textOf()'s text as
    // the current snapshot's (textOf is asked only then).
    void holdNoText(std::function<QString()> textOf);
    bool holdsText() const { return !m_textOf; }
    // The first snapshot: a text of that length.
    void addFirst(qsizetype length, qsizetype caret);
    // A snapshot: the current one with older at pos replaced by newer.
    void addChange(qsizetype pos, const QString &older, const QString &newer, qsizetype caret);
    // As back() and forward(): the change to make, nullptr at the end of the history.
    const Change *changeBack();
    const Change *changeForward();
    int count() const { return int(m_slots.size()); }
    int index() const { return int(m_current); }  // -1 while empty
    // Memory held: the current text and every difference, in bytes.
    // (A ring that holds no text counts its owner's, as it would hold it.)
    qsizetype bytes() const
    {
        return m_bytes
            + (m_textOf && m_current >= 0
                   ? m_slots[size_t(m_current)].length * qsizetype(sizeof(QChar))
                   : 0);
    }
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
    mutable UndoSnapshot m_snap;  // the current snapshot, whole (made on asking when the ring holds no text)
    std::function<QString()> m_textOf;
    Change m_change;
    qsizetype m_current = -1;
    qsizetype m_bytes = 0;
    int m_maxCount;
    qsizetype m_maxBytes;
};
