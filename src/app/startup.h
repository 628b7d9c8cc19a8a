// Program start: the start routine, the splash window and the values the whole program reads.
#pragma once

#include "document/documentglobals.h"

#include <QString>

class frmMain;

// The one main window; set before it loads and never changed.
extern frmMain *fMainForm;

// Lets the previews (held with PreviewBrowser::holdWebEngine while the window
// was built) start the web engine once main's editor has painted its first
// screen and no file is still going in.
void ReleasePreviewsAfterFirstScreen(frmMain *main);

// The program's entry point.
int Main(int argc, char *argv[]);

// Begins the program's end as the closing window is made, every document
// having agreed: what the program's parts started ends or is let go of (its
// files are taken apart in the background meanwhile), and the web engine's
// processes are found, to be ended at the tick.
void BeginTheEnd();

// Ends the program at the closing window's first tick (see frmEnd): the
// process ends there and then, without taking its windows apart. What it
// holds on the clipboard is handed to the desktop's keeper first, where one
// runs (away from X, the application alone is taken down first, which hands
// it over).
void EndAtTheClosingTick();

// Ends the program asked to end by signal (SIGTERM, SIGHUP, SIGINT) as at the
// closing tick, without a question; nothing when its end has begun already.
void EndAtASignal(int signal);

// Ends the program once its loop has ended with rc, as at the closing tick;
// never returns.
[[noreturn]] int EndProgram(int rc);
