/*
 * Adds factories for three of the main window's own windows to a WindowRegistry under their class
 * names, handing each new window MainWindow::owner(m) rather than m itself.
 */
#include "app/windows.h"

#include "app/frmabout.h"
#include "app/frmsysinfo.h"
#include "app/frmtip.h"
#include "shell/mainwindow.h"
#include "shell/windowregistry.h"

void RegisterAppWindows(WindowRegistry &windows)
{
    windows.add("frmAbout", [](MainWindow *m) -> QWidget * { return new frmAbout(MainWindow::owner(m)); });
    windows.add("frmTip", [](MainWindow *m) -> QWidget * { return new frmTip(MainWindow::owner(m)); });
    windows.add("frmSysInfo", [](MainWindow *m) -> QWidget * { return new frmSysInfo(MainWindow::owner(m)); });
}
