#include "document/changedspans.h"

#include <algorithm>
#include <cstddef>

void ChangedSpans::note(int from, int removed, int added)
{
    removed = std::max(removed, 0);
    added = std::max(added, 0);
    const int oldEnd = from + removed;
    const int delta = added - removed;
    Span came{from, from + added};
    // The spans that end before the change stay; those that start after it
    // move with it; those in between (touching it included) become part of it.
    auto first = std::lower_bound(m_spans.begin(), m_spans.end(), from,
                                  [](const Span &s, int p) { return s.to < p; });
    auto past = std::upper_bound(first, m_spans.end(), oldEnd,
                                 [](int p, const Span &s) { return p < s.from; });
    if (first != past) {
        came.from = std::min(came.from, first->from);
        // An end inside what went lands inside what came.
        came.to = std::max(came.to, (past - 1)->to + delta);
    }
    for (auto it = past; it != m_spans.end(); ++it) {
        it->from += delta;
        it->to += delta;
    }
    const auto at = m_spans.erase(first, past);
    m_spans.insert(at, came);
    if (int(m_spans.size()) > MaxSpans) {
        // Many edits far apart: the two closest spans become one.
        size_t closest = 0;
        for (size_t i = 1; i + 1 < m_spans.size(); ++i)
            if (m_spans[i + 1].from - m_spans[i].to < m_spans[closest + 1].from - m_spans[closest].to)
                closest = i;
        m_spans[closest].to = m_spans[closest + 1].to;
        m_spans.erase(m_spans.begin() + std::ptrdiff_t(closest) + 1);
    }
}
