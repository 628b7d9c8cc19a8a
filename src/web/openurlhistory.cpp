#include "web/openurlhistory.h"

namespace OpenUrlHistory {

bool IsWebAddress(const QString &entry)
{
    return entry.left(7).compare(QLatin1String("http://"), Qt::CaseInsensitive) == 0;
}

Lists Split(const QStringList &entries)
{
    Lists lists;
    for (const QString &entry : entries)
        (IsWebAddress(entry) ? lists.web : lists.other) << entry;
    return lists;
}

QStringList ToWrite(const QStringList &listed, const QStringList &other)
{
    return listed + other;
}

} // namespace OpenUrlHistory
