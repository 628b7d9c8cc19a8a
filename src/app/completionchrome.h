// What a document's completion shows on the main window: caret status, the selection's menu items and buttons, the Edit menu.
#pragma once

class CompletionController;
class frmDocument;

// Ties a controller that AttachCompletion made to the main window, looked up
// at each use: the caret's line and character go to the status bar, the
// selection enables the Edit menu's items and the toolbar's cut and copy
// buttons, and the right button pops up the Edit menu.
void ConnectCompletionToMainWindow(CompletionController *c, frmDocument *doc);
