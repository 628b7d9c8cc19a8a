#include "dialogs/elements/layeranchor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

LayerAnchor::LayerAnchor(Qt::CursorShape cursor, QWidget *parent)
    : QWidget(parent)
{
    setCursor(cursor);
}

QColor LayerAnchor::restingColour()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Highlight);
}

QColor LayerAnchor::draggingColour()
{
    // The colour of an active window's title bar; the palette has no such
    // role, so take the classic one.
    return QColor(0x0A, 0x24, 0x6A);
}

QColor LayerAnchor::colour() const
{
    return m_dragging ? draggingColour() : restingColour();
}

void LayerAnchor::mousePressEvent(QMouseEvent *event)
{
    m_dragging = true;
    update();
    event->accept();
}

void LayerAnchor::mouseMoveEvent(QMouseEvent *event)
{
    // A widget keeps the mouse while a button is held down on it, so moves
    // far outside still arrive here.
    if (m_dragging)
        emit dragged(event->position().toPoint());
    event->accept();
}

void LayerAnchor::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    update();
    event->accept();
}

void LayerAnchor::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), colour());
}
