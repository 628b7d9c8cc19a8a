// Letting go of folders of the program's own without waiting for the disk: each is moved out of the way at once and taken apart on one background thread; what that thread has not finished when the program ends is left for the next start.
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

// For tests: runs beforeEach on the remover's thread before each removal
// (empty: nothing).
void SetTestHook(std::function<void()> beforeEach);

// For tests: waits at most ms for the remover to have nothing left to do
// (its folders of things let go of removed too); whether it has.
bool WaitIdle(int ms);

} // namespace Remover
