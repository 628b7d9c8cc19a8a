// A bare web view in a process of its own: the page loaded as nothing but the web engine loads it, the floor a preview's refresh is weighed against.
#pragma once

#include <QString>

// The child's side: bench_window --bare-view PAGE WIDTH HEIGHT. Shows an
// empty view of that size, says "ready", then loads the page each time a
// line comes on its input and says "finished" when the engine reports the
// load finished.
int BareViewMain(int argc, char *argv[]);
bool IsBareViewChild(int argc, char *argv[]);
