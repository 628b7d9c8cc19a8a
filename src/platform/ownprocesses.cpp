#include "platform/ownprocesses.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

QByteArray readWhole(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray all;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            all.append(buffer, qsizetype(n));
    ::close(fd);
    return all;
}

// The numbered entries of a folder of /proc (processes, or a process's threads).
QList<QByteArray> numbersIn(const QByteArray &path)
{
    QList<QByteArray> out;
    DIR *dir = ::opendir(path.constData());
    if (!dir)
        return out;
    while (const dirent *entry = ::readdir(dir))
        if (entry->d_name[0] >= '0' && entry->d_name[0] <= '9')
            out << QByteArray(entry->d_name);
    ::closedir(dir);
    return out;
}

// The numbers of the children of the process held, from what each of its
// threads started; false when the system keeps no such list. Only numbers:
// each is held, and checked to be this parent's, before it is trusted.
bool childrenOf(const HeldProcess &parent, QList<qint64> *out)
{
    const QByteArray tasks = "/proc/" + QByteArray::number(parent.pid()) + "/task/";
    for (const QByteArray &thread : numbersIn(tasks)) {
        const QByteArray list = tasks + thread + "/children";
        if (::access(list.constData(), F_OK) != 0) {
            // A thread that ended meanwhile has no list left; a system that
            // keeps none has none for a thread that is there.
            if (::access((tasks + thread).constData(), F_OK) == 0)
                return false;
            continue;
        }
        for (const QByteArray &child : readWhole(list).split(' '))
            if (const qint64 id = child.trimmed().toLongLong(); id > 0)
                out->append(id);
    }
    return true;
}

// The same from every process's parent, for a system without those lists:
// the fourth field of /proc/<pid>/stat ("pid (name) state ppid ...", the
// name may hold blanks and parentheses).
QHash<qint64, QList<qint64>> childrenByParent()
{
    QHash<qint64, QList<qint64>> children;
    for (const QByteArray &name : numbersIn("/proc/")) {
        const QByteArray line = readWhole("/proc/" + name + "/stat");
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children[fields[1].toLongLong()].append(name.toLongLong());
    }
    return children;
}

} // namespace

namespace OwnProcesses {

std::vector<HeldProcess> Descendants(qint64 root)
{
    std::vector<HeldProcess> held;
    held.push_back(HeldProcess::hold(root > 0 ? root : qint64(::getpid())));
    if (!held.front().held())
        return {};
    std::optional<QHash<qint64, QList<qint64>>> byParent;
    for (size_t i = 0; i < held.size(); ++i) {
        QList<qint64> children;
        if (!byParent && !childrenOf(held[i], &children))
            byParent = childrenByParent();
        if (byParent)
            children = byParent->value(held[i].pid());
        for (qint64 child : children)
            if (HeldProcess found = HeldProcess::holdChild(child, held[i]); found.held())
                held.push_back(std::move(found));
    }
    held.erase(held.begin());
    return held;
}

} // namespace OwnProcesses
