// The code editor's colouring: the word tables' colours as text formats, the
// runs the engine finds put on the lines, and the word being typed re-spelled.
#include "document/codehighlight.h"
#include "document/codehighlightload.h"

#include "document/scriptregion.h"
#include "platform/units.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// A character that ends a word for the colouring (the first character of a delimiter).
bool isWordEnd(QChar c)
{
    for (const QString &d : HighlightEngine::Delimiters())
        if (d.at(0) == c)
            return true;
    return false;
}

// Maps run positions of a CR LF text onto a document in which each CR LF is one separator.
class CrLfMapper
{
public:
    explicit CrLfMapper(const QString &text) : m_p(text.constData()), m_n(text.size()) {}
    // Positions must be asked in ascending order.
    qsizetype map(qsizetype pos)
    {
        while (m_i < pos && m_i < m_n) {
            if (m_p[m_i] == u'\r' && m_i + 1 < m_n && m_p[m_i + 1] == u'\n') {
                if (m_i + 1 < pos) {
                    ++m_pairs;
                    m_i += 2;
                    continue;
                }
                break;  // pos sits between the two characters: take the separator's position
            }
            ++m_i;
        }
        return pos - m_pairs;
    }

private:
    const QChar *m_p;
    qsizetype m_n;
    qsizetype m_i = 0;
    qsizetype m_pairs = 0;
};

} // namespace

// ----- colouring -----

void CodeHighlight::rebuildFormats()
{
    const quint32 colours[5] = {0, m_keywordColor, m_operatorColor, m_functionColor,
                                m_delimiterColor};
    for (int c = 0; c < 5; ++c)
        for (int b = 0; b < 2; ++b)
            for (int i = 0; i < 2; ++i) {
                QTextCharFormat f;
                if (c > 0)
                    f.setForeground(Units::colorFromValue(colours[c]));
                if (b)
                    f.setFontWeight(QFont::Bold);
                if (i)
                    f.setFontItalic(true);
                m_formats[c][b][i] = f;
            }
}

void CodeHighlight::setFunctionColor(quint32 v)
{
    m_functionColor = v;
    m_functionEntry = HighlightEngine::ColorTableEntry(v);
    rebuildFormats();
}

void CodeHighlight::setDelimiterColor(quint32 v)
{
    m_delimiterColor = v;
    m_delimiterEntry = HighlightEngine::ColorTableEntry(v);
    rebuildFormats();
}

void CodeHighlight::setKeywordColor(quint32 v)
{
    m_keywordColor = v;
    m_keywordEntry = HighlightEngine::ColorTableEntry(v);
    rebuildFormats();
}

void CodeHighlight::setOperatorColor(quint32 v)
{
    m_operatorColor = v;
    m_operatorEntry = HighlightEngine::ColorTableEntry(v);
    rebuildFormats();
}

HighlightResult CodeHighlight::HighlightBlock(const QString &sBlock) const
{
    return m_engine.HighlightBlock(sBlock);
}

void CodeHighlight::applyRuns(int docStart, const HighlightResult &result, int docLength,
                              bool fresh)
{
    QTextDocument *doc = rich->document();
    ++m_colouring;
    // Soft breaks in the range keep their mark whatever colour comes over them.
    const std::vector<int> &at = m_soft->positions();
    const auto lo = std::lower_bound(at.begin(), at.end(), docStart);
    const std::vector<int> soft(lo, std::lower_bound(lo, at.end(), docStart + docLength));
    const qsizetype textStart = soft.empty() ? 0 : m_soft->toText(docStart);
    QTextCursor c(doc);
    c.beginEditBlock();
    if (!fresh) {
        c.setPosition(docStart);
        c.setPosition(docStart + docLength, QTextCursor::KeepAnchor);
        c.setCharFormat(m_formats[0][0][0]);
    }
    CrLfMapper map(result.text);
    for (const ColourRun &run : result.runs) {
        if (run.colour != 0 || run.bold || run.italic)
            m_everColoured = true;
        qsizetype a, b;
        if (soft.empty()) {
            a = map.map(run.start);
            b = map.map(run.start + run.length);
        } else {
            a = m_soft->toDocument(textStart + run.start) - docStart;
            b = m_soft->toDocument(textStart + run.start + run.length) - docStart;
        }
        if (b <= a)
            continue;
        c.setPosition(docStart + int(a));
        c.setPosition(docStart + int(b), QTextCursor::KeepAnchor);
        c.setCharFormat(m_formats[run.colour][run.bold ? 1 : 0][run.italic ? 1 : 0]);
    }
    for (int p : soft) {
        c.setPosition(p);
        c.setPosition(p + 1, QTextCursor::KeepAnchor);
        c.setCharFormat(m_softFormat);
    }
    c.endEditBlock();
    --m_colouring;
}

void CodeHighlight::colourLine(int line, int typedAt)
{
    const QTextBlock block = colourableLine(m_soft->firstRow(line));
    if (!block.isValid())
        return;
    const QString text = block.text();
    HighlightResult r = m_engine.HighlightBlock(text);
    if (!r.coloured)
        return;
    r.text = respellTypedWord(text, r.text, block.position(), typedAt);
    if (r.text != text) {
        // Words re-spelled in the table's spelling: a change of the text.
        OwnEditScope scope(m_ownEdit, m_changedInOwnEdit);
        const bool track = m_trackSelection;
        m_trackSelection = false;
        const int caret = rich->textCursor().position();
        const int anchor = rich->textCursor().anchor();
        QTextCursor c(rich->document());
        c.setPosition(block.position());
        c.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        c.insertText(r.text);
        QTextCursor w = rich->textCursor();
        w.setPosition(anchor);
        w.setPosition(caret, QTextCursor::KeepAnchor);
        rich->setTextCursor(w);
        m_trackSelection = track;
        if (scope.outermost() && m_changedInOwnEdit)
            emitChange();
    }
    applyRuns(block.position(), r, block.length() - 1);
}

QString CodeHighlight::respellTypedWord(const QString &line, const QString &respelled, int lineStart,
                                       int typedAt) const
{
    // Only the word that ends where a delimiter is being typed, and only in a
    // script of the word language: prose and other scripts keep their spelling.
    const int end = typedAt - lineStart;
    if (typedAt < 0 || end < 0 || end > line.size() || respelled.size() != line.size()
        || QStringView(line).left(end) == QStringView(respelled).left(end))
        return line;
    int start = end;
    while (start > 0 && !isWordEnd(line[start - 1]))
        --start;
    if (start == end || QStringView(line).mid(start, end - start) == QStringView(respelled).mid(start, end - start))
        return line;
    if (!ScriptRegion::InScriptOf(m_engine.Language(), rich->document()->toRawText(), typedAt))
        return line;
    QString out = line;
    out.replace(start, end - start, respelled.mid(start, end - start));
    return out;
}

void CodeHighlight::ColourLines(int first, int last)
{
    settleLoad();
    colourLines(first, last, false);
}

void CodeHighlight::colourLines(int first, int last, bool fresh)
{
    const int lines = m_soft->lineCount();
    if (last < 0 || last >= lines)
        last = lines - 1;
    first = qMax(0, first);
    if (first > last)
        return;
    auto bounds = [&](int &docStart, int &docEnd) {
        const QTextBlock lb = m_soft->lastRow(m_soft->firstRow(last));
        docStart = m_soft->firstRow(first).position();
        docEnd = lb.position() + lb.length() - 1;
    };
    int docStart = 0, docEnd = 0;
    bounds(docStart, docEnd);
    const qsizetype crlfLength = m_soft->toText(docEnd) - m_soft->toText(docStart);
    if (!m_engine.AllowsColouring(crlfLength)) {
        if (fresh || rangeIsPlain(docStart, docEnd))
            return;
        // Left plain, as the text would be after a plain insert.
        applyRuns(docStart, HighlightResult{}, docEnd - docStart);
        return;
    }
    if (m_soft->between(docStart, docEnd) > 0) {
        // Lines in rows that may be coloured now go back to one block each.
        removeSoftBreaks(docStart, docEnd);
        bounds(docStart, docEnd);
    }
    QString text;
    if (first == 0 && last == lines - 1 && m_textHeld) {
        text = Text();
    } else {
        text = crlfText(docStart, docEnd);
    }
    // Colouring never changes the text: words keep the spelling they have.
    HighlightResult r = m_engine.Colour(text);
    r.text = text;
    applyRuns(docStart, r, docEnd - docStart, fresh);
}
