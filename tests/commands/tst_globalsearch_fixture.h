// Test helper for global search and replace: fixture files written into a temporary folder.
#pragma once

#include "commands/globalsearch.h"
#include "platform/folderwalk.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Writes bytes as the file name in dir and returns its full path.
inline QString WriteFixture(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

// The folder at path, held as a run holds it (unset when it is not there).
inline HeldFolder HeldAt(const QString &path)
{
    FolderWalk way(FolderWalk::Links::Follow);
    way.walk(path);
    return way.ended() ? HeldFolder() : way.hold();
}

// The file name listed in the folder at path, as a run works on it.
inline FolderFile FileIn(const QString &folder, const QString &name)
{
    return FolderFile::in(HeldAt(folder), name);
}
