// Letting go of folders of the program's own without waiting for the disk: each is moved out of the way at once and taken apart on a background thread; once the program's end has begun, at the window's priority and within a bound, and the next start takes apart what that bound cut short.
#pragma once

#include <QString>
#include <functional>

namespace Remover {

// Moves the folder at path (this user's, not a link) at once into the run's
// folder of things let go in the folder in (made there when there is none,
// named after the run: "tarnel-gone-<process>-<start>-XXXXXX"; the remover
// removes it too once it has emptied it and has nothing left to do), so
// that nothing stands at path any more when this returns, and hands it to
// the background remover. in must be on the same file system as path. False, with nothing
// moved or removed, when path is no folder of this user's or cannot be
// moved there. Called from the window's thread.
bool Discard(const QString &path, const QString &in);

// The program's end has begun: what is let go of is part of what a person
// waits for from here on, so it is taken apart at the window's priority (on
// threads of their own, several jobs at once) instead of below it, a removal
// the background thread has in hand staying with it; and from here until
// Finish, all threads together remove at most names (each file, link and
// folder counts one; a removal under way stops once they are spent; a later
// call before Finish leaves the bound as it is). Called from the window's
// thread.
void Hurry(int names);

// At the program's end, on the window's thread, after Hurry: takes apart
// here what is still waiting, waits for the removals under way, and removes
// the run's folders of things let go of, all within ms and within the names
// Hurry allowed; whether nothing was left. What the bounds cut short stays
// for the next start. The end is over here (tests go on): what is let go of
// from here on goes to the background thread again, without a bound; a
// removal still under way keeps the end's.
bool Finish(int ms);

// For tests: runs beforeEach on the removing thread (Finish's too) before
// each removal (empty: nothing).
void SetTestHook(std::function<void()> beforeEach);

// For tests: waits at most ms for the remover to have nothing left to do
// (its folders of things let go of removed too); whether it has.
bool WaitIdle(int ms);

} // namespace Remover
