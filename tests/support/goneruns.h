// Runs that are gone and a remover held still: what the tests of short-lived folders stand on.
#pragma once

#include "platform/owntree.h"
#include "platform/remover.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSemaphore>
#include <QString>
#include <QStringList>

namespace GoneRuns {

// The start of the process pid, as its /proc entry tells it (0: none).
inline quint64 StartOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2).split(' ').value(19).toULongLong();
}

// A run that is gone: a process that ran and ended, by its number and start.
inline bool GoneRun(qint64 &pid, quint64 &start)
{
    QProcess sleeper;
    sleeper.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    if (!sleeper.waitForStarted())
        return false;
    pid = sleeper.processId();
    start = StartOf(pid);
    sleeper.kill();
    sleeper.waitForFinished();
    return start > 0 && !OwnTree::IsRunning(pid, start);
}

// The name a run's folder of short-lived files takes (kind "pass" for the
// files the previews read), tail standing for what made it unique.
inline QString RunFolderName(qint64 pid, quint64 start, const QString &tail, const QString &kind = QStringLiteral("pass"))
{
    return QStringLiteral("tarnel-%1-%2-%3-%4").arg(kind).arg(pid).arg(start).arg(tail);
}

// This run's own folders of things let go of in the folder in.
inline QStringList GoneFoldersIn(const QString &in)
{
    const QString mine = QStringLiteral("tarnel-gone-%1-%2-*").arg(QCoreApplication::applicationPid()).arg(OwnTree::StartOfThisRun());
    return QDir(in).entryList({mine}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// What stands in this run's own folders of things let go of in the folder in.
inline int EntriesLetGoIn(const QString &in)
{
    int entries = 0;
    for (const QString &gone : GoneFoldersIn(in)) {
        QDirIterator it(in + QLatin1Char('/') + gone, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            ++entries;
        }
    }
    return entries;
}

} // namespace GoneRuns

// Holds the remover at its next removal until let go (or 30 s have passed,
// so that a fault shows as a failure, not as a test that never ends).
struct HeldRemover
{
    QSemaphore go;
    HeldRemover()
    {
        Remover::SetTestHook([this] { go.tryAcquire(1, 30000); });
    }
    ~HeldRemover()
    {
        Remover::SetTestHook({});
        go.release(1000);
        Remover::WaitIdle(30000);
    }
};
