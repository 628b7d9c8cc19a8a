// The main window of a fresh user as the program starts it, for the benches that measure inside it, and the waits they use.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <memory>

class frmMain;

// Runs the event loop for ms.
void settle(int ms);

// Runs the event loop until done() or ms have passed; whether done() came.
template <typename F>
bool waitFor(F done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// A program folder and settings of a fresh user, with the view mode given;
// in home when named (kept from one start to the next), else in a folder of
// its own.
struct FreshUser
{
    QTemporaryDir folder;
    explicit FreshUser(const QString &mode, const QString &home = QString());
    ~FreshUser();
};

// The main window as the program starts it: loaded (one blank document),
// shown maximized, the previews let go once it has painted.
std::unique_ptr<frmMain> startWindow();
