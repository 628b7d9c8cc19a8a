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
    // A text as it is, line breaks and all: rows lay out only what they show,
    // and a copy of a long entry per look would cost as much as showing it.
    QString displayText(const QVariant &value, const QLocale &locale) const override;

    // The most of a text one row shows: its first lines as wrapped, up to
    // either bound. An entry may hold a whole page or a file of one endless
    // line; laying all of it out for a row's height would hold the window for
    // minutes, and nobody reads a row of thousands of lines.
    static constexpr int MaxShownLines = 500;
    static constexpr int MaxShownCharacters = 20000;

    // What a row shows of text laid out in width: the text itself when it is
    // within the bounds, else its beginning and a last line saying how much
    // more there is. Only the shown part is ever laid out.
    struct Shown
    {
        QString text;
        int height = 0;  // of text, in pixels
        int lines = 0;   // wrapped lines laid out, the last line included
        bool cut = false;
    };
    static Shown shown(const QFont &font, const QString &text, int width);

    // The height text takes when laid out in width with this delegate's
    // wrapping, within the bounds above.
    static int textHeight(const QFont &font, const QString &text, int width);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    int textMargin() const;

    QListView *m_view;
};
