// Rows of a long line: the breaks the source editor puts into a line too long to lay out whole, which stand in its document only and never in its text.
#pragma once

#include <QString>
#include <QTextCharFormat>

#include <functional>
#include <vector>

class QTextBlock;
class QTextDocument;

// The editor shows a line longer than splitLength() characters in rows of
// about rowLength() characters, each row a block of its document. The block
// separator that ends such a row is a soft break: its character format
// carries a mark, so the break keeps it through any edit of the document,
// and this index keeps the positions of all of them. A soft break is no
// character of the text: positions, lines, the text and the file count
// without it.
//
// Document positions are those of the QTextDocument (every separator one
// character); text positions count a hard line break as two (CR LF) and a
// soft break as none.
class SoftBreaks
{
public:
    // Lines longer than this many characters (and than the colouring limit,
    // so a line in rows is never coloured) go into rows.
    static int splitLength();
    // About this many characters to a row; a row that grows to twice as
    // many is split again.
    static int rowLength();
    // A line in rows that shrinks to this many characters or fewer (or to
    // the colouring limit) is joined again.
    static int joinLength();
    // Tests make the lengths small to show small fixtures in rows; zero
    // gives back the program's own.
    static void setLengths(int split, int row);

    // The format of a soft break: the plain format with the mark.
    static QTextCharFormat softFormat(const QTextCharFormat &plain);
    static bool isSoftFormat(const QTextCharFormat &f);

    explicit SoftBreaks(const QTextDocument *doc) : m_doc(doc) {}

    bool any() const { return !m_at.empty(); }
    int count() const { return int(m_at.size()); }
    const std::vector<int> &positions() const { return m_at; }
    // Soft breaks at document positions below p.
    int before(int p) const;
    // Soft breaks at document positions from .. to - 1.
    int between(int from, int to) const { return before(to) - before(from); }
    // The character at document position p is a soft break.
    bool isSoft(int p) const;
    // The block ends with a soft break.
    bool endsSoft(const QTextBlock &b) const;
    // The block follows a soft break (it continues the line above).
    bool continues(const QTextBlock &b) const;

    // After a change of the document: what stood at from .. from + removed
    // - 1 is gone and from .. from + added - 1 holds what came; breaks there
    // are told by their format (only once the document ever held one).
    void update(int from, int removed, int added);
    // Breaks the caller put in with their mark, at these ascending positions.
    void addKnown(const std::vector<int> &at);
    // The document was emptied or replaced by plain text.
    void clear();
    // Every break as the document marks it, found again: after a change this
    // index was never told of.
    void findAgain();
    // The document may hold soft breaks from now on (so changes are looked through).
    void setEverMarked() { m_everMarked = true; }

    // ----- positions and lines -----
    // Text position of a document position (clamped to the document).
    qsizetype toText(qsizetype docPos) const;
    // Document position of a text position; one between the two characters
    // of a line break (or past the end) goes to the start of the next line
    // (or the end); one where a soft break stands goes to the next row.
    qsizetype toDocument(qsizetype textPos) const;
    // Length of the text in text positions.
    qsizetype textLength() const;
    // Lines of the text.
    int lineCount() const;
    // The line (0-based) a block belongs to.
    int lineOf(const QTextBlock &b) const;
    // The first and the last row of a line; invalid when there is no such line.
    QTextBlock firstRow(int line) const;
    QTextBlock lastRow(const QTextBlock &row) const;
    QTextBlock firstRow(const QTextBlock &row) const;
    // The text of document positions from .. to - 1: each hard break as
    // breakText gives it for the block it ends, soft breaks left out.
    using BreakText = std::function<QString(const QTextBlock &)>;
    QString text(int from, int to, const BreakText &breakText) const;
    // The same text handed to flush piece by piece: out gathers it and goes
    // to flush(out) (then emptied) once it holds flushAt characters, never
    // between the halves of a surrogate pair, and at the end. False as soon
    // as flush returns false.
    using Flush = std::function<bool(QString &)>;
    bool pieces(int from, int to, const BreakText &breakText, QString &out, qsizetype flushAt,
                const Flush &flush) const;

private:
    // For the i-th soft break, its line: its block number less the soft breaks before it.
    int lineOfBreak(int i) const;
    // First i whose line is not below line.
    int firstBreakOfLine(int line) const;

    const QTextDocument *m_doc;
    std::vector<int> m_at;  // ascending
    bool m_everMarked = false;
};
