/*
 * Registers a factory under "frmOptions" that makes a new dialog at each call.
 */
#include "options/windows.h"

#include "options/frmoptions.h"
#include "shell/mainwindow.h"
#include "shell/windowregistry.h"

void RegisterOptionWindows(WindowRegistry &windows)
{
    windows.add("frmOptions", [](MainWindow *m) -> QWidget * { return new frmOptions(m); });
}
