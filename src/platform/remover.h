// Letting go of folders of the program's own without waiting for the disk: each is moved out of the way at once and taken apart on one background thread; what is left when the program ends it takes apart itself, within a bound, and the next start what that bound cut short.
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

// At the program's end, on the window's thread: takes apart here what is
// still waiting, waits for the removal under way, and removes the run's
// folders of things let go of, all within ms and within names removed by
// both threads together (each file, link and folder counts one; a removal
// under way stops once they are spent); whether nothing was left. What the
// bounds cut short stays for the next start.
bool Finish(int ms, int names);

// For tests: runs beforeEach on the remover's thread before each removal
// (empty: nothing).
void SetTestHook(std::function<void()> beforeEach);

// For tests: waits at most ms for the remover to have nothing left to do
// (its folders of things let go of removed too); whether it has.
bool WaitIdle(int ms);

} // namespace Remover
