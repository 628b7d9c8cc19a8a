#include "platform/diskstamp.h"

#include <QDateTime>
#include <QFileInfo>

DiskStamp DiskStamp::of(const QString &path)
{
    DiskStamp s;
    const QFileInfo info(path);
    s.path = info.absoluteFilePath();
    if (info.exists()) {
        s.size = info.size();
        s.modified = info.lastModified().toMSecsSinceEpoch();
    }
    return s;
}

bool DiskStamp::isFor(const QString &other) const
{
    return isSet() && !other.isEmpty() && QFileInfo(other).absoluteFilePath() == path;
}

bool DiskStamp::changedOnDisk(const QString &other) const
{
    if (!isFor(other))
        return false;
    const DiskStamp now = of(other);
    return now.size != size || now.modified != modified;
}
