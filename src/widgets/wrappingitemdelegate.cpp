#include "widgets/wrappingitemdelegate.h"

#include <QApplication>
#include <QListView>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

namespace {

// At blanks where it can, inside a word only where the word is longer than the line: an address or a
// long name stays whole on screen instead of running past the list's edge.
QTextOption wrapping()
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

} // namespace

WrappingItemDelegate::WrappingItemDelegate(QListView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
    // Every entry has its own height, and the heights follow the list's width.
    view->setUniformItemSizes(false);
    view->setResizeMode(QListView::Adjust);
    view->setWordWrap(true);
    view->setTextElideMode(Qt::ElideNone);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // An entry taller than the list is read to its end: the list scrolls by
    // the pixel, not from one entry's top to the next.
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void WrappingItemDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->features |= QStyleOptionViewItem::WrapText;
}

QString WrappingItemDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return QStyledItemDelegate::displayText(value, locale);
}

int WrappingItemDelegate::textMargin() const
{
    const QStyle *style = m_view->style() ? m_view->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1;
}

WrappingItemDelegate::Shown WrappingItemDelegate::shown(const QFont &font, const QString &text, int width)
{
    const QFontMetricsF fm(font);
    const qreal lineHeight = fm.height();
    Shown out;
    qreal height = 0;
    // Where the shown part ends: the bound on characters, then wherever the
    // bound on lines falls. A pair of surrogates stays whole.
    qsizetype end = qMin<qsizetype>(text.size(), MaxShownCharacters);
    if (end < text.size() && end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    qsizetype start = 0;
    bool full = false;
    while (start <= end && !full) {
        qsizetype stop = text.indexOf(QLatin1Char('\n'), start);
        if (stop < 0 || stop > end)
            stop = end;
        QTextLayout layout(text.mid(start, stop - start), font);
        layout.setTextOption(wrapping());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(qMax(width, 1));
            height += lineHeight;
            if (++out.lines >= MaxShownLines) {
                stop = start + line.textStart() + line.textLength();
                full = true;
                break;
            }
        }
        layout.endLayout();
        if (full || stop >= end) {
            end = stop;
            break;
        }
        start = stop + 1;
    }
    if (end >= text.size()) {
        out.text = text;
    } else {
        // The rest is not laid out; a last line says it is there.
        out.cut = true;
        out.text = text.left(end);
        if (!out.text.endsWith(QLatin1Char('\n')))
            out.text += QLatin1Char('\n');
        const QString more = QStringLiteral("\u2026 (%L1 more characters)").arg(text.size() - end);
        out.text += more;
        QTextLayout layout(more, font);
        layout.setTextOption(wrapping());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(qMax(width, 1));
            height += lineHeight;
            ++out.lines;
        }
        layout.endLayout();
    }
    out.height = qCeil(height);
    return out;
}

int WrappingItemDelegate::textHeight(const QFont &font, const QString &text, int width)
{
    return shown(font, text, width).height;
}

QSize WrappingItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const int margin = textMargin();
    int width = m_view->viewport()->width() - 2 * margin;
    if (opt.features & QStyleOptionViewItem::HasDecoration)
        width -= opt.decorationSize.width() + 2 * margin;
    width = qMax(width, 16);
    // Rows as close as a plain list's: the lines of text, or the picture.
    int height = textHeight(opt.font, opt.text, width);
    if (opt.features & QStyleOptionViewItem::HasDecoration)
        height = qMax(height, opt.decorationSize.height() + 2);
    return QSize(m_view->viewport()->width(), height);
}

void WrappingItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // The style draws the row, its selection, picture and focus; the text is laid out here, so that
    // it wraps as sizeHint measured it.
    opt.text.clear();
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const int margin = textMargin();
    textRect.adjust(margin, 0, -margin, 0);
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
        : (opt.state & QStyle::State_Active) ? QPalette::Normal : QPalette::Inactive;
    const QPalette::ColorRole role = (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                           : QPalette::Text;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, role));
    if (const QVariant colour = index.data(Qt::ForegroundRole); colour.isValid() && !(opt.state & QStyle::State_Selected))
        painter->setPen(colour.value<QBrush>().color());
    QTextOption wrap = wrapping();
    wrap.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const Shown part = shown(opt.font, text, textRect.width());
    const int height = part.height;
    QRectF area = textRect;
    // Centred in the row like the style's own text, when the row is taller than the text.
    if (area.height() > height)
        area.adjust(0, (area.height() - height) / 2, 0, 0);
    painter->setClipRect(opt.rect);
    painter->drawText(area, part.text, wrap);
    painter->restore();
}
