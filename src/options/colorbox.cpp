#include "options/colorbox.h"

#include "platform/units.h"

#include <cmath>

ColorBox::ColorBox(QWidget *parent)
    : QLabel(parent)
{
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    setBackColor(m_value);
}

namespace {

// The luminance of a colour as the eye weighs it, from 0 (black) to 1 (white).
double luminance(const QColor &c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

void ColorBox::setBackColor(quint32 value)
{
    m_value = value;
    const QColor colour = Units::colorFromValue(value);
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    // The caption laid on the box (and the box's frame) is black on light
    // colours and white on dark ones, whichever stands out more.
    p.setColor(QPalette::WindowText, luminance(colour) > 0.179 ? QColor(Qt::black) : QColor(Qt::white));
    setPalette(p);
}
