// Search of a folder tree for a file by its name.
#pragma once

#include <QString>
#include <QStringList>

// The full path of the first file under root whose name is one of names
// (letter case ignored, as on the platforms whose programs carry an ending);
// empty text when there is none or root cannot be read. Only files count;
// symbolic links are neither taken nor followed, and the kernel's /proc, /sys
// and /dev trees are never entered. Blocks until the walk ends.
QString FindFileInTree(const QString &root, const QStringList &names);
QString FindFileInTree(const QString &root, const QString &name);
