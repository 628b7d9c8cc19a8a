// Undo ring of the source editor: snapshots of the text as changes, with their carets, bounded by count and by size.
#pragma once

#include <QString>
#include <deque>

// The ring holds no text: its owner (the editor) holds it. Each snapshot is
// told as the change from the one before, and Undo and Redo hand back the
// change that turns the owner's text into the snapshot's. Only what differs
// is kept, so a long history of a large page costs little.
class UndoRing
{
public:
    static constexpr int DefaultMaxCount = 999;
    static constexpr qsizetype DefaultMaxBytes = qsizetype(256) * 1024 * 1024;

    explicit UndoRing(int maxCount = DefaultMaxCount, qsizetype maxBytes = DefaultMaxBytes);

    struct Change
    {
        qsizetype pos = 0;     // where the texts differ
        qsizetype remove = 0;  // characters of the owner's text to take out there
        QString insert;        // and what goes in
        qsizetype caret = 0;   // the snapshot's caret
    };
    // The first snapshot: a text of that length. Any history before goes.
    void addFirst(qsizetype length, qsizetype caret);
    // A snapshot after the current one: the current one with older at pos
    // replaced by newer. Snapshots after the current one are dropped first,
    // so Redo never lands on a text from another branch; then the oldest are
    // dropped while the ring holds too many or too much.
    void addChange(qsizetype pos, const QString &older, const QString &newer, qsizetype caret);
    bool hasCurrent() const { return m_current >= 0; }

    // Two empty texts in a row mark an end of the history: Undo does not step
    // onto an empty text that has another empty one before it, nor Redo onto
    // one with another after it. The ring knows where its history ends, so an
    // empty first or last snapshot is stepped onto like any other.
    bool canUndo() const;
    bool canRedo() const;
    // Move one snapshot back (forward) and return the change to make to the
    // owner's text; nullptr at the end of the history. The change stays valid
    // until the ring is changed again.
    const Change *changeBack();
    const Change *changeForward();

    int count() const { return int(m_slots.size()); }
    int index() const { return int(m_current); }  // -1 while empty
    // Memory the history costs, in bytes: every difference, and the
    // owner's current text as if the ring held it (so a ring bounded by size
    // never keeps more than its bound beside a text of that size).
    qsizetype bytes() const
    {
        return m_bytes + (m_current >= 0 ? m_slots[size_t(m_current)].length * qsizetype(sizeof(QChar)) : 0);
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
    Change m_change;
    qsizetype m_current = -1;
    qsizetype m_bytes = 0;
    int m_maxCount;
    qsizetype m_maxBytes;
};
