/*
 * Accepts the bar's mouse events and passes them on as signals, leaving it to the receiver to tell
 * a drag from a plain move.
 */
#include "dialogs/elements/framesplitter.h"

#include <QMouseEvent>

FrameSplitter::FrameSplitter(QWidget *parent)
    : QLabel(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    // The caption is the drag state, not for reading: black on black.
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
}

void FrameSplitter::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit MouseDown();
}

void FrameSplitter::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    // Qt keeps sending moves here while a button is held, so the coordinates can be negative or
    // lie beyond the bar.
    const QPoint at = event->position().toPoint();
    emit MouseMove(at.x(), at.y());
}

void FrameSplitter::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    emit MouseUp();
}
