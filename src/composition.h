// The composition root: where every folder's windows and commands join the program.
#pragma once

// Registers the windows and commands of every folder, once; later calls do
// nothing. main() calls it before the start routine, and so does every test
// that builds a main window, so both see the same program.
void ComposeProgram();
