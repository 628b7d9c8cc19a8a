// The code editor's rows of long lines: soft breaks cut a line of megabytes into
// rows the edit lays out at once, and joined again where the text needs the whole line.

#include "document/codehighlight.h"
#include "document/codehighlightload.h"

#include "document/documentglobals.h"
#include "document/codeeditarea.h"
#include "platform/textfile.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QTextDocument>

#include <algorithm>

// ----- rows of long lines -----

bool CodeHighlight::rangeIsPlain(int from, int to) const
{
    // A text that never took a colour needs no look (a line of megabytes has many rows).
    if (!m_everColoured)
        return true;
    for (QTextBlock b = rich->document()->findBlock(from); b.isValid() && b.position() < to;
         b = b.next()) {
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.hasProperty(QTextFormat::ForegroundBrush) || f.fontWeight() > QFont::Normal
                || f.fontItalic())
                return false;
        }
    }
    return true;
}

void CodeHighlight::keepTopLine(const std::function<void()> &change)
{
    auto *area = static_cast<CodeEditArea *>(rich);
    const QTextBlock top = area->firstVisibleBlock();
    if (!top.isValid()) {
        change();
        return;
    }
    QScrollBar *bar = rich->verticalScrollBar();
    const qsizetype topText = m_soft->toText(top.position());
    const int topLine = top.firstLineNumber();
    change();
    const QTextBlock now = rich->document()->findBlock(int(m_soft->toDocument(topText)));
    if (now.isValid() && now.firstLineNumber() != topLine)
        bar->setValue(bar->value() + now.firstLineNumber() - topLine);
}

namespace {

// Gives a row its layout object as the row is made. The edit looks over every
// block's layout object whenever its widest block narrows (and whenever its
// width changes), making the missing ones there: tens of thousands of them at
// once would hold up the key that narrowed a row.
void makeRowLayout(const QTextBlock &b)
{
    if (b.isValid())
        (void)b.layout();
}

} // namespace

void CodeHighlight::changeRows(std::vector<std::pair<int, bool>> ops)
{
    if (ops.empty())
        return;
    // From the end, so the positions still to come stay where they were.
    std::sort(ops.begin(), ops.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    ops.erase(std::unique(ops.begin(), ops.end(),
                          [](const auto &a, const auto &b) { return a.first == b.first; }),
              ops.end());
    QTextDocument *doc = rich->document();
    const bool track = m_trackSelection;
    m_trackSelection = false;
    ++m_rowEdit;
    keepTopLine([&] {
        QTextCursor c(doc);
        c.beginEditBlock();
        for (const auto &[at, put] : ops) {
            c.setPosition(at);
            if (put) {
                // Every row of a line keeps the line's own break.
                const int state = c.block().userState();
                c.insertBlock(c.blockFormat(), m_softFormat);
                c.block().setUserState(state);
                makeRowLayout(c.block().previous());
                makeRowLayout(c.block());
            } else {
                c.setPosition(at + 1, QTextCursor::KeepAnchor);
                c.removeSelectedText();
            }
        }
        m_soft->setEverMarked();
        c.endEditBlock();
    });
    --m_rowEdit;
    m_trackSelection = track;
    const QTextCursor c = rich->textCursor();
    m_lastAnchor = c.anchor();
    m_lastPosition = c.position();
}

void CodeHighlight::removeSoftBreaks(int from, int to)
{
    const std::vector<int> &at = m_soft->positions();
    std::vector<std::pair<int, bool>> ops;
    for (auto it = std::lower_bound(at.begin(), at.end(), from); it != at.end() && *it < to; ++it)
        ops.emplace_back(*it, false);
    changeRows(std::move(ops));
}

QTextBlock CodeHighlight::joinRows(const QTextBlock &row)
{
    const QTextBlock first = m_soft->firstRow(row);
    const QTextBlock last = m_soft->lastRow(row);
    const int start = first.position();
    removeSoftBreaks(start, last.position() + last.length() - 1);
    return rich->document()->findBlock(start);
}

QTextBlock CodeHighlight::colourableLine(const QTextBlock &row)
{
    if (!row.isValid() || (!m_soft->continues(row) && !m_soft->endsSoft(row)))
        return row;
    const QTextBlock first = m_soft->firstRow(row);
    const QTextBlock last = m_soft->lastRow(row);
    const qsizetype length = last.position() + last.length() - 1 - first.position()
        - (last.blockNumber() - first.blockNumber());
    if (!m_engine.AllowsColouring(length))
        return QTextBlock();
    return joinRows(first);
}

namespace {

// Where a row of a long line's text may end: every `row` characters from
// start, never between the two halves of a surrogate pair.
void rowCuts(const QString &text, int start, int end, int row, int docPos,
             std::vector<std::pair<int, bool>> &ops)
{
    int at = start + row;
    while (at < end) {
        if (text[at].isLowSurrogate())
            ++at;
        if (at >= end)
            break;
        ops.emplace_back(docPos + at, true);
        at += row;
    }
}

} // namespace

void CodeHighlight::arrangeRows(int from, int to)
{
    QTextDocument *doc = rich->document();
    const int docEnd = doc->characterCount() - 1;
    from = qBound(0, from, docEnd);
    to = qBound(from, to, docEnd);
    const int split = SoftBreaks::splitLength();
    const int join = SoftBreaks::joinLength();
    const int row = SoftBreaks::rowLength();
    std::vector<std::pair<int, bool>> ops;
    for (QTextBlock b = m_soft->firstRow(doc->findBlock(from)); b.isValid();) {
        const QTextBlock last = m_soft->lastRow(b);
        const int lastEnd = last.position() + last.length() - 1;
        const int rows = last.blockNumber() - b.blockNumber() + 1;
        const int length = lastEnd - b.position() - (rows - 1);
        if (rows > 1 && length <= join) {
            // Short enough again to be one block.
            const std::vector<int> &at = m_soft->positions();
            for (auto it = std::lower_bound(at.begin(), at.end(), b.position());
                 it != at.end() && *it < lastEnd; ++it)
                ops.emplace_back(*it, false);
        } else if (rows == 1 && length > split) {
            rowCuts(b.text(), 0, length, row, b.position(), ops);
        } else if (rows > 1) {
            // Only the rows the change reached: a row grown too long is cut,
            // an emptied one goes.
            for (QTextBlock r = doc->findBlock(qMax(from, b.position())); r.isValid();
                 r = r.next()) {
                const int n = r.length() - 1;
                if (n > 2 * row)
                    rowCuts(r.text(), 0, n, row, r.position(), ops);
                else if (n == 0)
                    ops.emplace_back(m_soft->endsSoft(r) ? r.position() : r.position() - 1, false);
                if (r == last || r.position() + r.length() - 1 >= to)
                    break;
            }
        }
        if (lastEnd >= to)
            break;
        b = last.next();
    }
    changeRows(std::move(ops));
}

void CodeHighlight::arrangeAllRows()
{
    m_rowsFrom = m_rowsTo = -1;
    const int split = SoftBreaks::splitLength();
    std::vector<std::pair<int, bool>> ops;
    for (QTextBlock b = rich->document()->begin(); b.isValid(); b = b.next())
        if (b.length() - 1 > split && !m_soft->continues(b) && !m_soft->endsSoft(b))
            rowCuts(b.text(), 0, b.length() - 1, SoftBreaks::rowLength(), b.position(), ops);
    changeRows(std::move(ops));
}

void CodeHighlight::ArrangeRows()
{
    m_rowsTimer->stop();
    if (m_rowsFrom < 0 || m_load)
        return;
    const int from = m_rowsFrom, to = m_rowsTo;
    m_rowsFrom = m_rowsTo = -1;
    arrangeRows(from, to);
}

void CodeHighlight::markSoftBreaks(const std::vector<int> &at)
{
    if (at.empty())
        return;
    ++m_colouring;
    QTextCursor c(rich->document());
    c.beginEditBlock();
    for (int p : at) {
        c.setPosition(p);
        c.setPosition(p + 1, QTextCursor::KeepAnchor);
        c.setCharFormat(m_softFormat);
        makeRowLayout(c.block().previous());
        makeRowLayout(c.block());
    }
    c.endEditBlock();
    --m_colouring;
    m_soft->addKnown(at);
}
