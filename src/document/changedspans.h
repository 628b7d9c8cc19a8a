// Where a text changed since it was last looked at: spans of its positions, carried along by every later change.
#pragma once

#include <vector>

// Told of each change of a text (what stood at from .. from + removed - 1 is
// gone, from .. from + added - 1 holds what came), it keeps the positions of
// the text as it is now that any change since clear() reached. A change that
// only took characters out leaves an empty span at the joint, so the joint
// is looked at too. Positions past a change move with it; spans that touch
// or overlap become one.
//
// The spans stay few: past MaxSpans the two closest become one, with the
// unchanged stretch between them. Looking at a little more than changed is
// safe; looking at less never happens.
class ChangedSpans
{
public:
    struct Span
    {
        int from = 0;
        int to = 0;  // one past the last position (from == to: a joint)
        bool operator==(const Span &o) const { return from == o.from && to == o.to; }
    };

    static constexpr int MaxSpans = 64;

    void note(int from, int removed, int added);
    void clear() { m_spans.clear(); }
    bool empty() const { return m_spans.empty(); }
    // Ascending, and apart from one another.
    const std::vector<Span> &spans() const { return m_spans; }

private:
    std::vector<Span> m_spans;
};
