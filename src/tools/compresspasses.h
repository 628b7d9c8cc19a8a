// Compress source: the passes that shorten a page without changing what a browser shows or runs, and a run that works through them one at a time.
#pragma once

#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

// The five choices of the dialog; all on by default.
struct CompressOptions
{
    bool removeLineBreaks = true;
    bool removeExtraSpaces = true;
    bool simplifyTags = true;
    bool removeUnnecessaryTags = true;
    bool removeUnusedTags = true;
    // Reads a style sheet or script the page links to, by its address as
    // written; nothing when it cannot be read. Without it linked files count
    // as unknown, and tags keep their names.
    std::function<std::optional<QString>(const QString &)> readLinked;
};

// The passes, in the order they run. Each changes only markup: text between
// tags, the blanks inside tags, and tags themselves. Scripts, style sheets,
// comments, server code, and the content of pre, textarea and of elements
// whose style keeps white space stay as written (a script may lose blank
// lines).
enum class CompressPass {
    LineBreaks,      // line breaks become blanks; scripts lose their blank lines
    SimplifyTags,    // strong, em and strike become b, i and s where nothing refers to them
    Tabs,            // tabs become blanks (always)
    ExtraSpaces,     // runs of white space become one blank; blanks inside tags go
    UnusedTags,      // empty b, i, u, s, strike, nobr, title and html pairs go
    UnnecessaryTags, // end tags of empty elements (</img> and similar) go
};

// The passes the options switch on, in order.
QVector<CompressPass> CompressPasses(const CompressOptions &options);

// The length still left as a whole percentage of start, halves to even;
// -1 when start is 0 (nothing to compare with).
int CompressPercent(qsizetype now, qsizetype start);

class StyleFacts;

// Reads a linked file by its address relative to folder (a page's own
// folder); web addresses, addresses from the site's root and files that
// cannot be read give nothing.
std::function<std::optional<QString>(const QString &)> LinkedFilesIn(const QString &folder);

// A run of the passes over a working copy, one pass per step, so a caller
// can pause between them and give up at any point.
class CompressRun
{
public:
    CompressRun(const QString &text, const CompressOptions &options);
    ~CompressRun();

    bool finished() const { return m_next >= m_passes.size(); }
    // Runs the next pass; true when the progress should be shown afresh after it.
    bool step();
    void runAll();

    const QString &text() const { return m_text; }
    qsizetype startLength() const { return m_start; }
    int percent() const { return CompressPercent(m_text.size(), m_start); }

private:
    QString m_text;
    CompressOptions m_options;
    QVector<CompressPass> m_passes;
    std::unique_ptr<StyleFacts> m_facts;
    qsizetype m_start;
    qsizetype m_next = 0;
};

// One pass over a text, as a run does it.
QString ApplyCompressPass(const QString &text, CompressPass pass, const CompressOptions &options,
                          const StyleFacts &facts);
