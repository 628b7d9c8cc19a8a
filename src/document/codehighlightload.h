// Shared inside the code editor's files: a file still going in, and the scope of
// an edit the editor makes itself.
#pragma once

#include "document/codehighlight.h"
#include "document/softbreaks.h"
#include "platform/textfile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

// A byte that ends a line of a file's text.
inline bool isBreakByte(char c) { return c == '\n' || c == '\r'; }

// Cuts the long lines of a file into rows while it goes in (see SoftBreaks):
// a line of more bytes than the split length is long, and it gets a cut every
// row length characters. One cutter follows the pieces of one stretch of the
// file in order.
class RowCutter
{
public:
    RowCutter() = default;
    explicit RowCutter(QByteArrayView body)
        : m_body(body), m_split(SoftBreaks::splitLength()), m_row(SoftBreaks::rowLength())
    {
    }
    int row() const { return m_row; }
    // The line that holds byte at of the body is long; lineStart: a line starts at at.
    bool longAt(qsizetype at, bool lineStart)
    {
        if (at >= m_from && at < m_to)
            return m_long;
        const char *p = m_body.data();
        const qsizetype n = m_body.size();
        qsizetype start = at;
        if (!lineStart)
            while (start > 0 && !isBreakByte(p[start - 1]))
                --start;
        qsizetype end = at;
        while (end < n && !isBreakByte(p[end]))
            ++end;
        m_from = start;
        m_to = end;
        m_long = end - start > m_split;
        return m_long;
    }
    int column = 0;  // characters in the current row so far

private:
    QByteArrayView m_body;
    qsizetype m_from = -1, m_to = -1;  // the line last asked about, without its break
    bool m_long = false;
    int m_split = 0, m_row = 1;
};

// A file whose last lines are in the editor while the lines above them still
// wait in its bytes.
struct CodeHighlight::PendingLoad
{
    QByteArray bytes;
    qsizetype bodyStart = 0;      // after the byte-order mark
    qsizetype next = 0;           // first byte of the body still to go in
    qsizetype tailStart = 0;      // where the lines already in begin (a line start)
    int gap = 0;                  // document position the next piece goes to
    qsizetype linesToCome = 0;    // line breaks in the bytes still to go in
    std::vector<qint8> headBreaks, tailBreaks;
    qsizetype counts[3] = {0, 0, 0};
    TextFormat format;
    TextEncoding pieces = TextEncoding::Utf8; // how the bytes held here are encoded
    QString stand;
    RowCutter cutter;             // of the pieces above the last one
    bool painted = false;
};

// While alive the control is changing its own text: contents changes are
// gathered into one Change at the end.
class OwnEditScope
{
public:
    OwnEditScope(int &depth, bool &changed) : m_depth(depth), m_changed(changed)
    {
        if (m_depth++ == 0)
            m_changed = false;
    }
    ~OwnEditScope() { --m_depth; }
    bool outermost() const { return m_depth == 1; }

private:
    int &m_depth;
    bool &m_changed;
};
