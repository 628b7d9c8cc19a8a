// What opens at start: the command-line file or the start-up choice setting.
#pragma once

#include <QString>

enum class StartupAction { OpenDialog, LastDocument, NewHtml, NewSimpleHtml, Blank, Nothing };

// The start-up choice stored in Settings/Startup ("1" to "6"); anything that is
// not a whole number from 0 to 255, and every number outside 1 to 5, opens nothing.
StartupAction DecodeStartupChoice(const QString &setting);

// The file named on the command line: blanks at both ends and every double
// quote removed. Empty when the command line names no file, including the
// bare "-StartFirst".
QString CommandLineFileName(const QString &commandLine);

// The command line text the program was started with: its arguments joined by blanks.
QString CommandLineText(int argc, char *argv[]);
