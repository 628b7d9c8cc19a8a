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

// Ends the program at the closing window's first tick (see frmEnd): the
// process ends there and then, without taking its windows apart, unless it
// holds the clipboard; then the application's loop is left for the ordinary
// end (EndProgram).
void EndAtTheClosingTick();

// Ends the program once its loop has ended with rc: as at the closing tick,
// unless it holds the clipboard; then the main window is deleted and rc
// returned, for the ordinary end of the application to hand the clipboard
// over.
int EndProgram(int rc);
