/*
 * Lists the mounted file systems as mount path and label, dropping unusable ones and those of a
 * listed type. A replacement list, held in one static that both the setter and the listing reach,
 * is returned unfiltered while it has entries.
 */
#include "platform/volumes.h"

#include <QStorageInfo>

namespace {

QList<Volume> &overridden()
{
    static QList<Volume> list;
    return list;
}

} // namespace

namespace Volumes {

bool isPseudoFileSystem(const QByteArray &type)
{
    static const QByteArray kPseudo[] = {
        "proc",     "sysfs",       "devtmpfs", "devpts",    "cgroup",      "cgroup2",    "securityfs",
        "debugfs",  "tracefs",     "pstore",   "bpf",       "configfs",    "fusectl",    "mqueue",
        "hugetlbfs", "autofs",     "binfmt_misc", "efivarfs", "nsfs",      "rpc_pipefs", "selinuxfs",
        "fuse.gvfsd-fuse", "fuse.portal", "ramfs"};
    // Whole names are compared, in lower case: "devtmpfs" is left out, but plain "tmpfs" stays, as
    // does a "fuse." type not listed.
    const QByteArray t = type.toLower();
    for (const QByteArray &p : kPseudo)
        if (t == p)
            return true;
    return false;
}

QList<Volume> mounted()
{
    if (!overridden().isEmpty())
        return overridden();
    QList<Volume> out;
    for (const QStorageInfo &info : QStorageInfo::mountedVolumes()) {
        if (!info.isValid() || isPseudoFileSystem(info.fileSystemType()))
            continue;
        out.append({info.rootPath(), info.name()});
    }
    return out;
}

void setOverride(const QList<Volume> &volumes) { overridden() = volumes; }

QString entryText(const Volume &volume)
{
    if (volume.label.isEmpty())
        return volume.mountPath;
    return volume.mountPath + QStringLiteral(" [") + volume.label + QLatin1Char(']');
}

// Adds the slash only where it is missing, so "/" stays "/" and "/media/usb" becomes
// "/media/usb/".
QString root(const QString &mountPath)
{
    if (mountPath.endsWith(QLatin1Char('/')))
        return mountPath;
    return mountPath + QLatin1Char('/');
}

} // namespace Volumes
