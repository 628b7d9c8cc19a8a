// View page in browser: the command that starts an external browser on a document's preview copy.
#pragma once

#include <QString>
#include <QStringList>

struct BrowserCommand
{
    QString program;        // Browser<n>/Path, default "No browser"
    QStringList arguments;  // one argument: "file://" and the path
};

// The browser of menu item n (0 to 3) named by its menu caption, on the file
// at path. A browser whose caption is "opera" (any case) gets every blank of
// the path written as "%20"; the others get the path unchanged.
BrowserCommand BuildBrowserCommand(int item, const QString &caption, const QString &path);

// The message shown when a browser cannot be started.
QString BrowserErrorText();

// Starts the browser through the launcher (never a shell); when it cannot be
// started tells the user with the browser message and returns false.
bool StartBrowser(const BrowserCommand &command);
