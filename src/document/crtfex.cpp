/*
 * Answers line and caret queries about an attached QPlainTextEdit and edits it line by line. Text,
 * caret and line numbers are read from the box on each call, so nothing can go stale between
 * calls. Without a box, the queries give 0, false or an empty string and the edits do nothing.
 * Once setTextbox has installed the event filter, key presses pass through eventFilter, which
 * handles some of them itself and leaves the rest to the box.
 */
#include "document/crtfex.h"

#include "document/crlfpositions.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

CRtfEx::CRtfEx(QObject *parent) : QObject(parent) {}

void CRtfEx::setTabChar(const QString &v)
{
    if (!v.isEmpty())
        m_tabChar = v.left(1);
}

void CRtfEx::setTextbox(QPlainTextEdit *box)
{
    // m_box is a QPointer, so it is null here if the old box has been destroyed.
    if (m_box)
        m_box->removeEventFilter(this);
    m_box = box;
    if (m_box)
        m_box->installEventFilter(this);
}

bool CRtfEx::lineExists(int line) const
{
    return m_box && line >= 0 && line < m_box->document()->blockCount();
}

qsizetype CRtfEx::LineLen(qsizetype position) const
{
    if (!m_box)
        return 0;
    const QTextDocument *doc = m_box->document();
    // A block's length includes its separator, hence the 1 taken off.
    return doc->findBlock(int(CrLfPositions::toDocument(doc, position))).length() - 1;
}

int CRtfEx::GetLineFromChar(qsizetype position) const
{
    if (!m_box)
        return 0;
    const QTextDocument *doc = m_box->document();
    return doc->findBlock(int(CrLfPositions::toDocument(doc, position))).blockNumber();
}

int CRtfEx::LineCount() const { return m_box ? m_box->document()->blockCount() : 0; }

int CRtfEx::TopLine() const
{
    return m_box ? m_box->cursorForPosition(QPoint(0, 0)).blockNumber() : 0;
}

bool CRtfEx::CanUndo() const { return m_box && m_box->document()->isUndoAvailable(); }

qsizetype CRtfEx::GetCharFromLine(int line) const
{
    if (!lineExists(line))
        return 0;
    return qsizetype(m_box->document()->findBlockByNumber(line).position()) + line;
}

QString CRtfEx::GetLine(int line) const
{
    if (!lineExists(line))
        return QString();
    return m_box->document()->findBlockByNumber(line).text();
}

void CRtfEx::Undo()
{
    if (m_box)
        m_box->undo();
}

void CRtfEx::DelLine(int line)
{
    if (!lineExists(line))
        return;
    QTextDocument *doc = m_box->document();
    const QTextBlock b = doc->findBlockByNumber(line);
    const int start = b.position();
    // The line and the break after it; the last line has none, and the break
    // before it stays, leaving an empty last line where it was.
    const int end = b.next().isValid() ? b.next().position() : start + b.length() - 1;
    QTextCursor c(doc);
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    QTextCursor caret = m_box->textCursor();
    caret.setPosition(start);
    m_box->setTextCursor(caret);
}

void CRtfEx::SelectLine(int line)
{
    if (!lineExists(line))
        return;
    const QTextBlock b = m_box->document()->findBlockByNumber(line);
    QTextCursor c = m_box->textCursor();
    c.setPosition(b.position());
    c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
    m_box->setTextCursor(c);
}

bool CRtfEx::IsDirty() const { return m_box && m_box->document()->isModified(); }

void CRtfEx::setIsDirty(int v)
{
    if (m_box)
        m_box->document()->setModified(v != 0);
}

qsizetype CRtfEx::ColPosition() const
{
    return m_box ? m_box->textCursor().positionInBlock() : 0;
}

bool CRtfEx::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_box || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *ke = static_cast<QKeyEvent *>(event);
    // Enter on the keypad carries KeypadModifier, which would fail the exact comparisons below.
    const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
    if (ke->key() == Qt::Key_Y && mods == Qt::ControlModifier) {
        const int line = m_box->textCursor().blockNumber();
        // The text must be copied before DelLine removes it; the last line gets a CR LF here too.
        QApplication::clipboard()->setText(GetLine(line) + QStringLiteral("\r\n"));
        DelLine(line);
        return true;
    }
    if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && mods == Qt::NoModifier
        && m_keepIndent) {
        const QString line = m_box->textCursor().block().text();
        QString indent;
        if (m_tabChar.size() == 1)
            for (QChar c : line) {
                // Only the leading run of the unit character is copied: with a blank as unit, two
                // blanks and then a tab give two blanks.
                if (c != m_tabChar.at(0))
                    break;
                indent += c;
            }
        QTextCursor c = m_box->textCursor();
        c.insertText(QStringLiteral("\n") + indent);
        m_box->setTextCursor(c);
        return true;
    }
    if (ke->key() == Qt::Key_Tab && mods == Qt::NoModifier && m_tabChar == QLatin1String(" ")
        && m_tabLen > 0) {
        // Blanks up to the next tab stop.
        const int n = m_tabLen - int(ColPosition() % m_tabLen);
        // With m_tabLen 4, column 5 gets 4 - 1 = 3 blanks and column 8 gets a full 4.
        m_box->textCursor().insertText(QString(n, QLatin1Char(' ')));
        return true;
    }
    return false;
}
