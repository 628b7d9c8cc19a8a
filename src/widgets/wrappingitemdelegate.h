// Draws list entries of several lines in full, wrapping long lines at the list's width and breaking a
// word that is longer than a line where it must.
#pragma once

#include <QStyledItemDelegate>

class QListView;

class WrappingItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit WrappingItemDelegate(QListView *view);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The height text takes when laid out in width with this delegate's wrapping.
    static int textHeight(const QFont &font, const QString &text, int width);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    int textMargin() const;

    QListView *m_view;
};
