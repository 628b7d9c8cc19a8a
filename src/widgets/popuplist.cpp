/*
 * Keeps a single-selection list in case-insensitive order and finds entries by how they begin. The
 * static functions sort, place and search plain string lists; the members take a fresh copy of the
 * rows through texts() and pass it to them, so no second list has to be kept in step.
 */
#include "widgets/popuplist.h"

#include <algorithm>

PopupList::PopupList(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The editor keeps the keyboard focus while a popup is open; the keys
    // reach the popup through the editor's key handling.
    setFocusPolicy(Qt::NoFocus);
    setUniformItemSizes(true);
}

bool PopupList::lessThan(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

QStringList PopupList::sorted(QStringList texts)
{
    std::stable_sort(texts.begin(), texts.end(), &PopupList::lessThan);
    return texts;
}

int PopupList::insertIndex(const QStringList &sortedTexts, const QString &text)
{
    // Takes the place after all equals: "b" into a, B, c gives 2, behind B. The list must already
    // be in lessThan order for the search to work.
    const auto it = std::upper_bound(sortedTexts.begin(), sortedTexts.end(), text, &PopupList::lessThan);
    return int(it - sortedTexts.begin());
}

int PopupList::findString(const QStringList &texts, const QString &text)
{
    for (int i = 0; i < texts.size(); ++i)
        if (texts.at(i).startsWith(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

void PopupList::addSorted(const QString &text)
{
    insertItem(insertIndex(texts(), text), text);
}

void PopupList::addSorted(const QStringList &items)
{
    for (const QString &t : items)
        addSorted(t);
}

QStringList PopupList::texts() const
{
    QStringList out;
    out.reserve(count());
    for (int i = 0; i < count(); ++i)
        out << item(i)->text();
    return out;
}

int PopupList::findString(const QString &text) const
{
    return findString(texts(), text);
}

void PopupList::selectIndex(int index)
{
    // An index past the end clears the selection just as -1 does. Current row and selection are
    // separate in an item view, so both are reset.
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(index);
    scrollToItem(item(index));
}

int PopupList::selectedIndex() const
{
    const QList<QListWidgetItem *> sel = selectedItems();
    return sel.isEmpty() ? -1 : row(sel.first());
}

QString PopupList::selectedText() const
{
    // An empty result can also be the text of a selected empty item; selectedIndex tells the two
    // apart.
    const int i = selectedIndex();
    return i < 0 ? QString() : item(i)->text();
}
