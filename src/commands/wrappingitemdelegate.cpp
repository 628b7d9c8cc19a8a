/*
 * Makes a list view show each entry at the height its wrapped text needs. The constructor sets the
 * view up for uneven rows, initStyleOption turns on wrapping, and sizeHint measures with the same
 * option, so the measured text and the painted text agree.
 */
#include "commands/wrappingitemdelegate.h"

#include <QApplication>
#include <QListView>
#include <QStyle>

WrappingItemDelegate::WrappingItemDelegate(QListView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
    // Every entry has its own height, and the heights follow the list's width.
    view->setUniformItemSizes(false);
    // Adjust lays the items out again when the view is resized, which is needed because the
    // heights depend on the width.
    view->setResizeMode(QListView::Adjust);
    view->setWordWrap(true);
    view->setTextElideMode(Qt::ElideNone);
}

void WrappingItemDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->features |= QStyleOptionViewItem::WrapText;
}

QSize WrappingItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QStyle *style = m_view->style() ? m_view->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1;
    // With a viewport of 200 and a margin of 3 the text gets 194 pixels; a decoration 16 wide
    // takes 22 more and leaves 172.
    int width = m_view->viewport()->width() - 2 * margin;
    if (opt.features & QStyleOptionViewItem::HasDecoration)
        width -= opt.decorationSize.width() + 2 * margin;
    // A very narrow or not yet laid out view could give a width of zero or less, so wrapping is
    // measured on at least 16 pixels.
    width = qMax(width, 16);
    const QRect text = opt.fontMetrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, opt.text);
    int height = text.height() + 2 * margin;
    if (opt.features & QStyleOptionViewItem::HasDecoration)
        height = qMax(height, opt.decorationSize.height() + 2 * margin);
    return QSize(m_view->viewport()->width(), height);
}
