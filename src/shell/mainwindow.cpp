/*
 * Reaches the main window through a stored function, so mainForm() answers nullptr until a lookup
 * is set.
 */
#include "shell/mainwindow.h"

#include "shell/windowregistry.h"

namespace {
MainWindow *(*g_lookup)() = nullptr;
}

MainWindow *MainWindow::mainForm()
{
    return g_lookup ? g_lookup() : nullptr;
}

void MainWindow::setMainFormLookup(MainWindow *(*lookup)())
{
    g_lookup = lookup;
}

bool MainWindow::windowBuilt(const QString &name)
{
    return WindowRegistry::instance().contains(name);
}
