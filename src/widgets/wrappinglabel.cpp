/*
 * Paints its own wrapped text and reports a height to match, with WrappingItemDelegate doing the
 * measuring and the cutting of long texts. heightForWidth and paintEvent have to agree on margins
 * and wrap mode, or the painted lines would not fit the height reported.
 */
#include "widgets/wrappinglabel.h"

#include "widgets/wrappingitemdelegate.h"

#include <QPainter>
#include <QTextOption>

WrappingLabel::WrappingLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

int WrappingLabel::heightForWidth(int width) const
{
    // With contents margins of 1 and a margin of 2, a width of 100 leaves 94 for the text, and 6
    // are added to its height.
    const QMargins m = contentsMargins();
    return WrappingItemDelegate::textHeight(font(), text(), width - m.left() - m.right() - 2 * margin())
        + m.top() + m.bottom() + 2 * margin();
}

QSize WrappingLabel::minimumSizeHint() const
{
    // Any width will do: the text wraps to it.
    return QSize(fontMetrics().averageCharWidth() * 4, fontMetrics().height());
}

void WrappingLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // QLabel's own painting is not called, so the frame has to be drawn here.
    drawFrame(&painter);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    painter.setPen(palette().color(foregroundRole()));
    const QRectF area(contentsRect().adjusted(margin(), margin(), -margin(), -margin()));
    // Laid out within the same bounds as its height was measured.
    painter.drawText(area, WrappingItemDelegate::shown(font(), text(), int(area.width())).text, option);
}
