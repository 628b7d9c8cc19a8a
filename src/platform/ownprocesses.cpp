#include "platform/ownprocesses.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>

namespace {

QByteArray readProc(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The children of pid, from what each of its threads started; false when
// the system keeps no such list.
bool childrenOf(qint64 pid, QList<qint64> *out)
{
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    const QStringList threads = QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &thread : threads) {
        const QString list = tasks + QLatin1Char('/') + thread + QStringLiteral("/children");
        if (!QFile::exists(list))
            return false;
        for (const QByteArray &child : readProc(list).split(' '))
            if (const qint64 id = child.trimmed().toLongLong(); id > 0)
                out->append(id);
    }
    return true;
}

// The same from every process's parent, for a system without those lists:
// the fourth field of /proc/<pid>/stat ("pid (name) state ppid ...", the
// name may hold blanks and parentheses).
QList<qint64> descendantsFromParents(qint64 root)
{
    QHash<qint64, QList<qint64>> children;
    const QStringList names = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        bool number = false;
        const qint64 pid = name.toLongLong(&number);
        if (!number)
            continue;
        const QByteArray line = readProc(QStringLiteral("/proc/%1/stat").arg(pid));
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children[fields[1].toLongLong()].append(pid);
    }
    QList<qint64> out = children.value(root);
    for (qsizetype i = 0; i < out.size(); ++i)
        out += children.value(out[i]);
    return out;
}

} // namespace

namespace OwnProcesses {

QList<qint64> Descendants(qint64 root)
{
    if (root <= 0)
        root = QCoreApplication::applicationPid();
    QList<qint64> out;
    if (!childrenOf(root, &out))
        return descendantsFromParents(root);
    for (qsizetype i = 0; i < out.size(); ++i)
        childrenOf(out[i], &out);
    return out;
}

QByteArray ProgramOf(qint64 pid)
{
    const QByteArray words = readProc(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return words.left(words.indexOf('\0'));
}

} // namespace OwnProcesses
