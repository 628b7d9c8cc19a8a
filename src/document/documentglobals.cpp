/*
 * Defines the shared values, which stay empty and zero until start-up assigns them.
 */
#include "document/documentglobals.h"

QString TempDirectory;
int LargeFileLimit = 0;
