#include "document/linenumbermargin.h"

#include "document/codeeditarea.h"
#include "document/codehighlight.h"

#include <QPainter>
#include <QTextBlock>

LineNumberMargin::LineNumberMargin(CodeEditArea *edit, QWidget *parent)
    : QLabel(parent), m_edit(edit)
{
    setAlignment(Qt::AlignRight | Qt::AlignTop);
}

int LineNumberMargin::wantedWidth() const
{
    // Room for six digits whatever is shown: a margin that widens while
    // scrolling would change the text's width, and a new width lays out every
    // line of the text again.
    return fontMetrics().horizontalAdvance(QLatin1Char('9')) * 6 + 6;
}

void LineNumberMargin::paintEvent(QPaintEvent *)
{
    // The text holds the numbers; they are painted level with the lines they
    // number, which a label's own text layout cannot promise.
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const int offsetY = m_edit->viewport()->mapTo(parentWidget(), QPoint(0, 0)).y() - y();
    QTextBlock block = m_edit->firstVisibleBlock();
    const QPointF offset = m_edit->contentOffset();
    const QFontMetrics fm(font());
    // While a file loads, lines above the screen are still to come.
    const auto *owner = qobject_cast<const CodeHighlight *>(parentWidget());
    while (block.isValid()) {
        const QRectF r = m_edit->blockBoundingGeometry(block).translated(offset);
        const int top = int(r.top()) + offsetY;
        if (top > height())
            break;
        // A row that goes on with a long line has no number of its own.
        if (block.isVisible() && !(owner && owner->softBreaks().continues(block))) {
            const QString number = QString::number(
                (owner ? owner->lineOfBlock(block) + owner->linesToComeAbove(block.position())
                       : block.blockNumber())
                + 1);
            const QFontMetrics efm(m_edit->font());
            const int lineHeight = efm.height();
            painter.drawText(QRect(0, top, width() - 3, qMax(lineHeight, fm.height())),
                             Qt::AlignRight | Qt::AlignVCenter, number);
        }
        block = block.next();
    }
}
