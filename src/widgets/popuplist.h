// A completion popup list: keeps its items sorted without regard to case and finds items by their beginning.
#pragma once

#include <QListWidget>

class PopupList : public QListWidget
{
    Q_OBJECT
public:
    explicit PopupList(QWidget *parent = nullptr);

    // Adds an item at its sorted place; an item equal to others (ignoring
    // case) goes after them, so repeats stand together in the order added.
    void addSorted(const QString &text);
    void addSorted(const QStringList &texts);
    QStringList texts() const;

    // Index of the first item, in list order, that begins with text ignoring
    // case; -1 when none does. Every item begins with the empty text.
    int findString(const QString &text) const;
    // Makes index the selected item; -1 leaves nothing selected.
    void selectIndex(int index);
    int selectedIndex() const;
    QString selectedText() const;

    // The order the lists use: ascending, ignoring case; stable.
    static bool lessThan(const QString &a, const QString &b);
    static QStringList sorted(QStringList texts);
    static int insertIndex(const QStringList &sortedTexts, const QString &text);
    static int findString(const QStringList &texts, const QString &text);
};
