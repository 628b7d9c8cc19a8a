// Myers' difference of two sequences of numbers (linear space): the runs they share and the stretches where they differ.
#pragma once

#include <QtGlobal>
#include <vector>

// One stretch of the difference: a[a0, a1) became b[b0, b1). An equal stretch
// has the same length on both sides; a changed one may be empty on one side
// (an insertion or a deletion).
struct DiffHunk
{
    qsizetype a0 = 0, a1 = 0, b0 = 0, b1 = 0;
    bool equal = false;
    bool operator==(const DiffHunk &o) const
    {
        return a0 == o.a0 && a1 == o.a1 && b0 == o.b0 && b1 == o.b1 && equal == o.equal;
    }
};

// The shortest edit from a to b as alternating equal and changed hunks that
// cover both sequences in order; a changed hunk holds every deletion and
// insertion between two equal runs.
std::vector<DiffHunk> MyersDiff(const std::vector<int> &a, const std::vector<int> &b);
