#include "processtree.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <unistd.h>

namespace {

long procValueKb(const QString &file, const char *key)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray k = QByteArray(key) + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(k))
            return line.mid(k.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The fields of /proc/PID/stat after the name: "pid (name) state ppid ...";
// the name may hold blanks and parentheses.
QList<QByteArray> statFields(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stat = f.readAll();
    return stat.mid(stat.lastIndexOf(')') + 2).split(' ');
}

} // namespace

bool ProcessRunning(qint64 pid)
{
    // A zombie has ended: only its parent has not yet collected it, and a
    // process whose parent ended waits for the system's first process, which
    // may take its time. The first thread shows as a zombie as soon as it
    // ended itself, while the process's other threads may still be ending
    // (the last one takes the process's memory down): the process runs
    // until every thread has ended.
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    const QStringList threads = QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &thread : threads) {
        QFile f(tasks + QLatin1Char('/') + thread + QStringLiteral("/stat"));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray stat = f.readAll();
        const QByteArray state = stat.mid(stat.lastIndexOf(')') + 2, 1);
        if (!state.isEmpty() && state != "Z" && state != "X")
            return true;
    }
    return false;
}

bool FirstThreadRunning(qint64 pid)
{
    // The state is the first field after the name.
    const QList<QByteArray> fields = statFields(pid);
    return !fields.isEmpty() && fields[0] != "Z" && fields[0] != "X";
}

QList<qint64> ProcessTree(qint64 root)
{
    QHash<qint64, QList<qint64>> children;
    for (const QString &name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool ok = false;
        const qint64 pid = name.toLongLong(&ok);
        if (!ok)
            continue;
        const QList<QByteArray> fields = statFields(pid);
        if (fields.size() > 1)
            children[fields[1].toLongLong()].append(pid);
    }
    QList<qint64> out{root};
    for (qsizetype i = 0; i < out.size(); ++i)
        out += children.value(out[i]);
    return out;
}

TreeMemory ProcessTreeMemory(qint64 root)
{
    TreeMemory m;
    for (qint64 pid : ProcessTree(root)) {
        const QString dir = QStringLiteral("/proc/%1/").arg(pid);
        const QString rollup = dir + QStringLiteral("smaps_rollup");
        const double rss = double(procValueKb(rollup, "Rss")) / 1024.0;
        const double own = double(procValueKb(rollup, "Private_Clean") + procValueKb(rollup, "Private_Dirty")) / 1024.0;
        m.privateMb += own;
        m.sharedMb = qMax(m.sharedMb, rss - own);
        m.pssMb += double(procValueKb(rollup, "Pss")) / 1024.0;
        m.rssMb += double(procValueKb(dir + QStringLiteral("status"), "VmRSS")) / 1024.0;
        m.peakMb += double(procValueKb(dir + QStringLiteral("status"), "VmHWM")) / 1024.0;
        ++m.processes;
    }
    return m;
}

double ProcessRssMb(qint64 pid)
{
    return double(procValueKb(QStringLiteral("/proc/%1/status").arg(pid), "VmRSS")) / 1024.0;
}

double ProcessPssMb(qint64 pid)
{
    return double(procValueKb(QStringLiteral("/proc/%1/smaps_rollup").arg(pid), "Pss")) / 1024.0;
}

double ProcessPeakMb(qint64 pid)
{
    return double(procValueKb(QStringLiteral("/proc/%1/status").arg(pid), "VmHWM")) / 1024.0;
}

double ProcessTreeCpuMs(qint64 root)
{
    static const double tick = 1000.0 / double(sysconf(_SC_CLK_TCK));
    double ms = 0;
    for (qint64 pid : ProcessTree(root)) {
        // utime and stime are the 14th and 15th fields of the whole line.
        const QList<QByteArray> fields = statFields(pid);
        if (fields.size() > 12)
            ms += double(fields[11].toLongLong() + fields[12].toLongLong()) * tick;
    }
    return ms;
}
