#include "dialogs/elements/previewline.h"

#include <QPainter>

PreviewLine::PreviewLine(QWidget *parent)
    : QWidget(parent)
{
}

bool PreviewLine::setBorderWidth(int width)
{
    if (width < 1 || width > MaxBorderWidth)
        return false;
    m_width = width;
    update();
    return true;
}

void PreviewLine::setBorderColor(const QColor &color)
{
    m_color = color;
    update();
}

void PreviewLine::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Centred on the widget's middle; a line thicker than the widget is clipped.
    const int top = height() / 2 - m_width / 2;
    p.fillRect(QRect(0, top, width(), m_width), m_color);
}
