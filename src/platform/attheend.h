// The one list of work the program's end runs, however it ends: what a part started (a process, a folder) it ends or lets go of there.
#pragma once

#include <functional>

class QObject;

// The program may end at the closing window's tick, in the middle of its
// event loop and without taking its windows apart (their destructors never
// run), or by leaving its loops the ordinary way. Either end runs this list
// first, so a part that started something registers here once, not a
// clean-up of its own for each way of ending.
namespace AtTheEnd {

// work runs once when the program ends, unless owner went first (it then
// ended what it started itself). owner may be null for work of the whole run.
void add(const QObject *owner, std::function<void()> work);

// Runs every work registered, the latest first, each once: a later call runs
// only what was registered since. What the work lets go of is taken apart
// in the background meanwhile. Called once the program ends for certain,
// the end may begin with it well before the program's last moment.
void letGo();

// letGo, then takes apart what is still left of what was let go of
// (Remover::Finish), so that the program's short-lived files are gone
// before it ends; the disk is waited for at most a short while.
void run();

// Whether letGo (or run) was called: the program's end has begun.
bool begun();

} // namespace AtTheEnd
