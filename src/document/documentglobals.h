// Values every document reads, set once during start-up.
#pragma once

#include <QString>

// Folder in which untitled documents are named.
extern QString TempDirectory;
// Text length above which the editor does not colour a whole text.
extern int LargeFileLimit;
