#include "composition.h"

#include "app/windows.h"
#include "colour/windows.h"
#include "commands/windows.h"
#include "dialogs/elements/windows.h"
#include "dialogs/page/windows.h"
#include "options/windows.h"
#include "shell/commandregistry.h"
#include "shell/windowregistry.h"
#include "tagedit/windows.h"
#include "tools/windows.h"
#include "web/windows.h"

void ComposeProgram()
{
    static bool composed = false;
    if (composed)
        return;
    composed = true;

    WindowRegistry &windows = WindowRegistry::instance();
    RegisterAppWindows(windows);
    RegisterCommandWindows(windows);
    RegisterTagEditWindows(windows);
    RegisterElementWindows(windows);
    RegisterPageWindows(windows);
    RegisterToolWindows(windows);
    RegisterWebWindows(windows);
    RegisterOptionWindows(windows);
    RegisterColourWindows(windows);
    // A name two folders claim keeps its first window and is refused the
    // second: said where a developer sees it (tst_windowtable fails on it).
    for (const QString &name : windows.refused())
        qWarning("The window '%s' is registered twice; the first one stays", qPrintable(name));

    CommandRegistry &commands = CommandRegistry::instance();
    RegisterWebCommands(commands);
    RegisterToolCommands(commands);
}
