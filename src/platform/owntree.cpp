#include "platform/owntree.h"

#include "platform/folderwalk.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Takes one name from budget (none: no bound); false once it has run out.
bool spend(std::atomic<int> *budget)
{
    return !budget || budget->fetch_sub(1) > 0;
}

// Empties the folder open at fd (which stays open), one entry at a time
// through the folder's own descriptor: a name is never looked up again from
// the top, so nothing swapped in along the way is walked into.
bool empty(int fd, std::atomic<int> *budget)
{
    const std::optional<QList<QByteArray>> names = NamesInFolder(fd);
    if (!names)
        return false;
    bool whole = true;
    for (const QByteArray &name : *names) {
        if (!spend(budget))
            return false;
        struct stat st;
        if (::fstatat(fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            whole = whole && errno == ENOENT;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            const int sub = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0) {
                whole = false;
                continue;
            }
            const bool emptied = empty(sub, budget);
            ::close(sub);
            whole = emptied && ::unlinkat(fd, name.constData(), AT_REMOVEDIR) == 0 && whole;
        } else {
            whole = ::unlinkat(fd, name.constData(), 0) == 0 && whole;
        }
    }
    return whole;
}

// The 22nd field of a /proc/<pid>/stat line: when the process started. The
// name field before it may hold blanks and brackets, so the fields are
// counted from its closing bracket.
quint64 startIn(const QByteArray &stat)
{
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return 0;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // state is field 3, so field 22 is the 20th after the bracket.
    return fields.size() > 19 ? fields.at(19).toULongLong() : 0;
}

QByteArray statOf(qint64 pid)
{
    QFile file(pid > 0 ? QStringLiteral("/proc/%1/stat").arg(pid) : QStringLiteral("/proc/self/stat"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

namespace OwnTree {

bool Remove(const QString &path, std::atomic<int> *budget)
{
    const QFileInfo info(path);
    const QByteArray parentPath = QFile::encodeName(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    const int parent = ::open(parentPath.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return false;
    bool removed = false;
    const int fd = ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat opened;
    if (fd >= 0 && ::fstat(fd, &opened) == 0 && S_ISDIR(opened.st_mode) && opened.st_uid == ::geteuid()) {
        // The name still names the folder emptied (a shared temporary folder
        // lets nobody else move it, but a folder of ours might be).
        struct stat there;
        removed = empty(fd, budget) && spend(budget) && ::fstatat(parent, name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0
            && there.st_dev == opened.st_dev && there.st_ino == opened.st_ino
            && ::unlinkat(parent, name.constData(), AT_REMOVEDIR) == 0;
    }
    if (fd >= 0)
        ::close(fd);
    ::close(parent);
    return removed;
}

quint64 StartOfThisRun()
{
    static const quint64 start = startIn(statOf(0));
    return start;
}

bool IsRunning(qint64 pid, quint64 start)
{
    if (pid <= 0)
        return false;
    const QByteArray stat = statOf(pid);
    if (stat.isEmpty())
        return false;
    // A process that ended but was not yet reaped runs no more.
    const qsizetype close = stat.lastIndexOf(')');
    const char state = close >= 0 && close + 2 < stat.size() ? stat.at(close + 2) : '?';
    return state != 'Z' && state != 'X' && startIn(stat) == start;
}

} // namespace OwnTree
