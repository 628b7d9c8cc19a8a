// Program start: the start routine, the splash window and the values the whole program reads.
#pragma once

#include "document/documentglobals.h"

#include <QString>

class frmMain;

// The one main window; set before it loads and never changed.
extern frmMain *fMainForm;

// The program's entry point.
int Main(int argc, char *argv[]);
