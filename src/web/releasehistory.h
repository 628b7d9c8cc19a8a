// The program's release history: the fixed text the History window shows.
#pragma once

#include <QString>

// Every release, newest first, as CR LF separated lines; the last line has
// no line break after it.
QString ReleaseHistoryText();
