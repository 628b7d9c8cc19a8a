// The inner text edit of the source editor: a plain-text edit that reports drags and routes its menu to the editor.
#pragma once

#include <QPlainTextEdit>

class ChangedSpans;
class CodeEditLayout;
class CodeHighlight;

class CodeEditArea : public QPlainTextEdit
{
public:
    explicit CodeEditArea(CodeHighlight *owner);

    // Line-number margin painting needs these.
    using QPlainTextEdit::blockBoundingGeometry;
    using QPlainTextEdit::contentOffset;
    using QPlainTextEdit::firstVisibleBlock;

    // Types a key as the edit itself would, bypassing the owner's event filter.
    void typeKey(QKeyEvent *e) { QPlainTextEdit::keyPressEvent(e); }
    CodeHighlight *owner() const { return m_owner; }
    // Where the document changed since the owner last looked (see CodeEditLayout).
    ChangedSpans &changes();

protected:
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    CodeHighlight *m_owner;
    CodeEditLayout *m_layout = nullptr;
    bool m_dragStarting = false;
    mutable bool m_dragged = false;
};
