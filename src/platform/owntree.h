// Removing a folder of the program's own with all it holds, never following a link on the way, and telling whether a run of a program, known by its process number and start time, still goes.
#pragma once

#include <QString>

#include <atomic>

namespace OwnTree {

// Removes the folder at path and everything in it. Nothing is followed: a
// link inside is removed as a link, whatever it leads to. Refused (false,
// nothing removed) when path itself is a link or no folder, or the folder
// belongs to another user than the program's. With a budget, each name
// removed takes one from it, and the removal stops, the folder left in part,
// once it has run out (false).
bool Remove(const QString &path, std::atomic<int> *budget = nullptr);

// This process's start, in the clock ticks since the boot the system counts
// it in; with the process number it names this run among all runs since.
quint64 StartOfThisRun();

// Whether the process pid is running and started at start (StartOfThisRun of
// that process): a number used again by a later process is another run.
bool IsRunning(qint64 pid, quint64 start);

} // namespace OwnTree
