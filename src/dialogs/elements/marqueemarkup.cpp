#include "dialogs/elements/marqueemarkup.h"

#include "document/tagreader.h"

namespace {

// Each tick moves the text by one screen pixel.
constexpr int kStep = 15;
// The left edge text moving up or down keeps inside the preview.
constexpr int kVerticalLeft = 20;

QString directionWord(MarqueeDirection d)
{
    switch (d) {
    case MarqueeDirection::FromLeft: return QStringLiteral("Right");
    case MarqueeDirection::FromRight: return QStringLiteral("Left");
    case MarqueeDirection::Down: return QStringLiteral("Down");
    case MarqueeDirection::Up: return QStringLiteral("Up");
    }
    return QString();
}

} // namespace

QString BuildMarqueeTag(const MarqueeChoices &c)
{
    auto attr = [](const char *name, const QString &value) {
        return QLatin1Char(' ') + QLatin1String(name) + QLatin1Char('=') + QuotedAttributeValue(value);
    };
    const QString none = QStringLiteral("(None)");
    QString out = QStringLiteral("<marquee direction=") + QuotedAttributeValue(directionWord(c.direction));
    if (c.align != none)
        out += attr("align", c.align);
    if (c.behavior != none)
        out += attr("behavior", c.behavior);
    if (!c.bgcolor.isEmpty())
        out += attr("bgcolor", c.bgcolor);
    // Endless is what a marquee does anyway, so "0" and "-1" say nothing.
    if (!c.loop.isEmpty() && c.loop != QLatin1String("0") && c.loop != QLatin1String("-1"))
        out += attr("loop", c.loop);
    if (!c.width.isEmpty())
        out += attr("width", c.width);
    if (!c.height.isEmpty())
        out += attr("height", c.height);
    if (!c.hspace.isEmpty())
        out += attr("hspace", c.hspace);
    if (!c.vspace.isEmpty())
        out += attr("vspace", c.vspace);
    out += QLatin1Char('>') + c.text + QStringLiteral("</marquee>");
    return out;
}

QPoint MarqueeStep(MarqueeDirection direction, const QRect &label, const QRect &preview)
{
    int left = label.left();
    int top = label.top();
    switch (direction) {
    case MarqueeDirection::FromLeft:
        left += kStep;
        // The box's own left counts here too, so the text leaves the box a
        // little past its right edge before it comes round again.
        if (preview.left() + preview.width() < left)
            left = preview.left() - label.width();
        break;
    case MarqueeDirection::FromRight:
        left -= kStep;
        if (left < -label.width())
            left = preview.width();
        break;
    case MarqueeDirection::Down:
        left = kVerticalLeft;
        top += kStep;
        if (top > preview.height())
            top = -label.height();
        break;
    case MarqueeDirection::Up:
        left = kVerticalLeft;
        top -= kStep;
        if (top < -label.height())
            top = label.height() + preview.height();
        break;
    }
    return QPoint(left, top);
}

int MarqueeCentredTop(int labelHeight, int previewHeight)
{
    return previewHeight / 2 - labelHeight / 2;
}
