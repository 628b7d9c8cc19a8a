// What the Options dialog remembers for the whole run, while its window is made anew at every opening.
#pragma once

#include <QObject>

class OptionsState : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The progress window was shown at a loading of this run.
    bool WaitShown = false;
    // The next loading rereads the values into an open dialog without
    // building its page tree again.
    bool ResetReload = false;
    // The browser page's search for all browsers is running.
    bool SearchingAll = false;

    // The state kept by owner (the main window), made on first use.
    static OptionsState *of(QObject *owner);
};
