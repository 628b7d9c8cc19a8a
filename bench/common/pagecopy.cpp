#include "common/pagecopy.h"

#include "platform/atomicfile.h"

#include <QFile>

bool CopyPage(const QString &page, const QString &copy)
{
    QFile original(page);
    return original.open(QIODevice::ReadOnly) && AtomicFile::writeWhole(copy, original.readAll());
}
