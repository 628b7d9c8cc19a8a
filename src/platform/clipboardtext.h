// The clipboard's plain text as it stood at its last change: read once when the clipboard changes, never at each key.
#pragma once

#include <QString>

// Asking the clipboard for its text asks the program that holds it, and
// waits for the answer: a program that has stopped answering keeps the
// window waiting seconds at each question. So the text is asked for once,
// when the clipboard tells of a change (another program copied, this one
// copied or cleared it), and kept; what reads the clipboard at every key,
// selection change or tick (Paste's enabled state, the clipboard history)
// reads what was kept. Paste itself still asks afresh: the person asked for
// the text then.
namespace ClipboardText {

// The clipboard's text as it stood at its last change (empty when it holds
// no text). The first call asks once; later ones ask only after a change.
QString text();

// Whether that text is not empty.
bool holdsText();

// How many times the clipboard was asked for its text so far.
int fetches();

} // namespace ClipboardText
