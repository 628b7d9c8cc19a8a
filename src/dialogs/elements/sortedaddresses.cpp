/*
 * Sorts the entries once, then inserts each added address at its place in the grown list.
 */
#include "dialogs/elements/sortedaddresses.h"

#include "widgets/popuplist.h"

QStringList SortedAddresses(const QStringList &entries, const QStringList &added)
{
    QStringList list = PopupList::sorted(entries);
    for (const QString &address : added)
        list.insert(PopupList::insertIndex(list, address), address);
    return list;
}
