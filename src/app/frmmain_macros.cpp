// Tools > Macro > List Macros: the main window's side of the macro list.
#include "app/frmmain.h"

#include "commands/macrolist.h"

void frmMain::mnuList_Click()
{
    if (MacroList *macros = MacroList::of(ActiveForm()))
        macros->mnuList();
}

void frmMain::wireMacroCommands()
{
    setCommand("mnuList", [this] { mnuList_Click(); });
}
