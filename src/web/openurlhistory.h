// The address history of the open-from-web window: which entries of Files.dat it lists and how it writes them back.
#pragma once

#include <QString>
#include <QStringList>

namespace OpenUrlHistory {

// An address whose first seven characters are "http://" in any letter case.
bool IsWebAddress(const QString &entry);

struct Lists
{
    QStringList web;   // shown in the address box, in file order
    QStringList other; // kept aside and written back after the web entries
};

// Splits the entries of Files.dat (as RecentAddresses reads them).
Lists Split(const QStringList &entries);

// What the window writes back: the listed addresses, then the others.
QStringList ToWrite(const QStringList &listed, const QStringList &other);

} // namespace OpenUrlHistory
