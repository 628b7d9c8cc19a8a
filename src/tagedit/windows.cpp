/*
 * Registers, for each of three window names, a function that creates the window; the attribute
 * list is also given the Edit Tag dialog found at that moment.
 */
#include "tagedit/windows.h"

#include "shell/mainwindow.h"
#include "shell/windowregistry.h"
#include "tagedit/frmattributes.h"
#include "tagedit/frmedittag.h"
#include "tagedit/frmtagdesigner.h"

void RegisterTagEditWindows(WindowRegistry &windows)
{
    windows.add("frmEditTag", [](MainWindow *m) -> QWidget * { return new frmEditTag(MainWindow::owner(m)); });
    windows.add("frmTagDesigner", [](MainWindow *m) -> QWidget * { return new frmTagDesigner(MainWindow::owner(m)); });
    // The attribute list belongs to the Edit Tag dialog that is open.
    windows.add("frmAttributes", [](MainWindow *m) -> QWidget * {
        // Null without a main window or when no such dialog is loaded; the list is created all the
        // same.
        auto *editTag = m ? qobject_cast<frmEditTag *>(m->loadedWindow(QStringLiteral("frmEditTag"))) : nullptr;
        return new frmAttributes(editTag, MainWindow::owner(m));
    });
}
