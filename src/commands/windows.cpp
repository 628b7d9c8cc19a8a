/*
 * Registers a factory for each editing window under a fixed name; each one allocates a new window
 * for the main window it is given.
 */
#include "commands/windows.h"

#include "commands/form16.h"
#include "commands/frmmacro.h"
#include "commands/frmsearchresults.h"
#include "commands/frmtagcode.h"
#include "commands/globalsearchwindow.h"
#include "shell/mainwindow.h"
#include "shell/windowregistry.h"

void RegisterCommandWindows(WindowRegistry &windows)
{
    // The QWidget * result is spelled out because each lambda would otherwise return a pointer to
    // its own window class.
    windows.add("Form16", [](MainWindow *m) -> QWidget * { return new Form16(m); });
    windows.add("frmGlobalSearch", [](MainWindow *m) -> QWidget * { return new frmGlobalSearch(m); });
    windows.add("frmSearchResults", [](MainWindow *m) -> QWidget * { return new frmSearchResults(m); });
    windows.add("frmTagCode", [](MainWindow *m) -> QWidget * { return new frmTagCode(MainWindow::owner(m)); });
    windows.add("frmMacro", [](MainWindow *m) -> QWidget * { return new frmMacro(m); });
}
