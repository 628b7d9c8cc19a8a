// Compress source: the ordered replacement passes and a run that works through them one at a time.
#pragma once

#include <QString>
#include <QVector>

// The five choices of the dialog; all on by default.
struct CompressOptions
{
    bool removeLineBreaks = true; // block A
    bool removeExtraSpaces = true; // blocks D and G
    bool simplifyTags = true; // block B
    bool removeUnnecessaryTags = true; // block F
    bool removeUnusedTags = true; // block E
};

// One row of the pass table: a replacement, or a bare progress refresh.
struct CompressRow
{
    enum Block { A, B, C, D, E, F, G, Always };
    Block block;
    QString search; // empty for a bare refresh row
    QString replace;
    bool exactCase = true;
    bool refreshAfter = false;
    // The search is a tag's start ("<em"): it matches only where the tag
    // name ends right after it.
    bool wholeTagName = false;
};

// The pass table, in the order the rows run.
const QVector<CompressRow> &CompressTable();

bool CompressRowEnabled(const CompressRow &row, const CompressOptions &options);

// One pass over text: every occurrence, left to right, without overlap;
// what a replacement produced is not searched again.
QString ApplyCompressRow(const QString &text, const CompressRow &row);

// The length still left as a whole percentage of start, halves to even;
// -1 when start is 0 (nothing to compare with).
int CompressPercent(qsizetype now, qsizetype start);

// A run of the table over a working copy, one row per step, so a caller can
// pause between rows and give up at any point.
class CompressRun
{
public:
    CompressRun(const QString &text, const CompressOptions &options);

    bool finished() const { return m_next >= CompressTable().size(); }
    // Runs the next row (skipping rows that are off); true when the progress
    // should be shown afresh after it.
    bool step();
    // Runs every row left.
    void runAll();

    const QString &text() const { return m_text; }
    qsizetype startLength() const { return m_start; }
    int percent() const { return CompressPercent(m_text.size(), m_start); }

private:
    QString m_text;
    CompressOptions m_options;
    qsizetype m_start;
    qsizetype m_next = 0;
};
