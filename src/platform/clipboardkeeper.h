// The desktop's clipboard keeper: handing it what this program holds on the clipboard as the program ends.
#pragma once

// Under X a program's clipboard lives only as long as the program: whoever
// pastes asks the program that copied. A clipboard keeper (the owner of the
// CLIPBOARD_MANAGER selection) takes the clipboard from a program that ends,
// so what was copied can still be pasted afterwards. The toolkit hands it
// over only as its application object is taken down, after the web engine
// and every window, tens of milliseconds a person waits for nothing; this
// asks the keeper directly, and the program may end as soon as it has
// answered.
namespace ClipboardKeeper {

// Whether this program talks to an X server, where the hand-over is asked
// here. Elsewhere the toolkit's own end hands the clipboard over.
bool onX();

// Asks the keeper to take what this program holds on the clipboard and runs
// the loop, which answers the keeper's questions as it takes it, until the
// keeper says it has. Only once the program's end is certain: the keeper
// becomes the clipboard's owner. Returns at once where the program holds no
// clipboard or no keeper runs. A keeper that asks nothing for quietMs, or has
// not answered after withinMs, is given up on: the program must still end.
// Whether the keeper said it took the clipboard.
bool handOver(int quietMs = 1000, int withinMs = 5000);

} // namespace ClipboardKeeper
