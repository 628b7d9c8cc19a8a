// The main window's side of the toolbox's Special Characters, Project and clipboard layers.
#include "app/frmmain.h"

#include "app/characterslayer.h"
#include "app/clipboardlayer.h"

void frmMain::wireToolboxInsertCommands()
{
    new CharactersLayer(this);
    auto *board = new ClipboardLayer(this);
    setCommand("SaveClipboard", [board] { board->SaveClipboard_Click(); });
    setCommand("LoadClipboard", [board] { board->LoadClipboard_Click(); });
}
