/*
 * Paints the button pictures into new pixmaps with QPainter, so they need no image files. The
 * colour button follows the side length FButton reports, while the arrow and the globe have fixed
 * sizes. Nothing is cached: each call draws again, and a QGuiApplication must exist, as for any
 * QPixmap.
 */
#include "dialogs/elements/dialogpictures.h"

#include "widgets/fbutton.h"

#include <QPainter>
#include <QPolygon>

namespace DialogPictures {

QPixmap colourButton(bool pressed)
{
    const int side = FButton::sidePixels();
    QPixmap pm(side, side);
    pm.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter p(&pm);
    // The pressed face moves one pixel right and down, so the swatch seems to sink with the
    // button.
    const int off = pressed ? 1 : 0;
    // Leaves three pixels on each side of a two by two grid: a side of 24 gives cells of 9.
    const int cell = (side - 6) / 2;
    const QColor colours[4] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int i = 0; i < 4; ++i)
        p.fillRect(3 + off + (i % 2) * cell, 3 + off + (i / 2) * cell, cell, cell, colours[i]);
    // Raised or sunken edge.
    p.setPen(pressed ? Qt::darkGray : Qt::white);
    p.drawLine(0, 0, side - 1, 0);
    p.drawLine(0, 0, 0, side - 1);
    // These two edges are drawn second, so the top right and bottom left corner pixels take their
    // colour.
    p.setPen(pressed ? Qt::white : Qt::darkGray);
    p.drawLine(side - 1, 0, side - 1, side - 1);
    p.drawLine(0, side - 1, side - 1, side - 1);
    return pm;
}

QPixmap arrow(bool up)
{
    QPixmap pm(12, 12);
    // A new pixmap has undefined contents, so it is filled before anything is painted.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const QPolygon tri = up ? QPolygon({QPoint(6, 2), QPoint(11, 9), QPoint(1, 9)})
                            : QPolygon({QPoint(1, 3), QPoint(11, 3), QPoint(6, 10)});
    p.drawPolygon(tri);
    return pm;
}

QPixmap browserMark()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x20, 0x40, 0xA0), 1));
    p.setBrush(QColor(0x60, 0x90, 0xE0));
    // The half-pixel offset lets the one-pixel pen cover whole pixels at the circle's outermost
    // points.
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    p.drawEllipse(QRectF(5, 1.5, 6, 13));
    return pm;
}

} // namespace DialogPictures
