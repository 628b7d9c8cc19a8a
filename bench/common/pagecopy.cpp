/*
 * Writes a byte-for-byte copy of a page through the program's own atomic writer, and builds the
 * environment that keeps a started program's files in one home.
 */
#include "common/pagecopy.h"

#include "platform/atomicfile.h"

#include <QFile>

bool CopyPage(const QString &page, const QString &copy)
{
    QFile original(page);
    // A page that cannot be opened ends it here, and no copy is written.
    return original.open(QIODevice::ReadOnly)
        && AtomicFile::writeWhole(copy, Expected::ownFolder(), original.readAll());
}

QProcessEnvironment FreshHomeEnvironment(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}
