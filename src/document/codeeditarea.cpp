#include "document/codeeditarea.h"

#include "document/codeeditlayout.h"
#include "document/codehighlight.h"

#include <QContextMenuEvent>
#include <QResizeEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextDocument>

CodeEditArea::CodeEditArea(CodeHighlight *owner) : QPlainTextEdit(owner), m_owner(owner)
{
    // A document whose layout notes every change (see CodeEditLayout), in
    // place of the one the edit starts with.
    auto *doc = new QTextDocument(this);
    m_layout = new CodeEditLayout(doc);
    doc->setDocumentLayout(m_layout);
    setDocument(doc);
    // Turning the wheel over the text scrolls it and leaves the keyboard where it was.
    setFocusPolicy(Qt::StrongFocus);
}

QMimeData *CodeEditArea::createMimeDataFromSelection() const
{
    // Every copy of the source (the keys, the context menu, a drag, the
    // selection X keeps) carries the same text as Edit > Copy: the edit's
    // own would turn no-break spaces into blanks and keep the soft breaks of
    // long lines.
    auto *data = new QMimeData;
    data->setText(m_owner->ClipboardText());
    // Only a drag starts here during a mouse move; copy and cut do not come through it.
    if (m_dragStarting) {
        m_dragged = true;
        int allowed = 3;  // copy or move
        emit m_owner->OLEStartDrag(data, allowed);
        emit m_owner->OLESetData(data, 1);
    }
    return data;
}

void CodeEditArea::insertFromMimeData(const QMimeData *source)
{
    // Only plain text enters the source.
    if (source && source->hasText())
        m_owner->insertFromEdit(source->text());
}

void CodeEditArea::resizeEvent(QResizeEvent *e)
{
    // Lines that do not wrap are laid out alike at any width: a new width
    // only moves the scroll bars. The plain-text edit would lay the whole
    // text out again for it, and on the way give each line a layout object
    // of its own, which it keeps: some 300 bytes a line, 30 MB for a page of
    // 100,000 lines, as the window is maximized or its scroll bar comes.
    if (lineWrapMode() == NoWrap && e->oldSize().width() != e->size().width()) {
        QResizeEvent sameWidth(e->size(), QSize(e->size().width(), e->oldSize().height()));
        QPlainTextEdit::resizeEvent(&sameWidth);
        return;
    }
    QPlainTextEdit::resizeEvent(e);
}

void CodeEditArea::mouseMoveEvent(QMouseEvent *e)
{
    // A drag moved out takes its text out of this one: the owner made its
    // copy of the text whole as the event came (see ReachOfEvent).
    m_dragStarting = (e->buttons() & Qt::LeftButton) && textCursor().hasSelection();
    m_dragged = false;
    // A drag runs to its end inside the base handler.
    QPlainTextEdit::mouseMoveEvent(e);
    if (m_dragged) {
        int effect = 1;
        emit m_owner->OLECompleteDrag(effect);
    }
    m_dragStarting = false;
    m_dragged = false;
}

void CodeEditArea::contextMenuEvent(QContextMenuEvent *e)
{
    QMenu *menu = createStandardContextMenu(e->pos());
    // Undo, redo, cut and paste go through the editor's own ring and colouring.
    for (QAction *a : menu->actions()) {
        const QString name = a->objectName();
        if (name == QLatin1String("edit-undo")) {
            a->disconnect();
            a->setEnabled(m_owner->canUndo());
            connect(a, &QAction::triggered, m_owner, &CodeHighlight::Undo);
        } else if (name == QLatin1String("edit-redo")) {
            a->disconnect();
            a->setEnabled(m_owner->canRedo());
            connect(a, &QAction::triggered, m_owner, &CodeHighlight::Redo);
        } else if (name == QLatin1String("edit-paste")) {
            a->disconnect();
            connect(a, &QAction::triggered, m_owner, [this] { m_owner->paste(); });
        } else if (name == QLatin1String("edit-cut")) {
            a->disconnect();
            connect(a, &QAction::triggered, m_owner, [this] { m_owner->cut(); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

ChangedSpans &CodeEditArea::changes() { return m_layout->changes(); }
