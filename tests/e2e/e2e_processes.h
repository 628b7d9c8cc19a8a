// End-to-end helpers: the web engine's renderer processes of this test program as /proc shows them, whether one is still alive and which use a processor.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QList>
#include <QThread>
#include <unistd.h>

// The fields of /proc/<pid>/stat after the command name (the state first);
// empty when there is no such process.
inline QList<QByteArray> ProcessStat(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray s = stat.readAll();
    return s.mid(s.lastIndexOf(')') + 2).split(' ');
}

// The process runs (it exists and has not ended waiting to be collected).
inline bool ProcessAlive(qint64 pid)
{
    const QList<QByteArray> fields = ProcessStat(pid);
    return !fields.isEmpty() && fields.value(0) != "Z" && fields.value(0) != "X";
}

// The web engine's renderer processes started under this program (those its
// zygote forked).
inline QList<qint64> RendererPids()
{
    QHash<qint64, qint64> parent;
    QHash<qint64, QByteArray> command;
    for (const QString &name : QDir("/proc").entryList(QDir::Dirs)) {
        bool ok = false;
        const qint64 pid = name.toLongLong(&ok);
        if (!ok)
            continue;
        QFile cmdline("/proc/" + name + "/cmdline");
        const QList<QByteArray> fields = ProcessStat(pid);
        if (fields.isEmpty() || !cmdline.open(QIODevice::ReadOnly))
            continue;
        parent[pid] = fields.value(1).toLongLong();
        command[pid] = cmdline.readAll();
    }
    QList<qint64> renderers;
    for (auto it = command.cbegin(); it != command.cend(); ++it) {
        // A renderer is forked by the engine's zygote and keeps its command line.
        if (!it.value().contains("--type=renderer") && !command.value(parent.value(it.key())).contains("--type=zygote"))
            continue;
        for (qint64 p = parent.value(it.key()); p > 1; p = parent.value(p))
            if (p == QCoreApplication::applicationPid()) {
                renderers << it.key();
                break;
            }
    }
    return renderers;
}

// The renderers that used more than half a processor over one second.
inline QList<qint64> BusyRenderers()
{
    auto cpu = [](qint64 pid) {
        const QList<QByteArray> f = ProcessStat(pid);
        // utime and stime, in clock ticks (fields 14 and 15 of the whole line).
        return f.size() > 12 ? f.value(11).toLongLong() + f.value(12).toLongLong() : -1;
    };
    QHash<qint64, qint64> before;
    for (qint64 pid : RendererPids())
        before[pid] = cpu(pid);
    QElapsedTimer t;
    t.start();
    QThread::msleep(1000);
    const double ticks = double(sysconf(_SC_CLK_TCK)) * double(t.elapsed()) / 1000.0;
    QList<qint64> busy;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const qint64 now = cpu(it.key());
        if (now >= 0 && it.value() >= 0 && double(now - it.value()) > ticks / 2)
            busy << it.key();
    }
    return busy;
}
