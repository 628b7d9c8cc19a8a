#include "document/undoring.h"

UndoRing::UndoRing(int maxCount, qsizetype maxBytes)
    : m_maxCount(maxCount), m_maxBytes(maxBytes)
{
}

void UndoRing::add(const QString &text, qsizetype caret)
{
    // A new snapshot starts a new branch: what lay after the current one can
    // no longer be redone.
    while (qsizetype(m_slots.size()) > m_current + 1) {
        m_bytes -= sizeOf(m_slots.back());
        m_slots.pop_back();
    }
    m_slots.push_back(UndoSnapshot{text, caret});
    m_bytes += sizeOf(m_slots.back());
    m_current = qsizetype(m_slots.size()) - 1;
    trim();
}

void UndoRing::trim()
{
    // Oldest first, but never the snapshot just taken.
    while (m_slots.size() > 1
           && (qsizetype(m_slots.size()) > m_maxCount || m_bytes > m_maxBytes)) {
        m_bytes -= sizeOf(m_slots.front());
        m_slots.pop_front();
        --m_current;
    }
    if (m_current < 0 && !m_slots.empty())
        m_current = 0;
}

const UndoSnapshot *UndoRing::back()
{
    if (!canUndo())
        return nullptr;
    --m_current;
    return &m_slots[size_t(m_current)];
}

const UndoSnapshot *UndoRing::forward()
{
    if (!canRedo())
        return nullptr;
    ++m_current;
    return &m_slots[size_t(m_current)];
}

const UndoSnapshot *UndoRing::current() const
{
    if (m_current < 0 || m_current >= qsizetype(m_slots.size()))
        return nullptr;
    return &m_slots[size_t(m_current)];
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
}
