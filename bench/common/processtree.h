// The memory and processor time of a process and every process started under it, read from /proc.
#pragma once

#include <QList>

// What the machine carries for a process tree: each process's private pages,
// and the pages its processes share (libraries) once, taken as the largest
// shared part of any one of them. Proportional figures depend on whatever
// else runs on the machine; resident figures count shared pages once per process.
struct TreeMemory
{
    double privateMb = 0; // sum of the processes' private pages
    double sharedMb = 0;  // the largest shared part of one process
    double pssMb = 0;     // proportional set size (shares split with every process on the machine)
    double rssMb = 0;     // resident set size, shared pages counted in each process
    double peakMb = 0;    // sum of each process's own peak resident size
    int processes = 0;
    double carriedMb() const { return privateMb + sharedMb; }
};

// The process and every process started under it (a web engine's helpers).
QList<qint64> ProcessTree(qint64 root);
TreeMemory ProcessTreeMemory(qint64 root);
// The resident size of the process alone, in MB.
double ProcessRssMb(qint64 pid);
// The proportional set size of the process alone, in MB.
double ProcessPssMb(qint64 pid);
// The largest resident size the process has had, in MB.
double ProcessPeakMb(qint64 pid);
// Whether the process is still running: a zombie is not, and a process runs
// until every thread of it has ended.
bool ProcessRunning(qint64 pid);
// Whether the first thread of the process (the one it started with) is still
// running: the system shows the process as ended once that thread has, while
// the process's other threads may still be ending.
bool FirstThreadRunning(qint64 pid);
// Processor time the tree's living processes have used so far, in ms.
double ProcessTreeCpuMs(qint64 root);
