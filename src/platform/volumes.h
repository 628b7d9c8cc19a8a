// The mounted file systems a person can pick to search: their mount paths and labels.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct Volume
{
    QString mountPath; // "/", "/media/usb stick"
    QString label;     // empty when the file system has none
};

namespace Volumes {

// Every mounted file system that holds files, in the platform's order; the
// kernel's interface file systems (proc, sysfs, cgroup and the like) are left out.
QList<Volume> mounted();

// Replaces the list mounted() gives (tests use temporary folders); an empty
// list restores the real one.
void setOverride(const QList<Volume> &volumes);

// Whether a file system type names one of the kernel's interface file systems.
bool isPseudoFileSystem(const QByteArray &type);

// The entry shown for a volume: its mount path, then a blank and the label in
// square brackets when it has one.
QString entryText(const Volume &volume);

// The folder a search starts from: the mount path ending in "/".
QString root(const QString &mountPath);

} // namespace Volumes
