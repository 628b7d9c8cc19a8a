// What the bench's own way of timing costs: a key sent through XTest to a bare X window that answers it at once, timed to its pixels on screen and to a file it replaces.
#pragma once

#include <QList>
#include <QString>

class XScreen;

struct Floors
{
    QList<double> keyToScreen; // ms, one a key
    QList<double> keyToFile;   // ms, one a key
};

// Sends keys keys to a small window of the bench's own (its own connection,
// as another program has) that fills itself with a new colour and replaces
// file with a new one (written beside it, then renamed over it) as each key
// arrives; the times are taken as the editors' are.
Floors MeasureFloors(const XScreen &x, const QString &file, int keys);

// A file as the disk holds it: a save that replaces it (a new file renamed
// over it) changes its inode, one that writes it in place its time or size.
struct FileStamp
{
    unsigned long long inode = 0;
    long long mtimeNs = 0;
    long long size = -1;
    static FileStamp of(const QString &path);
    bool operator==(const FileStamp &o) const { return inode == o.inode && mtimeNs == o.mtimeNs && size == o.size; }
};
