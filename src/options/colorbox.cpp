#include "options/colorbox.h"

#include "platform/units.h"

ColorBox::ColorBox(QWidget *parent)
    : QLabel(parent)
{
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    setBackColor(m_value);
}

void ColorBox::setBackColor(quint32 value)
{
    m_value = value;
    QPalette p = palette();
    p.setColor(QPalette::Window, Units::colorFromValue(value));
    setPalette(p);
}
