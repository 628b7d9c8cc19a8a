// End-to-end helpers for a program started as a process of its own: xdotool run as a person's keys and mouse, and the program's main window found among its windows.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

// Runs xdotool with arguments, waiting at most waitMs; whether it ran and
// succeeded. What it printed goes to out.
inline bool RunXdotool(const QStringList &arguments, QByteArray *out = nullptr, int waitMs = 60000)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    const bool ran = tool.waitForFinished(waitMs) && tool.exitCode() == 0;
    if (out)
        *out = tool.readAllStandardOutput();
    return ran;
}

// The main window of the program pid once it shows, as xdotool names it: the
// splash before it bears the same name but is not as wide as the place the
// test stored (width, in pixels). Empty when none came within waitMs.
inline QString MainWindowOf(qint64 pid, int width, int waitMs = 60000)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < waitMs) {
        QByteArray ids;
        RunXdotool({"search", "--onlyvisible", "--pid", QString::number(pid), "--name", "Tarnel"}, &ids);
        for (const QByteArray &id : ids.split('\n')) {
            QByteArray geometry;
            if (!id.isEmpty() && RunXdotool({"getwindowgeometry", QString::fromLatin1(id)}, &geometry)
                && geometry.contains(QByteArray("Geometry: ") + QByteArray::number(width) + 'x'))
                return QString::fromLatin1(id);
        }
        QTest::qWait(200);
    }
    return QString();
}
