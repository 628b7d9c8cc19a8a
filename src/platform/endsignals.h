// The program's end asked for by a signal: a logout, a shutdown or kill (SIGTERM), the terminal it was started from closing (SIGHUP), Ctrl+C in that terminal (SIGINT).
#pragma once

#include <functional>

// The system's signal stops the program wherever it is, where nothing of the
// program's may run but a few calls. The handler only notes the signal; the
// window's thread hears of it at its next turn of any event loop (a dialog's
// too) and ends the program from there, as a quit does.
namespace EndSignals {

// From now on SIGTERM, SIGHUP and SIGINT call end(signal) on this thread, at
// the next turn of its event loop. A signal the program was started ignoring
// (nohup, a job started in the background) stays ignored. The same signal a
// second time, its end not done by then, ends the process at once, as the
// system's default would. Called once, on the window's thread, once the
// application is made. False when they could not be caught (the system's
// default then ends the program).
bool Install(std::function<void(int signal)> end);

} // namespace EndSignals
