// The main window's side of the toolbox's Tag List layer.
#include "app/frmmain.h"

#include "app/taglistlayer.h"

void frmMain::wireTagListCommands()
{
    new TagListLayer(this);
}
