// Program start: the start routine, the splash window and the values the whole program reads.
#pragma once

#include <QString>

class frmMain;

// The one main window; set before it loads and never changed.
extern frmMain *fMainForm;
// Folder in which untitled documents are named; set once during start-up.
extern QString TempDirectory;
// Text length above which the editor does not colour a whole text.
extern int LargeFileLimit;

// The program's entry point.
int Main(int argc, char *argv[]);
