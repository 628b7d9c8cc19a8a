// End-to-end start: the program's start-up with one page named on the command line, shown and active.
#pragma once

#include <QString>

class frmMain;

// Runs the start-up of main with path as the command line (no tip, source
// view), shows the window and waits until it is active; false when it never
// became active. Sets fMainForm to main.
bool StartWithPage(frmMain &main, const QString &path);
