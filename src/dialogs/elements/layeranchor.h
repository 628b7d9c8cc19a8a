// One sizing handle of the layer wizard's sizing page: a small square that reports drags of the mouse held down on it.
#pragma once

#include <QWidget>

class LayerAnchor : public QWidget
{
    Q_OBJECT
public:
    LayerAnchor(Qt::CursorShape cursor, QWidget *parent);

    // Held down on: painted in the dragging colour until the button is let go.
    bool dragging() const { return m_dragging; }
    QColor colour() const;

    static QColor restingColour();
    static QColor draggingColour();

signals:
    // The pointer's place within the anchor, in pixels; it may lie far
    // outside the anchor while the button is held.
    void dragged(QPoint within);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_dragging = false;
};
