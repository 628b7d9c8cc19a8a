#include "document/codehighlight.h"
#include "document/editreach.h"
#include "document/codehighlightload.h"

#include "document/documentglobals.h"
#include "document/changedspans.h"
#include "document/codeeditarea.h"
#include "document/crlfpositions.h"
#include "document/keywordtables.h"
#include "document/linenumbermargin.h"
#include "document/scriptregion.h"
#include "platform/textfile.h"
#include "platform/units.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <cstring>

namespace {

constexpr quint32 DefaultBackColor = 0x80000005u;
constexpr quint32 DefaultKeywordColor = 0xFF0000u;
constexpr quint32 DefaultOperatorColor = 0x00FFFFu;
constexpr quint32 DefaultDelimiterColor = 0xFFFF00u;
constexpr quint32 DefaultForeColor = 0x80000008u;
constexpr quint32 DefaultFunctionColor = 0xFF00FFu;
constexpr int DefaultHighlightCode = 1;

using CrLfPositions::toCrLf;

// Puts inserted in place of the `removed` characters at `at`, moving only
// what follows within the string's own buffer, which grows as an appended
// string does when it must. QString::replace builds a whole new copy, and
// an insertion at the very start asks for room before the text: a key at the
// start of a large page paid for a copy of the whole page.
void splice(QString &s, qsizetype at, qsizetype removed, QStringView inserted)
{
    const qsizetype tail = s.size() - at - removed;
    const qsizetype grown = inserted.size() - removed;
    if (grown > 0)
        s.resize(s.size() + grown);
    QChar *d = s.data();
    std::memmove(d + at + inserted.size(), d + at + removed, size_t(tail) * sizeof(QChar));
    std::copy(inserted.begin(), inserted.end(), d + at);
    if (grown < 0)
        s.truncate(s.size() + grown);
}

// The editors alive, for what concerns the whole process's memory.
QList<CodeHighlight *> &liveEditors()
{
    static QList<CodeHighlight *> editors;
    return editors;
}

} // namespace

CodeHighlight::CodeHighlight(QWidget *parent) : QWidget(parent)
{
    liveEditors().append(this);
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

    // Rows an edit of the edit's own left too long or too short.
    m_rowsTimer = new QTimer(this);
    m_rowsTimer->setSingleShot(true);
    m_rowsTimer->setInterval(0);
    connect(m_rowsTimer, &QTimer::timeout, this, &CodeHighlight::ArrangeRows);
    // A timer's turn comes after the events waiting, the change's paint among them.
    m_copyTimer = new QTimer(this);
    m_copyTimer->setSingleShot(true);
    m_copyTimer->setInterval(0);
    connect(m_copyTimer, &QTimer::timeout, this, &CodeHighlight::copyNextPiece);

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

CodeHighlight::~CodeHighlight()
{
    liveEditors().removeOne(this);
}

void CodeHighlight::OwnTextPagesOfAll()
{
    for (CodeHighlight *editor : liveEditors())
        editor->ownTextPages();
}

void CodeHighlight::ownTextPages()
{
    // A copy another holder still shares is made anew by the next edit anyway.
    if (!m_textHeld || m_text.isEmpty() || !m_text.isDetached())
        return;
    constexpr qsizetype perPage = 4096 / qsizetype(sizeof(char16_t));
    volatile char16_t *text = reinterpret_cast<char16_t *>(m_text.data());
    for (qsizetype i = 0; i < m_text.size(); i += perPage)
        text[i] = text[i];
    text[m_text.size() - 1] = text[m_text.size() - 1];
}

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
    // Whoever is handed the document may change it by no road of the
    // editor's: the copy is whole first, so Undo can put back what goes.
    needWholeText();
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
    needWholeText();
    if (m_text.isNull())
        return QStringLiteral("");  // an empty text, not none
    return m_text;
}

void CodeHighlight::holdWholeText()
{
    // The document's text in one piece, each block's end as its separator
    // (U+2029), the file's own reserved characters already stand-ins; each
    // separator becomes CR LF but those of long lines' rows, which are no
    // character of the text. Made in passes over the whole, not a string
    // for each line, and in place where it can be: each fresh page of
    // memory costs the system a fault.
    m_copyTimer->stop();
    const QTextDocument *doc = rich->document();
    if (!m_textHeld && m_copied > 0) {
        // A part is made: the rest.
        m_text += crlfText(int(m_soft->toDocument(m_copied)), doc->characterCount() - 1);
        m_textHeld = true;
        m_beforeFrom = -1;
        m_before = QString();
        return;
    }
    QString text = doc->toRawText();
    const std::vector<int> &soft = m_soft->positions();
    if (soft.empty()) {
        // Each separator two characters: the text grows from its end, where
        // what is written was read already.
        const qsizetype size = text.size();
        const qsizetype breaks = text.count(QChar::ParagraphSeparator);
        text.resize(size + breaks);
        QChar *d = text.data();
        qsizetype write = size + breaks;
        for (qsizetype read = size;;) {
            const qsizetype separator = QStringView(d, read).lastIndexOf(QChar::ParagraphSeparator);
            const qsizetype line = read - separator - 1;
            write -= line;
            std::memmove(static_cast<void *>(d + write), d + separator + 1, size_t(line) * sizeof(QChar));
            if (separator < 0)
                break;
            d[--write] = u'\n';
            d[--write] = u'\r';
            read = separator;
        }
    } else {
        const QString raw = std::exchange(text, QString(text.size() + doc->blockCount(), Qt::Uninitialized));
        QChar *out = text.data();
        auto nextSoft = soft.begin();
        for (qsizetype at = 0; at < raw.size();) {
            qsizetype end = raw.indexOf(QChar::ParagraphSeparator, at);
            if (end < 0)
                end = raw.size();
            std::copy(raw.constData() + at, raw.constData() + end, out);
            out += end - at;
            if (end < raw.size()) {
                while (nextSoft != soft.end() && *nextSoft < end)
                    ++nextSoft;
                if (nextSoft == soft.end() || *nextSoft != end) {
                    *out++ = u'\r';
                    *out++ = u'\n';
                }
            }
            at = end + 1;
        }
        text.truncate(out - text.constData());
    }
    m_text = std::move(text);
    m_textHeld = true;
    m_beforeFrom = -1;
    m_before = QString();
    // Made from the document as it stands: nothing to compare before a save.
    static_cast<CodeEditArea *>(rich)->changes().clear();
}

void CodeHighlight::copyNextPiece()
{
    if (m_textHeld || m_loadingText)
        return;
    // A quarter of a load's piece, a few milliseconds' work between keys,
    // to the end of a line's block: pieces cut no line break in two.
    const QTextDocument *doc = rich->document();
    const int last = doc->characterCount() - 1;
    const int from = int(m_soft->toDocument(m_copied));
    const qsizetype piece = qMax<qsizetype>(1, loadPieceBytes() / 4);
    const QTextBlock block = doc->findBlock(int(qMin<qsizetype>(last, from + piece)));
    const int to = qMin(last, block.position() + block.length());
    m_text += crlfText(from, to);
    m_copied = m_soft->toText(to);
    if (to < last) {
        m_copyTimer->start();
        return;
    }
    m_textHeld = true;
    m_beforeFrom = -1;
    m_before = QString();
    // The buffer grew to its last size by being moved whole: its pages are
    // written once now, between keys, not by the next key's edit.
    ownTextPages();
}

void CodeHighlight::putPlainText(const QString &text)
{
    // A format alone moves no character.
    ++m_colouring;
    rich->setCurrentCharFormat(m_formats[0][0][0]);
    --m_colouring;
    rich->setPlainText(text);
}

void CodeHighlight::letGoOfWholeText()
{
    m_copyTimer->stop();
    m_text = QString();
    m_textHeld = false;
    m_copied = 0;
    m_beforeFrom = -1;
    m_before = QString();
}

void CodeHighlight::noteBefore(int from, int to, bool fresh)
{
    if (m_textHeld || m_loadingText)
        return;
    QTextDocument *doc = rich->document();
    const int last = doc->characterCount() - 1;
    if (!fresh && m_beforeFrom >= 0) {
        // Both reaches, and what lies between them, while that is little;
        // changes far apart (a replace of every match) make the copy instead.
        const int noteFrom = int(m_soft->toDocument(m_beforeFrom));
        const int noteTo = int(m_soft->toDocument(m_beforeFrom + m_before.size()));
        const int gap = qMax(from, noteFrom) - qMin(to, noteTo);
        if (gap > 65536) {
            holdWholeText();
            return;
        }
        from = qMin(from, noteFrom);
        to = qMax(to, noteTo);
    }
    QTextBlock first = m_soft->firstRow(doc->findBlock(qBound(0, from, last)));
    if (first.previous().isValid())
        first = m_soft->firstRow(first.previous());
    QTextBlock end = m_soft->lastRow(doc->findBlock(qBound(0, to, last)));
    if (end.next().isValid())
        end = m_soft->lastRow(end.next());
    // The break after the last line too.
    const int stop = qMin(last, end.position() + end.length());
    m_beforeFrom = m_soft->toText(first.position());
    m_before = crlfText(first.position(), stop);
}

void CodeHighlight::noteBeforeSelection(bool fresh)
{
    if (m_textHeld || m_loadingText)
        return;
    const QTextCursor c = rich->textCursor();
    noteBefore(c.selectionStart(), c.selectionEnd(), fresh);
}

void CodeHighlight::changedWithoutCopy()
{
    // Every road that changes the text notes what it may take out first; one
    // that did not would leave Undo to put back a text it never read.
    qWarning().noquote() << QStringLiteral("The text changed before the editor made its copy of it: "
                                           "Undo goes back no further than this change.");
    m_copied = 0;  // its part may not hold the change
    holdWholeText();
    m_undo.clear();
    clearPending();
}

bool CodeHighlight::followChangeWithoutCopy(int from, int added, qsizetype at, qsizetype came, QString *gone)
{
    const qsizetype goneSize = m_unheldLength - (m_soft->textLength() - came);
    const qsizetype goneEnd = at + goneSize;
    // What went: from the copy's part as far as it reaches, the rest from
    // what was noted.
    const qsizetype inCopy = qBound<qsizetype>(0, m_copied - at, goneSize);
    *gone = m_text.mid(at, inCopy);
    if (inCopy < goneSize) {
        const qsizetype p = at + inCopy;
        if (m_beforeFrom < 0 || p < m_beforeFrom || goneEnd > m_beforeFrom + m_before.size())
            return false;
        *gone += QStringView(m_before).mid(p - m_beforeFrom, goneEnd - p);
    }
    m_unheldLength = m_soft->textLength();
    // The copy's part and what was noted follow the change: a change within
    // one changes it, a change before it moves it, and one across its end
    // cuts the part short there and drops what was noted.
    std::optional<QString> cameText;
    auto newText = [&]() -> const QString & {
        if (!cameText)
            cameText = crlfText(from, from + added);
        return *cameText;
    };
    if (at < m_copied) {
        if (goneEnd <= m_copied) {
            splice(m_text, at, goneSize, newText());
            m_copied += came - goneSize;
        } else {
            m_text.truncate(at);
            m_copied = at;
        }
    }
    if (m_beforeFrom >= 0) {
        const qsizetype noteEnd = m_beforeFrom + m_before.size();
        if (goneEnd <= m_beforeFrom) {
            m_beforeFrom += came - goneSize;
        } else if (at >= m_beforeFrom && goneEnd <= noteEnd) {
            splice(m_before, at - m_beforeFrom, goneSize, newText());
        } else if (at < noteEnd) {
            m_beforeFrom = -1;
            m_before = QString();
        }
    }
    // The copy goes on between keys.
    m_copyTimer->start();
    return true;
}

QString CodeHighlight::textBeforeChange(qsizetype from, qsizetype to, qsizetype at, const QString &gone,
                                        qsizetype came) const
{
    const qsizetype goneEnd = at + gone.size();
    const qsizetype moved = came - gone.size();
    QString out;
    if (from < at)
        out += textBetween(from, qMin(to, at));
    if (to > at && from < goneEnd) {
        const qsizetype a = qMax(from, at);
        out += QStringView(gone).mid(a - at, qMin(to, goneEnd) - a);
    }
    if (to > goneEnd)
        out += textBetween(qMax(from, goneEnd) + moved, to + moved);
    return out;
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
    needWholeText();
    if (start > m_text.size())
        return -1;
    const qsizetype at = m_text.indexOf(text, start, Qt::CaseInsensitive);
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
    if (!m_textHeld)
        return crlfText(int(m_soft->toDocument(from)), int(m_soft->toDocument(to)));
    return m_text.mid(from, to - from);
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
    m_soft->update(from, removed, added);
    rowsFollowChange(from, removed, added);
    // Rows alone: the text stays as it is. A loading file's pieces are no
    // edit: the load ends with its own record.
    if (m_rowEdit > 0 || m_loadingPiece > 0)
        return;
    noteRowsOfChange(from, added);
    if (m_textHeld || !m_loadingText)
        followChange(from, added);
    ++m_textEdits;
    m_unrecorded = true;
    if (m_ownEdit > 0) {
        m_changedInOwnEdit = true;
        return;
    }
    emit Change();
}

void CodeHighlight::rowsFollowChange(int from, int removed, int added)
{
    if (m_rowsFrom < 0)
        return;
    // Rows waiting to be arranged move with the text.
    auto moved = [&](int p) {
        return p >= from + removed ? p + added - removed : qMin(p, from + added);
    };
    m_rowsFrom = qMin(moved(m_rowsFrom), from);
    m_rowsTo = moved(m_rowsTo);
}

void CodeHighlight::noteRowsOfChange(int from, int added)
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

void CodeHighlight::followChange(int from, int added)
{
    // Positions before the change are the same in the old and the new text;
    // the text after it is as it was, so what went is what the copy has
    // beyond the new text between the two.
    const qsizetype at = m_soft->toText(from);
    const qsizetype came = m_soft->toText(from + added) - at;
    const qsizetype length = m_soft->textLength();
    const qsizetype before = m_textHeld ? m_text.size() : m_unheldLength;  // the text's length before it
    QString gone;
    if (m_textHeld) {
        gone = m_text.mid(at, before - (length - came));
    } else if (!followChangeWithoutCopy(from, added, at, came, &gone)) {
        changedWithoutCopy();
        return;
    }
    if (m_keyEdit > 0 && !m_keyEditStarted) {
        m_keyEditStarted = true;
        // The first change a host makes while it handles a key: the text it
        // started from is recorded, so one Undo lands exactly there.
        if ((m_unrecorded || !m_undo.hasCurrent()) && !m_restoring) {
            if (m_textHeld || m_pendFrom < 0) {
                recordSnapshot(m_keyEditCaret, before);
            } else {
                // The document has the change already.
                const QString was = textBeforeChange(m_pendFrom, m_pendTo, at, gone, came);
                recordSnapshot(m_keyEditCaret, before, &was);
            }
        }
    }
    if (m_textHeld)
        splice(m_text, at, gone.size(), crlfText(from, from + added));
    if (m_typedAt >= 0) {
        // A typed key's own edit: an insertion at the caret, whatever colours
        // went on around it in the same edit.
        notePending(m_soft->toText(m_typedAt), QString(), length - m_typedLength);
    } else if (!m_restoring && !m_loadingText) {
        notePending(at, gone, came);
    }
}

// Replaces a CR LF range with text; colour: colour the inserted text as a block of its own.
void CodeHighlight::replaceRange(qsizetype crlfStart, qsizetype crlfLength, const QString &text,
                                 bool colour)
{
    const int a = int(toDocumentPosition(crlfStart));
    const int b = int(toDocumentPosition(crlfStart + crlfLength));
    noteBefore(a, b);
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

QString CodeHighlight::fileTextHead(qsizetype length) const
{
    // A soft break takes no character of the file and a line break one or
    // two: as many positions as characters, doubled while that falls short.
    const int end = rich->document()->characterCount() - 1;
    QString head;
    for (int to = int(qMin<qsizetype>(end, length));; to = int(qMin<qsizetype>(end, qsizetype(to) * 2 + 1))) {
        head = fileTextBetween(0, to);
        if (head.size() >= length || to >= end)
            break;
    }
    head.truncate(length);
    restoreReserved(head.data(), head.size());
    return head;
}

void CodeHighlight::takeSavedChanges(const QList<TextChange> &changes)
{
    if (changes.isEmpty())
        return;
    needWholeText();
    // The text as the person left it is an undo step of its own, and the
    // change is another: one Undo brings back what the page said before.
    AddUndo();
    OwnEditScope scope(m_ownEdit, m_changedInOwnEdit);
    const bool track = m_trackSelection;
    m_trackSelection = false;
    const QTextCursor was = rich->textCursor();
    qsizetype anchor = fromDocumentPosition(was.anchor());
    qsizetype position = fromDocumentPosition(was.position());
    // From the last change to the first, so the lines before each are as
    // the save counted them; every line ends with CR LF here.
    for (auto it = changes.crbegin(); it != changes.crend(); ++it) {
        qsizetype at = 0;
        for (qsizetype line = 0; line < it->line && at >= 0; ++line) {
            at = m_text.indexOf(QLatin1String("\r\n"), at);
            if (at >= 0)
                at += 2;
        }
        if (at < 0 || at + it->column + it->length > m_text.size())
            continue;
        at += it->column;
        replaceRange(at, it->length, it->text, true);
        const qsizetype grown = it->text.size() - it->length;
        auto moved = [&](qsizetype p) { return p >= at + it->length ? p + grown : qMin(p, at); };
        anchor = moved(anchor);
        position = moved(position);
    }
    QTextCursor c = rich->textCursor();
    c.setPosition(int(toDocumentPosition(anchor)));
    c.setPosition(int(toDocumentPosition(position)), QTextCursor::KeepAnchor);
    rich->setTextCursor(c);
    m_lastAnchor = c.anchor();
    m_lastPosition = c.position();
    m_trackSelection = track;
    AddUndo();
    if (scope.outermost() && m_changedInOwnEdit)
        emitChange();
}

void CodeHighlight::setText(const QString &newText)
{
    settleLoad();
    // Made while the rows of the text going out are still known.
    needWholeText();
    {
        OwnEditScope scope(m_ownEdit, m_changedInOwnEdit);
        const bool track = m_trackSelection;
        m_trackSelection = false;
        m_soft->clear();
        m_everColoured = false;
        putPlainText(newText);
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
    // Every event that reaches the edit, before the edit handles it (a
    // filter put on it later sees it first): what a change takes out must
    // be readable after it went (see m_text). The kinds that change the
    // text at the caret note what lies around it, which costs a key no wait
    // for the whole copy; any other kind that may change it has the copy
    // made whole first.
    if (!m_textHeld && (watched == rich || watched == rich->viewport())) {
        switch (ReachOfEvent(event, rich)) {
        case EditReach::None:
            break;
        case EditReach::Selection:
            noteBeforeSelection(true);
            break;
        case EditReach::Anywhere:
            settleLoad();
            needWholeText();
            break;
        }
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
        needWholeText();
        OwnEditScope scope(m_ownEdit, m_changedInOwnEdit);
        m_soft->clear();
        m_everColoured = false;
        putPlainText(bag.value(QStringLiteral("Text")).toString());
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
