// The code editor's keys: the key codes of its events, typing, Tab indent, the
// clipboard (cut and paste), word steps over rows and the selection it follows.

#include "document/codehighlight.h"
#include "document/codehighlightload.h"

#include "document/documentglobals.h"
#include "document/codeeditarea.h"
#include "document/linenumbermargin.h"
#include "platform/textfile.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>

#include <algorithm>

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
    noteBeforeSelection();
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
    pasteText(QApplication::clipboard()->text());
}

void CodeHighlight::pasteText(const QString &text)
{
    if (text.isEmpty())
        return;
    setSelText(text);
    rich->ensureCursorVisible();
}

void CodeHighlight::cutSelection()
{
    noteBeforeSelection();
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
    // Asked once: the program that holds the clipboard may be slow to answer.
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    // The text as it stood and the text the paste leaves, so one Undo takes
    // the paste back and Redo brings it again.
    snapshotUnrecorded();
    pasteText(text);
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

bool CodeHighlight::handleKeyPress(QKeyEvent *e)
{
    int code = KeyCodeFromQtKey(e->key());
    int shift = ShiftFromModifiers(e->modifiers());
    const int original = code;
    beginKeyEdit();
    emit KeyDown(code, shift);
    endKeyEdit();
    if (original != 0 && code == 0)
        return true;
    if (editorKey(e, code))
        return true;

    const int clipboardChar = clipboardCharacter(e);
    QString typed = clipboardChar ? QString(QChar(clipboardChar)) : e->text();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter)
        typed = QStringLiteral("\r");
    if (typed.isEmpty() || typed.at(0).unicode() == 127)
        return false;
    return typeCharacter(e, typed.at(0).unicode(), clipboardChar, enter);
}

bool CodeHighlight::editorKey(QKeyEvent *e, int code)
{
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
        if (deleteWordInRows(e))
            return true;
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
    // Left and Right type nothing: over rows they are the editor's own.
    if (e->text().isEmpty() && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right)
        && m_soft->any()) {
        arrowOverRows(e);
        return true;
    }
    return false;
}

bool CodeHighlight::deleteWordInRows(QKeyEvent *e)
{
    // A word of a line in rows is the word of the whole line.
    const bool wordForward = e->matches(QKeySequence::DeleteEndOfWord);
    if (!((wordForward || e->matches(QKeySequence::DeleteStartOfWord)) && inRows()
          && !rich->textCursor().hasSelection()))
        return false;
    QTextCursor c = rich->textCursor();
    c.setPosition(wordStep(c.position(), wordForward), QTextCursor::KeepAnchor);
    c.removeSelectedText();
    rich->setTextCursor(c);
    rich->ensureCursorVisible();
    return true;
}

void CodeHighlight::arrowOverRows(QKeyEvent *e)
{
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
        return;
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
}

int CodeHighlight::clipboardCharacter(const QKeyEvent *e)
{
    // Paste and cut come to the host as the characters their Ctrl chords
    // type, 22 and 24, and then go the way of any other typed key: the
    // host may cancel them, and the snapshot timer takes what they leave.
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool shiftKey = e->modifiers() & Qt::ShiftModifier;
    if ((ctrl && !shiftKey && e->key() == Qt::Key_V)
        || (shiftKey && !ctrl && e->key() == Qt::Key_Insert))
        return 22;
    if ((ctrl && !shiftKey && e->key() == Qt::Key_X)
        || (shiftKey && !ctrl && e->key() == Qt::Key_Delete))
        return 24;
    return 0;
}

// A typed key's edit: the colours and the typed character go in as one edit
// where they can, so the line is laid out once, not once for each.
struct CodeHighlight::TypingEdit
{
    explicit TypingEdit(QTextDocument *doc) : together(doc), blocksBefore(doc->blockCount()) {}
    QTextCursor together;
    bool open = false;
    int lineNumber = -1;     // the caret's line and its height as the edit opened
    qreal lineHeight = 0;
    int blocksBefore;
    int charsBefore = 0;     // the document's length before the character went in
    // While the key's edit is open the document does not yet tell where
    // rows moved: what the key needs of them is read before.
    bool inRows = false;
    QTextBlock ownBreakRow;
    int ownBreak = -1;
};

bool CodeHighlight::typeCharacter(QKeyEvent *e, int typedAscii, int clipboardChar, bool enter)
{
    int ascii = typedAscii;
    beginKeyEdit();
    emit KeyPress(ascii);
    endKeyEdit();
    if (ascii == 0)
        return true;

    QTextDocument *doc = rich->document();
    const bool delimiter = delimiterKey(ascii);
    TypingEdit edit(doc);
    if (delimiter)
        colourBeforeDelimiter(edit, ascii);
    else
        Timer2->start();
    // A typed character never takes the colour of the text before it (a tag,
    // a comment); with colouring on, its line is coloured again once it is in.
    const bool colourTyping = m_highlightCode == 1 && m_engine.Language() != 0;
    const QTextCursor typingAt = rich->textCursor();
    if (!typingAt.hasSelection() && !rich->overwriteMode() && !rich->isReadOnly() && !clipboardChar) {
        if (!edit.open && colourTyping && ascii >= 32 && ascii == typedAscii)
            beginTypingEdit(edit, typingAt.block());
        rich->setCurrentCharFormat(m_formats[0][0][0]);
    }
    edit.charsBefore = doc->characterCount();
    if (edit.open) {
        m_typedAt = rich->textCursor().position();
        m_typedLength = m_soft->textLength();
    }

    bool handled = false;
    if (ascii == 13 || (enter && ascii == typedAscii)) {
        typeLineBreak(edit);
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
    } else if (edit.open) {
        static_cast<CodeEditArea *>(rich)->typeKey(e);
        handled = true;
    }
    if (edit.open)
        endTypingEdit(edit, colourTyping && handled);
    return handled;
}

bool CodeHighlight::delimiterKey(int ascii) const
{
    if (m_highlightCode != 1)
        return false;
    for (const QString &d : HighlightEngine::Delimiters())
        if (d.at(0).unicode() == ascii)
            return true;
    return false;
}

void CodeHighlight::colourBeforeDelimiter(TypingEdit &edit, int ascii)
{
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
            beginTypingEdit(edit, caret.block());
            if (r.coloured)
                applyRuns(block.position(), r, block.length() - 1);
        }
    }
    if (!edit.open)
        colourLine(LineIndex(), rich->textCursor().position());
    m_trackSelection = track;
}

void CodeHighlight::beginTypingEdit(TypingEdit &edit, const QTextBlock &line)
{
    edit.open = true;
    edit.lineNumber = line.blockNumber();
    edit.lineHeight = rich->document()->documentLayout()->blockBoundingRect(line).height();
    edit.inRows = m_soft->continues(line) || m_soft->endsSoft(line);
    if (m_soft->endsSoft(line))
        edit.ownBreakRow = m_soft->lastRow(line);
    edit.ownBreak = lineBreakOf(line);
    edit.together.beginEditBlock();
    m_typingEdit = true;
}

void CodeHighlight::typeLineBreak(TypingEdit &edit)
{
    // A new line is always a plain line break, whatever modifier is held.
    QTextCursor c = rich->textCursor();
    int ownBreak = edit.ownBreak;
    if (!m_typingEdit)
        ownBreak = lineBreakOf(c.block());
    c.insertBlock(c.blockFormat(), m_formats[0][0][0]);
    if (!m_typingEdit) {
        lineBreakInserted(c.block().previous(), c.block(), ownBreak);
    } else {
        // As lineBreakInserted does, with what was read before the edit.
        c.block().previous().setUserState(ownBreak);
        if (edit.ownBreakRow.isValid())
            edit.ownBreakRow.setUserState(-1);
    }
    rich->setTextCursor(c);
    rich->ensureCursorVisible();
}

void CodeHighlight::endTypingEdit(TypingEdit &edit, bool colourTyped)
{
    QTextDocument *doc = rich->document();
    if (colourTyped && !edit.inRows)
        colourTypedLine();
    // Colouring alone is no change of the text.
    const bool colourOnly = doc->characterCount() == edit.charsBefore;
    if (colourOnly)
        ++m_colouring;
    // A change of colours over a line is reported as reaching past the
    // line's end, and the edit's layout then repaints the whole window.
    // Keep the repaint to the line unless its height changed (wrapping).
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    {
        const QSignalBlocker quiet(layout);
        edit.together.endEditBlock();
    }
    m_typingEdit = false;
    m_typedAt = -1;
    if (colourTyped && edit.inRows)
        colourTypedLine();
    if (m_selectionMoved) {
        m_selectionMoved = false;
        handleSelectionChanged();
    }
    const QTextBlock line = rich->textCursor().block();
    if (line.blockNumber() == edit.lineNumber && doc->blockCount() == edit.blocksBefore
        && layout->blockBoundingRect(line).height() == edit.lineHeight) {
        emit layout->updateBlock(line);
    } else {
        emit layout->update(QRectF(0., -doc->documentMargin(), 1000000000., 1000000000.));
    }
    emit layout->documentSizeChanged(layout->documentSize());
    if (colourOnly)
        --m_colouring;
    rich->ensureCursorVisible();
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
        // Once the key's edit is in (see endTypingEdit).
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
