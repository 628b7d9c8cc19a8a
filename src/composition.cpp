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

    CommandRegistry &commands = CommandRegistry::instance();
    RegisterWebCommands(commands);
    RegisterToolCommands(commands);
}
