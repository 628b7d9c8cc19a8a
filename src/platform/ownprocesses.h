// The processes this program started, directly or through others, as the system lists them, and the program each was started from.
#pragma once

#include <QByteArray>
#include <QList>

namespace OwnProcesses {

// Every process running under root, this one unless named (children, their
// children, ...), parents before their children; zombies included.
QList<qint64> Descendants(qint64 root = 0);

// The program the process pid was started from (the first word of its
// command line); empty when there is no such process.
QByteArray ProgramOf(qint64 pid);

} // namespace OwnProcesses
