// A program the program runs as part of its own work (tidy), not one it starts for the person: bounded by the system in what it writes and in its processor time, and ended by the system when the program ends, however it ends.
#pragma once

#include <QtGlobal>

class QProcess;

// How far the system lets such a child go; 0: no bound of that kind.
struct ChildBounds
{
    qint64 fileBytes = 0; // the most any file it writes may hold
    int cpuSeconds = 0;   // the processor time it may use
};

namespace OwnChild {

// Makes process start its program within bounds and tied to this program:
// the system ends it the moment the thread that starts it ends, which for
// the window's thread is the program's end, a kill included. Called before
// process starts, on the thread that starts it and that outlives its run:
// a QProcess is started and followed on its own thread anyway. Never for a
// program started for the person (a browser, an FTP program), which must
// outlive the editor.
void Bind(QProcess *process, const ChildBounds &bounds);

} // namespace OwnChild
