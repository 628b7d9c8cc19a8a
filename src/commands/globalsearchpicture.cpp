/*
 * A fixed-size square label that turns mouse presses and releases into signals, without checking
 * button or position.
 */
#include "commands/globalsearchpicture.h"

#include "platform/units.h"

#include <QMouseEvent>

GlobalSearchPicture::GlobalSearchPicture(const QString &name, const QString &toolTip, QWidget *parent)
    : QLabel(parent)
{
    setObjectName(name);
    setToolTip(toolTip);
    setAlignment(Qt::AlignCenter);
    const int side = Units::twipsToPixels(360);
    // Fixed, so setting another pixmap never resizes the square.
    setFixedSize(side, side);
}

void GlobalSearchPicture::mousePressEvent(QMouseEvent *event)
{
    // Accepted, so the press does not travel on to the parent widget.
    event->accept();
    emit MouseDown();
}

void GlobalSearchPicture::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    emit MouseUp();
}
