// Edit > Search: the main window's side of the Search layer.
#include "app/frmmain.h"

#include "app/searchlayer.h"

namespace {

// Finds the layer by object name among the window's direct children, and gives nullptr while there
// is none.
SearchLayer *searchLayer(frmMain *main)
{
    return main->findChild<SearchLayer *>(QStringLiteral("SearchLayer"), Qt::FindDirectChildrenOnly);
}

} // namespace

void frmMain::mnuSearchNext_Click()
{
    if (SearchLayer *layer = searchLayer(this))
        layer->mnuSearchNext_Click();
}

void frmMain::wireSearchCommands()
{
    auto *layer = new SearchLayer(this);
    setCommand("mnuSearchNext", [this] { mnuSearchNext_Click(); });
    // This command holds the pointer itself, so the layer must live as long as the command does.
    setCommand("mnuEditmnuEditSearch", [layer] { layer->mnuEditmnuEditSearch_Click(); });
}
