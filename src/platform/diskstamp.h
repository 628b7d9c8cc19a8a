// What a file looked like on disk when the program last read or wrote it: its size and time, to see another program's change.
#pragma once

#include <QString>

// A file's size and modification time under its absolute path. A file that
// is not there has size -1.
struct DiskStamp
{
    QString path;
    qint64 size = -1;
    qint64 modified = 0;  // milliseconds since the epoch

    // The file at path as it is now.
    static DiskStamp of(const QString &path);

    // Whether a stamp was taken at all.
    bool isSet() const { return !path.isEmpty(); }
    // Whether path names this stamp's file.
    bool isFor(const QString &other) const;
    // Whether the file has been changed, replaced or made since the stamp
    // was taken: another size or another time. False for a stamp never
    // taken, or one for another file.
    bool changedOnDisk(const QString &other) const;
};
