#include "document/codehighlight.h"

#include "document/documentglobals.h"
#include "document/codeeditarea.h"
#include "document/crlfpositions.h"
#include "document/documentsaver.h"
#include "document/keywordtables.h"
#include "document/linenumbermargin.h"
#include "document/scriptregion.h"
#include "platform/prompts.h"
#include "platform/textfile.h"
#include "platform/units.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>
#include <QTextDocumentFragment>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr quint32 DefaultBackColor = 0x80000005u;
constexpr quint32 DefaultKeywordColor = 0xFF0000u;
constexpr quint32 DefaultOperatorColor = 0x00FFFFu;
constexpr quint32 DefaultDelimiterColor = 0xFFFF00u;
constexpr quint32 DefaultForeColor = 0x80000008u;
constexpr quint32 DefaultFunctionColor = 0xFF00FFu;
constexpr int DefaultHighlightCode = 1;

// Pieces a file is read in; a file longer than one piece shows its last
// piece first and takes in the others from the event loop.
qsizetype PieceSize = qsizetype(1) << 18;

// Characters the text document takes for its own (paragraph and frame
// marks): a file's own ones stand in the document as private-use characters
// the file does not hold, and go back at saving.
const QString ReservedChars = QStringLiteral("\u2029\uFDD0\uFDD1");

// A character that ends a word for the colouring (the first character of a delimiter).
bool isWordEnd(QChar c)
{
    for (const QString &d : HighlightEngine::Delimiters())
        if (d.at(0) == c)
            return true;
    return false;
}

// The stand-ins for ReservedChars in a file's text, or empty when it holds none.
QString reservedStandIns(QByteArrayView body, TextEncoding encoding)
{
    // Windows-1252 has none of those characters.
    if (encoding != TextEncoding::Utf8)
        return QString();
    bool any = false;
    for (QChar r : ReservedChars)
        any = any || body.contains(QString(r).toUtf8());
    if (!any)
        return QString();
    const QString text = TextFile::decodeAs(body, encoding);
    QString stand;
    for (char16_t u = 0xE000; u <= 0xF8FF && stand.size() < ReservedChars.size(); ++u)
        if (!text.contains(QChar(u)))
            stand += QChar(u);
    while (stand.size() < ReservedChars.size())
        stand += QChar(QChar::ReplacementCharacter);  // a file that holds every one of them
    return stand;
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

using CrLfPositions::toCrLf;

// A byte that ends a line of a file's text.
bool isBreakByte(char c) { return c == '\n' || c == '\r'; }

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

// A soft break in a piece's break list; it takes the kind of the line's own
// break once the piece list is whole.
constexpr qint8 SoftBreakKind = -2;

// Decodes a piece of a file with each line break as one '\n' (its kind
// appended to breaks and counted) and the file's reserved characters as their
// stand-ins. A long line gets a '\n' where a row ends (its offset appended to
// softAt, SoftBreakKind to breaks). base: where the piece starts in the
// cutter's bytes.
QString pieceText(QByteArrayView bytes, qsizetype base, TextEncoding encoding, const QString &stand,
                  std::vector<qint8> &breaks, qsizetype counts[3], RowCutter &cutter,
                  std::vector<int> &softAt)
{
    // Which of the piece's lines are long, read from the bytes: a break is
    // the same byte whatever the encoding.
    std::vector<char> longLine;
    {
        const char *p = bytes.data();
        const qsizetype n = bytes.size();
        bool lineStart = base == 0;
        for (qsizetype i = 0; i <= n;) {
            longLine.push_back(cutter.longAt(base + i, lineStart));
            while (i < n && !isBreakByte(p[i]))
                ++i;
            if (i >= n)
                break;
            i += (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n') ? 2 : 1;
            lineStart = true;
        }
    }
    const QString text = TextFile::decodeAs(bytes, encoding);
    const QChar *c = text.constData();
    const int row = cutter.row();
    size_t line = 0;
    QString out;
    out.reserve(text.size() + (longLine.size() > 1 || longLine[0] ? text.size() / row + 1 : 0));
    for (qsizetype i = 0; i < text.size(); ++i) {
        LineBreak kind;
        if (const qsizetype n = TextFile::breakAt(text, i, &kind)) {
            breaks.push_back(qint8(kind));
            ++counts[int(kind)];
            out += u'\n';
            i += n - 1;
            ++line;
            cutter.column = 0;
            continue;
        }
        if (longLine[qMin(line, longLine.size() - 1)] && cutter.column >= row
            && !c[i].isLowSurrogate()) {
            softAt.push_back(int(out.size()));
            breaks.push_back(SoftBreakKind);
            out += u'\n';
            cutter.column = 0;
        }
        const qsizetype r = stand.isEmpty() ? -1 : ReservedChars.indexOf(c[i]);
        out += r >= 0 ? stand[r] : c[i];
        ++cutter.column;
    }
    return out;
}

// Each block of doc takes the kind of the break that ends it; a row of a long
// line takes that of its line's own break.
void stampBreaks(QTextDocument *doc, std::vector<qint8> &breaks)
{
    qint8 own = -1;
    for (auto it = breaks.rbegin(); it != breaks.rend(); ++it) {
        if (*it == SoftBreakKind)
            *it = own;
        else
            own = *it;
    }
    QTextBlock b = doc->begin();
    for (qint8 k : breaks) {
        b.setUserState(k);
        b = b.next();
    }
    // The last line (no break of its own) and its rows.
    for (; b.isValid(); b = b.next())
        b.setUserState(-1);
}

// A byte offset at which a line starts (after LF, or after a CR that no LF follows).
bool lineStartsAt(QByteArrayView b, qsizetype i)
{
    if (i <= 0 || i >= b.size())
        return false;
    return b[i - 1] == '\n' || (b[i - 1] == '\r' && b[i] != '\n');
}

// Where the last piece of a file begins: the first line start at or after
// `from`; else, when the last line is long enough to go into rows, a
// character of it near `from`; else the last line start before `from`; 0
// when the file is one short line.
qsizetype lastPieceStart(QByteArrayView b, qsizetype from)
{
    for (qsizetype i = qMax<qsizetype>(from, 1); i < b.size(); ++i)
        if (lineStartsAt(b, i))
            return i;
    qsizetype start = qMin(from, b.size() - 1);
    while (start > 0 && !lineStartsAt(b, start))
        --start;
    if (b.size() - start > SoftBreaks::splitLength() && from > start) {
        const qsizetype cut = TextFile::pieceLength(b, from);
        if (cut > start && cut < b.size())
            return cut;
    }
    return start;
}

// Line breaks in bytes of UTF-8 or Windows-1252 text (CR LF counts once).
qsizetype countBreaks(QByteArrayView b)
{
    qsizetype n = std::count(b.begin(), b.end(), '\n');
    const char *p = b.data();
    const char *const e = p + b.size();
    while ((p = static_cast<const char *>(std::memchr(p, '\r', size_t(e - p))))) {
        if (p + 1 == e || p[1] != '\n')
            ++n;
        ++p;
    }
    return n;
}

// The break most lines of a loaded file end with; keep when it has none.
void takeDominantBreak(TextFormat &format, const qsizetype counts[3])
{
    if (counts[0] + counts[1] + counts[2] == 0)
        return;
    format.lineBreak = counts[0] >= counts[1] && counts[0] >= counts[2] ? LineBreak::CrLf
        : counts[1] >= counts[2]                                       ? LineBreak::Lf
                                                                       : LineBreak::Cr;
}

} // namespace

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

CodeHighlight::CodeHighlight(QWidget *parent) : QWidget(parent)
{
    auto *edit = new CodeEditArea(this);
    rich = edit;
    rich->setObjectName(QStringLiteral("rich"));
    // The undo ring is the one undo; Qt's own stack would only hold a second copy of every edit.
    rich->setUndoRedoEnabled(false);
    rich->setFrameShape(QFrame::NoFrame);
    rich->setTabChangesFocus(false);
    // A scroll bar that comes and goes changes the text width, and a new width
    // makes the edit lay out every line again: keep it shown.
    rich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rich->installEventFilter(this);
    rich->viewport()->installEventFilter(this);
    m_soft = std::make_unique<SoftBreaks>(rich->document());
    m_softFormat = SoftBreaks::softFormat(QTextCharFormat());

    m_defaultFont = QFont(QStringLiteral("Courier New"));
    m_defaultFont.setStyleHint(QFont::TypeWriter);
    m_defaultFont.setPointSizeF(9.75);
    rich->setFont(m_defaultFont);
    rich->document()->setDefaultFont(m_defaultFont);

    Label1 = new LineNumberMargin(edit, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont marginFont(QStringLiteral("Courier New"));
    marginFont.setStyleHint(QFont::TypeWriter);
    marginFont.setPointSizeF(9.75);
    Label1->setFont(marginFont);

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::VLine);
    Line1->setFrameShadow(QFrame::Plain);
    QPalette linePal = Line1->palette();
    linePal.setColor(QPalette::WindowText, Units::colorFromValue(0x80000010u));
    Line1->setPalette(linePal);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &CodeHighlight::marginTick);
    Timer1->start();

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    Timer2->setInterval(5);
    connect(Timer2, &QTimer::timeout, this, &CodeHighlight::snapshotTick);

    // Takes in the next piece of a large file. Until the editor has painted,
    // only a late start: the first screen comes before the rest of the file.
    m_pieceTimer = new QTimer(this);
    m_pieceTimer->setSingleShot(true);
    connect(m_pieceTimer, &QTimer::timeout, this, &CodeHighlight::loadNextPiece);

    // The whole text of a large page is let go once nobody asked for it a while:
    // the document holds it all the same.
    m_textIdle = new QTimer(this);
    m_textIdle->setSingleShot(true);
    m_textIdle->setInterval(30000);
    connect(m_textIdle, &QTimer::timeout, this, [this] {
        if (m_textCacheValid && m_textCache.size() > (qsizetype(1) << 20) && m_keyEdit == 0) {
            m_textCache = QString();
            m_textCacheValid = false;
#ifdef __GLIBC__
            malloc_trim(0);
#endif
        }
    });
    // The undo ring holds the changes only; the text is the editor's.
    m_undo.holdNoText([this] { return snapshotText(); });

    // Rows an edit of the edit's own left too long or too short.
    m_rowsTimer = new QTimer(this);
    m_rowsTimer->setSingleShot(true);
    m_rowsTimer->setInterval(0);
    connect(m_rowsTimer, &QTimer::timeout, this, &CodeHighlight::ArrangeRows);

    connect(rich->document(), &QTextDocument::contentsChange, this,
            &CodeHighlight::handleContentsChange);
    connect(rich, &QPlainTextEdit::cursorPositionChanged, this,
            &CodeHighlight::handleSelectionChanged);
    connect(rich, &QPlainTextEdit::selectionChanged, this, &CodeHighlight::handleSelectionChanged);
    // The margin follows scrolling at once; the timer only renumbers its text.
    connect(rich, &QPlainTextEdit::updateRequest, Label1, [this](const QRect &, int dy) {
        if (dy != 0)
            Label1->update();
    });
    connect(rich->document(), &QTextDocument::blockCountChanged, Label1,
            [this](int) { Label1->update(); });

    setFocusProxy(rich);
    ReadProperties(QVariantMap());
}

CodeHighlight::~CodeHighlight() = default;

// ----- simple members -----

int CodeHighlight::CompareCase() const { return m_engine.CompareCase(); }
void CodeHighlight::setCompareCase(int v) { m_engine.setCompareCase(v); }
bool CodeHighlight::GiveCorrectCase() const { return m_engine.GiveCorrectCase(); }
void CodeHighlight::setGiveCorrectCase(bool v) { m_engine.setGiveCorrectCase(v); }
int CodeHighlight::Language() const { return m_engine.Language(); }
QPlainTextEdit *CodeHighlight::richControl() const { return rich; }
QTextDocument *CodeHighlight::document() const
{
    settleLoad();
    return rich->document();
}

int CodeHighlight::TopLineIndex(QWidget *box) const
{
    if (auto *area = dynamic_cast<CodeEditArea *>(box ? box : rich))
        return area->owner()->lineOfBlock(area->firstVisibleBlock());
    if (auto *edit = qobject_cast<QPlainTextEdit *>(box))
        return edit->cursorForPosition(QPoint(0, 0)).blockNumber();
    return 0;
}

int CodeHighlight::LineCount(QWidget *box) const
{
    settleLoad();
    if (!box || box == rich)
        return m_soft->lineCount();
    if (auto *area = dynamic_cast<CodeEditArea *>(box))
        return area->owner()->LineCount();
    if (auto *edit = qobject_cast<QPlainTextEdit *>(box))
        return edit->document()->blockCount();
    return 0;
}

void CodeHighlight::AddCommentTag(const QString &CommentTagStart, const QString &CommentTagEnd)
{
    m_engine.AddCommentTag(CommentTagStart, CommentTagEnd);
}

void CodeHighlight::AddWord(const QString &Word, int WordType) { m_engine.AddWord(Word, WordType); }

quint32 CodeHighlight::BackColor() const { return m_backColor; }

void CodeHighlight::setBackColor(quint32 newColor)
{
    m_backColor = newColor;
    QPalette pal = rich->palette();
    pal.setColor(QPalette::Base, Units::colorFromValue(newColor));
    rich->setPalette(pal);
}

QFont CodeHighlight::Font() const { return rich->font(); }

void CodeHighlight::SetFont(const QFont &newFont)
{
    rich->setFont(newFont);
    rich->document()->setDefaultFont(newFont);
    QFont marginFont = Label1->font();
    marginFont.setFamily(newFont.family());
    Label1->setFont(marginFont);
    resizeEvent(nullptr);
}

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

void CodeHighlight::CharCode(const QString &newCodes)
{
    bool ok = false;
    const int v = newCodes.trimmed().toInt(&ok);
    if (ok)
        m_charSet = v;
}

void CodeHighlight::setMargin(int newMargin)
{
    m_margin = newMargin;
    applyMargin();
}

void CodeHighlight::applyMargin()
{
    // A plain-text edit wraps at its edge or not at all; a wide margin means no wrapping.
    rich->setLineWrapMode(m_margin >= 100000 ? QPlainTextEdit::NoWrap
                                             : QPlainTextEdit::WidgetWidth);
}

void CodeHighlight::SetFocus() { rich->setFocus(); }

// ----- positions -----

qsizetype CodeHighlight::toDocumentPosition(qsizetype q) const
{
    settleLoad();
    return m_soft->toDocument(q);
}

qsizetype CodeHighlight::fromDocumentPosition(qsizetype p) const
{
    settleLoad();
    return m_soft->toText(p);
}

int CodeHighlight::lineOfBlock(const QTextBlock &block) const
{
    return m_soft->lineOf(block);
}

qsizetype CodeHighlight::TextLength() const
{
    settleLoad();
    return m_soft->textLength();
}

QString CodeHighlight::crlfText(int from, int to) const
{
    to = qMin(to, rich->document()->characterCount() - 1);
    if (to <= from)
        return QString();
    if (!m_soft->any()) {
        QTextCursor c(rich->document());
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        return toCrLf(c.selectedText());
    }
    return m_soft->text(from, to, [](const QTextBlock &) { return QStringLiteral("\r\n"); });
}

QString CodeHighlight::Text() const
{
    settleLoad();
    if (!m_textCacheValid) {
        const QString raw = rich->document()->toRawText();
        if (!m_soft->any()) {
            m_textCache = toCrLf(raw);
        } else {
            // Each hard break as CR LF, each soft one left out.
            const std::vector<int> &soft = m_soft->positions();
            QString out;
            out.reserve(raw.size() + m_soft->lineCount());
            size_t next = 0;
            qsizetype from = 0;
            for (qsizetype i = raw.indexOf(QChar::ParagraphSeparator); i >= 0;
                 i = raw.indexOf(QChar::ParagraphSeparator, i + 1)) {
                out += QStringView(raw).mid(from, i - from);
                while (next < soft.size() && soft[next] < i)
                    ++next;
                if (next >= soft.size() || soft[next] != i)
                    out += QLatin1String("\r\n");
                from = i + 1;
            }
            out += QStringView(raw).mid(from);
            m_textCache = out;
        }
        m_textCacheValid = true;
    }
    // A large text is not held twice for long when nobody asks for it.
    m_textIdle->start();
    return m_textCache;
}

QString CodeHighlight::SelText() const
{
    settleLoad();
    const QTextCursor c = rich->textCursor();
    if (!m_soft->any())
        return toCrLf(c.selectedText());
    return crlfText(c.selectionStart(), c.selectionEnd());
}

qsizetype CodeHighlight::SelStart() const
{
    settleLoad();
    return fromDocumentPosition(rich->textCursor().selectionStart());
}

qsizetype CodeHighlight::SelLength() const
{
    settleLoad();
    const QTextCursor c = rich->textCursor();
    return fromDocumentPosition(c.selectionEnd()) - fromDocumentPosition(c.selectionStart());
}

void CodeHighlight::setSelStart(qsizetype v)
{
    settleLoad();
    QTextCursor c = rich->textCursor();
    c.setPosition(int(toDocumentPosition(v)));
    rich->setTextCursor(c);
}

void CodeHighlight::setSelLength(qsizetype v)
{
    settleLoad();
    const qsizetype start = SelStart();
    setSelection(start, qMax<qsizetype>(0, v));
}

void CodeHighlight::setSelection(qsizetype start, qsizetype length)
{
    settleLoad();
    QTextCursor c = rich->textCursor();
    c.setPosition(int(toDocumentPosition(start)));
    c.setPosition(int(toDocumentPosition(start + length)), QTextCursor::KeepAnchor);
    rich->setTextCursor(c);
}

QString CodeHighlight::Line(qsizetype) const
{
    settleLoad();
    // The line of the selection's start, as LineIndex counts it, whichever
    // end of the selection the cursor moves.
    const QTextBlock row = rich->document()->findBlock(rich->textCursor().selectionStart());
    if (!m_soft->continues(row) && !m_soft->endsSoft(row))
        return row.text();
    const QTextBlock last = m_soft->lastRow(row);
    return crlfText(m_soft->firstRow(row).position(), last.position() + last.length() - 1);
}

void CodeHighlight::setLineIndex(int line)
{
    settleLoad();
    setSelStart(qAbs(LineStartPos(line)));
}

qsizetype CodeHighlight::LineLength(qsizetype CharacterIndex) const
{
    settleLoad();
    const QTextBlock b = rich->document()->findBlock(int(toDocumentPosition(CharacterIndex)));
    if (!b.isValid())
        return 0;
    const QTextBlock first = m_soft->firstRow(b);
    const QTextBlock last = m_soft->lastRow(b);
    // Each soft break between the rows is no character of the line.
    return last.position() + last.length() - 1 - first.position()
        - (last.blockNumber() - first.blockNumber());
}

qsizetype CodeHighlight::LineStartPos(int line) const
{
    settleLoad();
    if (line < 0 || line >= m_soft->lineCount())
        return -1;
    if (!m_soft->any())
        return qsizetype(rich->document()->findBlockByNumber(line).position()) + line;
    return m_soft->toText(m_soft->firstRow(line).position());
}

int CodeHighlight::LineIndex() const
{
    settleLoad();
    return m_soft->lineOf(rich->document()->findBlock(rich->textCursor().selectionStart()));
}

qsizetype CodeHighlight::Search(const QString &text, qsizetype start)
{
    settleLoad();
    if (text.isEmpty() || start < 0)
        return -1;
    const QString all = Text();
    if (start > all.size())
        return -1;
    const qsizetype at = all.indexOf(text, start, Qt::CaseInsensitive);
    if (at >= 0)
        setSelection(at, text.size());
    return at;
}

quint32 CodeHighlight::SelColor() const
{
    settleLoad();
    QTextCursor c(rich->document());
    const int start = rich->textCursor().selectionStart();
    c.setPosition(start);
    if (start < rich->document()->characterCount() - 1)
        c.movePosition(QTextCursor::NextCharacter);
    const QTextCharFormat f = c.charFormat();
    const QColor col = f.hasProperty(QTextFormat::ForegroundBrush)
        ? f.foreground().color()
        : rich->palette().color(QPalette::Text);
    return Units::valueFromColor(col);
}

// ----- changing the text -----

void CodeHighlight::emitChange()
{
    emit Change();
}

QString CodeHighlight::textBetween(qsizetype from, qsizetype to) const
{
    if (to <= from)
        return QString();
    if (m_textCacheValid)
        return m_textCache.mid(from, to - from);
    return crlfText(int(m_soft->toDocument(from)), int(m_soft->toDocument(to)));
}

void CodeHighlight::notePending(qsizetype at, const QString &gone, qsizetype came)
{
    // What changed since the last snapshot: where (in the text as it is now)
    // and the snapshot's text there. The text between an earlier change and
    // this one is as in the snapshot, so it joins the region as it stands.
    const qsizetype removed = gone.size();
    if (m_pendFrom < 0) {
        m_pendFrom = at;
        m_pendTo = at + came;
        m_pendOld = gone;
        return;
    }
    // Positions before this change.
    const qsizetype from = m_pendFrom, to = m_pendTo;
    QString before, after;
    if (at < from) {
        before = gone.left(from - at);
        if (at + removed < from)
            before += textBetween(at + came, at + came + (from - at - removed));
    }
    if (at + removed > to) {
        if (at > to)
            after = textBetween(to, at) + gone;
        else
            after = gone.mid(to - at);
    }
    if (!before.isEmpty() || !after.isEmpty())
        m_pendOld = before + m_pendOld + after;
    m_pendFrom = qMin(from, at);
    m_pendTo = qMax(to, at + removed) + came - removed;
}

void CodeHighlight::clearPending()
{
    m_pendFrom = m_pendTo = -1;
    m_pendOld = QString();
}

void CodeHighlight::recordSnapshot(qsizetype caret, qsizetype length)
{
    if (!m_undo.hasCurrent())
        m_undo.addFirst(length, caret);
    else if (m_pendFrom >= 0)
        m_undo.addChange(m_pendFrom, m_pendOld, textBetween(m_pendFrom, m_pendTo), caret);
    else
        m_undo.addChange(length, QString(), QString(), caret);
    clearPending();
    m_unrecorded = false;
}

void CodeHighlight::noteRows(int from, int to)
{
    if (m_rowsFrom < 0) {
        m_rowsFrom = from;
        m_rowsTo = to;
    } else {
        m_rowsFrom = qMin(m_rowsFrom, from);
        m_rowsTo = qMax(m_rowsTo, to);
    }
    if (!m_rowsTimer->isActive())
        m_rowsTimer->start();
}

void CodeHighlight::handleContentsChange(int from, int removed, int added)
{
    // Colours alone: no character moved.
    if (m_colouring > 0)
        return;
    const int removedSoft = m_soft->between(from, from + removed);
    m_soft->update(from, removed, added);
    if (m_rowsFrom >= 0) {
        // Rows waiting to be arranged move with the text.
        auto moved = [&](int p) {
            return p >= from + removed ? p + added - removed : qMin(p, from + added);
        };
        m_rowsFrom = qMin(moved(m_rowsFrom), from);
        m_rowsTo = moved(m_rowsTo);
    }
    // Rows alone: the text stays as it is.
    if (m_rowEdit > 0)
        return;
    // A loading file's pieces are no edit: the load ends with its own record.
    if (m_loadingPiece > 0)
        return;
    {
        // A line may have grown too long, or a line in rows too short, for its rows.
        bool rows = m_soft->any();
        QTextDocument *doc = rich->document();
        for (QTextBlock b = doc->findBlock(from); !rows && b.isValid() && b.position() <= from + added;
             b = b.next())
            rows = b.length() - 1 > SoftBreaks::splitLength();
        if (rows)
            noteRows(from, from + added);
    }
    removed -= removedSoft;
    // Positions before the change are the same in the old and the new text.
    const qsizetype at = m_soft->toText(from);
    const qsizetype came = m_soft->toText(from + added) - at;
    // What went: the whole text as it stood holds it. The text after the
    // change is as it was, so what went is what the old text has beyond the
    // new one between the two.
    QString gone;
    bool goneKnown = removed == 0;
    const qsizetype length = m_soft->textLength();
    if (m_textCacheValid) {
        const qsizetype goneLength = m_textCache.size() - (length - came);
        goneKnown = goneLength >= 0 && at + goneLength <= m_textCache.size();
        if (goneKnown)
            gone = m_textCache.mid(at, goneLength);
    }
    if (m_keyEdit > 0 && !m_keyEditStarted) {
        m_keyEditStarted = true;
        // The first change a host makes while it handles a key: the text it
        // started from is recorded, so one Undo lands exactly there.
        if ((m_unrecorded || !m_undo.hasCurrent()) && !m_restoring && m_textCacheValid)
            recordSnapshot(m_keyEditCaret, m_textCache.size());
    }
    ++m_textEdits;
    m_unrecorded = true;
    // Keep the whole text up to date piece by piece: rebuilding it after
    // every key would cost a large page dearly.
    if (m_textCacheValid) {
        if (goneKnown)
            m_textCache.replace(at, gone.size(), crlfText(from, from + added));
        if (!goneKnown || m_textCache.size() != length) {
            m_textCacheValid = false;
            m_textCache = QString();
        }
    }
    if (m_typedAt >= 0) {
        // A typed key's own edit: an insertion at the caret, whatever colours
        // went on around it in the same edit.
        const qsizetype typed = m_soft->toText(m_typedAt);
        notePending(typed, QString(), length - m_typedLength);
    } else if (!m_restoring && !m_loadingText) {
        if (goneKnown) {
            notePending(at, gone, came);
        } else {
            // Nothing holds what went (a change from outside the editor's own
            // roads): the history starts again at the text as it is.
            m_undo.clear();
            clearPending();
        }
    }
    m_textIdle->start();
    if (m_ownEdit > 0) {
        m_changedInOwnEdit = true;
        return;
    }
    emit Change();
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
        (void)Text();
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
    if (first == 0 && last == lines - 1) {
        text = Text();
    } else {
        text = crlfText(docStart, docEnd);
    }
    // Colouring never changes the text: words keep the spelling they have.
    HighlightResult r = m_engine.Colour(text);
    r.text = text;
    applyRuns(docStart, r, docEnd - docStart, fresh);
}

// Replaces a CR LF range with text; colour: colour the inserted text as a block of its own.
void CodeHighlight::replaceRange(qsizetype crlfStart, qsizetype crlfLength, const QString &text,
                                 bool colour)
{
    if (crlfLength > 0)
        (void)Text();  // what goes must be at hand for Undo
    const int a = int(toDocumentPosition(crlfStart));
    const int b = int(toDocumentPosition(crlfStart + crlfLength));
    HighlightResult r;
    if (colour)
        r = m_engine.HighlightBlock(text);
    else
        r.text = text;
    QTextCursor c(rich->document());
    const int ownBreak = lineBreakOf(rich->document()->findBlock(b));
    c.beginEditBlock();
    c.setPosition(a);
    c.setPosition(b, QTextCursor::KeepAnchor);
    // Inserted text goes in as given: only typing corrects a keyword's case.
    c.insertText(text, m_formats[0][0][0]);
    c.endEditBlock();
    const int insertedEnd = c.position();
    if (r.coloured)
        applyRuns(a, r, insertedEnd - a);
    if (text.contains(u'\n') || text.contains(u'\r') || text.contains(QChar::ParagraphSeparator))
        lineBreakInserted(rich->document()->findBlock(a), c.block(), ownBreak);
    QTextCursor w = rich->textCursor();
    w.setPosition(insertedEnd);
    rich->setTextCursor(w);
    ArrangeRows();
}

int CodeHighlight::lineBreakOf(const QTextBlock &row) const
{
    // Only the last row of a line holds its break: the others may hold an
    // older one.
    return m_soft->lastRow(row).userState();
}

void CodeHighlight::lineBreakInserted(QTextBlock first, const QTextBlock &last, int ownBreak)
{
    // As a line of one block: the part before the first new break keeps the
    // line's break, and the part after the last new one takes the file's
    // common one.
    first.setUserState(ownBreak);
    if (m_soft->endsSoft(last))
        m_soft->lastRow(last).setUserState(-1);
}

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

void CodeHighlight::setSelText(const QString &newSelText)
{
    settleLoad();
    OwnEditScope scope(m_ownEdit, m_changedInOwnEdit);
    const bool track = m_trackSelection;
    m_trackSelection = false;
    replaceRange(SelStart(), SelLength(), newSelText, true);
    m_trackSelection = track;
    const QTextCursor c = rich->textCursor();
    m_lastAnchor = c.anchor();
    m_lastPosition = c.position();
    if (scope.outermost() && m_changedInOwnEdit)
        emitChange();
}

void CodeHighlight::setText(const QString &newText)
{
    settleLoad();
    {
        OwnEditScope scope(m_ownEdit, m_changedInOwnEdit);
        const bool track = m_trackSelection;
        m_trackSelection = false;
        (void)Text();  // what goes is what Undo brings back
        m_soft->clear();
        m_everColoured = false;
        rich->setPlainText(newText);
        colourLines(0, -1, true);
        arrangeAllRows();
        m_trackSelection = track;
    }
    emit Change();
    rich->moveCursor(QTextCursor::End);
}

void CodeHighlight::setLanguage(int v)
{
    settleLoad();
    if (v == m_engine.Language())
        return;
    KeywordTables::Load(m_engine, v);
    m_engine.setLanguage(v);
    ColourLines(0, -1);
    rich->moveCursor(QTextCursor::End);
}

bool CodeHighlight::LoadFile(const QString &strFilename)
{
    QByteArray bytes;
    {
        QFile f(strFilename);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        bytes = f.readAll();
        if (f.error() != QFileDevice::NoError)
            return false;
    }
    LoadBytes(std::move(bytes));
    return true;
}

void CodeHighlight::LoadBytes(QByteArray bytes, const std::optional<TextFormat> &given,
                              const QString &givenNotice)
{
    // A file still going in is replaced whole by this one (and its history
    // with it: its text never was whole).
    m_pieceTimer->stop();
    if (m_load) {
        m_load.reset();
        m_undo.clear();
        clearPending();
    }
    // The history goes on with the loaded text: the text it leaves is kept
    // for the Undo that goes back to it.
    if (m_undo.hasCurrent())
        m_loadOld = snapshotText();
    m_loadingText = true;

    QString notice = givenNotice;
    TextFormat format = given ? *given : TextFile::detect(bytes, &notice);
    qsizetype bodyStart = TextFile::markBytes(format).size();
    // The pieces are cut and their lines counted on the bytes, which works for
    // UTF-8 and Windows-1252 only: text in another encoding goes in as UTF-8,
    // and the format remembered is still its own.
    TextEncoding pieces = format.encoding;
    if (pieces != TextEncoding::Utf8 && pieces != TextEncoding::Windows1252) {
        bytes = TextFile::decodeAs(QByteArrayView(bytes).sliced(bodyStart), format).toUtf8();
        bodyStart = 0;
        pieces = TextEncoding::Utf8;
    }
    const QByteArrayView body = QByteArrayView(bytes).sliced(bodyStart);
    const QString stand = reservedStandIns(body, pieces);
    QTextDocument *doc = rich->document();
    m_soft->clear();
    m_everColoured = false;
    m_rowsTimer->stop();
    m_rowsFrom = m_rowsTo = -1;

    const qsizetype tailStart =
        body.size() > PieceSize ? lastPieceStart(body, body.size() - PieceSize) : 0;
    if (tailStart > 0) {
        // The last lines first: the caret ends at the end of the text, so they
        // are the screen the person sees; the lines above follow.
        auto load = std::make_unique<PendingLoad>();
        {
            OwnEditScope scope(m_ownEdit, m_changedInOwnEdit);
            m_trackSelection = false;
            m_textCacheValid = false;
            RowCutter cutter(body);
            std::vector<int> softAt;
            rich->setPlainText(pieceText(body.sliced(tailStart), tailStart, pieces, stand,
                                         load->tailBreaks, load->counts, cutter, softAt));
            markSoftBreaks(softAt);
            rich->moveCursor(QTextCursor::End);
        }
        load->cutter = RowCutter(body);
        load->linesToCome = countBreaks(body.first(tailStart));
        load->bodyStart = bodyStart;
        load->tailStart = tailStart;
        load->format = format;
        load->pieces = pieces;
        load->stand = stand;
        load->bytes = std::move(bytes);
        m_load = std::move(load);
        // Should the editor never paint (hidden), the rest goes in all the same.
        m_pieceTimer->start(200);
        emit Change();
        if (!notice.isEmpty())
            emit Notice(notice);
        return;
    }

    // The text goes in a piece at a time, so a large page never sits in memory
    // as bytes, text and document at once. Each line's own break is kept on
    // its block, so the page is written back as it was.
    std::vector<qint8> breaks;
    qsizetype counts[3] = {0, 0, 0};
    {
        OwnEditScope scope(m_ownEdit, m_changedInOwnEdit);
        m_trackSelection = false;
        m_textCacheValid = false;
        std::optional<QTextCursor> end;
        RowCutter cutter(body);
        std::vector<int> softAt;
        for (qsizetype at = 0; at < body.size() || !end;) {
            const qsizetype len = TextFile::pieceLength(body.sliced(at), PieceSize);
            const size_t softBefore = softAt.size();
            const QString text = pieceText(body.sliced(at, len), at, pieces, stand, breaks,
                                           counts, cutter, softAt);
            at += len;
            if (!end) {
                rich->setPlainText(text);
                end.emplace(doc);
                end->movePosition(QTextCursor::End);
                end->beginEditBlock();
            } else {
                const int piece = end->position();
                for (size_t i = softBefore; i < softAt.size(); ++i)
                    softAt[i] += piece;
                end->insertText(text, m_formats[0][0][0]);
            }
        }
        bytes = QByteArray();
        end->endEditBlock();
        markSoftBreaks(softAt);
        stampBreaks(doc, breaks);
        rich->moveCursor(QTextCursor::End);
        finishLoadedText(format, counts, stand, false);
    }
    emit Change();
    recordLoadedText();
    if (!notice.isEmpty())
        emit Notice(notice);
}

void CodeHighlight::finishLoadedText(TextFormat format, const qsizetype counts[3],
                                     const QString &stand, bool deferNotice)
{
    const qsizetype length = TextLength();
    if (deferNotice && m_engine.Language() != 0 && length > qsizetype(LargeFileLimit)) {
        // Put in at once for a caller that needs the whole text: the notice
        // about colouring waits until that caller is done.
        QTimer::singleShot(0, this, [this, length] { (void)m_engine.AllowsColouring(length); });
    } else {
        colourLines(0, -1, true);
    }
    m_trackSelection = true;
    const QTextCursor c = rich->textCursor();
    m_lastAnchor = c.anchor();
    m_lastPosition = c.position();
#ifdef __GLIBC__
    // The pieces are gone: give their pages back.
    malloc_trim(0);
#endif
    takeDominantBreak(format, counts);
    m_format = format;
    m_standIns = stand;
    // The file came in with its rows made.
    m_rowsTimer->stop();
    m_rowsFrom = m_rowsTo = -1;
}

void CodeHighlight::insertPiece(PendingLoad &load)
{
    const QByteArrayView head = QByteArrayView(load.bytes).sliced(load.bodyStart, load.tailStart);
    const qsizetype len = TextFile::pieceLength(head.sliced(load.next), PieceSize);
    const size_t breaksBefore = load.headBreaks.size();
    std::vector<int> softAt;
    const QString text = pieceText(head.sliced(load.next, len), load.next, load.pieces,
                                   load.stand, load.headBreaks, load.counts, load.cutter, softAt);
    load.next += len;
    load.linesToCome -= qsizetype(
        std::count_if(load.headBreaks.begin() + qsizetype(breaksBefore), load.headBreaks.end(),
                      [](qint8 k) { return k != SoftBreakKind; }));

    // The lines on screen stay where they are while lines go in above them.
    auto *area = static_cast<CodeEditArea *>(rich);
    QScrollBar *bar = rich->verticalScrollBar();
    const QTextBlock top = area->firstVisibleBlock();
    const bool below = top.isValid() && top.position() >= load.gap;
    const int topLine = top.isValid() ? top.firstLineNumber() : 0;
    const int barValue = bar->value();

    QTextCursor c(rich->document());
    c.setPosition(load.gap);
    ++m_loadingPiece;
    c.insertText(text, m_formats[0][0][0]);
    --m_loadingPiece;
    for (int &at : softAt)
        at += load.gap;
    load.gap = c.position();
    markSoftBreaks(softAt);

    if (below && top.isValid()) {
        const int shift = top.firstLineNumber() - topLine;
        if (bar->value() != barValue + shift) {
            // With its updates off the edit moves to the new top line at once,
            // without laying out the lines that went in above to measure the step.
            QWidget *view = rich->viewport();
            const bool updates = view->updatesEnabled();
            view->setUpdatesEnabled(false);
            bar->setValue(barValue + shift);
            view->setUpdatesEnabled(updates);
        }
    }
}

void CodeHighlight::loadNextPiece()
{
    if (!m_load)
        return;
    if (m_load->next < m_load->tailStart)
        insertPiece(*m_load);
    if (m_load->next >= m_load->tailStart)
        completeLoad(true);
    else
        m_pieceTimer->start(0);
}

void CodeHighlight::FinishLoading()
{
    if (m_load)
        completeLoad(false);
}

void CodeHighlight::completeLoad(bool fromEventLoop)
{
    m_pieceTimer->stop();
    std::unique_ptr<PendingLoad> load = std::move(m_load);
    while (load->next < load->tailStart)
        insertPiece(*load);
    load->headBreaks.insert(load->headBreaks.end(), load->tailBreaks.begin(),
                            load->tailBreaks.end());
    stampBreaks(rich->document(), load->headBreaks);
    const TextFormat format = load->format;
    const QString stand = load->stand;
    qsizetype counts[3] = {load->counts[0], load->counts[1], load->counts[2]};
    load.reset();
    finishLoadedText(format, counts, stand, !fromEventLoop);
    m_textCacheValid = false;
    m_textCache = QString();
    recordLoadedText();
    emit LoadFinished();
}

void CodeHighlight::recordLoadedText()
{
    // The loaded text is where Undo after the first change returns to.
    m_loadingText = false;
    m_unrecorded = true;
    clearPending();
    if (m_undo.hasCurrent()) {
        m_pendFrom = 0;
        m_pendTo = TextLength();
        m_pendOld = std::exchange(m_loadOld, QString());
    }
    AddUndo();
}

QString CodeHighlight::snapshotText() const
{
    QString text = Text();
    if (m_pendFrom >= 0)
        text.replace(m_pendFrom, m_pendTo - m_pendFrom, m_pendOld);
    return text;
}

int CodeHighlight::linesToComeAbove(int documentPosition) const
{
    return m_load && documentPosition >= m_load->gap ? int(m_load->linesToCome) : 0;
}

void CodeHighlight::setLoadPieceBytes(qsizetype bytes) { PieceSize = qMax<qsizetype>(bytes, 4); }
qsizetype CodeHighlight::loadPieceBytes() { return PieceSize; }

QString CodeHighlight::FileText() const
{
    settleLoad();
    QString out = fileTextBetween(0, rich->document()->characterCount() - 1);
    if (!m_standIns.isEmpty()) {
        for (QChar &c : out) {
            const qsizetype r = m_standIns.indexOf(c);
            if (r >= 0)
                c = ReservedChars[r];
        }
    }
    return out;
}

QString CodeHighlight::ClipboardText() const
{
    settleLoad();
    const QTextCursor c = rich->textCursor();
    return fileTextBetween(c.selectionStart(), c.selectionEnd());
}

QString CodeHighlight::fileTextBetween(int from, int to) const
{
    // Each line break as the file has it (lines made since take the file's
    // own); the soft breaks of long lines are no part of it.
    return m_soft->text(from, to, [this](const QTextBlock &b) {
        const int k = b.userState();
        return TextFile::breakText(k >= 0 && k <= 2 ? LineBreak(k) : m_format.lineBreak);
    });
}

bool CodeHighlight::SaveFile(const QString &strFilename)
{
    settleLoad();
    // What the bytes are and what to ask is the document's to decide; an
    // editor without one decides as a document would.
    const DocumentSaver standalone;
    const DocumentSaver &saver = m_saver ? *m_saver : standalone;
    const DocumentSaver::Written written = saver.Write(strFilename, FileText(), m_format);
    if (!written.saved)
        return false;
    m_format = written.format;
    if (!written.notice.isEmpty())
        emit Notice(written.notice);
    return true;
}

void CodeHighlight::SelPrint(QPagedPaintDevice *printer)
{
    settleLoad();
    if (!printer)
        return;
    const QTextCursor c = rich->textCursor();
    if (c.hasSelection()) {
        QTextDocument part;
        part.setDefaultFont(rich->document()->defaultFont());
        QTextCursor(&part).insertFragment(c.selection());
        part.print(printer);
    } else {
        rich->document()->print(printer);
    }
}

// ----- undo ring -----

void CodeHighlight::AddUndo()
{
    settleLoad();
    if (m_restoring)
        return;
    // A second snapshot of the same text would be an Undo step that changes nothing.
    if (!m_unrecorded && m_undo.hasCurrent())
        return;
    recordSnapshot(SelStart(), TextLength());
}

void CodeHighlight::beginKeyEdit()
{
    if (m_keyEdit++ > 0)
        return;
    m_keyEditStarted = false;
    m_keyEditEdits = m_textEdits;
    if (m_unrecorded || !m_undo.hasCurrent()) {
        // The text as it stands must be at hand when the host's first change arrives.
        m_keyEditCaret = SelStart();
        (void)Text();
    }
}

void CodeHighlight::endKeyEdit()
{
    if (--m_keyEdit > 0)
        return;
    if (m_textEdits != m_keyEditEdits)
        AddUndo();
}

void CodeHighlight::snapshotTick()
{
    Timer2->stop();
    AddUndo();
}

void CodeHighlight::restoreSnapshot(const UndoRing::Change &change)
{
    m_restoring = true;
    qsizetype p = 0, s = 0, removeLen = 0;
    QString insert;
    {
        // Replace only what differs, so the rest keeps its colours and a large
        // text is not rebuilt for a one-letter undo. The snapshot's text is the
        // current one with the change made; it is read without being made.
        const QString cur = Text();
        const qsizetype changeEnd = change.pos + change.remove;
        const qsizetype nextSize = cur.size() - change.remove + change.insert.size();
        auto next = [&](qsizetype i) {
            if (i < change.pos)
                return cur[i];
            if (i < change.pos + change.insert.size())
                return change.insert[i - change.pos];
            return cur[i - change.insert.size() + change.remove];
        };
        const qsizetype shortest = qMin(cur.size(), nextSize);
        p = qMin(change.pos, shortest);
        while (p < shortest && cur[p] == next(p))
            ++p;
        s = qMin(cur.size() - changeEnd, shortest - p);
        while (s < shortest - p && cur[cur.size() - 1 - s] == next(nextSize - 1 - s))
            ++s;
        // Never cut between the two characters of a line break.
        if (p > 0 && cur[p - 1] == u'\r')
            --p;
        while (s > 0 && cur[cur.size() - s] == u'\n' && cur.size() - s > 0
               && (cur[cur.size() - s - 1] == u'\r' || next(nextSize - s - 1) == u'\r'))
            --s;
        removeLen = cur.size() - s - p;
        insert.reserve(nextSize - s - p);
        for (qsizetype i = p; i < nextSize - s; ++i)
            insert += next(i);
    }  // the copy of the text goes before the text is changed
    if (removeLen > 0 || !insert.isEmpty()) {
        OwnEditScope scope(m_ownEdit, m_changedInOwnEdit);
        const bool track = m_trackSelection;
        m_trackSelection = false;
        replaceRange(p, removeLen, insert, false);
        QTextDocument *doc = rich->document();
        const int firstLine = m_soft->lineOf(doc->findBlock(int(toDocumentPosition(p))));
        const int lastLine =
            m_soft->lineOf(doc->findBlock(int(toDocumentPosition(p + insert.size()))));
        ColourLines(firstLine, lastLine);
        m_trackSelection = track;
    }
    m_restoring = false;
    m_unrecorded = false;
    clearPending();
    setSelStart(change.caret);
    if (m_changedInOwnEdit && m_ownEdit == 0) {
        m_changedInOwnEdit = false;
        emitChange();
    }
}

void CodeHighlight::Undo()
{
    settleLoad();
    // A text not recorded yet (typing whose snapshot is still due, an insertion
    // after its snapshot) is recorded first, so Redo can bring it back.
    Timer2->stop();
    if (m_unrecorded)
        AddUndo();
    if (const UndoRing::Change *change = m_undo.changeBack()) {
        restoreSnapshot(*change);
        emit KeyDone();
    } else if (m_undo.index() <= 0) {
        emit KeyDone();
    }
}

void CodeHighlight::Redo()
{
    settleLoad();
    // A change made after the last Undo starts a new history: nothing to redo then.
    Timer2->stop();
    if (m_unrecorded)
        AddUndo();
    if (const UndoRing::Change *change = m_undo.changeForward()) {
        restoreSnapshot(*change);
        emit KeyDone();
    }
}

// ----- input -----

int CodeHighlight::KeyCodeFromQtKey(int k)
{
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z))
        return k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Exclam: return 49;
    case Qt::Key_At: return 50;
    case Qt::Key_NumberSign: return 51;
    case Qt::Key_Dollar: return 52;
    case Qt::Key_Percent: return 53;
    case Qt::Key_AsciiCircum: return 54;
    case Qt::Key_Ampersand: return 55;
    case Qt::Key_Asterisk: return 56;
    case Qt::Key_ParenLeft: return 57;
    case Qt::Key_ParenRight: return 48;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    default: return 0;
    }
}

int CodeHighlight::ShiftFromModifiers(Qt::KeyboardModifiers m)
{
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0)
        | ((m & Qt::AltModifier) ? 4 : 0);
}

bool CodeHighlight::indentBlock()
{
    QTextCursor c = rich->textCursor();
    if (!c.hasSelection())
        return false;
    const QString sel = SelText();
    const QStringList lines = sel.split(QStringLiteral("\r\n"));
    if (lines.size() < 2)
        return false;
    QString indented;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        indented += QLatin1Char('\t') + lines[i];
        if (i + 1 < lines.size())
            indented += QStringLiteral("\r\n");
    }
    const qsizetype start = SelStart();
    OwnEditScope scope(m_ownEdit, m_changedInOwnEdit);
    const bool track = m_trackSelection;
    m_trackSelection = false;
    replaceRange(start, SelLength(), indented, false);
    m_trackSelection = track;
    setSelection(start, indented.size());
    if (scope.outermost() && m_changedInOwnEdit)
        emitChange();
    return true;
}

void CodeHighlight::insertFromEdit(const QString &text)
{
    (void)Text();  // what the insertion replaces must be at hand for Undo
    QTextCursor c = rich->textCursor();
    const int a = c.selectionStart();
    const int ownBreak = lineBreakOf(c.document()->findBlock(c.selectionEnd()));
    // Plain, whatever stood before the cursor (a soft break's mark never goes on).
    c.insertText(text, m_formats[0][0][0]);
    if (text.contains(u'\n') || text.contains(u'\r') || text.contains(QChar::ParagraphSeparator))
        lineBreakInserted(c.document()->findBlock(a), c.block(), ownBreak);
    rich->setTextCursor(c);
    rich->ensureCursorVisible();
}

void CodeHighlight::pasteClipboard()
{
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    setSelText(text);
    rich->ensureCursorVisible();
}

void CodeHighlight::cutSelection()
{
    (void)Text();
    if (rich->textCursor().hasSelection())
        rich->cut();
}

void CodeHighlight::snapshotUnrecorded()
{
    // Only a text that differs from the latest snapshot.
    if (!m_undo.hasCurrent()
        || (m_pendFrom >= 0 && textBetween(m_pendFrom, m_pendTo) != m_pendOld))
        AddUndo();
}

void CodeHighlight::paste()
{
    if (QApplication::clipboard()->text().isEmpty())
        return;
    // The text as it stood and the text the paste leaves, so one Undo takes
    // the paste back and Redo brings it again.
    snapshotUnrecorded();
    pasteClipboard();
    AddUndo();
}

void CodeHighlight::cut()
{
    if (!rich->textCursor().hasSelection())
        return;
    snapshotUnrecorded();
    cutSelection();
    AddUndo();
}

bool CodeHighlight::mayTakeText(const QKeyEvent *e) const
{
    if (rich->textCursor().hasSelection())
        return true;
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return e->matches(QKeySequence::DeleteEndOfLine) || e->matches(QKeySequence::DeleteStartOfWord)
            || e->matches(QKeySequence::DeleteEndOfWord) || e->matches(QKeySequence::DeleteCompleteLine)
            || e->matches(QKeySequence::Cut);
    }
}

bool CodeHighlight::handleKeyPress(QKeyEvent *e)
{
    // A key that may take text out: the text it takes must be at hand for Undo.
    if (!m_textCacheValid && mayTakeText(e))
        (void)Text();
    int code = KeyCodeFromQtKey(e->key());
    int shift = ShiftFromModifiers(e->modifiers());
    const int original = code;
    beginKeyEdit();
    emit KeyDown(code, shift);
    endKeyEdit();
    if (original != 0 && code == 0)
        return true;

    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool shiftKey = e->modifiers() & Qt::ShiftModifier;
    // Tab with several lines selected indents them and keeps them selected.
    if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && !ctrl) {
        beginKeyEdit();
        const bool indented = indentBlock();
        endKeyEdit();
        if (indented)
            return true;
    }
    if (code == 8 || code == 46) {
        Timer2->start();
        // A word of a line in rows is the word of the whole line.
        const bool wordForward = e->matches(QKeySequence::DeleteEndOfWord);
        if ((wordForward || e->matches(QKeySequence::DeleteStartOfWord)) && inRows()
            && !rich->textCursor().hasSelection()) {
            QTextCursor c = rich->textCursor();
            c.setPosition(wordStep(c.position(), wordForward), QTextCursor::KeepAnchor);
            c.removeSelectedText();
            rich->setTextCursor(c);
            rich->ensureCursorVisible();
            return true;
        }
        stepOverSoftBreak(code == 8);
    }

    if (ctrl && !shiftKey && e->key() == Qt::Key_Z) {
        Undo();
        return true;
    }
    if (ctrl && (e->key() == Qt::Key_Y || (shiftKey && e->key() == Qt::Key_Z))) {
        Redo();
        return true;
    }
    // Paste and cut come to the host as the characters their Ctrl chords
    // type, 22 and 24, and then go the way of any other typed key: the
    // host may cancel them, and the snapshot timer takes what they leave.
    int clipboardChar = 0;
    if ((ctrl && !shiftKey && e->key() == Qt::Key_V)
        || (shiftKey && !ctrl && e->key() == Qt::Key_Insert))
        clipboardChar = 22;
    else if ((ctrl && !shiftKey && e->key() == Qt::Key_X)
             || (shiftKey && !ctrl && e->key() == Qt::Key_Delete))
        clipboardChar = 24;

    QString typed = clipboardChar ? QString(QChar(clipboardChar)) : e->text();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter)
        typed = QStringLiteral("\r");
    if (typed.isEmpty() && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right)
        && m_soft->any()) {
        const bool next = e->matches(QKeySequence::MoveToNextWord)
            || e->matches(QKeySequence::SelectNextWord);
        const bool previous = e->matches(QKeySequence::MoveToPreviousWord)
            || e->matches(QKeySequence::SelectPreviousWord);
        if ((next || previous) && inRows()) {
            // A word of a line in rows is the word of the whole line.
            QTextCursor c = rich->textCursor();
            const bool keep = e->matches(QKeySequence::SelectNextWord)
                || e->matches(QKeySequence::SelectPreviousWord);
            c.setPosition(wordStep(c.position(), next),
                          keep ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            rich->setTextCursor(c);
            rich->ensureCursorVisible();
            return true;
        }
        // A step onto the other side of a soft break is no step in the text:
        // the caret goes on one character.
        const QTextCursor before = rich->textCursor();
        auto *area = static_cast<CodeEditArea *>(rich);
        area->typeKey(e);
        const QTextCursor after = rich->textCursor();
        if (after.position() != before.position()
            && m_soft->toText(after.position()) == m_soft->toText(before.position()))
            area->typeKey(e);
        return true;
    }
    if (typed.isEmpty() || typed.at(0).unicode() == 127)
        return false;
    int ascii = typed.at(0).unicode();
    const int typedAscii = ascii;
    beginKeyEdit();
    emit KeyPress(ascii);
    endKeyEdit();
    if (ascii == 0)
        return true;

    bool delimiterKey = false;
    if (m_highlightCode == 1) {
        for (const QString &d : HighlightEngine::Delimiters())
            if (d.at(0).unicode() == ascii) {
                delimiterKey = true;
                break;
            }
    }
    // The colours and the typed character go in as one edit where they can, so
    // the line is laid out once, not once for each.
    QTextDocument *doc = rich->document();
    QTextCursor together(doc);
    bool inOneEdit = false;
    int lineNumber = -1;
    qreal lineHeight = 0;
    const int blocksBefore = doc->blockCount();
    // While the key's edit is open the document does not yet tell where
    // rows moved: what the key needs of them is read before.
    bool inRows = false;
    QTextBlock ownBreakRow;
    int ownBreak = -1;
    auto beginTogether = [&](const QTextBlock &row) {
        inRows = m_soft->continues(row) || m_soft->endsSoft(row);
        if (m_soft->endsSoft(row))
            ownBreakRow = m_soft->lastRow(row);
        ownBreak = lineBreakOf(row);
        together.beginEditBlock();
        m_typingEdit = true;
    };
    if (delimiterKey) {
        // Colour the line as it stands; the typed character goes in after it.
        const bool track = m_trackSelection;
        m_trackSelection = false;
        if (!rich->textCursor().hasSelection() && !rich->overwriteMode() && !rich->isReadOnly()
            && ascii != 9) {
            // A line in rows is too long to colour (or joined first when it may be).
            const QTextBlock block = colourableLine(rich->textCursor().block());
            const QTextCursor caret = rich->textCursor();
            const QString lineText = block.text();
            HighlightResult r;
            if (block.isValid()) {
                r = m_engine.HighlightBlock(lineText);
                if (r.coloured)
                    r.text = respellTypedWord(lineText, r.text, block.position(), caret.position());
            }
            // A line whose typed word is re-spelled changes on its own: that stays a change of its own.
            if (!r.coloured || r.text == lineText) {
                inOneEdit = true;
                lineNumber = caret.block().blockNumber();
                lineHeight = doc->documentLayout()->blockBoundingRect(caret.block()).height();
                beginTogether(caret.block());
                if (r.coloured)
                    applyRuns(block.position(), r, block.length() - 1);
            }
        }
        if (!inOneEdit)
            colourLine(LineIndex(), rich->textCursor().position());
        m_trackSelection = track;
    } else {
        Timer2->start();
    }
    // A typed character never takes the colour of the text before it (a tag,
    // a comment); with colouring on, its line is coloured again once it is in.
    const bool colourTyping = m_highlightCode == 1 && m_engine.Language() != 0;
    const QTextCursor typingAt = rich->textCursor();
    if (!typingAt.hasSelection() && !rich->overwriteMode() && !rich->isReadOnly() && !clipboardChar) {
        if (!inOneEdit && colourTyping && ascii >= 32 && ascii == typedAscii) {
            inOneEdit = true;
            const QTextBlock block = typingAt.block();
            lineNumber = block.blockNumber();
            lineHeight = doc->documentLayout()->blockBoundingRect(block).height();
            beginTogether(block);
        }
        rich->setCurrentCharFormat(m_formats[0][0][0]);
    }
    const int charsBefore = doc->characterCount();
    if (inOneEdit) {
        m_typedAt = rich->textCursor().position();
        m_typedLength = m_soft->textLength();
    }

    bool handled = false;
    if (ascii == 13 || (enter && ascii == typedAscii)) {
        // A new line is always a plain line break, whatever modifier is held.
        QTextCursor c = rich->textCursor();
        if (!m_typingEdit)
            ownBreak = lineBreakOf(c.block());
        c.insertBlock(c.blockFormat(), m_formats[0][0][0]);
        if (!m_typingEdit) {
            lineBreakInserted(c.block().previous(), c.block(), ownBreak);
        } else {
            // As lineBreakInserted does, with what was read before the edit.
            c.block().previous().setUserState(ownBreak);
            if (ownBreakRow.isValid())
                ownBreakRow.setUserState(-1);
        }
        rich->setTextCursor(c);
        rich->ensureCursorVisible();
        handled = true;
    } else if (ascii != typedAscii) {
        rich->insertPlainText(QString(QChar(ascii)));
        rich->ensureCursorVisible();
        handled = true;
    } else if (clipboardChar) {
        if (clipboardChar == 22)
            pasteClipboard();
        else
            cutSelection();
        handled = true;
    } else if (inOneEdit) {
        static_cast<CodeEditArea *>(rich)->typeKey(e);
        handled = true;
    }
    if (inOneEdit) {
        if (colourTyping && handled && !inRows)
            colourTypedLine();
        // Colouring alone is no change of the text.
        const bool colourOnly = doc->characterCount() == charsBefore;
        if (colourOnly)
            ++m_colouring;
        // A change of colours over a line is reported as reaching past the
        // line's end, and the edit's layout then repaints the whole window.
        // Keep the repaint to the line unless its height changed (wrapping).
        QAbstractTextDocumentLayout *layout = doc->documentLayout();
        {
            const QSignalBlocker quiet(layout);
            together.endEditBlock();
        }
        m_typingEdit = false;
        m_typedAt = -1;
        if (colourTyping && handled && inRows)
            colourTypedLine();
        if (m_selectionMoved) {
            m_selectionMoved = false;
            handleSelectionChanged();
        }
        const QTextBlock line = rich->textCursor().block();
        if (line.blockNumber() == lineNumber && doc->blockCount() == blocksBefore
            && layout->blockBoundingRect(line).height() == lineHeight) {
            emit layout->updateBlock(line);
        } else {
            emit layout->update(QRectF(0., -doc->documentMargin(), 1000000000., 1000000000.));
        }
        emit layout->documentSizeChanged(layout->documentSize());
        if (colourOnly)
            --m_colouring;
        rich->ensureCursorVisible();
    }
    return handled;
}

bool CodeHighlight::inRows() const
{
    const QTextBlock row = rich->textCursor().block();
    return m_soft->continues(row) || m_soft->endsSoft(row);
}

namespace {

// The word separators of the edit's own word steps.
bool isWordSeparator(QChar c)
{
    switch (c.unicode()) {
    case '.': case ',': case '?': case '!': case '@': case '#': case '$': case ':': case ';':
    case '-': case '<': case '>': case '[': case ']': case '(': case ')': case '{': case '}':
    case '=': case '/': case '+': case '%': case '&': case '^': case '*': case '\'':
    case '"': case '`': case '~': case '|': case '\\':
        return true;
    default:
        return false;
    }
}

// Walks the characters of a line over its rows, as if they were one block.
class LineWalker
{
public:
    LineWalker(const SoftBreaks &soft, const QTextBlock &row, int docPos)
        : m_soft(soft), m_row(row), m_text(row.text()), m_at(docPos - row.position())
    {
    }
    // The line goes on after (before) the walker.
    bool hasNext()
    {
        while (m_at >= m_text.size() && m_soft.endsSoft(m_row))
            load(m_row.next(), 0);
        return m_at < m_text.size();
    }
    bool hasPrevious()
    {
        while (m_at <= 0 && m_soft.continues(m_row)) {
            const QTextBlock up = m_row.previous();
            load(up, up.length() - 1);
        }
        return m_at > 0;
    }
    QChar next() const { return m_text[m_at]; }
    QChar previous() const { return m_text[m_at - 1]; }
    void forward() { ++m_at; }
    void back() { --m_at; }
    int position() const { return m_row.position() + m_at; }

private:
    void load(const QTextBlock &row, int at)
    {
        m_row = row;
        m_text = row.text();
        m_at = at;
    }
    const SoftBreaks &m_soft;
    QTextBlock m_row;
    QString m_text;
    int m_at;
};

} // namespace

int CodeHighlight::wordStep(int p, bool forward) const
{
    // As the edit steps over a word in a block, over the whole line.
    const QTextDocument *doc = rich->document();
    LineWalker w(*m_soft, doc->findBlock(p), p);
    if (forward) {
        if (!w.hasNext())
            return qMin(w.position() + 1, doc->characterCount() - 1);
        if (isWordSeparator(w.next())) {
            w.forward();
            while (w.hasNext() && isWordSeparator(w.next()))
                w.forward();
        } else {
            while (w.hasNext() && !w.next().isSpace() && !isWordSeparator(w.next()))
                w.forward();
        }
        while (w.hasNext() && w.next().isSpace())
            w.forward();
        return w.position();
    }
    if (!w.hasPrevious())
        return qMax(w.position() - 1, 0);
    while (w.hasPrevious() && w.previous().isSpace())
        w.back();
    if (w.hasPrevious() && isWordSeparator(w.previous())) {
        w.back();
        while (w.hasPrevious() && isWordSeparator(w.previous()))
            w.back();
    } else {
        while (w.hasPrevious() && !w.previous().isSpace() && !isWordSeparator(w.previous()))
            w.back();
    }
    return w.position();
}

void CodeHighlight::stepOverSoftBreak(bool backward)
{
    // Backspace at the start of a row, or Delete at its end, means the
    // character on the other side of the soft break.
    QTextCursor c = rich->textCursor();
    if (c.hasSelection() || !m_soft->any())
        return;
    const QTextBlock row = c.block();
    if (backward ? c.position() != row.position() || !m_soft->continues(row)
                 : c.position() != row.position() + row.length() - 1 || !m_soft->endsSoft(row))
        return;
    const bool track = m_trackSelection;
    m_trackSelection = false;
    c.setPosition(c.position() + (backward ? -1 : 1));
    rich->setTextCursor(c);
    m_trackSelection = track;
    m_lastAnchor = c.anchor();
    m_lastPosition = c.position();
}

void CodeHighlight::colourTypedLine()
{
    const QTextBlock block = rich->textCursor().block();
    if (m_soft->continues(block) || m_soft->endsSoft(block)) {
        // A line in rows is too long to colour: only the notice, as for its text.
        const QTextBlock first = m_soft->firstRow(block);
        const QTextBlock last = m_soft->lastRow(block);
        (void)m_engine.AllowsColouring(last.position() + last.length() - 1 - first.position()
                                       - (last.blockNumber() - first.blockNumber()));
        return;
    }
    const HighlightResult r = m_engine.HighlightBlock(block.text());
    if (r.coloured)
        applyRuns(block.position(), r, block.length() - 1);
}

void CodeHighlight::handleSelectionChanged()
{
    if (!m_trackSelection)
        return;
    if (m_typingEdit) {
        // Once the key's edit is in (see handleKeyPress).
        m_selectionMoved = true;
        return;
    }
    const QTextCursor c = rich->textCursor();
    if (c.anchor() == m_lastAnchor && c.position() == m_lastPosition)
        return;
    m_lastAnchor = c.anchor();
    m_lastPosition = c.position();
    if (!c.hasSelection()) {
        m_trackSelection = false;
        const int n = m_soft->lineOf(c.block());
        if (n != m_lastLine && m_lastLine < m_soft->lineCount())
            colourLine(m_lastLine);
        m_lastLine = n;
        m_trackSelection = true;
    }
    emit SelChange();
}

void CodeHighlight::updateMarginText()
{
    QString numbers;
    for (int i = 1; i <= 50; ++i)
        numbers += QString::number(m_lastTopLine + i) + QStringLiteral("\r\n");
    Label1->setText(numbers);
}

void CodeHighlight::marginTick()
{
    // Lines going in above the screen move the top line; the person did not
    // scroll, and the host must not close its lists (nor ask for the text).
    if (m_load)
        return;
    // Scrolling rows of a long line is scrolling too.
    auto *area = static_cast<CodeEditArea *>(rich);
    if (area->firstVisibleBlock().blockNumber() == m_lastTopBlock)
        return;
    emit RemoveLists();
    m_lastTopBlock = area->firstVisibleBlock().blockNumber();
    m_lastTopLine = TopLineIndex(rich);
    updateMarginText();
    Label1->update();
}

bool CodeHighlight::handleMouse(QEvent *event)
{
    auto *me = static_cast<QMouseEvent *>(event);
    int button = 0;
    const Qt::MouseButtons buttons =
        event->type() == QEvent::MouseMove ? me->buttons() : Qt::MouseButtons(me->button());
    if (buttons & Qt::LeftButton)
        button |= 1;
    if (buttons & Qt::RightButton)
        button |= 2;
    if (buttons & Qt::MiddleButton)
        button |= 4;
    const int shift = ShiftFromModifiers(me->modifiers());
    const float x = float(Units::pixelsToTwips(int(me->position().x())));
    const float y = float(Units::pixelsToTwips(int(me->position().y())));
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        emit MouseDown(button, shift, x, y);
        break;
    case QEvent::MouseMove:
        emit MouseMove(button, shift, x, y);
        break;
    case QEvent::MouseButtonRelease:
        emit MouseUp(button, shift, x, y);
        if (me->button() == Qt::LeftButton)
            emit Click();
        break;
    case QEvent::MouseButtonDblClick:
        emit DblClick();
        break;
    default:
        break;
    }
    return false;
}

bool CodeHighlight::handleDrag(QEvent *event)
{
    auto effectOf = [](Qt::DropAction a) {
        return a == Qt::MoveAction ? 2 : a == Qt::CopyAction ? 1 : 0;
    };
    if (event->type() == QEvent::DragLeave) {
        int effect = 0;
        emit OLEDragOver(nullptr, effect, 0, 0, 0.f, 0.f, 1);
        return false;
    }
    auto *de = static_cast<QDropEvent *>(event);
    int button = (de->buttons() & Qt::LeftButton) ? 1 : (de->buttons() & Qt::RightButton) ? 2 : 0;
    const int shift = ShiftFromModifiers(de->modifiers());
    const float x = float(Units::pixelsToTwips(int(de->position().x())));
    const float y = float(Units::pixelsToTwips(int(de->position().y())));
    int effect = effectOf(de->proposedAction());
    if (event->type() == QEvent::Drop) {
        emit OLEDragDrop(de->mimeData(), effect, button, shift, x, y);
    } else {
        const int state = event->type() == QEvent::DragEnter ? 0 : 2;
        emit OLEDragOver(de->mimeData(), effect, button, shift, x, y, state);
        if (de->source() == rich || de->source() == rich->viewport()) {
            bool defaultCursors = true;
            emit OLEGiveFeedback(effect, defaultCursors);
        }
    }
    if (effect == 0) {
        de->ignore();
        return true;
    }
    return false;
}

bool CodeHighlight::eventFilter(QObject *watched, QEvent *event)
{
    if (m_load && (watched == rich || watched == rich->viewport())) {
        switch (event->type()) {
        case QEvent::Paint:
            // The first screen is up: the rest of the file may follow.
            if (watched == rich->viewport() && !m_load->painted) {
                m_load->painted = true;
                m_pieceTimer->start(0);
            }
            break;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::DragEnter:
        case QEvent::Drop:
            // A key or a click works on the whole text, as the person expects.
            FinishLoading();
            break;
        default:
            break;
        }
    }
    if ((watched == rich || watched == rich->viewport()) && !m_textCacheValid) {
        // What the edit may take out by itself (a commit over a selection, a
        // drop, a drag that moves the selection) must be at hand for Undo.
        const bool selected = rich->textCursor().hasSelection();
        if ((event->type() == QEvent::InputMethod && selected) || event->type() == QEvent::Drop
            || (event->type() == QEvent::MouseMove && selected
                && (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton)))
            (void)Text();
    }
    if (watched == rich) {
        switch (event->type()) {
        case QEvent::ShortcutOverride: {
            // Keys the editor handles itself must reach it, not the window's shortcuts.
            auto *ke = static_cast<QKeyEvent *>(event);
            const bool ctrl = ke->modifiers() & Qt::ControlModifier;
            const bool shift = ke->modifiers() & Qt::ShiftModifier;
            // Ctrl+C and Ctrl+X are the window's Copy and Cut, so the keys do
            // what Edit > Copy and Edit > Cut do; without those (another
            // window, nothing selected) the key comes back to the editor.
            if (ctrl && !shift && (ke->key() == Qt::Key_C || ke->key() == Qt::Key_X)) {
                event->ignore();
                return true;
            }
            if ((ctrl && (ke->key() == Qt::Key_Z || ke->key() == Qt::Key_Y
                          || ke->key() == Qt::Key_V || ke->key() == Qt::Key_X))
                || (shift && (ke->key() == Qt::Key_Insert || ke->key() == Qt::Key_Delete))) {
                event->accept();
                return true;
            }
            return false;
        }
        case QEvent::KeyPress:
            return handleKeyPress(static_cast<QKeyEvent *>(event));
        case QEvent::KeyRelease: {
            auto *ke = static_cast<QKeyEvent *>(event);
            if (ke->isAutoRepeat())
                return false;
            int code = KeyCodeFromQtKey(ke->key());
            int shift = ShiftFromModifiers(ke->modifiers());
            emit KeyUp(code, shift);
            return false;
        }
        case QEvent::FocusOut: {
            auto *fe = static_cast<QFocusEvent *>(event);
            if (fe->reason() == Qt::PopupFocusReason || fe->reason() == Qt::ActiveWindowFocusReason)
                return false;
            bool cancel = false;
            emit Validate(cancel);
            if (cancel)
                QTimer::singleShot(0, rich, [this] { rich->setFocus(); });
            return false;
        }
        default:
            return false;
        }
    }
    if (watched == rich->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return handleMouse(event);
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
            return handleDrag(event);
        default:
            return false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ----- layout and stored properties -----

void CodeHighlight::resizeEvent(QResizeEvent *)
{
    const int x = static_cast<LineNumberMargin *>(Label1)->wantedWidth() + 1;
    Label1->setGeometry(0, 0, x - 1, qMax(0, height() - Units::twipsToPixels(100)));
    Line1->setGeometry(x, 0, 1, height());
    rich->setGeometry(x + 1, 0, qMax(0, width() - x - 1), height());
}

void CodeHighlight::focusInEvent(QFocusEvent *event)
{
    rich->setFocus();
    QWidget::focusInEvent(event);
}

void CodeHighlight::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange && rich && rich->font() != font()) {
        SetFont(font());
    }
    QWidget::changeEvent(event);
}

void CodeHighlight::ReadProperties(const QVariantMap &bag)
{
    settleLoad();
    auto colour = [&](const char *key, quint32 def) {
        return bag.contains(QLatin1String(key)) ? quint32(bag.value(QLatin1String(key)).toLongLong())
                                                : def;
    };
    if (bag.contains(QStringLiteral("Text"))) {
        OwnEditScope scope(m_ownEdit, m_changedInOwnEdit);
        (void)Text();
        m_soft->clear();
        m_everColoured = false;
        rich->setPlainText(bag.value(QStringLiteral("Text")).toString());
        arrangeAllRows();
    }
    setLanguage(bag.value(QStringLiteral("Language"), 0).toInt());
    setBackColor(colour("BackColor", DefaultBackColor));
    setKeywordColor(colour("KeywordColor", DefaultKeywordColor));
    setOperatorColor(colour("OperatorColor", DefaultOperatorColor));
    setDelimiterColor(colour("DelimiterColor", DefaultDelimiterColor));
    m_foreColor = colour("ForeColor", DefaultForeColor);
    setFunctionColor(colour("FunctionColor", DefaultFunctionColor));
    setHighlightCode(bag.value(QStringLiteral("HighlightCode"), DefaultHighlightCode).toInt());
    if (bag.contains(QStringLiteral("Font"))) {
        QFont f;
        if (f.fromString(bag.value(QStringLiteral("Font")).toString()))
            SetFont(f);
    }
}

QVariantMap CodeHighlight::WriteProperties() const
{
    settleLoad();
    QVariantMap bag;
    const QString text = Text();
    if (!text.isEmpty())
        bag.insert(QStringLiteral("Text"), text);
    if (Language() != 0)
        bag.insert(QStringLiteral("Language"), Language());
    auto put = [&](const char *key, quint32 v, quint32 def) {
        if (v != def)
            bag.insert(QLatin1String(key), qlonglong(v));
    };
    put("BackColor", m_backColor, DefaultBackColor);
    put("KeywordColor", m_keywordColor, DefaultKeywordColor);
    put("OperatorColor", m_operatorColor, DefaultOperatorColor);
    put("DelimiterColor", m_delimiterColor, DefaultDelimiterColor);
    put("ForeColor", m_foreColor, DefaultForeColor);
    put("FunctionColor", m_functionColor, DefaultFunctionColor);
    if (m_highlightCode != DefaultHighlightCode)
        bag.insert(QStringLiteral("HighlightCode"), m_highlightCode);
    if (rich->font() != m_defaultFont)
        bag.insert(QStringLiteral("Font"), rich->font().toString());
    return bag;
}
