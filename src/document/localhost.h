// Where a person's own web server is: the Settings/LocalHost key and its default, read by the preview and the Options dialog.
#pragma once

#include <QString>

// The application name Settings/LocalHost lives under: the program folder's path.
QString LocalHostAppName();
// The address of a web server on the user's own machine.
QString DefaultLocalHost();
