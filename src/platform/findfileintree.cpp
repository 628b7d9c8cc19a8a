#include "platform/findfileintree.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

bool skipped(const QString &absolute)
{
    for (const char *kernel : {"/proc", "/sys", "/dev"})
        if (absolute == QLatin1String(kernel))
            return true;
    return false;
}

bool matches(const QString &fileName, const QStringList &names)
{
    for (const QString &n : names)
        if (fileName.compare(n, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QString FindFileInTree(const QString &root, const QStringList &names)
{
    if (root.isEmpty() || names.isEmpty())
        return QString();
    const QFileInfo top(root);
    if (!top.isDir() || top.isSymLink())
        return QString();
    // Depth first, a folder's own files before its subfolders. The walk is
    // pruned by hand: an iterator over the whole tree could not leave the
    // kernel's trees out, and walking /proc never ends.
    QStringList pending{QDir::cleanPath(top.absoluteFilePath())};
    while (!pending.isEmpty()) {
        const QString dir = pending.takeLast();
        if (skipped(dir))
            continue;
        QStringList subfolders;
        QDirIterator it(dir, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System
                                 | QDir::NoSymLinks);
        while (it.hasNext()) {
            it.next();
            const QFileInfo info = it.fileInfo();
            if (info.isSymLink())
                continue;
            if (info.isDir())
                subfolders.append(info.absoluteFilePath());
            else if (info.isFile() && matches(info.fileName(), names))
                return info.absoluteFilePath();
        }
        subfolders.sort();
        // Reversed onto the stack, so the first in name order is walked first.
        for (auto i = subfolders.crbegin(); i != subfolders.crend(); ++i)
            pending.append(*i);
    }
    return QString();
}

QString FindFileInTree(const QString &root, const QString &name)
{
    return FindFileInTree(root, QStringList{name});
}
