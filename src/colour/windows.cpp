/*
 * Registers the two colour windows by name, each with a function that builds it on the MainWindow
 * it is given.
 */
#include "colour/windows.h"

#include "colour/colorpickers.h"
#include "colour/frmcolorpicker.h"
#include "shell/mainwindow.h"
#include "shell/windowregistry.h"

void RegisterColourWindows(WindowRegistry &windows)
{
    windows.add("ColorPickers", [](MainWindow *m) -> QWidget * { return new ColorPickers(m); });
    windows.add("frmColorPicker", [](MainWindow *m) -> QWidget * { return new frmColorPicker(m); });
}
